/*
 * Checks that the game, machine and render settings records keep their byte layout, limit
 * out-of-range values and answer each named flag from its own bit. A typical test sets a value
 * through a named setter and reads it back through the getter, the whole flag word or the raw
 * bytes. The host and client tests pass a base record from one CGameSettings to another with
 * CopyBase. The flag tables at the end turn each flag into a row and hand the rows to
 * CheckFlagTable. The hardware query is static in CRenderSettings and outlives a test, so tests
 * that install one set it back to nullptr when done.
 */
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/RenderSettings.h"
#include "FlagTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Offsets in the tests count from the start of the base record that GetBase returns, not from the
// start of the CGameSettings object.
const uint8_t* Raw(const CGameSettings& settings)
{
    return reinterpret_cast<const uint8_t*>(settings.GetBase());
}

// One rule flag with its bit, its getter and what the getter answers in a practice game. The name
// only labels a failure.
struct RuleCase
{
    const char* name;
    uint32_t mask;
    bool (CGameSettings::*getter)() const;
    bool answersInPractice; // with the bit set
};

// ReadyPlay, NewGame and GameOver still answer in practice; the other rules read false there even
// with their bit set. A new rule getter needs a row here to be checked.
const RuleCase kRuleCases[] = {
    {"UseHandicap", RULES_USEHANDICAP, &CGameSettings::UseHandicap, false},
    {"AllTournTee", RULES_ALLTOURNTEE, &CGameSettings::AllTournTee, false},
    {"SuddenDeath", RULES_SUDDENDEATH, &CGameSettings::SuddenDeath, false},
    {"ReadyPlay", RULES_READYPLAY, &CGameSettings::ReadyPlay, true},
    {"AllowPickup", RULES_ALLOWPICKUP, &CGameSettings::AllowPickup, false},
    {"Regulation", RULES_REGULATION, &CGameSettings::Regulation, false},
    {"CountMiss", RULES_COUNTMISS, &CGameSettings::CountMiss, false},
    {"NewGame", RULES_NEWGAME, &CGameSettings::NewGame, true},
    {"GameOver", RULES_GAMEOVER, &CGameSettings::GameOver, true},
    {"InSuddenDeath", RULES_INSUDDENDEATH, &CGameSettings::InSuddenDeath, false},
    {"FourRounds", RULES_FOURROUNDS, &CGameSettings::FourRounds, false},
    {"CutPlayers", RULES_CUTPLAYERS, &CGameSettings::CutPlayers, false},
    {"Tournament", RULES_TOURNAMENT, &CGameSettings::Tournament, false},
    {"TournamentAmbience", RULES_TOURNAMENTAMBIENCE, &CGameSettings::TournamentAmbience, false},
};
} // namespace

TEST(GameSettingsRecord, FieldsSitAtTheirOffsets)
{
    CGameSettings settings;
    settings.GameType(PLAYGOLF_LAN);
    settings.TypeOfPlay(TYPEOFPLAY_SKINS);
    // Each byte of the number differs, so the byte order shows: the low byte 0x04 comes first at
    // offset 42 and the high byte 0x01 last at 45. Offset 42 is not a multiple of four, so the
    // record has to stay packed.
    settings.SetTotalSkinPurse(0x01020304);
    settings.TourName("Spring Open");
    settings.BetAmount(12, 0xBEEF);
    settings.ShotClockTime(45);
    const uint8_t* raw = Raw(settings);
    EXPECT_EQ(PLAYGOLF_LAN, raw[8]);
    EXPECT_EQ(TYPEOFPLAY_SKINS, raw[20]);
    EXPECT_EQ(0x04, raw[42]);
    EXPECT_EQ(0x01, raw[45]);
    EXPECT_STREQ("Spring Open", reinterpret_cast<const char*>(raw + 162));
    // Bets take two bytes each from offset 194, right after the 32 bytes of the tour name at 162.
    // Bet 12 therefore starts at 194 + 24 = 218, low byte first.
    EXPECT_EQ(0xEF, raw[194 + 24]);
    EXPECT_EQ(0xBE, raw[194 + 25]);
    EXPECT_EQ(45, raw[222]);
}

