/*
 * Turns the game's golfer data (a text file) and the player's golfer files (.plr) into the lists
 * of golfers a game can choose from. LoadAvailable is the main path: the text is parsed into
 * GolferEntry records, MakeGolfer builds a CPlayer from an entry, and PlayerReference objects
 * carry the golfers into the settings' available and tour lists. Golfer names double as file
 * names, so they are checked before they become paths and compared without regard to case. The
 * last part gathers the golfers' models for the registry and finds their mug shots.
 */
#include "Engine/GolferStore.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/GolferBody.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/RecordChecks.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Registry.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <strings.h>

namespace GolferStore
{
namespace
{
const size_t kMaxNameLength = 31;
const size_t kMaxGolfers = 256;
const size_t kMaxGolferDataBytes = 1024 * 1024;

// Takes the lower-case words exactly; out is left alone on anything else.
bool ParseYesNo(const std::string& text, bool& out)
{
    if (text == "yes")
        out = true;
    else if (text == "no")
        out = false;
    else
        return false;
    return true;
}

bool ParseNumber(const std::string& text, int low, int high, int& out)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // An empty text needs its own test, since strtol reads it as 0 with nothing left over. The
    // test of *end refuses trailing characters, so "12x" is no number, and errno catches a value
    // too big for long. out changes on success alone.
    if (text.empty() || errno != 0 || *end != '\0' || value < low || value > high)
        return false;
    out = static_cast<int>(value);
    return true;
}

std::string Rest(const std::string& line, const std::string& key)
{
    // The key must occur in the line. ParseGolferData has just read it as the first word, so the
    // first match is the key itself and not a repeat inside the value.
    size_t start = line.find(key);
    start = line.find_first_not_of(" \t", start + key.size());
    if (start == std::string::npos)
        return std::string();
    std::string rest = line.substr(start);
    // Blanks inside the value stay, so a name may have several words: "group  North Side " gives
    // "North Side".
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
        rest.pop_back();
    return rest;
}

bool SameName(const char* a, const char* b)
{
    // Case is ignored because two names that differ in case alone would claim the same golfer
    // file.
    return strcasecmp(a, b) == 0;
}

bool IsSelected(CGameSettings& settings, const char* name)
{
    PlayerReferenceArray& selected = settings.GetSelectedPlayers();
    for (int i = 0; i < selected.GetSize(); ++i)
    {
        PlayerReference* ref = selected.GetAt(i);
        if (ref && ref->GetPlayer() && SameName(ref->GetPlayer()->GetName(), name))
            return true;
    }
    return false;
}

std::string ProfilePath(const char* name)
{
    // The path is in the program's own form. Calls of the standard library, such as std::remove,
    // need it put through Files::MapPath first.
    return std::string("Players\\") + name + ".plr";
}
} // namespace

