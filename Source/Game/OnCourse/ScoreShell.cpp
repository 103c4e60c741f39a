#include "Game/OnCourse/ScoreShell.h"
#include "Game/Framework/TextSizes.h"

#include "EngineTypes/Course.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/Player.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ListBoxShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/ButtonInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/FullScreen.h"
#include "Engine/Commands.h"
#include "Engine/CourseManager.h"
#include "Engine/GolfKernel.h"
#include "Engine/SeasonCommand.h"
#include "Engine/SystemCommand.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Cursor.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Window.h"
#include "Platform/Utils/Debug.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

CScoreShell* CScoreShell::s_current = nullptr;

namespace
{
RECT FullScreen()
{
    return FullScreenRectOr(800, 600);
}

const COLORREF kBlack = 0;
const COLORREF kWhite = 0xFFFFFF;
const COLORREF kButtonOn = 27090;
const COLORREF kButtonOff = 9908992;
const int kLineSpacing = 22;
// The ninth hole's and "Out" columns are narrower than the card was first laid out with, so that
// a course's four-digit yardages ("Out" and "All") stand whole between the card's column lines at
// every mode; the headings move with their columns.
const int kHeaderCells[14] = {82, 32, 32, 32, 32, 32, 32, 32, 32, 32, 37, 44, 32, 0};
const int kHeaderCellCount = 13;
const int kListCells[14] = {152, 85, 33, 32, 32, 33, 32, 33, 32, 33, 32, 37, 44, 34};

// Shown when the course has no picture of its own; relative to the working folder.
const char* const kFallbackCoursePicture = "AddCrs.bmp";
const int kTitleText = 24060;
const int kRoundWordText = 24051; // "Round", as the leader board names the round
const int kMoneyTitleText = 24061;
const int kRankedMoneyTitleText = 24062;
const int kFrontNineText = 24063;
const int kBackNineText = 24064;
const int kRoundTitleSeason = 24065;
const int kRoundTitleOther = 24066;
const int kRoundTitleText = 24067;
const int kHandicapTitleText = 24068;
const int kGrandTitleText = 24069;
const int kFirstTeeText = 24070; // tee 4; the texts run to 24074 for tee 0
const int kParText = 24076;
const int kHoleHandicapText = 24077;
const int kRatingText = 24078;
const int kFrontButtonText = 24079;
const int kBackButtonText = 24080;
const int kDoneText = 24081;
const int kPlayAgainCaption = 24118;
const int kPlayAgainText = 24119;
const int kPlayoffText = 24125;
// What the score cell of a golfer taken out of the round adds.
const char* const kOutOfRoundMark = " (out)";
const int kPlayoffTitleText = 24082;
// A play-off's page tells how it went for each golfer: won, lost (put out) or still in it.
const int kWonPlayoffText = 24083;
const int kLostPlayoffText = 24084;
const int kInPlayoffText = 24085;
const int kNoticeCaption = 24000;
// Where a notice to the player stands: under the course's name, beside its picture.
const RECT kNoticeBox = {150, 104, 763, 128};

const int kWaitCursor = 32514;
const int kHolesPerRound = 18;
const int kHolesPerNine = 9;
const int kRankedGameType = 7;
const int kOtherRankedGameType = 14;
const int kThirdGameType = 15;

bool IsRankedGameType(int type)
{
    return type == kRankedGameType || type == kOtherRankedGameType;
}

CPlayer* GolferAt(PlayerReferenceArray& golfers, int index)
{
    PlayerReference* ref = golfers.GetAt(index);
    return ref ? ref->GetPlayer() : nullptr;
}

// A hole of the round by running number: every round of a four-round event is played on the
// course's 18 holes.
CHole* CourseHole(CCourse* course, int runningHole)
{
    if (!course || runningHole < 1)
        return nullptr;
    return course->GetHole((runningHole - 1) % kHolesPerRound + 1);
}

int TeamNumber(const CPlayer* player)
{
    CTeam* team = player ? player->GetTeam() : nullptr;
    return team ? team->GetTeamNumber() : -1;
}

// The side a golfer plays for: its team, or the golfer alone when it plays for itself (golfers
// without a team are never on one side together, so two of them level at the top are tied).
const void* Side(const CPlayer* player)
{
    CTeam* team = player->GetTeam();
    return team ? static_cast<const void*>(team) : static_cast<const void*>(player);
}

// How far behind the golfers who contend for the lead a golfer ranks (0 for one who contends):
// put out of a play-off, or taken out of the round (its machine left).
int HolesBehind(CGameSettings& settings, const CPlayer* player)
{
    if (!player)
        return 0;
    if (player->GoneFromGame() || settings.InSuddenDeath())
        return CGameCommand(player->Pairing()).GetPlacesBehind(player);
    return 0;
}
} // namespace

ScoreTextInfo::ScoreTextInfo(const RECT& rect, int size, CCourse* course, const bool* backNine)
    : ListBoxInfo("", rect, size, 1, kWhite, COLOUR_NONE), m_course(course), m_backNine(backNine)
{
}

CScoreShell::CScoreShell(CCourse* course, CPlayer* cardPlayer)
    : CGameScreen(GetAppShell(), FullScreen()), m_settings(CSystemCommand().GetGameSettings()),
      m_ascending(m_settings ? m_settings->ScoreLowToHigh() : true), m_cardPlayer(cardPlayer),
      m_course(course)
{
    const RECT full = FullScreen();
    m_scale = static_cast<float>(full.right - full.left) / 800.0f;
    s_current = this;
}

