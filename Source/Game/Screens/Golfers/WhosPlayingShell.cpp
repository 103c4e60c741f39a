#include "Game/Screens/Golfers/WhosPlayingShell.h"

#include "EngineTypes/Player.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/Shells/TopShell.h"
#include "Game/Framework/Buttons.h"
#include "Game/Screens/FrontEnd/PlayerNumbers.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Language/Language.h"
#include "Engine/Commands.h"
#include "Engine/GolferStore.h"
#include "Engine/NetworkCommand.h"
#include "Engine/Network/NetworkService.h"
#include "Engine/SeasonCommand.h"

#include <algorithm>

namespace
{
AnimatedText* MakeHeading(int textId, const RECT& rect)
{
    auto* text = new AnimatedText(new TextInfo(textId, rect, 18, 0x25, RGB(0, 0, 0)));
    text->AutoDelete(false);
    return text;
}

// Moves every golfer group of a list, in order, to the end of another.
void MoveGroups(PlayerReferenceArray& from, PlayerReferenceArray& to)
{
    for (int i = 0; i < from.GetSize();)
    {
        PlayerReference* golfer = from.GetAt(i);
        if (golfer && golfer->GetPlayer() && golfer->GetPlayer()->IsAIGroup())
        {
            to.Add(golfer);
            from.RemoveAt(i);
        }
        else
            ++i;
    }
}

void AppendAll(PlayerReferenceArray& from, PlayerReferenceArray& to)
{
    for (int i = 0; i < from.GetSize(); ++i)
        to.Add(from.GetAt(i));
    from.RemoveAll();
}

ITopShell* TopShell()
{
    return ITopShell::Of(CShell::GetAppShell());
}
} // namespace

CWhosPlayingShell::CWhosPlayingShell(CShell* parent) : CPlayerSelectShell(parent, TitlePicture, TitleText) {}

CWhosPlayingShell::~CWhosPlayingShell()
{
    delete m_playingHeading;
    delete m_rosterHeading;
}

void CWhosPlayingShell::Activate()
{
    // The roster was read for the game of that time: the featured golfer joins it for the
    // featured-golfer challenge (and leaves it for any other game).
    GolferStore::OfferFeaturedGolfer(*m_settings);
    m_roster = &m_settings->GetAvailablePlayers();
    MoveGroups(*m_roster, m_setAside[0]);
    m_playing = &m_settings->GetSelectedPlayers();
    MoveGroups(*m_playing, m_setAside[1]);
    m_singleGolferMode = m_settings->IsPracticeGame() || m_settings->IsPlayNowGame();

    CPlayerSelectShell::Activate();

    m_rosterHeading = MakeHeading(TextRosterHeading, RECT{211, 176, 393, 200});
    m_playingHeading = MakeHeading(TextPlayingHeading, RECT{542, 176, 724, 200});
    ShowAnimation(m_rosterHeading);
    ShowAnimation(m_playingHeading);

    m_rosterSelection = -1;
    m_playingSelection = -1;
    RefreshLists();

    if (ITopShell* top = TopShell())
        top->SendSessionMessage(MSG_PLAYER_SELECT_OPENED, reinterpret_cast<intptr_t>(this));
}

void CWhosPlayingShell::ReturnGroups()
{
    if (m_setAside[0].GetSize() == 0 && m_setAside[1].GetSize() == 0)
        return;
    PlayerReferenceArray& available = m_settings->GetAvailablePlayers();
    PlayerReferenceArray& selected = m_settings->GetSelectedPlayers();
    AppendAll(m_setAside[0], available);
    PlayerReference::SortByAlias(available);
    if (!m_singleGolferMode)
    {
        AppendAll(m_setAside[1], selected);
        PlayerReference::SortByAlias(selected);
    }
    else
    {
        AppendAll(m_setAside[1], available);
        PlayerReference::SortByAlias(available);
    }
}

int CWhosPlayingShell::Deactivate()
{
    // Every way out closes the screen, and the groups belong to the game settings, not to the
    // screen: they go back whichever way it goes.
    ReturnGroups();
    if (ITopShell* top = TopShell())
        top->NotifySession(MSG_PLAYER_SELECT_OPENED, 0);
    return CPlayerSelectShell::Deactivate();
}

int CWhosPlayingShell::GetHelpIdAtPoint(POINT* point, int defaultId)
{
    return CPlayerSelectShell::GetHelpIdAtPoint(point, HelpTopic);
}

