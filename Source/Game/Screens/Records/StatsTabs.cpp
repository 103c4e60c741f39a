/*
 * Fills three record book pages: a golfer's overall figures, the record of a course and a golfer's
 * results in several kinds of game. The two golfer pages share GolferStatsTab, which collects the
 * golfers once, fills the box and calls the page's ShowStats on opening and on each choice; the
 * course page does the same with its own list and a record read from a file. Labels and values
 * stand in separate lists side by side, matched by row alone, so both must be filled in the same
 * order. Activate builds the controls and has to run before Open.
 */
#include "Game/Screens/Records/StatsTabs.h"

#include "Engine/CourseManager.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/Stats.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/DisplayableShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/GameSetup/SetupPageParts.h"
#include "Game/Screens/Records/RecordParts.h"
#include "Game/Shells/TopShell.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/CourseData/CourseFile.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Guid.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>

namespace
{
CString Number(const char* format, int value)
{
    CString text;
    text.Format(format, value);
    return text;
}

CString Float(const char* format, double value)
{
    CString text;
    PrintFloat(text, format, value);
    return text;
}

CGameSettings* Settings()
{
    return CSystemCommand().GetGameSettings();
}

// Without a top shell the answer is no, and Collect then leaves the available golfers out.
bool MenusRunning()
{
    ITopShell* top = ITopShell::Of(CShell::GetAppShell());
    return top && top->IsInFrontEnd();
}

// A group is replaced by its members, so that the box lists golfers one by one and the group
// itself gets no row. Null golfers and null members are dropped here, which lets the sort and
// RowText use the pointers unchecked.
void AddGolfer(std::vector<CPlayer*>& out, CPlayer* golfer)
{
    if (!golfer)
        return;
    if (golfer->IsAIGroup())
    {
        auto& members = static_cast<AIGroup*>(golfer)->GetMembers();
        for (int m = 0; m < members.GetSize(); ++m)
            if (members.GetAt(m))
                out.push_back(members.GetAt(m));
        return;
    }
    out.push_back(golfer);
}

// Row n belongs to the nth value OverallTab::ShowStats adds to its left list: the fourth label,
// 26402, stands beside DriveAccuracy. Moving a label means moving its value as well.
const int kOverallLeftLabels[OverallTab::RowCount] = {26466, 26503, 26504, 26402, 26404, 26403,
                                                      26464, 26462, 26465, 26510, 26471, 26460};
const int kOverallRightLabels[OverallTab::RowCount] = {26412, 26413, 26415, 26406, 26407, 26408,
                                                       26409, 26414, 26410, 26467, 26468, 26469};
// Paired in the same way with CourseTab::ShowStats. Entry 0 is a pattern with a place for the
// length unit, so Activate adds it as finished text and the rest by id.
const int kCourseLabels[CourseTab::RowCount] = {26430, 26431, 26413, 26402, 26416, 26404, 26405,
                                                26417, 26418, 26419, 26420, 26421, 26422};
} // namespace

namespace RecordBookGolfers
{
// Quitters are left out among the selected golfers, and the available ones join only while the
// menus run. The pointers are borrowed from the settings, so the pages do not delete them. Without
// settings the list is empty.
std::vector<CPlayer*> Collect(CGameSettings* settings, bool inFrontEnd)
{
    std::vector<CPlayer*> golfers;
    if (!settings)
        return golfers;
    PlayerReferenceArray& selected = settings->GetSelectedPlayers();
    for (int i = 0; i < selected.GetSize(); ++i)
    {
        PlayerReference* ref = selected.GetAt(i);
        CPlayer* golfer = ref ? ref->GetPlayer() : nullptr;
        if (golfer && !golfer->IsQuitter())
            AddGolfer(golfers, golfer);
    }
    if (inFrontEnd)
    {
        PlayerReferenceArray& available = settings->GetAvailablePlayers();
        for (int i = 0; i < available.GetSize(); ++i)
        {
            PlayerReference* ref = available.GetAt(i);
            AddGolfer(golfers, ref ? ref->GetPlayer() : nullptr);
        }
    }
    // Golfers with the same alias, case ignored, keep the order of collection, so a selected one
    // stands before an available one.
    std::stable_sort(golfers.begin(), golfers.end(),
                     [](const CPlayer* a, const CPlayer* b)
                     { return strcasecmp(a->GetAlias(), b->GetAlias()) < 0; });
    return golfers;
}

// The golfer must not be null. A remote golfer with alias "Ace" and name "Sam" is listed as "Ace /
// Sam"; with equal strings, or for a golfer who is not remote, the name stands alone.
CString RowText(const CPlayer* golfer)
{
    CString text;
    if (golfer->IsRemote() && strcmp(golfer->GetAlias(), golfer->GetName()) != 0)
        text.Format("%s / %s", golfer->GetAlias(), golfer->GetName());
    else
        text.Format("%s", golfer->GetName());
    return text;
}
} // namespace RecordBookGolfers

