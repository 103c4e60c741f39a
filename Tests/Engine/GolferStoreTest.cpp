/*
 * Exercises the storing and offering of golfers: profiles kept as .plr files in the Players
 * folder, the text data of the golfers that come with the game, and the lists that CGameSettings
 * builds from both. Most tests first put files, registry keys or settings into a known state, then
 * go through GolferStore or CGameSettings, and then look at the returned objects, the lists or the
 * bytes on disk. Refusals are checked from both sides: the call must fail, and what was stored
 * before must still be there unchanged. The order of calls matters in the settings tests, since
 * golfers move between the available, tour and selected lists as the game type changes and the
 * lists are loaded again.
 */
#include "EngineDataFixture.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/GolferBody.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/TBFile.h"
#include "Engine/GolferStore.h"
#include "Platform/DXWrap/Texture.h"
#include "Platform/Win/Registry.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Gives the first golfer of that name, ignoring case, or nullptr when the list has none. The
// pointer is the list's own entry, so callers must not delete it.
PlayerReference* FindByName(PlayerReferenceArray& list, const char* name)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (strcasecmp(list.GetAt(i)->GetPlayer()->GetName(), name) == 0)
            return list.GetAt(i);
    return nullptr;
}
} // namespace

// Adds nothing to the fixture; it only gives these tests a suite name of their own. The folders
// they write to come from EngineDataTest.
class GolferStoreTest : public EngineDataTest
{
};

TEST_F(GolferStoreTest, ProfilesAreStoredListedAndDeleted)
{
    // Neither stored in order nor alike in case: sorting by character code would put "Mike" and
    // "Zoe" before "adam", so finding adam first and Zoe last shows that the list is ordered
    // without regard to case.
    for (const char* name : {"Zoe", "adam", "Mike"})
    {
        PlayerReference ref(new HumanPlayer());
        ref->SetName(name);
        ASSERT_TRUE(ref.SaveFile()) << name;
    }
    const std::vector<std::string> names = GolferStore::ListProfiles();
    // Stops the test here on a wrong count, because the next lines index up to names[2].
    ASSERT_EQ(3u, names.size());
    EXPECT_EQ("adam", names[0]);
    EXPECT_EQ("Zoe", names[2]);
    // LoadProfile hands over a new object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<PlayerReference> mike(GolferStore::LoadProfile("Mike"));
    ASSERT_NE(nullptr, mike);
    EXPECT_STREQ("Mike", mike->GetPlayer()->GetName());

    EXPECT_TRUE(GolferStore::DeleteProfile("Mike"));
    EXPECT_FALSE(GolferStore::ProfileExists("Mike"));
    // A second delete finds no file and must say so rather than report success.
    EXPECT_FALSE(GolferStore::DeleteProfile("Mike"));
    EXPECT_EQ(2u, GolferStore::ListProfiles().size());
}

TEST_F(GolferStoreTest, UnsafeNamesNeverBecomePaths)
{
    // Both kinds of slash, the parent folder, an empty name and a control character: each must be
    // refused as a file name.
    const std::string names[] = {"../evil", "a\\b", "x/y", "", "..", "tab\tname"};
    for (const std::string& text : names)
    {
        const char* name = text.c_str();
        PlayerReference ref(new HumanPlayer());
        ref->SetName(name);
        CString file;
        // The golfer accepts the name itself; the refusal comes when a file name is made from it,
        // and saving must fail as well.
        EXPECT_FALSE(ref->MakeFileName(file)) << name;
        EXPECT_FALSE(ref.SaveFile()) << name;
        // Loading and deleting take the bare name without a golfer object, so they have to refuse
        // it on their own.
        EXPECT_EQ(nullptr, GolferStore::LoadProfile(name));
        EXPECT_FALSE(GolferStore::DeleteProfile(name));
    }
    // A name too long for the record is cut to 31 characters, which is then its file name.
    EXPECT_EQ(nullptr, GolferStore::LoadProfile(std::string(40, 'n').c_str()));
    PlayerReference longName(new HumanPlayer());
    longName->SetName(std::string(40, 'n').c_str());
    EXPECT_EQ(std::string(31, 'n'), longName->GetName());
}

