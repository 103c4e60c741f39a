// The save dialogs and the record book's saved-games and replays pages under a real top shell:
// names that cannot be file names are refused, a saved game leaves the running game as it was,
// the season question declined is no failure, deleting asks first and leaves nothing chosen, and a
// restore gives up the running game only for a file that loads.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/FrameworkScreens/ScreenFixture.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/Records/SaveRestoreShell.h"
#include "Game/Screens/Records/SavedTab.h"
#include "Engine/SystemCommand.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Files.h"
#include "Support/ReadableScreen.h"
#include "Support/RecordingMessages.h"
#include "EngineTypes/RenderSettings.h"
#include "Game/Framework/EditTextShell.h"
#include "Support/PixelCount.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
// The engine's question before a running game is given up.
constexpr int QuitQuestionText = 24010;

bool Exists(const std::string& path)
{
    return _access(path.c_str(), 0) == 0;
}

class SaveRestoreTest : public ScreenTest
{
protected:
    SaveRestoreTest()
    {
        Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt");
        m_kernel->BootStrap(&m_display, &m_messages);
        Settings().LoadDefaultSettings();
        Files::CreateFolders(Files::MapPath("Save"));
    }
    CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
    template <class Dialog> Dialog* Open()
    {
        auto* dialog = new Dialog(m_top);
        m_top->AddShell(dialog);
        m_top->RunTick();
        return dialog;
    }
    // A stored game of the running golfers under the name.
    void Store(const char* name, const char* extension = ".glf")
    {
        CGameSettings copy;
        copy.LoadDefaultSettings();
        ASSERT_TRUE(copy.SaveToFile((std::string("Save\\") + name + extension).c_str(), true));
    }
    int BoxesWith(int textId) const
    {
        const std::string text = RecordingMessages::Text(textId);
        int count = 0;
        for (const RecordingMessages::Box& box : m_messages.m_boxes)
            count += box.text.compare(0, text.size(), text) == 0 ? 1 : 0;
        return count;
    }

    RecordingMessages m_messages;
};

TEST_F(SaveRestoreTest, NamesThatCannotBeFileNamesAreRefusedAndNothingIsWritten)
{
    struct Case
    {
        std::string typed;
        bool replay;
        const char* written; // null: refused
    };
    const Case cases[] = {
        {"", false, nullptr},
        {"    ", false, nullptr},
        {"../Escape", false, nullptr},
        {"Sub/Game", false, nullptr},
        {"Sub\\Game", false, nullptr},
        {"a..b", false, nullptr},
        {"Bell\x07", false, nullptr},
        {"Tab\there", false, nullptr},
        {"What?", false, nullptr},
        {std::string(33, 'x'), false, nullptr},
        {"Best Shot", true, nullptr},
        {"Best Putt.rpl", true, nullptr},
        {"  Sunday Round  ", false, "Save/Sunday Round.glf"},
        {"Kept.GLF", false, "Save/Kept.GLF"},
        {std::string(32, 'y'), false, nullptr}, // set below: the longest name that fits
        {"best shot", true, "Save/best shot.rpl"},
    };
    for (Case c : cases)
    {
        if (c.typed == std::string(32, 'y'))
            c.written = "Save/yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy.glf";
        SCOPED_TRACE(c.typed);
        m_messages.m_boxes.clear();
        SaveGameShell* dialog = c.replay ? Open<SaveShotShell>() : Open<SaveGameShell>();
        dialog->SetName(c.typed.c_str());
        const bool saved = dialog->OnForward();
        EXPECT_EQ(saved, c.written != nullptr);
        if (c.written)
        {
            EXPECT_TRUE(Exists(c.written));
            EXPECT_EQ(0, BoxesWith(SaveRestoreShell::BadNameMessage));
        }
        else
        {
            EXPECT_EQ(1, BoxesWith(SaveRestoreShell::BadNameMessage));
            // The dialog stays open for another name.
            m_top->RunTick();
            EXPECT_TRUE(m_top->HasShell(dialog));
            m_top->RemoveShell(dialog);
        }
        m_top->RunTick();
    }
    // Nothing landed outside the folder or beside it.
    EXPECT_FALSE(Exists("Escape.glf"));
    EXPECT_FALSE(Exists("Save/Sub"));
    EXPECT_EQ(4u, SaveFiles::List(".glf").size() + SaveFiles::List(".rpl").size());
}

