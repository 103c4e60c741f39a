#pragma once
// The engine's season service. The engine holds the seasons it has in memory (loaded from their
// ".gsf" files in the folder InstallDir names, or made with Create); a SeasonCommand is a small
// object built where needed, with its own selection of season, tournament, round and golfer,
// which the other operations use. Indexes count from 0; -1 means none. Int answers other than
// indexes: non-zero means success.
//
// A season is a list of tournaments; each tournament refers to rounds of the season's round list
// (course, rules, conditions, weather, cut), admits golfers by its eligibility entries, pays its
// purse by finishing position, and keeps every golfer's strokes round by round. Standings,
// positions, money and the season's statistics are worked out from those strokes.
//
// A new command starts on season 0 and, when that season has one, on the tournament being played
// and its round (what the round, the scorecard and the golfer checks of a season game ask about).

#include "Engine/Commands.h"
#include "Platform/Win/Guid.h"

#include <cstdint>
#include <string>

class SeasonCommand : public CGolfCommand
{
public:
    explicit SeasonCommand(int season = 0);

    // Statistic kinds of PlayerStats and PlayerStatsRanking.
    enum StatType : int
    {
        STAT_SCORING_AVERAGE = 1,  // strokes per 18 holes (lower is better)
        STAT_PUTTS_PER_HOLE = 2,   // (lower is better)
        STAT_DRIVING_DISTANCE = 3, // yards per counted drive
        STAT_DRIVING_ACCURACY = 4, // percent of drives on the fairway
        STAT_GREENS_IN_REG = 5,    // percent of greens reached in regulation
        STAT_BIRDIES = 6,          // birdies and better, counted
        STAT_MONEY = 7,            // money won
        STAT_ROUNDS = 8,           // rounds played
        STAT_WINS = 9,             // tournaments won (ties for first count)
        STAT_CUTS_MADE = 10,       // percent of cuts made; -1 when no event played had a cut
        STAT_TOP_TEN = 11,         // finishes in the first ten
        STAT_FIRST = STAT_SCORING_AVERAGE,
        STAT_LAST = STAT_TOP_TEN,
    };
    // Eligibility kind of the tournament editor: the golfer must be among the first `count` of the
    // season's money list won in tournaments of the entry's event type (see TournamentEligibility).
    static constexpr int ELIGIBILITY_MONEY_LIST = 6;
    static constexpr int kNumEventTypes = 8;
    static constexpr int kMaxSeasonName = 35;
    static constexpr int kMaxRoundsPerTournament = 6;

    // ----- Selection -----
    int Select(int season);
    int SelectTournament(int tournament);
    int SelectRound(int round);
    int SelectPlayer(int player);
    // By name, compared regardless of case; -1 (none) when the season has no such golfer.
    int SelectPlayer(const char* name);
    int GetSeasonId() const { return m_season; }
    int GetTournamentId() const { return m_tournament; }
    int GetRoundId() const { return m_round; }
    int GetPlayerId() const { return m_player; }

    // ----- Seasons -----
    // The folder of the season files (no final separator). The seasons that come with the game
    // are put there the first time it is made.
    const char* InstallDir();
    // A new empty season; answers its index, which becomes the selection.
    int Create();
    // Loads "<InstallDir>/<name>.gsf" (the name without folder or extension) in place of a season
    // of the same name in memory, or as a new one; selects it, its tournament being played and
    // that tournament's round. 0, with GetLastError saying why and nothing in memory changed, for
    // a name that cannot be a file name, a missing file or a damaged one.
    int LoadFromFile(const char* name);
    // Writes the selected season to its file, atomically (a failure leaves the old file whole).
    int SaveToFile();
    // Deletes the selected season's file; the season stays in memory.
    int RemoveFileOnly();
    // Forgets the selected season, and deletes its file too when withFile is true.
    int Remove(bool withFile);
    // Forgets every season in memory (no file is touched).
    void RemoveAll();
    const char* Name();
    // Names the selected season. 0 for a name that cannot be a file name: empty (allowed only to
    // clear it), over kMaxSeasonName bytes, with a path separator, "..", a control character or a
    // character a file name of another system cannot carry.
    int Name(const char* name);
    bool IsValidSeason();
    // Every tournament of the season has been played.
    bool IsCompleted();
    // Makes the selected season a statistics view: tournaments merged into it keep their results.
    int ViewAsStats();
    // Adds the tournaments, rounds and results of a season file to the selected season (a
    // statistics view).
    int MergeFromFile(const char* name);
    // The season name of a file name: cut at its first ".gsf", found regardless of case ("" when
    // the file name has none).
    static std::string SeasonNameOfFile(const char* fileName);