TEST_F(GolferStoreTest, DamagedProfileIsLeftOutAndKeptOnDisk)
{
    PlayerReference ref(new HumanPlayer());
    ref->SetName("Broken");
    ASSERT_TRUE(ref.SaveFile());
    std::string data;
    ASSERT_TRUE(Files::ReadWholeFile(Files::MapPath("Players\\Broken.plr"), data));
    // Cuts the last ten bytes off a valid record, so its beginning still reads well and only the
    // end is missing. The stored file must be longer than ten bytes, or the unsigned subtraction
    // would wrap.
    data.resize(data.size() - 10);
    ASSERT_TRUE(Files::WriteFileAtomic(Files::MapPath("Players\\Broken.plr"), data.data(), data.size()));
    EXPECT_EQ(nullptr, GolferStore::LoadProfile("Broken"));

    CGameSettings settings;
    settings.LoadAvailablePlayers();
    EXPECT_EQ(nullptr, FindByName(settings.GetAvailablePlayers(), "Broken"));
    // Reading the list must leave the damaged file where it is, neither deleted nor replaced.
    EXPECT_TRUE(GolferStore::ProfileExists("Broken"));
}

TEST_F(GolferStoreTest, AvailableGolfersHoldTheDefaultsGroupsAndTourGolfers)
{
    CGameSettings settings;
    settings.LoadAvailablePlayers();
    // With no profile yet, the default golfers are made and stored.
    EXPECT_TRUE(GolferStore::ProfileExists("Player One"));
    PlayerReference* human = FindByName(settings.GetAvailablePlayers(), "Player One");
    ASSERT_NE(nullptr, human);
    EXPECT_TRUE(human->GetPlayer()->IsLocalHuman());

    PlayerReference* zel = FindByName(settings.GetAvailablePlayers(), "ZEL TOUR");
    ASSERT_NE(nullptr, zel);
    // Must hold before the static_cast below, which does not check the type itself.
    ASSERT_TRUE(zel->GetPlayer()->IsAIGroup());
    EXPECT_EQ(3, static_cast<AIGroup*>(zel->GetPlayer())->GetMembers().GetSize());

    // Asked for in lower case on purpose; FindByName ignores case.
    PlayerReference* tolvo = FindByName(settings.GetTourChallengePlayers(), "tolvo dunmo");
    ASSERT_NE(nullptr, tolvo);
    EXPECT_TRUE(tolvo->GetPlayer()->IsAIGolfer());
    EXPECT_TRUE(tolvo->GetPlayer()->IsTourChallengePlayer());
    EXPECT_STREQ("Tolvo", tolvo->GetPlayer()->GetAlias());
    // A tour golfer stands in the tour list only, while other computer golfers such as Walt
    // Crimmins are among the available ones.
    EXPECT_EQ(nullptr, FindByName(settings.GetAvailablePlayers(), "Tolvo Dunmo"));
    EXPECT_NE(nullptr, FindByName(settings.GetAvailablePlayers(), "Walt Crimmins"));
}

