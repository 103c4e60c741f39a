/*
 * Shows a season's figures on a record book page of six views. Open hands the season box's choice
 * to LoadSeason, which loads one file or merges them all and then fills the golfer box, and the
 * Fill methods write the figures into lists as tab-separated rows. The season source keeps one
 * selected golfer and one selected tournament, so a reader must select before it asks. Activate
 * builds the controls and has to run before Open; Tick turns button and box commands into a change
 * of view or a refill for another golfer.
 */
#include "Game/Screens/Records/SeasonTab.h"

#include "Game/Framework/Buttons.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/DisplayableShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/GameSetup/SetupPageParts.h"
#include "Game/Screens/Records/RecordParts.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Files.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <strings.h>

namespace
{
struct TextPlace
{
    int text; // 0: set per view; -1..-6: the round numbers
    RECT rect;
    int format;
};
// The index is the text's identity for TextInView: 0 stays with the page, 1 goes with the golfer
// box, 2 to 5 head the summary, 6 to 9 the rankings and 10 to 19 the results. A row moved or
// inserted here appears in the wrong view unless those ranges move too.
const TextPlace kTexts[SeasonTab::TextCount] = {
    {26506, {112, 244, 182, 262}, 38}, {26517, {112, 275, 182, 293}, 38}, {26411, {268, 337, 435, 349}, 36},
    {26411, {507, 337, 678, 349}, 36}, {26470, {443, 337, 501, 349}, 36}, {26470, {686, 337, 727, 349}, 36},
    {26507, {259, 311, 314, 322}, 36}, {26508, {319, 311, 499, 322}, 36}, {26509, {507, 311, 607, 322}, 37},
    {0, {612, 311, 718, 322}, 36},     {26516, {252, 311, 407, 322}, 36}, {26514, {414, 311, 441, 322}, 36},
    {-1, {451, 311, 468, 322}, 36},    {-2, {477, 311, 492, 322}, 36},    {-3, {501, 311, 516, 322}, 36},
    {-4, {525, 311, 541, 322}, 36},    {-5, {549, 311, 564, 322}, 36},    {-6, {573, 311, 588, 322}, 36},
    {26493, {596, 311, 641, 322}, 36}, {26515, {646, 311, 717, 322}, 36},
};

// The room a results cell leaves before the next column.
const int kCellGap = 4;

// The ranking views: the statistic they order by and the heading of their value column.
struct Ranking
{
    int heading;
    int type;
};
// Indexed by the view number itself, so the summary and results views need the empty rows at
// either end. View 1, for example, takes heading 26510 and orders by statistic 7.
const Ranking kRankings[SeasonTab::ViewCount] = {{0, 0},     {26510, 7}, {26513, 6},
                                                 {26512, 5}, {26511, 1}, {0, 0}};

std::string Text(int id)
{
    CString text;
    GetString(id, text);
    return text.GetString();
}

CString Row(const char* format, ...) __attribute__((format(printf, 1, 2)));
CString Row(const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return CString(buffer);
}

// The name of a season file without its extension: cut at the first ".gsf".
bool SeasonName(const std::string& file, std::string& name)
{
    if (file.size() < 4 || strcasecmp(file.c_str() + file.size() - 4, ".gsf") != 0)
        return false;
    // The suffix test above makes a match certain, so the pointer is not null here. A file
    // "a.gsf.gsf" gives "a", and a bare ".gsf" gives an empty name, which is refused.
    const char* at = strcasestr(file.c_str(), ".gsf");
    name = file.substr(0, static_cast<size_t>(at - file.c_str()));
    return !name.empty();
}
} // namespace

SeasonTab::SeasonTab(CAnimatedDisplayShell* screen, const RECT& rect, std::unique_ptr<ISeasonRecords> season)
    : TabShell(screen, rect), m_owner(screen), m_season(std::move(season))
{
    if (!m_season)
        m_season = CreateSeasonCommandRecords();
}

SeasonTab::~SeasonTab()
{
    SetupParts::DeleteControlShell(m_owner, m_golferBox);
    SetupParts::DeleteControlShell(m_owner, m_seasonBox);
    SetupParts::DeleteControlShell(m_owner, m_resultsList);
    SetupParts::DeleteControlShell(m_owner, m_rankingList);
    SetupParts::DeleteControlShell(m_owner, m_summaryList);
    for (CRadioButtonShell* button : m_viewButtons)
        SetupParts::DeleteControlShell(m_owner, button);
    for (AnimatedText* text : m_texts)
        delete text;
    delete m_viewPicture;
    if (m_season)
        m_season->RemoveAll();
}