    // ----- Tournaments -----
    int NumTournaments();
    // Appends a new tournament and selects it; answers its index (-1 without a season).
    int TournamentAdd();
    // A working copy of the selected tournament with copies of its rounds, placed right after it
    // and selected; answers its index.
    int TournamentCopy();
    // Puts the selected (working) tournament in place in the schedule; answers its index.
    int TournamentReplace();
    // Removes the selected tournament, its rounds and its eligibility; nothing stays selected.
    int TournamentRemove();
    const char* TournamentName();
    int TournamentName(const char* name);
    int TournamentEventType();
    int TournamentEventType(int eventType);
    int TournamentPrizesPurse();
    int TournamentPrizesPurse(int purse);
    int TournamentDateMonth();
    int TournamentDateMonth(int month);
    int TournamentDateDay();
    int TournamentDateDay(int day);
    int TournamentDateYear();
    int TournamentDateYear(int year);
    // The computer golfer group the tournament is played against ("" for none).
    const char* TournamentOpponents();
    int TournamentOpponents(const char* group);
    // The schedule row of the selected tournament: date, name and course, tab-separated. Every
    // tournament has one; 0 only when no tournament is selected.
    const char* TournamentDescription();
    bool IsTournamentInProgress();
    bool IsTournamentCompleted();
    // The round being played or next to play, from 1 (0 without a tournament).
    int TournamentCurrentRound();
    int TournamentNumRounds();

    // ----- Round references of the selected tournament -----
    // The round (an index of the season's rounds) the tournament plays n-th, from 1; below 0 when
    // it has no such round.
    int TournamentRoundReference(int n);
    int TournamentAddRoundReference(int round);
    int TournamentRemoveRoundReference(int round);

    // ----- Eligibility of the selected tournament -----
    // Answers the new entry's index, below 0 when refused (unknown kind, count below 1, an event
    // type outside 0-7, or too many entries).
    int TournamentAddEligibility(int kind, int count, int flag, int eventType);
    int TournamentRemoveAllEligibilities();
    // Removes one entry (an index past the end removes the last one); answers how many are left.
    int TournamentRemoveEligibility(int index);
    // Whether the golfer may play the selected tournament (0: not eligible): admitted by one of
    // its entries (none: everyone), and, in a tournament under way, not out of it by the cut.
    int TournamentEligibility(const char* name);
    // Passes over the tournament being played when its eligibility keeps out the golfers who would
    // play it: it is over with nobody in it (no results, no money) and the season goes on with its
    // next event, which the command then has selected. Refused (0) for a tournament under way or
    // over, one with no eligibility entries (it admits everyone), and any tournament but the one
    // being played.
    int TournamentPassOver();

