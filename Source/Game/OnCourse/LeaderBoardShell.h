#pragma once
// The tournament leaderboard laid over the running level: one row per golfer of every group of the
// round, best total first (the lowest score to par, or the most points, money or holes up, as the
// type of play gives it), with the hole each golfer has reached and the round's score to par
// ("-" for a golfer who has not begun the round). It rebuilds its rows every five seconds while
// it is open and closes by its button, Tab, forward or an automatic close.

#include "Game/Framework/GameScreen.h"
#include "Engine/Round/Scoring.h"
#include "Platform/Mfc/Types.h"
#include "Platform/Utils/StampClock.h"

#include <cstdint>
#include <vector>

class AnimatedText;
class CGameSettings;
class CListBoxShell;
class CPlayer;
class ShowAnimate;

#pragma pack(push, 1)
// One row of the board.
struct LeaderboardData
{
    char m_name[18]; // at most 17 characters and the terminating zero
    int32_t m_total; // what the board ranks by: the score to par, or the type of play's result
    int32_t m_round; // the round's score to par so far
    uint16_t m_hole; // the hole reached in the round, 0 before the golfer has begun it
};
#pragma pack(pop)

class CLeaderBoardShell : public CGameScreen
{
public:
    enum : int
    {
        CMD_REBUILD = 1,
        CMD_CLOSE = 24057,
        ListCommand = 24052,
        RefreshTimer = 101,
        RefreshInterval = 5000,
        BoardPicture = 12130,
        TrackPicture = 12131,
        ButtonPicture = 12132,
        ButtonLitPicture = 12133,
        TitleText = 24050,
        RoundText = 24051,
        FirstHeadingText = 24052,
        CloseText = 24057,
        OriginX = 200,
        OriginY = 100,
        ViewsOnTopLayer = 50,
        ContentSortOrder = 10,
        NameLength = 17,
        Captions = 8,
    };

    explicit CLeaderBoardShell(CShell* owner);
    ~CLeaderBoardShell() override;

    // Closes the board by itself that many seconds after it was built (0 or below: never).
    void SetAutoContinue(int seconds);

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool OnKey(ShellEvent* event) override;
    bool OnTimer(int id) override;
    UINT GetLayer() override;
    bool OnForward() override;
    bool OnDone() override;

    // Reads every golfer of every game again into the row lists and refills the list.
    void RebuildRows();
    // Puts a row in after every row that stands above it or level with it (ties keep the order in
    // which they came), in the card's order: golfers taken out of the round, and in a play-off those
    // put out of it (the earlier out, the further), behind the others whatever their totals; then
    // the total, the lowest first when lowWins. The board owns the record from then on.
    void InsertSorted(LeaderboardData* record, const CString& text, const Round::Place& place,
                      bool lowWins = true);
    // Shows the rows in the list with their ranks, keeping the list scrolled where it was.
    void FillList();

    // "\t<name>\t<hole>\t<round>\t<total>", the scores to par; a golfer who has not begun the
    // round shows "-" for its hole and its round.
    static void FormatLeaderboardRow(CString& text, const LeaderboardData& record);
    // The same with the total as the game's type of play gives it (the score to par where the
    // board ranks by it; points, money or a match's standing).
    static void FormatLeaderboardRow(CString& text, const LeaderboardData& record, const CGameSettings& settings);
    // The row of one golfer; the name is cut to what the record holds. The round is the one the
    // settings play (its first hole on the golfers' cards: 1, 19, 37 or 55 in an event), and the
    // total is the score to par where the board ranks by it.
    static void MakeRecord(LeaderboardData& record, const CPlayer& player,
                           const CGameSettings* settings = nullptr);
    // The round the board names: a season tournament's round, a four-round event's, else the first.
    static int RoundInPlay(const CGameSettings& settings);
    // Puts the ranks in front of rows that are in board order: the rank counts up whenever a row's
    // last field (its total) differs from the row before; a row that ties the one before has none.
    static void RankRows(const std::vector<CString>& rows, std::vector<CString>& ranked);

    int GetAutoClose() const { return m_autoClose; }
    // Title, course, round and the five headings (null before the board is built).
    AnimatedText* GetCaption(int which) const
    {
        return which >= 0 && which < Captions ? m_captions[which] : nullptr;
    }
    CListBoxShell* GetList() const { return m_list; }
    const std::vector<LeaderboardData*>& GetRecords() const { return m_records; }
    const std::vector<CString>& GetRowTexts() const { return m_rowTexts; }
    const std::vector<int>& GetRowKeys() const { return m_rowKeys; }

private:
    RECT Place(int left, int top, int right, int bottom) const;
    void CreateCaptions();
    void CreateList();
    void CreateCloseButton();
    void DeleteRecords();
    void DeleteAnimations();

    float m_scale;
    int32_t m_originY = OriginY;
    int32_t m_originX = OriginX;
    CListBoxShell* m_list = nullptr;
    bool m_numbered = true;
    int32_t m_sortMode = 0;
    std::vector<LeaderboardData*> m_records;
    std::vector<CString> m_rowTexts;
    std::vector<int> m_rowKeys;
    std::vector<Round::Place> m_rowPlaces;
    ShowAnimate* m_background = nullptr;
    AnimatedText* m_captions[Captions] = {};
    int32_t m_autoClose = -1;
    StampClock m_clock;
};
