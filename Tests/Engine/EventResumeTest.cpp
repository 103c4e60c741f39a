// A four-round event saved at any point of its rounds (at a turn's start, just after a stroke, at
// a round's card, between two rounds), or broken off there and taken up from its backup, plays on
// to the end the event never broken off reaches: the same turns in the same order, the same cards
// and the same pins each round. The event is played as the program plays it: a round's game is
// made and started, its holes played turn by turn, then its card shows (the settings between the
// rounds, the backup written), the card's Done draws the next round, the level's games go and the
// next round's start.

#include "EngineDataFixture.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Engine/Commands.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/RoundGame.h"
#include "Platform/Win/Files.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// Where a save is made.
enum class Point
{
    TurnStart,   // a turn has started (its backup just written)
    AfterStroke, // the turn's stroke is played, its control has still to finish the turn
    Card,        // a round of 1 to 3 is over and its card shows
    Between,     // the card's Done has drawn the next round, whose level is about to start
};

struct Turn
{
    int round, hole, player;
    bool operator==(const Turn& o) const { return round == o.round && hole == o.hole && player == o.player; }
};

struct Event
{
    std::vector<Turn> turns;
    std::vector<std::string> pins = std::vector<std::string>(5); // by round (1 to 4)
    std::vector<std::vector<int>> cards;                          // each golfer's 72 holes
};

std::string PinsOf(const CGameSettings& settings)
{
    std::string pins;
    for (int hole = 1; hole <= 18; ++hole)
        pins += static_cast<char>('0' + settings.PinPlacement(hole));
    return pins;
}

class EventResumeTest : public EngineDataTest
{
protected:
    void SetUp() override
    {
        EngineDataTest::SetUp();
        m_kernel = std::make_unique<CGolfKernel>();
        ASSERT_NE(CCourseManager::Instance().CreateCourse(CCourseManager::DefaultCourseGuid(), Settings()),
                  nullptr);
    }
    void TearDown() override
    {
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        m_kernel.reset();
        EngineDataTest::TearDown();
    }
    static CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
    Round::RoundGame* Game() { return m_kernel->GameManager()->GetGame(0); }

    // The first round of an event of three golfers, whose swings a computer player chooses.
    void NewEvent()
    {
        for (const char* name : {"Ann", "Bea", "Cid"})
        {
            auto* ref = new PlayerReference();
            ref->CreatePlayer(PLAYERKIND_HUMAN);
            ref->GetPlayer()->SetName(name);
            ref->GetPlayer()->Pairing(0);
            Settings().GetSelectedPlayers().Add(ref);
        }
        Settings().FirstHoleNumber(1);
        Settings().LastHoleNumber(18);
        Settings().FourRounds(true);
        Settings().Holes72(1);
        Settings().AllowPickup(true);
        Settings().WindSpeed(3);
        const GUID seed{0x2468ACE0, 0x1357, 0x2468, {9, 8, 7, 6, 5, 4, 3, 2}};
        Settings().GameGUID(&seed);
        for (int hole = 1; hole <= 18; ++hole)
            Settings().PinPlacement(hole, hole % 4);
        StartRound(false);
    }
    // The level of the round the settings describe starts its group's game.
    void StartRound(bool resume)
    {
        // As the level loads: the course plays the pins the settings hold.
        ASSERT_NE(CCourseManager::Instance().UseCourse(Settings()), nullptr);
        CGameCommand game;
        ASSERT_EQ(0, game.Create(0));
        ASSERT_TRUE(game.StartGame(nullptr, resume));
        // As the group resumes: a hole in play goes on; otherwise (before the first hole, or
        // between two) the next hole starts.
        if (!resume)
            return;
        if (Round::RoundHoles::FromSettings(Settings()).Contains(game.GetHoleNumber()) && !game.IsHoleFinished())
            game.ResumeHole();
        else
            game.StartHole();
    }
    // Plays from where the game stands to the end of the event, recording its turns, each round's
    // pins and the final cards; `at` is told of every point a save can be made at.
    void PlayOn(Event& event, const std::function<void(Point)>& at)
    {
        for (;;)
        {
            const int round = Settings().Holes72();
            event.pins[size_t(round)] = PinsOf(Settings());
            CGameCommand game(0);
            while (!Game()->IsEndOfRound())
            {
                if (!Game()->HoleInPlay())
                    game.StartHole();
                while (game.PlayHole())
                {
                    const int next = Game()->NextToPlay();
                    ASSERT_GE(next, 0);
                    event.turns.push_back({round, game.GetHoleNumber(), next});
                    PlayerCommand player(0, next);
                    ASSERT_TRUE(player.StartTurn());
                    at(Point::TurnStart);
                    if (!Game()->PlayChosenSwing(next))
                        ASSERT_TRUE(Game()->PickUp(next));
                    at(Point::AfterStroke);
                    player.FinishTurn();
                }
                game.FinishHole();
            }
            if (round == 4)
                break;
            // The card, as the final scores show it; then its Done, and the next round's level.
            Settings().BetweenRounds(true);
            ASSERT_TRUE(Settings().SaveBackUp());
            at(Point::Card);
            ASSERT_TRUE(Settings().NextEventRound());
            Game()->End();
            ASSERT_EQ(0, _access("Save\\GameBackup.bak", 0)) << "the event's backup outlasts its round";
            m_kernel->GameManager()->RemoveAllGames();
            ASSERT_TRUE(Settings().SaveBackUp());
            at(Point::Between);
            StartRound(false);
        }
        event.cards.clear();
        for (int i = 0; i < Game()->NumPlayers(); ++i)
        {
            std::vector<int> card;
            for (int hole = 1; hole <= 72; ++hole)
                card.push_back(Game()->Player(i)->GetStrokesEntry(hole));
            event.cards.push_back(card);
        }
    }
    // A game loaded from a file and started as a restored game starts.
    void Restore(const std::string& path)
    {
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        ASSERT_TRUE(Settings().LoadFromFile(path.c_str(), true));
        StartRound(true);
    }

