// The engine's operations on the three settings records: defaults, the registry, save files and
// backups, new game ids, pin placements and the golfer lists.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/RecordChecks.h"
#include "EngineTypes/RenderSettings.h"
#include "EngineTypes/TBFile.h"
#include "Platform/DXWrap/Display.h"
#include "Engine/CourseManager.h"
#include "Engine/GolferStore.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/RoundGame.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Utils/Random.h"
#include "Platform/Utils/RegEntry.h"
#include "Platform/Win/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <sys/random.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
const char* const kSettingsKey = "Settings";
const char kGameFileMagic[4] = {'P', 'Z', 'S', 'G'};
// Version 2 adds the groups' games (the hole in play, cards, order, wind, random source); files of
// version 1 hold the settings and golfers alone and still load.
const uint16_t kGameFileVersion = 2;
const uint16_t kFirstGameFileVersion = 1;
const uint32_t kMaxRoundStateBytes = 1u << 20;
const char* const kBackupFile = "Save\\GameBackup.bak";
const int kMaxGameGolfers = 64;

// Registry records carry a tag, a version and their size, so that a record of another layout is
// refused instead of being read as this one.
struct RecordHeader
{
    char tag[4];
    uint16_t version;
    uint16_t size;
};
static_assert(sizeof(RecordHeader) == 8, "record header");

bool WriteRegistryRecord(const char* value, const char tag[4], const std::string& body)
{
    CreateRegEntry entry(HKEY_CURRENT_USER, RegEntry::ProductPath(kSettingsKey).c_str());
    if (!entry.IsOpen() || body.size() > 0xFFFF)
        return false;
    RecordHeader header;
    std::memcpy(header.tag, tag, 4);
    header.version = 1;
    header.size = static_cast<uint16_t>(body.size());
    std::string data(reinterpret_cast<const char*>(&header), sizeof(header));
    data += body;
    return entry.SetValue(value, data.data(), static_cast<int>(data.size()), REG_BINARY);
}

bool ReadRegistryRecord(const char* value, const char tag[4], size_t expectedSize, std::string& body)
{
    RegEntry entry(HKEY_CURRENT_USER, RegEntry::ProductPath(kSettingsKey).c_str());
    if (!entry.IsOpen())
        return false;
    const int size = entry.GetValueSize(value);
    if (size != static_cast<int>(sizeof(RecordHeader) + expectedSize))
        return false;
    std::string data(static_cast<size_t>(size), '\0');
    if (entry.GetValue(value, &data[0], size) != size)
        return false;
    RecordHeader header;
    std::memcpy(&header, data.data(), sizeof(header));
    if (std::memcmp(header.tag, tag, 4) != 0 || header.version != 1 || header.size != expectedSize)
        return false;
    body = data.substr(sizeof(header));
    return true;
}

template <class T> std::string Bytes(const T& record)
{
    return std::string(reinterpret_cast<const char*>(&record), sizeof(T));
}

GUID RandomGuid()
{
    GUID guid;
    uint8_t bytes[16];
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random(256));
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // variant
    std::memcpy(&guid, bytes, 16);
    return guid;
}

