#pragma once
// The panel at the top left of a round that introduces the golfer at the ball: mug shot, name,
// score, hole, par and stroke, the length of the last shot for a few seconds, and the winnings
// in skins games and games with side bets.

#include "Game/OnCourse/IndicatorShell.h"
#include "Platform/DXWrap/Texture.h"
#include "Platform/Mfc/Types.h"
#include "Platform/Utils/StampClock.h"

#include <vector>

class Animate;
class AnimatedText;
class CPlayer;

class NameDisplayShell : public IndicatorShell
{
public:
    enum : int
    {
        kBackground = 12001,      // a stroke game without side bets
        kMoneyBackground = 12018, // with room for the winnings line
        kShortHeight = 113,
        kMoneyHeight = 134,
        kDistanceShownFor = 5000, // milliseconds before the distance line fades
        kDistanceFade = 600,
    };

    // The picture shown when a golfer has none (or names one that cannot be used).
    // The picture shown for a golfer whose own is not there.
    static CString DefaultMugShot();

    NameDisplayShell(CAnimatedDisplayShell* owner, POINT defaultPoint);
    ~NameDisplayShell() override;

    bool Tick() override;
    bool OnMouse(ShellEvent* event) override;
    void Move(POINT* position, SIZE* size = nullptr) override;
    int GetHelpIdAtPoint(POINT* point, int defaultId) override { return 53; }

    // Fills every line for the golfer.
    void ShowPlayer(CPlayer* player);
    // The golfer's standing alone: its score and winnings, which change as a hole ends.
    void ShowStanding(CPlayer* player);
    // Loads and shows a picture file (null: the default picture).
    void SetMugShot(const char* path);
    void SetNotice(const char* text);
    // Shows the length of the last shot (inches) for a while; 0 changes nothing. While the panel
    // is faded out the line is set but stays hidden with it.
    void SetLastDistance(float distance);
    // Takes the last shot's line away at once (the notice line comes back).
    void ClearDistance();
    void SetMoney(int amount);

    void FadeIn(int milliseconds);
    void FadeOut(int milliseconds);
    void Fade(float value);

    // The mug-shot path for a golfer's picture file name: the players' picture folder and the
    // name, or the default picture when the name is empty or is not a plain file name (a
    // separator or "..": golfer data from a file or another machine must not reach other
    // folders).
    static CString MugShotPath(const char* fileName);
    // The score line's format: a text with a blank after its first character is split in two
    // lines at that blank (17), else it stays on one centred line (37).
    static int SplitScore(CString& text);

    bool ShowsMoney() const { return m_hasMoney; }
    int GetBaseHeight() const { return m_baseHeight; }
    const CString& GetMugShotPath() const { return m_mugShotPath; }
    Animate* GetBackground() const { return m_background; }
    Animate* GetMugShot() const { return m_mugShot; }
    const CachableTextureC& GetMugShotTexture() const { return m_mugShotTexture; }
    AnimatedText* GetNameText() const { return m_nameText; }
    AnimatedText* GetScoreText() const { return m_scoreText; }
    AnimatedText* GetHoleText() const { return m_holeText; }
    AnimatedText* GetParText() const { return m_parText; }
    AnimatedText* GetStrokeText() const { return m_strokeText; }
    AnimatedText* GetDistanceText() const { return m_distanceText; }
    AnimatedText* GetNoticeText() const { return m_noticeText; }
    AnimatedText* GetMoneyText() const { return m_moneyText; }
    bool IsNoticeShown() const { return m_noticeShown; }

private:
    struct Widget
    {
        Animate* animate;
        POINT offset;
    };
    bool PlaysForMoney();
    // Every drawn object of the panel (the mug shot may be null).
    std::vector<Animate*> Widgets() const;
    void ShowNoticeLine(bool show);

    RECT m_boxes[9] = {};
    AnimatedText* m_noticeText = nullptr;
    Animate* m_background = nullptr;
    AnimatedText* m_nameText = nullptr;
    AnimatedText* m_scoreText = nullptr;
    AnimatedText* m_holeText = nullptr;
    AnimatedText* m_moneyText = nullptr;
    AnimatedText* m_parText = nullptr;
    AnimatedText* m_strokeText = nullptr;
    AnimatedText* m_distanceText = nullptr;
    Animate* m_mugShot = nullptr;
    bool m_hasMoney = false;
    bool m_spare = false;
    bool m_noticeShown = false;
    bool m_noticeHasText = false;
    CachableTextureC m_mugShotTexture;
    POINT m_mugShotOffset{0, 0};
    POINT m_nameOffset{0, 0};
    POINT m_scoreOffset{0, 0};
    POINT m_holeOffset{0, 0};
    POINT m_parOffset{0, 0};
    POINT m_strokeOffset{0, 0};
    POINT m_distanceOffset{0, 0};
    POINT m_noticeOffset{0, 0};
    POINT m_moneyOffset{0, 0};
    CString m_mugShotPath;
    bool m_hasMugShotPath = false;
    StampClock m_clock;
    // How many stamps the distance line's clock holds: 1 while shown, 2 while fading.
    int m_stamps = 0;
    // The panel has been faded out (FadeOut, or Fade to 0) and not faded in since.
    bool m_hidden = false;
    int m_baseHeight = kShortHeight;
};
