// The golfer editor's three pages: the bag and the equipment choices, the appearance page's
// control, mug shots and models, and the typed ability values of a computer golfer.

#include "Game/GolferEditor/EditorFixture.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Framework/TextShells.h"
#include "Game/Screens/GolferEditor/AppearanceEditorTab.h"
#include "Game/Screens/GolferEditor/ComputerAbilityTab.h"
#include "Game/Screens/GolferEditor/EquipmentEditorTab.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Image/Image.h"
#include "EngineTypes/GolferBody.h"
#include "Engine/GolferStore.h"
#include "Platform/Win/Files.h"
#include "Support/PixelCount.h"
#include "Support/RecordingMessages.h"

#include <cmath>
#include <cstring>

namespace
{
std::string TextOf(int id)
{
    CString text;
    GetString(id, text);
    return text.GetString();
}

// The install folder, for one test: a folder of the test's own with an empty "Players", or the
// source tree's data.
class InstallFolderOfItsOwn
{
public:
    explicit InstallFolderOfItsOwn(const std::string& folder = std::string())
        : m_previous(Files::InstallFolder())
    {
        const std::string install = folder.empty() ? Files::MapPath("Install") : folder;
        if (folder.empty())
        {
            EXPECT_TRUE(Files::CreateFolders(install + "/Players"));
        }
        Files::SetInstallFolder(install);
        // The picture sizes are read from the install folder the first time they are asked for:
        // they are read again from this folder, and again from the real one afterwards.
        Bitmaps::ResetTable();
    }
    ~InstallFolderOfItsOwn()
    {
        Files::SetInstallFolder(m_previous);
        Bitmaps::ResetTable();
    }
    std::string Players() const { return Files::InstallFolder() + "/Players/"; }

private:
    std::string m_previous;
};

class EditorTabTest : public EditorTest
{
protected:
    CPlayerSettingsShell* OpenOn(CPlayer* player)
    {
        player->SetName("Ann");
        m_golfer = Kept(new PlayerReference(player));
        EXPECT_TRUE(m_golfer->SaveFile());
        return OpenEditor(m_golfer);
    }
    CPlayer* Player() const { return m_golfer->GetPlayer(); }
    PlayerReference* m_golfer = nullptr;
};

// ----- Equipment -----

// The chip club becomes the highest club of the bag from the 1 iron up to the old chip club, or the
// putter when there is none; the list shows the clubs it may be, the chosen one selected.
TEST_F(EditorTabTest, TheChipClubListOffersTheLongerClubsOfTheBag)
{
    CPlayerSettingsShell* editor = OpenOn(new HumanPlayer());
    CEquipmentEditorTab* tab = editor->GetEquipmentTab();
    for (int club : {10, 11, 13, 14, 16, 17, 19})
        ASSERT_TRUE(Player()->SetClubCarried(club, false));
    struct Case
    {
        int oldChip;
        int chip;
        int selection;
    };
    const Case cases[] = {{18, 18, 2}, {15, 15, 1}, {12, 12, 0}, {5, 20, -1}, {0, 20, -1}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(Player()->CarriesClub(c.oldChip)) << c.oldChip;
        Player()->SetChipClub(Player()->PlaceOfClub(c.oldChip));
        tab->FillChipClubList();
        EXPECT_EQ(tab->GetChipClub(), c.chip) << c.oldChip;
        EXPECT_EQ(tab->GetChipClubBox()->GetSelection(), c.selection) << c.oldChip;
        EXPECT_EQ(tab->GetChipCandidates(), (std::vector<int>{12, 15, 18, 20})) << c.oldChip;
    }
    // Taking the chip club out of the bag moves the chip club down to the next club carried.
    Player()->SetChipClub(Player()->PlaceOfClub(15));
    tab->ToggleClub(15);
    EXPECT_FALSE(Player()->CarriesClub(15));
    EXPECT_EQ(tab->GetChipClub(), 12);
    EXPECT_EQ(std::string(tab->GetClubCountText()->GetText().GetString()),
              "There are 6 " + TextOf(CEquipmentEditorTab::ClubCountWords));
    // The suggestion fills the bag again and the boxes follow it.
    tab->ApplySuggestedClubs();
    EXPECT_EQ(Player()->NumClubs(), 14);
    EXPECT_TRUE(tab->GetClubBox(15)->IsOn());
}

TEST_F(EditorTabTest, ThePutterIsAlwaysCarriedAndAnyFourteenClubsCanBeChosen)
{
    CPlayerSettingsShell* editor = OpenOn(new HumanPlayer());
    editor->SelectTab(CPlayerSettingsShell::EquipmentTab);
    CEquipmentEditorTab* tab = editor->GetEquipmentTab();
    EXPECT_TRUE(tab->GetClubBox(20)->IsOn());
    EXPECT_TRUE(tab->GetClubBox(20)->IsDisabled());
    ASSERT_EQ(Player()->NumClubs(), 14);
    tab->ToggleClub(20);
    EXPECT_EQ(Player()->NumClubs(), 14);

    // Every other club of the page may be chosen, the woods and long irons the standard bag lacks
    // too; a fifteenth is refused with a message.
    for (int club = 0; club < CEquipmentEditorTab::Putter; ++club)
        EXPECT_FALSE(tab->GetClubBox(club)->IsDisabled()) << club;
    tab->ToggleClub(1);
    EXPECT_EQ(Shown(CEquipmentEditorTab::TooManyClubsMessage), 1);
    EXPECT_FALSE(Player()->CarriesClub(1));
    EXPECT_FALSE(tab->GetClubBox(1)->IsOn());

    // Out with the 3 and 4 irons, in with the 1 wood and the 2 iron: the bag holds them, and the
    // golfer stored holds them too.
    for (int club : {10, 11, 1, 9})
        tab->ToggleClub(club);
    for (int club : {1, 9})
    {
        EXPECT_TRUE(Player()->CarriesClub(club)) << club;
        EXPECT_TRUE(tab->GetClubBox(club)->IsOn()) << club;
    }
    for (int club : {10, 11})
    {
        EXPECT_FALSE(Player()->CarriesClub(club)) << club;
        EXPECT_FALSE(tab->GetClubBox(club)->IsOn()) << club;
    }
    EXPECT_EQ(Player()->NumClubs(), 14);
    EXPECT_EQ(std::string(tab->GetClubCountText()->GetText().GetString()),
              "There are 14 " + TextOf(CEquipmentEditorTab::ClubCountWords));
    EXPECT_TRUE(editor->OnForward());
    PlayerReference reread;
    ASSERT_TRUE(reread.LoadFile("Players\\Ann.plr"));
    EXPECT_TRUE(reread->CarriesClub(1));
    EXPECT_TRUE(reread->CarriesClub(9));
    EXPECT_FALSE(reread->CarriesClub(10));
}

// Each choice box shows the golfer's value at its place in the list, and a choice stores the value
// of its place with its line of explanation.
TEST_F(EditorTabTest, TheEquipmentChoicesMapBetweenValuesAndListPlaces)
{
    auto* player = new HumanPlayer();
    player->SetClubShaftType(0);
    player->SetClubheadType(2);
    player->SetBallType(1);
    CPlayerSettingsShell* editor = OpenOn(player);
    CEquipmentEditorTab* tab = editor->GetEquipmentTab();
    EXPECT_EQ(tab->GetShaftBox()->GetSelection(), 1);
    EXPECT_EQ(tab->GetClubheadBox()->GetSelection(), 2);
    EXPECT_EQ(tab->GetBallBox()->GetSelection(), 1);
    EXPECT_EQ(tab->GetShaftType(), 0);

    tab->GetShaftBox()->SetSelection(0);
    tab->PostCommand(CEquipmentEditorTab::ShaftCommand);
    tab->GetBallBox()->SetSelection(2);
    m_top->RunTick();
    tab->PostCommand(CEquipmentEditorTab::BallCommand);
    m_top->RunTick();
    EXPECT_EQ(tab->GetShaftType(), 1);
    EXPECT_EQ(std::string(tab->GetDescription(0)->GetText().GetString()), TextOf(29380));
    EXPECT_EQ(tab->GetBallType(), 2);
    EXPECT_TRUE(editor->OnForward());
    EXPECT_EQ(Player()->GetClubShaftType(), 1);
    EXPECT_EQ(Player()->GetBallType(), 2);
    EXPECT_EQ(Player()->GetClubheadType(), 2);
}

// ----- Appearance -----

// Before anything is typed the player sees where the name goes: a white box with a navy frame,
// gone with the page.
TEST_F(EditorTabTest, TheNameFieldShowsItsBoxBeforeAnythingIsTyped)
{
    CPlayerSettingsShell* editor = OpenEditor(nullptr);
    ASSERT_STREQ(editor->GetAppearanceTab()->GetName(), "");
    auto count = [](uint32_t rgb, const RECT& area)
    {
        Canvas canvas(800, 600);
        RasteriseScene(canvas);
        return TestPixels::CountNear(canvas, area, rgb, 6);
    };
    const RECT inside{305, 236, 460, 250};
    const RECT topEdge{302, 229, 468, 230};
    EXPECT_GT(count(0xFFFFFF, inside), 155 * 14 * 9 / 10);
    EXPECT_GT(count(0x00244E, topEdge), 160);
    editor->PostCommand(CPlayerSettingsShell::EquipmentButton);
    m_top->RunTick();
    EXPECT_LT(count(0xFFFFFF, inside), 155 * 14 / 2);
}

TEST_F(EditorTabTest, TheComputerBoxMakesAComputerGolferOfTheSameProfile)
{
    auto* human = new HumanPlayer();
    human->SetAbilityLevel(2);
    human->SetTee(3);
    CPlayerSettingsShell* editor = OpenOn(human);
    CAppearanceEditorTab* tab = editor->GetAppearanceTab();
    EXPECT_FALSE(CPlayerSettingsShell::IsAbilityTabEnabled());

    tab->PostCommand(CAppearanceEditorTab::ComputerCommand);
    m_top->RunTick();
    ASSERT_TRUE(Player()->IsAIGolfer());
    EXPECT_STREQ(Player()->GetName(), "Ann");
    EXPECT_EQ(Player()->GetTee(), 3);
    EXPECT_EQ(Player()->GetPlayerTraits()->m_kind, PLAYERKIND_AI);
    const float drive = editor->GetAbilityValues().Values().m_driveDistance;
    EXPECT_GE(drive, 8641.0f); // level 2's values, varied
    EXPECT_LE(drive, 9360.0f);
    EXPECT_TRUE(CPlayerSettingsShell::IsAbilityTabEnabled());
    EXPECT_FALSE(editor->GetTabButton(CPlayerSettingsShell::AbilityTab)->IsDisabled());

    // Ticking the ticked box again changes nothing.
    tab->SetComputerControlled(true);
    EXPECT_EQ(+editor->GetAbilityValues().Values().m_driveDistance, drive);

    tab->PostCommand(CAppearanceEditorTab::HumanCommand);
    m_top->RunTick();
    EXPECT_FALSE(Player()->IsAIGolfer());
    EXPECT_EQ(Player()->GetPlayerTraits()->m_kind, PLAYERKIND_HUMAN);
    EXPECT_FALSE(CPlayerSettingsShell::IsAbilityTabEnabled());
    EXPECT_TRUE(editor->GetTabButton(CPlayerSettingsShell::AbilityTab)->IsDisabled());
}

// The mug shots are the pictures that come with the game, in the install folder's "Players" (never
// the user folder's): a golfer's own that is not among them (also one that differs only in case)
// shows the first, and is kept until an arrow is pressed; the arrows go round.
TEST_F(EditorTabTest, TheMugShotArrowsGoRoundThePicturesOfTheFolder)
{
    InstallFolderOfItsOwn install;
    for (const char* name : {"b.png", "a.png", "c.png", "notes.txt", "old.dds"})
        ASSERT_TRUE(Files::WriteFileAtomic(install.Players() + name, "x", 1));
    // The user folder's pictures are not the game's.
    ASSERT_TRUE(Files::CreateFolders(Files::MapPath("data/players")));
    ASSERT_TRUE(Files::WriteFileAtomic(Files::MapPath("data/players/0.png"), "x", 1));
    auto* player = new HumanPlayer();
    player->SetMugShot("B.png");
    CPlayerSettingsShell* editor = OpenOn(player);
    CAppearanceEditorTab* tab = editor->GetAppearanceTab();
    EXPECT_EQ(tab->GetMugShots(), (std::vector<std::string>{"a.png", "b.png", "c.png"}));
    EXPECT_EQ(tab->GetCurrentMugShot(), 0);
    EXPECT_EQ(tab->GetShownMugShotPath(), install.Players() + "a.png");
    EXPECT_STREQ(Player()->GetMugShot(), "B.png");

    struct Step
    {
        int command;
        const char* shown;
    };
    const Step steps[] = {{CAppearanceEditorTab::PreviousMugShotCommand, "c.png"},
                          {CAppearanceEditorTab::NextMugShotCommand, "a.png"},
                          {CAppearanceEditorTab::NextMugShotCommand, "b.png"}};
    for (const Step& step : steps)
    {
        tab->PostCommand(step.command);
        m_top->RunTick();
        EXPECT_STREQ(Player()->GetMugShot(), step.shown);
        EXPECT_EQ(tab->GetShownMugShotPath(), install.Players() + step.shown);
    }
    EXPECT_NE(tab->GetMugShotPicture(), nullptr);
}

// A mug shot name that is not a plain file name of the folder never becomes a path: the fallback
// picture shows, or none. A name of the old kind finds the picture of the same name.
TEST_F(EditorTabTest, AMugShotNameOutsideTheFolderShowsTheFallback)
{
    InstallFolderOfItsOwn install;
    ASSERT_TRUE(Files::WriteFileAtomic(install.Players() + "../secret.png", "x", 1));
    ASSERT_TRUE(Files::WriteFileAtomic(install.Players() + "ann.png", "x", 1));
    CPlayerSettingsShell* editor = OpenOn(new HumanPlayer());
    CAppearanceEditorTab* tab = editor->GetAppearanceTab();
    EXPECT_FALSE(tab->ShowMugShot("..\\secret.png"));
    EXPECT_EQ(tab->GetShownMugShotPath(), "");
    const std::string fallback = install.Players() + CAppearanceEditorTab::kFallbackMugShot;
    ASSERT_TRUE(Files::WriteFileAtomic(fallback, "x", 1));
    EXPECT_TRUE(tab->ShowMugShot("../secret.png"));
    EXPECT_EQ(tab->GetShownMugShotPath(), fallback);
    EXPECT_TRUE(tab->ShowMugShot("missing.png"));
    EXPECT_EQ(tab->GetShownMugShotPath(), fallback);
    EXPECT_TRUE(tab->ShowMugShot("ann.dds"));
    EXPECT_EQ(tab->GetShownMugShotPath(), install.Players() + "ann.png");
}

// The game's own golfer models and mug shots are there to choose from in a new user folder: the
// arrows step through them, and accept stores the choice in the golfer's profile.
TEST_F(EditorTabTest, TheGamesModelsAndMugShotsAreThereToChoose)
{
    InstallFolderOfItsOwn install(PARVELLA_SOURCE_DATA);
    // Starting the engine registers the game's golfer models, as an installation would.
    RecordingMessages messages;
    ASSERT_TRUE(m_kernel->BootStrap(&m_display, &messages));
    auto* player = new HumanPlayer();
    player->SetModelName("golfer_m1");
    player->SetMugShot("player_m_pic.png");
    CPlayerSettingsShell* editor = OpenOn(player);
    CAppearanceEditorTab* tab = editor->GetAppearanceTab();

    // The featured golfer's model first, then the others of the game; the golfer's own is shown.
    const std::vector<std::string> models = GolferStore::GameModels();
    ASSERT_GE(models.size(), 6u);
    ASSERT_EQ(editor->GetModels().size(), models.size());
    EXPECT_STREQ(editor->GetModels()[0]->m_name, "tolvo");
    ASSERT_GE(editor->GetCurrentModel(), 0);
    EXPECT_STREQ(editor->GetModels()[static_cast<size_t>(editor->GetCurrentModel())]->m_name, "golfer_m1");
    ASSERT_GE(tab->GetMugShots().size(), 6u);
    ASSERT_GE(tab->GetCurrentMugShot(), 0);
    EXPECT_EQ(tab->GetMugShots()[static_cast<size_t>(tab->GetCurrentMugShot())], "player_m_pic.png");
    // The picture shown is a real one of the game's, not a placeholder.
    EXPECT_EQ(tab->GetShownMugShotPath(), std::string(PARVELLA_SOURCE_DATA) + "/Players/player_m_pic.png");

    const int model = editor->GetCurrentModel();
    tab->PostCommand(CAppearanceEditorTab::NextModelCommand);
    m_top->RunTick();
    const int nextModel = (model + 1) % static_cast<int>(models.size());
    EXPECT_EQ(editor->GetCurrentModel(), nextModel);
    const GolferModel* chosen = editor->GetModels()[static_cast<size_t>(nextModel)];
    // The engine knows the model: its id and motion.
    EXPECT_GE(chosen->m_modelId, 0);
    EXPECT_GE(editor->GetFirstMotion(), 0);

    const int shot = tab->GetCurrentMugShot();
    tab->PostCommand(CAppearanceEditorTab::PreviousMugShotCommand);
    m_top->RunTick();
    const size_t shots = tab->GetMugShots().size();
    const std::string chosenShot = tab->GetMugShots()[(static_cast<size_t>(shot) + shots - 1) % shots];
    EXPECT_NE(chosenShot, "player_m_pic.png");

    ASSERT_TRUE(editor->OnForward());
    PlayerReference reread;
    ASSERT_TRUE(reread.LoadFile("Players\\Ann.plr"));
    EXPECT_STREQ(reread->GetModelName(), chosen->m_name);
    EXPECT_STREQ(reread->GetMugShot(), chosenShot.c_str());
    EXPECT_EQ(+GolferBodyRecord(reread.GetPlayer())->m_modelId, chosen->m_modelId);
}

TEST_F(EditorTabTest, SteppingTheModelKeepsTheHandedness)
{
    AddModels({"Alpha", "Beta"});
    auto* player = new HumanPlayer();
    player->GetPlayerTraits()->m_lefty = 1;
    CPlayerSettingsShell* editor = OpenOn(player);
    CAppearanceEditorTab* tab = editor->GetAppearanceTab();
    EXPECT_EQ(tab->GetHandedness()->GetCurrent(), 1);
    tab->PostCommand(CAppearanceEditorTab::NextModelCommand);
    m_top->RunTick();
    EXPECT_EQ(editor->GetCurrentModel(), 1);
    EXPECT_TRUE(editor->IsPreviewLeftHanded());
    tab->GetHandedness()->SetCurrent(0);
    tab->PostCommand(CAppearanceEditorTab::HandednessCommand);
    m_top->RunTick();
    EXPECT_FALSE(editor->IsPreviewLeftHanded());
    tab->PostCommand(CAppearanceEditorTab::PreviousModelCommand);
    m_top->RunTick();
    EXPECT_EQ(editor->GetCurrentModel(), 0);
    EXPECT_FALSE(editor->IsPreviewLeftHanded());
}

// ----- Computer abilities -----

class AbilityTabTest : public EditorTabTest
{
protected:
    AbilityTabTest()
    {
        SetMetric(false);
        m_editor = OpenOn(new AIGolfer());
        m_editor->SelectTab(CPlayerSettingsShell::AbilityTab);
        m_tab = m_editor->GetAbilityTab();
    }
    ~AbilityTabTest() override { SetMetric(false); }

