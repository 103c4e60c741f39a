/*
 * Builds and runs the leaderboard screen. Activate sets up the background, captions, list and
 * close button, and then RebuildRows walks the golfers of each game, turning each one who has not
 * quit into a record, a formatted text and a standing. InsertSorted files these in four parallel
 * vectors, which must stay the same length and order, and FillList ranks the texts and hands them
 * to the list box. A timer repeats the rebuild while the screen is active. The close button, Tab,
 * forward and the automatic close all end in OnDone, and Tick acts on the posted commands.
 */
#include "Game/OnCourse/LeaderBoardShell.h"

#include "EngineTypes/Course.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/OnCourse/ScoreShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/ButtonInfo.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/FullScreen.h"
#include "Engine/Commands.h"
#include "Engine/CourseManager.h"
#include "Engine/GolfKernel.h"
#include "Engine/SystemCommand.h"
#include "Platform/Language/Language.h"

#include <cstring>

namespace
{
// A free function because the constructor needs the rectangle for its base class, before any
// member exists. 800 by 600 is the fallback, which gives a scale of 1.
RECT FullScreen()
{
    return FullScreenRectOr(800, 600);
}

const COLORREF kBlack = 0;
const COLORREF kButtonOn = 27090;
const COLORREF kButtonOff = 9908992;
const int kLineSpacing = 22;
// One stop for each of the four tabs in a row. The values equal the gaps between the left edges of
// the five headings in kCaptionPlaces (27, 81, 230, 296, 359), so a heading and its stop have to
// be moved together.
const int kTabStops[4] = {54, 149, 66, 63};
// The rank comparison starts from a total no golfer can have.
const char kNoTotal[] = "-1000";

struct CaptionPlace
{
    RECT rect;
    int height;
    int format;
    int fontSize; // 0: the layout's default font
};

// Rectangles are in 800-wide layout units measured from the board's corner, not the screen's;
// Place adds the origin and the scale. The order matters, since CreateCaptions picks the text by
// index.
const CaptionPlace kCaptionPlaces[CLeaderBoardShell::Captions] = {
    {{38, 9, 430, 30}, 20, 36, 20},    {{0, 52, 435, 77}, 18, 37, 20},    {{0, 89, 435, 109}, 18, 37, 15},
    {{27, 136, 76, 149}, 12, 32, 0},   {{81, 136, 220, 149}, 12, 32, 0},  {{230, 136, 292, 149}, 12, 32, 0},
    {{296, 136, 356, 149}, 12, 32, 0}, {{359, 136, 404, 149}, 12, 32, 0},
};

const int kHolesPerRound = 18;
const int kRankedGameType = 7;

// The par of the course's hole (a round without a course plays par 4s).
int HolePar(int hole)
{
    CCourse* course = CCourseManager::Instance().GetCourse();
    CHole* played = course ? course->GetHole(hole) : nullptr;
    return played ? played->GetPar() : 4;
}

// The text after the last tab of a row.
CString LastField(const CString& row)
{
    // Relies on the total being the last field of a row. A row without a tab is returned whole.
    const int tab = row.ReverseFind('\t');
    return tab < 0 ? row : row.Mid(tab + 1);
}
} // namespace

CLeaderBoardShell::CLeaderBoardShell(CShell* owner) : CGameScreen(owner, FullScreen())
{
    const RECT full = FullScreen();
    // Only the width sets the scale, and it serves both axes: a screen 1024 wide gives 1.28.
    m_scale = static_cast<float>(full.right - full.left) / 800.0f;
}

CLeaderBoardShell::~CLeaderBoardShell()
{
    DeleteRecords();
    DeleteAnimations();
}

void CLeaderBoardShell::SetAutoContinue(int seconds)
{
    // Kept in milliseconds to compare with the clock in Tick, so 10 seconds become 10000.
    m_autoClose = seconds * 1000;
}

RECT CLeaderBoardShell::Place(int left, int top, int right, int bottom) const
{
    // The origin is added before scaling and the result is cut toward zero. At scale 1.28 a left
    // edge of 336 becomes (200 + 336) * 1.28 = 686.08, so 686. Edges that share a layout
    // coordinate therefore land on the same pixel.
    auto s = [this](int v) { return static_cast<int>(v * m_scale); };
    return RECT{s(m_originX + left), s(m_originY + top), s(m_originX + right), s(m_originY + bottom)};
}

