// The golfer editor screen: its models, the preview's clothes, the pages, and what accept stores.

#include "Game/Framework/Buttons.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Screens/GolferEditor/AppearanceEditorTab.h"
#include "Game/Screens/GolferEditor/EquipmentEditorTab.h"
#include "Game/Screens/GolferEditor/GolferBody.h"
#include "Game/GolferEditor/EditorFixture.h"
#include "EngineTypes/GameSettings.h"
#include "Engine/GolferStore.h"
#include "Engine/SystemCommand.h"
#include "Engine/SituationCommand.h"
#include "Platform/Win/Files.h"

namespace
{
std::vector<std::string> Names(const std::vector<GolferModel*>& models)
{
    std::vector<std::string> names;
    for (const GolferModel* model : models)
        names.push_back(model->m_name);
    return names;
}

PlayerReference* StoredGolfer(const char* name, CPlayer* player = new HumanPlayer())
{
    auto* golfer = new PlayerReference(player);
    player->SetName(name);
    EXPECT_TRUE(golfer->SaveFile());
    return golfer;
}

// The models come from the machine key, the featured golfer's first; a name too long for a model
// record is passed over and the models after it still count. Reading creates nothing.
TEST_F(EditorTest, TheModelsAreReadFromTheMachineKeyWithoutChangingIt)
{
    EXPECT_TRUE(CPlayerSettingsShell::ReadModelNames().empty());
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyEx(HKEY_LOCAL_MACHINE, CPlayerSettingsShell::kModelsKey, &key), ERROR_SUCCESS)
        << "looking for models made the key";

    AddModels({"Alpha", "AModelNameTooLong", "TOLVO", "Beta"});
    EXPECT_EQ(CPlayerSettingsShell::ReadModelNames(), (std::vector<std::string>{"TOLVO", "Alpha", "Beta"}));

    PlayerReference* golfer = Kept(StoredGolfer("Ann"));
    golfer->GetPlayer()->SetModelName("beta");
    CPlayerSettingsShell* editor = OpenEditor(golfer);
    EXPECT_EQ(Names(editor->GetModels()), (std::vector<std::string>{"TOLVO", "Alpha", "Beta"}));
    EXPECT_EQ(editor->GetModels()[0]->m_armTexture, 0);
    EXPECT_EQ(editor->GetModels()[1]->m_armTexture, 1);
    EXPECT_EQ(editor->GetCurrentModel(), 2);
    EXPECT_EQ(editor->GetArmTexture(), 1);
}

TEST_F(EditorTest, AGolferOfAnUnknownModelOpensOnTheFirstModel)
{
    AddModels({"Alpha", "TOLVO"});
    PlayerReference* golfer = Kept(StoredGolfer("Ann"));
    golfer->GetPlayer()->SetModelName("nobody");
    CPlayerSettingsShell* editor = OpenEditor(golfer);
    EXPECT_EQ(editor->GetCurrentModel(), 0);
    EXPECT_EQ(editor->GetArmTexture(), 0);
    EXPECT_NE(editor->GetPreviewBody(), nullptr);
}

TEST_F(EditorTest, TheClothesStepRoundAtBothEnds)
{
    PlayerReference* golfer = Kept(StoredGolfer("Ann"));
    CPlayerSettingsShell* e = OpenEditor(golfer);
    struct Case
    {
        void (CPlayerSettingsShell::*set)(uint16_t);
        void (CPlayerSettingsShell::*step)();
        uint16_t (CPlayerSettingsShell::*get)() const;
        uint16_t from;
        uint16_t to;
    };
    const Case cases[] = {
        {&CPlayerSettingsShell::SetCapTexture, &CPlayerSettingsShell::NextCap,
         &CPlayerSettingsShell::GetCapTexture, 4, 0},
        {&CPlayerSettingsShell::SetCapTexture, &CPlayerSettingsShell::PreviousCap,
         &CPlayerSettingsShell::GetCapTexture, 0, 4},
        {&CPlayerSettingsShell::SetShirtTexture, &CPlayerSettingsShell::PreviousShirt,
         &CPlayerSettingsShell::GetShirtTexture, 0, 107},
        {&CPlayerSettingsShell::SetShirtTexture, &CPlayerSettingsShell::NextShirt,
         &CPlayerSettingsShell::GetShirtTexture, 106, 107},
        {&CPlayerSettingsShell::SetShoesTexture, &CPlayerSettingsShell::NextShoes,
         &CPlayerSettingsShell::GetShoesTexture, 2, 0},
        {&CPlayerSettingsShell::SetShoesTexture, &CPlayerSettingsShell::PreviousShoes,
         &CPlayerSettingsShell::GetShoesTexture, 0, 2},
        {&CPlayerSettingsShell::SetPantsTexture, &CPlayerSettingsShell::NextPants,
         &CPlayerSettingsShell::GetPantsTexture, 8, 0},
        {&CPlayerSettingsShell::SetPantsTexture, &CPlayerSettingsShell::PreviousPants,
         &CPlayerSettingsShell::GetPantsTexture, 0, 8},
    };
    for (const Case& c : cases)
    {
        (e->*c.set)(c.from);
        (e->*c.step)();
        EXPECT_EQ((e->*c.get)(), c.to) << c.from;
    }
}

