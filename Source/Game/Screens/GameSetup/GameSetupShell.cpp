/*
 * Runs the screen where a game type is chosen and its rules are set. A choice in the type list
 * posts a command; Tick turns it into a row, opens that row's settings page and writes the game
 * type and type of play into the settings record, which most of the pages share. Three radio
 * buttons switch between the settings, advanced and side-games pages, one open at a time. Going
 * forward collects the pages' values and saves them, and for a season game also loads the next
 * season round into the record; going back saves too, but restores the opponents.
 */
#include "Game/Screens/GameSetup/GameSetupShell.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/GameSetup/PracticeSettingsTab.h"
#include "Game/Screens/GameSetup/SeasonSettingsTab.h"
#include "Game/Screens/GameSetup/SetupPageParts.h"
#include "Game/Screens/GameSetup/StandardTabs.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Engine/Commands.h"
#include "Engine/CourseManager.h"
#include "Engine/SeasonCommand.h"
#include "Engine/SystemCommand.h"
#include "Platform/Image/Image.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Window.h"

// The advanced, side-games and challenge pages come with their own files; a build without them
// leaves their places in the page table empty, and their buttons open nothing.
#if __has_include("Game/Screens/GameSetup/SkinsSkillsTabs.h")
#include "Game/Screens/GameSetup/SkinsSkillsTabs.h"
#define PARVELLA_HAS_SKINS_SKILLS_TABS 1
#endif
#if __has_include("Game/Screens/GameSetup/SideGamesTab.h")
#include "Game/Screens/GameSetup/SideGamesTab.h"
#define PARVELLA_HAS_SIDE_GAMES_TAB 1
#endif
#if __has_include("Game/Screens/GameSetup/ChallengeTab.h")
#include "Game/Screens/GameSetup/ChallengeTab.h"
#define PARVELLA_HAS_CHALLENGE_TAB 1
#endif

namespace
{
const RECT kCanvas = {0, 0, 800, 600};
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
// A COLORREF holds blue, green and red from the high byte down, so this is RGB(0, 51, 151), and
// the selected colour below is RGB(160, 0, 0), a dark red.
const COLORREF kRowColour = 0x973300;
const COLORREF kSelectedColour = 0x0000A0;

// This table, the two after it and m_pageButtons share one index: 0 settings, 1 advanced, 2 side
// games. A command id is also the text id of its button's label.
const int kCommands[3] = {GameSetupShell::CMD_SETTINGS_PAGE, GameSetupShell::CMD_ADVANCED_PAGE,
                          GameSetupShell::CMD_SIDE_GAMES_PAGE};
const RECT kButtonRects[3] = {{446, 193, 541, 216}, {555, 193, 648, 216}, {662, 193, 755, 216}};
const int kButtonHelp[3] = {20011, 20012, 20038};

// What a row of the game-type list stands for. Rows 0 and 1 are whole game types; the others
// keep a network game type and choose a type of play.
struct TypeRow
{
    int gameType;   // 0: keep a network game type, else standard
    int typeOfPlay; // 0: unchanged
    int description;
};
// The index is the row number, and the row's text id is FirstRowText plus that number. Moving a
// row therefore means moving its text and the matching constant below as well.
const TypeRow kRows[GameSetupShell::RowCount] = {
    {PLAYGOLF_SEASON, 0, 0},      {PLAYGOLF_PRACTICE, 0, 0},       {0, TYPEOFPLAY_STROKE, 29702},
    {0, TYPEOFPLAY_MATCH, 29703}, {0, TYPEOFPLAY_SKINS, 29704},    {0, TYPEOFPLAY_SKILLS, 29705},
    {0, TYPEOFPLAY_TOLVO, 29706}, {0, TYPEOFPLAY_SHOOTOUT, 29707}, {0, TYPEOFPLAY_3, 29708},
    {0, TYPEOFPLAY_10, 29709},    {0, TYPEOFPLAY_11, 29710},       {0, TYPEOFPLAY_TEAM_SHOT_SELECT, 29711},
    {0, TYPEOFPLAY_8, 29712},     {0, TYPEOFPLAY_9, 29713},        {0, TYPEOFPLAY_TEAM, 29714},
    {0, TYPEOFPLAY_5, 29715},     {0, TYPEOFPLAY_6, 29716},
};
// Rows of the table above that need a page or button states of their own; the remaining rows are
// handled alike.
enum : int
{
    RowSeason = 0,
    RowPractice = 1,
    RowSkins = 4,
    RowSkills = 5,
    RowChallenge = 6,
    RowShootOut = 7,
};

// AutoDelete is off, so the picture belongs to the screen, whose destructor deletes it.
ShowAnimate* MakePicture(int id, int x, int y, uint16_t value)
{
    auto* picture = new ShowAnimate(new SurfaceFrame(id, POINT{x, y}, 1.0f, GetBmpInstance()), 9, 1, value);
    picture->AutoDelete(false);
    return picture;
}
} // namespace

