/*
 * Builds the controls of two editor pages, fills them from the season, and turns typed text into
 * dates and amounts. Both pages run the same course: Activate creates labels and controls, Open
 * puts them on the screen, Close hides them and Deactivate destroys them. Each page has its own
 * SeasonCommand but finds its tournament through the shared SeasonEditState, so it selects season,
 * tournament and round before it reads stored values. Date and purse go into the season when their
 * commands reach Tick; the other choices stay in the controls until a getter asks for them.
 */
#include "Game/Screens/Season/EventTabs.h"

#include "Engine/CourseManager.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/DisplayableShell.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/GameSetup/SetupPageParts.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Guid.h"

#include <cstdio>
#include <vector>

namespace
{
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kField = RGB(0, 51, 151);
const COLORREF kFieldOff = RGB(160, 0, 0);

// Indexed by weather row. The ids are not consecutive, hence a table. A round's stored weather
// selection is used as a row here, so changing the order would change what stored rounds show.
const int kWeatherTexts[SettingsTab::WeatherRows] = {29724, 29725, 29726, 29727, 29728,
                                                     29960, 29961, 29962, 29963, 29729};

// The TextInfo is handed to the new control and not freed here; the page that receives the control
// takes it down again.
CEditTextShell* MakeField(CAnimatedDisplayShell* screen, const RECT& rect, int length, int command)
{
    auto* info = new TextInfo("", rect, 14, 0x24, kField);
    info->SetFont(14, "Arial", false, false);
    info->SetTextColorOff(kField, COLOUR_NONE);
    info->SetTextColorOn(kFieldOff, COLOUR_NONE);
    info->SetMaxLength(length);
    return new CEditTextShell(screen, info, command);
}

template <class Control> void TakeDown(CAnimatedDisplayShell* screen, Control*& control)
{
    SetupParts::DeleteControl(screen, control);
}

// A row outside the list falls back to row 0: a stored 14 in a list of 14 rows (0-13) selects the
// first. The check uses the current row count, so fill the list before calling this. A null list
// is skipped.
void SelectRow(CListBoxShell* list, int row)
{
    if (list && row >= 0 && row < list->GetRowCount())
        list->SetSelection(row, true);
    else if (list)
        list->SetSelection(0, true);
}
} // namespace

// ----- The settings page -----

SettingsTab::SettingsTab(CAnimatedDisplayShell* screen) : TabShell(screen, RECT{0, 0, 800, 600}) {}

// Deactivate leaves the label pointers null, so when it has already run the loop here deletes
// nothing.
SettingsTab::~SettingsTab()
{
    TakeDown(m_screen, m_nameField);
    TakeDown(m_screen, m_dateField);
    TakeDown(m_screen, m_purseField);
    TakeDown(m_screen, m_courseList);
    TakeDown(m_screen, m_weatherList);
    TakeDown(m_screen, m_opponentsList);
    for (AnimatedText*& label : m_labels)
    {
        delete label;
        label = nullptr;
    }
}

// Gives 0 for a row outside 0-9, such as the -1 that GetWeatherRow returns when there is no list.
int SettingsTab::WeatherText(int row)
{
    return row >= 0 && row < WeatherRows ? kWeatherTexts[row] : 0;
}

// The indices live in the shared record and may have moved since the last call, so methods that
// read or write the tournament call this first. It selects no round; callers that need round
// values do that themselves.
void SettingsTab::SelectWorkingTournament()
{
    m_season.Select(m_state.GetSeason());
    m_season.SelectTournament(m_state.GetTournament());
}