    // Types a value into a field and ends the editing, as the player does.
    void Type(int command, const char* text)
    {
        m_tab->GetField(command)->SetText(text);
        m_tab->PostCommand(command);
        m_top->RunTick();
    }
    AIAbilityVal& Values() { return m_editor->GetAbilityValues().Values(); }

    CComputerAbilityTab* m_tab = nullptr;
};

// What is typed is stored in the engine's units, kept within the range the engine takes.
TEST_F(AbilityTabTest, TypedValuesAreStoredWithinTheirRanges)
{
    struct Case
    {
        int command;
        const char* typed;
        float AIAbilityVal::*field;
        float expected;
    };
    const Case cases[] = {
        {CComputerAbilityTab::DriveDistanceCommand, "250", &AIAbilityVal::m_driveDistance, 9000.0f},
        {CComputerAbilityTab::DriveDistanceCommand, "999", &AIAbilityVal::m_driveDistance, 350.0f * 36},
        {CComputerAbilityTab::DriveDistanceCommand, "20", &AIAbilityVal::m_driveDistance, 150.0f * 36},
        {CComputerAbilityTab::DriveAccuracyCommand, "45", &AIAbilityVal::m_driveAccuracy, 0.45f},
        {CComputerAbilityTab::DriveAccuracyCommand, "450", &AIAbilityVal::m_driveAccuracy, 1.0f},
        {CComputerAbilityTab::GreensCommand, "62.5", &AIAbilityVal::m_greensInRegulation, 0.625f},
        {CComputerAbilityTab::ScramblingCommand, "101", &AIAbilityVal::m_scrambling, 1.0f},
        {CComputerAbilityTab::SandSavesCommand, "", &AIAbilityVal::m_sandSaves, 0.0f},
        {CComputerAbilityTab::PuttsCommand, "1.75", &AIAbilityVal::m_puttsPerHole, 1.75f},
        {CComputerAbilityTab::PuttsCommand, "9", &AIAbilityVal::m_puttsPerHole, 3.0f},
        {CComputerAbilityTab::PuttsCommand, "0", &AIAbilityVal::m_puttsPerHole, 1.0f},
        {CComputerAbilityTab::BirdiesCommand, "6", &AIAbilityVal::m_birdies, 5.5f},
        {CComputerAbilityTab::AverageScoreCommand, "150", &AIAbilityVal::m_averageScore, 144.0f},
    };
    for (const Case& c : cases)
    {
        Type(c.command, c.typed);
        // The record is packed: its fields are read by their bytes.
        float stored = 0.0f;
        std::memcpy(&stored, &(Values().*c.field), sizeof(stored));
        EXPECT_NEAR(stored, c.expected, 1e-4) << c.command << " " << c.typed;
        EXPECT_TRUE(m_editor->GetAbilityValues().CheckBounds()) << c.command << " " << c.typed;
    }
}

// Birdies and average score pull each other into range, and the fields show what was kept; each
// change sets the golfer's ability level from the average score.
TEST_F(AbilityTabTest, BirdiesAndAverageScoreKeepEachOtherInRangeAndSetTheLevel)
{
    Type(CComputerAbilityTab::AverageScoreCommand, "70");
    Type(CComputerAbilityTab::BirdiesCommand, "0");
    EXPECT_FLOAT_EQ(+Values().m_averageScore, 72.0f);
    EXPECT_STREQ(m_tab->GetField(CComputerAbilityTab::AverageScoreCommand)->GetText(), "72.00");
    EXPECT_EQ(Player()->GetAbilityLevel(), 3);

    Type(CComputerAbilityTab::AverageScoreCommand, "60");
    EXPECT_FLOAT_EQ(+Values().m_averageScore, 66.5f);
    EXPECT_GE(+Values().m_birdies, 5.5f);
    EXPECT_STREQ(m_tab->GetField(CComputerAbilityTab::AverageScoreCommand)->GetText(), "66.50");

    Type(CComputerAbilityTab::AverageScoreCommand, "96");
    EXPECT_EQ(Player()->GetAbilityLevel(), 0);
    Type(CComputerAbilityTab::AverageScoreCommand, "85");
    EXPECT_EQ(Player()->GetAbilityLevel(), 2);
}

TEST_F(AbilityTabTest, InMetricUnitsTheDriveIsTypedInMetres)
{
    SetMetric(true);
    Type(CComputerAbilityTab::DriveDistanceCommand, "230");
    EXPECT_NEAR(+Values().m_driveDistance, 9055.1f, 0.1f);
}

// Every field is long enough for the longest value it shows, and takes a decimal point once.
TEST_F(AbilityTabTest, TheFieldsHoldWhatTheyShowAndTakeADecimalPoint)
{
    Values().m_driveDistance = 350.0f * 36;
    Values().m_driveAccuracy = 1.0f;
    Values().m_greensInRegulation = 1.0f;
    Values().m_sandSaves = 1.0f;
    Values().m_scrambling = 1.0f;
    Values().m_puttsPerHole = 3.0f;
    Values().m_birdies = 5.5f;
    Values().m_averageScore = 144.0f;
    m_tab->ShowValues();
    for (int command : {26463, 26402, 26416, 26464, 26465, 26404, 26407, 26405})
    {
        CEditTextShell* field = m_tab->GetField(command);
        EXPECT_LE(field->GetText().GetLength(), field->GetTextInfo()->GetMaxLength()) << command;
    }

    CEditTextShell* putts = m_tab->GetField(CComputerAbilityTab::PuttsCommand);
    putts->SetText("");
    ASSERT_TRUE(putts->SetEditing(true));
    for (int c : {'2', '.', '5', '.', 'x', '5'})
    {
        ShellEvent event = ShellEvent::Key(WM_CHAR, 0, c);
        putts->OnKey(&event);
    }
    EXPECT_STREQ(putts->GetText(), "2.55");
    putts->SetEditing(false);
    m_top->RunTick();
    EXPECT_NEAR(+Values().m_puttsPerHole, 2.55f, 1e-4);
}

TEST_F(AbilityTabTest, TheOptionAndTheVaryButton)
{
    EXPECT_EQ(m_editor->GetAbilityValues().GetOption(), 0);
    m_tab->PostCommand(CComputerAbilityTab::OptionCommand);
    m_top->RunTick();
    EXPECT_EQ(m_editor->GetAbilityValues().GetOption(), 1);
    const AIAbilityVal before = Values();
    m_tab->PostCommand(CComputerAbilityTab::VaryCommand);
    m_top->RunTick();
    EXPECT_TRUE(m_editor->GetAbilityValues().Differs(before));
    CString shown;
    PrintFloat(shown, "%.2f", Values().m_birdies);
    EXPECT_STREQ(m_tab->GetField(CComputerAbilityTab::BirdiesCommand)->GetText(), shown);
    EXPECT_FALSE(m_tab->GetVaryButton()->IsOn());
}
} // namespace