// Reads blocks that run from a golfer line to an end line. The entries gather in a list of their
// own and reach out after the last line has passed, so a failure leaves out as it was and puts the
// line number in error.
bool ParseGolferData(const std::string& text, std::vector<GolferEntry>& out, std::string& error)
{
    std::vector<GolferEntry> golfers;
    GolferEntry current;
    bool open = false;
    int lineNumber = 0;
    // Answers false so that a failing check can set the message and leave in one return.
    auto fail = [&](const std::string& message)
    {
        error = "line " + std::to_string(lineNumber) + ": " + message;
        return false;
    };
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string key;
        // A # starts a comment only as the first thing on a line; after a value it would be read
        // as part of that value.
        if (!(words >> key) || key[0] == '#')
            continue;
        const std::string value = Rest(line, key);
        // Outside a block the one keyword allowed is golfer. Inside a block golfer falls through
        // to the unknown keywords, so a forgotten end is reported at the next golfer.
        if (!open)
        {
            if (key != "golfer")
                return fail("expected golfer, found '" + key + "'");
            if (!Files::IsSafeName(value.c_str(), kMaxNameLength))
                return fail("bad golfer name");
            for (const GolferEntry& other : golfers)
                if (SameName(other.name.c_str(), value.c_str()))
                    return fail("golfer '" + value + "' given twice");
            if (golfers.size() >= kMaxGolfers)
                return fail("too many golfers");
            // Starts from the defaults, so nothing of the golfer before carries over and a keyword
            // left out keeps its default.
            current = GolferEntry();
            current.name = value;
            open = true;
            continue;
        }
        if (key == "end")
        {
            if (!value.empty())
                return fail("end takes nothing");
            // Checked at the end line because kind, group and tour may come in any order within
            // the block.
            if (current.kind == PLAYERKIND_HUMAN && (current.tour || !current.group.empty()))
                return fail("a golfer of the player's plays in no group or tour");
            golfers.push_back(current);
            open = false;
        }
        else if (key == "kind")
        {
            if (value == "human")
                current.kind = PLAYERKIND_HUMAN;
            else if (value == "ai")
                current.kind = PLAYERKIND_AI;
            else
                return fail("kind is human or ai");
        }
        else if (key == "alias")
        {
            if (value.empty() || value.size() > kMaxNameLength)
                return fail("bad alias");
            current.alias = value;
        }
        else if (key == "group")
        {
            if (!Files::IsSafeName(value.c_str(), kMaxNameLength))
                return fail("bad group name");
            current.group = value;
        }
        else if (key == "model" || key == "mugshot")
        {
            if (value.empty() || value.size() > kMaxNameLength)
                return fail("bad " + key);
            (key == "model" ? current.model : current.mugShot) = value;
        }
        else if (key == "tour" || key == "male" || key == "lefty")
        {
            // Left without a value on purpose of the check below: it is read only after ParseYesNo
            // has filled it.
            bool flag;
            if (!ParseYesNo(value, flag))
                return fail(key + " is yes or no");
            (key == "tour" ? current.tour : key == "male" ? current.male : current.lefty) = flag;
        }
        else if (key == "level")
        {
            if (!ParseNumber(value, 0, RecordChecks::kHighestAbilityLevel, current.level))
                return fail("level is 0 to " + std::to_string(RecordChecks::kHighestAbilityLevel));
        }
        else if (key == "handicap")
        {
            if (!ParseNumber(value, RecordChecks::kLowestHandicap, RecordChecks::kHighestHandicap, current.handicap))
                return fail("bad handicap");
        }
        else
            return fail("unknown keyword '" + key + "'");
    }
    ++lineNumber;
    if (open)
        return fail("golfer '" + current.name + "' has no end");
    out = golfers;
    return true;
}

bool LoadGolferData(std::vector<GolferEntry>& out, std::string& error)
{
    std::string text;
    const std::string path = Files::InstallFolder() + "/Golfers/Golfers.txt";
    if (!Files::ReadSmallFile(path, kMaxGolferDataBytes, text, error))
        return false;
    if (!ParseGolferData(text, out, error))
    {
        error = path + ", " + error;
        return false;
    }
    return true;
}