CScoreShell::~CScoreShell()
{
    if (s_current == this)
        s_current = nullptr;
    DeleteRecords();
    DeleteAnimations();
}

RECT CScoreShell::Place(int left, int top, int right, int bottom) const
{
    auto s = [this](int v) { return static_cast<int>(v * m_scale); };
    return RECT{s(m_cardX + left), s(m_cardY + top), s(m_cardX + right), s(m_cardY + bottom)};
}

void CScoreShell::ComputeLead()
{
    m_tied = false;
    m_leadScore = 0;
    if (m_settings)
        m_tied = FindLead(*m_settings, m_leadScore);
}

Round::Place CScoreShell::PlaceOf(CGameSettings& settings, const CPlayer& player)
{
    // A golfer taken out of the round (its machine left) has not finished it, whatever its total
    // says; one put out of a play-off stands behind those still in it.
    Round::Place place;
    const int behind = HolesBehind(settings, &player);
    place.finished = behind != CGameCommand::kOutOfRound;
    place.playoffBehind = place.finished ? behind : 0;
    place.result = player.TotalScore();
    return place;
}

bool CScoreShell::FindLead(CGameSettings& settings, int& leadScore)
{
    bool tied = false;
    leadScore = 0;
    PlayerReferenceArray& selected = settings.GetSelectedPlayers();
    const bool lowWins = settings.ScoreLowToHigh();
    const void* side = nullptr;
    bool first = true;
    for (int i = selected.GetSize() - 1; i >= 0; --i)
    {
        CPlayer* player = GolferAt(selected, i);
        if (!player)
            continue;
        const Round::Place place = PlaceOf(settings, *player);
        if (!place.finished || place.playoffBehind > 0)
            continue;
        if (first)
        {
            first = false;
            leadScore = player->TotalScore();
            side = Side(player);
            continue;
        }
        int d = player->TotalScore() - leadScore;
        if (!lowWins)
            d = -d;
        if (d < 0)
        {
            leadScore = player->TotalScore();
            side = Side(player);
            tied = false;
        }
        else if (d == 0 && Side(player) != side)
            tied = true;
    }
    return tied;
}

bool CScoreShell::PlayoffOnTie(CGameSettings& settings)
{
    return settings.SuddenDeath() && !settings.IsPracticeGame() && settings.TypeOfPlay() != TYPEOFPLAY_SKINS;
}

void CScoreShell::Activate()
{
    m_rounds = m_settings && m_settings->Holes72() > 1 ? m_settings->Holes72() : 1;
    // The card is of the season tournament the round belongs to, even once the season has moved
    // on to its next tournament.
    SeasonCommand season;
    m_season = season.IsValidSeason();
    if (m_season && m_settings)
        season.SelectTournament(m_settings->TournamentEvent());
    m_eventComplete = m_season && season.IsTournamentCompleted();
    m_backNine = m_cardPlayer && m_cardPlayer->CurrentHoleNumber() >= 10;
    ComputeLead();
    // A play-off played (or under way) has a page of its own, which the card opens on.
    m_playoffShown = GetPageCount() > m_rounds;

    // A playoff hole that left the lead tied goes straight on to the next one.
    if (m_settings && m_settings->InSuddenDeath() && m_endOfRound && m_tied)
    {
        CGameScreen::Activate();
        StartPlayoff();
        OnDone();
        return;
    }
    LayOut();
}

AnimatedText* CScoreShell::MakeText(const RECT& box, const char* text, int size, int format, int fontSize)
{
    auto* info = new TextInfo(text, Place(box.left, box.top, box.right, box.bottom), size, format, kBlack);
    if (fontSize > 0)
        info->SetFont(fontSize, "Arial", false, false);
    info->SetTextColorOn(kBlack, COLOUR_NONE);
    info->SetTextColorOff(kBlack, COLOUR_NONE);
    auto* animation = new AnimatedText(info);
    animation->SetSortOrder(ContentSortOrder);
    AddBackgroundAnimation(animation);
    return animation;
}

