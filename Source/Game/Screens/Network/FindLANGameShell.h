#pragma once
// The browser of the golf games offered on the local network: the list of games found (refreshed
// about once a second), joining the selected one, creating a game under a typed name, and the
// name of the last game kept for next time ("PreviousLANGame"). A game joined or created is
// announced to the whole tree (1029) and the screen closes; leaving without a game tells the
// running session (1044) and closes with 0.

#include "Engine/NetworkCommand.h"
#include "Game/Framework/FwdBkScreen.h"
#include "Platform/Utils/StampClock.h"

#include <string>
#include <vector>

class AnimatedText;
class CEditTextShell;
class CListBoxShell;
class CPushButtonShell;
class ShowAnimate;

class CFindLANGameShell : public CFwdBkScreen
{
public:
    enum : int
    {
        TitlePicture = 2550,
        TitleText = 27358,
        Background = 1018,
        PanelPicture = 2551,
        ButtonLitPicture = 2552,
        ButtonPicture = 2553,
        ForwardPicture = 2554,
        ListTrack = 2556,
        HelpTopic = 13,

        TextNoGames = 27351,
        ListHeadingText = 27354,
        CreateHeadingText = 27355,
        NameLabelText = 27356,
        PanelHeadingText = 27359,

        CMD_NAME = 0,
        CMD_JOIN = 102,
        CMD_CREATE = 27357,

        TextNoName = 29329,
        CaptionNoName = 24000,
        TextCreateFailed = 27434,
        TextJoinFailed = 27459,
        CaptionFailed = 27458,

        MSG_NETWORK_GAME_START = 1029,
        MSG_LAN_SEARCH_CANCELLED = 1044,

        // A game name: 17 characters, 18 bytes as stored.
        MaxNameLength = 17,
        PreviousGameSize = 18,
        // The list is refreshed on the first step after this many milliseconds.
        RefreshInterval = 1000,
    };
    static const char* const kPreviousGameValue;

    explicit CFindLANGameShell(CShell* owner);
    ~CFindLANGameShell() override;

    void Activate() override;
    bool Tick() override;
    bool OnKey(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    int GetHelpIdAtPoint(POINT* point, int defaultId) override;
    bool OnForward() override;
    bool OnBack() override;
    bool OnDone() override;
    CHighlightBtnShell* CreateForwardButton(int pictureId) override;

    void RefreshGameList();
    bool CreateGame(const std::string& name);

    CEditTextShell* GetNameField() const { return m_nameField; }
    CListBoxShell* GetGameList() const { return m_gameList; }
    CPushButtonShell* GetCreateButton() const { return m_createButton; }
    // The panel's heading, the list's and the new game's headings and the name's label.
    std::vector<AnimatedText*> GetTexts() const
    {
        return {m_panelHeading, m_listHeading, m_createHeading, m_nameLabel};
    }
    bool HasGames() const { return m_hasGames; }
    // The rows of the list, first to last.
    std::vector<std::string> GetRows() const;
    // The selected row (-1: none); never past the rows there are.
    int GetSelectedRow() const;

private:
    // The name field's text without spaces at either end, shown so in the field.
    std::string TrimmedName();
    void Announce(const std::string& name);
    void Leave();

    CEditTextShell* m_nameField = nullptr;
    CListBoxShell* m_gameList = nullptr;
    bool m_hasGames = false;
    ShowAnimate* m_panel = nullptr;
    CPushButtonShell* m_createButton = nullptr;
    AnimatedText* m_listHeading = nullptr;
    AnimatedText* m_createHeading = nullptr;
    AnimatedText* m_nameLabel = nullptr;
    AnimatedText* m_panelHeading = nullptr;
    // The game of each row, as the network layer named it (the row shows it made printable).
    std::vector<std::string> m_rowGames;
    // Channel 0: the last refresh of the list.
    StampClock m_refreshClock;
    NetworkCommand m_network;
};