void CLeaderBoardShell::CreateCaptions()
{
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    CString course;
    if (settings)
        if (CourseInfoC* info = settings->GetCourseInfo())
            course = info->GetName();
    // A course loaded without an entry in the course list still has its own name.
    if (course.IsEmpty())
        if (CCourse* loaded = CCourseManager::Instance().GetCourse())
            course = loaded->GetName();
    CString roundWord;
    GetString(RoundText, roundWord);
    CString round;
    round.Format("%s %d", roundWord.GetString(), settings ? RoundInPlay(*settings) : 1);

    for (int i = 0; i < Captions; ++i)
    {
        const CaptionPlace& place = kCaptionPlaces[i];
        const RECT rect = Place(place.rect.left, place.rect.top, place.rect.right, place.rect.bottom);
        const int height = static_cast<int>(place.height * m_scale);
        TextInfo* info = nullptr;
        // The title comes from a text id, and the course and round from strings built above.
        // Captions 3 to 7 take consecutive ids from FirstHeadingText, 24052 to 24056, so those ids
        // must stay in column order.
        if (i == 0)
            info = new TextInfo(TitleText, rect, height, place.format, kBlack);
        else if (i == 1)
            info = new TextInfo(course.GetString(), rect, height, place.format, kBlack);
        else if (i == 2)
            info = new TextInfo(round.GetString(), rect, height, place.format, kBlack);
        else
            info = new TextInfo(FirstHeadingText + i - 3, rect, height, place.format, kBlack);
        if (place.fontSize)
            info->SetFont(static_cast<int>(place.fontSize * m_scale), "Arial", false, false);
        info->SetTextColorOn(kBlack, COLOUR_NONE);
        info->SetTextColorOff(kBlack, COLOUR_NONE);
        m_captions[i] = new AnimatedText(info);
        m_captions[i]->SetSortOrder(ContentSortOrder);
        AddBackgroundAnimation(m_captions[i]);
    }
}

void CLeaderBoardShell::CreateList()
{
    auto* info = new ListBoxInfo("", Place(26, 155, 404, 376), static_cast<int>(12 * m_scale), 0, kBlack);
    for (int stop : kTabStops)
        info->AddTabStop(static_cast<int>(stop * m_scale));
    info->SetLineOffset(static_cast<int>(kLineSpacing * m_scale));
    info->SetTextColorOn(kBlack, COLOUR_NONE);
    info->SetTextColorOff(kBlack, COLOUR_NONE);
    m_list = new CListBoxShell(this, info, ListCommand, TrackPicture, nullptr, m_scale);
    m_list->SetSortOrder(ContentSortOrder);
    ActivateControl(m_list);
}

void CLeaderBoardShell::CreateCloseButton()
{
    const RECT place = Place(336, 387, 411, 406);
    // The label's rectangle starts at zero because it is measured within the button, while the
    // button's own position is passed separately as a point.
    const RECT size{0, 0, place.right - place.left, place.bottom - place.top};
    ButtonInfo info(GetBmpInstance(), CMD_CLOSE, POINT{place.left, place.top}, size, ButtonLitPicture,
                    ButtonPicture, 0, BUTTON_OFF);
    auto* label = new TextInfo(CloseText, size, static_cast<int>(12 * m_scale), 37, kButtonOff);
    label->SetTextColorOn(kButtonOn, COLOUR_NONE);
    label->SetTextColorOff(kButtonOff, COLOUR_NONE);
    auto* button = new CPushButtonShell(this, &info, nullptr, label, false, m_scale);
    button->SetSortOrder(ContentSortOrder);
    ActivateControl(button);
}

void CLeaderBoardShell::Activate()
{
    Init(true, 0);
    SetCancelCommand(CMD_CLOSE);
    // The picture needs the scaled origin that Place applies to everything else, or the captions
    // and rows would drift off it. Its sort order is one below the content's.
    const POINT origin{static_cast<LONG>(m_originX * m_scale), static_cast<LONG>(m_originY * m_scale)};
    m_background = new ShowAnimate(new SurfaceFrame(BoardPicture, origin, m_scale, GetBmpInstance()),
                                   ContentSortOrder - 1);
    AddBackgroundAnimation(m_background);
    CreateCaptions();
    CreateList();
    AddTimer(this, RefreshTimer, RefreshInterval);
    CreateCloseButton();
    // The list has to exist by now, because FillList returns without showing anything when there
    // is none.
    RebuildRows();
    PlayAnimations();
    // Stamped last, so the automatic close counts from the finished board.
    m_clock.Stamp(0);
}

void CLeaderBoardShell::DeleteRecords()
{
    // The board owns the records through plain pointers, so they are deleted before the vector is
    // cleared. Every rebuild passes through here, so a pointer taken from GetRecords does not
    // outlive the next refresh.
    for (LeaderboardData* record : m_records)
        delete record;
    m_records.clear();
    m_rowTexts.clear();
    m_rowKeys.clear();
    m_rowPlaces.clear();
}