// The featured-golfer challenge is played against the featured golfer: for that game, and only
// for it, the featured golfer stands with the golfers on offer (once, and not while already
// chosen); for any other game it goes back to the tour list.
TEST_F(GolferStoreTest, TheFeaturedGolferIsOfferedForTheFeaturedGolferChallenge)
{
    // Counts every entry of that name instead of stopping at the first as FindByName does, so a
    // golfer offered twice shows up as 2.
    auto count = [](PlayerReferenceArray& list)
    {
        int found = 0;
        for (int i = 0; i < list.GetSize(); ++i)
        {
            CPlayer* player = list.GetAt(i)->GetPlayer();
            if (strcasecmp(player->GetName(), "Tolvo Dunmo") == 0)
            {
                ++found;
                EXPECT_TRUE(player->IsAIGolfer());
            }
        }
        return found;
    };
    struct Case
    {
        int gameType;
        int typeOfPlay;
        bool offered;
    };
    // Only the first case has both the standard game and the matching type of play. The last one
    // has the type of play but another game, which shows that both are needed.
    for (const Case& c : {Case{PLAYGOLF_STANDARD, TYPEOFPLAY_TOLVO, true}, Case{PLAYGOLF_STANDARD, TYPEOFPLAY_MATCH, false},
                          Case{PLAYGOLF_STANDARD, TYPEOFPLAY_STROKE, false}, Case{PLAYGOLF_PLAYNOW, TYPEOFPLAY_TOLVO, false}})
    {
        SCOPED_TRACE(c.typeOfPlay);
        CGameSettings settings;
        settings.GameType(c.gameType);
        settings.TypeOfPlay(c.typeOfPlay);
        settings.LoadAvailablePlayers();
        settings.LoadAvailablePlayers(); // loading again replaces, never doubles
        GolferStore::OfferFeaturedGolfer(settings);
        // The two counts always add up to one: the golfer is moved between the lists, never copied
        // into both or lost from both.
        EXPECT_EQ(count(settings.GetAvailablePlayers()), c.offered ? 1 : 0);
        EXPECT_EQ(count(settings.GetTourChallengePlayers()), c.offered ? 0 : 1);
    }

    // The game changes after the golfers were read: the featured golfer follows it.
    CGameSettings settings;
    settings.GameType(PLAYGOLF_STANDARD);
    settings.TypeOfPlay(TYPEOFPLAY_STROKE);
    settings.LoadAvailablePlayers();
    // Changed after loading, so the next call has to move the golfer between lists that are
    // already filled.
    settings.TypeOfPlay(TYPEOFPLAY_TOLVO);
    GolferStore::OfferFeaturedGolfer(settings);
    EXPECT_EQ(count(settings.GetAvailablePlayers()), 1);
    // Chosen: not offered a second time, and kept while the challenge stays.
    PlayerReferenceArray& available = settings.GetAvailablePlayers();
    for (int i = 0; i < available.GetSize(); ++i)
        if (strcasecmp(available.GetAt(i)->GetPlayer()->GetName(), "Tolvo Dunmo") == 0)
        {
            // Added to the selection before it is taken out of the available list, since the entry
            // is reached through index i. After RemoveAt that index means the next entry, so the
            // loop ends there.
            settings.GetSelectedPlayers().Add(available.GetAt(i));
            available.RemoveAt(i);
            break;
        }
    // Offering and loading are both tried while the golfer is selected; neither may put it back
    // among the available ones or drop it from the selection.
    GolferStore::OfferFeaturedGolfer(settings);
    settings.LoadAvailablePlayers();
    EXPECT_EQ(count(settings.GetAvailablePlayers()), 0);
    EXPECT_EQ(count(settings.GetSelectedPlayers()), 1);
    // With the selection emptied nothing holds the golfer back any longer, so the next load offers
    // it again.
    settings.FlushSelectedPlayers();
    settings.LoadAvailablePlayers();
    EXPECT_EQ(count(settings.GetAvailablePlayers()), 1);
    // The way back: leaving the challenge returns the golfer to the tour list without a new load.
    settings.TypeOfPlay(TYPEOFPLAY_MATCH);
    GolferStore::OfferFeaturedGolfer(settings);
    EXPECT_EQ(count(settings.GetAvailablePlayers()), 0);
    EXPECT_EQ(count(settings.GetTourChallengePlayers()), 1);
}

TEST_F(GolferStoreTest, SelectedGolfersAreNotOfferedAgain)
{
    CGameSettings settings;
    // The default settings select one golfer, whose name must then be missing from the available
    // list.
    settings.LoadDefaultSettings();
    ASSERT_EQ(1, settings.GetSelectedPlayers().GetSize());
    // Keeps a pointer and not a copy, so the selected golfer has to stay in place through the
    // loading below.
    const char* selected = settings.GetSelectedPlayers().GetAt(0)->GetPlayer()->GetName();
    settings.LoadAvailablePlayers();
    EXPECT_EQ(nullptr, FindByName(settings.GetAvailablePlayers(), selected));
    const int count = settings.GetAvailablePlayers().GetSize();
    settings.LoadAvailablePlayers(); // loading again replaces, never doubles
    EXPECT_EQ(count, settings.GetAvailablePlayers().GetSize());
}

