#pragma once
// The end of a Play Now game: a panel over the finished game that tells the player whether the
// scenario was beaten (with the side points won), and one button that leaves the game for the
// main menu. The panel is laid out for a display 1024 pixels wide and scaled to the display.

#include "Game/Framework/GameScreen.h"

class Animate;
class AnimatedText;
class CHighlightBtnShell;

class PlayNowFinishShell : public CGameScreen
{
public:
    enum : int
    {
        Picture = 1641,
        ContinueButton = 12070,
        BeatenHeading = 24270,
        NotBeatenHeading = 24271,
        BeatenText = 24272,
        NotBeatenText = 24273,
        DesignWidth = 1024,
        SortOrder = 10,
    };

    explicit PlayNowFinishShell(CShell* parent);
    ~PlayNowFinishShell() override;

    void Activate() override;
    bool Tick() override;

    // What the panel shows (tests).
    float GetScale() const { return m_scale; }
    POINT GetOrigin() const { return POINT{m_originX, m_originY}; }
    Animate* GetPicture() const { return m_picture; }
    AnimatedText* GetNameText() const { return m_name; }
    AnimatedText* GetHeading() const { return m_heading; }
    AnimatedText* GetText() const { return m_text; }
    CHighlightBtnShell* GetButton() const { return m_button; }

    // A rectangle of the 1024-wide design as it stands on the display.
    RECT ScaledRect(const RECT& design) const;

private:
    int m_originX = 0;
    int m_originY = 0;
    Animate* m_picture = nullptr;
    CHighlightBtnShell* m_button = nullptr;
    float m_scale = 1.0f;
    AnimatedText* m_name = nullptr;
    AnimatedText* m_heading = nullptr;
    AnimatedText* m_text = nullptr;
};
