#pragma once
// The game shells of two formats that need more than the plain hole loop: the shoot-out, where the
// engine may call a chip-off to put out a golfer, and the skills competition, where each hole is a
// contest announced by a banner and closed by the winner's banner. Also the synchronisation child
// every game shell keeps.

#include "Game/Round/GameShell.h"

class AnimatedText;

// Commands of these shells besides the game shell's own.
enum : int
{
    GAME_CHIP_OFF = 201,      // shoot-out: the engine requires a chip-off
    GAME_HOLE_BANNER = 201,   // skills: the hole banner is up (posted again while it shows)
    GAME_WINNER_BANNER = 202, // skills: the winner banner is up (posted again while it shows)
};

class ShootoutShell : public GameShell
{
public:
    explicit ShootoutShell(int group);

    bool Tick() override;
    void PlayHole() override;
    void FinishHole() override;

protected:
    // The chip-off notice, the chip-off set up, and the golfers back to waiting for their turn.
    void ChipOff();
};

class SkillsCompetitionShell : public GameShell
{
public:
    // The least time each banner stays up (ms).
    static constexpr DWORD kHoleBannerTime = 5000;
    static constexpr DWORD kWinnerBannerTime = 3000;
    // The clock's stamp that times the banners.
    static constexpr int kBannerStamp = 12;

    explicit SkillsCompetitionShell(int group);
    ~SkillsCompetitionShell() override;

    int Deactivate() override;
    bool Tick() override;
    void StartHole() override;
    void FinishHole() override;

    virtual void ShowHoleBanner();
    virtual void ShowWinnerBanner();

    AnimatedText* GetTitle() const { return m_title; }
    AnimatedText* GetSubtitle() const { return m_subtitle; }

protected:
    // Takes the banner's texts off the screen and deletes them.
    void RemoveBanner();

    AnimatedText* m_title = nullptr;
    AnimatedText* m_subtitle = nullptr;
};

// Keeps a group in step with the other machines of a network game. Its owner never steps its
// children as a whole, so it only stands beside the controls.
class GameSyncShell : public CGolfShell
{
public:
    explicit GameSyncShell(GameShell* game);

    void Activate() override;
    bool Tick() override;
    bool IsOutOfSync();

    GameShell* GetGame() const { return m_game; }

private:
    GameShell* m_game;
};