void SettingsTab::Activate()
{
    TabShell::Activate();
    SelectWorkingTournament();
    m_season.SelectRound(m_state.GetRound());

    // The name label is the only one with a colon added to its text, so it is made with id 0 and
    // given its text by hand. The other labels use their command number as text id.
    CString name;
    GetString(CMD_NAME, name);
    CString nameLabel;
    nameLabel.Format("%s:", name.GetString());
    m_labels[0] = SetupParts::MakeText(0, RECT{435, 227, 486, 252}, 14, 0x26, kBlack);
    m_labels[0]->SetText(nameLabel.GetString());
    m_labels[1] = SetupParts::MakeText(CMD_DATE, RECT{435, 267, 486, 292}, 14, 0x26, kBlack);
    m_labels[2] = SetupParts::MakeText(CMD_PURSE, RECT{587, 267, 656, 292}, 14, 0x26, kBlack);
    m_labels[3] = SetupParts::MakeText(CMD_COURSE, RECT{493, 305, 705, 318}, 14, 0x25, kBlack);
    m_labels[4] = SetupParts::MakeText(CMD_WEATHER, RECT{438, 472, 554, 496}, 14, 0x26, kBlack);
    m_labels[5] = SetupParts::MakeText(CMD_OPPONENTS, RECT{438, 506, 554, 530}, 14, 0x26, kBlack);

    m_nameField = MakeField(m_screen, RECT{499, 234, 752, 259}, NameLength, CMD_NAME);
    // A date is typed as month/day/year; four-digit years fit as well.
    m_dateField = MakeField(m_screen, RECT{499, 271, 574, 296}, DateLength + 2, CMD_DATE);
    m_purseField = MakeField(m_screen, RECT{669, 271, 752, 296}, PurseLength, CMD_PURSE);
    // Stands when no tournament is selected; otherwise the stored purse replaces it just below.
    m_purseField->SetText("$0");
    m_nameField->SetHelpTextId(40110);
    m_dateField->SetHelpTextId(40111);
    m_purseField->SetHelpTextId(40112);
    // A negative index means that no tournament is selected, and the fields then keep their
    // starting text.
    if (m_state.GetTournament() >= 0)
    {
        m_nameField->SetText(m_season.TournamentName() ? m_season.TournamentName() : "");
        ShowStoredDate();
        m_purseField->SetText(MoneyText(m_season.TournamentPrizesPurse()).c_str());
    }

    auto* courseInfo = new ListBoxInfo("", RECT{497, 332, 706, 445}, 14, 0, kFieldOff);
    courseInfo->SetFont(14, "Arial", false, false);
    courseInfo->SetTextColorOff(kField, COLOUR_NONE);
    courseInfo->SetTextColorOn(kFieldOff, COLOUR_NONE);
    m_courseList = new CListBoxShell(m_screen, courseInfo, CMD_COURSE, 2658, nullptr, 1.0f);
    m_courseList->SetHelpTextId(40113);
    m_weatherList = SetupParts::MakeComboBox(m_screen, RECT{563, 472, 735, 496}, RECT{571, 472, 725, 600},
                                             CMD_WEATHER, 2657, 2656, 2655, 40114);
    m_opponentsList = SetupParts::MakeComboBox(m_screen, RECT{563, 507, 735, 531}, RECT{571, 507, 725, 635},
                                               CMD_OPPONENTS, 2657, 2656, 2655, 40115);
    // Comes last because FillLists uses the three lists without checking them for null.
    FillLists();
}