// The cursor is hidden here and comes back at the end of Activate, so it does not show while the
// screen is being built. The settings record fetched here is handed to the pages as they are
// created.
GameSetupShell::GameSetupShell(CShell* owner) : CFwdBkScreen(owner, TitlePicture, TitleText, kCanvas)
{
    while (ShowCursor(FALSE) >= 0)
    {
    }
    m_settings = CSystemCommand().GetGameSettings();
}

GameSetupShell::~GameSetupShell()
{
    // The controls name the button group cell and call on the display as they go: they go first.
    DestroyPages();
    RemoveAllShells();
    delete m_heading;
    delete m_listLabel;
    delete m_leftPicture;
    delete m_rightPicture;
    delete m_strip;
}

// The order matters towards the end: the pages must exist before GetSeasonRound is asked, as it
// looks for the season page, and m_firstRow must be known before the rows are added and one is
// selected.
void GameSetupShell::Activate()
{
    CFwdBkScreen::Activate();
    Init(Background);

    m_leftPicture = MakePicture(LeftPicture, 161, 148, 0);
    AddBackgroundAnimation(m_leftPicture);
    m_rightPicture = MakePicture(RightPicture, 187, 259, 0);
    AddBackgroundAnimation(m_rightPicture);
    m_strip = MakePicture(StripSettings, 426, 193, 2);
    ShowAnimation(m_strip);

    // The list is 303 pixels high; divided by 17 rows, that gives a line of 17 pixels, so the rows
    // take up 289 and all fit.
    auto* listInfo = new ListBoxInfo("", RECT{189, 226, 379, 529}, 14, 0, kWhite);
    listInfo->SetFont(14, "Arial", false, false);
    listInfo->SetTextColorOff(kRowColour, COLOUR_NONE);
    listInfo->SetTextColorOn(kSelectedColour, COLOUR_NONE);
    // All seventeen rows fit the list, which has no scroll bar.
    listInfo->SetLineOffset((529 - 226) / RowCount);
    m_typeList = new CListBoxShell(this, listInfo, CMD_TYPE_LIST, ListArt, nullptr, 1.0f);
    m_typeList->SetHelpTextId(20010);
    m_typeList->SetOwner(this);
    ActivateControl(m_typeList);

    m_heading = SetupParts::MakeText(HeadingText, RECT{207, 152, 659, 178}, 20, 32, kWhite);
    m_heading->GetTextInfo()->SetTextColor(kBlack);
    AddBackgroundAnimation(m_heading);
    m_listLabel = SetupParts::MakeText(ListLabelText, RECT{189, 193, 379, 209}, 14, 37, kBlack);
    AddBackgroundAnimation(m_listLabel);

    // The three buttons share this cell by address, which makes them one group in which choosing
    // one releases the others.
    m_buttonGroup = nullptr;
    for (int i = 0; i < 3; ++i)
    {
        const RECT& r = kButtonRects[i];
        // The button takes its place and its size separately: the first one stands at (446, 193)
        // and is 95 by 23 pixels. Its label takes the whole rectangle in screen coordinates. Only
        // the settings button starts lit, matching the page that opens first.
        ButtonInfo info(nullptr, kCommands[i], POINT{r.left, r.top},
                        RECT{0, 0, r.right - r.left, r.bottom - r.top}, 0, 0, 0,
                        i == 0 ? BUTTON_ON : BUTTON_OFF);
        auto* label = new TextInfo(kCommands[i], r, 14, 37, kRowColour);
        label->SetTextColorOff(kRowColour, COLOUR_NONE);
        label->SetTextColorOn(kSelectedColour, COLOUR_NONE);
        m_pageButtons[i] = new CRadioButtonShell(this, &info, &m_buttonGroup, label, 1.0f);
        m_pageButtons[i]->SetHelpTextId(kButtonHelp[i]);
        m_pageButtons[i]->SetOwner(this);
        ActivateControl(m_pageButtons[i]);
    }

    // Every page is made up front and stays closed until SwitchPage opens it. A null place is kept
    // in the table, and users of the table must allow for it.
    for (int page = 0; page < PageCount; ++page)
    {
        m_pages[page] = CreatePage(static_cast<Page>(page), kCanvas);
        if (m_pages[page])
            AddShell(m_pages[page]);
    }

    // Without season rounds to play the season row would lead nowhere: it is left out.
    m_firstRow = GetSeasonRound() ? 0 : RowSeason + 1;
    // When the season row is left out, the list starts at row 1, so a list index and a row number
    // differ by one; ListIndexOfRow and RowOfListIndex convert between them.
    for (int row = m_firstRow; row < RowCount; ++row)
        m_typeList->AddString(FirstRowText + row);
    SelectRowFromSettings();
    // Posted as if the player had chosen the row, so that the next Tick opens the page and sets
    // the buttons by the usual path.
    PostCommand(CMD_TYPE_LIST);
    PlayAnimations();
    // Undoes the hiding of the constructor: the counter is raised until the cursor shows again,
    // however far below zero it was.
    while (ShowCursor(TRUE) < 0)
    {
    }
}