void CScoreShell::LayOut()
{
    Init(true, 0);
    SetCancelCommand(SCORE_DONE);
    const POINT origin{static_cast<LONG>(m_cardX * m_scale), static_cast<LONG>(m_cardY * m_scale)};
    m_background =
        new ShowAnimate(new SurfaceFrame(CardPicture, origin, m_scale, GetBmpInstance()), ContentSortOrder);
    AddBackgroundAnimation(m_background);

    m_texts[0] = MakeText(RECT{42, 4, 716, 35}, TitleText(), static_cast<int>(20 * m_scale), 36,
                          static_cast<int>(20 * m_scale));
    CString course;
    if (m_settings)
        if (CourseInfoC* info = m_settings->GetCourseInfo())
            course = info->GetName();
    // A course loaded without an entry in the course list still has its own name.
    if (course.IsEmpty() && m_course)
        course = m_course->GetName();
    m_texts[1] = MakeText(RECT{150, 71, 763, 96}, course, static_cast<int>(18 * m_scale), 36,
                          static_cast<int>(26 * m_scale));
    m_texts[2] = MakeText(RECT{173, 135, 703, 151}, "", TextSizes::Scaled(12, m_scale), 37, 0);
    for (int i = 0; i < kHeaderCellCount; ++i)
        m_texts[2]->GetTextInfo()->AddTabStop(static_cast<int>(kHeaderCells[i] * m_scale));

    // The rating line: the rating (written by the text library) over the effective par.
    CCourse* ratedCourse = CCourseManager::Instance().GetCourse();
    CString rating;
    if (ratedCourse)
    {
        const int par = static_cast<int>(ratedCourse->GetEffectiveCoursePar() + 0.5f);
        CString word;
        GetString(kRatingText, word);
        CString value;
        PrintFloat(value, "%.2f", ratedCourse->GetCourseScoreVelocity());
        rating.Format("%s %s/%s%d", word.GetString(), value.GetString(), par > 0 ? "+" : "", par);
    }
    m_texts[3] = MakeText(RECT{21, 407, 498, 430}, rating, TextSizes::Scaled(12, m_scale), 36, 0);
    if (!m_noticeText.IsEmpty())
        m_notice = MakeText(kNoticeBox, m_noticeText, TextSizes::Scaled(12, m_scale), 36, 0);

    CreateButtons();
    m_sortColumn = SORT_TOTAL;
    CreateLists();
    BuildHeaderFormat();
    BuildHoleRows();
    BuildPlayerRows();
    FillPlayerList();
    if (m_endOfRound)
        TraceFinalCard();
    ShowCoursePicture();
    PlayAnimations();
    m_clock.Stamp(0);
    while (ShowCursor(TRUE) < 0)
    {
    }
    m_laidOut = true;
}

void CScoreShell::TraceFinalCard()
{
    // The round's result as the card shows it, best first: each golfer's name and its money or
    // score cell, in the trace file; a round of a four-round event says which one it ends. The
    // cell is the round's (the event's so far), whichever page the card opens on; a play-off adds
    // how it went.
    if (m_settings && m_settings->Holes72() >= 1)
        DbgDebugMsg(1, "Final card of round %d of 4\n", m_rounds);
    const bool playoff = m_playoffShown;
    const size_t count = m_records.size();
    for (size_t i = 0; i < count; ++i)
    {
        const PlayerScoreData& record = *m_records[m_ascending ? i : count - 1 - i];
        char name[sizeof(record.m_name)];
        std::memcpy(name, record.m_name, sizeof(name));
        name[sizeof(name) - 1] = '\0';
        m_playoffShown = false;
        const CString cell = ResultCell(record);
        m_playoffShown = playoff;
        if (playoff)
            DbgDebugMsg(1, "Final card: %s | %s | %s\n", name, cell.GetString(),
                        ResultCell(record).GetString());
        else
            DbgDebugMsg(1, "Final card: %s | %s\n", name, cell.GetString());
    }
}

void CScoreShell::CreateButtons()
{
    struct
    {
        RECT box;
        int text;
        int id;
    } const places[3] = {{{538, 408, 613, 427}, kBackButtonText, SCORE_TOGGLE_NINE},
                         {{538, 408, 613, 427}, kFrontButtonText, SCORE_TOGGLE_NINE},
                         {{627, 408, 702, 427}, kDoneText, SCORE_DONE}};
    CPushButtonShell* made[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        const RECT place =
            Place(places[i].box.left, places[i].box.top, places[i].box.right, places[i].box.bottom);
        const RECT size{0, 0, place.right - place.left, place.bottom - place.top};
        ButtonInfo info(GetBmpInstance(), places[i].id, POINT{place.left, place.top}, size, ButtonLitPicture,
                        ButtonPicture, 0, BUTTON_OFF);
        auto* label = new TextInfo(places[i].text, size, TextSizes::Scaled(12, m_scale), 32, kButtonOff);
        label->SetFormat(37);
        label->SetTextColorOn(kButtonOn, COLOUR_NONE);
        label->SetTextColorOff(kButtonOff, COLOUR_NONE);
        made[i] = new CPushButtonShell(this, &info, nullptr, label, false, m_scale);
        made[i]->SetSortOrder(ContentSortOrder);
        // Every button is a child of the card; only those a player may press are shown.
        ShowControl(made[i], false);
    }
    m_nineButtons[0] = made[0];
    m_nineButtons[1] = made[1];
    m_doneButton = made[2];
    if (m_autoContinue <= 0)
        UnhideControl(m_doneButton);
}

void CScoreShell::CreateLists()
{
    const RECT boxes[3] = {{21, 155, 703, 294}, {21, 264, 703, 362}, {21, 352, 703, 396}};
    for (int i = 0; i < 3; ++i)
    {
        const RECT place = Place(boxes[i].left, boxes[i].top, boxes[i].right, boxes[i].bottom);
        const int size = TextSizes::Scaled(12, m_scale);
        ListBoxInfo* info = i == 1 ? new ScoreTextInfo(place, size, m_course, &m_backNine)
                                   : new ListBoxInfo("", place, size, 0, kWhite, COLOUR_NONE);
        info->SetTextColorOn(kBlack, COLOUR_NONE);
        info->SetTextColorOff(kBlack, COLOUR_NONE);
        info->SetLineOffset(static_cast<int>(kLineSpacing * m_scale));
        for (int width : kListCells)
            info->AddTabStop(static_cast<int>(width * m_scale));
        m_lists[i] = new CListBoxShell(this, info, kTitleText, TrackPicture, nullptr, m_scale);
        m_lists[i]->SetSortOrder(ContentSortOrder);
        ActivateControl(m_lists[i]);
    }
}