// A model shown before comes back with its own body, script and motion: nothing is built twice,
// and accept stores the model shown, with its id and every piece of clothing the preview shows.
TEST_F(EditorTest, AModelShownBeforeIsReusedAndAcceptStoresWhatIsShown)
{
    AddModels({"TOLVO", "Mara Kettle"});
    PlayerReference* golfer = Kept(StoredGolfer("Ann"));
    golfer->GetPlayer()->SetModelName("Mara Kettle");
    CPlayerSettingsShell* editor = OpenEditor(golfer);
    ASSERT_EQ(editor->GetCurrentModel(), 1);
    const int bodies = CModelManager::Get()->GetBodyCount();
    BodyC* first = editor->GetPreviewBody();
    const int firstMotion = editor->GetFirstMotion();

    editor->GetAppearanceTab()->NextModel();
    EXPECT_EQ(editor->GetCurrentModel(), 0);
    EXPECT_NE(editor->GetFirstMotion(), firstMotion);
    editor->GetAppearanceTab()->NextModel();
    EXPECT_EQ(editor->GetCurrentModel(), 1);
    EXPECT_EQ(editor->GetPreviewBody(), first);
    EXPECT_EQ(editor->GetFirstMotion(), firstMotion);
    EXPECT_EQ(CModelManager::Get()->GetBodyCount(), bodies + 1);
    EXPECT_EQ(EngineCalls::Count("ScriptCommand::LoadFromFile TOLVO"), 1);
    EXPECT_EQ(EngineCalls::Count("ScriptCommand::LoadFromFile Mara Kettle"), 1);

    editor->SetCapTexture(3);
    editor->SetShoesTexture(2);
    editor->SetShirtTexture(40);
    editor->SetPantsTexture(5);
    editor->SetHandedPose(true);
    EXPECT_TRUE(editor->OnForward());
    const tagGolferBody* body = GolferBodyRecord(golfer->GetPlayer());
    EXPECT_STREQ(golfer->GetPlayer()->GetModelName(), "Mara Kettle");
    EXPECT_EQ(+body->m_modelId, editor->GetModels()[1]->m_modelId);
    EXPECT_NE(editor->GetModels()[0]->m_modelId, editor->GetModels()[1]->m_modelId);
    EXPECT_EQ(+body->m_capTexture, 3);
    EXPECT_EQ(+body->m_shoesTexture, 2);
    EXPECT_EQ(+body->m_shirtTexture, 40);
    EXPECT_EQ(+body->m_pantsTexture, 5);
    EXPECT_TRUE(body->m_flags & GOLFERBODY_LEFTHANDED);
    EXPECT_TRUE(golfer->GetPlayer()->IsLefty());
    // What was stored is on disk too.
    PlayerReference reread;
    ASSERT_TRUE(reread.LoadFile("Players\\Ann.plr"));
    EXPECT_EQ(+GolferBodyRecord(reread.GetPlayer())->m_capTexture, 3);
}