    std::unique_ptr<CGolfKernel> m_kernel;
};

TEST_F(EventResumeTest, AnEventSavedAtAnyPointOfItsRoundsEndsAsTheEventNeverBrokenOff)
{
    // Where the event is saved: the point, its round and hole, the turn of the hole (from 0), and
    // the file it is saved to; the turn it takes up again (an index into the whole event's turns).
    // The card's backup holds what a save at the card holds.
    struct Save
    {
        Point point;
        int round, hole, turn;
        std::string file;
        const char* sameAs = nullptr;
        size_t resumesAt = 0;
        bool made = false;
    };
    std::vector<Save> saves = {
        {Point::AfterStroke, 1, 17, 4, "Save\\Stroke.glf"},
        {Point::TurnStart, 2, 5, 2, "Save\\Turn.glf"},
        {Point::Card, 2, 0, 0, "Save\\Card.glf"},
        {Point::Card, 2, 0, 0, "Save\\CardBackup.glf", "Save\\Card.glf"},
        {Point::Between, 2, 0, 0, "Save\\Between.glf"},
        {Point::AfterStroke, 3, 1, 0, "Save\\Tee.glf"},
        {Point::AfterStroke, 4, 18, 2, "Save\\Last.glf"},
    };
    NewEvent();
    Event whole;
    int holeTurns = 0, lastHole = -1;
    PlayOn(whole,
           [&](Point point)
           {
               const Turn& turn = whole.turns.back();
               if (point == Point::TurnStart)
               {
                   holeTurns = turn.hole == lastHole ? holeTurns + 1 : 0;
                   lastHole = turn.hole;
               }
               const int round = Settings().Holes72() - (point == Point::Between ? 1 : 0);
               for (Save& save : saves)
               {
                   const bool onTurn = save.point == Point::TurnStart || save.point == Point::AfterStroke;
                   if (save.made || save.point != point || save.round != round ||
                       (onTurn && (turn.hole != save.hole || holeTurns != save.turn)))
                       continue;
                   if (save.file.find("Backup") != std::string::npos)
                   {
                       std::string bytes;
                       ASSERT_TRUE(Files::ReadWholeFile(Files::MapPath("Save\\GameBackup.bak"), bytes));
                       ASSERT_TRUE(Files::WriteFileAtomic(Files::MapPath(save.file.c_str()), bytes.data(), bytes.size()));
                   }
                   else
                       ASSERT_TRUE(Settings().SaveToFile(save.file.c_str(), true));
                   save.made = true;
                   save.resumesAt = whole.turns.size() - (point == Point::TurnStart ? 1 : 0);
               }
           });
    ASSERT_EQ(whole.turns.back().round, 4);
    ASSERT_EQ(whole.cards.size(), 3u);
    for (int round = 1; round <= 3; ++round)
        EXPECT_NE(whole.pins[size_t(round)], whole.pins[size_t(round + 1)]) << "each round's pins are its own";

    for (const Save& save : saves)
    {
        SCOPED_TRACE(save.file);
        ASSERT_TRUE(save.made);
        if (save.sameAs)
        {
            std::string bytes, same;
            ASSERT_TRUE(Files::ReadWholeFile(Files::MapPath(save.file.c_str()), bytes));
            ASSERT_TRUE(Files::ReadWholeFile(Files::MapPath(save.sameAs), same));
            EXPECT_TRUE(bytes == same) << "holds what " << save.sameAs << " holds";
            continue;
        }
        Restore(save.file);
        Event restored;
        PlayOn(restored, [](Point) {});
        const std::vector<Turn> rest(whole.turns.begin() + long(save.resumesAt), whole.turns.end());
        ASSERT_FALSE(restored.turns.empty());
        EXPECT_TRUE(restored.turns.front() == rest.front())
            << "takes up round " << rest.front().round << " hole " << rest.front().hole << " with golfer "
            << rest.front().player << ", not round " << restored.turns.front().round << " hole "
            << restored.turns.front().hole << " golfer " << restored.turns.front().player;
        EXPECT_TRUE(restored.turns == rest) << "the order of play";
        EXPECT_EQ(restored.cards, whole.cards);
        for (int round = restored.turns.front().round; round <= 4; ++round)
            EXPECT_EQ(restored.pins[size_t(round)], whole.pins[size_t(round)]) << "round " << round;
    }
}
} // namespace
