/*
 * Checks how golfers are kept on disk and offered for a round. A golfer's name becomes the file
 * name of its profile, so a name is vetted before it is used to save, load or delete. The game
 * settings then build their lists from the stored profiles and the built-in golfers, leaving out
 * those already selected, and can replace a selected group by its members. The last test feeds
 * text straight to the parser of the golfer data.
 */
#include "EngineDataFixture.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Platform/Engine/GolferStore.h"

#include <memory>
#include <string>
#include <strings.h>

namespace
{
// Compares names without regard to case and returns the first match, or null. The reference still
// belongs to the list, so it should not be deleted or kept across a reload of that list.
PlayerReference* FindByName(PlayerReferenceArray& list, const char* name)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (strcasecmp(list.GetAt(i)->GetPlayer()->GetName(), name) == 0)
            return list.GetAt(i);
    return nullptr;
}
} // namespace

// Adds nothing to the base fixture and only names the suite. The tests count on a store with no
// profiles at the start of each: the first one expects exactly the three it saves.
class GolferStoreTest : public EngineDataTest
{
};

TEST_F(GolferStoreTest, ProfilesAreStoredListedAndDeleted)
{
    for (const char* name : {"Zoe", "adam", "Mike"})
    {
        PlayerReference ref(new HumanPlayer());
        ref->SetName(name);
        ASSERT_TRUE(ref.SaveFile()) << name;
    }
    const std::vector<std::string> names = GolferStore::ListProfiles();
    ASSERT_EQ(3u, names.size());
    // The list is sorted without regard to case: adam, Mike, Zoe. A plain byte order would put the
    // capitals first and adam last.
    EXPECT_EQ("adam", names[0]);
    EXPECT_EQ("Zoe", names[2]);
    // LoadProfile hands over a new reference that the caller must delete, or null when there is
    // nothing to load.
    std::unique_ptr<PlayerReference> mike(GolferStore::LoadProfile("Mike"));
    ASSERT_NE(nullptr, mike);
    EXPECT_STREQ("Mike", mike->GetPlayer()->GetName());

    EXPECT_TRUE(GolferStore::DeleteProfile("Mike"));
    EXPECT_FALSE(GolferStore::ProfileExists("Mike"));
    EXPECT_FALSE(GolferStore::DeleteProfile("Mike"));
    EXPECT_EQ(2u, GolferStore::ListProfiles().size());
}

TEST_F(GolferStoreTest, UnsafeNamesNeverBecomePaths)
{
    // Path separators of both kinds, the parent folder, an empty name and a control character:
    // each must be refused at every step that would turn a name into a file.
    const std::string names[] = {"../evil", "a\\b", "x/y", "", "..", "tab\tname"};
    for (const std::string& text : names)
    {
        const char* name = text.c_str();
        PlayerReference ref(new HumanPlayer());
        ref->SetName(name);
        CString file;
        EXPECT_FALSE(ref->MakeFileName(file)) << name;
        EXPECT_FALSE(ref.SaveFile()) << name;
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
    // Cutting the last 10 bytes leaves a file that exists but holds too little for a whole record.
    data.resize(data.size() - 10);
    ASSERT_TRUE(Files::WriteFileAtomic(Files::MapPath("Players\\Broken.plr"), data.data(), data.size()));
    EXPECT_EQ(nullptr, GolferStore::LoadProfile("Broken"));

    CGameSettings settings;
    settings.LoadAvailablePlayers();
    EXPECT_EQ(nullptr, FindByName(settings.GetAvailablePlayers(), "Broken"));
    // ProfileExists still finds the file although it cannot be loaded, so existing does not mean
    // readable.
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
    ASSERT_TRUE(zel->GetPlayer()->IsAIGroup());
    // The cast is sound only because IsAIGroup was asserted just before.
    EXPECT_EQ(3, static_cast<AIGroup*>(zel->GetPlayer())->GetMembers().GetSize());

    // Tour challenge golfers have a list of their own and must not show up among the available
    // ones as well.
    PlayerReference* tolvo = FindByName(settings.GetTourChallengePlayers(), "tolvo dunmo");
    ASSERT_NE(nullptr, tolvo);
    EXPECT_TRUE(tolvo->GetPlayer()->IsAIGolfer());
    EXPECT_TRUE(tolvo->GetPlayer()->IsTourChallengePlayer());
    EXPECT_STREQ("Tolvo", tolvo->GetPlayer()->GetAlias());
    EXPECT_EQ(nullptr, FindByName(settings.GetAvailablePlayers(), "Tolvo Dunmo"));
    EXPECT_NE(nullptr, FindByName(settings.GetAvailablePlayers(), "Walt Crimmins"));
}

TEST_F(GolferStoreTest, SelectedGolfersAreNotOfferedAgain)
{
    CGameSettings settings;
    settings.LoadDefaultSettings();
    // The default settings select one golfer, and this has to come before the lists are loaded,
    // because loading leaves out whoever is selected by then.
    ASSERT_EQ(1, settings.GetSelectedPlayers().GetSize());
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
    for (int i = 0; i < available.GetSize(); ++i)
        if (available.GetAt(i)->GetPlayer()->IsAIGroup())
        {
            // The reference moves from one list to the other, so that only one of them holds it.
            // The loop stops there, since RemoveAt shifts the later entries and one group is
            // enough.
            settings.GetSelectedPlayers().Add(available.GetAt(i));
            available.RemoveAt(i);
            break;
        }
    ASSERT_EQ(2, settings.GetSelectedPlayers().GetSize());
    settings.ExpandGroupReferences();
    // The group gives way to its three members: 2 - 1 + 3 = 4. Index 0 is still the default
    // golfer, so the loop starts at 1.
    ASSERT_EQ(4, settings.GetSelectedPlayers().GetSize());
    for (int i = 1; i < 4; ++i)
    {
        CPlayer* member = settings.GetSelectedPlayers().GetAt(i)->GetPlayer();
        EXPECT_TRUE(member->IsAIGolfer());
        EXPECT_STREQ("ZEL TOUR", static_cast<AIGolfer*>(member)->GetGroup());
    }
}

TEST(GolferData, MalformedDataIsRefusedWithALine)
{
    // Each text breaks one rule. In the case named twice, A and a count as the same golfer, since
    // names are compared without regard to case.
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
        // The list starts with one entry, so a size of 1 afterwards shows that a refused text
        // added nothing, not even golfers read before the bad line.
        std::vector<GolferStore::GolferEntry> entries(1);
        std::string error;
        EXPECT_FALSE(GolferStore::ParseGolferData(c.text, entries, error)) << c.what;
        EXPECT_EQ(1u, entries.size()) << c.what;
        EXPECT_NE(std::string::npos, error.find("line")) << c.what;
    }
    std::vector<GolferStore::GolferEntry> entries;
    std::string error;
    // The line starting with # is skipped, and the golfer's name runs to the end of its line,
    // space included.
    ASSERT_TRUE(
        GolferStore::ParseGolferData("# c\ngolfer A B\n kind ai\n group G\n level 3\nend\n", entries, error));
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ("A B", entries[0].name);
    EXPECT_EQ("G", entries[0].group);
}