void CLeaderBoardShell::DeleteAnimations()
{
    delete m_background;
    // Clearing the pointers lets the destructor run this again after Deactivate without deleting
    // anything twice.
    m_background = nullptr;
    for (AnimatedText*& caption : m_captions)
    {
        delete caption;
        caption = nullptr;
    }
}

int CLeaderBoardShell::Deactivate()
{
    // Stopped first, so that no refresh is due while the board is being taken down.
    RemoveTimers(this);
    DeleteAnimations();
    // The list and the button are children and go with the screen.
    m_list = nullptr;
    return CGameScreen::Deactivate();
}

int CLeaderBoardShell::RoundInPlay(const CGameSettings& settings)
{
    // A season tournament plays each of its rounds as a game of its own, which knows its round
    // from the season; a four-round event counts its rounds itself.
    if (settings.GameType() == kRankedGameType && settings.TournamentRound() >= 1)
        return settings.TournamentRound();
    // The value of Holes72 serves directly as the round number: 3 names round 3, while 0 and 1
    // both give round 1.
    return settings.Holes72() > 1 ? settings.Holes72() : 1;
}

void CLeaderBoardShell::MakeRecord(LeaderboardData& record, const CPlayer& player,
                                   const CGameSettings* settings)
{
    // Clearing the record also supplies the name's terminating zero, since at most 17 of its 18
    // bytes are copied below. The round score likewise starts from 0.
    std::memset(&record, 0, sizeof(record));
    const char* name = player.GetName();
    const char* text = name ? name : "";
    std::memcpy(record.m_name, text, strnlen(text, NameLength));
    // The round in play begins on the settings' first hole (numbered on over an event's rounds);
    // a golfer whose card has not reached it has not begun the round.
    const int first = settings && settings->FirstHoleNumber() >= 1 ? settings->FirstHoleNumber() : 1;
    const bool begun = player.RunningHoleNumber() >= first;
    // Moves back to the first hole of the 18 that contain the starting hole: a start on 10 gives
    // 1, and a start on 19 or 28 gives 19.
    const int roundStart = (first - 1) / kHolesPerRound * kHolesPerRound + 1;
    for (int running = roundStart; begun && running < roundStart + kHolesPerRound; ++running)
        if (const int strokes = player.GetStrokesEntry(running))
            record.m_round += strokes - HolePar((running - 1) % kHolesPerRound + 1);
    // Hole 0 marks a golfer who has not begun, and FormatLeaderboardRow turns it into the dashes.
    record.m_hole = static_cast<uint16_t>(begun ? player.CurrentHoleNumber() : 0);
    // Strokes are ranked by the score to par, so that golfers on different holes compare.
    record.m_total = !settings || settings->ScoreLowToHigh() ? player.ScoreToPar() : player.TotalScore();
}

void CLeaderBoardShell::FormatLeaderboardRow(CString& text, const LeaderboardData& record)
{
    CString hole = "-";
    CString round = "-";
    CString total;
    if (record.m_hole > 0)
    {
        hole.Format("%d", static_cast<int>(record.m_hole));
        PrintStrokeScore(round, record.m_round);
    }
    PrintStrokeScore(total, record.m_total);
    char name[sizeof(record.m_name)];
    std::memcpy(name, record.m_name, sizeof(name));
    // Ends the name even if a record arrives with all 18 bytes filled.
    name[sizeof(name) - 1] = '\0';
    // The leading tab leaves the first column empty for the rank that RankRows puts in front.
    text.Format("\t%s\t%s\t%s\t%s", name, hole.GetString(), round.GetString(), total.GetString());
}

void CLeaderBoardShell::FormatLeaderboardRow(CString& text, const LeaderboardData& record,
                                             const CGameSettings& settings)
{
    FormatLeaderboardRow(text, record);
    if (settings.ScoreLowToHigh())
        return;
    // A game not scored in strokes shows its own result as its final card does: points, money,
    // the match's standing.
    CString total;
    settings.GetScoreText(total, record.m_total, false);
    // Keeps everything up to and including the last tab and replaces only the total behind it.
    text = text.Left(text.ReverseFind('\t') + 1) + total;
}

void CLeaderBoardShell::InsertSorted(LeaderboardData* record, const CString& text,
                                     const Round::Place& standing, bool lowWins)
{
    const int total = record->m_total;
    size_t place = 0;
    // Stops at the first row the newcomer stands strictly above, so a tie goes behind its equals.
    // With totals -3, -1 and 2, lowest first and otherwise equal standings, a new -1 goes in at
    // index 2.
    while (place < m_rowPlaces.size() && !Round::PlacesAbove(standing, m_rowPlaces[place], lowWins))
        ++place;
    m_rowPlaces.insert(m_rowPlaces.begin() + static_cast<std::ptrdiff_t>(place), standing);
    m_records.insert(m_records.begin() + static_cast<std::ptrdiff_t>(place), record);
    m_rowTexts.insert(m_rowTexts.begin() + static_cast<std::ptrdiff_t>(place), text);
    m_rowKeys.insert(m_rowKeys.begin() + static_cast<std::ptrdiff_t>(place), total);
}

