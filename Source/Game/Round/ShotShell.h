#pragma once
// Team shot selection: after the honoured side has played, a local golfer of that side picks the
// ball the team plays on from (ShotShell); everyone else sees the choice made elsewhere
// (ShotWaitShell). The choice goes out as a player-action packet.

#include "Game/Framework/GameScreen.h"
#include "Engine/Commands.h"
#include "Platform/Utils/StampClock.h"

#include <vector>

class AnimatedText;
class CListBoxShell;
class CTeam;
class ShowAnimate;

class ShotShell : public CGameScreen
{
public:
    enum : int
    {
        CMD_SELECT = 101,
        CMD_PREVIEW = 102,
        HelpTopic = 20,
        OriginX = 520,
        OriginY = 510,
        PanelPicture = 12181,
        ButtonPicture = 12182,
        ButtonLitPicture = 12183,
        // How long the waiting panel shows the choice before it closes (ms).
        ChoiceShownMs = 1500,
    };

    ShotShell(CShell* owner, int gameId);
    ~ShotShell() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    int GetHelpIdAtPoint(POINT* point, int defaultId) override;
    bool OnForward() override;
    bool OnDone() override;

    void CreatePanel();
    void FillShotList();
    // Sends the choice of the golfer shown in a list row, once, and closes the panel. A row that
    // shows no golfer sends nothing and leaves the panel open for a real choice.
    void SelectShot(int row);
    void PreviewShot(int row);

    // The panel of a team choice that is open now (either kind), or null: the level opens no
    // second one while one is up.
    static ShotShell* GetOpenPanel() { return s_openPanel; }

    int GetGameId() const { return m_gameId; }
    // The game index of the golfer each list row shows.
    const std::vector<int>& GetRowPlayers() const { return m_rowPlayers; }
    CListBoxShell* GetList() const { return m_list; }
    bool IsChoiceSent() const { return m_choiceSent; }
    float GetScale() const { return m_scale; }

protected:
    // The list row of a golfer of the game, -1 when no row shows it.
    int RowOfPlayer(int playerIndex) const;
    // The game index of a member of the honoured team (its place in the team's array), -1 when
    // it is not a golfer of this game.
    int PlayerOfTeamMember(CTeam* team, int member);
    void SendChoice(int playerIndex);
    void CreateTitle(int textId);
    RECT Place(int left, int top, int right, int bottom) const;

    int m_gameId;
    CGameCommand m_game;
    AnimatedText* m_headings[3] = {nullptr, nullptr, nullptr};
    AnimatedText* m_title = nullptr;
    CListBoxShell* m_list = nullptr;
    bool m_otherFormat = false;
    ShowAnimate* m_background = nullptr;
    float m_scale = 1.0f;
    int m_originX = OriginX;
    int m_originY = OriginY;
    CCameraCommand m_camera;
    std::vector<int> m_rowPlayers;
    bool m_choiceSent = false;
    // The waiting panel closes on its clock once the choice is shown, not when it sends one.
    bool m_closeOnChoice = true;

private:
    static ShotShell* s_openPanel;
};

class ShotWaitShell : public ShotShell
{
public:
    ShotWaitShell(CShell* owner, int gameId);

    void Activate() override;
    bool Tick() override;
    bool OnForward() override { return false; }
    bool OnDone() override { return false; }

    bool IsShowingChoice() const { return m_showingChoice; }

private:
    StampClock m_clock;
    bool m_showingChoice = false;
};