TEST_F(GolferStoreTest, GroupReferencesExpandIntoTheirMembers)
{
    CGameSettings settings;
    settings.LoadDefaultSettings();
    settings.LoadAvailablePlayers();
    PlayerReferenceArray& available = settings.GetAvailablePlayers();
    // Moves the first group found from the available list to the selection, behind the default
    // golfer at index 0. The names checked at the end expect that first group to be ZEL TOUR.
    for (int i = 0; i < available.GetSize(); ++i)
        if (available.GetAt(i)->GetPlayer()->IsAIGroup())
        {
            settings.GetSelectedPlayers().Add(available.GetAt(i));
            available.RemoveAt(i);
            break;
        }
    ASSERT_EQ(2, settings.GetSelectedPlayers().GetSize());
    settings.ExpandGroupReferences();
    // The group's entry is replaced by its three members: 2 selected - 1 group + 3 members = 4.
    ASSERT_EQ(4, settings.GetSelectedPlayers().GetSize());
    // Starts at 1 because index 0 is still the default golfer, who belongs to no group.
    for (int i = 1; i < 4; ++i)
    {
        CPlayer* member = settings.GetSelectedPlayers().GetAt(i)->GetPlayer();
        EXPECT_TRUE(member->IsAIGolfer());
        EXPECT_STREQ("ZEL TOUR", static_cast<AIGolfer*>(member)->GetGroup());
    }
}

// Parses text straight from memory, so it needs no folders and no fixture. Each case breaks one
// rule of the format; "twice" also shows that names differing only in case count as the same
// golfer.
TEST(GolferData, MalformedDataIsRefusedWithALine)
{
    const struct
    {
        const char* what;
        const char* text;
    } cases[] = {
        {"no end", "golfer A\n kind ai\n"},
        {"unknown keyword", "golfer A\n colour red\nend\n"},
        {"bad kind", "golfer A\n kind robot\nend\n"},
        {"level out of range", "golfer A\n level 7\nend\n"},
        {"unsafe name", "golfer ../x\nend\n"},
        {"twice", "golfer A\nend\ngolfer a\nend\n"},
        {"human in a tour", "golfer A\n kind human\n tour yes\nend\n"},
        {"bad yes", "golfer A\n male maybe\nend\n"},
        {"stray line", "kind ai\n"},
        {"handicap not a number", "golfer A\n handicap 1x\nend\n"},
    };
    for (const auto& c : cases)
    {
        // Starts with one entry already in the list, so that the size check below shows a failed
        // parse adding nothing to the caller's entries, not even golfers read before the bad line.
        std::vector<GolferStore::GolferEntry> entries(1);
        std::string error;
        EXPECT_FALSE(GolferStore::ParseGolferData(c.text, entries, error)) << c.what;
        EXPECT_EQ(1u, entries.size()) << c.what;
        // The message has to point to the line where the data went wrong.
        EXPECT_NE(std::string::npos, error.find("line")) << c.what;
    }
    std::vector<GolferStore::GolferEntry> entries;
    std::string error;
    // The accepted form: a comment line is skipped, the name runs to the end of its line with its
    // space kept, and end closes the golfer.
    ASSERT_TRUE(
        GolferStore::ParseGolferData("# c\ngolfer A B\n kind ai\n group G\n level 3\nend\n", entries, error));
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ("A B", entries[0].name);
    EXPECT_EQ("G", entries[0].group);
}

TEST_F(GolferStoreTest, ANewGolferWhoseFileWouldClashIsRefused)
{
    PlayerReference mike(new HumanPlayer());
    mike->SetName("Mike");
    mike->SetHandicap(120);
    std::string error;
    ASSERT_TRUE(GolferStore::SaveNewProfile(mike, error)) << error;
    const std::string stored = Files::MapPath("Players\\Mike.plr");
    std::string before;
    // The stored bytes are kept so that the end of the test can tell an untouched file from one
    // that was written again.
    ASSERT_TRUE(Files::ReadWholeFile(stored, before));

    for (const char* name : {"mike", "MIKE", "Mike"})
    {
        PlayerReference other(new HumanPlayer());
        other->SetName(name);
        // Emptied each round, so a message left from the round before cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(GolferStore::SaveNewProfile(other, error)) << name;
        // The message names the file as it is stored: Mike.plr even when the new golfer is called
        // "mike" or "MIKE".
        EXPECT_NE(std::string::npos, error.find("Mike.plr exists already")) << error;
    }
    PlayerReference unsafe(new HumanPlayer());
    unsafe->SetName("../Mike");
    EXPECT_FALSE(GolferStore::SaveNewProfile(unsafe, error));

    std::string after;
    ASSERT_TRUE(Files::ReadWholeFile(stored, after));
    EXPECT_EQ(before, after);
    // Also rules out a second file, such as mike.plr, lying beside the first where the file system
    // tells case apart.
    EXPECT_EQ(std::vector<std::string>{"Mike"}, GolferStore::ListProfiles());
}

