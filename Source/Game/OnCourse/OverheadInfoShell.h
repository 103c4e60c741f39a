#pragma once
// The overhead info panel: below the overhead view, open while the left button is held on the
// hole picture. For the course point under the cursor it tells the distance and height from the
// current golfer and to the pin, and the lie there.

#include "Game/OnCourse/IndicatorShell.h"

class AnimatedText;
class CHole;
class ShowAnimate;
class TextInfo;
struct APosition;

class OverheadInfoShell : public IndicatorShell
{
public:
    enum : int
    {
        Background = 12992,
        DesignWidth = 164,
        DesignHeight = 72,
        // Beyond these (engine units) a pair of values shows "---".
        FarDistance = 36000,
        FarHeight = 3600,
        SortOrder = 9,
    };
    // The texts in their order: the two column titles, then per row its title and its values.
    enum TextIndex : int
    {
        TEXT_COLUMN_PLAYER,
        TEXT_COLUMN_PIN,
        TEXT_ROW_DISTANCE,
        TEXT_DISTANCE_PLAYER,
        TEXT_DISTANCE_PIN,
        TEXT_ROW_HEIGHT,
        TEXT_HEIGHT_PLAYER,
        TEXT_HEIGHT_PIN,
        TEXT_ROW_LIE,
        TEXT_LIE,
        TEXT_COUNT,
    };

    OverheadInfoShell(CAnimatedDisplayShell* owner, POINT point);
    ~OverheadInfoShell() override;

    bool Open() override;
    bool Close() override;
    void Move(POINT* position, SIZE* size = nullptr) override;
    bool Tick() override;

    // Fills the values for a course point; an invalid point changes nothing.
    void ShowInfoAt(const APosition& point);
    // The same for a hole and a golfer standing at a point (none: the golfer's values are kept).
    void ShowInfo(CHole* hole, const APosition* golfer, const APosition& point);

    const char* GetText(int index) const;
    POINT GetTextOffset(int index) const { return m_offsets[index]; }
    TextInfo* GetTextInfo(int index) const { return m_infos[index]; }
    ShowAnimate* GetBackground() const { return m_background; }
    AnimatedText* GetTextAnimation(int index) const { return m_texts[index]; }

private:
    void SetValue(int index, const char* text);

    ShowAnimate* m_background = nullptr;
    AnimatedText* m_texts[TEXT_COUNT] = {};
    TextInfo* m_infos[TEXT_COUNT] = {};
    POINT m_offsets[TEXT_COUNT] = {};
};