// ----- GolferStatsTab -----

GolferStatsTab::GolferStatsTab(CAnimatedDisplayShell* screen, const RECT& rect, int boxCommand, int listCount,
                               bool boxFirst)
    : TabShell(screen, rect), m_owner(screen), m_lists(static_cast<size_t>(listCount), nullptr),
      m_boxCommand(boxCommand), m_boxFirst(boxFirst)
{
}

GolferStatsTab::~GolferStatsTab()
{
    SetupParts::DeleteControlShell(m_owner, m_golferBox);
    for (CListBoxShell* list : m_lists)
        SetupParts::DeleteControlShell(m_owner, list);
    for (AnimatedText* text : m_texts)
        delete text;
}

// The golfers are collected once for the life of the page. Later calls rewrite the rows from the
// same vector, which keeps a box row equal to an index in m_golfers. The box must have been made
// by Activate first.
void GolferStatsTab::FillGolferList()
{
    if (!m_golfersBuilt)
    {
        m_golfers = RecordBookGolfers::Collect(Settings(), MenusRunning());
        m_golfersBuilt = true;
    }
    m_golferBox->SetText("");
    for (const CPlayer* golfer : m_golfers)
        m_golferBox->AddString(RecordBookGolfers::RowText(golfer));
    m_golferBox->SetSelection(m_golfers.empty() ? -1 : 0);
}

// A row outside the vector, the -1 of an empty box included, gives null, which the golfer pages'
// ShowStats methods take as nothing to show.
CPlayer* GolferStatsTab::GolferOfRow(int row) const
{
    return row >= 0 && row < static_cast<int>(m_golfers.size()) ? m_golfers[static_cast<size_t>(row)]
                                                                : nullptr;
}

// The controls come from the derived page's Activate. The figures are read again at each opening,
// so what a golfer has gained since the last one is shown.
bool GolferStatsTab::Open()
{
    if (!TabShell::Open())
        return false;
    for (AnimatedText* text : m_texts)
        ShowAnimation(text);
    // The page's constructor decides whether the box is added before or after the lists: GameTab
    // puts it first, OverallTab last.
    if (m_boxFirst)
        AddControl(m_golferBox);
    for (CListBoxShell* list : m_lists)
        AddControl(list);
    if (!m_boxFirst)
        AddControl(m_golferBox);
    ShowStats(m_golferBox->GetSelection());
    return true;
}

bool GolferStatsTab::Close()
{
    if (!TabShell::Close())
        return false;
    for (AnimatedText* text : m_texts)
        HideAnimation(text);
    if (m_boxFirst)
        HideControl(m_golferBox);
    for (CListBoxShell* list : m_lists)
        HideControl(list);
    if (!m_boxFirst)
        HideControl(m_golferBox);
    return true;
}

bool GolferStatsTab::Tick()
{
    if (GetCommand() == m_boxCommand)
        ShowStats(m_golferBox->GetSelection());
    return CGolfShell::Tick();
}

// ----- OverallTab -----

OverallTab::OverallTab(CAnimatedDisplayShell* screen, const RECT& rect)
    : GolferStatsTab(screen, rect, CMD_GOLFER_BOX, 4, false)
{
}

// Lists 0 and 2 hold labels and are filled once here; lists 1 and 3 hold values and are rewritten
// by ShowStats for each golfer.
void OverallTab::Activate()
{
    TabShell::Activate();
    m_texts[0] = RecordParts::MakeText(GolferLabel, RECT{119, 244, 182, 262}, 14, 38);
    m_texts[1] = RecordParts::MakeText(LabelHeading, RECT{144, 278, 363, 290}, 14, 36);
    m_texts[2] = RecordParts::MakeText(ValueHeading, RECT{371, 278, 462, 290}, 14, 36);
    m_texts[3] = RecordParts::MakeText(LabelHeading, RECT{470, 278, 692, 290}, 14, 36);
    m_texts[4] = RecordParts::MakeText(ValueHeading, RECT{699, 278, 739, 290}, 14, 36);
    m_golferBox = RecordParts::MakeBox(m_owner, this, RECT{189, 244, 351, 268}, RECT{195, 248, 333, 568}, 12,
                                       CMD_GOLFER_BOX, 12166, 12165, 12167, 20148);
    FillGolferList();
    const RECT rects[4] = {
        {144, 299, 294, 539}, {371, 299, 441, 539}, {470, 299, 620, 539}, {699, 299, 739, 539}};
    for (int i = 0; i < 4; ++i)
        m_lists[i] = RecordParts::MakeList(m_owner, this, rects[i], 12, LabelHeading, 0, 19, false);
    for (int row = 0; row < RowCount; ++row)
    {
        m_lists[0]->AddString(kOverallLeftLabels[row]);
        m_lists[2]->AddString(kOverallRightLabels[row]);
    }
}

