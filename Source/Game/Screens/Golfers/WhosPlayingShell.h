#pragma once
// Who's playing: the golfer selection made concrete for the game being set up. It works on the game
// settings' available and selected golfers, refuses golfers the game's rules keep out, checks the
// number of golfers against the type of play and leads on to the next screen. Computer golfer
// groups are chosen on the game setup screen, so while this screen is open they are kept off both
// lists, and they go back when it closes.
// The network variant lets every machine pick its own golfers: a client sends its golfers to the
// host, and the host sees the golfers of every machine and starts the game.

#include "Game/Screens/Golfers/GolferSelectShell.h"

class CWhosPlayingShell : public CPlayerSelectShell
{
public:
    enum : int
    {
        TitlePicture = 1551,
        TitleText = 29260,
        TextPlayingHeading = 29240,
        TextRosterHeading = 29239,
        HelpTopic = 18,

        // Refusals.
        TextOneGolferOnly = 27496,
        TextNegativeHandicap = 29254,
        TextSeasonIneligible = 29259,
        TextSeasonNobodyEligible = 29290,
        TextSeasonFieldPlaysOn = 29291,
        TextSeasonPassedOver = 29292,
        TextSeasonRule = 29293,
        TextSeasonRuleRows = 30130,

        // Leaving a network game.
        TextLeaveQuestion = 27403,
        TextLeaveCaption = 27402,

        // Results.
        APP_MAIN_MENU = 102,
        APP_LEAVE_REMOTE_GAME = 103,
        APP_WHOS_PLAYING = 106,
        APP_PAIRING = 107,
        APP_COURSE_SETTINGS = 155,
        APP_GAME_SETUP = 156,
        APP_WAIT_GAME_SETUP = 160,
        APP_PLAY_NOW = 172,

        MSG_PLAYER_SELECT_OPENED = 1040,
        MSG_LEAVE_NETWORK_GAME = 1057,
    };

    explicit CWhosPlayingShell(CShell* parent);
    ~CWhosPlayingShell() override;

    void Activate() override;
    int Deactivate() override;
    int GetHelpIdAtPoint(POINT* point, int defaultId) override;
    bool OnForward() override;
    bool OnBack() override;
    bool OnDone() override;
    CHighlightBtnShell* CreateForwardButton(int pictureId) override;
    unsigned GetRefusalText(CPlayer* golfer) override;
    int GetReturnScreen() override { return APP_WHOS_PLAYING; }

    // The golfer groups held off the lists: [0] from the available golfers, [1] from the selected.
    const PlayerReferenceArray& GetSetAside(int which) const { return m_setAside[which & 1]; }
    AnimatedText* GetPlayingHeading() const { return m_playingHeading; }
    AnimatedText* GetRosterHeading() const { return m_rosterHeading; }

protected:
    // Whether this machine hosts the network game.
    virtual bool IsNetworkHost();
    // Whether the season service keeps a golfer out of the current tournament: a valid season
    // whose tournament the golfer is not eligible for.
    virtual bool IsRefusedBySeason(const char* name);
    // With none of the player's golfers eligible for the season's tournament: the player is told
    // which rule keeps them out, and on his word the tournament's field plays it without them, or,
    // with no field, the tournament is passed over. Answers whether the screen went on.
    bool GoOnWithoutTheSeasonsRefused();
    // Stores the shown golfer's details and checks the number of golfers; false (after a box that
    // says why) keeps the screen.
    bool ReadyToGoForward();
    // Sets the result of going forward, saves the defaults and closes.
    bool GoForward();
    // Asks whether to leave a network game; true to leave (at once outside network games).
    bool ConfirmLeave();
    // Puts the golfer groups held off the lists back into the game settings.
    void ReturnGroups();

    AnimatedText* m_playingHeading = nullptr;
    AnimatedText* m_rosterHeading = nullptr;
};

class NetworkGolferSetupScreen : public CWhosPlayingShell
{
public:
    enum : int
    {
        HostForwardKind = 3,
        HostForwardPicture = 1066,
        TextNoRemoteGolfers = 27494,
        PACKET_PLAYER_LIST = 3,
        MSG_SETTINGS_APPLIED = 1089,
    };

    NetworkGolferSetupScreen();

    bool OnMessage(ShellEvent* event) override;
    bool OnForward() override;
    CHighlightBtnShell* CreateForwardButton(int pictureId) override;

protected:
    bool IsNetworkHost() override;
    // Sends this machine's golfers to the host.
    virtual void SendPlayerListToHost();
};