CHighlightBtnShell* CWhosPlayingShell::CreateForwardButton(int)
{
    return CPlayerSelectShell::CreateForwardButton(ForwardArt);
}

bool CWhosPlayingShell::IsNetworkHost()
{
    NetworkCommand network;
    return network.GetClientId(-1) == network.GetHostId();
}

bool CWhosPlayingShell::IsRefusedBySeason(const char* name)
{
    SeasonCommand season(0);
    return season.IsValidSeason() && season.TournamentEligibility(name) == 0;
}

unsigned CWhosPlayingShell::GetRefusalText(CPlayer* golfer)
{
    if (!golfer)
        return 0;
    const bool group = golfer->IsAIGroup();
    if (m_singleGolferMode && (group || golfer->IsAIGolfer()))
        return TextOneGolferOnly;
    if (group)
        return m_settings->IsRemoteGame() ? TextOneGolferOnly : 0;
    if (m_settings->UseHandicap() && !m_settings->IsPracticeGame() && golfer->GetHandicap() < 0)
        return TextNegativeHandicap;
    // The stake a golfer must have won to join the side bets: the whole amount the bets ask for,
    // less one.
    if (m_settings->SideBets() && golfer->GetStats().Winnings() < m_settings->BetAmountRequired() - 1)
        return TextSideBetRefusal;
    // A season's eligibility rules only bind the golfers of a season game; a season that is merely
    // loaded keeps nobody out of another game.
    if (m_settings->IsSeasonGame() && IsRefusedBySeason(golfer->GetName()))
        return TextSeasonIneligible;
    return 0;
}

bool CWhosPlayingShell::ReadyToGoForward()
{
    if (!StoreGolferDetails())
        return false;
    const int answer = CheckPlayerNumbers(*m_playing, false);
    return !ShowPlayerNumbersProblem(answer);
}

bool CWhosPlayingShell::GoForward()
{
    if (m_settings->IsPlayNowGame())
        SetResult(APP_PLAY_NOW);
    else if (m_settings->IsRemoteGame())
        SetResult(IsNetworkHost() ? APP_PAIRING : APP_WAIT_GAME_SETUP);
    else
        SetResult(APP_COURSE_SETTINGS);
    m_settings->SaveDefaultSettings();
    return CPlayerSelectShell::OnForward();
}

bool CWhosPlayingShell::GoOnWithoutTheSeasonsRefused()
{
    // The player's golfers are those of the roster: is any kept out by the tournament's rule?
    bool refused = false;
    for (int i = 0; i < m_roster->GetSize() && !refused; ++i)
    {
        PlayerReference* entry = m_roster->GetAt(i);
        CPlayer* golfer = entry ? entry->GetPlayer() : nullptr;
        refused = golfer && !golfer->IsAIGroup() && IsRefusedBySeason(golfer->GetName());
    }
    if (!refused)
        return false;
    bool field = false;
    for (int i = 0; i < m_setAside[1].GetSize() && !field; ++i)
    {
        PlayerReference* entry = m_setAside[1].GetAt(i);
        CPlayer* group = entry ? entry->GetPlayer() : nullptr;
        if (!group || !group->IsAIGroup())
            continue;
        CTypedPtrArray<CPtrArray, AIGolfer*>& members = static_cast<AIGroup*>(group)->GetMembers();
        for (int m = 0; m < members.GetSize() && !field; ++m)
            field = members.GetAt(m) && !members.GetAt(m)->NotEligible();
    }
    SeasonCommand season(0);
    CString nobody, ruleLabel, rule, goOn;
    GetString(TextSeasonNobodyEligible, nobody);
    GetString(TextSeasonRule, ruleLabel);
    GetString(TextSeasonRuleRows + std::clamp(season.RoundUIEligibilitySelection(), 0, 13), rule);
    GetString(field ? TextSeasonFieldPlaysOn : TextSeasonPassedOver, goOn);
    const std::string text = std::string(nobody.GetString()) + "\n" + ruleLabel.GetString() + ": " +
                             rule.GetString() + "\n" + goOn.GetString();
    if (CErrorCommand().Show(text.c_str(), TextCaption, MB_YESNO) != IDYES)
        return true;
    if (field)
    {
        GoForward();
        return true;
    }
    // Passed over, the season goes on with its next event: the game's set-up takes its round.
    if (!season.TournamentPassOver() || !season.SaveToFile())
    {
        CErrorCommand().Show(season.GetLastError(), TextCaption, MB_OK);
        return true;
    }
    m_settings->SaveDefaultSettings();
    SetResult(APP_GAME_SETUP);
    CPlayerSelectShell::OnBack();
    return true;
}