// Builds a golfer from one entry, of the class its kind asks for; null when no player of that kind
// can be made. Nothing is stored on disk here.
CPlayer* MakeGolfer(const GolferEntry& entry)
{
    CPlayer* player = CreatePlayerOfKind(entry.kind);
    if (!player)
        return nullptr;
    player->SetName(entry.name.c_str());
    player->SetAliasText(entry.alias.c_str());
    player->SetModelName(entry.model.c_str());
    player->SetMugShot(entry.mugShot.c_str());
    player->SetAbilityLevel(entry.level);
    player->SetHandicap(entry.handicap);
    player->SetTourChallengePlayer(entry.tour);
    player->GetPlayerTraits()->m_male = entry.male ? 1 : 0;
    player->GetPlayerTraits()->m_lefty = entry.lefty ? 1 : 0;
    // Each golfer that comes with the game has clothes of its own, the same on every start, so that
    // golfers on the course can be told apart.
    uint32_t hash = 2166136261u;
    // This is the 32-bit FNV-1a hash. It depends on the exact letters of the name, so a change of
    // case in the data changes the clothes.
    for (char c : entry.name)
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    tagGolferBody* body = GolferBodyRecord(player);
    // The clothes are successive digits of the hash: 108 shirts, then 9 trousers, 5 caps (972 =
    // 108 * 9) and 3 pairs of shoes (4860 = 972 * 5). A hash of 5000 gives shirt 32, trousers 1,
    // cap 0 and shoes 1. Shirt 17 has (17 - 1) % 12 = 4, a green, and becomes 20; the highest
    // shirt moved is 102, to 105, so the result stays below 108.
    uint16_t shirt = static_cast<uint16_t>(hash % 108);
    // No shirt in the greens of the course, where the golfer would vanish into the grass: the
    // green hues (the 4th to 6th of every twelve) give way to the blues three hues on.
    if (shirt > 0 && (shirt - 1) % 12 >= 3 && (shirt - 1) % 12 <= 5)
        shirt = static_cast<uint16_t>(shirt + 3);
    body->m_shirtTexture = shirt;
    body->m_pantsTexture = static_cast<uint16_t>(hash / 108 % 9);
    body->m_capTexture = static_cast<uint16_t>(hash / 972 % 5);
    body->m_shoesTexture = static_cast<uint16_t>(hash / 4860 % 3);
    // Human golfers have no group or computed ability, so the cast leaves them out. The ability
    // must follow the same level that was set on the player above.
    if (AIGolfer* golfer = dynamic_cast<AIGolfer*>(player))
    {
        golfer->SetGroup(entry.group.c_str());
        golfer->GetAIAbility() = AICalcAbility::ForLevel(entry.level);
    }
    return player;
}

// Lists the golfer files by name without opening them, so a damaged file is listed too and fails
// later in LoadProfile.
std::vector<std::string> ListProfiles()
{
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path folder(Files::MapPath("Players"));
    // The error code keeps the search from throwing: a missing folder gives an empty list, and an
    // error on the way ends the search with the names found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        const std::filesystem::path path = it->path();
        if (strcasecmp(path.extension().string().c_str(), ".plr") != 0)
            continue;
        const std::string name = path.stem().string();
        // A file whose name LoadProfile would refuse is left out here by the same check.
        if (Files::IsSafeName(name.c_str(), kMaxNameLength))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b)
              { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    return names;
}

// Answers a new reference that the caller must delete or hand on, or null.
PlayerReference* LoadProfile(const char* name)
{
    if (!name || !Files::IsSafeName(name, kMaxNameLength))
        return nullptr;
    auto* ref = new PlayerReference();
    // The name inside the file must match the file's own, case aside. A golfer file copied or
    // renamed by hand is therefore refused, and two files cannot bring in the same golfer.
    if (!ref->LoadFile(ProfilePath(name).c_str()) || !SameName(ref->GetPlayer()->GetName(), name))
    {
        delete ref;
        return nullptr;
    }
    return ref;
}

// Stores a golfer for the first time and refuses to write over a file that exists. The name is
// checked before the existence test, since ProfileExists answers false for a bad name as well.
bool SaveNewProfile(const PlayerReference& golfer, std::string& error)
{
    CPlayer* player = golfer.GetPlayer();
    if (!player || !Files::IsSafeName(player->GetName(), kMaxNameLength))
    {
        error = "the golfer's name cannot be a file name";
        return false;
    }
    if (ProfileExists(player->GetName()))
    {
        error = "the golfer file " + Files::MapPath(ProfilePath(player->GetName()).c_str()) +
                " exists already; names that differ only in case share one file";
        return false;
    }
    if (!golfer.SaveFile())
    {
        error = "cannot write the golfer file " + Files::MapPath(ProfilePath(player->GetName()).c_str());
        return false;
    }
    return true;
}

bool ProfileExists(const char* name)
{
    if (!name || !Files::IsSafeName(name, kMaxNameLength))
        return false;
    // Mode 0 asks for existence alone, so a damaged golfer file still holds its name.
    return _access(ProfilePath(name).c_str(), 0) == 0;
}