    // ----- Rounds (the season's round list) -----
    // A new round with the default rules; answers its index and selects it.
    int RoundAdd();
    // Removes the selected round and every tournament's reference to it (later rounds move one
    // place up); nothing stays selected.
    int RoundRemove();
    bool IsValidRound();
    const char* RoundCourseName();
    int RoundCourseName(const char* name);
    GUID RoundCourseGUID();
    int RoundCourseGUID(const GUID& guid);
    int RoundRulesTypeOfPlay();
    int RoundRulesTypeOfPlay(int type);
    // 1 front nine, 2 back nine, 3 eighteen holes.
    int RoundRulesNumHoles();
    int RoundRulesNumHoles(int holes);
    // In the layout of the game settings' rules flag word.
    uint32_t RoundRulesOfPlay();
    int RoundRulesOfPlay(uint32_t rules);
    int RoundRulesMulligans();
    int RoundRulesMulligans(int mulligans);
    int RoundRulesGimmieDistance();
    int RoundRulesGimmieDistance(int distance);
    // Conditions: 0 means not fixed.
    int RoundConditionsGreenSpeed();
    int RoundConditionsGreenSpeed(int speed);
    int RoundConditionsRoughLength();
    int RoundConditionsRoughLength(int length);
    int RoundConditionsWindFactor();
    int RoundConditionsWindFactor(int wind);
    int RoundConditionsSkyType();
    int RoundConditionsSkyType(int sky);
    int RoundConditionsFairwayCondition();
    int RoundConditionsFairwayCondition(int condition);
    float RoundConditionsGreenSpeedFactor();
    int RoundConditionsGreenSpeedFactor(float factor);
    // The editor's list rows, kept with the round.
    int RoundUIConditionsSelection();
    int RoundUIConditionsSelection(int row);
    int RoundUIWeatherSelection();
    int RoundUIWeatherSelection(int row);
    int RoundUICutSelection();
    int RoundUICutSelection(int row);
    int RoundUIEligibilitySelection();
    int RoundUIEligibilitySelection(int row);
    // The cut made before the round is played: the golfers within the first percentage of the
    // field, the first number of golfers (ties at the line kept), or within the strokes of the
    // lead go on; a value of 0 asks nothing; all three 0: no cut.
    int RoundCutPercentage();
    int RoundCutPercentage(int percentage);
    int RoundCutNumPlayers();
    int RoundCutNumPlayers(int players);
    int RoundCutNumStrokes();
    int RoundCutNumStrokes(int strokes);

    // ----- Golfers of the season (everyone with a result in one of its tournaments) -----
    int NumPlayers();
    const char* PlayerName();
    // The selected golfer's statistic of a StatType over the season.
    float PlayerStats(int statType);
    // The golfer's place among the season's golfers on that statistic, from 1 (shared places keep
    // the same number); 0 for a kind not known.
    int PlayerStatsRanking(int statType);
    int PlayerStatsEvents();
    int PlayerStatsMoneyEarnings();
    // The selected golfer's result in the selected tournament: position from 1 (0: no result),
    // whether it is shared, strokes of a round (from 0; 0 when not played), the score against par
    // and the money won (paid once the tournament is completed).
    int PlayerResultsPosition();
    int PlayerResultsTie();
    int PlayerResultsStrokes(int round);
    int PlayerResultsScore();
    int PlayerResultsMoney();

    // ----- Playing the season -----
    bool IsRoundInProgress();
    // Every golfer still in the tournament has finished its round.
    bool IsRoundCompleted();
    // Gives the selected golfers their scores of the tournament so far, for pairing the leaders
    // together. Non-zero when the golfers carry such scores: a later round of a tournament or a
    // season event, whose golfers keep their totals of the rounds before.
    int TournamentSetPlayerScores();
    // Starts the round of the tournament being played; false when the season is over.
    bool TournamentBegin();
    // Takes the round's strokes from the game's golfers, makes the cut before the next round, or
    // completes the tournament after its last round.
    void RoundFinish();
    // Moves on to the next tournament once the one being played is completed.
    void TournamentFinish();
    // The selected tournament is completed with its first place shared by golfers that a play-off
    // has not separated yet (the winner of a tournament so ended is credited after the play-off).
    bool IsPlayoffPending();
    // Takes the places of a play-off of the selected tournament from the game's golfers: each one
    // put out of it is placed behind those still in (put out earlier, further behind); once one
    // golfer (or side) is left, he wins, and is credited with the tournament won.
    void TournamentPlayoffFinish();
    // Decides every play-off of the season that is pending and no longer being played (never
    // begun, or left partway), as a play-off's end does: one winner, credited with the tournament
    // won when he is one of the game's golfers. Answers how many it decided; the selection stays.
    int DecideLeftPlayoffs();
    // Why the last load, save or refused name failed.
    const char* GetLastError();
    // Whether the last load or merge that failed found the season's file there but could not
    // read it (GetLastError then names the file).
    bool LastLoadFoundDamagedFile();

private:
    int m_season = 0;
    int m_tournament = -1;
    int m_round = -1;
    int m_player = -1;
    std::string m_text; // the storage of the last text answered
    std::string m_dir;
};
