#include "EngineDataFixture.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/RenderSettings.h"
#include "EngineTypes/TBFile.h"
#include "Platform/DXWrap/Display.h"
#include "Engine/GolferStore.h"
#include "Engine/Network/PlayerListRecord.h"
#include "Engine/NetworkCommand.h"
#include "Engine/GolfKernel.h"
#include "Engine/Interfaces.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Utils/RegEntry.h"
#include "Support/NetworkServiceDouble.h"

#include <csignal>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class SettingsStoreTest : public EngineDataTest
{
protected:
    static std::string ReadFile(const std::string& path)
    {
        std::string data;
        Files::ReadWholeFile(path, data);
        return data;
    }
};

TEST_F(SettingsStoreTest, SystemCommandAnswersOneLiveRecordOfEachKind)
{
    CSystemCommand a, b;
    EXPECT_EQ(a.GetGameSettings(), b.GetGameSettings());
    EXPECT_EQ(a.GetMachineSettings(), b.GetMachineSettings());
    EXPECT_EQ(a.GetRenderSettings(), b.GetRenderSettings());
    a.GetGameSettings()->FirstHoleNumber(16);
    EXPECT_EQ(16, b.GetGameSettings()->FirstHoleNumber());
    CSystemCommand::ResetLiveSettings();
    EXPECT_EQ(1, CSystemCommand().GetGameSettings()->FirstHoleNumber());
}

TEST_F(SettingsStoreTest, MachineAndRenderSettingsRoundTripThroughTheRegistry)
{
    CMachineSettings machine;
    machine.ShadowDistance(21600);
    machine.MotionFrequency(10, 0);
    machine.CrowdVolume(55);
    machine.OnlineScoring(true);
    ASSERT_TRUE(machine.SaveToRegistry());
    CRenderSettings render;
    render.ShowReflections(true);
    render.AnimatedGallery(false);
    render.SetVideoMode(SCREENMODE_1280X1024);
    ASSERT_TRUE(render.SaveToRegistry());

    CMachineSettings machineBack;
    ASSERT_TRUE(machineBack.LoadFromRegistry());
    EXPECT_EQ(21600, machineBack.ShadowDistance());
    EXPECT_EQ(0, machineBack.MotionFrequency(10));
    EXPECT_EQ(55, machineBack.CrowdVolume());
    EXPECT_TRUE(machineBack.OnlineScoring());
    CRenderSettings renderBack;
    ASSERT_TRUE(renderBack.LoadFromRegistry());
    EXPECT_TRUE(renderBack.ShowReflections());
    EXPECT_FALSE(renderBack.AnimatedGallery());
    EXPECT_EQ(SCREENMODE_1280X1024, renderBack.VideoMode());
}

TEST_F(SettingsStoreTest, DamagedRegistryRecordIsRefusedAndChangesNothing)
{
    CMachineSettings machine;
    ASSERT_TRUE(machine.SaveToRegistry());
    CreateRegEntry entry(HKEY_CURRENT_USER, RegEntry::ProductPath("Settings").c_str());
    const int size = entry.GetValueSize("Machine");
    std::string data(static_cast<size_t>(size), '\0');
    ASSERT_EQ(size, entry.GetValue("Machine", &data[0], size));

    std::string wrongTag = data;
    wrongTag[0] = 'X';
    const std::string cases[] = {data.substr(0, data.size() - 1), data + "!", wrongTag, std::string("PZMS")};
    for (const std::string& stored : cases)
    {
        entry.SetValue("Machine", stored.data(), static_cast<int>(stored.size()));
        CMachineSettings loaded;
        loaded.CrowdVolume(12);
        EXPECT_FALSE(loaded.LoadFromRegistry()) << stored.size();
        EXPECT_EQ(12, loaded.CrowdVolume());
    }
    CRenderSettings render;
    EXPECT_FALSE(render.LoadFromRegistry()); // nothing stored yet
}