// The name: trimmed, never blank or unfit for a file, never another golfer's; keeping one's own
// name in another case passes.
TEST_F(EditorTest, AcceptChecksTheNameBeforeStoringAnything)
{
    // The message for dots names them.
    const std::string* dots = Language::FindText(CPlayerSettingsShell::DotsNameMessage);
    ASSERT_NE(dots, nullptr);
    EXPECT_NE(dots->find("\"..\""), std::string::npos) << *dots;
    // Another golfer is stored already under a name the player may try.
    Kept(StoredGolfer("Bea"));
    struct Case
    {
        const char* typed;
        int message;
        const char* stored;
    };
    const Case cases[] = {
        {"   ", CPlayerSettingsShell::EmptyNameMessage, nullptr},
        {"a/b", CPlayerSettingsShell::EmptyNameMessage, nullptr},
        // Dots in a row cannot name a file: the message says so.
        {"Jo..Ann", CPlayerSettingsShell::DotsNameMessage, nullptr},
        {"..", CPlayerSettingsShell::DotsNameMessage, nullptr},
        {" . ", CPlayerSettingsShell::DotsNameMessage, nullptr},
        {"J.R. Ott", 0, "J.R. Ott"},
        {"bea", CPlayerSettingsShell::NameTakenMessage, nullptr},
        {"  ANN ", 0, "ANN"},
        {"Cleo", 0, "Cleo"},
    };
    for (const Case& c : cases)
    {
        PlayerReference* golfer = Kept(StoredGolfer("Ann"));
        CPlayerSettingsShell* editor = OpenEditor(golfer);
        EngineCalls::Clear();
        editor->GetAppearanceTab()->SetName(c.typed);
        const bool accepted = editor->OnForward();
        EXPECT_EQ(accepted, c.stored != nullptr) << c.typed;
        if (c.message)
            EXPECT_EQ(Shown(c.message), 1) << c.typed;
        if (c.stored)
        {
            EXPECT_STREQ(editor->GetAppearanceTab()->GetName(), c.stored);
            EXPECT_STREQ(golfer->GetPlayer()->GetName(), c.stored);
            EXPECT_TRUE(Files::MapPath((std::string("Players\\") + c.stored + ".plr").c_str()).size() > 0);
            EXPECT_EQ(_access((std::string("Players\\") + c.stored + ".plr").c_str(), 0), 0) << c.typed;
        }
        else
        {
            EXPECT_STREQ(golfer->GetPlayer()->GetName(), "Ann") << c.typed;
            EXPECT_TRUE(PlayerEditSlot::IsSlotActive(0));
        }
        m_top->RunTick();
        m_top->RunTick();
        EXPECT_EQ(EditorOpen(), c.stored == nullptr) << c.typed;
        if (EditorOpen())
            editor->OnDone();
        m_top->RunTick();
        GolferStore::DeleteProfile("Cleo");
        GolferStore::DeleteProfile("J.R. Ott");
        GolferStore::DeleteProfile("Ann");
    }
}

// A click on the name field makes it the editor's focused control, and Enter ends the typing
// there: the editor stays open and keeps the name for the player to accept.
TEST_F(EditorTest, EnterInTheNameFieldEndsOnlyItsEdit)
{
    PlayerReference* golfer = Kept(StoredGolfer("Ann"));
    CPlayerSettingsShell* editor = OpenEditor(golfer);
    CEditTextShell* field = editor->GetAppearanceTab()->GetNameField();
    ASSERT_NE(field, nullptr);
    RECT place = *field->GetRect();
    editor->LocalToGlobalRect(&place);
    const int x = (place.left + place.right) / 2;
    const int y = (place.top + place.bottom) / 2;
    Mouse(WM_LBUTTONDOWN, x, y);
    Mouse(WM_LBUTTONUP, x, y);
    EXPECT_TRUE(field->IsEditing());
    EXPECT_EQ(editor->GetFocusShell(), field);
    // The click selected the whole name: typing replaces it.
    for (char c : std::string("Bo"))
        Key(WM_CHAR, c);
    Key(WM_KEYDOWN, VK_RETURN);
    Key(WM_KEYUP, VK_RETURN);
    for (int i = 0; i < 4; ++i)
        m_top->RunTick();
    EXPECT_FALSE(field->IsEditing());
    EXPECT_TRUE(EditorOpen()) << "Enter accepted the whole editor";
    EXPECT_STREQ(editor->GetAppearanceTab()->GetName(), "Bo");
    EXPECT_STREQ(golfer->GetPlayer()->GetName(), "Ann") << "nothing is stored before accept";
    if (EditorOpen())
        editor->OnDone();
    m_top->RunTick();
}