// A machine's id must differ from every other machine's, so it comes from the system's random
// source rather than from the game's seeded generator.
GUID NewMachineGuid()
{
    uint8_t bytes[16];
    size_t filled = 0;
    while (filled < sizeof(bytes))
    {
        const ssize_t got = getrandom(bytes + filled, sizeof(bytes) - filled, 0);
        if (got <= 0)
            break;
        filled += static_cast<size_t>(got);
    }
    if (filled < sizeof(bytes))
    {
        std::random_device device;
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(device());
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // variant
    GUID guid;
    std::memcpy(&guid, bytes, sizeof(guid));
    return guid;
}

bool RegistryValueExists(const char* value)
{
    RegEntry entry(HKEY_CURRENT_USER, RegEntry::ProductPath(kSettingsKey).c_str());
    return entry.IsOpen() && entry.GetValueSize(value) >= 0;
}

bool IsNullGuid(const GUID& guid)
{
    static const GUID null{};
    return IsEqualGUID(guid, null);
}

// The ids sit at odd offsets inside packed records: they are copied out before use, so that no
// reference is ever bound to a packed member.
GUID CopyOfGuid(const void* packed)
{
    GUID guid;
    std::memcpy(&guid, packed, sizeof(guid));
    return guid;
}

// The settings' own defaults, as a fresh record has them.
void ApplyGameDefaults(CGameSettings& settings)
{
    CGameSettings fresh;
    settings.CopyBase(*fresh.GetBase());
    settings.RulesFlagWord(0);
    settings.SideGameFlagWord(0);
    settings.TournamentEvent(0);
    settings.TournamentRound(0);
    settings.SetIsReplay(false);
    settings.GimmieDistance(0);
    settings.MulligansAllowed(0);
    settings.SuddenDeath(true);
    settings.CourseGuid(&CCourseManager::DefaultCourseGuid());
    for (int hole = 1; hole <= 18; ++hole)
        settings.SkinValue(hole, hole <= 6 ? 100 : (hole <= 12 ? 200 : 300));
    settings.SetTotalSkinPurse(3600);
    settings.SetTotalSkillsPurse(1000);
}
} // namespace

// ----- Game settings -----

void CGameSettings::LoadDefaultSettings()
{
    ApplyGameDefaults(*this);
    std::string body;
    if (ReadRegistryRecord("Game", "PZDG", sizeof(CBaseGameSettings), body))
    {
        CBaseGameSettings base;
        std::memcpy(&base, body.data(), sizeof(base));
        // A record whose figures the game cannot play is damaged: the defaults stand instead.
        std::string why;
        if (!CopyBase(base) && !RecordChecks::SettingsFit(base, &why))
            ReportProblemOnce("the game settings kept from last time are damaged (" + why +
                              "), so the game's own settings are used");
    }
    // A default game is a new local game on an installed course.
    NewGame(true);
    GameOver(false);
    SetBestShotVal(0.0f);
    SetBestPuttVal(0.0f);
    const GUID course = CopyOfGuid(CourseGuid());
    if (IsNullGuid(course) || !CCourseManager::Instance().GetCourseInfo(course))
    {
        if (!IsNullGuid(course) && !IsEqualGUID(course, CCourseManager::DefaultCourseGuid()))
            ReportProblemOnce("the course chosen last time cannot be played (its file is missing or damaged); "
                              "the game's first course is chosen instead");
        CourseGuid(&CCourseManager::DefaultCourseGuid());
    }

    // The golfers chosen last time, else the player's first golfer.
    FlushSelectedPlayers();
    RegEntry entry(HKEY_CURRENT_USER, RegEntry::ProductPath(kSettingsKey).c_str());
    std::string names;
    if (entry.IsOpen() && entry.GetString("Golfers", names))
    {
        std::istringstream lines(names);
        std::string name;
        while (std::getline(lines, name) && m_selectedPlayers.GetSize() < 4)
        {
            PlayerReference* ref = GolferStore::LoadProfile(name.c_str());
            if (!ref)
                ref = GolferStore::LoadComputerGolfer(name.c_str());
            if (ref)
                m_selectedPlayers.Add(ref);
            else if (!name.empty())
                ReportProblemOnce("the golfer " + name + " chosen last time cannot be found or read, so " +
                                  "does not play");
        }
    }
    if (m_selectedPlayers.GetSize() == 0)
        if (PlayerReference* ref = GolferStore::DefaultHumanGolfer())
        {
            if (!names.empty())
                ReportProblemOnce(std::string("none of the golfers chosen last time can play; ") + ref->GetPlayer()->GetName() +
                                  " plays instead");
            m_selectedPlayers.Add(ref);
        }
}