namespace
{
class SilentMessages : public CMessageManager
{
public:
    int Show(const char*, const char*, UINT) override { return 0; }
    int Show(const char*, int, UINT) override { return 0; }
    int Show(int, const char*, UINT) override { return 0; }
    int Show(int, int, UINT) override { return 0; }
    int ShowRemote(const char*, int, UINT) override { return 0; }
};

// Starts the engine as the program does at start-up, on fresh live records.
void BootEngine()
{
    CSystemCommand::ResetLiveSettings();
    CDisplay display;
    SilentMessages messages;
    CGolfKernel kernel;
    ASSERT_NE(0, kernel.BootStrap(&display, &messages));
}

GUID MachineId(const CMachineSettings& settings)
{
    GUID id;
    std::memcpy(&id, settings.MachineGUID(), sizeof(id));
    return id;
}

GUID LiveMachineId()
{
    return MachineId(*CSystemCommand().GetMachineSettings());
}

std::string StoredMachineRecord()
{
    RegEntry entry(HKEY_CURRENT_USER, RegEntry::ProductPath("Settings").c_str());
    const int size = entry.IsOpen() ? entry.GetValueSize("Machine") : -1;
    if (size < 0)
        return std::string();
    std::string data(static_cast<size_t>(size), '\0');
    entry.GetValue("Machine", &data[0], size);
    return data;
}
} // namespace

TEST_F(SettingsStoreTest, StartUpLoadsTheSavedMachineSettings)
{
    CMachineSettings saved;
    saved.CrowdVolume(55);
    saved.ShadowDistance(10800);
    saved.HighLatency(true);
    saved.SoundIsEnabled(false);
    ASSERT_TRUE(saved.SaveToRegistry());

    BootEngine();
    const CMachineSettings* live = CSystemCommand().GetMachineSettings();
    EXPECT_EQ(55, live->CrowdVolume());
    EXPECT_EQ(10800, live->ShadowDistance());
    EXPECT_TRUE(live->HighLatency());
    EXPECT_FALSE(live->SoundIsEnabled());
}

TEST_F(SettingsStoreTest, MachineGetsItsIdOnceAndKeepsIt)
{
    static const GUID kNull{};
    EXPECT_TRUE(StoredMachineRecord().empty());
    BootEngine();
    const GUID first = LiveMachineId();
    EXPECT_NE(kNull, first);
    EXPECT_FALSE(StoredMachineRecord().empty()) << "the new id is stored at once";

    BootEngine();
    EXPECT_EQ(first, LiveMachineId());

    // Settings saved by an earlier version, without an id, get one and keep what they held.
    CMachineSettings older;
    older.MachineGUID(&kNull);
    older.CrowdVolume(33);
    ASSERT_TRUE(older.SaveToRegistry());
    BootEngine();
    const GUID given = LiveMachineId();
    EXPECT_NE(kNull, given);
    EXPECT_EQ(33, CSystemCommand().GetMachineSettings()->CrowdVolume());
    BootEngine();
    EXPECT_EQ(given, LiveMachineId());
}

TEST_F(SettingsStoreTest, MachineIdsDifferBetweenMachinesWhateverTheGameSeed)
{
    // Two machines started with the same seed of the game's generator still get different ids.
    SeedRandom(99);
    CMachineSettings one;
    one.LoadAtStart();
    CreateRegEntry(HKEY_CURRENT_USER, RegEntry::ProductPath("Settings").c_str()).DeleteValue("Machine");
    SeedRandom(99);
    CMachineSettings two;
    two.LoadAtStart();
    EXPECT_NE(MachineId(one), MachineId(two));
}

TEST_F(SettingsStoreTest, RefusedMachineRecordIsLeftAsItWasAtStart)
{
    CMachineSettings saved;
    saved.CrowdVolume(55);
    ASSERT_TRUE(saved.SaveToRegistry());
    std::string damaged = StoredMachineRecord();
    damaged[0] = 'X'; // another tag
    CreateRegEntry(HKEY_CURRENT_USER, RegEntry::ProductPath("Settings").c_str())
        .SetValue("Machine", damaged.data(), static_cast<int>(damaged.size()));

    CMachineSettings settings;
    EXPECT_FALSE(settings.LoadAtStart());
    EXPECT_EQ(80, settings.CrowdVolume()); // the defaults
    EXPECT_NE(GUID{}, MachineId(settings));
    EXPECT_EQ(damaged, StoredMachineRecord());
}

