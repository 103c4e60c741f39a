#pragma once
// The scorecard: the watched group's strokes of the round in play, nine holes at a time, under the
// course's yardages from five tees, the par and the hole handicaps. The player switches between
// the nines, sorts the golfers by any column and closes it. At the end of a round its Done decides
// what comes next: the next 18 holes of a four-round event, a sudden-death playoff, the winner's
// movie, the Play Now finish, or the question whether to play again. Only one card exists at a
// time; the top shell shows that one again instead of building a second.

#include "Game/Framework/GameScreen.h"
#include "Engine/Round/Scoring.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/DXWrap/Texture.h"
#include "Platform/Mfc/Types.h"
#include "Platform/Utils/StampClock.h"

#include <cstdint>
#include <map>
#include <vector>

class AnimatedText;
class CCourse;
class CGameSettings;
class CListBoxShell;
class CPlayer;
class CPushButtonShell;
class ShowAnimate;

#pragma pack(push, 1)
// One listed golfer.
struct PlayerScoreData
{
    char m_name[18];    // at most 17 characters and the terminating zero
    int16_t m_position; // season rank (below 0 when shared), else the team's number
    int32_t m_total;    // the golfer's total score
    int8_t m_extra;     // season: the last hole played (-1 none or event complete); else handicap
    uint16_t m_strokes[72];
    uint16_t m_nineTotals[8];
    uint16_t m_roundTotals[4];
    uint16_t m_grandTotal;
    uint8_t m_mulligans;
    uint8_t m_gimmies;
    int32_t m_money;
};
#pragma pack(pop)
static_assert(sizeof(PlayerScoreData) == 201, "the golfer record is packed");

// The layout of the golfer list: it keeps the course and the card's back-nine flag for the cells
// of the holes; the rows are drawn as plain list rows.
class ScoreTextInfo : public ListBoxInfo
{
public:
    ScoreTextInfo(const RECT& rect, int size, CCourse* course, const bool* backNine);

    CCourse* GetCourse() const { return m_course; }
    const bool* GetBackNineFlag() const { return m_backNine; }

private:
    CCourse* m_course;
    const bool* m_backNine;
};

class CScoreShell : public CGameScreen
{
public:
    enum : int
    {
        SCORE_TOGGLE_NINE = 102,
        SCORE_REFRESH = 24061,
        SCORE_DONE = 24081,
        // The sort columns: name, position, total, money, extra, the nine holes shown, the nine's
        // total, the round's total and the grand total.
        SORT_NAME = 201,
        SORT_POSITION = 202,
        SORT_TOTAL = 203,
        SORT_MONEY = 204,
        SORT_EXTRA = 205,
        SORT_FIRST_HOLE = 206,
        SORT_NINE_TOTAL = 215,
        SORT_ROUND_TOTAL = 216,
        SORT_GRAND_TOTAL = 217,
        HelpTopic = 58,
        ViewsOnTopLayer = 50,
        CardPicture = 12100,
        TrackPicture = 12101,
        ButtonPicture = 12132,
        ButtonLitPicture = 12133,
        CardOriginX = 50,
        CardOriginY = 70,
        ContentSortOrder = 10,
        NameLength = 17,
    };

    CScoreShell(CCourse* course, CPlayer* cardPlayer);
    ~CScoreShell() override;

    // The card that exists now, or null.
    static CScoreShell* GetCurrent() { return s_current; }

    void SetEndOfRound() { m_endOfRound = true; }
    bool IsEndOfRound() const { return m_endOfRound; }
    // Closes the card by itself that many seconds after it was laid out, and shows no buttons.
    void SetAutoContinue(int seconds) { m_autoContinue = seconds * 1000; }
    int GetAutoContinue() const { return m_autoContinue; }

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool OnKey(ShellEvent* event) override;
    UINT GetLayer() override;
    int GetHelpIdAtPoint(POINT* point, int defaultId) override;
    bool OnForward() override;
    bool OnBack() override;
    bool OnDone() override;

    // The row text of a golfer for the round and nine shown.
    void FormatRow(CString& text, const PlayerScoreData& record) const;
    // The key a record is sorted by in the sort column.
    int SortKey(const PlayerScoreData& record, const CString& text) const;
    // Season ranks over totals in board order: ties share a negative rank, and the next rank
    // skips the places they took (70, 71, 71, 72 rank 1, -2, -2, 4).
    static void RankTotals(const std::vector<int>& totals, std::vector<int>& ranks);

    // What Done chooses at the end of a round (the result the top shell acts on); it may ask the
    // player and may start a playoff. 0 when the card is not at the end of a round.
    int DecideEndOfRound();
    // The lead among the selected golfers (golfers put out of a play-off, or who did not finish,
    // are out of it): answers whether another side shares it, with the lead score.
    static bool FindLead(CGameSettings& settings, int& leadScore);
    // Where a golfer stands in the card's order: whether it finished, how far behind it was put
    // out of a play-off, and its total (the event's so far in a four-round event).
    static Round::Place PlaceOf(CGameSettings& settings, const CPlayer& player);
    // Whether a round's tie for the lead goes on to a sudden-death play-off under these rules.
    static bool PlayoffOnTie(CGameSettings& settings);