int GameSetupShell::Deactivate()
{
    DestroyPages();
    return CFwdBkScreen::Deactivate();
}

// The current page is forgotten first, because it points at one of the pages about to be deleted
// and SwitchPage would otherwise call Close on it.
void GameSetupShell::DestroyPages()
{
    m_currentPage = nullptr;
    TabShell::DestroyPages(this, m_pages);
}

// Answers null for a page that is not built in. The season page is the one page made without the
// settings record.
TabShell* GameSetupShell::CreatePage(Page page, const RECT& rect)
{
    switch (page)
    {
    case PagePractice:
        return new CPracticeSettingsTab(this, m_settings, rect);
    case PageStandard:
        return new CStandardSettingsTab(this, m_settings, rect);
    case PageStandardAdvanced:
        return new CStandardAdvancedTab(this, m_settings, rect);
#ifdef PARVELLA_HAS_CHALLENGE_TAB
    case PageChallengeAdvanced:
        return new CTolvoGameAdvTab(this, m_settings, rect);
#endif
#ifdef PARVELLA_HAS_SKINS_SKILLS_TABS
    case PageSkinsAdvanced:
        return new CSkinsAdvancedTab(this, m_settings, rect);
    case PageSkillsAdvanced:
        return new CSkillsAdvancedTab(this, m_settings, rect);
#endif
#ifdef PARVELLA_HAS_SIDE_GAMES_TAB
    case PageSideGames:
        return new CSideGamesTab(this, m_settings, rect);
#endif
    case PageSeason:
        return new CSeasonSettingsTab(this, rect);
    default:
        return nullptr;
    }
}