// A new machine shows the grass's grain and stripes exactly when the course page would suggest
// them for it: the defaults and the suggestion agree, so a player who never opened the options
// sees the course as the suggested settings draw it.
TEST_F(SettingsStoreTest, NewMachineSettingsHaveTheGrassEffectsTheCoursePageSuggests)
{
    CMachineSettings fresh;
    const bool byDefault = fresh.GrassEffects();
    fresh.SuggestCourse();
    EXPECT_EQ(byDefault, fresh.GrassEffects());
}

TEST_F(SettingsStoreTest, MachineRecordStoredBeforeThePackingReadsTheSame)
{
    // The stored record was always the packed base and the flag word (95 bytes) behind its header;
    // packing the live record changes nothing in it. Built here byte by byte.
    std::string body(95, '\0');
    body[0] = 7;   // first sound frequency
    body[38] = 12; // horizon distance / 1800
    body[44] = 2;  // camera view
    for (int i = 0; i < 16; ++i)
        body[45 + i] = static_cast<char>(0x10 + i); // machine id
    const int32_t crowd = 42;
    std::memcpy(&body[81], &crowd, 4);
    body[89] = 1; // show overhead
    const uint32_t flags = 0x20000 | 0x10;
    std::memcpy(&body[91], &flags, 4);
    std::string stored = "PZMS";
    stored += std::string("\x01\x00\x5f\x00", 4); // version 1, 95 bytes
    stored += body;
    CreateRegEntry(HKEY_CURRENT_USER, RegEntry::ProductPath("Settings").c_str())
        .SetValue("Machine", stored.data(), static_cast<int>(stored.size()));

    CMachineSettings settings;
    ASSERT_TRUE(settings.LoadFromRegistry());
    EXPECT_EQ(7, settings.SoundFrequency(0));
    EXPECT_EQ(21600, settings.HorizonDistance());
    EXPECT_EQ(2, settings.CameraView());
    EXPECT_EQ(0x10, reinterpret_cast<const uint8_t*>(settings.MachineGUID())[0]);
    EXPECT_EQ(0x1F, reinterpret_cast<const uint8_t*>(settings.MachineGUID())[15]);
    EXPECT_EQ(42, settings.CrowdVolume());
    EXPECT_TRUE(settings.ShowOverhead());
    EXPECT_EQ(flags, settings.FlagWord());

    // Saving writes the very same bytes back.
    ASSERT_TRUE(settings.SaveToRegistry());
    EXPECT_EQ(stored, StoredMachineRecord());
}

TEST_F(SettingsStoreTest, DefaultSettingsStartOnOurCourseWithTheDefaultGolfer)
{
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    settings->LoadDefaultSettings();
    ASSERT_NE(nullptr, settings->GetCourseInfo());
    EXPECT_STREQ("Lakeside Links", settings->GetCourseInfo()->GetName());
    ASSERT_EQ(1, settings->GetSelectedPlayers().GetSize());
    EXPECT_TRUE(settings->GetSelectedPlayers().GetAt(0)->GetPlayer()->IsLocalHuman());
    EXPECT_EQ(1, settings->FirstHoleNumber());
    EXPECT_EQ(18, settings->LastHoleNumber());
    EXPECT_TRUE(settings->NewGame());
}

TEST_F(SettingsStoreTest, SavedDefaultsComeBackWithTheirGolfers)
{
    CGameSettings settings;
    settings.LoadDefaultSettings();
    settings.TypeOfPlay(TYPEOFPLAY_MATCH);
    settings.GreenCond(5);
    settings.Tournament(true);
    ASSERT_TRUE(settings.SaveDefaultSettings());
    CGameSettings again;
    again.LoadDefaultSettings();
    EXPECT_EQ(TYPEOFPLAY_MATCH, again.TypeOfPlay());
    EXPECT_EQ(5, again.GreenCond());
    EXPECT_TRUE(again.Tournament());
    ASSERT_EQ(1, again.GetSelectedPlayers().GetSize());
    EXPECT_STREQ(settings.GetSelectedPlayers().GetAt(0)->GetPlayer()->GetName(),
                 again.GetSelectedPlayers().GetAt(0)->GetPlayer()->GetName());
}