TEST_F(SaveRestoreTest, SavingLeavesTheRunningGameItsTypeAndMarksOnlyTheStoredCopy)
{
    struct Case
    {
        int type;
        int answer; // to the season question
        bool written;
    };
    const Case cases[] = {{PLAYGOLF_STANDARD, 0, true},
                          {PLAYGOLF_PRACTICE, 0, true},
                          {PLAYGOLF_SEASON, IDYES, true},
                          {PLAYGOLF_SEASON, IDNO, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type * 100 + c.answer);
        std::remove(Files::MapPath("Save\\Mine.glf").c_str());
        m_messages.m_boxes.clear();
        if (c.answer)
            m_messages.m_answers.push_back(c.answer);
        Settings().GameType(c.type);
        Settings().SaveFile("");
        SaveGameShell* dialog = Open<SaveGameShell>();
        dialog->SetName("Mine");
        EXPECT_EQ(c.written, dialog->OnForward());
        EXPECT_EQ(c.type, Settings().GameType());
        EXPECT_EQ(c.written, Exists("Save/Mine.glf"));
        // Declining the season question is the player's choice, not a failure: no error box.
        EXPECT_EQ(0, BoxesWith(40202));
        EXPECT_EQ(c.written ? "Save\\Mine.glf" : "", std::string(Settings().SaveFile()));
        if (c.written)
        {
            CGameSettings stored;
            ASSERT_TRUE(stored.LoadFromFile("Save\\Mine.glf", true));
            EXPECT_EQ(4, stored.GameType());
        }
        // The dialog ends with the top shell's id for nothing to do.
        EXPECT_EQ(SaveRestoreShell::APP_REMOTE_START_FAILED, dialog->GetResult());
        m_top->RunTick();
        EXPECT_FALSE(m_top->HasShell(dialog));
    }
}

// Saving the shot writes a replay and leaves the running game as it was: its own file name (a
// later save of the game must not write over the replay) and its kind.
TEST_F(SaveRestoreTest, SavingTheShotLeavesTheRunningGameItsFileAndKind)
{
    Settings().GameType(PLAYGOLF_STANDARD);
    for (const char* running : {"", "Save\\Running.glf"})
    {
        SCOPED_TRACE(running);
        Settings().SaveFile(running);
        SaveShotShell* dialog = Open<SaveShotShell>();
        dialog->SetName("Chip In");
        EXPECT_TRUE(dialog->OnForward());
        EXPECT_TRUE(Exists("Save/Chip In.rpl"));
        EXPECT_STREQ(running, Settings().SaveFile());
        EXPECT_FALSE(Settings().IsReplay());
        CGameSettings stored;
        ASSERT_TRUE(stored.LoadFromFile("Save\\Chip In.rpl", true));
        EXPECT_TRUE(stored.IsReplay());
        m_top->RunTick();
        std::remove(Files::MapPath("Save\\Chip In.rpl").c_str());
    }
}