TEST(GameSettingsRecord, RulesGettersFollowPracticeGating)
{
    for (const RuleCase& c : kRuleCases)
    {
        SCOPED_TRACE(c.name);
        CGameSettings settings;
        // Stroke play is chosen because SuddenDeath reads false in a skins game whatever its bit
        // says.
        settings.TypeOfPlay(TYPEOFPLAY_STROKE);
        settings.RulesFlagWord(c.mask);
        settings.GameType(PLAYGOLF_STANDARD);
        EXPECT_TRUE((settings.*c.getter)());
        settings.GameType(PLAYGOLF_PRACTICE);
        EXPECT_EQ(c.answersInPractice, (settings.*c.getter)());
        // The game is still a practice one, and all bits but the tested one are set. The getter
        // must not take any of the others for its own.
        settings.RulesFlagWord(0xFFFFFFFFu & ~c.mask);
        EXPECT_FALSE((settings.*c.getter)());
    }
}

TEST(GameSettingsRecord, AllAdvancedIsAlwaysFalseAndSuddenDeathIsOffInSkins)
{
    CGameSettings settings;
    settings.RulesFlagWord(0xFFFFFFFFu);
    EXPECT_FALSE(settings.AllAdvanced());
    settings.TypeOfPlay(TYPEOFPLAY_SKINS);
    EXPECT_FALSE(settings.SuddenDeath());
    // Skins hides the flag in the getter but does not clear it in the word. That is why switching
    // to match play below brings SuddenDeath back without setting it again.
    EXPECT_TRUE(settings.RulesFlags().GetFlag(RULES_SUDDENDEATH));
    settings.TypeOfPlay(TYPEOFPLAY_MATCH);
    EXPECT_TRUE(settings.SuddenDeath());
}

TEST(GameSettingsRecord, TourNameKeepsThirtyOneCharactersAndATerminator)
{
    CGameSettings settings;
    const std::string longName(40, 'x');
    settings.TourName(longName.c_str());
    EXPECT_EQ(std::string(31, 'x'), settings.TourName());
    // Offset 193 is 162 + 31, the last byte of the name field, which is kept for the terminator.
    EXPECT_EQ(0, Raw(settings)[193]);
    // Exactly 32 characters is the edge case: they would fill the field and leave no room for the
    // terminator, so the last one is dropped.
    settings.TourName(std::string(32, 'y').c_str());
    EXPECT_EQ(std::string(31, 'y'), settings.TourName());
}

TEST(GameSettingsRecord, ReceivedTourNameWithoutTerminatorIsTerminated)
{
    CGameSettings host;
    host.PrepareBase();
    CBaseGameSettings received = *host.GetBase();
    // Fills the whole field, terminator included, as a record from another machine might arrive.
    // Reading the name must still stop inside the field, so 32 letters come back as 31.
    std::memset(received.m_tourName, 'Z', sizeof(received.m_tourName));
    CGameSettings client;
    client.CopyBase(received);
    EXPECT_EQ(std::string(31, 'Z'), client.TourName());
}

TEST(GameSettingsRecord, SignedAndUnsignedFieldsReadBackAsStored)
{
    CGameSettings settings;
    settings.ShotClockTime(-1);
    EXPECT_EQ(-1, settings.ShotClockTime());
    // The bet is unsigned: 0xFFFF reads back as 65535, where a signed 16-bit field would give -1.
    // The shot clock above is signed and keeps its -1.
    settings.BetAmount(3, 0xFFFF);
    EXPECT_EQ(65535, settings.BetAmount(3));
    // Bets run from index 0 to 12, so 13 and -1 fall just outside on either side and read as 0.
    EXPECT_EQ(0, settings.BetAmount(13));
    EXPECT_EQ(0, settings.BetAmount(-1));
}

TEST(GameSettingsRecord, ByteSettingsClampInsteadOfWrapping)
{
    struct Case
    {
        int given;
        // Plain conversion to a byte would wrap 256 to 0, 300 to 44 and -5 to 251. The setters
        // instead hold the value at the nearest end of 0 to 255.
        int stored;
    } cases[] = {{0, 0}, {36, 36}, {255, 255}, {256, 255}, {300, 255}, {-5, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.given);
        CGameSettings settings;
        settings.GimmieDistance(c.given);
        settings.MulligansAllowed(c.given);
        settings.WindSpeed(c.given);
        EXPECT_EQ(c.stored, settings.GimmieDistance());
        EXPECT_EQ(c.stored, settings.MulligansAllowed());
        EXPECT_EQ(c.stored, settings.WindSpeed());
    }
}

