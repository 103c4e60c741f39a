#pragma once
// Button layouts: where a button stands, its id, its pictures and its first state. A button
// widget keeps a copy of the whole record.

#include "Platform/Win/WinTypes.h"

class BaseButtonInfo
{
public:
    BaseButtonInfo() = default;
    // instance: whose pictures the numbers name (null: the bitmap library's); point: the
    // top-left corner; rect: the button's size as (0, 0, width, height); pictures: the first
    // (normal) and second (on) picture, and a third value the callers use as they like.
    BaseButtonInfo(HINSTANCE instance, int id, const POINT& point, const RECT& rect, int firstPicture,
                   int secondPicture, int thirdPicture, int initialState)
        : m_instance(instance), m_id(id), m_point(point),
          m_rect(rect), m_pictures{firstPicture, secondPicture, thirdPicture}, m_state(initialState)
    {
    }

    HINSTANCE GetInstance() const { return m_instance; }
    int GetId() const { return m_id; }
    const POINT& GetPoint() const { return m_point; }
    void SetPoint(const POINT& point) { m_point = point; }
    const RECT& GetRect() const { return m_rect; }
    int GetWidth() const { return m_rect.right - m_rect.left; }
    int GetHeight() const { return m_rect.bottom - m_rect.top; }
    int GetPicture(int index) const { return (index >= 0 && index < 3) ? m_pictures[index] : 0; }
    int GetFirstPicture() const { return m_pictures[0]; }
    int GetSecondPicture() const { return m_pictures[1]; }
    int GetThirdPicture() const { return m_pictures[2]; }
    int GetInitialState() const { return m_state; }

private:
    HINSTANCE m_instance = nullptr;
    int m_id = 0;
    POINT m_point{0, 0};
    RECT m_rect{0, 0, 0, 0};
    int m_pictures[3] = {0, 0, 0};
    int m_state = 1;
};

class ButtonInfo : public BaseButtonInfo
{
public:
    using BaseButtonInfo::BaseButtonInfo;
};