bool GolferStore::ChooseGolfers(const std::vector<std::string>& names, std::string& error)
{
    if (names.empty() || names.size() > 4)
    {
        error = "choose one to four golfers";
        return false;
    }
    std::string list;
    for (const std::string& name : names)
    {
        PlayerReference* ref = LoadProfile(name.c_str());
        if (!ref)
            ref = LoadComputerGolfer(name.c_str());
        const bool found = ref != nullptr;
        delete ref;
        if (!found)
        {
            error = "no golfer is called \"" + name + "\"";
            return false;
        }
        list += name + "\n";
    }
    CreateRegEntry entry(HKEY_CURRENT_USER, RegEntry::ProductPath(kSettingsKey).c_str());
    if (!entry.IsOpen() || !entry.SetString("Golfers", list.c_str()))
    {
        error = "the choice of golfers could not be stored";
        return false;
    }
    return true;
}

bool CGameSettings::SaveDefaultSettings()
{
    PrepareBase();
    if (!WriteRegistryRecord("Game", "PZDG", Bytes(*GetBase())))
        return false;
    std::string names;
    for (int i = 0; i < m_selectedPlayers.GetSize(); ++i)
    {
        PlayerReference* ref = m_selectedPlayers.GetAt(i);
        // Golfers stored as profiles and the game's computer golfers come back next time.
        CPlayer* golfer = ref ? ref->GetPlayer() : nullptr;
        if (golfer && !golfer->IsRemote() &&
            (GolferStore::ProfileExists(golfer->GetName()) || golfer->IsAIGolfer()))
            names += std::string(golfer->GetName()) + "\n";
    }
    CreateRegEntry entry(HKEY_CURRENT_USER, RegEntry::ProductPath(kSettingsKey).c_str());
    return entry.IsOpen() && entry.SetString("Golfers", names.c_str());
}

void CGameSettings::RandomizeTheDefaults()
{
    GreenCond(1 + random(5));
    FairwayCond(1 + random(5));
    RoughLength(1 + random(3));
    WindSpeed(1 + random(4));
    SkyType(1 + random(4));
}

void CGameSettings::GenerateGameGUID()
{
    const GUID guid = RandomGuid();
    GameGUID(&guid);
}

void CGameSettings::RandomizePinPlacements()
{
    for (int hole = 1; hole <= 21; ++hole)
        PinPlacement(hole, random(4));
    if (CCourse* course = CCourseManager::Instance().GetCourse())
        if (&course->GetSettings() == this)
            course->ApplyPinPlacements();
}