void CLeaderBoardShell::RebuildRows()
{
    DeleteRecords();
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    // The best first: the lowest score to par, or the most points, money or holes up.
    const bool lowWins = !settings || settings->ScoreLowToHigh();
    CGameCommand game;
    const int games = game.GetNumTotalGames();
    for (int id = 0; id < games; ++id)
    {
        game.Select(id);
        const int golfers = game.GetNumPlayers();
        for (int i = 0; i < golfers; ++i)
        {
            CPlayer* player = game.GetPlayer(i);
            if (!player || player->IsQuitter())
                continue;
            auto* record = new LeaderboardData;
            MakeRecord(*record, *player, settings);
            CString text;
            if (settings)
                FormatLeaderboardRow(text, *record, *settings);
            else
                FormatLeaderboardRow(text, *record);
            // The card's order, by what the board ranks.
            Round::Place place = settings ? CScoreShell::PlaceOf(*settings, *player) : Round::Place();
            // Makes the sorting use the same figure that the row prints. RankRows compares printed
            // totals of neighbouring rows, so equal totals need to end up side by side.
            place.result = record->m_total;
            InsertSorted(record, text, place, lowWins);
        }
    }
    FillList();
}

void CLeaderBoardShell::RankRows(const std::vector<CString>& rows, std::vector<CString>& ranked)
{
    ranked.clear();
    CString previous = kNoTotal;
    int rank = 0;
    for (const CString& row : rows)
    {
        const CString total = LastField(row);
        CString line;
        // Ranks count distinct totals and do not skip after a tie: totals of -5, -3, -3 and 0 are
        // numbered 1, 2, blank and 3. The comparison is on the printed text, so results that print
        // alike share a rank.
        if (total != previous)
        {
            ++rank;
            line.Format("%d", rank);
        }
        previous = total;
        line += row;
        ranked.push_back(line);
    }
}

void CLeaderBoardShell::FillList()
{
    if (!m_list)
        return;
    // Read before the text is emptied and put back once the rows are in, so a refresh does not
    // throw the reader back to the top.
    const int top = m_list->GetTopLine();
    m_list->GetListInfo()->SetText("");
    std::vector<CString> ranked;
    RankRows(m_rowTexts, ranked);
    for (const CString& row : ranked)
        m_list->AddString(row.GetString());
    m_list->TopLine(top);
    m_list->SyncScrollBar();
}

bool CLeaderBoardShell::Tick()
{
    switch (GetCommand())
    {
    case CMD_REBUILD:
        RebuildRows();
        break;
    case CMD_CLOSE:
        OnDone();
        break;
    default:
        // Checked only on a tick that brings neither command. The initial -1, like 0, keeps the
        // board open until someone closes it.
        if (m_autoClose > 0 && m_clock.Since(0) > static_cast<DWORD>(m_autoClose))
            OnDone();
        break;
    }
    return CGameScreen::Tick();
}

bool CLeaderBoardShell::OnKey(ShellEvent* event)
{
    // Without a list even Tab goes to the base class, as the selection cannot be read.
    if (!event || event->message != WM_KEYDOWN || !m_list)
        return CGameScreen::OnKey(event);
    const int selected = m_list->GetSelection();
    switch (event->x)
    {
    case VK_TAB:
        PostCommand(CMD_CLOSE);
        return true;
    case VK_LEFT:
    case VK_UP:
        // With nothing selected (a negative index) either direction picks the first row, and
        // moving up stops there.
        m_list->SetSelection(selected <= 0 ? 0 : selected - 1, true);
        return true;
    case VK_RIGHT:
    case VK_DOWN:
        m_list->SetSelection(selected < 0 ? 0 : selected + 1, true);
        return true;
    default:
        return CGameScreen::OnKey(event);
    }
}

bool CLeaderBoardShell::OnTimer(int id)
{
    if (id == RefreshTimer)
    {
        RebuildRows();
        return true;
    }
    return CGameScreen::OnTimer(id);
}

UINT CLeaderBoardShell::GetLayer()
{
    // The layer is worked out on each call, so the board follows the render manager when the views
    // move on top. Without a kernel the base class's layer applies.
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    if (kernel && kernel->RenderManager()->ViewsOnTop())
        return ViewsOnTopLayer;
    return CGameScreen::GetLayer();
}

bool CLeaderBoardShell::OnForward()
{
    return OnDone();
}

bool CLeaderBoardShell::OnDone()
{
    return CGameScreen::OnDone();
}