// Both value lists are emptied before the golfer is looked up, so an empty choice leaves no
// figures of the golfer shown before. Each AddString below fills the next row, which is why a
// figure of zero is written rather than skipped.
void OverallTab::ShowStats(int row)
{
    CListBoxShell* left = m_lists[1];
    CListBoxShell* right = m_lists[3];
    RecordParts::Empty(left);
    RecordParts::Empty(right);
    CPlayer* golfer = GolferOfRow(row);
    if (!golfer)
        return;
    const PlayerStats& s = golfer->GetStats();
    CString text;

    PrintHandicap(text, s.CalHandicap(), false);
    left->AddString(text);
    left->AddString(Float("%.1f", s.AverageScore()));
    // The engine keeps drive lengths in yards; the distance formatter takes inches.
    PrintDistance(text, static_cast<double>(s.AverageDistance()) * 36.0, false);
    left->AddString(text);
    // The engine's rates are percentages already.
    left->AddString(Float("%.1f%%", s.DriveAccuracy()));
    left->AddString(Float("%.1f%%", s.GreensInReg()));
    left->AddString(Float("%.2f", s.PuttsPerHole()));
    left->AddString(Float("%.1f%%", s.SandSaves()));
    left->AddString(Number("%d", s.NumChipIns()));
    left->AddString(Float("%.1f%%", s.Scramble()));
    if (s.Winnings() != 0)
        PrintSideBetAmount(text, s.Winnings());
    else
        text = "0";
    left->AddString(text);
    left->AddString(Number("%d", s.TournamentsWon()));
    PrintPositiveNumber(text, s.NumHoles());
    left->AddString(text);

    right->AddString(Float("%.2f", s.ParBreakers()));
    right->AddString(Number("%d", s.NumHolesInOne()));
    right->AddString(Number("%d", s.NumDoubleEagles()));
    right->AddString(Number("%d", s.NumEagles()));
    right->AddString(Number("%d", static_cast<int>(s.Birdies())));
    right->AddString(Number("%d", s.NumPars()));
    right->AddString(Number("%d", s.NumberBogeys()));
    PrintDistance(text, static_cast<double>(s.LongestDrive()) * 36.0, false);
    right->AddString(text);
    right->AddString(Number("%d", static_cast<int>(s.Other())));
    right->AddString(Float("%.2f", s.Par3()));
    right->AddString(Float("%.2f", s.Par4()));
    right->AddString(Float("%.2f", s.Par5()));
}

// ----- CourseTab -----

CourseTab::CourseTab(CAnimatedDisplayShell* screen, const RECT& rect)
    : TabShell(screen, rect), m_owner(screen), m_stats(&m_data)
{
}

CourseTab::~CourseTab()
{
    for (CListBoxShell* list : m_lists)
        SetupParts::DeleteControlShell(m_owner, list);
    for (AnimatedText* text : m_texts)
        delete text;
}

void CourseTab::Activate()
{
    TabShell::Activate();
    m_texts[0] = RecordParts::MakeText(CourseHeading, RECT{141, 248, 378, 260}, 14, 36);
    m_texts[1] = RecordParts::MakeText(LabelHeading, RECT{441, 248, 664, 260}, 14, 36);
    m_texts[2] = RecordParts::MakeText(ValueHeading, RECT{675, 248, 727, 260}, 14, 36);
    m_lists[0] =
        RecordParts::MakeList(m_owner, this, RECT{141, 269, 390, 509}, 12, CMD_COURSE_LIST, 12161, 0, true);
    // The labels take the width of their heading, so that the longer ones are read whole.
    m_lists[1] =
        RecordParts::MakeList(m_owner, this, RECT{441, 269, 664, 521}, 12, LabelHeading, 12161, 19, false);
    // The values stand where the design puts them, kept within the screen.
    m_lists[2] =
        RecordParts::MakeList(m_owner, this, RECT{675, 269, 795, 521}, 12, LabelHeading, 12161, 19, false);
    FillCourseList();
    CString label;
    CString unit;
    GetString(InMetric() ? 23007 : 23009, unit);
    for (int row = 0; row < RowCount; ++row)
    {
        if (row == 0)
        {
            CString format;
            GetString(kCourseLabels[0], format);
            // The label is a text of the table with one "%s" for the unit; anything else in it is
            // shown as it stands rather than handed to the formatter.
            const std::string pattern = format.GetString();
            const size_t at = pattern.find("%s");
            std::string shown = pattern;
            // The unit is put in only if "%s" holds the one percent sign in the text. "Length
            // (%s)" with unit "m" becomes "Length (m)", while "100% (%s)" stays as it is because
            // its first percent sign is not that of the "%s".
            if (at != std::string::npos && pattern.find('%', at + 2) == std::string::npos &&
                pattern.find('%') == at)
                shown = pattern.substr(0, at) + unit.GetString() + pattern.substr(at + 2);
            m_lists[1]->AddString(shown.c_str());
        }
        else
        {
            m_lists[1]->AddString(kCourseLabels[row]);
        }
    }
}