TEST_F(GolferStoreTest, AProfileNamedOtherThanItsFileNeverReplacesTheGolferItNames)
{
    PlayerReference mike(new HumanPlayer());
    mike->SetName("Mike");
    // The two golfers called Mike differ in handicap, 120 here and -20 for the other, so a mix-up
    // changes the stored bytes.
    mike->SetHandicap(120);
    ASSERT_TRUE(mike.SaveFile());
    // Bob's file holds a golfer called Mike (a file renamed by hand, or copied).
    PlayerReference impostor(new HumanPlayer());
    impostor->SetName("Mike");
    impostor->SetHandicap(-20);
    TBFile file;
    // Saved into memory and written out by hand: SaveFile names the file after the golfer, so it
    // would write to Mike.plr and not to Bob.plr.
    file.OpenBuffer();
    ASSERT_TRUE(impostor.Save(file));
    Files::CreateFolders("Players");
    ASSERT_TRUE(Files::WriteFileAtomic("Players/Bob.plr", file.Data().data(), file.Size()));
    std::string before;
    ASSERT_TRUE(Files::ReadWholeFile("Players/Mike.plr", before));

    // The record itself is whole; it is refused because the name in it is not the file's name.
    EXPECT_EQ(nullptr, GolferStore::LoadProfile("Bob"));
    CGameSettings settings;
    settings.LoadAvailablePlayers();
    for (int i = 0; i < settings.GetAvailablePlayers().GetSize(); ++i)
    {
        // Whatever is offered and saved again, Mike's own profile stays his.
        PlayerReference* ref = settings.GetAvailablePlayers().GetAt(i);
        // Saves each human golfer on offer under its own name. Had the one in Bob.plr been
        // offered, this would overwrite Mike.plr with the handicap of -20.
        if (ref->GetPlayer()->IsLocalHuman())
            ref->SaveFile();
    }
    std::string after;
    ASSERT_TRUE(Files::ReadWholeFile("Players/Mike.plr", after));
    EXPECT_EQ(before, after);
    // A file whose golfer differs only in case is that golfer's own.
    ASSERT_EQ(0, std::rename("Players/Mike.plr", "Players/mike.plr"));
    // The file is now mike.plr while the record still says Mike. This must load, so the comparison
    // of the two names has to ignore case.
    std::unique_ptr<PlayerReference> back(GolferStore::LoadProfile("mike"));
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(120, back->GetPlayer()->GetHandicap());
}

TEST_F(GolferStoreTest, ProfilesAndGolferDataThatAreNotRegularFilesAreRefused)
{
    ASSERT_TRUE(Files::CreateFolders("Players"));
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
    // loader that simply opened it would hang the test. The plain relative path relies on the user
    // folder being the current one.
    ASSERT_EQ(0, ::mkfifo("Players/Pipe.plr", 0644));
    // A link to a device that never ends: reading it as a whole file would not finish.
    ASSERT_EQ(0, ::symlink("/dev/zero", "Players/Zero.plr"));
    EXPECT_EQ(nullptr, GolferStore::LoadProfile("Pipe"));
    EXPECT_EQ(nullptr, GolferStore::LoadProfile("Zero"));

    ASSERT_TRUE(Files::CreateFolders("Install/Golfers"));
    ASSERT_EQ(0, ::mkfifo("Install/Golfers/Golfers.txt", 0644));
    // From here on the golfer data is looked for in the test's own Install folder, where
    // Golfers.txt is a pipe as well.
    Files::SetInstallFolder(m_userFolder.File("Install"));
    std::vector<GolferStore::GolferEntry> entries;
    std::string error;
    EXPECT_FALSE(GolferStore::LoadGolferData(entries, error));
    EXPECT_NE(std::string::npos, error.find("not a regular file")) << error;

    // The game still offers what it can, without waiting on the pipes.
    CGameSettings settings;
    settings.LoadAvailablePlayers();
    // Nobody is left to offer: both profiles are refused and the golfer data cannot be read.
    EXPECT_EQ(0, settings.GetAvailablePlayers().GetSize());
}