TEST(GameSettingsRecord, CopyBaseCarriesTheRulesOfTheHost)
{
    CGameSettings host;
    // Tournament and UseAce live in different flag words, the rules and the side games, so the
    // copy has to carry both words as well as the hole numbers.
    host.Tournament(true);
    host.UseAce(true);
    host.FirstHoleNumber(16);
    host.LastHoleNumber(18);
    host.PrepareBase();
    CGameSettings client;
    client.CopyBase(*host.GetBase());
    EXPECT_TRUE(client.Tournament());
    EXPECT_TRUE(client.UseAce());
    EXPECT_EQ(16, client.FirstHoleNumber());
    EXPECT_EQ(18, client.LastHoleNumber());
}

TEST(GameSettingsRecord, HoleStringsNameTheHoleChoice)
{
    struct Case
    {
        int first, last;
        bool fourRounds;
        // The expected number depends on both hole numbers and on the four-rounds flag: holes 1 to
        // 18 give 29180, but 29181 over four rounds. A range that matches none of the named
        // choices, such as 3 to 12, gives 0.
        int text;
    } cases[] = {{1, 18, false, 29180},  {1, 9, false, 29178}, {10, 18, false, 29179}, {5, 5, false, 29182},
                 {16, 18, false, 29183}, {1, 18, true, 29181}, {3, 12, false, 0}};
    for (const Case& c : cases)
    {
        CGameSettings settings;
        settings.FirstHoleNumber(c.first);
        settings.LastHoleNumber(c.last);
        settings.FourRounds(c.fourRounds);
        EXPECT_EQ(c.text, settings.GetHoleString()) << c.first << "-" << c.last;
    }
}

TEST(GameSettingsRecord, TypeOfPlayTextsFollowTheSetupOrder)
{
    CGameSettings settings;
    settings.TypeOfPlay(TYPEOFPLAY_STROKE);
    EXPECT_EQ(30042, settings.GetTypeOfPlayString());
    settings.TypeOfPlay(TYPEOFPLAY_SKINS);
    EXPECT_EQ(30044, settings.GetTypeOfPlayString());
    settings.TypeOfPlay(TYPEOFPLAY_6);
    EXPECT_EQ(30056, settings.GetTypeOfPlayString());
    settings.PracticeHole(PRACTICEHOLE_PUTTING);
    EXPECT_EQ(29632, settings.GetPracticeHoleString());
}

TEST(GameSettingsRecord, BetAmountRequiredAddsTheSideGamesInPlay)
{
    CGameSettings settings;
    // Setting an amount does not put a bet in play. It counts only when side bets are on and its
    // own game is in use, so the 25 for birdies stays out of the first sum and then makes it 50 +
    // 25 = 75.
    settings.BetAmount(BET_ACE, 50);
    settings.BetAmount(BET_BIRDIES, 25);
    settings.UseAce(true);
    EXPECT_EQ(0, settings.BetAmountRequired()); // side bets off
    settings.SideBets(true);
    EXPECT_EQ(50, settings.BetAmountRequired());
    settings.UseBirdies(true);
    EXPECT_EQ(75, settings.BetAmountRequired());
}

TEST(GameSettingsRecord, PinPlacementsCoverEveryHole)
{
    CGameSettings settings;
    // All holes are written before the first is read, so a write that spilled into another hole's
    // value would show. The values run 1, 2, 3, 0 and repeat, which keeps neighbours different.
    for (int hole = 1; hole <= 21; ++hole)
        settings.PinPlacement(hole, hole % 4);
    for (int hole = 1; hole <= 21; ++hole)
        EXPECT_EQ(hole % 4, settings.PinPlacement(hole)) << hole;
    // Holes count from 1 to 21; the numbers just outside read as 0.
    EXPECT_EQ(0, settings.PinPlacement(0));
    EXPECT_EQ(0, settings.PinPlacement(22));
}