bool CWhosPlayingShell::OnForward()
{
    // A season game none of whose golfers the tournament admits would otherwise be stopped here
    // for good (nobody to play with): the season goes on without them.
    if (m_settings->IsSeasonGame() && !m_settings->IsRemoteGame() && !m_singleGolferMode &&
        m_playing->GetSize() == 0 && StoreGolferDetails() && GoOnWithoutTheSeasonsRefused())
        return true;
    if (!ReadyToGoForward())
        return true;
    return GoForward();
}

bool CWhosPlayingShell::ConfirmLeave()
{
    if (!m_settings->IsRemoteGame())
        return true;
    if (CErrorCommand().Show(TextLeaveQuestion, TextLeaveCaption, MB_YESNO) != IDYES)
        return false;
    if (ITopShell* top = TopShell())
        top->NotifySession(MSG_LEAVE_NETWORK_GAME, 0);
    // The top shell leaves the network game on this command and opens the main menu.
    SetResult(APP_LEAVE_REMOTE_GAME);
    return true;
}

bool CWhosPlayingShell::OnBack()
{
    if (!StoreGolferDetails())
        return true;
    m_settings->SaveDefaultSettings();
    if (m_settings->IsRemoteGame())
    {
        if (ConfirmLeave())
            CPlayerSelectShell::OnBack();
        return true;
    }
    SetResult(m_settings->IsPlayNowGame() ? APP_MAIN_MENU : APP_GAME_SETUP);
    return CPlayerSelectShell::OnBack();
}

bool CWhosPlayingShell::OnDone()
{
    if (!ConfirmLeave())
        return true;
    if (!m_settings->IsRemoteGame())
        SetResult(APP_MAIN_MENU);
    PostCommand(-1);
    return true;
}

// ----- The network variant -----

NetworkGolferSetupScreen::NetworkGolferSetupScreen() : CWhosPlayingShell(CShell::GetAppShell()) {}

bool NetworkGolferSetupScreen::IsNetworkHost()
{
    return CWhosPlayingShell::IsNetworkHost();
}

void NetworkGolferSetupScreen::SendPlayerListToHost()
{
    NetworkCommand network;
    network.SendPlayerList(network.GetHostId());
}

CHighlightBtnShell* NetworkGolferSetupScreen::CreateForwardButton(int pictureId)
{
    if (!IsNetworkHost())
        return CWhosPlayingShell::CreateForwardButton(pictureId);
    CHighlightBtnShell* button = CreateBarButton(HostForwardKind, HostForwardPicture, ForwardSound);
    if (button)
        button->SetButtonState(BUTTON_ON);
    return button;
}

bool NetworkGolferSetupScreen::OnForward()
{
    // Nothing leaves this machine before the golfers are known to suit the game: a client whose
    // number is wrong stays here and sends nothing.
    if (!ReadyToGoForward())
        return true;
    if (IsNetworkHost())
    {
        bool anyRemote = false;
        for (int i = 0; i < m_playing->GetSize(); ++i)
        {
            PlayerReference* golfer = m_playing->GetAt(i);
            if (golfer && golfer->GetPlayer() && golfer->GetPlayer()->IsRemote())
                anyRemote = true;
        }
        if (!anyRemote && CErrorCommand().Show(TextNoRemoteGolfers, TextLeaveCaption, MB_YESNO) != IDYES)
            return true;
    }
    else
    {
        // Settings the host sent before it had this machine's golfers (those of the start) are not
        // the game's: the waiting screen waits for those the host sends once it paired them.
        if (NetworkService* service = NetworkService::Current())
            service->ForgetGameSettingsArrival();
        SendPlayerListToHost();
    }
    ShellEvent applied{0, MSG_SETTINGS_APPLIED, 0, {0}};
    if (CShell* root = CShell::GetAppShell())
        root->OnMessage(&applied);
    return GoForward();
}

bool NetworkGolferSetupScreen::OnMessage(ShellEvent* event)
{
    if (event && event->message == 0 && event->param == PACKET_PLAYER_LIST)
        FillPlayingList();
    return CWhosPlayingShell::OnMessage(event);
}