bool DeleteProfile(const char* name)
{
    // This also checks the name, so a null or unsafe one does not reach the removal.
    if (!ProfileExists(name))
        return false;
    return std::remove(Files::MapPath(ProfilePath(name).c_str()).c_str()) == 0;
}

namespace
{
// Makes and stores the default golfers of the player; answers how many were stored.
int StoreDefaultGolfers(const std::vector<GolferEntry>& entries)
{
    int stored = 0;
    for (const GolferEntry& entry : entries)
    {
        if (entry.kind != PLAYERKIND_HUMAN)
            continue;
        // MakeGolfer may answer null, hence the test of GetPlayer below. A golfer whose file
        // exists already is not written and not counted.
        PlayerReference ref(MakeGolfer(entry));
        std::string error;
        if (ref.GetPlayer() && SaveNewProfile(ref, error))
            ++stored;
    }
    return stored;
}

bool AnyHumanProfile(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
    {
        PlayerReference* ref = LoadProfile(name.c_str());
        // Worked out before the reference is deleted, since the player is reached through it. A
        // file that does not load counts as no human.
        const bool human = ref && ref->GetPlayer() && ref->GetPlayer()->IsLocalHuman();
        delete ref;
        if (human)
            return true;
    }
    return false;
}

// The tour golfer that the featured-golfer challenge is played against.
const char* const kFeaturedGolferName = "Tolvo Dunmo";

// The place in a list of the featured golfer of the tour (-1 when not there).
int FindFeaturedGolfer(PlayerReferenceArray& list)
{
    for (int i = 0; i < list.GetSize(); ++i)
    {
        PlayerReference* ref = list.GetAt(i);
        CPlayer* player = ref ? ref->GetPlayer() : nullptr;
        if (IsFeaturedGolfer(player))
            return i;
    }
    return -1;
}
} // namespace

bool IsFeaturedGolfer(const CPlayer* player)
{
    // The name alone is not enough: a golfer of the player's with the same name is no computer
    // golfer of the tour.
    return player && player->IsAIGolfer() && player->IsTourChallengePlayer() &&
           SameName(player->GetName(), kFeaturedGolferName);
}

// Moves the featured golfer between the tour list and the available list to suit the type of play.
// Calling it again without a change of the settings does nothing more.
void OfferFeaturedGolfer(CGameSettings& settings)
{
    PlayerReferenceArray& available = settings.GetAvailablePlayers();
    PlayerReferenceArray& tour = settings.GetTourChallengePlayers();
    const bool challenge = settings.TypeOfPlay() == TYPEOFPLAY_TOLVO && !settings.IsPlayNowGame();
    if (challenge)
    {
        const int place = FindFeaturedGolfer(tour);
        // Nothing to do when the tour list lacks the golfer, or when it is on offer or selected
        // already; adding it then would show it twice.
        if (place < 0 || FindFeaturedGolfer(available) >= 0 || FindFeaturedGolfer(settings.GetSelectedPlayers()) >= 0)
            return;
        // The reference is fetched before the removal, because place would name another entry
        // afterwards.
        available.Add(tour.GetAt(place));
        tour.RemoveAt(place);
        PlayerReference::SortByAlias(available);
    }
    else
    {
        // Looks in the available list alone, so a featured golfer already selected stays selected.
        const int place = FindFeaturedGolfer(available);
        if (place < 0)
            return;
        tour.Add(available.GetAt(place));
        available.RemoveAt(place);
    }
}