TEST(MachineSettingsRecord, ScaledBytesStoreWholeDivisions)
{
    // Each distance or size is divided by a fixed step, cut to a whole number and held within one
    // byte. Horizon and shadow use steps of 1800, swap steps of 5 and chipping steps of 36. So
    // 1100 for chipping stores 30 and reads back 30 * 36 = 1080, and a horizon of 500000 would
    // need 277 steps, is held at 255 and reads back 459000. Anything below one step, or negative,
    // stores 0.
    struct Case
    {
        const char* field;
        int given;
        int stored;
        int readBack;
    } cases[] = {
        {"horizon", 21600, 12, 21600}, {"horizon", 1000, 0, 0},      {"horizon", 500000, 255, 459000},
        {"horizon", -1800, 0, 0},      {"shadow", 21600, 12, 21600}, {"swap", 27, 5, 25},
        {"swap", 5000, 255, 1275},     {"chipping", 1080, 30, 1080}, {"chipping", 1100, 30, 1080},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.given));
        CMachineSettings settings;
        const std::string field = c.field;
        if (field == "horizon")
        {
            settings.HorizonDistance(c.given);
            EXPECT_EQ(c.stored, settings.m_horizonDistance);
            EXPECT_EQ(c.readBack, settings.HorizonDistance());
        }
        else if (field == "shadow")
        {
            settings.ShadowDistance(c.given);
            EXPECT_EQ(c.stored, settings.m_shadowDistance);
            EXPECT_EQ(c.readBack, settings.ShadowDistance());
        }
        else if (field == "swap")
        {
            settings.SwapFileSizeMB(c.given);
            EXPECT_EQ(c.stored, settings.m_swapFileSizeMB);
            EXPECT_EQ(c.readBack, settings.SwapFileSizeMB());
        }
        else
        {
            // Any field name other than the three tested above ends up here, so a row for another
            // field needs its own branch.
            settings.ChippingDistance(c.given);
            EXPECT_EQ(c.stored, settings.m_chippingDistance);
            EXPECT_EQ(c.readBack, settings.ChippingDistance());
        }
    }
}

TEST(MachineSettingsRecord, FrequenciesAndFlagsByName)
{
    CMachineSettings settings;
    settings.MotionFrequency(8, 0);
    settings.MotionFrequency(2, 3);
    settings.MotionFrequency(12, 9); // outside: nothing changes
    EXPECT_EQ(0, settings.MotionFrequency(8));
    EXPECT_EQ(3, settings.MotionFrequency(2));
    EXPECT_EQ(0, settings.MotionFrequency(12));
    // Clearing the word first makes the comparison below exact: the three setters must give
    // 0x38000 and touch no other bit.
    settings.FlagWord(0);
    settings.OnlineScoring(true);
    settings.HighLatency(true);
    settings.MakeMeHost();
    EXPECT_EQ(0x10000u | 0x20000u | 0x8000u, settings.FlagWord());
    settings.MakeMeClient();
    EXPECT_FALSE(settings.AmIHost());
}

namespace
{
// The query takes no arguments, so the test steers its answer through this variable.
bool s_hardware = false;
bool HardwareAnswer()
{
    return s_hardware;
}
} // namespace

TEST(RenderSettingsRecord, DynamicCamerasNeedAHardwareDisplay)
{
    CRenderSettings::SetHardwareQuery(&HardwareAnswer);
    CRenderSettings settings;
    settings.DynamicCameras(true);
    // The setter has already stored the flag; the getter combines it with the query at the time of
    // the call. Turning hardware on below is therefore enough to make it true, with no second call
    // to the setter.
    s_hardware = false;
    EXPECT_FALSE(settings.DynamicCameras());
    s_hardware = true;
    EXPECT_TRUE(settings.DynamicCameras());
    settings.DynamicCameras(false);
    EXPECT_FALSE(settings.DynamicCameras());
    CRenderSettings::SetHardwareQuery(nullptr);
}

TEST(RenderSettingsRecord, FlagsAndModes)
{
    CRenderSettings settings;
    settings.FlagWord(0);
    settings.ShowReflections(true);
    settings.AnimatedGallery(true);
    // Reflections are 0x40 and the gallery 0x20, which together give 0x60. Clearing one must leave
    // the other.
    EXPECT_EQ(0x60u, settings.FlagWord());
    settings.AnimatedGallery(false);
    EXPECT_EQ(0x40u, settings.FlagWord());
    settings.SetVideoMode(SCREENMODE_800X600);
    settings.SetBitDepth(BITDEPTH_32);
    settings.SetSoftware(true);
    // Setter and getter would still agree if a field moved, so the raw bytes are checked as well.
    // All three choices store as 1, at offsets four bytes apart.
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(settings.GetBase());
    EXPECT_EQ(1, raw[39]);
    EXPECT_EQ(1, raw[43]);
    EXPECT_EQ(1, raw[47]);
}