// Fills the course, weather and opponents lists. Only an edit of kind EditCopy preselects stored
// choices, and only if the tournament has a round to read them from; otherwise each list starts on
// row 0.
void SettingsTab::FillLists()
{
    const bool copy = m_state.GetTournamentEdit() == SeasonEditState::EditCopy;
    SelectWorkingTournament();
    // The tournament's first round stands for all of them here. A negative reference means there
    // is none, and no round values are read then.
    const int round = m_season.TournamentRoundReference(1);
    if (round >= 0)
        m_season.SelectRound(round);

    m_courseList->SetText("");
    CCourseManager& courses = CCourseManager::Instance();
    int courseRow = 0;
    const GUID stored = copy && round >= 0 ? m_season.RoundCourseGUID() : GUID{};
    for (int i = 0; i < courses.GetCount(); ++i)
    {
        CourseInfoC* info = courses.GetCourseInfo(i);
        if (!info)
            continue;
        // The row count before AddString is the row this course is about to get. The loop index
        // would not do, because entries without info are skipped: if entry 1 is null, entry 2
        // lands on row 1.
        if (copy && round >= 0 && IsEqualGUID(info->GetGuid(), stored))
            courseRow = m_courseList->GetRowCount();
        m_courseList->AddString(info->GetName().GetString());
    }
    if (m_courseList->GetRowCount() > 0)
        m_courseList->SetSelection(courseRow, true);

    m_weatherList->SetText("");
    for (int row = 0; row < WeatherRows; ++row)
        m_weatherList->AddString(kWeatherTexts[row]);
    SelectRow(m_weatherList, copy && round >= 0 ? m_season.RoundUIWeatherSelection() : 0);

    m_opponentsList->SetText("");
    m_opponentsList->AddString(NoOpponentsText);
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    // Selected players come before available ones, and only AI groups are listed. Rows therefore
    // match neither array's index, and an opponent has to be identified by its text.
    for (PlayerReferenceArray* golfers : {&settings->GetSelectedPlayers(), &settings->GetAvailablePlayers()})
    {
        for (int i = 0; i < golfers->GetSize(); ++i)
        {
            PlayerReference* entry = golfers->GetAt(i);
            CPlayer* player = entry ? entry->GetPlayer() : nullptr;
            if (player && player->IsAIGroup())
                m_opponentsList->AddString(player->GetName());
        }
    }
    m_opponentsList->SetSelection(0, true);
    if (copy && round >= 0)
    {
        const std::string wanted = m_season.TournamentOpponents() ? m_season.TournamentOpponents() : "";
        // Starts at 1 to pass over the "no opponents" row. The first equal name wins if there are
        // duplicates, and a stored name that is no longer listed leaves row 0 selected.
        for (int row = 1; !wanted.empty() && row < m_opponentsList->GetRowCount(); ++row)
            if (wanted == m_opponentsList->GetListInfo()->GetRow(row).GetString())
            {
                m_opponentsList->SetSelection(row, true);
                break;
            }
    }
}

bool SettingsTab::Open()
{
    if (!TabShell::Open())
        return false;
    for (AnimatedText* label : m_labels)
        ShowAnimation(label);
    AddControl(m_nameField);
    AddControl(m_dateField);
    AddControl(m_purseField);
    AddControl(m_courseList);
    AddControl(m_weatherList);
    AddControl(m_opponentsList);
    return true;
}

// The controls are hidden but not destroyed, so the getters can still read this page while the
// other one is showing.
bool SettingsTab::Close()
{
    if (!TabShell::Close())
        return false;
    for (AnimatedText* label : m_labels)
        HideAnimation(label);
    HideControl(m_nameField);
    HideControl(m_dateField);
    HideControl(m_purseField);
    HideControl(m_courseList);
    HideControl(m_weatherList);
    HideControl(m_opponentsList);
    return true;
}

// Typed text and selections go with the controls, so read the getters before this runs; afterwards
// they return empty strings or -1. Each label is taken off the screen before it is deleted, and
// the base class is deactivated last.
int SettingsTab::Deactivate()
{
    for (AnimatedText* label : m_labels)
        HideAnimation(label);
    TakeDown(m_screen, m_nameField);
    TakeDown(m_screen, m_dateField);
    TakeDown(m_screen, m_purseField);
    TakeDown(m_screen, m_courseList);
    TakeDown(m_screen, m_weatherList);
    TakeDown(m_screen, m_opponentsList);
    for (AnimatedText*& label : m_labels)
    {
        m_screen->RemoveAnimation(label);
        delete label;
        label = nullptr;
    }
    return TabShell::Deactivate();
}

// The name, course, weather and opponents commands need no case because nothing is stored for them
// here. StoreDate's result can be ignored, as it puts the field right itself when the date is
// unreadable.
bool SettingsTab::Tick()
{
    switch (GetCommand())
    {
    case CMD_DATE:
        StoreDate();
        break;
    case CMD_PURSE:
        StorePurse();
        break;
    default:
        break;
    }
    return CGolfShell::Tick();
}

std::string SettingsTab::GetName() const
{
    return m_nameField ? std::string(m_nameField->GetText().GetString()) : std::string();
}

std::string SettingsTab::GetCourseName() const
{
    CString text;
    if (m_courseList)
        m_courseList->GetSelectedText(text);
    return text.GetString();
}