// LoadSeason recognises the merged view by comparing with this same string, so the box row and the
// test must both be made here.
std::string SeasonTab::AllSeasonsRow()
{
    return "*" + Text(AllSeasonsText);
}

void SeasonTab::Activate()
{
    TabShell::Activate();
    m_viewPicture = new ShowAnimate(
        new SurfaceFrame(static_cast<uint16_t>(FirstViewPicture), POINT{120, 306}, 1.0f, GetBmpInstance()), 9,
        1, 5);
    // The page keeps this picture through each hide and show and deletes it itself, so automatic
    // deletion has to be off.
    m_viewPicture->AutoDelete(false);

    for (int i = 0; i < ViewCount; ++i)
    {
        const RECT r = {128, 324 + 25 * i, 237, 349 + 25 * i};
        // The id is 26500 + i, which Tick turns back into a view number. The inner rectangle is
        // the same area moved to the origin, 109 by 25. The button of view 0 alone starts on,
        // matching the first value of m_currentView.
        ButtonInfo info(nullptr, FirstViewText + i, POINT{r.left, r.top},
                        RECT{0, 0, r.right - r.left, r.bottom - r.top}, 0, 0, 0,
                        i == 0 ? BUTTON_ON : BUTTON_OFF);
        // The command ids of views 3 and 4 are the career page's labels of other statistics; the
        // buttons carry words of their own.
        const int word = i == ViewStat5 ? 40300 : i == ViewStat1 ? 40301 : FirstViewText + i;
        auto* label = new TextInfo(word, r, 14, 37, RecordParts::kRowColour);
        label->SetFont(14, "Arial", false, false);
        label->SetTextColorOff(RecordParts::kRowColour, COLOUR_NONE);
        label->SetTextColorOn(RecordParts::kSelectedColour, COLOUR_NONE);
        m_viewButtons[i] = new CRadioButtonShell(m_owner, &info, &m_buttonGroup, label, 1.0f);
        m_viewButtons[i]->SetHelpTextId(20158 + i);
        m_viewButtons[i]->SetOwner(this);
    }

    for (int i = 0; i < TextCount; ++i)
    {
        const TextPlace& t = kTexts[i];
        // Ids of 0 and below are no strings of the table. Round numbers get their digits just
        // after, -3 becoming "3", while text 9 waits for ShowView to give it a heading.
        m_texts[i] = RecordParts::MakeText(t.text > 0 ? t.text : 0, t.rect, 14, t.format);
        if (t.text < 0)
            m_texts[i]->SetText(std::to_string(-t.text).c_str());
    }

    m_resultsList =
        RecordParts::MakeList(m_owner, this, RECT{252, 331, 717, 514}, 12, 26411, 12162, 20, false, 0x8000);
    // Column widths, counted from the list's left edge: 252 + 162 puts the place at 414, under its
    // heading, and 28 more puts round 1 at 442. Nine widths serve the ten cells of a FillResults
    // row.
    RecordParts::SetTabs(m_resultsList, {162, 28, 25, 25, 25, 25, 25, 31, 50});
    m_rankingList =
        RecordParts::MakeList(m_owner, this, RECT{263, 331, 713, 510}, 14, 26411, 12162, 0, false);
    RecordParts::SetTabs(m_rankingList, {59, 199, 95});
    m_summaryList = RecordParts::MakeList(m_owner, this, RECT{268, 362, 723, 489}, 14, 26411, 0, 0, false);
    // The last column holds money won: seven figures must fit before the list's right edge.
    RecordParts::SetTabs(m_summaryList, {176, 65, 130});
    m_summaryList->SetHelpTextId(20155);

    m_seasonBox = RecordParts::MakeBox(m_owner, this, RECT{189, 244, 517, 268}, RECT{195, 246, 489, 494}, 14,
                                       CMD_SEASON_BOX, 12172, 12171, 12173, 20156);
    m_golferBox = RecordParts::MakeBox(m_owner, this, RECT{189, 275, 351, 299}, RECT{195, 279, 333, 599}, 14,
                                       CMD_GOLFER_BOX, 12166, 12165, 12167, 20157);
    FillSeasonList();
}