TEST(GameSettingsRecord, CopyCarriesTheCurrentRulesWithoutPreparingTheBase)
{
    // The host hands its base on as it is: no preparation step between a change and the copy.
    CGameSettings host;
    host.Tournament(true);
    host.UseSandies(true);
    host.TournamentEvent(7);
    CGameSettings client;
    client.CopyBase(*host.GetBase());
    EXPECT_TRUE(client.Tournament());
    EXPECT_TRUE(client.UseSandies());
    EXPECT_EQ(7, client.TournamentEvent());

    // A copy taken after a later change carries the change, also through the const base and
    // through the flag word itself.
    host.RulesFlags().SetFlag(RULES_TOURNAMENT, false);
    host.RulesFlags().SetFlag(RULES_CUTPLAYERS, true);
    host.UseSandies(false);
    const CGameSettings& sender = host;
    // This is a copy by value, so it holds what the host's base contained at this moment.
    const CBaseGameSettings sent = *sender.GetBase();
    CGameSettings second;
    second.CopyBase(sent);
    EXPECT_FALSE(second.Tournament());
    EXPECT_TRUE(second.CutPlayers());
    EXPECT_FALSE(second.UseSandies());
}

TEST(GameSettingsRecord, MoneyScoresKeepTheirSignAtTheLimitsAndEachFormatShowsItsOwnScore)
{
    // Some formats pack several results into one number. In Nassau the hundreds are left out of
    // the text and the rest is read in base four, lowest place first: 2025 leaves 25 = 1 + 2 * 4 +
    // 1 * 16, which reads W L W, and 103 leaves 3, which reads H - -. In a match 302 splits into 3
    // up and 2 left, and 100 has no holes left, so it reads 1 up.
    struct Case
    {
        int typeOfPlay;
        // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int. For
        // the same reason its sign cannot be flipped within an int, so the money text has to get
        // its digits another way.
        int score;
        // This matters in skins, where the same kind of score reads as money when false and as a
        // plain number when true.
        bool asStrokes;
        const char* text;
    } cases[] = {
        {TYPEOFPLAY_SKINS, -2147483647 - 1, false, "-$2147483648"},
        {TYPEOFPLAY_SKINS, 2147483647, false, "$2147483647"},
        {TYPEOFPLAY_SKINS, -5, false, "-$5"},
        {TYPEOFPLAY_SKINS, 0, false, "$0"},
        {TYPEOFPLAY_SKINS, -2147483647 - 1, true, "-2147483648"},
        {TYPEOFPLAY_SKINS, 72, true, "72"},
        // A stroke game's score is its strokes however it is asked for.
        {TYPEOFPLAY_STROKE, 4, false, "4"},
        {TYPEOFPLAY_STROKE, 72, true, "72"},
        // The point formats count points; Par Challenge the holes against par.
        {TYPEOFPLAY_3, 36, true, "36 pts"},
        {TYPEOFPLAY_10, 1, false, "1 pt"},
        {TYPEOFPLAY_11, 0, true, "0 pts"},
        {TYPEOFPLAY_8, 3, true, "+3"},
        {TYPEOFPLAY_8, -2, true, "-2"},
        {TYPEOFPLAY_8, 0, true, "E"},
        // A match: holes up times 100 and the holes left when it was decided.
        {TYPEOFPLAY_MATCH, 302, true, "3&2"},
        {TYPEOFPLAY_MATCH, -302, true, "lost 3&2"},
        {TYPEOFPLAY_MATCH, 100, true, "1 up"},
        {TYPEOFPLAY_MATCH, -200, false, "2 down"},
        {TYPEOFPLAY_MATCH, 0, true, "All square"},
        // Nassau: front, back and whole round (won 1, lost 2, halved 3, open 0, four to a place).
        {TYPEOFPLAY_9, 2000 + 1 + 2 * 4 + 1 * 16, true, "W L W"},
        {TYPEOFPLAY_9, 100 + 3, true, "H - -"},
        // A shoot-out: the hole a golfer went out on, the winner, and a golfer still in.
        {TYPEOFPLAY_SHOOTOUT, 3, true, "Out (hole 3)"},
        {TYPEOFPLAY_SHOOTOUT, 100, false, "Winner"},
        {TYPEOFPLAY_SHOOTOUT, 99, true, "In"},
    };
    // One object serves all cases, since the score is passed in and only the type of play has to
    // change between them.
    CGameSettings settings;
    for (const Case& c : cases)
    {
        settings.TypeOfPlay(c.typeOfPlay);
        CString text;
        settings.GetScoreText(text, c.score, c.asStrokes);
        // The cast yields the character pointer that EXPECT_STREQ needs to compare the text
        // itself.
        EXPECT_STREQ(c.text, static_cast<const char*>(text)) << c.typeOfPlay << " " << c.score;
    }
}