// Golfers chosen by name (a stored profile or a computer golfer of the game) start the next game,
// and a game's computer golfers come back with the saved defaults as its profiles do.
TEST_F(SettingsStoreTest, GolfersChosenByNameIncludingComputerGolfersStartTheNextGame)
{
    CGameSettings first;
    first.LoadDefaultSettings();
    const std::string own = first.GetSelectedPlayers().GetAt(0)->GetPlayer()->GetName();

    std::string error;
    ASSERT_TRUE(GolferStore::ChooseGolfers({"Mara Kettle", own}, error)) << error;
    CGameSettings chosen;
    chosen.LoadDefaultSettings();
    ASSERT_EQ(2, chosen.GetSelectedPlayers().GetSize());
    EXPECT_STREQ("Mara Kettle", chosen.GetSelectedPlayers().GetAt(0)->GetPlayer()->GetName());
    EXPECT_TRUE(chosen.GetSelectedPlayers().GetAt(0)->GetPlayer()->IsAIGolfer());
    EXPECT_STREQ(own.c_str(), chosen.GetSelectedPlayers().GetAt(1)->GetPlayer()->GetName());

    ASSERT_TRUE(chosen.SaveDefaultSettings());
    CGameSettings again;
    again.LoadDefaultSettings();
    ASSERT_EQ(2, again.GetSelectedPlayers().GetSize());
    EXPECT_STREQ("Mara Kettle", again.GetSelectedPlayers().GetAt(0)->GetPlayer()->GetName());

    // A name nobody has, or too many golfers, changes nothing.
    EXPECT_FALSE(GolferStore::ChooseGolfers({"Mara Kettle", "Nobody Atall"}, error));
    EXPECT_NE(std::string::npos, error.find("Nobody Atall"));
    EXPECT_FALSE(GolferStore::ChooseGolfers({"a", "b", "c", "d", "e"}, error));
    CGameSettings unchanged;
    unchanged.LoadDefaultSettings();
    EXPECT_EQ(2, unchanged.GetSelectedPlayers().GetSize());
}

TEST_F(SettingsStoreTest, GameFileRoundTripsWhatItSaved)
{
    CGameSettings settings;
    settings.LoadDefaultSettings();
    settings.LoadAvailablePlayers();
    // A second golfer from the available ones, with a round under way.
    settings.GetSelectedPlayers().Add(settings.GetAvailablePlayers().GetAt(0));
    settings.GetAvailablePlayers().RemoveAt(0);
    CPlayer* golfer = settings.GetSelectedPlayers().GetAt(1)->GetPlayer();
    golfer->SetRunningHoleNumber(17);
    golfer->SetStrokesThisHole(2);
    golfer->MarkQuitter(true);
    settings.FirstHoleNumber(16);
    settings.LastHoleNumber(18);
    settings.TourName("Club Championship");
    settings.TournamentAmbience(true);
    // A season's third tournament (index 2) in its third round (from 1): each comes back as itself.
    settings.TournamentEvent(2);
    settings.TournamentRound(3);
    settings.SetBestShotVal(12.5f);
    settings.GenerateGameGUID();
    settings.SaveFile("Save\\round.glf");
    ASSERT_TRUE(settings.SaveToFile(nullptr, true));

    CGameSettings loaded;
    loaded.SaveFile("Save\\round.glf");
    ASSERT_TRUE(loaded.LoadFromFile(nullptr, true));
    EXPECT_EQ(16, loaded.FirstHoleNumber());
    EXPECT_STREQ("Club Championship", loaded.TourName());
    EXPECT_TRUE(loaded.TournamentAmbience());
    EXPECT_EQ(2, loaded.TournamentEvent());
    EXPECT_EQ(3, loaded.TournamentRound());
    EXPECT_EQ(12.5f, loaded.GetBestShotVal());
    EXPECT_TRUE(IsEqualGUID(*settings.GameGUID(), *loaded.GameGUID()));
    ASSERT_EQ(2, loaded.GetSelectedPlayers().GetSize());
    CPlayer* back = loaded.GetSelectedPlayers().GetAt(1)->GetPlayer();
    EXPECT_STREQ(golfer->GetName(), back->GetName());
    EXPECT_EQ(golfer->GetPlayerType(), back->GetPlayerType());
    EXPECT_EQ(17, back->RunningHoleNumber());
    EXPECT_EQ(2, back->GetStrokesThisHole());
    EXPECT_TRUE(back->IsQuitter());
}