int SettingsTab::GetWeatherRow() const
{
    return m_weatherList ? m_weatherList->GetSelection() : -1;
}

int SettingsTab::GetOpponentsRow() const
{
    return m_opponentsList ? m_opponentsList->GetSelection() : -1;
}

std::string SettingsTab::GetOpponentsText() const
{
    CString text;
    if (m_opponentsList)
        m_opponentsList->GetSelectedText(text);
    return text.GetString();
}

void SettingsTab::ShowPurse(int amount)
{
    if (m_purseField)
        m_purseField->SetText(MoneyText(amount).c_str());
}

// Everything but digits is skipped, so "$1,250,000" gives 1250000 and "12.50" gives 1250. Null or
// text without digits gives 0.
int SettingsTab::ReadPurse(const char* text)
{
    long long amount = 0;
    for (const char* c = text ? text : ""; *c; ++c)
    {
        if (*c < '0' || *c > '9')
            continue;
        amount = amount * 10 + (*c - '0');
        // Stopping at the limit inside the loop also prevents overflow: the amount is below
        // 10,000,000 before each step, so one more digit cannot take it past 99,999,999.
        if (amount >= MaxPurse)
            return MaxPurse;
    }
    return static_cast<int>(amount);
}

// Amounts are held between 0 and MaxPurse. The largest result, "$10,000,000", has 11 characters,
// exactly the PurseLength the field accepts; raising MaxPurse by a digit means raising that too.
std::string SettingsTab::MoneyText(int amount)
{
    if (amount < 0)
        amount = 0;
    if (amount > MaxPurse)
        amount = MaxPurse;
    std::string digits = std::to_string(amount);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i)
    {
        // A comma goes in wherever the digits left are a multiple of three. 1250000 has seven
        // digits, so commas precede index 1 (six left) and index 4 (three left). The test i > 0
        // keeps 250000 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return "$" + out;
}

std::string SettingsTab::DateText(int month, int day, int year)
{
    // Pads a value below 10 with one zero and prints larger ones in full: 5, 3, 4 becomes
    // "05/03/04".
    auto part = [](int value)
    {
        char text[16];
        std::snprintf(text, sizeof text, value < 10 ? "0%d" : "%d", value);
        return std::string(text);
    };
    return part(month) + "/" + part(day) + "/" + part(year);
}