namespace
{
// A stream of numbers drawn from a seed (SplitMix64).
uint64_t NextDraw(uint64_t& state)
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

bool CGameSettings::NextEventRound()
{
    const int played = Holes72();
    if (played < 1 || played >= RecordChecks::kMostRounds)
        return false;
    const int round = played + 1;
    // The round's holes on the card (19-36, 37-54, 55-72); it plays the course's 1 to 18 again.
    FirstHoleNumber(played * RecordChecks::kHolesPerRound + 1);
    LastHoleNumber(round * RecordChecks::kHolesPerRound);
    Holes72(round);
    // The round's game id and pins come from the last round's id and the round: the same event
    // draws the same rounds in any process, whichever machine draws them.
    uint8_t last[sizeof(GUID)];
    std::memcpy(last, GameGUID(), sizeof(last));
    uint64_t state = 0x6A09E667F3BCC909ull * static_cast<uint64_t>(round);
    for (uint8_t b : last)
        state = (state ^ b) * 0x100000001B3ull;
    uint8_t bytes[sizeof(GUID)];
    for (size_t i = 0; i < sizeof(bytes); i += 8)
    {
        const uint64_t draw = NextDraw(state);
        std::memcpy(bytes + i, &draw, 8);
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // variant
    GUID guid;
    std::memcpy(&guid, bytes, sizeof(guid));
    GameGUID(&guid);
    for (int hole = 1; hole <= 21; ++hole)
        PinPlacement(hole, static_cast<int>(NextDraw(state) % 4));
    m_betweenRounds = false;
    if (CCourse* course = CCourseManager::Instance().GetCourse())
        if (&course->GetSettings() == this)
            course->ApplyPinPlacements();
    return true;
}

CourseInfoC* CGameSettings::GetCourseInfo() const
{
    const GUID course = CopyOfGuid(CourseGuid());
    if (IsNullGuid(course))
        return nullptr;
    return CCourseManager::Instance().GetCourseInfo(course);
}

void CGameSettings::LoadAvailablePlayers()
{
    GolferStore::LoadAvailable(*this);
}

void CGameSettings::ExpandGroupReferences()
{
    // A computer golfer group plays as its members, each a golfer of its own in the game.
    PlayerReferenceArray expanded;
    for (int i = 0; i < m_selectedPlayers.GetSize(); ++i)
    {
        PlayerReference* ref = m_selectedPlayers.GetAt(i);
        AIGroup* group = ref && ref->GetPlayer() && ref->GetPlayer()->IsAIGroup()
                             ? static_cast<AIGroup*>(ref->GetPlayer())
                             : nullptr;
        if (!group)
        {
            expanded.Add(ref);
            continue;
        }
        CTypedPtrArray<CPtrArray, AIGolfer*>& members = group->GetMembers();
        for (int m = 0; m < members.GetSize(); ++m)
            expanded.Add(new PlayerReference(members.GetAt(m)));
        members.RemoveAll();
        delete ref;
    }
    m_selectedPlayers.RemoveAll();
    for (int i = 0; i < expanded.GetSize(); ++i)
        m_selectedPlayers.Add(expanded.GetAt(i));
}

namespace
{
// The last backup written and the file it went to (each write makes a new file).
struct LastBackup
{
    std::string path;
    std::string bytes;
    dev_t device = 0;
    ino_t inode = 0;
};
LastBackup& LastBackupWritten()
{
    static LastBackup last;
    return last;
}
} // namespace

bool CGameSettings::SaveToFile(const char* path, bool flag)
{
    return WriteGameFile(path, flag, true);
}

bool CGameSettings::WriteGameFile(const char* path, bool flag, bool durable)
{
    const std::string target = path ? path : m_saveFile;
    if (target.empty())
        return false;
    PrepareBase();
    // Between two rounds of an event the game is kept as it stands at the start of the next
    // round: its settings, with nothing of the round just over to take up.
    CGameSettings next;
    const bool betweenRounds = m_betweenRounds && next.CopyBase(*GetBase()) && next.NextEventRound();
    TBFile file;
    file.OpenBuffer();
    bool ok = file.WriteBytes(kGameFileMagic, 4) && file.WriteUint16(kGameFileVersion) &&
              file.WriteUint8(flag ? 1 : 0) && file.WriteUint8(m_isReplay ? 1 : 0) &&
              file.WriteRecord(betweenRounds ? *next.GetBase() : *GetBase()) &&
              file.WriteUint32(m_rulesFlags.GetFlags()) &&
              file.WriteUint32(m_sideGameFlags.GetFlags()) && file.WriteInt32(m_tournamentEvent) &&
              file.WriteInt32(m_tournamentRound);
    const int count =
        m_selectedPlayers.GetSize() < kMaxGameGolfers ? m_selectedPlayers.GetSize() : kMaxGameGolfers;
    ok = ok && file.WriteUint16(static_cast<uint16_t>(count));
    for (int i = 0; ok && i < count; ++i)
    {
        PlayerReference* ref = m_selectedPlayers.GetAt(i);
        ok = ref && ref->GetPlayer() && ref->Save(file) && file.WriteRecord(*ref->GetPlayer()->GetBase()) &&
             file.WriteUint32(ref->GetPlayer()->GetBaseFlags());
    }
    // The groups' games: what was loaded and not yet started, with the live games of this record
    // over it.
    std::map<int, std::string> states;
    if (!betweenRounds)
        states = m_roundStates;
    if (CGolfKernel* kernel = CGolfKernel::GetKernel(); kernel && !betweenRounds)
        for (int id : kernel->GameManager()->GameIds())
        {
            Round::RoundGame* game = kernel->GameManager()->GetGame(id);
            std::string state;
            if (game && &game->Settings() == this && !game->IsEnded() && game->SaveState(state, m_isReplay))
                states[id] = state;
        }
    ok = ok && states.size() <= static_cast<size_t>(kMaxGameGolfers) &&
         file.WriteUint16(static_cast<uint16_t>(states.size()));
    for (const auto& entry : states)
        ok = ok && entry.second.size() <= kMaxRoundStateBytes && file.WriteInt32(entry.first) &&
             file.WriteUint32(static_cast<uint32_t>(entry.second.size())) &&
             file.WriteBytes(entry.second.data(), entry.second.size());
    if (!ok)
        return false;
    const uint32_t crc = TBFile::Crc32(file.Data().data(), file.Size());
    file.WriteUint32(crc);
    const std::string native = Files::MapPath(target.c_str());
    const std::string bytes(reinterpret_cast<const char*>(file.Data().data()), file.Size());
    struct stat st;
    LastBackup& last = LastBackupWritten();
    // The backup of a turn's start is asked for twice (by the engine and by the control): the same
    // bytes over the same file, untouched since, are not written again.
    if (!durable && native == last.path && bytes == last.bytes && ::stat(native.c_str(), &st) == 0 &&
        st.st_dev == last.device && st.st_ino == last.inode)
        return true;
    Files::CreateFolders(Files::MapPath("Save"));
    const bool written = Files::WriteFileAtomic(native, file.Data().data(), file.Size(), 0644,
                                                durable ? Files::WriteSafety::Durable : Files::WriteSafety::KillSafe);
    last = LastBackup();
    if (written && !durable && ::stat(native.c_str(), &st) == 0)
        last = LastBackup{native, bytes, st.st_dev, st.st_ino};
    return written;
}

bool CGameSettings::LoadFromFile(const char* path, bool flag)
{
    const std::string source = path ? path : m_saveFile;
    if (source.empty())
        return false;
    TBFile file;
    if (!file.Open(source.c_str(), "rb") || file.Size() < 8)
        return false;
    // The whole file is checked before anything of it is taken.
    uint32_t stored = 0;
    const size_t bodySize = file.Size() - 4;
    std::memcpy(&stored, file.Data().data() + bodySize, 4);
    if (TBFile::Crc32(file.Data().data(), bodySize) != stored)
        return false;

    char magic[4];
    uint16_t version = 0;
    uint8_t wholeGame = 0, replay = 0;
    CBaseGameSettings base;
    uint32_t rules = 0, side = 0;
    int32_t event = 0, round = 0;
    uint16_t count = 0;
    if (!file.ReadBytes(magic, 4) || std::memcmp(magic, kGameFileMagic, 4) != 0 ||
        !file.ReadUint16(version) || version < kFirstGameFileVersion || version > kGameFileVersion ||
        !file.ReadUint8(wholeGame) || wholeGame > 1 ||
        !file.ReadUint8(replay) || replay > 1 || !file.ReadRecord(base) || !file.ReadUint32(rules) ||
        !file.ReadUint32(side) || !file.ReadInt32(event) || !file.ReadInt32(round) ||
        !file.ReadUint16(count) || count > kMaxGameGolfers)
        return false;

    std::vector<std::unique_ptr<PlayerReference>> golfers;
    for (int i = 0; i < count; ++i)
    {
        auto ref = std::make_unique<PlayerReference>();
        BasePlayer state;
        uint32_t flags = 0;
        if (!ref->Load(file) || !file.ReadRecord(state) || !HasSoundCounts(state) ||
            !RecordChecks::GolferFits(state.m_profile) || !file.ReadUint32(flags))
            return false;
        ref->GetPlayer()->CopyGameBase(state);
        ref->GetPlayer()->SetBaseFlags(flags);
        golfers.push_back(std::move(ref));
    }
    std::map<int, std::string> states;
    if (version >= 2)
    {
        uint16_t groups = 0;
        if (!file.ReadUint16(groups) || groups > kMaxGameGolfers)
            return false;
        for (int i = 0; i < groups; ++i)
        {
            int32_t id = 0;
            uint32_t length = 0;
            std::string state;
            if (!file.ReadInt32(id) || id < 0 || id >= kMaxGameGolfers || states.count(id) ||
                !file.ReadUint32(length) || length > kMaxRoundStateBytes || length > file.Remaining())
                return false;
            state.resize(length);
            if (!file.ReadBytes(&state[0], length) || !Round::RoundGame::CheckState(state))
                return false;
            states[id] = std::move(state);
        }
    }
    if (file.Remaining() != 4)
        return false;
    {
        // The settings must hold figures the game can play (CopyBase refuses others), and each
        // group's game must fit the round they describe: a game on a hole outside the round, or
        // with a card numbered two ways at once, would play on to a card whose total is not its
        // holes' or with a hole played twice.
        CGameSettings round;
        if (!round.CopyBase(base))
            return false;
        round.RulesFlagWord(rules);
        const Round::RoundHoles holes = Round::RoundHoles::FromSettings(round);
        for (const auto& entry : states)
        {
            std::vector<const CPlayer*> group;
            for (const auto& ref : golfers)
                if (ref->GetPlayer()->Pairing() == entry.first)
                    group.push_back(ref->GetPlayer());
            if (!Round::RoundGame::StateFitsRound(entry.second, holes, round.FirstHoleNumber(),
                                                  round.InSuddenDeath(), group))
                return false;
        }
    }

    base.m_flagsCopyValid = 0;
    if (!CopyBase(base))
        return false;
    RulesFlagWord(rules);
    SideGameFlagWord(side);
    m_tournamentEvent = event;
    m_tournamentRound = round;
    m_isReplay = replay != 0;
    if (flag)
    {
        m_roundStates = std::move(states);
        FlushSelectedPlayers();
        for (auto& ref : golfers)
            m_selectedPlayers.Add(ref.release());
    }
    return true;
}

bool CGameSettings::SaveBackUp()
{
    const std::string keep = m_saveFile;
    errno = 0;
    // Written at the start of every turn: a program killed at any moment leaves the last backup
    // or this one whole, and the system writes it to the disk in its own time.
    const bool ok = WriteGameFile(kBackupFile, true, false);
    const int why = errno;
    m_saveFile = keep;
    // Nobody waits on the backup: a disk that is full or read-only would otherwise go unnoticed
    // until the game it should have kept is lost.
    if (!ok)
        ReportProblemToPlayer("the game's backup " + Files::MapPath(kBackupFile) + " cannot be written" +
                              (why ? std::string(": ") + std::strerror(why) : std::string()));
    return ok;
}

bool CGameSettings::RemoveBackup()
{
    const std::string path = Files::MapPath(kBackupFile);
    if (_access(kBackupFile, 0) != 0)
        return true;
    return std::remove(path.c_str()) == 0;
}

// ----- Machine settings -----

CMachineSettings::CMachineSettings()
{
    std::memset(static_cast<void*>(static_cast<CBaseMachineSettings*>(this)), 0,
                sizeof(CBaseMachineSettings));
    LoadDefaults();
}

void CMachineSettings::LoadDefaults()
{
    std::memset(static_cast<void*>(static_cast<CBaseMachineSettings*>(this)), 0,
                sizeof(CBaseMachineSettings));
    for (int i = 0; i < kFrequencyCount; ++i)
    {
        m_soundFrequency[i] = 5;
        m_motionFrequency[i] = 5;
        m_otherMotionFrequency[i] = 3;
    }
    AutoContinueDelay(3);
    SwapFileSizeMB(50);
    HorizonDistance(36000);
    ShadowDistance(21600);
    GolferDetail(2);
    BallSize(2);
    ChippingDistance(1080);
    ShowGrid(GRID_GREEN);
    CameraView(0);
    AmbientVolume(80);
    GolferVolume(80);
    CaddieVolume(80);
    MusicVolume(80);
    TVAnnounceVolume(80);
    CrowdVolume(80);
    UsrInitVolume(80);
    ShowOverhead(true);
    ShowSwingFeedback(true);
    FlagWord(MACHINE_SOUNDISENABLED | MACHINE_CROWDSOUNDS | MACHINE_PLAYBYPLAY | MACHINE_GOLFERSHADOW |
             MACHINE_USEHARDWARE | MACHINE_HELPTIPS | MACHINE_BALLTRACER);
    const unsigned cores = std::thread::hardware_concurrency();
    m_cpuSpeed = 1000u * (cores ? cores : 1u);
    // The grass's grain and stripes as the course page would suggest them for this machine.
    GrassEffects(m_cpuSpeed >= 4000);
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    m_availableRAM =
        pages > 0 && pageSize > 0
            ? static_cast<uint32_t>(std::min<long long>(0xFFFFFFFFLL, 1LL * pages * pageSize / (1024 * 1024)))
            : 0;
    m_cpuType = 0;
}

void CMachineSettings::MachineGUID(const GUID* guid)
{
    if (guid)
        std::memcpy(&m_machineGuid, guid, sizeof(GUID));
}

int CMachineSettings::SoundFrequency(int index) const
{
    return index >= 0 && index < kFrequencyCount ? m_soundFrequency[index] : 0;
}

void CMachineSettings::SoundFrequency(int index, int value)
{
    if (index >= 0 && index < kFrequencyCount)
        m_soundFrequency[index] = ClampByte(value);
}

int CMachineSettings::MotionFrequency(int index) const
{
    return index >= 0 && index < kFrequencyCount ? m_motionFrequency[index] : 0;
}

void CMachineSettings::MotionFrequency(int index, int value)
{
    if (index >= 0 && index < kFrequencyCount)
        m_motionFrequency[index] = ClampByte(value);
}

int CMachineSettings::OtherMotionFrequency(int index) const
{
    return index >= 0 && index < kFrequencyCount ? m_otherMotionFrequency[index] : 0;
}

void CMachineSettings::OtherMotionFrequency(int index, int value)
{
    if (index >= 0 && index < kFrequencyCount)
        m_otherMotionFrequency[index] = ClampByte(value);
}

namespace
{
#pragma pack(push, 1)
struct MachineRecord
{
    CBaseMachineSettings base;
    uint32_t flags;
};
struct RenderRecord
{
    CBaseRenderSettings base;
    uint32_t flags;
};
#pragma pack(pop)
} // namespace

bool CMachineSettings::LoadFromRegistry()
{
    std::string body;
    if (!ReadRegistryRecord("Machine", "PZMS", sizeof(MachineRecord), body))
        return false;
    MachineRecord record;
    std::memcpy(&record, body.data(), sizeof(record));
    static_cast<CBaseMachineSettings&>(*this) = record.base;
    FlagWord(record.flags);
    return true;
}

bool CMachineSettings::SaveToRegistry() const
{
    MachineRecord record;
    record.base = *GetBase();
    record.flags = FlagWord();
    return WriteRegistryRecord("Machine", "PZMS", Bytes(record));
}

bool CMachineSettings::LoadAtStart()
{
    const bool stored = RegistryValueExists("Machine");
    const bool loaded = stored && LoadFromRegistry();
    if (stored && !loaded)
        DbgDebugMsg(1, "The stored machine settings were refused; the defaults are used.\n");
    if (IsNullGuid(CopyOfGuid(MachineGUID())))
    {
        const GUID guid = NewMachineGuid();
        MachineGUID(&guid);
        // Kept from now on, unless a refused record still holds the place: that one stays until the
        // player saves the options.
        if (loaded || !stored)
            SaveToRegistry();
    }
    return loaded;
}

void CMachineSettings::ApplySettings()
{
    // The option pages mark what they changed; applying takes the changes in and clears the marks.
    GeneralOptionChanges(false);
    CourseOptionChanges(false);
    GolferOptionChanges(false);
    SoundOptionChanges(false);
}

bool CMachineSettings::SuggestCourse()
{
    // Detail suited to this machine: the speed decides shadows, horizon and panoramas.
    const bool fast = m_cpuSpeed >= 4000;
    const uint32_t before = FlagWord();
    const int horizon = HorizonDistance();
    HorizonDistance(fast ? 36000 : 21600);
    UsePanorama(true);
    HighDetailPanorama(fast);
    HighDetailObject(fast);
    GrassEffects(fast);
    return before != FlagWord() || horizon != HorizonDistance();
}

bool CMachineSettings::SuggestGame()
{
    const int delay = AutoContinueDelay();
    AutoContinueDelay(3);
    return delay != AutoContinueDelay();
}

bool CMachineSettings::SuggestGolfer()
{
    const bool fast = m_cpuSpeed >= 4000;
    const int detail = GolferDetail();
    const int shadow = ShadowDistance();
    GolferDetail(fast ? 2 : 1);
    ShadowDistance(fast ? 21600 : 10800);
    const bool shadowFlag = GolferShadow();
    GolferShadow(true);
    return detail != GolferDetail() || shadow != ShadowDistance() || !shadowFlag;
}

bool CMachineSettings::SuggestSound()
{
    const bool before = SoundIsEnabled() && CrowdSounds();
    SoundIsEnabled(true);
    CrowdSounds(true);
    return !before;
}

bool CMachineSettings::GolferAreaTable(int detail, int area) const
{
    // Detail 0 draws golfers only near the camera, 1 also at mid range, 2 everywhere.
    if (detail < 0 || area < 0)
        return false;
    return area <= detail;
}

// ----- Render settings -----

namespace
{
bool (*s_hardwareQuery)() = nullptr;
}

CRenderSettings::CRenderSettings()
{
    std::memset(static_cast<void*>(static_cast<CBaseRenderSettings*>(this)), 0, sizeof(CBaseRenderSettings));
    RestoreDefaults();
}

void CRenderSettings::RestoreDefaults()
{
    std::memset(static_cast<void*>(static_cast<CBaseRenderSettings*>(this)), 0, sizeof(CBaseRenderSettings));
    m_numberAnimatedTrees = 4;
    m_numberMovingGolfers = 4;
    m_opponentDetail = 1;
    m_golferDetail = 2;
    m_numberObjects = 400;
    m_numberAnimatedGallery = 40;
    m_terrainDetail = 2;
    m_numberVisibleGolfers = 8;
    m_golferRenderMethod = 0;
    m_patchClipDistance = 30000;
    m_treeLODTransition1 = 6000;
    m_treeLODTransition2 = 12000;
    m_holeLoadSize = 2;
    m_skirtDistance = 20000;
    m_staticMode = 0;
    m_videoMode = SCREENMODE_1024X768;
    m_bitDepth = BITDEPTH_32;
    m_softwareMode = 0;
    m_flags.SetFlags(RENDER_DYNAMICCAMERAS | RENDER_ANIMATEDSKY | RENDER_ANIMATEDWATER |
                     RENDER_ANIMATEDTREES | RENDER_WAVINGFLAG | RENDER_ANIMATEDGALLERY | RENDER_GALLERY |
                     RENDER_GOLFERSHADOW);
}

uint32_t CRenderSettings::FlagWord() const
{
    return m_flags.GetFlags();
}

void CRenderSettings::FlagWord(uint32_t word)
{
    m_flags.SetFlags(word);
}

void CRenderSettings::SetHardwareQuery(bool (*query)())
{
    s_hardwareQuery = query;
}

bool CRenderSettings::DynamicCameras() const
{
    if (!m_flags.GetFlag(RENDER_DYNAMICCAMERAS))
        return false;
    if (s_hardwareQuery)
        return s_hardwareQuery();
    CDisplay* display = GetDisplay();
    return display && display->IsHardware();
}

bool CRenderSettings::LoadFromRegistry()
{
    std::string body;
    if (!ReadRegistryRecord("Render", "PZRS", sizeof(RenderRecord), body))
        return false;
    RenderRecord record;
    std::memcpy(&record, body.data(), sizeof(record));
    static_cast<CBaseRenderSettings&>(*this) = record.base;
    m_flags.SetFlags(record.flags);
    return true;
}

bool CRenderSettings::SaveToRegistry() const
{
    RenderRecord record;
    record.base = *GetBase();
    record.flags = m_flags.GetFlags();
    return WriteRegistryRecord("Render", "PZRS", Bytes(record));
}