void CourseTab::FillCourseList()
{
    CListBoxShell* list = m_lists[0];
    list->SetHelpTextId(20150);
    list->SetText("");
    list->SetSelection(0);
    CCourseManager& courses = CCourseManager::Instance();
    CGameSettings* settings = Settings();
    const int count = courses.GetCount();
    int selected = 0;
    for (int row = 0; row < count; ++row)
    {
        CourseInfoC* info = courses.GetCourseInfo(row);
        if (!info)
            continue;
        list->AddString(info->GetName());
        // The course in the settings starts as the choice; without settings or a match it is row
        // 0.
        if (settings && IsEqualGUID(info->GetGuid(), *settings->CourseGuid()))
            selected = row;
    }
    list->SetSelection(count > 0 ? selected : -1);
}

// Prepares m_stats in one of three ways: cleared when there is no course, read from the course's
// record, or given the length and par of the course file when no record loads. The result tells
// whether a record was read; ShowStats ignores it because it shows m_stats either way.
bool CourseTab::LoadCourseStats(int row)
{
    CourseInfoC* info = row >= 0 ? CCourseManager::Instance().GetCourseInfo(row) : nullptr;
    if (!info)
    {
        m_stats.Clear();
        return false;
    }
    // The name is made as a string of its own length: the course id alone is 38 characters.
    CString path;
    info->GetGUIDFile(path, "sta");
    if (m_stats.Load(path))
        return true;
    // A course never played has no record yet; its length (from the back tee) and par are still
    // the course's own, read from its file.
    CourseData::CourseFile course;
    std::string error;
    if (CourseData::CourseFile::Load(info->GetFileName().GetString(), course, error))
    {
        // m_stats was given m_data at construction, so what is written here is what ShowStats
        // reads through it.
        m_data.totalYards = course.Yards(0);
        m_data.totalPar = course.Par();
    }
    return false;
}

bool CourseTab::Open()
{
    if (!TabShell::Open())
        return false;
    for (AnimatedText* text : m_texts)
        ShowAnimation(text);
    for (CListBoxShell* list : m_lists)
        AddControl(list);
    // The course record is loaded again here, and in Tick at each choice, so rounds saved
    // meanwhile are counted.
    ShowStats(m_lists[0]->GetSelection());
    return true;
}

bool CourseTab::Close()
{
    if (!TabShell::Close())
        return false;
    for (AnimatedText* text : m_texts)
        HideAnimation(text);
    for (CListBoxShell* list : m_lists)
        HideControl(list);
    return true;
}

bool CourseTab::Tick()
{
    if (GetCommand() == CMD_COURSE_LIST)
        ShowStats(m_lists[0]->GetSelection());
    return CGolfShell::Tick();
}

// The load must come first, since the 13 values below are read from m_stats in the order of
// kCourseLabels. With no course they are still written, from the cleared record.
void CourseTab::ShowStats(int row)
{
    LoadCourseStats(row);
    CListBoxShell* values = m_lists[2];
    RecordParts::Empty(values);
    const CourseStats& s = m_stats;
    CString text;
    const bool metric = InMetric();
    // Yards become inches for the conversion: 7000 goes in as 252000. The cast cuts the fraction
    // off, so adding 0.5 first rounds to the nearest whole: 6400.7 becomes 6401.
    PrintPositiveNumber(text, static_cast<int>(StandardizeDistance(s.TotalYards() * 36.0, metric) + 0.5));
    values->AddString(text);
    PrintPositiveNumber(text, s.TotalPar());
    values->AddString(text);
    values->AddString(Number("%d", s.TotalNumHolesInOne()));
    // Course rates are fractions, unlike the percentages of a golfer's stats: 0.625 is shown as
    // 62.5%.
    values->AddString(Float("%.1f%%", s.TotalDriveAccuracy() * 100.0));
    values->AddString(Float("%.1f", s.TotalPuttsPerHole()));
    values->AddString(Float("%.1f%%", s.TotalGreensInReg() * 100.0));
    values->AddString(Float("%.1f", s.TotalAverageScore()));
    values->AddString(Float("%.1f", s.TotalBirdies()));
    values->AddString(Float("%.1f", s.TotalPars()));
    values->AddString(Float("%.1f", s.TotalBogeys()));
    values->AddString(Number("%d", s.TotalNumRounds()));
    values->AddString(Number("%d", s.BestRound()));
    values->AddString(Float("%.1f", s.TotalOther()));
}