// Each save dialog is titled for what it stores and lists its own files; choosing one takes its
// name, and the replay dialog shows the chosen replay's preview as well.
TEST_F(SaveRestoreTest, EachSaveDialogIsTitledListsAndChoosesItsOwnFiles)
{
    Store("Alpha", ".glf");
    Store("Omega", ".rpl");
    struct Case
    {
        bool replay;
        int title;
        const char* row;
        const char* previewed; // the file the preview was read from
    };
    const Case cases[] = {
        {false, SaveRestoreShell::TitleGame, "Alpha", ""},
        {true, SaveRestoreShell::TitleShot, "Omega", "Save\\Omega.rpl"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        m_messages.m_boxes.clear();
        SaveGameShell* dialog = c.replay ? Open<SaveShotShell>() : Open<SaveGameShell>();
        CString title;
        GetString(c.title, title);
        bool titled = false;
        for (const SceneObject& object : AnimatorScene::Instance().VisibleObjects())
            titled = titled || object.text == title.GetString();
        EXPECT_TRUE(titled);
        ASSERT_EQ(1, dialog->GetFileList()->GetRowCount());
        dialog->GetFileList()->SetSelection(0, true);
        dialog->PostCommand(SaveRestoreShell::CMD_LIST);
        m_top->RunTick();
        EXPECT_STREQ(c.row, dialog->GetName().GetString());
        EXPECT_STREQ(c.previewed, dialog->OwnSettings().SaveFile());
        EXPECT_TRUE(m_messages.m_boxes.empty());
        m_top->RemoveShell(dialog);
    }
}

// The save dialogs as a player meets them at every display mode: the name field is there to be
// seen and takes what is typed at once, every label reads on what it stands on, and nothing of the
// dialog (its buttons, the preview's course and type of play) reaches past its card.
TEST_F(SaveRestoreTest, TheSaveDialogsTakeANameAtOnceAndReadInsideTheirCardAtEveryMode)
{
    Store("Alpha");
    for (int mode = SCREENMODE_640X480; mode <= static_cast<int>(SCREENMODE_1600X1200); ++mode)
        for (bool replay : {false, true})
        {
            SCOPED_TRACE(mode * 10 + replay);
            ASSERT_TRUE(m_display.SetMode(mode, 1, 0));
            const std::set<const Animate*> before = ReadableScreen::SceneNow();
            SaveGameShell* dialog = replay ? Open<SaveShotShell>() : Open<SaveGameShell>();
            for (char c : std::string("Mine"))
                Key(WM_CHAR, c);
            EXPECT_STREQ("Mine", dialog->GetName().GetString());
            dialog->GetPreviewValue(0)->SetText("Lakeside Links");
            dialog->GetPreviewValue(2)->SetText("Stroke Play");
            m_top->RunTick();

            SceneObject card;
            ASSERT_TRUE(AnimatorScene::Instance().FindBitmap(SaveRestoreShell::Picture, &card));
            EXPECT_EQ("", ReadableScreen::Lines(ReadableScreen::OutsidePanel(card.bounds, before)));
            EXPECT_EQ("", ReadableScreen::Lines(ReadableScreen::UnreadableTexts()));
            // The field stands out from the card as a white box, before and after the typing.
            int width = 0, height = 0;
            ScreenshotSize(&width, &height);
            Canvas canvas(width, height);
            RasteriseScene(canvas);
            const RECT field = dialog->GetNameField()->GetTextInfo()->GetRect();
            const int area = (field.right - field.left) * (field.bottom - field.top);
            EXPECT_GT(TestPixels::CountNear(canvas, field, 0xFFFFFF, 8), area / 2);
            if (mode == SCREENMODE_1024X768 && !replay)
            {
                std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
                std::string error;
                EXPECT_TRUE(WriteScreenshotPng(
                    (std::string(PARVELLA_TEST_OUTPUT) + "/save-game-1024x768.png").c_str(), &error))
                    << error;
            }
            m_top->RemoveShell(dialog);
            m_top->RunTick();
        }
}

// The name takes the keys from the start: Escape leaves the dialog with nothing saved and no word
// about the name, whatever was typed; Enter saves under the name typed.
TEST_F(SaveRestoreTest, EscapeWhileTheNameIsTypedCancelsAndEnterSaves)
{
    struct Case
    {
        const char* typed;
        UINT key;
        const char* written; // null: nothing
    } cases[] = {{"", VK_ESCAPE, nullptr}, {"Dropped", VK_ESCAPE, nullptr}, {"Entered", VK_RETURN, "Save/Entered.glf"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        m_messages.m_boxes.clear();
        SaveGameShell* dialog = Open<SaveGameShell>();
        for (const char* t = c.typed; *t; ++t)
            Key(WM_CHAR, *t);
        Key(WM_KEYDOWN, static_cast<int>(c.key));
        for (int i = 0; i < 3; ++i)
            m_top->RunTick();
        EXPECT_FALSE(m_top->HasShell(dialog));
        EXPECT_EQ(0, BoxesWith(SaveRestoreShell::BadNameMessage));
        EXPECT_FALSE(Exists("Save/Dropped.glf"));
        if (c.written)
        {
            EXPECT_TRUE(Exists(c.written));
        }
    }
}

class SavedPageTest : public SaveRestoreTest
{
protected:
    template <class Page> Page* OpenPage(bool inFrontEnd)
    {
        m_book = new CAnimatedDisplayShell(RECT{0, 0, 800, 600});
        m_top->AddShell(m_book);
        auto* page = new Page(m_book, RECT{0, 0, 800, 600}, inFrontEnd);
        m_book->AddShell(page);
        page->Open();
        m_top->RunTick();
        return page;
    }
    void Choose(SavedTab* page, int row)
    {
        page->GetFileList()->SetSelection(row, true);
        page->PostCommand(SavedTab::CMD_LIST);
        m_top->RunTick();
    }
    std::vector<std::string> Rows(SavedTab* page)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < page->GetFileList()->GetRowCount(); ++i)
        {
            page->GetFileList()->SetSelection(i, false);
            CString text;
            page->GetFileList()->GetSelectedText(text);
            rows.push_back(text.GetString());
        }
        page->GetFileList()->SetSelection(-1, false);
        return rows;
    }
    CAnimatedDisplayShell* m_book = nullptr;
};