// The golfers that come with the game are dressed apart from each other, and the same on every
// start.
TEST_F(GolferStoreTest, TheGolfersOfTheGameHaveClothesOfTheirOwn)
{
    std::vector<GolferStore::GolferEntry> entries;
    std::string error;
    ASSERT_TRUE(GolferStore::LoadGolferData(entries, error)) << error;
    // Besides asking for a fair number of golfers, this keeps entries.size() - 1 at the end from
    // wrapping round on an empty list.
    ASSERT_GE(entries.size(), 4u);
    std::set<std::string> looks;
    for (const GolferStore::GolferEntry& entry : entries)
    {
        // Made twice from the same entry: equal clothes show that they follow from the entry and
        // not from chance or from how many golfers were made before.
        std::unique_ptr<CPlayer> first(GolferStore::MakeGolfer(entry));
        std::unique_ptr<CPlayer> again(GolferStore::MakeGolfer(entry));
        ASSERT_TRUE(first && again) << entry.name;
        const tagGolferBody* a = GolferBodyRecord(first.get());
        const tagGolferBody* b = GolferBodyRecord(again.get());
        // The slashes keep different outfits apart: without them 1, 12, 3 and 11, 2, 3 would both
        // read 1123.
        const std::string look = std::to_string(+a->m_shirtTexture) + "/" +
                                 std::to_string(+a->m_pantsTexture) + "/" + std::to_string(+a->m_capTexture);
        EXPECT_EQ(look, std::to_string(+b->m_shirtTexture) + "/" + std::to_string(+b->m_pantsTexture) + "/" +
                            std::to_string(+b->m_capTexture))
            << entry.name;
        EXPECT_LT(+a->m_shirtTexture, 108) << entry.name;
        // Not dressed in the grass's own green.
        const uint32_t shirt = GolferColours::Shirt(a->m_shirtTexture);
        // The shifts bind tighter than the masks, so 0x3C8C50 gives red 60, green 140 and blue 80.
        const int red = shirt >> 16 & 0xFF, green = shirt >> 8 & 0xFF, blue = shirt & 0xFF;
        // Green has to lead both other parts by more than 20 to count as grass. 60, 140, 80 is
        // refused, since 140 is above 80 and 100; 200, 210, 40 passes, since 210 is not above 220.
        EXPECT_FALSE(green > red + 20 && green > blue + 20)
            << entry.name << " wears green " << std::hex << shirt;
        looks.insert(look);
    }
    // With 10 golfers, 9 different outfits pass and 8 fail.
    EXPECT_GE(looks.size(), entries.size() - 1) << "at most one pair of golfers dressed alike";
}

namespace
{
// The subkeys of the machine's models key.
std::vector<std::string> RegisteredModels()
{
    std::vector<std::string> names;
    HKEY key = nullptr;
    // A key that does not exist yet gives an empty list, which the test below uses to show that
    // nothing is registered at the start.
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, GolferStore::kModelsKey, &key) != ERROR_SUCCESS)
        return names;
    char name[64];
    DWORD length = sizeof(name);
    // The length goes in as the room in the buffer and comes back as the length of the name, so it
    // is set again for each subkey; otherwise a longer name after a short one would not fit and
    // would end the listing early.
    for (DWORD index = 0; RegEnumKeyEx(key, index, name, &length) == ERROR_SUCCESS;
         ++index, length = sizeof(name))
        names.emplace_back(name);
    RegCloseKey(key);
    return names;
}
} // namespace