// A saved game whose golfer counts more strokes on a hole than a hole can take (a damaged number
// that would stand on the card) is refused, whichever count carries it.
TEST_F(SettingsStoreTest, AGameFileWithAGolfersCountsPastAHolesIsRefused)
{
    for (int which = 0; which < 3; ++which)
    {
        SCOPED_TRACE(which);
        CGameSettings settings;
        settings.LoadDefaultSettings();
        settings.LoadAvailablePlayers();
        CPlayer* golfer = settings.GetSelectedPlayers().GetAt(0)->GetPlayer();
        golfer->SetRunningHoleNumber(1);
        if (which == 0)
            golfer->SetStrokesThisHole(54484);
        else if (which == 1)
            golfer->SetPuttsThisHole(300);
        else
            golfer->SetStrokesEntry(1, 4000);
        settings.SaveFile("Save\\damaged.glf");
        ASSERT_TRUE(settings.SaveToFile(nullptr, true));
        CGameSettings loaded;
        loaded.SaveFile("Save\\damaged.glf");
        EXPECT_FALSE(loaded.LoadFromFile(nullptr, true));
        golfer->SetStrokesThisHole(255);
        golfer->SetPuttsThisHole(2);
        golfer->SetStrokesEntry(1, 255);
        ASSERT_TRUE(settings.SaveToFile(nullptr, true));
        EXPECT_TRUE(loaded.LoadFromFile(nullptr, true)) << "a hole's most still loads";
    }
}