namespace
{
// The round the season service plays next: the tournament being played in the season loaded
// last (a new command starts on it) and that tournament's current round.
class ServiceSeasonRound : public ISeasonRound
{
public:
    bool IsValidSeason() override { return m_season.IsValidSeason(); }
    bool IsCompleted() override { return m_season.IsCompleted(); }
    int NumTournaments() override { return m_season.NumTournaments(); }
    bool IsValidRound() override { return m_season.IsValidRound(); }
    const char* Name() override { return m_season.Name(); }
    int RoundRulesMulligans() override { return m_season.RoundRulesMulligans(); }
    int RoundRulesGimmieDistance() override { return m_season.RoundRulesGimmieDistance(); }
    uint32_t RoundRulesOfPlay() override { return m_season.RoundRulesOfPlay(); }
    int TournamentCurrentRound() override { return m_season.TournamentCurrentRound(); }
    int TournamentNumRounds() override { return m_season.TournamentNumRounds(); }
    const char* TournamentOpponents() override { return m_season.TournamentOpponents(); }
    GUID RoundCourseGUID() override { return m_season.RoundCourseGUID(); }
    int RoundRulesTypeOfPlay() override { return m_season.RoundRulesTypeOfPlay(); }
    int RoundConditionsGreenSpeed() override { return m_season.RoundConditionsGreenSpeed(); }
    int RoundConditionsRoughLength() override { return m_season.RoundConditionsRoughLength(); }
    int RoundConditionsWindFactor() override { return m_season.RoundConditionsWindFactor(); }
    int RoundConditionsSkyType() override { return m_season.RoundConditionsSkyType(); }
    int RoundConditionsFairwayCondition() override { return m_season.RoundConditionsFairwayCondition(); }
    float RoundConditionsGreenSpeedFactor() override { return m_season.RoundConditionsGreenSpeedFactor(); }
    int RoundRulesNumHoles() override { return m_season.RoundRulesNumHoles(); }
    // The season file is written only when a play-off was really decided. If writing fails, the
    // player is told, but the count is still returned and the decided results stay in the loaded
    // season.
    int DecideLeftPlayoffs() override
    {
        const int decided = m_season.DecideLeftPlayoffs();
        if (decided > 0 && !m_season.SaveToFile())
            CErrorCommand().Show(kSeasonNotSaved, kSeasonCaption, kExclamationBox);
        return decided;
    }

private:
    static constexpr int kSeasonNotSaved = 24401;
    static constexpr int kSeasonCaption = 24400;
    static constexpr UINT kExclamationBox = 0x30;

    SeasonCommand m_season;
};
} // namespace

// Each call makes a new object and deletes the one before, so a pointer from an earlier call must
// not be used after calling this again. The screen keeps ownership.
ISeasonRound* GameSetupShell::GetSeasonRound()
{
    // Season rounds are played from the season page, where a season is chosen; a build without
    // that page has none to offer.
    if (!m_pages[PageSeason])
        return nullptr;
    m_seasonRound = std::make_unique<ServiceSeasonRound>();
    return m_seasonRound.get();
}

// This and the two getters after it answer null when the page does not exist, since a dynamic_cast
// of a null pointer is null; callers test the answer.
CStandardSettingsTab* GameSetupShell::GetStandardPage() const
{
    return dynamic_cast<CStandardSettingsTab*>(m_pages[PageStandard]);
}

CStandardAdvancedTab* GameSetupShell::GetStandardAdvancedPage() const
{
    return dynamic_cast<CStandardAdvancedTab*>(m_pages[PageStandardAdvanced]);
}

CPracticeSettingsTab* GameSetupShell::GetPracticePage() const
{
    return dynamic_cast<CPracticeSettingsTab*>(m_pages[PagePractice]);
}

// The search starts at row 2 because the season and practice rows hold 0 as their type of play,
// which means unchanged. A type without a row gives -1.
int GameSetupShell::RowForTypeOfPlay(int typeOfPlay)
{
    for (int row = 2; row < RowCount; ++row)
        if (kRows[row].typeOfPlay == typeOfPlay)
            return row;
    return -1;
}

// With the season row left out, row 2 is list index 1, and row 0 gives -1 because it is not in the
// list.
int GameSetupShell::ListIndexOfRow(int row) const
{
    return row >= m_firstRow && row < RowCount ? row - m_firstRow : -1;
}

// The reverse of ListIndexOfRow. With the first row 1, index 15 is row 16, the last one; index 16
// would be row 17 and gives -1, as does a negative index for no selection.
int GameSetupShell::RowOfListIndex(int index) const
{
    return index >= 0 && index + m_firstRow < RowCount ? index + m_firstRow : -1;
}

// A season game whose season row is not offered falls through to the row of its type of play, as
// standard and network games do.
void GameSetupShell::SelectRowFromSettings()
{
    int row = -1;
    if (m_settings->GameType() == PLAYGOLF_PRACTICE)
        row = RowPractice;
    else if (m_settings->GameType() == PLAYGOLF_SEASON && m_firstRow == RowSeason)
        row = RowSeason;
    else
        row = RowForTypeOfPlay(m_settings->TypeOfPlay());
    m_typeList->SetSelection(ListIndexOfRow(row));
}