// A golfer that cannot be written keeps the editor open, with a message, and the edit going on.
TEST_F(EditorTest, AGolferThatCannotBeSavedKeepsTheEditorOpen)
{
    // A file stands where the golfers' folder would be: nothing can be written into it.
    ASSERT_TRUE(Files::WriteFileAtomic(Files::MapPath("Players"), "x", 1));
    CPlayerSettingsShell* editor = OpenEditor(nullptr);
    editor->GetAppearanceTab()->SetName("Zoe");
    EngineCalls::Clear();
    EXPECT_FALSE(editor->OnForward());
    EXPECT_EQ(Shown(CPlayerSettingsShell::NotSavedMessage), 1);
    EXPECT_TRUE(PlayerEditSlot::IsSlotActive(0));
    m_top->RunTick();
    m_top->RunTick();
    EXPECT_TRUE(EditorOpen());
}

TEST_F(EditorTest, ThePagesSwitchAndThePreviewShowsOnlyWithTheAppearancePage)
{
    AddModels({"TOLVO"});
    PlayerReference* golfer = Kept(StoredGolfer("Ann"));
    CPlayerSettingsShell* editor = OpenEditor(golfer);
    EXPECT_EQ(editor->GetCurrentTabIndex(), CPlayerSettingsShell::AppearanceTab);
    EXPECT_TRUE(editor->GetAppearanceTab()->IsOpen());
    EXPECT_TRUE(editor->IsPreviewShown());
    EXPECT_TRUE(editor->GetTabButton(CPlayerSettingsShell::AbilityTab)->IsDisabled()) << "a human golfer";

    editor->PostCommand(CPlayerSettingsShell::EquipmentButton);
    m_top->RunTick();
    EXPECT_EQ(editor->GetCurrentTabIndex(), CPlayerSettingsShell::EquipmentTab);
    EXPECT_TRUE(editor->GetEquipmentTab()->IsOpen());
    EXPECT_FALSE(editor->GetAppearanceTab()->IsOpen());
    EXPECT_FALSE(editor->IsPreviewShown());

    editor->PostCommand(CPlayerSettingsShell::AppearanceButton);
    m_top->RunTick();
    EXPECT_TRUE(editor->GetAppearanceTab()->IsOpen());
    EXPECT_TRUE(editor->IsPreviewShown());
    POINT point{400, 300};
    EXPECT_EQ(editor->GetHelpIdAtPoint(&point, 0), CAppearanceEditorTab::HelpTopic);
}

// Accept hands the edited ability values to a computer golfer and clears its statistics only when
// they changed; a human golfer's values are never touched.
TEST_F(EditorTest, AcceptCopiesChangedAbilityValuesAndClearsTheStatistics)
{
    auto* computer = new AIGolfer();
    PlayerReference* golfer = Kept(StoredGolfer("Robo", computer));
    computer->GetStats().Counters().rounds = 5;
    ASSERT_TRUE(golfer->SaveFile());
    CPlayerSettingsShell* editor = OpenEditor(golfer);
    EXPECT_FALSE(editor->GetAbilityValues().Differs(computer->GetAIAbility()));
    EXPECT_TRUE(editor->OnForward());
    EXPECT_EQ(computer->GetStats().Counters().rounds, 5);
    m_top->RunTick();

    editor = OpenEditor(golfer);
    editor->GetAbilityValues().Values().m_averageScore = 80.0f;
    EXPECT_TRUE(editor->OnForward());
    EXPECT_FLOAT_EQ(computer->GetAIAbility().m_averageScore, 80.0f);
    EXPECT_EQ(computer->GetStats().Counters().rounds, 0);
}
} // namespace

namespace
{
// A new golfer: its ability values are drawn for its level as the editor opens; accept stores it,
// offers it to the game, and the top shell goes back to the screen the edit was begun for.
TEST_F(EditorTest, ANewGolferIsStoredAndTheTopShellGoesBackToWhosPlaying)
{
    CPlayerSettingsShell* editor = OpenEditor(nullptr);
    ASSERT_NE(editor->GetPlayer(), nullptr);
    EXPECT_GT(+editor->GetAbilityValues().Values().m_driveDistance, 8000.0f);
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    const int before = settings->GetAvailablePlayers().GetSize();
    editor->GetAppearanceTab()->SetName("Newbie");
    editor->PostCommand(BAR_FORWARD);
    for (int i = 0; i < 4; ++i)
        m_top->RunTick();
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(_access("Players\\Newbie.plr", 0), 0);
    EXPECT_EQ(settings->GetAvailablePlayers().GetSize(), before + 1);
    EXPECT_EQ(m_factory.m_made.count("CWhosPlayingShell"), 1u);
    EXPECT_FALSE(CPlayerSettingsShell::IsAbilityTabEnabled());
}
} // namespace
