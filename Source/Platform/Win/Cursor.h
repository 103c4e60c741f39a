#pragma once
// Mouse cursors: the program's own cursor resources (11007 is the hand over controls and screens)
// and the system's arrow and sizing cursors. The headless host has no pointer picture, so the
// cursor in force is only remembered; tests and the window backend read it back, and the window
// backend shows the picture registered for its number (else the desktop's nearest cursor).

#include "Platform/Win/WinTypes.h"

#include <cstdint>
#include <vector>

struct HCURSOR__;
typedef HCURSOR__* HCURSOR;

// The system cursors by their usual numbers.
enum : int
{
    IDC_ARROW = 32512,
    IDC_SIZENWSE = 32642,
    IDC_SIZENESW = 32643,
    IDC_SIZEWE = 32644,
    IDC_SIZENS = 32645,
    IDC_HAND_RESOURCE = 11007, // the program's own hand cursor
};

// The cursor of a resource number (an instance of null means the system's cursors). Never null
// for a positive number.
HCURSOR LoadCursor(HINSTANCE instance, int id);
// Makes a cursor the one in force and answers the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The resource number of the cursor in force (0 for none).
int GetCursorId();
// The number a cursor stands for.
int CursorId(HCURSOR cursor);

// A cursor's picture: RGBA pixels, top row first, and the point of it that points.
struct CursorPicture
{
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<uint8_t> rgba;
};
// Gives a cursor number its picture (the art's cursors register here). False, and nothing kept,
// for a picture whose pixels do not match its size (at most 256 x 256) or whose point is outside it.
bool RegisterCursorPicture(int id, const CursorPicture& picture);
// The picture registered for a number; null when it has none.
const CursorPicture* FindCursorPicture(int id);