// For a new type, m_selectedRow is set first because both calls after it read it. OnTypeSelected
// opens the page while the record still holds the previous type, and ApplyTypeRow then changes the
// record and refreshes what the standard page shows of it.
bool GameSetupShell::Tick()
{
    switch (GetCommand())
    {
    case CMD_TYPE_LIST:
        m_selectedRow = RowOfListIndex(m_typeList->GetSelection());
        OnTypeSelected();
        ApplyTypeRow();
        break;
    case CMD_SETTINGS_PAGE:
        ShowSettingsPage();
        break;
    case CMD_ADVANCED_PAGE:
        ShowAdvancedPage();
        break;
    case CMD_SIDE_GAMES_PAGE:
        ShowSideGamesPage();
        break;
    default:
        break;
    }
    return CFwdBkScreen::Tick();
}

// A new type returns to the settings page, whichever page was open, because the advanced page may
// differ between types. Season keeps the advanced button but locks the option list, practice keeps
// neither extra page, and the other rows offer side games only without opponents. No selection
// (-1) is treated like an ordinary type of play.
void GameSetupShell::OnTypeSelected()
{
    ShowSettingsPage();
    CRadioButtonShell* settings = m_pageButtons[0];
    CRadioButtonShell* advanced = m_pageButtons[1];
    CRadioButtonShell* sideGames = m_pageButtons[2];
    settings->EnableButton(BUTTON_ON);
    settings->SetButtonState(BUTTON_ON);
    CStandardAdvancedTab* advancedPage = GetStandardAdvancedPage();
    CStandardSettingsTab* standard = GetStandardPage();
    if (m_selectedRow == RowSeason)
    {
        advanced->EnableButton(BUTTON_OFF);
        sideGames->DisableButton(BUTTON_OFF);
        if (advancedPage)
            advancedPage->EnableOptionList(false);
    }
    else if (m_selectedRow == RowPractice)
    {
        advanced->DisableButton(BUTTON_OFF);
        sideGames->DisableButton(BUTTON_OFF);
    }
    else
    {
        advanced->EnableButton(BUTTON_OFF);
        if (standard && standard->HasNoOpponents())
            sideGames->EnableButton(BUTTON_OFF);
        else
            sideGames->DisableButton(BUTTON_OFF);
        if (advancedPage)
            advancedPage->EnableOptionList(true);
        if (standard)
        {
            // Skins and skills switch the opponents off, and the shoot-out locks the choice of
            // holes. Both are set for each of these rows, so the next row chosen lifts the limits
            // of the last.
            standard->SetOpponentsEnabled(m_selectedRow != RowSkins && m_selectedRow != RowSkills);
            standard->LockHoles(m_selectedRow == RowShootOut);
        }
    }
}

// Choosing match play in a LAN game keeps the LAN type and changes only the type of play; coming
// from practice, the game becomes a standard one. Without a selected row the game type and type of
// play stay as they are, and only the regulation flag is worked out again.
void GameSetupShell::ApplyTypeRow()
{
    if (m_selectedRow >= 0 && m_selectedRow < RowCount)
    {
        const TypeRow& row = kRows[m_selectedRow];
        if (row.gameType != 0)
            m_settings->GameType(row.gameType);
        else if (m_settings->GameType() != PLAYGOLF_INTERNET && m_settings->GameType() != PLAYGOLF_LAN)
            m_settings->GameType(PLAYGOLF_STANDARD);
        if (row.typeOfPlay != 0)
            m_settings->TypeOfPlay(row.typeOfPlay);
        if (CStandardSettingsTab* standard = GetStandardPage())
        {
            standard->SetDescription(row.description);
            // The page was built for the game of that time: leaving practice brings the
            // record's atmosphere back into the box.
            standard->ShowAtmosphere();
        }
    }
    UpdateRegulation();
}

