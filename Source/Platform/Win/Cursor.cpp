#include "Platform/Win/Cursor.h"

#include <cstdint>

namespace
{
HCURSOR s_current = nullptr;
}

HCURSOR LoadCursor(HINSTANCE instance, int id)
{
    // A cursor is named by its number alone: the program has one set of cursor resources and the
    // system one, and their numbers do not overlap.
    if (id <= 0)
        return nullptr;
    return reinterpret_cast<HCURSOR>(static_cast<intptr_t>(id));
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = s_current;
    s_current = cursor;
    return previous;
}

HCURSOR GetCursor()
{
    return s_current;
}

int CursorId(HCURSOR cursor)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(cursor));
}

int GetCursorId()
{
    return CursorId(s_current);
}