void CScoreShell::BuildHeaderFormat()
{
    const int gameType = m_settings ? static_cast<int>(m_settings->GameType()) : 0;
    CString money, round, handicap, grand;
    GetString(IsRankedGameType(gameType) || m_season ? kRankedMoneyTitleText : kMoneyTitleText, money);
    int roundText = kRoundTitleText;
    if (gameType == kRankedGameType)
        roundText = kRoundTitleSeason;
    else if (gameType == kOtherRankedGameType || gameType == kThirdGameType)
        roundText = kRoundTitleOther;
    GetString(roundText, round);
    GetString(kHandicapTitleText, handicap);
    GetString(kGrandTitleText, grand);
    // The texts come from the text library and may hold a "%": the fields are kept apart and the
    // hole numbers put in by the hole rows, never by a format made of them.
    m_headerFormat = money;
    m_headerFormat += "\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%s\t";
    m_headerFormat += round + "\t" + handicap + "\t" + grand;
}

void CScoreShell::ShowNineButtons()
{
    // The button that leads to the nine now shown goes; the other one is offered.
    CPushButtonShell* toShown = m_backNine ? m_nineButtons[0] : m_nineButtons[1];
    CPushButtonShell* toOther = m_backNine ? m_nineButtons[1] : m_nineButtons[0];
    if (toShown)
        HideControl(toShown);
    if (toOther && m_autoContinue <= 0)
        UnhideControl(toOther);
}

void CScoreShell::BuildHoleRows()
{
    const int r0 = (m_rounds - 1) * kHolesPerRound;
    const int f = m_backNine ? 10 : 1;
    const int e = m_backNine ? 1 : 10;

    const int gameType = m_settings ? static_cast<int>(m_settings->GameType()) : 0;
    CString money, round, handicap, grand, nine;
    GetString(IsRankedGameType(gameType) || m_season ? kRankedMoneyTitleText : kMoneyTitleText, money);
    int roundText = kRoundTitleText;
    if (gameType == kRankedGameType)
        roundText = kRoundTitleSeason;
    else if (gameType == kOtherRankedGameType || gameType == kThirdGameType)
        roundText = kRoundTitleOther;
    GetString(roundText, round);
    GetString(kHandicapTitleText, handicap);
    GetString(kGrandTitleText, grand);
    GetString(m_backNine ? kBackNineText : kFrontNineText, nine);
    m_headerText = money;
    for (int k = 0; k < kHolesPerNine; ++k)
    {
        CString cell;
        cell.Format("\t%d", f + k);
        m_headerText += cell;
    }
    m_headerText += "\t" + nine + "\t" + round + "\t" + handicap + "\t" + grand;
    if (m_texts[2])
        m_texts[2]->SetText(m_headerText);
    ShowNineButtons();

    // Tees 4 to 0, then par and the hole handicaps.
    CString rows[7];
    for (int row = 0; row < 7; ++row)
    {
        CString label;
        GetString(row < 5 ? kFirstTeeText + row : (row == 5 ? kParText : kHoleHandicapText), label);
        rows[row] = label + "\t";
        int shownSum = 0;
        int otherSum = 0;
        for (int k = 0; k < kHolesPerNine; ++k)
        {
            CHole* hole = CourseHole(m_course, r0 + f + k);
            CHole* other = CourseHole(m_course, r0 + e + k);
            auto value = [row](CHole* h)
            {
                if (!h)
                    return 0;
                if (row < 5)
                    return h->GetYards(4 - row);
                return row == 5 ? h->GetPar() : h->GetHandicap();
            };
            const int v = value(hole);
            shownSum += v;
            otherSum += value(other);
            CString cell;
            cell.Format("\t%d", v);
            rows[row] += cell;
        }
        if (row < 6)
        {
            CString sums;
            sums.Format("\t%d\t\t\t%d", shownSum, shownSum + otherSum);
            rows[row] += sums;
        }
    }
    if (m_lists[0])
    {
        m_lists[0]->GetListInfo()->SetText("");
        for (int row = 0; row < 5; ++row)
            m_lists[0]->AddString(rows[row]);
    }
    if (m_lists[2])
    {
        m_lists[2]->GetListInfo()->SetText("");
        m_lists[2]->AddString(rows[5]);
        m_lists[2]->AddString(rows[6]);
    }
}

void CScoreShell::RankTotals(const std::vector<int>& totals, std::vector<int>& ranks)
{
    ranks.assign(totals.size(), 0);
    int counter = 1;
    for (size_t i = 0; i < totals.size(); ++i)
    {
        int same = 0;
        for (size_t j = 0; j < totals.size(); ++j)
            if (j != i && totals[j] == totals[i])
                ++same;
        if (i > 0 && totals[i] != totals[i - 1])
            counter += 1;
        ranks[i] = same > 0 ? -counter : counter;
        if (i + 1 < totals.size() && totals[i + 1] != totals[i])
            counter += same;
    }
}

