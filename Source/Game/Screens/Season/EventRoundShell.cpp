/*
 * Builds a tournament event screen: the event type list on the left, and one of two pages,
 * settings or advanced, beside it. Edits stay in the controls until the player goes forward.
 * OnForward then turns the chosen rows into rounds, eligibility, purse and date on a working
 * tournament and puts that into the season, while OnDone removes the working tournament. All
 * season access goes through m_season, which acts on whatever season, tournament and round were
 * selected last, so the handlers select again from m_state before each group of writes. Rows that
 * are missing or out of range mostly fall back to row 0.
 */
#include "Game/Screens/Season/EventRoundShell.h"

#include "Engine/Commands.h"
#include "Engine/CourseManager.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/GameSetup/SetupPageParts.h"
#include "Game/Screens/Season/EventTabs.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Window.h"

#include <cctype>
#include <string>

namespace
{
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kBlue = RGB(0, 51, 151);
const COLORREF kRed = RGB(160, 0, 0);

// Indexed by the row of the event type list, whose texts are FirstEventTypeText + row, so the
// entries must stay in the order of those texts. The row is also the number stored with the
// tournament, so reordering would change the meaning of stored events.
const CEventRoundShell::EventType kEventTypes[CEventRoundShell::EventTypes] = {
    {6, 1, 0, false, false},       {4, 1, 4000000, true, true},  {4, 1, 6000000, true, true},
    {1, 7, 2000000, false, true},  {1, 2, 2000000, false, true}, {4, 3, 2000000, true, true},
    {1, 13, 2000000, false, true}, {1, 1, 2000000, false, true},
};

// Rules of every season round: tournament tees, advanced play, sudden death, regulation, counted
// misses and the tournament itself.
const uint32_t kRoundRules = 0x20CE;

struct Conditions
{
    int roughLength;
    float greenSpeedFactor;
};
// Indexed by the conditions row of the advanced page. From row 0 to row 3 the rough length drops
// from 3 to 1 and the green speed factor from 0.15 to -0.08.
const Conditions kConditions[4] = {{3, 0.15f}, {2, 0.08f}, {2, 0.0f}, {1, -0.08f}};

// Picks by a random index, so the list must not be empty and random(n) has to stay within 0 to n -
// 1.
int OneOf(std::initializer_list<int> values)
{
    const int pick = random(static_cast<int>(values.size()));
    return *(values.begin() + pick);
}

std::string LowerText(int id)
{
    CString text;
    GetString(id, text);
    std::string out = text.GetString();
    // The cast matters: tolower is undefined for negative values other than EOF, and accented
    // letters are negative where char is signed.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

// Falls back to row 0 for a bad row, so callers can pass a list selection of -1 and still get a
// valid entry.
const CEventRoundShell::EventType& CEventRoundShell::GetEventType(int row)
{
    return kEventTypes[row >= 0 && row < EventTypes ? row : 0];
}

// Rows 0 to 4 name a preset directly and hold it for every round; rows 5 to 8 shift with the round
// number, which starts at 1. Row 6, for example, gives preset 0 in round 1, 1 in round 2, either 2
// or 1 in round 3 and 2 from round 4 on. Any other row, including -1, draws a new preset on each
// call, so the rounds of one event can differ.
int CEventRoundShell::WeatherPreset(int row, int round)
{
    switch (row)
    {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        return row;
    case 5:
        return round <= 2 ? 0 : round == 3 ? OneOf({0, 1}) : 1;
    case 6:
        return round == 1 ? 0 : round == 2 ? 1 : round == 3 ? OneOf({2, 1}) : 2;
    case 7:
        return round <= 2 ? 2 : round == 3 ? OneOf({2, 4}) : 4;
    case 8:
        return round <= 2 ? 3 : round == 3 ? OneOf({3, 4}) : 4;
    default:
        return random(5);
    }
}

// Writes to the round selected in season, so the caller must select it first. Wind and sky are
// drawn on each call, so two rounds with the same preset need not match. Preset 4 is handled by
// the default branch.
void CEventRoundShell::ApplyWeatherPreset(SeasonCommand& season, int preset)
{
    switch (preset)
    {
    case 0:
        season.RoundConditionsGreenSpeed(4);
        season.RoundConditionsWindFactor(OneOf({1, 2}));
        season.RoundConditionsSkyType(OneOf({1, 2}));
        break;
    case 1:
        season.RoundConditionsGreenSpeed(3);
        season.RoundConditionsWindFactor(OneOf({1, 2, 3}));
        season.RoundConditionsSkyType(OneOf({2, 3, 4}));
        break;
    case 2:
        season.RoundConditionsGreenSpeed(2);
        season.RoundConditionsWindFactor(OneOf({4, 5}));
        season.RoundConditionsSkyType(OneOf({3, 5}));
        break;
    case 3:
        season.RoundConditionsGreenSpeed(2);
        season.RoundConditionsWindFactor(1);
        season.RoundConditionsSkyType(6);
        break;
    default:
        season.RoundConditionsGreenSpeed(1);
        season.RoundConditionsWindFactor(OneOf({2, 3}));
        season.RoundConditionsSkyType(OneOf({6, 7}));
        break;
    }
}

CEventRoundShell::CEventRoundShell(CShell* owner) : CSeasonEditorScreen(owner, HelpTopic) {}

CEventRoundShell::~CEventRoundShell()
{
    // The pages' controls stand on this screen: the pages go while it is whole.
    m_currentPage = nullptr;
    RemoveAllShells();
    delete m_heading;
    delete m_typeLabel;
    delete m_panel;
    delete m_pagePicture;
}

void CEventRoundShell::Activate()
{
    CFwdBkScreen::Activate();
    // The selections go from the outside in: the season, then its tournament, then the round.
    m_season.Select(m_state.GetSeason());
    m_season.SelectTournament(m_state.GetTournament());
    m_season.SelectRound(m_state.GetRound());

    Init(Background);
    m_panel = SetupParts::MakePicture(PanelPicture, 169, 143);
    AddBackgroundAnimation(m_panel);
    m_heading = SetupParts::MakeText(HeadingText, RECT{207, 147, 774, 177}, 20, 0x24, kBlack);
    AddBackgroundAnimation(m_heading);
    m_typeLabel = SetupParts::MakeText(CMD_EVENT_TYPE, RECT{189, 188, 382, 202}, 17, 0x25, kBlack);
    AddBackgroundAnimation(m_typeLabel);

    auto* listInfo = new ListBoxInfo("", RECT{188, 216, 385, 530}, 14, 0, kRed);
    listInfo->SetFont(14, "Arial", false, false);
    listInfo->SetTextColorOff(kBlue, COLOUR_NONE);
    listInfo->SetTextColorOn(kRed, COLOUR_NONE);
    m_eventTypes = new CListBoxShell(this, listInfo, CMD_EVENT_TYPE, ListTrack, nullptr, 1.0f);
    m_eventTypes->SetHelpTextId(40119);
    m_eventTypes->SetOwner(this);
    ActivateControl(m_eventTypes);

    m_settingsPage = new SettingsTab(this);
    m_advancedPage = new AdvancedTab(this);
    AddShell(m_settingsPage);
    AddShell(m_advancedPage);
    m_pagePicture = SetupParts::MakePicture(SettingsPicture, 430, 188);
    m_pagePicture->SetSortOrder(9);
    ShowAnimation(m_pagePicture);
    // The first page is opened directly, with m_currentPage and m_pageIndex set to match.
    // ShowPage(0) then returns at once, and ShowPage(1) knows which page to close.
    m_currentPage = m_settingsPage;
    m_pageIndex = 0;
    m_settingsPage->Open();

    // Both buttons receive the address of this pointer and so share one group; it must be null
    // before the first of them is made.
    m_buttonGroup = nullptr;
    const RECT buttonRects[2] = {{450, 188, 545, 210}, {558, 188, 652, 210}};
    const int buttonIds[2] = {CMD_SETTINGS_PAGE, CMD_ADVANCED_PAGE};
    for (int i = 0; i < 2; ++i)
    {
        const RECT& r = buttonRects[i];
        ButtonInfo info(nullptr, buttonIds[i], POINT{r.left, r.top},
                        RECT{0, 0, r.right - r.left, r.bottom - r.top}, 0, 0, 0,
                        i == 0 ? BUTTON_ON : BUTTON_OFF);
        auto* label = new TextInfo(buttonIds[i], r, 14, 0x25, kBlue);
        label->SetFont(14, "Arial", false, false);
        label->SetTextColorOff(kBlue, COLOUR_NONE);
        label->SetTextColorOn(kRed, COLOUR_NONE);
        m_pageButtons[i] = new CRadioButtonShell(this, &info, &m_buttonGroup, label, 1.0f);
        m_pageButtons[i]->SetOwner(this);
        ActivateControl(m_pageButtons[i]);
    }

    for (int row = 0; row < EventTypes; ++row)
        m_eventTypes->AddString(FirstEventTypeText + row);
    // A copied event shows the type it already has, with its first round selected if it has one;
    // an unknown type shows as row 0. A new event starts at row 0 with that type's purse and
    // defaults.
    if (m_state.GetTournamentEdit() == SeasonEditState::EditCopy)
    {
        const int round = m_season.TournamentRoundReference(1);
        if (round >= 0)
            m_season.SelectRound(round);
        const int type = m_season.TournamentEventType();
        m_eventTypes->SetSelection(type >= 0 && type < EventTypes ? type : 0, true);
    }
    else
    {
        m_eventTypes->SetSelection(0, true);
        m_settingsPage->ShowPurse(GetEventType(0).purse);
        m_advancedPage->ApplyDefaults(0);
    }
    // Runs after both branches because it depends on the selection they made.
    EnableListsForType(GetSelectedEventType());
    PlayAnimations();
    // ShowCursor changes a counter and the cursor is visible only at 0 or above, so one call may
    // not be enough. From -3, three calls bring it to 0.
    while (ShowCursor(TRUE) < 0)
    {
    }
}

bool CEventRoundShell::Tick()
{
    switch (GetCommand())
    {
    case CMD_SETTINGS_PAGE:
        ShowPage(0);
        break;
    case CMD_ADVANCED_PAGE:
        ShowPage(1);
        break;
    case CMD_EVENT_TYPE:
        OnEventTypeSelected();
        break;
    default:
        break;
    }
    return CFwdBkScreen::Tick();
}

// Does nothing when the page is already showing. Otherwise the old page closes before the new one
// opens, so their controls are not on the screen together.
void CEventRoundShell::ShowPage(int index)
{
    // The cast gives both branches of the conditional the common type TabShell*.
    TabShell* wanted = index == 0 ? static_cast<TabShell*>(m_settingsPage) : m_advancedPage;
    if (!wanted || wanted == m_currentPage)
        return;
    if (m_currentPage)
        m_currentPage->Close();
    m_currentPage = wanted;
    m_pageIndex = index;
    if (m_pagePicture)
        m_pagePicture->SwapAnim(index == 0 ? SettingsPicture : AdvancedPicture);
    // The page buttons show the page, whoever asked for it.
    for (int i = 0; i < 2; ++i)
        if (m_pageButtons[i] && !m_pageButtons[i]->IsDisabled())
            m_pageButtons[i]->SetButtonState(i == index ? BUTTON_ON : BUTTON_OFF);
    wanted->Open();
}

// No selection counts as type 0, so the result can always be used as an index into the event
// types.
int CEventRoundShell::GetSelectedEventType() const
{
    const int row = m_eventTypes ? m_eventTypes->GetSelection() : -1;
    return row >= 0 && row < EventTypes ? row : 0;
}

void CEventRoundShell::EnableListsForType(int type)
{
    if (!m_advancedPage)
        return;
    m_advancedPage->EnableCutList(GetEventType(type).cut);
    m_advancedPage->EnableEligibilityList(GetEventType(type).eligibility);
}

// The new type is not compared with the previous one: its purse and advanced defaults are applied
// each time the list sends its command.
void CEventRoundShell::OnEventTypeSelected()
{
    const int type = GetSelectedEventType();
    EnableListsForType(type);
    if (m_settingsPage)
        m_settingsPage->ShowPurse(GetEventType(type).purse);
    if (m_advancedPage)
        m_advancedPage->ApplyDefaults(type);
}

// The match is exact, including case, and the first course with the name wins. On failure guid and
// courseName are left untouched.
bool CEventRoundShell::FindCourse(const std::string& name, GUID* guid, std::string* courseName) const
{
    if (name.empty())
        return false;
    CCourseManager& courses = CCourseManager::Instance();
    for (int i = 0; i < courses.GetCount(); ++i)
    {
        CourseInfoC* info = courses.GetCourseInfo(i);
        if (info && name == info->GetName().GetString())
        {
            *guid = info->GetGuid();
            *courseName = info->GetName().GetString();
            return true;
        }
    }
    return false;
}

// Adds the number of rounds the event type asks for to the tournament in m_state. The page rows
// are read once, so all rounds share them, but the weather is worked out for each round. On return
// the last round added is the selected one and the one held in m_state.
void CEventRoundShell::AddRounds(int type, const GUID& course, const char* courseName)
{
    const EventType& event = GetEventType(type);
    const int weather = m_settingsPage ? m_settingsPage->GetWeatherRow() : 0;
    const int conditions = m_advancedPage ? m_advancedPage->GetConditionsRow() : 0;
    const int cut = m_advancedPage ? m_advancedPage->GetCutRow() : 0;
    const int eligibility = m_advancedPage ? m_advancedPage->GetEligibilityRow() : 0;
    const Conditions& ground = kConditions[conditions >= 0 && conditions < 4 ? conditions : 0];
    for (int n = 1; n <= event.rounds; ++n)
    {
        // Selected again on each pass so that the new round's reference goes to this tournament.
        m_season.SelectTournament(m_state.GetTournament());
        const int round = m_season.RoundAdd();
        m_state.SetRound(round);
        m_season.TournamentAddRoundReference(round);
        m_season.SelectRound(round);
        m_season.RoundCourseName(courseName);
        m_season.RoundCourseGUID(course);
        m_season.RoundRulesTypeOfPlay(event.typeOfPlay);
        m_season.RoundRulesNumHoles(3);
        m_season.RoundRulesOfPlay(kRoundRules);
        m_season.RoundRulesMulligans(0);
        m_season.RoundRulesGimmieDistance(0);
        m_season.RoundConditionsRoughLength(ground.roughLength);
        m_season.RoundConditionsGreenSpeedFactor(ground.greenSpeedFactor);
        ApplyWeatherPreset(m_season, WeatherPreset(weather, n));
        // The rows are stored as chosen, before any fallback, beside the values derived from them.
        m_season.RoundUIConditionsSelection(conditions);
        m_season.RoundUIWeatherSelection(weather);
        m_season.RoundUICutSelection(cut);
        m_season.RoundUIEligibilitySelection(eligibility);
        // Only the third round of a four-round event carries a cut. Cut row 0 gives 0 players and
        // 0 strokes, row 1 gives 70 and 0, and row 2 gives 70 and 10.
        if (event.rounds == 4 && n == 3)
        {
            m_season.RoundCutPercentage(0);
            m_season.RoundCutNumPlayers(cut == 0 ? 0 : 70);
            m_season.RoundCutNumStrokes(cut == 2 ? 10 : 0);
        }
    }
}

int CEventRoundShell::ResultForOrigin() const
{
    return m_state.GetOrigin() == SeasonEditState::OriginNewSeason ? APP_SEASON_SCHEDULE_3
                                                                   : APP_SEASON_SCHEDULE_4;
}

bool CEventRoundShell::OnForward()
{
    // The rounds are played on the chosen course: a name that no installed course has would make
    // rounds without a course, so the editor stays until one is chosen.
    GUID course{};
    std::string courseName;
    if (!m_settingsPage || !FindCourse(m_settingsPage->GetCourseName(), &course, &courseName))
    {
        CErrorCommand().Show(MsgNoCourse, MsgNoCourseTitle, 0);
        return false;
    }

    m_season.Select(m_state.GetSeason());
    m_season.SelectTournament(m_state.GetTournament());
    m_season.SelectRound(m_state.GetRound());
    const bool copy = m_state.GetTournamentEdit() == SeasonEditState::EditCopy;
    if (copy)
    {
        // Asks for the first reference each time instead of counting up, which relies on a removed
        // round giving up its place to the next. The guard ends the loop after 1000 passes if the
        // references never run out.
        for (int round = m_season.TournamentRoundReference(1), guard = 0; round >= 0 && guard < 1000;
             round = m_season.TournamentRoundReference(1), ++guard)
        {
            m_season.SelectRound(round);
            m_season.RoundRemove();
            m_season.SelectTournament(m_state.GetTournament());
        }
    }

    const int type = GetSelectedEventType();
    AddRounds(type, course, courseName.c_str());
    m_season.SelectTournament(m_state.GetTournament());
    m_season.TournamentEventType(type);

    std::string name = m_settingsPage->GetName();
    if (name.empty())
        name = LowerText(29986);
    m_season.TournamentName(name.c_str());

    // Cleared first so that a copied event does not keep its old eligibility beside the new one.
    m_season.TournamentRemoveAllEligibilities();
    const int eligibility = m_advancedPage ? m_advancedPage->GetEligibilityRow() : 0;
    int count = 0;
    int eventType = 0;
    // Nothing is added when the row has no eligibility entry. A failed add shows a message, but
    // the event is still saved.
    if (AdvancedTab::EligibilityEntry(eligibility, &count, &eventType) &&
        m_season.TournamentAddEligibility(SeasonCommand::ELIGIBILITY_MONEY_LIST, count, -1, eventType) < 0)
        CErrorCommand().Show(MsgEligibility, MsgEligibilityTitle, 0);

    const int opponents = m_settingsPage->GetOpponentsRow();
    m_season.TournamentOpponents(opponents <= 0 ? "" : m_settingsPage->GetOpponentsText().c_str());

    m_settingsPage->StorePurse();
    m_settingsPage->StoreDate();

    m_season.Select(m_state.GetSeason());
    m_season.SelectTournament(m_state.GetTournament());
    // The returned index replaces the one in m_state, since the code below works with the
    // tournament's new place.
    int working = m_season.TournamentReplace();
    m_state.SetTournament(working);
    if (copy)
    {
        const int replaced = m_state.GetReplacedTournament();
        if (replaced >= 0)
        {
            m_season.SelectTournament(replaced);
            m_season.TournamentRemove();
            // Removing an earlier tournament moves the later ones down by one: with replaced at 2
            // and working at 5, the event ends up at 4.
            if (replaced < working)
                m_state.SetTournament(--working);
        }
    }
    m_state.SetTournamentEdit(SeasonEditState::EditNone);
    SetResult(ResultForOrigin());
    return CFwdBkScreen::OnForward();
}

// Refuses to go back without calling the base class, so the event is left through OnForward or
// OnDone.
bool CEventRoundShell::OnBack()
{
    return false;
}

// Leaves without saving: the working tournament is removed, while the one a copy was made from is
// not touched. A negative index means there is nothing to remove.
bool CEventRoundShell::OnDone()
{
    m_state.SetTournamentEdit(SeasonEditState::EditNone);
    m_season.Select(m_state.GetSeason());
    if (m_state.GetTournament() >= 0)
    {
        m_season.SelectTournament(m_state.GetTournament());
        m_season.TournamentRemove();
    }
    SetResult(ResultForOrigin());
    return CFwdBkScreen::OnDone();
}