// Splits the text at slash, space, hyphen and underscore, then checks and limits the parts. The
// outputs are written only on success. A dot does not separate, so "05.03.04" is a single part and
// fails.
bool SettingsTab::ReadDate(const char* text, int* month, int* day, int* year)
{
    std::vector<long> parts;
    const std::string input = text ? text : "";
    std::string current;
    // Ends the current part. Empty ones are dropped, so "5 / 3 / 04" still yields three parts.
    auto flush = [&]()
    {
        if (current.empty())
            return;
        long value = 0;
        size_t i = 0;
        // Reads leading digits only: "12th" gives 12, while "May" gives 0 and is rejected below.
        // Growth stops once the value reaches 100000, so a long run of digits cannot overflow.
        for (; i < current.size() && current[i] >= '0' && current[i] <= '9'; ++i)
            value = value < 100000 ? value * 10 + (current[i] - '0') : value;
        parts.push_back(value);
        current.clear();
    };
    for (char c : input)
    {
        if (c == '/' || c == ' ' || c == '-' || c == '_')
            flush();
        else
            current += c;
    }
    flush();
    // Parts after the third are ignored.
    if (parts.size() < 3 || parts[0] == 0 || parts[1] == 0 || parts[2] == 0)
        return false;
    // The month is limited first because it picks the day limit: 4/31 becomes 4/30. Zero was
    // rejected above and a minus sign counts as a separator, so m - 1 stays within 0-11.
    const int m = parts[0] > 12 ? 12 : static_cast<int>(parts[0]);
    static const int kLastDay[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int d = parts[1] > kLastDay[m - 1] ? kLastDay[m - 1] : static_cast<int>(parts[1]);
    const int y = parts[2] >= 100 ? static_cast<int>(parts[2] % 100) : static_cast<int>(parts[2]);
    *month = m;
    *day = d;
    *year = y;
    return true;
}

// Shows an empty field when no tournament is selected or when the stored month or day is not above
// 0.
void SettingsTab::ShowStoredDate()
{
    if (!m_dateField)
        return;
    if (m_state.GetTournament() < 0)
    {
        m_dateField->SetText("");
        return;
    }
    SelectWorkingTournament();
    const int month = m_season.TournamentDateMonth();
    const int day = m_season.TournamentDateDay();
    const int year = m_season.TournamentDateYear();
    m_dateField->SetText(month > 0 && day > 0 ? DateText(month, day, year).c_str() : "");
}

bool SettingsTab::StoreDate()
{
    SelectWorkingTournament();
    int month = 0, day = 0, year = 0;
    // The three parts are read and checked first, and stored together: a date that cannot be read
    // leaves the stored one whole.
    if (!m_dateField || m_state.GetTournament() < 0 ||
        !ReadDate(m_dateField->GetText().GetString(), &month, &day, &year))
    {
        ShowStoredDate();
        return false;
    }
    m_season.TournamentDateMonth(month);
    m_season.TournamentDateDay(day);
    m_season.TournamentDateYear(year);
    // Redrawn from the season so that the player sees what was really kept: typing 13/40/2004
    // stores 12, 31 and 4 and shows 12/31/04.
    ShowStoredDate();
    return true;
}

// The field is rewritten from the number that was read, so shown and stored purse agree: "1250000"
// turns into "$1,250,000". Text without digits, or a missing field, stores 0.
bool SettingsTab::StorePurse()
{
    SelectWorkingTournament();
    const int amount = m_purseField ? ReadPurse(m_purseField->GetText().GetString()) : 0;
    ShowPurse(amount);
    m_season.TournamentPrizesPurse(amount);
    return true;
}

// ----- The advanced page -----

namespace
{
// A list's texts have consecutive ids, so its first id and row count describe it fully.
struct AdvancedList
{
    int firstText;
    int rows;
};
// In the order of CutList to FourthList; the row counts equal CutRows, EligibilityRows,
// ConditionsRows and FourthRows and must change together with them.
const AdvancedList kLists[AdvancedTab::ListCount] = {{29903, 3}, {30130, 14}, {29885, 4}, {29890, 10}};

struct Defaults
{
    int cut;
    int eligibility;
    int conditions;
};
// Indexed by event type; the values are rows of the lists, not amounts. Type 1 selects cut row 1,
// eligibility row 2 and conditions row 1.
const Defaults kDefaults[8] = {{0, 0, 2}, {1, 2, 1}, {2, 2, 0}, {0, 2, 1},
                               {0, 2, 1}, {1, 2, 1}, {0, 2, 1}, {0, 2, 1}};

struct Entry
{
    int count;
    int eventType;
};
// Parallel to the eligibility list's rows: row 5 means count 10 of event type 1. The same count
// can occur under several types, as 20 does in rows 1, 6 and 11.
const Entry kEntries[14] = {{0, 0},  {20, 0}, {35, 0}, {50, 0}, {1, 1},  {10, 1}, {20, 1},
                            {30, 1}, {40, 1}, {1, 2},  {10, 2}, {20, 2}, {30, 2}, {40, 2}};
} // namespace

AdvancedTab::AdvancedTab(CAnimatedDisplayShell* screen) : TabShell(screen, RECT{0, 0, 800, 600}) {}

AdvancedTab::~AdvancedTab()
{
    for (ComboBoxShell*& list : m_lists)
        TakeDown(m_screen, list);
    for (AnimatedText*& label : m_labels)
    {
        delete label;
        label = nullptr;
    }
}

// Row 0 adds no entry. For it and for rows out of range the result is false and the outputs are
// left untouched.
bool AdvancedTab::EligibilityEntry(int row, int* count, int* eventType)
{
    if (row < 1 || row >= EligibilityRows)
        return false;
    *count = kEntries[row].count;
    *eventType = kEntries[row].eventType;
    return true;
}

void AdvancedTab::Activate()
{
    TabShell::Activate();
    m_season.Select(m_state.GetSeason());
    m_season.SelectTournament(m_state.GetTournament());
    const int round = m_season.TournamentRoundReference(1);
    if (round >= 0)
        m_season.SelectRound(round);
    // The stored rows belong to the first round, so a copy without rounds starts from row 0 like a
    // new tournament.
    const bool copy = m_state.GetTournamentEdit() == SeasonEditState::EditCopy && round >= 0;
    const int stored[ListCount] = {copy ? m_season.RoundUICutSelection() : 0,
                                   copy ? m_season.RoundUIEligibilitySelection() : 0,
                                   copy ? m_season.RoundUIConditionsSelection() : 0, 0};
    // The index drives everything about a list: position (34 pixels further down each time, so the
    // last is 102 below the first), label text and command (FirstCommand + i) and help text (40116
    // + i).
    for (int i = 0; i < ListCount; ++i)
    {
        const int dy = 34 * i;
        m_labels[i] =
            SetupParts::MakeText(FirstCommand + i, RECT{435, 294 + dy, 522, 318 + dy}, 14, 0x26, kBlack);
        m_lists[i] = SetupParts::MakeComboBox(m_screen, RECT{527, 294 + dy, 764, 318 + dy},
                                              RECT{533, 300 + dy, 758, 430 + dy}, FirstCommand + i, 2662,
                                              2661, 2660, 40116 + i);
        for (int row = 0; row < kLists[i].rows; ++row)
            m_lists[i]->AddString(kLists[i].firstText + row);
        // Must follow the filling loop: SelectRow checks against the row count, and in an unfilled
        // list a stored row would fall back to 0.
        SelectRow(m_lists[i], stored[i]);
    }
}

bool AdvancedTab::Open()
{
    if (!TabShell::Open())
        return false;
    for (int i = 0; i < ListCount; ++i)
    {
        ShowAnimation(m_labels[i]);
        AddControl(m_lists[i]);
    }
    return true;
}

bool AdvancedTab::Close()
{
    if (!TabShell::Close())
        return false;
    for (int i = 0; i < ListCount; ++i)
    {
        HideAnimation(m_labels[i]);
        HideControl(m_lists[i]);
    }
    return true;
}

int AdvancedTab::Deactivate()
{
    for (int i = 0; i < ListCount; ++i)
    {
        HideAnimation(m_labels[i]);
        TakeDown(m_screen, m_lists[i]);
        m_screen->RemoveAnimation(m_labels[i]);
        delete m_labels[i];
        m_labels[i] = nullptr;
    }
    return TabShell::Deactivate();
}

// Choices in these lists are not stored as they are made; they stay in the lists for the getters.
bool AdvancedTab::Tick()
{
    return CGolfShell::Tick();
}

void AdvancedTab::EnableCutList(bool enable)
{
    SetupParts::EnableControl(m_lists[CutList], enable);
}

void AdvancedTab::EnableEligibilityList(bool enable)
{
    SetupParts::EnableControl(m_lists[EligibilityList], enable);
}

// Overwrites whatever is selected, including rows taken over from a copied tournament. A type
// outside 0-7, such as -1, changes nothing, and SelectRow passes over lists that do not exist yet.
void AdvancedTab::ApplyDefaults(int eventType)
{
    if (eventType < 0 || eventType >= 8)
        return;
    SelectRow(m_lists[CutList], kDefaults[eventType].cut);
    SelectRow(m_lists[EligibilityList], kDefaults[eventType].eligibility);
    SelectRow(m_lists[ConditionsList], kDefaults[eventType].conditions);
    SelectRow(m_lists[FourthList], 0);
}

// Without a list this gives 0, as the other row getters of this page do, and not the -1 of the
// settings page; a caller cannot tell it from a selected row 0.
int AdvancedTab::GetCutRow() const
{
    return m_lists[CutList] ? m_lists[CutList]->GetSelection() : 0;
}

int AdvancedTab::GetEligibilityRow() const
{
    return m_lists[EligibilityList] ? m_lists[EligibilityList]->GetSelection() : 0;
}

int AdvancedTab::GetConditionsRow() const
{
    return m_lists[ConditionsList] ? m_lists[ConditionsList]->GetSelection() : 0;
}