// Rebuilds both lists from the disk: the player's golfer files first, then single computer
// golfers, then groups. Data that cannot be read costs the computer golfers but not the player's
// own.
void LoadAvailable(CGameSettings& settings)
{
    settings.FlushAvailablePlayers();
    settings.FlushTourChallengePlayers();

    std::vector<GolferEntry> entries;
    std::string error;
    if (!LoadGolferData(entries, error))
    {
        entries.clear();
        ReportProblemOnce("the game's golfers cannot be read, so its computer golfers are left out: " + error);
    }

    std::vector<std::string> names = ListProfiles();
    // With no human golfer on disk the defaults from the data are stored, and the folder is read
    // again because the names listed before lack them.
    if (!AnyHumanProfile(names) && StoreDefaultGolfers(entries) > 0)
        names = ListProfiles();

    std::vector<std::string> taken;
    for (const std::string& name : names)
    {
        // A selected golfer is in the game already and is not offered a second time. It need not
        // go into taken, since isTaken looks at the selection as well.
        if (IsSelected(settings, name.c_str()))
            continue;
        if (PlayerReference* ref = LoadProfile(name.c_str()))
        {
            settings.GetAvailablePlayers().Add(ref);
            taken.push_back(name);
        }
        else
            // The file still holds its name (a new golfer of that name is refused): the player is
            // told why the golfer is missing from the list.
            ReportProblemToPlayer("the golfer file " + Files::MapPath(ProfilePath(name.c_str()).c_str()) +
                                  " is damaged, so the golfer " + name + " is left out of the list");
    }
    // The player's golfers go first: a computer golfer or group of the same name gives way. A
    // damaged file is not in taken, so it does not hide a computer golfer.
    auto isTaken = [&](const std::string& name)
    {
        if (IsSelected(settings, name.c_str()))
            return true;
        for (const std::string& other : taken)
            if (SameName(other.c_str(), name.c_str()))
                return true;
        return false;
    };

    // Computer golfers: groups gather their members in the order of the data.
    std::vector<std::string> groupOrder;
    // The map sorts by name, so groupOrder keeps the order of the data. The pointers lead into
    // entries, which must not change until the groups are built.
    std::map<std::string, std::vector<const GolferEntry*>> groups;
    for (const GolferEntry& entry : entries)
    {
        if (entry.kind != PLAYERKIND_AI)
            continue;
        // Tested before the group, so a tour golfer that also names a group goes to the tour list
        // and is not a member.
        if (entry.tour)
        {
            settings.GetTourChallengePlayers().Add(new PlayerReference(MakeGolfer(entry)));
            continue;
        }
        if (!entry.group.empty())
        {
            if (!groups.count(entry.group))
                groupOrder.push_back(entry.group);
            groups[entry.group].push_back(&entry);
            continue;
        }
        if (!isTaken(entry.name))
            settings.GetAvailablePlayers().Add(new PlayerReference(MakeGolfer(entry)));
    }
    for (const std::string& name : groupOrder)
    {
        // Only the group's own name is checked; its members may share a name with a golfer on the
        // list.
        if (isTaken(name))
            continue;
        auto* group = new AIGroup();
        group->SetName(name.c_str());
        // The static_cast is right because entries of another kind were passed over before the
        // groups were gathered.
        for (const GolferEntry* member : groups[name])
            group->AddMember(static_cast<AIGolfer*>(MakeGolfer(*member)));
        settings.GetAvailablePlayers().Add(new PlayerReference(group));
    }
    // Comes last because it searches the lists filled above.
    OfferFeaturedGolfer(settings);
}

// Finds a computer golfer by name, case aside, and makes a new one that the caller takes over.
// Tour golfers and members of groups are found too, as only the kind and the name are compared.
// The data is read from disk on each call.
PlayerReference* LoadComputerGolfer(const char* name)
{
    if (!name || !*name)
        return nullptr;
    std::vector<GolferEntry> entries;
    std::string error;
    if (!LoadGolferData(entries, error))
    {
        ReportProblemOnce("the game's golfers cannot be read, so its computer golfers are left out: " + error);
        return nullptr;
    }
    for (const GolferEntry& entry : entries)
        if (entry.kind == PLAYERKIND_AI && SameName(entry.name.c_str(), name))
            return new PlayerReference(MakeGolfer(entry));
    return nullptr;
}