void CScoreShell::FillRecord(PlayerScoreData& record, CPlayer& player, int rank)
{
    std::memset(&record, 0, sizeof(record));
    const char* name = player.GetName();
    const char* text = name ? name : "";
    std::memcpy(record.m_name, text, strnlen(text, NameLength));
    const int gameType = m_settings ? static_cast<int>(m_settings->GameType()) : 0;
    const bool ranked = m_season || IsRankedGameType(gameType);
    record.m_position = static_cast<int16_t>(ranked ? rank : TeamNumber(&player));
    record.m_total = player.TotalScore();
    if (ranked)
    {
        int last = player.CurrentHoleNumber();
        const int running = (m_rounds - 1) * kHolesPerRound + last;
        if (player.GetAdjustedStrokes(running, true) == 0)
            --last;
        record.m_extra = static_cast<int8_t>(m_eventComplete || last < 1 ? -1 : last);
    }
    else
        record.m_extra = static_cast<int8_t>(player.GetLocalHandicap());
    int grand = 0;
    for (int k = 0; k < 72; ++k)
        record.m_strokes[k] = static_cast<uint16_t>(player.GetAdjustedStrokes(k + 1, true));
    for (int n = 0; n < 8; ++n)
    {
        int sum = 0;
        for (int k = 0; k < kHolesPerNine; ++k)
            sum += record.m_strokes[n * kHolesPerNine + k];
        record.m_nineTotals[n] = static_cast<uint16_t>(sum);
    }
    for (int r = 0; r < 4; ++r)
    {
        record.m_roundTotals[r] =
            static_cast<uint16_t>(record.m_nineTotals[2 * r] + record.m_nineTotals[2 * r + 1]);
        grand += record.m_roundTotals[r];
    }
    record.m_grandTotal = static_cast<uint16_t>(grand);
    record.m_mulligans = static_cast<uint8_t>(player.GetMulligansUsed());
    record.m_gimmies = static_cast<uint8_t>(player.GetGimmiesUsed());
    // A completed season tournament shows the money each golfer won in it; a ranked card shows
    // the round's strokes until then.
    if (m_season && m_eventComplete && m_settings)
    {
        SeasonCommand season;
        season.SelectTournament(m_settings->TournamentEvent());
        season.SelectPlayer(text);
        record.m_money = season.PlayerResultsMoney();
    }
    else
        record.m_money = ranked ? player.InScore() + player.OutScore() : player.GetWinnings();
}

bool CScoreShell::IsEarlierRoundShown() const
{
    return !m_playoffShown && m_settings && m_rounds < m_settings->Holes72();
}

CString CScoreShell::ResultCell(const PlayerScoreData& record) const
{
    CString cell;
    const auto found = m_extras.find(&record);
    const RowExtras* extras = found == m_extras.end() ? nullptr : &found->second;
    // A play-off's page tells how the play-off went for the golfer.
    if (m_playoffShown && extras)
    {
        const int text = extras->place.playoffBehind > 0 || !extras->place.finished ? kLostPlayoffText
                         : m_playoffDecided              ? kWonPlayoffText
                                                         : kInPlayoffText;
        GetString(text, cell);
        return cell;
    }
    // A page of a round before the one in play shows that round's own money and result; the
    // round in play the event's so far.
    const bool earlier = extras && IsEarlierRoundShown();
    const int round = m_rounds - 1;
    const bool skins = m_settings && m_settings->TypeOfPlay() == TYPEOFPLAY_SKINS;
    int money = record.m_money;
    if (earlier && m_settings->SideBets())
        money = extras->roundMoney[round];
    else if (earlier && skins)
        money = extras->roundResults[round];
    if (m_season && !m_eventComplete && m_settings)
        m_settings->GetScoreText(cell, money, true);
    else if (m_settings && m_settings->SideBets())
        PrintSideBetAmount(cell, money);
    else if (money < 1)
        cell = "-";
    else
        PrintMoney(cell, money);
    if (cell == "-" && m_settings)
    {
        const bool asStrokes = !skins;
        if (earlier)
            m_settings->GetRoundScoreText(cell, extras->roundResults[round], asStrokes);
        else
            m_settings->GetScoreText(cell, record.m_total, asStrokes);
    }
    // A golfer taken out of the round is marked so beside what it has.
    if (extras && !extras->place.finished)
        cell += kOutOfRoundMark;
    return cell;
}

void CScoreShell::FormatRow(CString& text, const PlayerScoreData& record) const
{
    const int a = m_rounds - 1;
    const int b = m_backNine ? kHolesPerNine : 0;
    const CString cell = ResultCell(record);
    char name[sizeof(record.m_name)];
    std::memcpy(name, record.m_name, sizeof(name));
    name[sizeof(name) - 1] = '\0';
    text.Format("%s\t%s", name, cell.GetString());
    // A play-off's page shows the play-off's strokes under the holes it played, the nine's and
    // the play-off's totals; the others the round's.
    const auto found = m_extras.find(&record);
    const bool playoff = m_playoffShown && found != m_extras.end();
    int nine = 0, all = 0;
    for (int h = 0; h < kHolesPerRound && playoff; ++h)
    {
        all += found->second.playoffStrokes[h];
        if (h >= b && h < b + kHolesPerNine)
            nine += found->second.playoffStrokes[h];
    }
    for (int k = 0; k < kHolesPerNine; ++k)
    {
        CString strokes;
        PrintPositiveNumber(strokes, playoff ? found->second.playoffStrokes[b + k]
                                             : record.m_strokes[a * kHolesPerRound + b + k]);
        text += "\t";
        text += strokes;
    }
    CString totals;
    if (playoff)
        totals.Format("\t%d\t%d", nine, all);
    else
        totals.Format("\t%d\t%d", static_cast<int>(record.m_nineTotals[a * 2 + (m_backNine ? 1 : 0)]),
                      static_cast<int>(record.m_roundTotals[a]));
    text += totals;
    CString handicap;
    PrintHandicap(handicap, record.m_extra, true);
    CString last;
    last.Format("\t%s\t%d", handicap.GetString(), static_cast<int>(record.m_grandTotal));
    text += last;
}

