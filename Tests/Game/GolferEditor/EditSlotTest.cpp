// The golfer edit slots: a new golfer starts from the stored defaults, commit writes the golfer
// before anything of the old file goes, and cancel puts everything back.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/TBFile.h"
#include "Game/Screens/GolferEditor/PlayerEditSlot.h"
#include "Engine/GolferStore.h"
#include "Engine/SystemCommand.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Files.h"
#include "Support/ProgramFixture.h"

#include <memory>
#include <string>

namespace
{
bool Exists(const std::string& programPath)
{
    return _access(programPath.c_str(), 0) == 0;
}

// Stores a human golfer under its name and answers a reference the test owns.
PlayerReference* StoredGolfer(const char* name)
{
    auto* golfer = new PlayerReference(new HumanPlayer());
    golfer->GetPlayer()->SetName(name);
    EXPECT_TRUE(golfer->SaveFile());
    return golfer;
}

class EditSlotTest : public ProgramTest
{
protected:
    ~EditSlotTest() override
    {
        // Whatever a test left open goes, so the next one starts with idle slots.
        for (int slot = 0; slot < PlayerEditSlot::SlotCount; ++slot)
            if (PlayerEditSlot::IsSlotActive(slot))
                PlayerEditSlot(slot).Cancel();
    }
    PlayerReferenceArray& Available() { return CSystemCommand().GetGameSettings()->GetAvailablePlayers(); }
};

TEST_F(EditSlotTest, ANewGolferStartsFromTheDefaultsTheLastNewGolferLeft)
{
    SeedRandom(7);
    PlayerEditSlot slot;
    slot.Begin(nullptr, 0);
    ASSERT_NE(slot.GetPlayer(), nullptr);
    EXPECT_TRUE(slot.IsNew());
    EXPECT_TRUE(slot.IsActive());
    EXPECT_EQ(slot.GetPlayer()->GetPlayerType(), PLAYERKIND_HUMAN);
    EXPECT_STREQ(slot.GetPlayer()->GetName(), "");
    EXPECT_EQ(slot.GetPlayer()->GetBallMarkColor() >> 24, 0u);
    const uint32_t firstColour = slot.GetPlayer()->GetBallMarkColor();

    slot.GetPlayer()->SetName("Ann");
    slot.GetPlayer()->SetTee(2);
    slot.ReturnScreen(106);
    const int before = Available().GetSize();
    EXPECT_EQ(slot.Commit(), 106);
    EXPECT_FALSE(slot.IsActive());
    EXPECT_EQ(Available().GetSize(), before + 1);
    EXPECT_TRUE(Exists("Players\\Ann.plr"));
    EXPECT_TRUE(Exists(PlayerEditSlot::kDefaultsFile));

    // The next new golfer is a copy of it, with no name and a colour of its own.
    slot.Begin(nullptr, 0);
    EXPECT_STREQ(slot.GetPlayer()->GetName(), "");
    EXPECT_EQ(slot.GetPlayer()->GetTee(), 2);
    EXPECT_NE(slot.GetPlayer()->GetBallMarkColor(), firstColour);
    EXPECT_EQ(slot.ReturnScreen(), 106) << "0 reads the return screen and keeps it";
    slot.Cancel();
}

TEST_F(EditSlotTest, ANewComputerGolferOfTheSecondSlotLeavesTheDefaultsAlone)
{
    PlayerEditSlot slot;
    slot.Begin(nullptr, 1);
    EXPECT_TRUE(PlayerEditSlot::IsSlotActive(1));
    EXPECT_FALSE(PlayerEditSlot::IsSlotActive(0));
    EXPECT_EQ(slot.GetPlayer()->GetPlayerType(), PLAYERKIND_NEW_AI);
    slot.GetPlayer()->SetName("Robo");
    slot.Commit();
    EXPECT_TRUE(Exists("Players\\Robo.plr"));
    EXPECT_FALSE(Exists(PlayerEditSlot::kDefaultsFile));
}

// Renaming writes the new file and removes the old one; keeping the name, or changing only its
// case (one file for both), leaves exactly the golfer's file.
TEST_F(EditSlotTest, CommitRemovesTheOldFileOnlyWhenTheNewOneIsAnotherFile)
{
    struct Case
    {
        const char* newName;
        bool oldFileStays;
    };
    const Case cases[] = {{"Bea", false}, {"Ann", true}, {"ANN", true}};
    for (const Case& c : cases)
    {
        std::unique_ptr<PlayerReference> golfer(StoredGolfer("Ann"));
        PlayerEditSlot slot;
        slot.Begin(golfer.get(), 0);
        golfer->GetPlayer()->SetName(c.newName);
        EXPECT_NE(slot.Commit(), PlayerEditSlot::CommitFailed) << c.newName;
        EXPECT_EQ(Exists("Players\\Ann.plr"), c.oldFileStays) << c.newName;
        EXPECT_TRUE(Exists(std::string("Players\\") + c.newName + ".plr")) << c.newName;
        PlayerReference reread;
        ASSERT_TRUE(reread.LoadFile((std::string("Players\\") + c.newName + ".plr").c_str())) << c.newName;
        EXPECT_STREQ(reread->GetName(), c.newName);
        GolferStore::DeleteProfile(c.newName);
        GolferStore::DeleteProfile("Ann");
    }
}

// A golfer that cannot be written loses nothing: the old file stays, the edit goes on, and a new
// golfer is not offered.
TEST_F(EditSlotTest, AFailedCommitKeepsTheOldFileAndTheEditOpen)
{
    std::unique_ptr<PlayerReference> golfer(StoredGolfer("Ann"));
    PlayerEditSlot slot;
    slot.Begin(golfer.get(), 0);
    slot.ReturnScreen(106);
    golfer->GetPlayer()->SetName("A/B");
    EXPECT_EQ(slot.Commit(), PlayerEditSlot::CommitFailed);
    EXPECT_TRUE(Exists("Players\\Ann.plr"));
    EXPECT_TRUE(slot.IsActive());
    // Cancelling afterwards reads the stored golfer back.
    EXPECT_EQ(slot.Cancel(), 106);
    EXPECT_STREQ(golfer->GetPlayer()->GetName(), "Ann");

    const int before = Available().GetSize();
    slot.Begin(nullptr, 0);
    slot.GetPlayer()->SetName("..");
    EXPECT_EQ(slot.Commit(), PlayerEditSlot::CommitFailed);
    EXPECT_EQ(Available().GetSize(), before);
    EXPECT_FALSE(Exists(PlayerEditSlot::kDefaultsFile));
}

TEST_F(EditSlotTest, CancelRestoresAChangedGolferAndDropsANewOne)
{
    std::unique_ptr<PlayerReference> golfer(StoredGolfer("Ann"));
    golfer->GetPlayer()->SetTee(1);
    ASSERT_TRUE(golfer->SaveFile());
    PlayerEditSlot slot;
    slot.Begin(golfer.get(), 0);
    golfer->GetPlayer()->SetName("Zed");
    golfer->GetPlayer()->SetTee(3);
    slot.Cancel();
    EXPECT_STREQ(golfer->GetPlayer()->GetName(), "Ann");
    EXPECT_EQ(golfer->GetPlayer()->GetTee(), 1);
    EXPECT_FALSE(Exists("Players\\Zed.plr"));

    const int before = Available().GetSize();
    slot.Begin(nullptr, 0);
    slot.GetPlayer()->SetName("Newbie");
    slot.Cancel();
    EXPECT_EQ(Available().GetSize(), before);
    EXPECT_FALSE(Exists("Players\\Newbie.plr"));
    EXPECT_FALSE(Exists(PlayerEditSlot::kDefaultsFile));
}
} // namespace