// The old page closes before the new one opens, so two pages never share the area. A null page
// leaves the area empty while the strip still changes, and choosing the page already open does not
// close it.
void GameSetupShell::SwitchPage(TabShell* page, int stripId)
{
    if (m_strip)
        m_strip->SwapAnim(stripId);
    if (m_currentPage && m_currentPage != page)
        m_currentPage->Close();
    m_currentPage = page;
    if (page)
        page->Open();
}

void GameSetupShell::ShowSettingsPage()
{
    TabShell* page = m_pages[PageStandard];
    if (m_selectedRow == RowSeason)
        page = m_pages[PageSeason];
    else if (m_selectedRow == RowPractice)
        page = m_pages[PagePractice];
    SwitchPage(page, StripSettings);
}

// Season rounds use the standard advanced page, like the rows without one of their own. A missing
// skins, skills or challenge page gives null, with no fallback to the standard one.
void GameSetupShell::ShowAdvancedPage()
{
    TabShell* page = m_pages[PageStandardAdvanced];
    if (m_selectedRow == RowSkins)
        page = m_pages[PageSkinsAdvanced];
    else if (m_selectedRow == RowSkills)
        page = m_pages[PageSkillsAdvanced];
    else if (m_selectedRow == RowChallenge)
        page = m_pages[PageChallengeAdvanced];
    SwitchPage(page, StripAdvanced);
}

void GameSetupShell::ShowSideGamesPage()
{
    SwitchPage(m_pages[PageSideGames], StripSideGames);
}

// The button is touched only when its state has to change, so repeated calls do not put an enabled
// and lit button back to unlit.
void GameSetupShell::SetSideGamesButton(bool enable)
{
    CRadioButtonShell* button = m_pageButtons[2];
    if (!button)
        return;
    if (enable && button->IsDisabled())
        button->EnableButton(BUTTON_OFF);
    else if (!enable && !button->IsDisabled())
        button->DisableButton(BUTTON_OFF);
}

// The regulation flag follows from other values and has to be worked out again after any of them
// changes. Stroke play without pickup, gimmies or mulligans sets it; a single mulligan clears it.
// The pickup flag does not count in a practice game, where it has no effect on the boxes either.
void GameSetupShell::UpdateRegulation()
{
    const bool pickup = m_settings->RulesFlags().GetFlag(RULES_ALLOWPICKUP) && !m_settings->IsPracticeGame();
    const int type = m_settings->TypeOfPlay();
    const bool regulation = !pickup && m_settings->GimmieDistance() == 0 &&
                            m_settings->MulligansAllowed() == 0 && type != TYPEOFPLAY_SHOOTOUT &&
                            type != TYPEOFPLAY_SKILLS && type != TYPEOFPLAY_TOLVO;
    m_settings->RulesFlags().SetFlag(RULES_REGULATION, regulation);
}

// The cast gives null both for an empty place in the table and for a page that has no values to
// hand over, so those are passed over. Closed pages are asked too, not just the one on show.
void GameSetupShell::CommitPages()
{
    for (TabShell* page : m_pages)
        if (auto* values = dynamic_cast<IGameSetupPage*>(page))
            values->CommitToSettings();
}

void GameSetupShell::SaveForward()
{
    // The pages' typed values go into the record before it is saved as the defaults (and before
    // a network game hands it to the other machines).
    CommitPages();
    if (CStandardSettingsTab* standard = GetStandardPage())
        standard->CommitOpponents();
    // The side bets are played when the game type offers its side-games page (no computer
    // opponents) and a side game is ticked there.
    CRadioButtonShell* sideGames = m_pageButtons[2];
    m_settings->SideBets(sideGames && !sideGames->IsDisabled() && m_settings->AnySideGame());
    // Team types turn ready play off before saving, whatever its box says.
    if (m_settings->TypeOfPlayTeamSize() > 1)
        m_settings->ReadyPlay(false);
    m_settings->SaveDefaultSettings();
    // This comes after the save on purpose: the saved defaults keep the type of play last chosen,
    // while the practice game itself is played as stroke play.
    if (m_settings->IsPracticeGame())
        m_settings->TypeOfPlay(TYPEOFPLAY_STROKE);
}

// Saves as OnForward does but calls the base class directly, so no season round is loaded and no
// result is chosen here.
void GameSetupShell::SaveAndClose()
{
    SaveForward();
    CFwdBkScreen::OnForward();
}