int CScoreShell::SortKey(const PlayerScoreData& record, const CString&) const
{
    const int a = m_rounds - 1;
    const int b = m_backNine ? kHolesPerNine : 0;
    switch (m_sortColumn)
    {
    case SORT_POSITION:
        return std::abs(static_cast<int>(record.m_position));
    case SORT_TOTAL:
    {
        // Golfers who did not finish, and those put out of a play-off, rank behind the others
        // whatever their totals.
        const auto found = m_extras.find(&record);
        if (found == m_extras.end())
            return record.m_total;
        return Round::PlaceKey(found->second.place, !m_settings || m_settings->ScoreLowToHigh());
    }
    case SORT_MONEY:
        return record.m_money;
    case SORT_EXTRA:
        return record.m_extra;
    case SORT_NINE_TOTAL:
        return record.m_nineTotals[a * 2 + (m_backNine ? 1 : 0)];
    case SORT_ROUND_TOTAL:
        return record.m_roundTotals[a];
    case SORT_GRAND_TOTAL:
        return record.m_grandTotal;
    default:
        if (m_sortColumn >= SORT_FIRST_HOLE && m_sortColumn < SORT_FIRST_HOLE + kHolesPerNine)
            return record.m_strokes[a * kHolesPerRound + b + (m_sortColumn - SORT_FIRST_HOLE)];
        return 0;
    }
}

void CScoreShell::InsertSorted(PlayerScoreData* record, const CString& text)
{
    const int key = SortKey(*record, text);
    size_t place = 0;
    if (m_sortColumn == SORT_NAME)
    {
        while (place < m_rowTexts.size() && std::strcmp(m_rowTexts[place], text) <= 0)
            ++place;
    }
    else
    {
        while (place < m_rowKeys.size() && m_rowKeys[place] <= key)
            ++place;
    }
    const auto at = static_cast<std::ptrdiff_t>(place);
    m_records.insert(m_records.begin() + at, record);
    m_rowTexts.insert(m_rowTexts.begin() + at, text);
    m_rowKeys.insert(m_rowKeys.begin() + at, key);
}

void CScoreShell::DeleteRecords()
{
    for (PlayerScoreData* record : m_records)
        delete record;
    m_records.clear();
    m_extras.clear();
    m_rowTexts.clear();
    m_rowKeys.clear();
}

void CScoreShell::BuildPlayerRows()
{
    DeleteRecords();
    if (!m_settings)
        return;
    // The engine sorts by rising team totals: the order the ranks are counted in.
    PlayerReferenceArray& selected = m_settings->GetSelectedPlayers();
    CPtrArray order;
    for (int i = 0; i < selected.GetSize(); ++i)
        order.Add(selected.GetAt(i));
    PlayerReference::SortByTeamScores(order);

    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    if (machine && machine->OnlineScoring())
    {
        SetCursor(LoadCursor(nullptr, kWaitCursor));
        return;
    }

    std::vector<CPlayer*> golfers;
    for (int i = 0; i < order.GetSize(); ++i)
    {
        auto* ref = static_cast<PlayerReference*>(order.GetAt(i));
        if (ref && ref->GetPlayer())
            golfers.push_back(ref->GetPlayer());
    }
    std::vector<int> totals;
    for (CPlayer* player : golfers)
        totals.push_back(player->TotalScore());
    std::vector<int> ranks;
    RankTotals(totals, ranks);

    // A play-off is decided once one side is left in it.
    std::vector<const void*> sidesIn;
    for (CPlayer* player : golfers)
    {
        const Round::Place place = PlaceOf(*m_settings, *player);
        if (place.finished && place.playoffBehind == 0 &&
            std::find(sidesIn.begin(), sidesIn.end(), Side(player)) == sidesIn.end())
            sidesIn.push_back(Side(player));
    }
    m_playoffDecided = sidesIn.size() == 1;

    const int watched = m_cardPlayer ? m_cardPlayer->Pairing() : -1;
    for (size_t i = 0; i < golfers.size(); ++i)
    {
        CPlayer* player = golfers[i];
        if (player->IsQuitter())
            continue;
        if (m_cardPlayer && player->Pairing() != watched)
            continue;
        auto* record = new PlayerScoreData;
        FillRecord(*record, *player, ranks[i]);
        RowExtras& extras = m_extras[record];
        extras.place = PlaceOf(*m_settings, *player);
        for (int r = 0; r < 4; ++r)
        {
            extras.roundResults[r] = player->GetRoundResult(r + 1);
            extras.roundMoney[r] = player->GetRoundMoney(r + 1);
        }
        for (int h = 0; h < kHolesPerRound; ++h)
            extras.playoffStrokes[h] = player->GetPlayoffStrokes(h + 1);
        CString text;
        FormatRow(text, *record);
        InsertSorted(record, text);
    }
}

void CScoreShell::ResortRecords()
{
    std::vector<PlayerScoreData*> records;
    records.swap(m_records);
    m_rowTexts.clear();
    m_rowKeys.clear();
    for (PlayerScoreData* record : records)
    {
        CString text;
        FormatRow(text, *record);
        InsertSorted(record, text);
    }
}