TEST(MachineSettingsRecord, RecordIsPackedWithItsFlagWordRightAfterTheTail)
{
    CMachineSettings settings;
    settings.FlagWord(0xA1B2C3D4u);
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&settings);
    uint32_t word;
    // The word starts at offset 103, which is not a multiple of four, so it is copied out with
    // memcpy instead of being read through a misaligned uint32_t pointer. Any padding before it
    // would move it and fail the test.
    std::memcpy(&word, raw + 103, 4);
    EXPECT_EQ(0xA1B2C3D4u, word);
    // The base must start at the very address of the object. Adding something ahead of it, such as
    // a virtual function table pointer, would shift all the offsets.
    EXPECT_EQ(static_cast<const void*>(settings.GetBase()), static_cast<const void*>(&settings));
    EXPECT_EQ(0xA1B2C3D4u, settings.Flags().GetFlags());
}

// Builds one table row from a flag's name: the name as text, its bit, and two lambdas that call
// the getter and the setter. Both share one name and are told apart by the bool argument, so a
// flag fits this macro only if it has that pair.
#define MACHINE_ROW(Name, bit)                                                                               \
    FlagRow<CMachineSettings>                                                                                \
    {                                                                                                        \
#Name, bit, [](const CMachineSettings& s) { return s.Name(); }, [](CMachineSettings & s, bool on)    \
        { s.Name(on); }                                                                                      \
    }

TEST(MachineSettingsRecord, EveryNamedFlagOwnsItsBit)
{
    // AmIHost is written out by hand because it is set by two calls, MakeMeHost and MakeMeClient,
    // instead of one setter taking a bool.
    const std::vector<FlagRow<CMachineSettings>> rows = {
        MACHINE_ROW(GeneralOptionChanges, 0x1),
        MACHINE_ROW(CourseOptionChanges, 0x2),
        MACHINE_ROW(GolferOptionChanges, 0x4),
        MACHINE_ROW(SoundOptionChanges, 0x8),
        MACHINE_ROW(SoundIsEnabled, 0x10),
        MACHINE_ROW(UsePanorama, 0x20),
        MACHINE_ROW(HighDetailPanorama, 0x40),
        MACHINE_ROW(HighDetailObject, 0x80),
        MACHINE_ROW(VaryConditions, 0x100),
        MACHINE_ROW(AlwaysVary, 0x200),
        MACHINE_ROW(GolferShadow, 0x400),
        MACHINE_ROW(CrowdSounds, 0x800),
        MACHINE_ROW(PlayByPlay, 0x1000),
        MACHINE_ROW(UseHardware, 0x2000),
        MACHINE_ROW(SaveDebris, 0x4000),
        {"AmIHost", 0x8000, [](const CMachineSettings& s) { return s.AmIHost(); },
         [](CMachineSettings& s, bool on) { on ? s.MakeMeHost() : s.MakeMeClient(); }},
        MACHINE_ROW(OnlineScoring, 0x10000),
        MACHINE_ROW(HighLatency, 0x20000),
        MACHINE_ROW(AntiAliasing, 0x40000),
        MACHINE_ROW(GrassEffects, 0x80000),
        MACHINE_ROW(BallTracer, 0x100000),
        MACHINE_ROW(HelpTips, 0x200000),
    };
    // The rows cover the bits from 0x1 to 0x200000 without a gap, which makes 22. A new flag needs
    // both a row and a new count here.
    EXPECT_EQ(22u, rows.size());
    // The helper gets a way to create a record and to read and write its whole flag word, so the
    // same check serves all three settings classes.
    CheckFlagTable<CMachineSettings>(
        rows, [] { return new CMachineSettings(); }, [](const CMachineSettings& s) { return s.FlagWord(); },
        [](CMachineSettings& s, uint32_t word) { s.FlagWord(word); });

    // The second setter of the online-scoring bit.
    CMachineSettings settings;
    // Starting once from all bits clear and once from all bits set shows that the setter changes
    // its own bit alone in both directions; the second case must end at 0xFFFEFFFF.
    settings.FlagWord(0);
    settings.SetOnlineScoring(true);
    EXPECT_EQ(0x10000u, settings.FlagWord());
    settings.FlagWord(~0u);
    settings.SetOnlineScoring(false);
    EXPECT_EQ(~0x10000u, settings.FlagWord());
}
#undef MACHINE_ROW