TEST_F(SavedPageTest, DeleteAsksFirstAndLeavesNothingChosenForALaterRestore)
{
    Store("Alpha");
    Store("Beta");
    SavedTab* page = OpenPage<SavedTab>(true);
    ASSERT_EQ((std::vector<std::string>{"Alpha", "Beta"}), Rows(page));
    Choose(page, 0);
    EXPECT_STREQ("Save\\Alpha.glf", page->OwnSettings().SaveFile());
    EXPECT_FALSE(page->GetRestoreButton()->IsDisabled());

    // No: the file stays, and so does the choice.
    m_messages.m_answers.push_back(IDNO);
    EXPECT_FALSE(page->DeleteSelected());
    EXPECT_TRUE(Exists("Save/Alpha.glf"));
    EXPECT_EQ(1, BoxesWith(SavedTab::DeleteQuestion));

    // Yes: the file goes, and nothing is left chosen: restore does nothing.
    m_messages.m_answers.push_back(IDYES);
    EXPECT_TRUE(page->DeleteSelected());
    EXPECT_FALSE(Exists("Save/Alpha.glf"));
    EXPECT_EQ((std::vector<std::string>{"Beta"}), Rows(page));
    EXPECT_STREQ("", page->OwnSettings().SaveFile());
    EXPECT_TRUE(page->GetRestoreButton()->IsDisabled());
    Settings().SaveFile("Save\\Running.glf");
    EXPECT_FALSE(page->OnForward());
    EXPECT_STREQ("Save\\Running.glf", Settings().SaveFile());
    EXPECT_NE(SavedTab::APP_LOAD_GAME, m_book->GetResult());
}