void CScoreShell::FillPlayerList()
{
    CListBoxShell* list = m_lists[1];
    if (!list)
        return;
    const int top = list->GetTopLine();
    list->GetListInfo()->SetText("");
    const int count = static_cast<int>(m_rowTexts.size());
    for (int i = 0; i < count; ++i)
        list->AddString(m_rowTexts[static_cast<size_t>(m_ascending ? i : count - 1 - i)]);
    list->TopLine(top);
    list->SyncScrollBar();
}

void CScoreShell::ShowCoursePicture()
{
    delete m_pictureAnimation;
    m_pictureAnimation = nullptr;
    CString path;
    if (m_settings)
        if (CourseInfoC* info = m_settings->GetCourseInfo())
            path = info->GetPictureFile();
    const char* file = nullptr;
    if (!path.IsEmpty() && _access(path, 0) == 0)
        file = path;
    else if (_access(kFallbackCoursePicture, 0) == 0)
        file = kFallbackCoursePicture;
    if (!file || !m_pictureTexture.LoadFromFile(file, 0))
        return;
    const POINT at{static_cast<LONG>((m_cardX + 10) * m_scale), static_cast<LONG>((m_cardY + 46) * m_scale)};
    m_pictureAnimation =
        new ShowAnimate(new PassedSurfaceFrame(&m_pictureTexture, at, m_scale * 0.55f), ContentSortOrder);
    AddBackgroundAnimation(m_pictureAnimation);
}

void CScoreShell::SetNotice(const CString& text)
{
    m_noticeText = text;
    if (m_notice)
        m_notice->SetText(text);
    else if (m_laidOut && !text.IsEmpty())
    {
        // The card's other texts are playing already: this one is shown as it comes.
        const int size = TextSizes::Scaled(12, m_scale);
        auto* info =
            new TextInfo(text, Place(kNoticeBox.left, kNoticeBox.top, kNoticeBox.right, kNoticeBox.bottom),
                         size, 36, kBlack);
        info->SetTextColorOn(kBlack, COLOUR_NONE);
        info->SetTextColorOff(kBlack, COLOUR_NONE);
        m_notice = new AnimatedText(info);
        m_notice->SetSortOrder(ContentSortOrder);
        ShowAnimation(m_notice);
    }
}

CString CScoreShell::GetNotice() const
{
    return m_noticeText;
}

void CScoreShell::DeleteAnimations()
{
    delete m_notice;
    m_notice = nullptr;
    delete m_background;
    m_background = nullptr;
    delete m_pictureAnimation;
    m_pictureAnimation = nullptr;
    for (AnimatedText*& text : m_texts)
    {
        delete text;
        text = nullptr;
    }
}

int CScoreShell::Deactivate()
{
    DeleteAnimations();
    // The lists and buttons are children and go with the card.
    for (CListBoxShell*& list : m_lists)
        list = nullptr;
    m_nineButtons[0] = m_nineButtons[1] = nullptr;
    m_doneButton = nullptr;
    return CGameScreen::Deactivate();
}

bool CScoreShell::Tick()
{
    const int command = GetCommand();
    bool handled = true;
    if (command == SCORE_TOGGLE_NINE)
    {
        m_backNine = !m_backNine;
        BuildHoleRows();
        ResortRecords();
        FillPlayerList();
    }
    else if (command == SCORE_REFRESH)
        FillPlayerList();
    else if (command >= SORT_NAME && command <= SORT_GRAND_TOTAL)
    {
        if (command == m_sortColumn)
            m_ascending = !m_ascending;
        else
        {
            m_sortColumn = command;
            m_ascending = command == SORT_TOTAL ? (m_settings ? m_settings->ScoreLowToHigh() : true) : true;
            ResortRecords();
        }
        FillPlayerList();
        SetFocusShell(nullptr);
    }
    else
    {
        handled = false;
        if (command == SCORE_DONE)
            OnDone();
    }
    if (!handled && m_laidOut && m_autoContinue > 0 && m_clock.Since(0) > static_cast<DWORD>(m_autoContinue))
        OnDone();
    return CGameScreen::Tick();
}

bool CScoreShell::OnKey(ShellEvent* event)
{
    CListBoxShell* list = m_lists[1];
    if (!event || event->message != WM_KEYDOWN || !list)
        return CGameScreen::OnKey(event);
    const int selected = list->GetSelection();
    switch (event->x)
    {
    case VK_LEFT:
    case VK_UP:
        list->SetSelection(selected <= 0 ? 0 : selected - 1, true);
        return true;
    case VK_RIGHT:
    case VK_DOWN:
        list->SetSelection(selected < 0 ? 0 : selected + 1, true);
        return true;
    case VK_PRIOR:
    case VK_NEXT:
        // An event's card opens on the round in play (a play-off's on the play-off); Page Up
        // shows the page before it, Page Down the page after, back to the last.
        if (ShowPage(GetPage() + (event->x == VK_PRIOR ? -1 : 1)))
            return true;
        return CGameScreen::OnKey(event);
    default:
        return CGameScreen::OnKey(event);
    }
}