    bool IsBackNine() const { return m_backNine; }
    bool IsAscending() const { return m_ascending; }
    int GetSortColumn() const { return m_sortColumn; }
    bool IsLeadTied() const { return m_tied; }
    int GetLeadScore() const { return m_leadScore; }
    int GetRounds() const { return m_rounds; }
    // Shows round r (1 to the round in play) of a four-round event; false, changing nothing, for
    // any other round or outside an event.
    bool ShowRound(int round);
    // The card's pages: the rounds of an event (a round of its own is one), then a play-off's
    // page once one is played. The card opens on the last.
    int GetPageCount() const;
    int GetPage() const { return m_playoffShown ? m_rounds + 1 : m_rounds; }
    bool ShowPage(int page);
    bool IsPlayoffShown() const { return m_playoffShown; }
    // The card's title: an event's names the round shown, a play-off's page the play-off.
    CString TitleText() const;
    // A line under the card that tells the player something the card itself does not (the next
    // round of a network event has begun elsewhere); an empty text takes it away.
    void SetNotice(const CString& text);
    CString GetNotice() const;
    const std::vector<PlayerScoreData*>& GetRecords() const { return m_records; }
    const std::vector<CString>& GetRowTexts() const { return m_rowTexts; }
    const std::vector<int>& GetRowKeys() const { return m_rowKeys; }
    CListBoxShell* GetYardageList() const { return m_lists[0]; }
    CListBoxShell* GetPlayerList() const { return m_lists[1]; }
    CListBoxShell* GetParList() const { return m_lists[2]; }
    CPushButtonShell* GetNineButton(int which) const { return m_nineButtons[which]; }
    CPushButtonShell* GetDoneButton() const { return m_doneButton; }
    const CString& GetHeaderText() const { return m_headerText; }
    // The course rating line under the card.
    AnimatedText* GetTitle() const { return m_texts[0]; }
    AnimatedText* GetRatingLine() const { return m_texts[3]; }
    // The course's picture in the frame at the card's top left, or null when there is none.
    ShowAnimate* GetCoursePicture() const { return m_pictureAnimation; }

private:
    RECT Place(int left, int top, int right, int bottom) const;
    void ComputeLead();
    void LayOut();
    AnimatedText* MakeText(const RECT& box, const char* text, int size, int format, int fontSize);
    void CreateButtons();
    void CreateLists();
    void BuildHeaderFormat();
    void BuildHoleRows();
    void BuildPlayerRows();
    // Writes the end-of-round card's rows (name and money or score cell) to the trace.
    void TraceFinalCard();
    void FillRecord(PlayerScoreData& record, CPlayer& player, int rank);
    // The money or score cell of a row on the page shown.
    CString ResultCell(const PlayerScoreData& record) const;
    // Whether the page shown is a round before the one in play (it shows that round's own result).
    bool IsEarlierRoundShown() const;
    void InsertSorted(PlayerScoreData* record, const CString& text);
    void ResortRecords();
    void FillPlayerList();
    void ShowNineButtons();
    void ShowCoursePicture();
    void DeleteRecords();
    void DeleteAnimations();
    void StartPlayoff();
    bool LocalHumanLeads();
    bool IsSeasonCard() const { return m_season; }

    static CScoreShell* s_current;

    float m_scale;
    CString m_headerFormat;
    CString m_headerText;
    CListBoxShell* m_lists[3] = {nullptr, nullptr, nullptr};
    CPushButtonShell* m_nineButtons[2] = {nullptr, nullptr}; // texts 24080 (back nine) and 24079
    CPushButtonShell* m_doneButton = nullptr;
    AnimatedText* m_texts[4] = {nullptr, nullptr, nullptr, nullptr};
    AnimatedText* m_notice = nullptr;
    CString m_noticeText;
    int32_t m_cardX = CardOriginX;
    int32_t m_cardY = CardOriginY;
    ShowAnimate* m_background = nullptr;
    CachableTextureC m_pictureTexture;
    ShowAnimate* m_pictureAnimation = nullptr;
    CGameSettings* m_settings;
    bool m_backNine = false;
    bool m_ascending;
    bool m_endOfRound = false;
    int32_t m_rounds = 1;
    int32_t m_sortColumn = SORT_TOTAL;
    bool m_tied = false;
    int32_t m_leadScore = 0;
    CPlayer* m_cardPlayer;
    CCourse* m_course;
    std::vector<PlayerScoreData*> m_records;
    std::vector<CString> m_rowTexts;
    std::vector<int> m_rowKeys;
    // What a row needs beyond the golfer's record: its place in the card's order, and each
    // round's own result and money and the play-off's strokes, for the pages.
    struct RowExtras
    {
        Round::Place place;
        int roundResults[4] = {0, 0, 0, 0};
        int roundMoney[4] = {0, 0, 0, 0};
        int playoffStrokes[18] = {};
    };
    std::map<const PlayerScoreData*, RowExtras> m_extras;
    // A play-off decided: one side is left in it.
    bool m_playoffDecided = false;
    bool m_playoffShown = false;
    int32_t m_autoContinue = -1;
    StampClock m_clock;
    bool m_season = false;
    bool m_eventComplete = false;
    bool m_laidOut = false;
};