// A round number, a handicap and an ability level have one range each, whichever reader takes them
// from outside: a saved game; the settings store (the game settings kept from last time, and the
// golfers chosen then, read from their profiles); a host's settings and player list. A round past
// an event's four, a round the holes do not fit, a handicap or a level out of its range is refused
// as damage by every reader; the ends of each range are taken by every one.
TEST_F(SettingsStoreTest, EveryReaderRefusesTheSameRoundsHandicapsAndLevels)
{
    struct Figures
    {
        int round, first, last, handicap, level;
    };
    const struct
    {
        const char* what;
        Figures figures;
        bool settingsFit, golferFits;
    } cases[] = {
        {"a round of its own", {0, 1, 18, 180, 2}, true, true},
        {"the third round of an event", {3, 37, 54, 180, 2}, true, true},
        {"the last round, the highest handicap and level", {4, 55, 72, 540, 4}, true, true},
        {"the first round, the lowest handicap and level", {1, 1, 18, -100, 0}, true, true},
        {"round 200", {200, 37, 54, 180, 2}, false, true},
        {"round 5", {5, 55, 72, 180, 2}, false, true},
        {"a round of its own on an event's holes", {0, 37, 54, 180, 2}, false, true},
        {"the first round on the third round's holes", {1, 37, 54, 180, 2}, false, true},
        {"the last round on the third round's holes", {4, 37, 54, 180, 2}, false, true},
        {"a handicap past 54", {0, 1, 18, 541, 2}, true, false},
        {"a handicap of 150", {0, 1, 18, 1500, 2}, true, false},
        {"a handicap better than +10", {0, 1, 18, -101, 2}, true, false},
        {"level 5", {0, 1, 18, 180, 5}, true, false},
    };
    NetworkServiceDouble::Guard net = NetworkServiceDouble::Install(NetworkService::KIND_LAN);
    net->ownId = 2;
    net->hostId = 1;
    net->members = {1};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Figures& f = c.figures;
        CGameSettings game;
        game.LoadDefaultSettings();
        ASSERT_EQ(1, game.GetSelectedPlayers().GetSize());
        CPlayer* golfer = game.GetSelectedPlayers().GetAt(0)->GetPlayer();
        const std::string name = golfer->GetName();
        golfer->SetHandicap(f.handicap);
        golfer->GetPlayerTraits()->m_abilityLevel = static_cast<uint8_t>(f.level);
        CBaseGameSettings* base = game.GetBase();
        base->m_round = static_cast<uint8_t>(f.round);
        base->m_firstHole = static_cast<uint8_t>(f.first);
        base->m_lastHole = static_cast<uint8_t>(f.last);

        // A saved game.
        ASSERT_TRUE(game.SaveToFile("Save\\Figures.glf", true));
        CGameSettings loaded;
        loaded.FirstHoleNumber(3);
        EXPECT_EQ(c.settingsFit && c.golferFits, loaded.LoadFromFile("Save\\Figures.glf", true));
        EXPECT_EQ(c.settingsFit && c.golferFits ? f.first : 3, loaded.FirstHoleNumber());

        // The settings store, and the golfer's profile it names.
        ASSERT_TRUE(game.GetSelectedPlayers().GetAt(0)->SaveFile());
        ASSERT_TRUE(game.SaveDefaultSettings());
        ForgetReportedProblems();
        CGameSettings stored;
        stored.LoadDefaultSettings();
        EXPECT_EQ(c.settingsFit ? f.round : 0, stored.Holes72());
        EXPECT_EQ(c.settingsFit ? f.first : 1, stored.FirstHoleNumber());
        ASSERT_EQ(1, stored.GetSelectedPlayers().GetSize());
        const CPlayer* chosen = stored.GetSelectedPlayers().GetAt(0)->GetPlayer();
        EXPECT_EQ(c.golferFits, chosen->GetHandicap() == f.handicap && chosen->GetAbilityLevel() == f.level)
            << chosen->GetName();
        EXPECT_EQ(c.settingsFit && c.golferFits, ReportedProblems().empty());
        std::remove(Files::MapPath(("Players\\" + name + ".plr").c_str()).c_str());

        // A host's settings and player list.
        EXPECT_EQ(c.settingsFit, net->ReceiveFrom(1, NetworkPacket(PACKET_GAME_SETTINGS, 0, sizeof(*base), base)));
        PlayerListRecord::Entry entry;
        entry.kind = golfer->GetPlayerType();
        entry.base = *golfer->GetBase();
        entry.clientId = 1;
        const std::vector<uint8_t> list = PlayerListRecord::Write({entry});
        EXPECT_EQ(c.golferFits, net->ReceiveFrom(1, NetworkPacket(PACKET_PLAYER_LIST, 0, uint32_t(list.size()), list.data())));
        while (NetworkCommand().HasMsg())
        {
            int id = 0;
            NetworkPacket* data = nullptr;
            NetworkCommand().GetMsg(&id, &data);
            delete data;
        }
    }
    ForgetReportedProblems();
}

TEST_F(SettingsStoreTest, DamagedOrShortGameFileIsRefusedAndLosesNothing)
{
    CGameSettings settings;
    settings.LoadDefaultSettings();
    ASSERT_TRUE(settings.SaveToFile("Save\\good.glf", true));
    const std::string good = ReadFile(Files::MapPath("Save\\good.glf"));
    ASSERT_GT(good.size(), 300u);

    std::string flipped = good;
    flipped[200] ^= 1;
    std::string wrongMagic = good;
    wrongMagic[0] = 'Q';
    const std::string cases[] = {std::string(),
                                 good.substr(0, 7),
                                 good.substr(0, good.size() / 2),
                                 good.substr(0, good.size() - 1),
                                 flipped,
                                 wrongMagic,
                                 good + "tail"};
    for (const std::string& bytes : cases)
    {
        SCOPED_TRACE(bytes.size());
        ASSERT_TRUE(Files::WriteFileAtomic(Files::MapPath("Save\\bad.glf"), bytes.data(), bytes.size()));
        CGameSettings target;
        target.LoadDefaultSettings();
        target.TourName("Mine");
        const int golfers = target.GetSelectedPlayers().GetSize();
        EXPECT_FALSE(target.LoadFromFile("Save\\bad.glf", true));
        EXPECT_STREQ("Mine", target.TourName());
        EXPECT_EQ(golfers, target.GetSelectedPlayers().GetSize());
    }
    CGameSettings none;
    EXPECT_FALSE(none.LoadFromFile("Save\\missing.glf", true));
    EXPECT_FALSE(none.LoadFromFile(nullptr, true)); // no file name
}