CString CScoreShell::TitleText() const
{
    CString title;
    GetString(kTitleText, title);
    CString named;
    // A play-off's page says so; an event's card names the round it shows.
    if (m_playoffShown)
    {
        CString word;
        GetString(kPlayoffTitleText, word);
        named.Format("%s - %s", title.GetString(), word.GetString());
        return named;
    }
    if (!m_settings || m_settings->Holes72() < 1)
        return title;
    CString word;
    GetString(kRoundWordText, word);
    named.Format("%s - %s %d", title.GetString(), word.GetString(), static_cast<int>(m_rounds));
    return named;
}

int CScoreShell::GetPageCount() const
{
    const int rounds = m_settings && m_settings->Holes72() > 1 ? m_settings->Holes72() : 1;
    return m_settings && m_settings->InSuddenDeath() ? rounds + 1 : rounds;
}

bool CScoreShell::ShowPage(int page)
{
    if (!m_laidOut || page < 1 || page > GetPageCount() || page == GetPage())
        return false;
    const int rounds = m_settings && m_settings->Holes72() > 1 ? m_settings->Holes72() : 1;
    m_playoffShown = page > rounds;
    m_rounds = m_playoffShown ? rounds : page;
    if (m_texts[0])
        m_texts[0]->SetText(TitleText());
    BuildHoleRows();
    ResortRecords();
    FillPlayerList();
    return true;
}

bool CScoreShell::ShowRound(int round)
{
    const int inPlay = m_settings ? m_settings->Holes72() : 0;
    if (round < 1 || round > inPlay)
        return false;
    return ShowPage(round);
}

UINT CScoreShell::GetLayer()
{
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    if (kernel && kernel->RenderManager()->ViewsOnTop())
        return ViewsOnTopLayer;
    return CGameScreen::GetLayer();
}

int CScoreShell::GetHelpIdAtPoint(POINT* point, int)
{
    return CGameScreen::GetHelpIdAtPoint(point, HelpTopic);
}

bool CScoreShell::OnForward()
{
    return OnDone();
}

bool CScoreShell::OnBack()
{
    return true;
}

bool CScoreShell::LocalHumanLeads()
{
    PlayerReferenceArray& selected = m_settings->GetSelectedPlayers();
    PlayerReference::SortByTeamScores(selected);
    const int count = selected.GetSize();
    int teamSize = m_settings->TypeOfPlayTeamSize();
    if (teamSize < 1)
        teamSize = 1;
    // The engine sorts by rising totals: the best end is the front when low scores win. Golfers
    // put out of a play-off are out of the lead, whatever their totals.
    const bool lowWins = m_settings->ScoreLowToHigh();
    for (int n = 0, leaders = 0; leaders < teamSize && n < count; ++n)
    {
        CPlayer* player = GolferAt(selected, lowWins ? n : count - 1 - n);
        if (!player)
            continue;
        const Round::Place place = PlaceOf(*m_settings, *player);
        if (!place.finished || place.playoffBehind > 0)
            continue;
        if (player->IsLocalHuman())
            return true;
        ++leaders;
    }
    return false;
}

void CScoreShell::StartPlayoff()
{
    m_settings->InSuddenDeath(true);
    PlayerReferenceArray& selected = m_settings->GetSelectedPlayers();
    bool human = false;
    for (int i = selected.GetSize() - 1; i >= 0; --i)
    {
        CPlayer* player = GolferAt(selected, i);
        const Round::Place place = player ? PlaceOf(*m_settings, *player) : Round::Place();
        if (player && place.result == m_leadScore && place.finished && place.playoffBehind == 0)
        {
            player->ResetStrokes();
            if (player->IsAIGolfer())
                AICalcAbility::InitNewRound(static_cast<AIGolfer*>(player));
            else
                human = true;
            player->Pairing(0);
            player->SetRunningHoleNumber(m_settings->FirstHoleNumber());
            continue;
        }
        delete selected.GetAt(i);
        selected.RemoveAt(i);
    }
    m_settings->WatchGroup(human ? 0 : -1);
    m_settings->GameOver(false);
    SetResult(APP_REPLAY_LEVEL);
}

int CScoreShell::DecideEndOfRound()
{
    if (!m_endOfRound || !m_settings)
        return 0;
    const int rounds = m_settings->Holes72();
    bool won = false;
    if (m_settings->GetSelectedPlayers().GetSize() > 1)
    {
        if (m_season)
            won = m_eventComplete && LocalHumanLeads();
        else
            won = m_settings->Tournament() && (rounds == 0 || rounds == 4) && LocalHumanLeads();
    }
    if (rounds >= 1 && rounds <= 3)
    {
        // The next round of the event: its holes are numbered on from this one's, and the settings
        // carry the round, so that a saved game and the other machines of a network game know it.
        m_settings->NextEventRound();
        return APP_NEW_PIN_PLACEMENTS;
    }
    if (m_tied && PlayoffOnTie(*m_settings))
    {
        if (!m_settings->InSuddenDeath())
            CErrorCommand().Show(kPlayoffText, kNoticeCaption, MB_OK);
        StartPlayoff();
        return APP_REPLAY_LEVEL;
    }
    if (won)
        return APP_MOVIE_1254;
    if (m_settings->IsPlayNowGame())
        return APP_PLAY_NOW_FINISH;
    return CErrorCommand().Show(kPlayAgainText, kPlayAgainCaption, MB_YESNO) == IDYES ? APP_ZIDE_ROUND
                                                                                      : APP_ZIDE_EXIT;
}

bool CScoreShell::OnDone()
{
    if (m_endOfRound)
        SetResult(DecideEndOfRound());
    return CGameScreen::OnDone();
}