// Same row shape as for the machine settings, bound to CRenderSettings.
#define RENDER_ROW(Name, bit)                                                                                \
    FlagRow<CRenderSettings>                                                                                 \
    {                                                                                                        \
#Name, bit, [](const CRenderSettings& s) { return s.Name(); }, [](CRenderSettings & s, bool on)      \
        { s.Name(on); }                                                                                      \
    }

TEST(RenderSettingsRecord, EveryNamedFlagOwnsItsBit)
{
    // Dynamic cameras answer their bit on a hardware display.
    CRenderSettings::SetHardwareQuery([] { return true; });
    // The bits run from 0x1 to 0x10000 without a gap or a repeat. GrassEffects and GolferShadow
    // also exist in the machine settings, but on other bits, so the two tables cannot share rows.
    const std::vector<FlagRow<CRenderSettings>> rows = {
        RENDER_ROW(DynamicCameras, 0x1),      RENDER_ROW(AnimatedSky, 0x2),
        RENDER_ROW(AnimatedWater, 0x4),       RENDER_ROW(AnimatedTrees, 0x8),
        RENDER_ROW(WavingFlag, 0x10),         RENDER_ROW(AnimatedGallery, 0x20),
        RENDER_ROW(ShowReflections, 0x40),    RENDER_ROW(CompressGallery, 0x80),
        RENDER_ROW(CompressLeaves, 0x100),    RENDER_ROW(CompressTrees, 0x200),
        RENDER_ROW(CompressTerrain, 0x400),   RENDER_ROW(CompressMainTerrain, 0x800),
        RENDER_ROW(Gallery, 0x1000),          RENDER_ROW(GrassEffects, 0x2000),
        RENDER_ROW(TreeGrassEffects, 0x4000), RENDER_ROW(AnimatedSurf, 0x8000),
        RENDER_ROW(GolferShadow, 0x10000),
    };
    CheckFlagTable<CRenderSettings>(
        rows, [] { return new CRenderSettings(); }, [](const CRenderSettings& s) { return s.FlagWord(); },
        [](CRenderSettings& s, uint32_t word) { s.FlagWord(word); });
    CRenderSettings::SetHardwareQuery(nullptr);
}
#undef RENDER_ROW

// Same row shape again, for flags whose getter and setter share a name in CGameSettings.
#define SIDE_ROW(Name, bit)                                                                                  \
    FlagRow<CGameSettings>                                                                                   \
    {                                                                                                        \
#Name, bit,                                                                                          \
            [](const CGameSettings& s) { return s.Name(); }, [](CGameSettings & s, bool on) { s.Name(on); }  \
    }

TEST(GameSettingsRecord, EverySideGameFlagOwnsItsBit)
{
    // Side games have a flag word of their own, so bit 0x1 here has nothing to do with bit 0x1 of
    // the rules. The test does not turn side bets on: that switch matters to BetAmountRequired,
    // while these getters report their bit.
    const std::vector<FlagRow<CGameSettings>> rows = {
        SIDE_ROW(UseLowBall, 0x1),      SIDE_ROW(UseLowPutt, 0x2),    SIDE_ROW(UseAce, 0x4),
        SIDE_ROW(UseGreenies, 0x8),     SIDE_ROW(UseBirdies, 0x10),   SIDE_ROW(UseUpAndDowns, 0x20),
        SIDE_ROW(UseSandies, 0x40),     SIDE_ROW(UseSplashies, 0x80), SIDE_ROW(UseLongDrive, 0x100),
        SIDE_ROW(UseChipIns, 0x200),    SIDE_ROW(UseFront9, 0x400),   SIDE_ROW(UseBack9, 0x800),
        SIDE_ROW(UseFullRound, 0x1000),
    };
    // The word passed to the helper must be the side-game one; RulesFlagWord would read and write
    // the wrong set of bits.
    CheckFlagTable<CGameSettings>(
        rows, [] { return new CGameSettings(); }, [](const CGameSettings& s) { return s.SideGameFlagWord(); },
        [](CGameSettings& s, uint32_t word) { s.SideGameFlagWord(word); });
}
#undef SIDE_ROW