// ----- GameTab -----

GameTab::GameTab(CAnimatedDisplayShell* screen, const RECT& rect)
    : GolferStatsTab(screen, rect, CMD_GOLFER_BOX, 2 * BlockCount, true)
{
}

namespace
{
// One group of figures: where its labels and its values stand, and the label ids. The number of
// ids also sets how many values ShowStats prints.
struct Block
{
    RECT labels;
    RECT values;
    std::vector<int> rows;
};
// Each block's lists hold five rows of 19 and end above the block below them (and inside the page).
const Block kBlocks[GameTab::BlockCount] = {
    {{143, 310, 339, 405}, {345, 310, 415, 405}, {26546, 26547, 26548, 26549}},
    {{461, 310, 691, 405}, {696, 310, 722, 405}, {26550, 26551, 26552}},
    {{143, 427, 339, 522}, {345, 427, 415, 522}, {26420, 26553, 26549}},
    {{461, 427, 691, 522}, {696, 427, 722, 522}, {26550, 26551}},
};
} // namespace

void GameTab::Activate()
{
    TabShell::Activate();
    m_texts[0] = RecordParts::MakeText(GolferLabel, RECT{121, 250, 188, 268}, 14, 38);
    m_texts[1] = RecordParts::MakeText(26554, RECT{143, 289, 339, 301}, 14, 36);
    m_texts[2] = RecordParts::MakeText(26555, RECT{461, 289, 691, 309}, 14, 36);
    m_texts[3] = RecordParts::MakeText(26556, RECT{143, 406, 339, 418}, 14, 36);
    m_texts[4] = RecordParts::MakeText(26557, RECT{461, 406, 691, 418}, 14, 36);
    m_golferBox = RecordParts::MakeBox(m_owner, this, RECT{195, 250, 351, 275}, RECT{201, 254, 339, 574}, 12,
                                       CMD_GOLFER_BOX, 12166, 12165, 12167, 20165);
    FillGolferList();
    for (int b = 0; b < BlockCount; ++b)
    {
        // Block b has its labels in list b and its values in list BlockCount + b, which is why the
        // constructor asks for twice BlockCount lists.
        m_lists[b] = RecordParts::MakeList(m_owner, this, kBlocks[b].labels, 12, 26411, 12161, 19, false);
        m_lists[BlockCount + b] =
            RecordParts::MakeList(m_owner, this, kBlocks[b].values, 12, 26411, 12161, 19, false);
        for (int label : kBlocks[b].rows)
            m_lists[b]->AddString(label);
    }
}

void GameTab::ShowStats(int row)
{
    for (int b = 0; b < BlockCount; ++b)
        RecordParts::Empty(m_lists[BlockCount + b]);
    CPlayer* golfer = GolferOfRow(row);
    if (!golfer)
        return;
    const PlayerStats& s = golfer->GetStats();
    // Each row follows the label ids of the block with the same index. The literal zeros at the
    // ends pad the table to four columns and are not printed: block 1 has three labels, so its
    // fourth value is never read. A block may not have more than four labels.
    const int values[BlockCount][4] = {
        {s.NumSkinsGamesPlayed(), s.NumSkinsEventsWon(), s.NumTotalSkinsWon(), s.SkinsWinnings()},
        {s.MatchWins(), s.MatchLosses(), s.MatchHalves(), 0},
        {s.SkillsGamesPlayed(), s.SkillsEventsWon(), s.SkillsWinnings(), 0},
        {s.TolvoWins(), s.TolvoLosses(), 0, 0},
    };
    for (int b = 0; b < BlockCount; ++b)
        for (size_t r = 0; r < kBlocks[b].rows.size(); ++r)
            m_lists[BlockCount + b]->AddString(Number("%d", values[b][r]));
}