// A folder that cannot be opened gives an empty list, so the box then offers just the all-seasons
// row and a merge adds nothing.
std::vector<std::string> SeasonTab::SeasonFileNames()
{
    std::vector<std::string> names;
    const std::string folder = Files::MapPath(m_season->InstallDir().c_str());
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return names;
    while (dirent* entry = readdir(dir))
    {
        std::string name;
        if (entry->d_name[0] != '.' && SeasonName(entry->d_name, name))
            names.push_back(name);
    }
    closedir(dir);
    // The folder's own order is not stable between machines; the names are listed sorted.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b)
              { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    return names;
}

void SeasonTab::FillSeasonList()
{
    m_seasonBox->SetText("");
    m_seasonBox->AddString(AllSeasonsRow().c_str());
    const std::string hidden = Text(HiddenSeasonText);
    for (const std::string& name : SeasonFileNames())
        if (name != hidden)
            m_seasonBox->AddString(name.c_str());
    m_seasonBox->SetSelection(0);
}

// The base class opens first because ShowView does nothing while IsOpen is false, and the season
// loads before Refresh because a ranking view reads its rows from it. The season is read again at
// each opening, which is when a new choice in the season box takes effect.
bool SeasonTab::Open()
{
    if (!TabShell::Open())
        return false;
    m_owner->PauseAnimations();
    // Text 0 and the picture belong to no single view, and ShowView starts its loop at text 1, so
    // they are shown here and hidden in Close.
    ShowAnimation(m_texts[0]);
    ShowAnimation(m_viewPicture);
    for (CRadioButtonShell* button : m_viewButtons)
        AddControl(button);
    AddControl(m_seasonBox);
    CString season;
    m_seasonBox->GetSelectedText(season);
    LoadSeason(season.GetString());
    Refresh();
    m_owner->PlayAnimations();
    return true;
}

bool SeasonTab::Close()
{
    if (!TabShell::Close())
        return false;
    HideAnimation(m_texts[0]);
    HideAnimation(m_viewPicture);
    HideView(m_currentView);
    m_owner->PlayAnimations();
    for (CRadioButtonShell* button : m_viewButtons)
        HideControl(button);
    HideControl(m_seasonBox);
    return true;
}

bool SeasonTab::Tick()
{
    const int command = GetCommand();
    // The upper bound must be exclusive: the buttons use 26500 to 26505 and the season box has
    // 26506.
    if (command >= FirstViewText && command < FirstViewText + ViewCount)
        SelectView(command - FirstViewText);
    else if (command == CMD_GOLFER_BOX)
    {
        if (m_currentView == ViewResults)
            FillResults();
        else if (m_currentView == ViewSummary)
            FillGolferSeason();
    }
    // The season box's choice is loaded the next time the page opens.
    return CGolfShell::Tick();
}

void SeasonTab::SelectView(int view)
{
    if (view == m_currentView || view < 0 || view >= ViewCount)
        return;
    // The old view has to be hidden while m_currentView still names it.
    HideView(m_currentView);
    m_currentView = view;
    m_viewPicture->SwapAnim(FirstViewPicture + view);
    ShowView(view);
}

void SeasonTab::Refresh()
{
    ShowView(m_currentView);
}

// ShowView and HideView both ask here, so a view hides exactly the texts it showed. The test for
// the rankings relies on the four ranking views standing next to each other in the View enum.
bool SeasonTab::TextInView(int text, int view)
{
    if (text == 0)
        return true;
    if (text == 1)
        return view == ViewSummary || view == ViewResults;
    if (text >= 2 && text <= 5)
        return view == ViewSummary;
    if (text >= 6 && text <= 9)
        return view >= ViewMoney && view <= ViewStat1;
    return view == ViewResults;
}

void SeasonTab::ShowView(int view)
{
    if (!IsOpen())
        return;
    if (view >= ViewMoney && view <= ViewStat1)
    {
        m_texts[9]->SetText(kRankings[view].heading);
        FillRanking(view);
    }
    for (int i = 1; i < TextCount; ++i)
        if (TextInView(i, view))
            ShowAnimation(m_texts[i]);
    switch (view)
    {
    case ViewSummary:
        AddControl(m_summaryList);
        AddControl(m_golferBox);
        break;
    case ViewResults:
        AddControl(m_resultsList);
        AddControl(m_golferBox);
        break;
    default:
        AddControl(m_rankingList);
        break;
    }
}

void SeasonTab::HideView(int view)
{
    m_owner->PauseAnimations();
    for (int i = 1; i < TextCount; ++i)
        if (TextInView(i, view))
            HideAnimation(m_texts[i]);
    switch (view)
    {
    case ViewSummary:
        HideControl(m_summaryList);
        HideControl(m_golferBox);
        break;
    case ViewResults:
        HideControl(m_resultsList);
        HideControl(m_golferBox);
        break;
    default:
        HideControl(m_rankingList);
        break;
    }
    m_owner->PlayAnimations();
}

// Golfers enter the box in the season's own order, so a box row is also the index that FillResults
// and FillGolferSeason give to SelectPlayer. The ranking list is left to ShowView, which fills it
// for the view on show.
void SeasonTab::LoadSeason(const std::string& name)
{
    if (name == AllSeasonsRow())
        MergeSeasonFiles();
    else if (!m_season->LoadFromFile(name.c_str()))
    {
        // A season that does not load shows nothing rather than the rows of the season shown
        // before under this season's name.
        m_golferBox->SetText("");
        m_golferBox->SetSelection(-1);
        RecordParts::Empty(m_summaryList);
        RecordParts::Empty(m_resultsList);
        RecordParts::Empty(m_rankingList);
        // Open still calls Refresh after this. With its season dropped, SeasonCommandRecords
        // reports 0 golfers, so a ranking view stays empty too.
        m_season->RemoveAll();
        return;
    }
    m_golferBox->SetText("");
    const int players = m_season->NumPlayers();
    for (int p = 0; p < players; ++p)
    {
        m_season->SelectPlayer(p);
        m_golferBox->AddString(m_season->PlayerName().c_str());
    }
    m_golferBox->SetSelection(players > 0 ? 0 : -1);
    FillGolferSeason();
    FillResults();
}

// An empty season has to exist before the merges, as SeasonCommandRecords refuses to merge without
// one. A file that fails to merge is passed over and the loop goes on with the next.
void SeasonTab::MergeSeasonFiles()
{
    m_season->Remove(false);
    m_season->Create(0);
    m_season->ViewAsStats();
    // Every season file, the one the list leaves out included.
    for (const std::string& name : SeasonFileNames())
        m_season->MergeFromFile(name.c_str());
}

// Works in two passes: the first reads each golfer's ranking and inserts the golfer in order, the
// second selects them again in that order to write the rows. The view must be one of the four
// rankings, as the others have no statistic in kRankings.
void SeasonTab::FillRanking(int view)
{
    const int type = kRankings[view].type;
    const int players = m_season->NumPlayers();
    // Ascending ranking; golfers of equal ranking keep their order.
    std::vector<std::pair<int, int>> order;
    for (int p = 0; p < players; ++p)
    {
        m_season->SelectPlayer(p);
        const int rank = m_season->PlayerStatsRanking(type);
        // The strict comparison places a golfer after those of equal rank: rankings 2, 1, 2 for
        // golfers 0, 1, 2 give the order 1, 0, 2.
        auto at = std::find_if(order.begin(), order.end(),
                               [rank](const std::pair<int, int>& e) { return e.second > rank; });
        order.insert(at, {p, rank});
    }
    RecordParts::Empty(m_rankingList);
    for (size_t k = 0; k < order.size(); ++k)
    {
        m_season->SelectPlayer(order[k].first);
        const int place = static_cast<int>(k) + 1;
        const std::string name = m_season->PlayerName();
        const int events = m_season->PlayerStatsEvents();
        if (view == ViewMoney)
        {
            const int money = m_season->PlayerStatsMoneyEarnings();
            if (money == 0)
                continue;
            CString amount;
            PrintMoney(amount, money);
            m_rankingList->AddString(Row("%d\t%s\t%d\t%s", place, name.c_str(), events, amount.GetString()));
        }
        else if (view == ViewStat6)
        {
            // The figure is cut to a whole number before the test, so 0.8 counts as 0 and gets no
            // row.
            const int value = static_cast<int>(m_season->PlayerStats(type));
            if (value == 0)
                continue;
            m_rankingList->AddString(Row("%d\t%s\t%d\t%d", place, name.c_str(), events, value));
        }
        else
        {
            const float value = m_season->PlayerStats(type);
            if (value == 0.0f)
                continue;
            m_rankingList->AddString(Row("%d\t%s\t%d\t%.1f", place, name.c_str(), events, value));
        }
    }
}

void SeasonTab::FillResults()
{
    RecordParts::Empty(m_resultsList);
    const int golfer = m_golferBox->GetSelection();
    if (golfer < 0 || golfer >= m_season->NumPlayers())
        return;
    m_season->SelectPlayer(golfer);
    const std::string tie = Text(TieText);
    // A long event name is cut to its column: one that reached the place's column would push the
    // place under round 1 and every cell after it one column on, the money past the list's edge.
    const TextInfo* layout = m_resultsList->GetTextInfo();
    // With the first width at 162 a name may take 158. Without tab stops the 0 switches the
    // cutting off below.
    const int nameWidth = layout->GetTabStops().empty() ? 0 : layout->GetTabStops().front() - kCellGap;
    const int tournaments = m_season->NumTournaments();
    for (int t = 0; t < tournaments; ++t)
    {
        m_season->SelectTournament(t);
        const int position = m_season->PlayerResultsPosition();
        if (position == 0)
            continue;
        const std::string name = m_season->TournamentName();
        std::string row = (nameWidth > 0 ? layout->FitText(name, nameWidth) : name) + "\t";
        row += m_season->PlayerResultsTie() != 0 ? tie + std::to_string(position) : std::to_string(position);
        row += "\t";
        for (int round = 0; round < 6; ++round)
        {
            const int strokes = m_season->PlayerResultsStrokes(round);
            // An unplayed round leaves its cell empty, but the tab still follows: after four
            // rounds, two empty cells keep the score in its column.
            if (strokes > 0)
                row += std::to_string(strokes);
            row += "\t";
        }
        CString score;
        PrintStrokeScore(score, m_season->PlayerResultsScore());
        CString money;
        PrintMoney(money, m_season->PlayerResultsMoney());
        row += std::string(score.GetString()) + "\t" + money.GetString();
        m_resultsList->AddString(row.c_str());
    }
}

// Writes seven rows, each with two pairs of label and value, into four columns. The last row has
// one pair to show and fills the other two cells with empty strings.
void SeasonTab::FillGolferSeason()
{
    RecordParts::Empty(m_summaryList);
    const int golfer = m_golferBox->GetSelection();
    if (golfer < 0 || golfer >= m_season->NumPlayers())
        return;
    m_season->SelectPlayer(golfer);
    ISeasonRecords& s = *m_season;
    int topTens = 0;
    const int tournaments = s.NumTournaments();
    for (int t = 0; t < tournaments; ++t)
    {
        // The source offers no count of top tens, so it is made here from the places: 1 and 10
        // count, 11 and 0 (no result) do not.
        s.SelectTournament(t);
        const int position = s.PlayerResultsPosition();
        if (position > 0 && position <= 10)
            ++topTens;
    }
    // Left and right labels alternate: counted from 0, row k uses l[2k] and l[2k + 1], so row 1
    // has 24406 on the left and 24413 on the right.
    const std::string l[12] = {Text(24405), Text(24412), Text(24406), Text(24413), Text(24407), Text(24414),
                               Text(24408), Text(24415), Text(24409), Text(24416), Text(24410), Text(24417)};
    m_summaryList->AddString(Row("%s\t%.1f\t%s\t%d", l[0].c_str(), s.PlayerStats(5), l[1].c_str(), topTens));
    m_summaryList->AddString(Row("%s\t%.1f\t%s\t%d", l[2].c_str(), s.PlayerStats(2), l[3].c_str(),
                                 static_cast<int>(s.PlayerStats(7))));
    m_summaryList->AddString(Row("%s\t%.1f\t%s\t%d", l[4].c_str(), s.PlayerStats(1), l[5].c_str(),
                                 static_cast<int>(s.PlayerStats(9))));
    // Cuts made: none when no event the golfer played had a cut (the figure is below 0 then).
    const float cuts = s.PlayerStats(10);
    if (cuts < 0.0f)
        m_summaryList->AddString(
            Row("%s\t%.1f\t%s\t%s", l[6].c_str(), s.PlayerStats(3), l[7].c_str(), Text(NoRankText).c_str()));
    else
        m_summaryList->AddString(
            Row("%s\t%.1f\t%s\t%.1f%%", l[6].c_str(), s.PlayerStats(3), l[7].c_str(), cuts));
    // Rankings are whole places: they are printed as such.
    m_summaryList->AddString(
        Row("%s\t%.1f\t%s\t%d", l[8].c_str(), s.PlayerStats(4), l[9].c_str(), s.PlayerStatsRanking(6)));
    // Rounds played is the count of rounds, not a place.
    m_summaryList->AddString(Row("%s\t%d\t%s\t%d", l[10].c_str(), static_cast<int>(s.PlayerStats(8)),
                                 l[11].c_str(), s.PlayerStatsRanking(7)));
    // A ranking of exactly 100 is shown as the no-rank text; other values are printed as they are.
    const int rank11 = s.PlayerStatsRanking(11);
    if (rank11 == 100)
        m_summaryList->AddString(
            Row("%s\t%s\t%s\t%s", Text(24411).c_str(), Text(NoRankText).c_str(), "", ""));
    else
        m_summaryList->AddString(Row("%s\t%d\t%s\t%s", Text(24411).c_str(), rank11, "", ""));
}