TEST_F(SettingsStoreTest, SettingsOnlyLoadKeepsTheGolfers)
{
    CGameSettings saved;
    saved.LoadDefaultSettings();
    saved.SetBestPuttVal(3.0f);
    ASSERT_TRUE(saved.SaveToFile("Save\\Best Putt.rpl", true));
    CGameSettings scratch;
    ASSERT_TRUE(scratch.LoadFromFile("Save\\Best Putt.rpl", false));
    EXPECT_EQ(3.0f, scratch.GetBestPuttVal());
    EXPECT_EQ(0, scratch.GetSelectedPlayers().GetSize());
}

TEST_F(SettingsStoreTest, BackupIsWrittenAndRemovedWithoutTouchingTheSaveFile)
{
    CGameSettings settings;
    settings.LoadDefaultSettings();
    settings.SaveFile("Save\\mine.glf");
    ASSERT_TRUE(settings.SaveBackUp());
    EXPECT_STREQ("Save\\mine.glf", settings.SaveFile());
    EXPECT_EQ(0, _access("Save\\GameBackup.bak", 0));
    CGameSettings restored;
    EXPECT_TRUE(restored.LoadFromFile("Save\\GameBackup.bak", true));
    EXPECT_TRUE(settings.RemoveBackup());
    EXPECT_NE(0, _access("Save\\GameBackup.bak", 0));
    EXPECT_TRUE(settings.RemoveBackup()); // nothing left to remove is fine
}

TEST_F(SettingsStoreTest, NewGameIdsDifferAndPinsStayInRange)
{
    CGameSettings settings;
    settings.GenerateGameGUID();
    const GUID first = *settings.GameGUID();
    settings.GenerateGameGUID();
    EXPECT_FALSE(IsEqualGUID(first, *settings.GameGUID()));
    EXPECT_EQ(0x40, settings.GameGUID()->Data3 & 0xF0); // a random id of version 4
    bool anyNonZero = false;
    settings.RandomizePinPlacements();
    for (int hole = 1; hole <= 21; ++hole)
    {
        EXPECT_LE(settings.PinPlacement(hole), 3);
        anyNonZero = anyNonZero || settings.PinPlacement(hole) != 0;
    }
    EXPECT_TRUE(anyNonZero);
}

TEST_F(SettingsStoreTest, GameFilesThatAreNotSmallRegularFilesAreRefused)
{
    ASSERT_TRUE(Files::CreateFolders("Save"));
    ASSERT_EQ(0, ::symlink("/dev/zero", "Save/zero.glf"));
    ASSERT_EQ(0, ::mkfifo("Save/pipe.glf", 0644));
    const int huge = ::creat("Save/huge.glf", 0644);
    ASSERT_GE(huge, 0);
    ::close(huge);
    ASSERT_EQ(0, ::truncate("Save/huge.glf", static_cast<off_t>(TBFile::kMaxFileBytes) + 1));
    for (const char* name : {"Save\\zero.glf", "Save\\pipe.glf", "Save\\huge.glf"})
    {
        CGameSettings settings;
        settings.FirstHoleNumber(7);
        EXPECT_FALSE(settings.LoadFromFile(name, true)) << name;
        EXPECT_EQ(7, settings.FirstHoleNumber()) << name;
    }
}

// The game files' check value is the standard CRC-32: the same value the earlier bit-at-a-time
// code gave, so the files written before still load.
TEST_F(SettingsStoreTest, GameFilesKeepTheStandardCrcSoFilesWrittenBeforeStillLoad)
{
    const char check[] = "123456789";
    EXPECT_EQ(0xCBF43926u, TBFile::Crc32(check, 9));
    EXPECT_EQ(0u, TBFile::Crc32(check, 0));
    // In pieces, each carried on from the one before, as a whole.
    EXPECT_EQ(0xCBF43926u, TBFile::Crc32(check + 4, 5, TBFile::Crc32(check, 4)));

    // A saved game of one golfer written by the earlier code.
    const std::string before = std::string(PARVELLA_SOURCE_DATA) + "/../Tests/Fuzz/corpus/gamefile/one-golfer.glf";
    CGameSettings loaded;
    ASSERT_TRUE(loaded.LoadFromFile(before.c_str(), true)) << before;
    EXPECT_EQ(1, loaded.GetSelectedPlayers().GetSize());
}