// When the season round cannot be set up, the answer is false and the screen stays open, although
// the defaults have been saved by then. Any other game type drops the loaded seasons, so that they
// have no say in the game that follows.
bool GameSetupShell::OnForward()
{
    SaveForward();
    if (m_settings->IsSeasonGame())
    {
        if (!ApplySeasonRound())
            return false;
    }
    else
    {
        SeasonCommand().RemoveAll();
    }
    SetResult(m_settings->IsRemoteGame() ? APP_COURSE_SETTINGS : APP_WHOS_PLAYING);
    return CFwdBkScreen::OnForward();
}

// The typed values are kept and saved even when going back; the opponents are the exception and
// are restored instead of committed.
bool GameSetupShell::OnBack()
{
    CommitPages();
    if (CStandardSettingsTab* standard = GetStandardPage())
        standard->RestoreOpponents();
    m_settings->SaveDefaultSettings();
    // A season loaded while the season page was shown must not outlive a game that is not a
    // season game: the golfer checks that follow refuse golfers a loaded season does not admit.
    if (!m_settings->IsSeasonGame())
        SeasonCommand().RemoveAll();
    SetResult(m_settings->IsRemoteGame() ? APP_CREATE_GAME : APP_MAIN_MENU);
    return CFwdBkScreen::OnBack();
}

namespace
{
// The members of the opponents group that the season's tournament does not admit (out by the cut,
// or not on the money list its eligibility asks for) are marked, so that the pairing leaves them
// out of the field.
void MarkIneligibleMembers(AIGroup& group)
{
    // The mark is written for each member both ways: without a valid, unfinished tournament it is
    // cleared, so marks from an earlier season do not linger. An eligibility of 0 means not
    // admitted.
    SeasonCommand season;
    const bool valid = season.IsValidSeason() && !season.IsTournamentCompleted();
    CTypedPtrArray<CPtrArray, AIGolfer*>& members = group.GetMembers();
    for (int m = 0; m < members.GetSize(); ++m)
        if (AIGolfer* member = members.GetAt(m))
            member->SetNotEligible(valid && season.TournamentEligibility(member->GetName()) == 0);
}
} // namespace