// The golfer models the editor offers are the game's: every model its golfers wear, each once, the
// featured golfer's among them, registered in the machine's key without disturbing what is there.
TEST_F(GolferStoreTest, TheGamesGolferModelsAreRegisteredOnce)
{
    const std::vector<std::string> models = GolferStore::GameModels();
    std::vector<GolferStore::GolferEntry> golfers;
    std::string error;
    ASSERT_TRUE(GolferStore::LoadGolferData(golfers, error)) << error;
    // Several golfers may wear the same model, yet it must be listed exactly once.
    for (const GolferStore::GolferEntry& golfer : golfers)
        EXPECT_EQ(std::count(models.begin(), models.end(), golfer.model), 1) << golfer.name;
    EXPECT_EQ(std::count(models.begin(), models.end(), "tolvo"), 1);

    EXPECT_TRUE(RegisteredModels().empty());
    HKEY own = nullptr;
    // A subkey made by hand before registering, standing for a model that is not the game's; it
    // has to survive both calls below.
    ASSERT_EQ(
        RegCreateKeyEx(HKEY_LOCAL_MACHINE, (std::string(GolferStore::kModelsKey) + "\\Custom").c_str(), &own),
        ERROR_SUCCESS);
    RegCloseKey(own);
    ASSERT_TRUE(GolferStore::RegisterModels());
    // Registering again must succeed too and add nothing, as the keys are there already.
    ASSERT_TRUE(GolferStore::RegisterModels());
    std::set<std::string> expected(models.begin(), models.end());
    expected.insert("Custom");
    const std::vector<std::string> registered = RegisteredModels();
    EXPECT_EQ(std::set<std::string>(registered.begin(), registered.end()), expected);
    // The set above hides repeats, so the plain count is compared as well.
    EXPECT_EQ(registered.size(), expected.size());

    // Without the golfer data there is nothing to register.
    Files::SetInstallFolder(m_userFolder.File("Nowhere"));
    // The models were found earlier in this test, so the list must follow the install folder and
    // not be kept from the first call.
    EXPECT_TRUE(GolferStore::GameModels().empty());
    EXPECT_FALSE(GolferStore::RegisterModels());
}

// The game's mug shots are pictures of their own in the install folder, one for every golfer that
// names one; names reach no other folder, and a name of the old kind finds its picture.
TEST_F(GolferStoreTest, TheGameShipsTheMugShotsItsGolfersName)
{
    const std::vector<std::string> shots = GolferStore::ListMugShots();
    ASSERT_GE(shots.size(), 6u);
    for (const std::string& shot : shots)
    {
        CachableTextureC picture;
        // Loads through MugShotPath, so each listed name must both lead to a path and hold a
        // readable picture.
        ASSERT_TRUE(picture.LoadFromFile(GolferStore::MugShotPath(shot.c_str()).c_str(), 0)) << shot;
        EXPECT_EQ(picture.GetWidth(), 128) << shot;
        EXPECT_EQ(picture.GetHeight(), 128) << shot;
    }
    std::vector<GolferStore::GolferEntry> golfers;
    std::string error;
    ASSERT_TRUE(GolferStore::LoadGolferData(golfers, error)) << error;
    for (const GolferStore::GolferEntry& golfer : golfers)
    {
        // A golfer may name no mug shot; only a name that is given has to be among the listed
        // pictures.
        if (!golfer.mugShot.empty())
        {
            EXPECT_NE(std::count(shots.begin(), shots.end(), golfer.mugShot), 0) << golfer.name;
        }
    }
    EXPECT_NE(GolferStore::MugShotPath(GolferStore::kDefaultMugShot), "");

    const std::string folder = std::string(PARVELLA_SOURCE_DATA) + "/Players/";
    struct Case
    {
        // A plain pointer, so that the table can hold a null name too.
        const char* name;
        std::string path;
    };
    // The .dds name leads to the .png of the same stem. A missing picture, a path to another
    // folder, an empty name and null all give an empty path, which callers can take as no picture.
    const Case cases[] = {
        {"dunmo_pic.png", folder + "dunmo_pic.png"},
        {"dunmo_pic.dds", folder + "dunmo_pic.png"},
        {"missing.png", ""},
        {"../Golfers/Golfers.txt", ""},
        {"..", ""},
        {"", ""},
        {nullptr, ""},
        {"Tools", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GolferStore::MugShotPath(c.name), c.path) << (c.name ? c.name : "null");
}
