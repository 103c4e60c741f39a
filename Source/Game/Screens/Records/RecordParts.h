#pragma once
// The parts the record book's pages are made of, in the book's look: black headings, label and
// value lists, and golfer and season boxes.

#include "Game/Framework/ControlShell.h"
#include "Platform/DXWrap/DXTypes.h"
#include "Platform/Mfc/Types.h"

#include <initializer_list>

class AnimatedText;
class CAnimatedDisplayShell;
class CListBoxShell;
class ComboBoxShell;
class TabShell;

namespace RecordParts
{
const COLORREF kRowColour = 0x973300;      // (0, 51, 151)
const COLORREF kSelectedColour = 0x0000A0; // (160, 0, 0)
const COLORREF kBoxColour = 0xA2522B;      // (43, 82, 162)

// A heading or label of the page (not deleted by the display); id 0 makes an empty one.
AnimatedText* MakeText(int textId, const RECT& rect, int size, int format);
// A list of rows in black (label and value columns) or in the row colours when selectable.
CListBoxShell* MakeList(CAnimatedDisplayShell* screen, TabShell* page, const RECT& rect, int size,
                        int command, int trackPicture, int lineOffset, bool selectable, int format = 0);
// A drop-down box of names.
ComboBoxShell* MakeBox(CAnimatedDisplayShell* screen, TabShell* page, const RECT& box, const RECT& drop,
                       int size, int command, int buttonPicture, int buttonLitPicture, int backdropPicture,
                       int helpText);
// Sets a list's tab stops, each the distance from the one before.
void SetTabs(CListBoxShell* list, std::initializer_list<int> widths);
// Empties a list (its selection goes as well).
void Empty(CListBoxShell* list);
} // namespace RecordParts