// Answers the first human golfer in name order, storing the defaults first when there is none;
// null when that fails too. The reference returned passes to the caller, and those tried before it
// are deleted here.
PlayerReference* DefaultHumanGolfer()
{
    std::vector<std::string> names = ListProfiles();
    if (!AnyHumanProfile(names))
    {
        std::vector<GolferEntry> entries;
        std::string error;
        if (LoadGolferData(entries, error))
            StoreDefaultGolfers(entries);
        names = ListProfiles();
    }
    for (const std::string& name : names)
    {
        PlayerReference* ref = LoadProfile(name.c_str());
        if (ref && ref->GetPlayer() && ref->GetPlayer()->IsLocalHuman())
            return ref;
        delete ref;
    }
    return nullptr;
}

// ----- Golfer models and mug shots -----

std::vector<std::string> GameModels()
{
    // The models come in the order the data first names them. Spellings that differ in case count
    // as one model and the first is kept; unreadable data gives an empty list.
    std::vector<std::string> models;
    std::vector<GolferEntry> entries;
    std::string error;
    if (!LoadGolferData(entries, error))
        return models;
    for (const GolferEntry& entry : entries)
    {
        const std::string& model = entry.model;
        // Each model becomes the name of a registry subkey in RegisterModels, so an empty,
        // overlong or unsafe one is dropped.
        if (model.empty() || model.size() > kModelNameLength ||
            !Files::IsSafeName(model.c_str(), kModelNameLength))
            continue;
        const bool known =
            std::any_of(models.begin(), models.end(),
                        [&](const std::string& m) { return strcasecmp(m.c_str(), model.c_str()) == 0; });
        if (!known)
            models.push_back(model);
    }
    return models;
}

bool RegisterModels()
{
    const std::vector<std::string> models = GameModels();
    if (models.empty())
        return false;
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kModelsKey, &key) != ERROR_SUCCESS)
        return false;
    // One model that fails does not stop the rest; the answer is then false although the others
    // are registered.
    bool registered = true;
    for (const std::string& model : models)
    {
        HKEY sub = nullptr;
        // An existing subkey is only opened: a model registered before keeps what it holds.
        if (RegOpenKeyEx(key, model.c_str(), &sub) != ERROR_SUCCESS &&
            RegCreateKeyEx(key, model.c_str(), &sub) != ERROR_SUCCESS)
        {
            registered = false;
            continue;
        }
        RegCloseKey(sub);
    }
    RegCloseKey(key);
    return registered;
}

std::string MugShotFolder()
{
    return Files::InstallFolder() + "/Players";
}

std::vector<std::string> ListMugShots()
{
    std::vector<std::string> names;
    // One less than the array leaves room for the closing zero, so a listed name fits the player's
    // record.
    const size_t longest = sizeof(PlayerTraits::m_mugShot) - 1;
    std::error_code error;
    const std::filesystem::path folder(MugShotFolder());
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(error) && strcasecmp(it->path().extension().string().c_str(), ".png") == 0 &&
            Files::IsSafeName(name.c_str(), longest))
            names.push_back(name);
    }
    // The folder search answers in no particular order: the list goes by name.
    std::sort(names.begin(), names.end());
    return names;
}

// Answers the full path of a mug shot that exists, or an empty string.
std::string MugShotPath(const char* fileName)
{
    // The name becomes a path: only a plain file name of the folder is taken.
    if (!fileName || !Files::IsSafeName(fileName, sizeof(PlayerTraits::m_mugShot) - 1) ||
        Files::InstallFolder().empty())
        return std::string();
    std::string name(fileName);
    std::error_code error;
    const std::string folder = MugShotFolder() + "/";
    // The name as given is tried first, so a .dds file that is there wins over a .png of the same
    // name.
    if (std::filesystem::is_regular_file(folder + name, error))
        return folder + name;
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && strcasecmp(name.c_str() + dot, ".dds") == 0)
    {
        // A golfer's record may name a .dds picture where the folder holds a .png: "face.dds" then
        // finds "face.png".
        name = name.substr(0, dot) + ".png";
        if (std::filesystem::is_regular_file(folder + name, error))
            return folder + name;
    }
    return std::string();
}
} // namespace GolferStore
