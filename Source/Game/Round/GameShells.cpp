#include "Game/Round/GameShells.h"

#include "Game/Round/PlayerControlShell.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/DXWrap/Display.h"

#include <cstdio>

namespace
{
// Texts of the skills banners: the contest's name and its rule, by skill type.
constexpr int kTextSkillTitle = 25140;
constexpr int kTextSkillRule = 25150;

// A banner text as the skills banners draw it: white, single line, over nothing.
AnimatedText* MakeBannerText(const RECT& rect)
{
    auto* info = new TextInfo("", rect, 12, 32, 0xFFFFFF, static_cast<COLORREF>(-1));
    info->SetTextColorOn(255, static_cast<COLORREF>(-1));
    return new AnimatedText(info);
}

// The banner's title rectangle, in the middle of the full screen.
RECT TitleRect()
{
    RECT screen{0, 0, 0, 0};
    if (CDisplay* display = GetDisplay())
        display->FullScreenRect(&screen);
    const int x0 = (screen.right - screen.left) / 2 - 200;
    const int y0 = (screen.bottom - screen.top) / 2 - 30;
    return RECT{x0, y0, x0 + 400, y0 + 60};
}

AnimatedText* MakeTitle()
{
    AnimatedText* title = MakeBannerText(TitleRect());
    TextInfo* info = title->GetTextInfo();
    info->SetFormat(37);
    info->SetFont(32, "Arial", false, true, -1);
    return title;
}
} // namespace

// ----- ShootoutShell -----

ShootoutShell::ShootoutShell(int group) : GameShell(group) {}

bool ShootoutShell::Tick()
{
    return RunStep(
        [this]
        {
            if (GetCommand() == GAME_CHIP_OFF)
                ChipOff();
            StepCommand();
        });
}

void ShootoutShell::ChipOff()
{
    // Told, as the match question is asked, only to the player at this machine who watches the
    // group: a group played out of view, or by computers and remote golfers alone, goes on without
    // a box that nobody would answer.
    if (IsWatchedByLocalHuman())
        CErrorCommand().Show("A chipoff will be played to eliminate a player.", "Chip Off", MB_OK);
    m_game.SetupChipOff();
    for (PlayerControlShell* control : m_controls)
    {
        while (control->FindCommand(PLAYERCMD_ADJUST_POSITION_LATER, true) >= 0)
        {
        }
        control->PostCommandFirst(PLAYERCMD_WAIT_TURN);
    }
    PostCommand(GAME_PLAY_HOLE);
}

void ShootoutShell::PlayHole()
{
    GameShell::PlayHole();
    if (m_game.IsChipOffRequired())
    {
        // The hole is not over until the chip-off has put a golfer out; a 102 already queued stays.
        RemoveQueued(GAME_FINISH_HOLE);
        PostCommand(GAME_CHIP_OFF);
    }
}

void ShootoutShell::FinishHole()
{
    GameShell::FinishHole();
}

// ----- SkillsCompetitionShell -----

SkillsCompetitionShell::SkillsCompetitionShell(int group) : GameShell(group) {}

SkillsCompetitionShell::~SkillsCompetitionShell()
{
    RemoveBanner();
}

int SkillsCompetitionShell::Deactivate()
{
    RemoveBanner();
    return GameShell::Deactivate();
}

bool SkillsCompetitionShell::Tick()
{
    return RunStep(
        [this]
        {
            if (GetCommand() == GAME_HOLE_BANNER)
                ShowHoleBanner();
            else if (GetCommand() == GAME_WINNER_BANNER)
                ShowWinnerBanner();
            StepCommand();
        });
}

void SkillsCompetitionShell::StartHole()
{
    GameShell::StartHole();
    ShowHoleBanner();
}

void SkillsCompetitionShell::FinishHole()
{
    RemoveQueued(GAME_FINISH_HOLE);
    // A hole played out while its banner still shows: the hole banner goes first, or the winner's
    // would be taken for it and never shown.
    RemoveQueued(GAME_HOLE_BANNER);
    RemoveBanner();
    m_game.FinishHole();
    TraceHoleScores();
    ShowWinnerBanner();
}

void SkillsCompetitionShell::RemoveBanner()
{
    CAnimationCommand animations;
    for (AnimatedText** text : {&m_title, &m_subtitle})
    {
        if (!*text)
            continue;
        animations.RemoveAnimation(*text);
        delete *text;
        *text = nullptr;
    }
}

void SkillsCompetitionShell::ShowHoleBanner()
{
    if (!m_title)
    {
        const int skill = m_game.GetSkillType();
        m_title = MakeTitle();
        const RECT title = m_title->GetTextInfo()->GetRect();
        m_subtitle =
            MakeBannerText(RECT{title.left - 100, title.top + 60, title.left + 500, title.top + 120});
        m_subtitle->GetTextInfo()->SetFont(20, "Arial", false, true, -1);
        m_subtitle->GetTextInfo()->SetFormat(16);
        m_title->SetText(kTextSkillTitle + skill);
        m_subtitle->SetText(kTextSkillRule + skill);
        CAnimationCommand animations;
        animations.AddAnimation(m_title);
        animations.AddAnimation(m_subtitle);
        PostCommand(GAME_HOLE_BANNER);
        m_clock.Stamp(kBannerStamp);
        return;
    }
    if (m_clock.Since(kBannerStamp) <= kHoleBannerTime)
    {
        PostCommand(GAME_HOLE_BANNER);
        return;
    }
    RemoveBanner();
}

void SkillsCompetitionShell::ShowWinnerBanner()
{
    if (!m_title)
    {
        m_title = MakeTitle();
        char text[256];
        std::snprintf(text, sizeof(text), "%s Wins!", m_game.GetSkillWinnerName());
        m_title->SetText(text);
        CAnimationCommand().AddAnimation(m_title);
        PostCommand(GAME_WINNER_BANNER);
        m_clock.Stamp(kBannerStamp);
        return;
    }
    if (m_clock.Since(kBannerStamp) <= kWinnerBannerTime)
    {
        PostCommand(GAME_WINNER_BANNER);
        return;
    }
    RemoveBanner();
    if (m_game.IsLastHole())
        ShowMatchResult();
    PostNextStep();
}

// ----- GameSyncShell -----

GameSyncShell::GameSyncShell(GameShell* game) : m_game(game) {}

void GameSyncShell::Activate() {}

bool GameSyncShell::Tick()
{
    IsOutOfSync();
    return true;
}

bool GameSyncShell::IsOutOfSync()
{
    return false;
}