// Copies the season's next round into the settings record. The season, its tournaments, the round
// and the course are all checked before the first setting is written, so a refusal leaves the
// record as it was; false keeps the screen open.
bool GameSetupShell::ApplySeasonRound()
{
    ISeasonRound* season = GetSeasonRound();
    // A play-off the program never came back to is decided first: its result is on the money
    // list that the next tournament's field is chosen by.
    if (season && season->IsValidSeason())
        season->DecideLeftPlayoffs();
    // The season is tested again after the play-offs, because deciding one may be what completes
    // it.
    if (!season || !season->IsValidSeason() || season->IsCompleted())
    {
        // The season chosen on the season page is not there because its file is damaged: the
        // player is told so, and which file.
        auto* page = dynamic_cast<CSeasonSettingsTab*>(m_pages[PageSeason]);
        if (season && !season->IsValidSeason() && page && !page->ChosenSeasonDamage().empty())
            CErrorCommand().SeasonFileDamaged(page->ChosenSeasonDamage().c_str(), 29868);
        else
            CErrorCommand().Show(29869, 29868, 0);
        return false;
    }
    if (season->NumTournaments() == 0)
    {
        CErrorCommand().Show(29870, 29868, 0);
        return false;
    }
    if (!season->IsValidRound())
        return false;
    // No round is played without its course: a round whose course is not installed leaves the
    // settings as they are and the screen open.
    GUID course{};
    bool courseFound = false;
    const GUID wanted = season->RoundCourseGUID();
    CCourseManager& courses = CCourseManager::Instance();
    for (int i = 0; i < courses.GetCount() && !courseFound; ++i)
    {
        CourseInfoC* info = courses.GetCourseInfo(i);
        if (info && IsEqualGUID(info->GetGuid(), wanted))
        {
            course = info->GetGuid();
            courseFound = true;
        }
    }
    if (!courseFound)
    {
        CErrorCommand().Show(TextSeasonCourseMissing, 29868, 0);
        return false;
    }

    m_settings->TourName(season->Name());
    m_settings->MulligansAllowed(season->RoundRulesMulligans());
    m_settings->GimmieDistance(season->RoundRulesGimmieDistance());
    // Each flag in the list is cleared as well as set, so a choice made for an earlier game does
    // not carry over into the round.
    const uint32_t rules = season->RoundRulesOfPlay();
    for (uint32_t mask : {RULES_TOURNAMENT, RULES_REGULATION, RULES_ALLTOURNTEE, RULES_COUNTMISS,
                          RULES_READYPLAY, RULES_USEHANDICAP, RULES_ALLADVANCED})
        m_settings->RulesFlags().SetFlag(mask, (rules & mask) != 0);
    m_settings->TournamentAmbience(true);
    m_settings->RandomizePinPlacements();
    // Sudden death can only apply in the tournament's last round: in round 2 of 4 it is off, and
    // in round 4 of 4 it follows the round's rules.
    if (season->TournamentCurrentRound() < season->TournamentNumRounds())
        m_settings->SuddenDeath(false);
    else
        m_settings->SuddenDeath((rules & RULES_SUDDENDEATH) != 0);
    m_settings->FourRounds(false);
    m_settings->Holes72(0);
    m_settings->SideBets(false);

    // The three lists are emptied before the available golfers are loaded afresh, so golfers
    // chosen for another game do not end up in the tournament.
    m_settings->FlushSelectedPlayers();
    m_settings->FlushAvailablePlayers();
    m_settings->FlushTourChallengePlayers();
    m_settings->LoadAvailablePlayers();
    // The tournament's opponents: the computer golfer group of that name, wherever it stands
    // among the available golfers.
    const std::string opponents = season->TournamentOpponents() ? season->TournamentOpponents() : "";
    PlayerReferenceArray& available = m_settings->GetAvailablePlayers();
    for (int i = 0; !opponents.empty() && i < available.GetSize(); ++i)
    {
        PlayerReference* entry = available.GetAt(i);
        CPlayer* player = entry ? entry->GetPlayer() : nullptr;
        if (player && player->IsAIGroup() && opponents == player->GetName())
        {
            // The entry moves from one list to the other, so that the group is not offered again
            // as available. Removing it shifts the entries behind it, which does no harm because
            // the loop ends here.
            available.RemoveAt(i);
            m_settings->GetSelectedPlayers().Add(entry);
            MarkIneligibleMembers(*static_cast<AIGroup*>(player));
            break;
        }
    }

    m_settings->CourseGuid(&course);

    m_settings->TypeOfPlay(season->RoundRulesTypeOfPlay());
    // A condition of 0 means that the round leaves it open, and one is drawn instead: a rough
    // length of 3 stays 3, while 0 becomes 1 + random(3). The green speed factor is taken as it
    // is.
    auto orRandom = [](int value, int choices) { return value != 0 ? value : 1 + random(choices); };
    m_settings->GreenCond(orRandom(season->RoundConditionsGreenSpeed(), 5));
    m_settings->RoughLength(orRandom(season->RoundConditionsRoughLength(), 3));
    m_settings->WindSpeed(orRandom(season->RoundConditionsWindFactor(), 4));
    m_settings->SkyType(orRandom(season->RoundConditionsSkyType(), 7));
    m_settings->FairwayCond(orRandom(season->RoundConditionsFairwayCondition(), 5));
    m_settings->GreenSpeedScale(season->RoundConditionsGreenSpeedFactor());

    // The value is a code and not a count of holes: 1 is the front nine, 2 the back nine, 3 all
    // eighteen and 4 holes 1 to 72. Any other value leaves the holes already in the record.
    switch (season->RoundRulesNumHoles())
    {
    case 1:
        m_settings->FirstHoleNumber(1);
        m_settings->LastHoleNumber(9);
        break;
    case 2:
        m_settings->FirstHoleNumber(10);
        m_settings->LastHoleNumber(18);
        break;
    case 3:
        m_settings->FirstHoleNumber(1);
        m_settings->LastHoleNumber(18);
        break;
    case 4:
        m_settings->FirstHoleNumber(1);
        m_settings->LastHoleNumber(72);
        break;
    default:
        break;
    }
    return true;
}