TEST_F(SavedPageTest, ARestoreGivesUpTheRunningGameOnlyForAFileThatStillLoads)
{
    Store("Gamma");
    Store("Delta");
    SavedTab* page = OpenPage<SavedTab>(false);
    Settings().GameOver(false);
    ASSERT_TRUE(Settings().SaveBackUp());

    // The chosen file went away behind the page's back: the running game and its backup stay.
    Choose(page, 1); // Gamma
    ASSERT_STREQ("Save\\Gamma.glf", page->OwnSettings().SaveFile());
    std::remove(Files::MapPath("Save\\Gamma.glf").c_str());
    m_messages.m_answers.push_back(IDYES); // leave the running round
    EXPECT_FALSE(page->OnForward());
    EXPECT_TRUE(Exists("Save/GameBackup.bak"));
    EXPECT_EQ(1, BoxesWith(24012));
    EXPECT_NE(SavedTab::APP_LOAD_GAME, m_book->GetResult());

    // A file that loads: the running game's backup is given up and the record book closes to load
    // the file.
    Choose(page, 0); // Delta
    m_messages.m_answers.push_back(IDYES);
    EXPECT_TRUE(page->OnForward());
    EXPECT_FALSE(Exists("Save/GameBackup.bak"));
    EXPECT_STREQ("Save\\Delta.glf", Settings().SaveFile());
    EXPECT_EQ(SavedTab::APP_LOAD_GAME, m_book->GetResult());
}

// Restoring over a round under way asks the quit question first, and No keeps the round; from
// the menus, or once the round is over, nothing is asked.
TEST_F(SavedPageTest, ARestoreDuringARoundAsksTheQuitQuestionFirst)
{
    Store("Delta");
    struct Case
    {
        bool frontEnd;
        bool gameOver;
        int answer; // 0: no question expected
        bool restored;
    };
    const Case cases[] = {
        {false, false, IDNO, false},
        {false, false, IDYES, true},
        {false, true, 0, true},
        {true, false, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frontEnd * 100 + c.gameOver * 10 + c.answer);
        m_messages.m_boxes.clear();
        Settings().SaveFile("Save\\Running.glf");
        Settings().GameOver(c.gameOver);
        SavedTab* page = OpenPage<SavedTab>(c.frontEnd);
        Choose(page, 0);
        if (c.answer)
            m_messages.m_answers.push_back(c.answer);
        EXPECT_EQ(c.restored, page->OnForward());
        EXPECT_EQ(c.answer ? 1 : 0, BoxesWith(QuitQuestionText));
        EXPECT_STREQ(c.restored ? "Save\\Delta.glf" : "Save\\Running.glf", Settings().SaveFile());
        EXPECT_EQ(c.restored, SavedTab::APP_LOAD_GAME == m_book->GetResult());
        m_top->RemoveShell(m_book);
        m_top->RunTick();
    }
}

TEST_F(SavedPageTest, ReplaysListTheBestShotAndPuttFirstAndTheDialogLeavesThemOut)
{
    struct Case
    {
        std::vector<const char*> files;
        std::vector<std::string> rows;
        int separator;
    };
    const Case cases[] = {
        {{}, {}, -1},
        {{"Zed", "Best Putt"}, {"Best Putt", "Zed"}, 0},
        {{"Best Shot", "Best Putt", "Alpha"}, {"Best Putt", "Best Shot", "Alpha"}, 1},
        // A name that differs from the best shot's in letter case is an ordinary replay.
        {{"best shot", "Alpha"}, {"Alpha", "best shot"}, -1},
    };
    for (const Case& c : cases)
    {
        for (const std::string& name : SaveFiles::List(".rpl"))
            std::remove(Files::MapPath(("Save\\" + name + ".rpl").c_str()).c_str());
        for (const char* name : c.files)
            Store(name, ".rpl");
        ReplaysTab* page = OpenPage<ReplaysTab>(true);
        EXPECT_EQ(c.rows, Rows(page));
        EXPECT_EQ(c.separator, page->GetLineList()->GetSeparator());
        EXPECT_TRUE(page->GetDeleteButton()->IsDisabled());

        SaveShotShell* dialog = Open<SaveShotShell>();
        std::vector<std::string> offered;
        for (int i = 0; i < dialog->GetFileList()->GetRowCount(); ++i)
        {
            dialog->GetFileList()->SetSelection(i, false);
            CString text;
            dialog->GetFileList()->GetSelectedText(text);
            offered.push_back(text.GetString());
        }
        for (const std::string& row : offered)
            EXPECT_TRUE(row != "Best Shot" && row != "Best Putt") << row;
        m_top->RemoveShell(dialog);
        m_top->RemoveShell(m_book);
    }
}
} // namespace
