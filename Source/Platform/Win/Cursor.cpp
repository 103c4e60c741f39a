#include "Platform/Win/Cursor.h"

#include <cstdint>
#include <map>

namespace
{
HCURSOR s_current = nullptr;

std::map<int, CursorPicture>& Pictures()
{
    static std::map<int, CursorPicture> s_pictures;
    return s_pictures;
}
} // namespace

bool RegisterCursorPicture(int id, const CursorPicture& picture)
{
    if (id <= 0 || picture.width <= 0 || picture.height <= 0 || picture.width > 256 || picture.height > 256)
        return false;
    if (picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4)
        return false;
    if (picture.hotX < 0 || picture.hotY < 0 || picture.hotX >= picture.width ||
        picture.hotY >= picture.height)
        return false;
    Pictures()[id] = picture;
    return true;
}

const CursorPicture* FindCursorPicture(int id)
{
    auto it = Pictures().find(id);
    return it == Pictures().end() ? nullptr : &it->second;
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