// The backup is written at the start of every turn, without waiting for the disk. A program
// killed at any moment still leaves a whole backup: the last one or the one it was writing.
TEST_F(SettingsStoreTest, ABackupKilledAtAnyMomentIsLeftWhole)
{
    CGameSettings settings;
    settings.LoadDefaultSettings();
    settings.LoadAvailablePlayers();
    while (settings.GetSelectedPlayers().GetSize() < 4 && settings.GetAvailablePlayers().GetSize() > 0)
    {
        settings.GetSelectedPlayers().Add(settings.GetAvailablePlayers().GetAt(0));
        settings.GetAvailablePlayers().RemoveAt(0);
    }
    ASSERT_TRUE(settings.SaveBackUp());
    const std::string backup = Files::MapPath("Save\\GameBackup.bak");

    for (int round = 0; round < 24; ++round)
    {
        SCOPED_TRACE(round);
        int ready[2];
        ASSERT_EQ(0, ::pipe(ready));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // Backups as a round writes them, each one different, and a word to the test before each.
            ::close(ready[0]);
            for (int turn = 0;; ++turn)
            {
                settings.SetBestShotVal(static_cast<float>(turn));
                settings.GetSelectedPlayers().GetAt(0)->GetPlayer()->SetStrokesThisHole(turn % 12);
                const char word = 'b';
                if (::write(ready[1], &word, 1) != 1 || !settings.SaveBackUp())
                    ::_exit(1);
            }
        }
        ::close(ready[1]);
        // The kill falls somewhere in the next backups: how far in varies from round to round.
        char words[16];
        size_t heard = 0;
        const size_t wanted = 1 + static_cast<size_t>(round % 16);
        while (heard < wanted)
        {
            const ssize_t n = ::read(ready[0], words, wanted - heard);
            if (n <= 0)
                break;
            heard += static_cast<size_t>(n);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);
        ASSERT_EQ(heard, wanted) << "the writer stopped by itself";

        CGameSettings restored;
        EXPECT_TRUE(restored.LoadFromFile("Save\\GameBackup.bak", true)) << backup;
        EXPECT_EQ(settings.GetSelectedPlayers().GetSize(), restored.GetSelectedPlayers().GetSize());
    }
}

// A turn's start asks for its backup twice: the second, the same bytes over the file the first
// wrote, is not written. A backup replaced or removed meanwhile is written again.
TEST_F(SettingsStoreTest, AnUnchangedBackupIsWrittenOnceUnlessTheFileChangedMeanwhile)
{
    const auto inode = []
    {
        struct stat st;
        return ::stat(Files::MapPath("Save\\GameBackup.bak").c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const auto bestShot = []
    {
        CGameSettings restored;
        return restored.LoadFromFile("Save\\GameBackup.bak", true) ? restored.GetBestShotVal() : -1.0f;
    };
    CGameSettings mine;
    mine.LoadDefaultSettings();
    mine.SetBestShotVal(3.0f);
    ASSERT_TRUE(mine.SaveBackUp());
    const ino_t first = inode();
    ASSERT_NE(first, ino_t(0));
    ASSERT_TRUE(mine.SaveBackUp());
    EXPECT_EQ(first, inode()); // not written again

    // Another game's backup in its place: the same bytes as before must go in again.
    CGameSettings other;
    other.LoadDefaultSettings();
    other.SetBestShotVal(7.0f);
    ASSERT_TRUE(other.SaveBackUp());
    ASSERT_EQ(7.0f, bestShot());
    ASSERT_TRUE(mine.SaveBackUp());
    EXPECT_EQ(3.0f, bestShot());

    // Removed, it comes back; changed, it is written.
    ASSERT_TRUE(mine.RemoveBackup());
    ASSERT_TRUE(mine.SaveBackUp());
    EXPECT_EQ(3.0f, bestShot());
    mine.SetBestShotVal(4.0f);
    ASSERT_TRUE(mine.SaveBackUp());
    EXPECT_EQ(4.0f, bestShot());
}
