// The course selection under a real top shell: the installed courses and the game's course chosen
// again, the course's picture and description, the presets and the custom conditions, and where
// accept and back lead.

#include "EngineTypes/GameSettings.h"
#include "Game/FrameworkScreens/ScreenFixture.h"
#include "Game/App/ScreenFactory.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Framework/TextShells.h"
#include "Game/Screens/FrontEnd/CourseSettingsShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/CourseData/CourseFile.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Engine/Commands.h"
#include "Engine/CourseManager.h"
#include "Engine/SystemCommand.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const std::string kSourceCourses = std::string(PARVELLA_SOURCE_DATA) + "/Courses";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string TextOf(int id)
{
    const std::string* text = Language::FindText(id);
    return text ? *text : std::string();
}

// Listens to the shell tree for the acceptance of the course, and notes the game's conditions as
// they stand when the message arrives.
class AcceptListener : public CGolfShell
{
public:
    AcceptListener() : CGolfShell(RECT{0, 0, 0, 0}) {}
    bool OnMessage(ShellEvent* event) override
    {
        if (event->message == 0 && event->param == MSG_COURSE_ACCEPTED)
        {
            CGameSettings* settings = CSystemCommand().GetGameSettings();
            for (int c = 0; c < CourseSettingsShell::ConditionCount; ++c)
                m_seen.push_back(CourseSettingsShell::ConditionValue(*settings, c));
        }
        return false;
    }
    std::vector<int> m_seen;
};

class CourseSelectTest : public ScreenTest
{
protected:
    CourseSelectTest()
    {
        Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt");
        CCourseManager::Instance().SetCourseFolder(std::string());
        CCourseManager::Instance().FindAllCourses();
        m_settings = CSystemCommand().GetGameSettings();
        m_settings->GameType(PLAYGOLF_STANDARD);
        SeedRandom(7);
    }
    ~CourseSelectTest() override
    {
        CCourseManager::Instance().SetCourseFolder(std::string());
        CCourseManager::Instance().FindAllCourses();
    }

    static GUID GuidOf(const char* text)
    {
        GUID guid{};
        CourseData::ParseGuid(text, guid);
        return guid;
    }

    CourseSettingsShell* Open()
    {
        m_screen = new CourseSettingsShell(m_top);
        m_top->AddShell(m_screen);
        return m_screen;
    }
    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            m_top->RunTick();
    }
    // A command as a control of the screen gives it.
    bool Command(int id) { return m_screen->SendCommand(id); }
    bool ScreenOpen() const { return m_top->HasShell(m_screen); }
    std::vector<int> Conditions() const
    {
        std::vector<int> values;
        for (int c = 0; c < CourseSettingsShell::ConditionCount; ++c)
            values.push_back(CourseSettingsShell::ConditionValue(*m_settings, c));
        return values;
    }
    void SetConditions(const std::vector<int>& values)
    {
        for (int c = 0; c < CourseSettingsShell::ConditionCount; ++c)
            CourseSettingsShell::SetConditionValue(*m_settings, c, values[c]);
    }
    // A course folder of the test's own, with the two courses and whatever a test changes.
    std::string OwnCourseFolder()
    {
        const std::string folder = m_userFolder.Path() + "/TestCourses";
        fs::create_directories(folder);
        for (const char* name : {"CedarRidge.crs", "LakesideLinks.crs"})
            fs::copy_file(kSourceCourses + "/" + name, folder + "/" + name,
                          fs::copy_options::overwrite_existing);
        CCourseManager::Instance().SetCourseFolder(folder);
        return folder;
    }

    const GUID m_cedar = GuidOf("2D9E7B14-5C3A-4F80-9E21-7A6B5C4D3E02");
    const GUID m_lakeside = GuidOf("6F1C2A30-9B4E-4C1D-8A77-1E2F3A4B5C01");
    CGameSettings* m_settings = nullptr;
    CourseSettingsShell* m_screen = nullptr;
};

TEST_F(CourseSelectTest, TheGamesCourseIsChosenAgainWithItsPictureAndDescriptionButton)
{
    m_settings->CourseGuid(&m_lakeside);
    SetConditions({4, 4, 2, 1, 2}); // as the first preset makes them
    Open();
    CListBoxShell* list = m_screen->GetCourseList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetListInfo()->GetRowCount(), 2);
    EXPECT_STREQ(list->GetListInfo()->GetRow(0).GetString(), "Cedar Ridge");
    EXPECT_STREQ(list->GetListInfo()->GetRow(1).GetString(), "Lakeside Links");
    EXPECT_EQ(list->GetSelection(), 1);
    // The picture and the button come one step later, with the list's own command.
    EXPECT_FALSE(m_screen->HasShell(m_screen->GetTextButton()));
    Step();
    ASSERT_NE(m_screen->GetCurrentCourse(), nullptr);
    EXPECT_STREQ(m_screen->GetCurrentCourse()->GetName().GetString(), "Lakeside Links");
    EXPECT_TRUE(m_screen->HasShell(m_screen->GetTextButton()));
    // The course's own picture, at the size it was drawn, not a stand-in.
    ASSERT_TRUE(m_screen->GetCourseTexture().IsLoaded());
    EXPECT_NE(m_screen->GetCourseTexture().GetFileName().find("LakesideLinks.png"), std::string::npos);
    EXPECT_EQ(m_screen->GetCourseTexture().GetPicture()->width, CourseSettingsShell::PictureWidth);
    EXPECT_EQ(m_screen->GetCourseTexture().GetPicture()->height, CourseSettingsShell::PictureHeight);

    // The first preset is on, the custom rows are closed.
    EXPECT_EQ(m_screen->GetPresetButton(0)->GetButtonState(), BUTTON_ON);
    for (int i = 1; i < CourseSettingsShell::PresetCount; ++i)
        EXPECT_EQ(m_screen->GetPresetButton(i)->GetButtonState(), BUTTON_OFF) << i;
    for (int c = 0; c < CourseSettingsShell::ConditionCount; ++c)
    {
        EXPECT_FALSE(m_screen->GetValueField(c)->IsShown()) << c;
        EXPECT_TRUE(m_screen->GetValueField(c)->IsDisabled()) << c;
    }
}

// Choosing a course: its id goes into the settings; a course without a description file loses
// the button and gets it back when a course with one is chosen; a course without a picture keeps
// the picture shown before, or shows the stand-in picture of the working folder when there is one.
TEST_F(CourseSelectTest, ChoosingCoursesWithAndWithoutPictureAndDescription)
{
    const std::string folder = OwnCourseFolder();
    std::string plain = ReadFile(folder + "/LakesideLinks.crs");
    for (const char* key : {"picture ", "text "})
    {
        const size_t at = plain.find(std::string("\n") + key);
        ASSERT_NE(at, std::string::npos);
        plain.erase(at + 1, plain.find('\n', at + 1) - at);
    }
    WriteFile(folder + "/LakesideLinks.crs", plain);
    m_settings->CourseGuid(&m_cedar);
    Open();
    Step();
    CListBoxShell* list = m_screen->GetCourseList();
    CPushButtonShell* button = m_screen->GetTextButton();
    ASSERT_TRUE(m_screen->HasShell(button));
    const std::string cedarPicture = m_screen->GetCourseTexture().GetFileName();
    EXPECT_NE(cedarPicture.find("CedarRidge.png"), std::string::npos);

    list->SetSelection(1);
    Command(CourseSettingsShell::ListCommand);
    EXPECT_EQ(std::memcmp(m_settings->CourseGuid(), &m_lakeside, sizeof(GUID)), 0);
    EXPECT_FALSE(m_screen->HasShell(button)) << "a course without a description has no button";
    EXPECT_EQ(m_screen->GetCourseTexture().GetFileName(), cedarPicture) << "the picture before stays";

    list->SetSelection(0);
    Command(CourseSettingsShell::ListCommand);
    EXPECT_TRUE(m_screen->HasShell(button));

    WriteFile("AddCrs.bmp", "stand-in");
    list->SetSelection(1);
    Command(CourseSettingsShell::ListCommand);
    EXPECT_EQ(m_screen->GetCourseTexture().GetFileName(), "AddCrs.bmp");
    // The one picture on screen now draws the picture just loaded.
    ASSERT_NE(m_screen->GetCoursePicture(), nullptr);
    auto* frame = dynamic_cast<ImageFrame*>(m_screen->GetCoursePicture()->CurrentFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetImageData(), m_screen->GetCourseTexture().GetPicture());
}

// The player's clicks reach the controls where they stand: a row of the list chooses its course,
// a preset's label applies it, the custom button opens the rows and a value field moves on.
TEST_F(CourseSelectTest, ClicksOnTheListThePresetsAndTheFieldsWork)
{
    m_settings->CourseGuid(&m_cedar);
    Open();
    Step();
    const int line = m_screen->GetCourseList()->GetListInfo()->GetLineHeight();
    Mouse(WM_LBUTTONDOWN, 260, 220 + line + line / 2, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 260, 220 + line + line / 2);
    Step();
    ASSERT_NE(m_screen->GetCurrentCourse(), nullptr);
    EXPECT_STREQ(m_screen->GetCurrentCourse()->GetName().GetString(), "Lakeside Links");

    Mouse(WM_LBUTTONDOWN, 480, 433, MK_LBUTTON); // "Misty"
    Mouse(WM_LBUTTONUP, 480, 433);
    Step();
    EXPECT_EQ(m_screen->GetPresetButton(3)->GetButtonState(), BUTTON_ON);
    EXPECT_EQ(m_screen->GetPresetButton(0)->GetButtonState(), BUTTON_OFF);
    EXPECT_EQ(m_settings->GreenCond(), 2);
    EXPECT_EQ(m_settings->SkyType(), 6);

    Mouse(WM_LBUTTONDOWN, 660, 477, MK_LBUTTON); // "Custom"
    Mouse(WM_LBUTTONUP, 660, 477);
    Step();
    ASSERT_TRUE(m_screen->IsCustomMode());
    Mouse(WM_LBUTTONDOWN, 700, 527, MK_LBUTTON); // the sky's value
    Mouse(WM_LBUTTONUP, 700, 527);
    Step();
    // Misty's sky is the sixth; a click shows the seventh.
    EXPECT_EQ(m_screen->GetValueField(CourseSettingsShell::Sky)->GetCurrent(), 6);
}

// With no course in the settings nothing is selected, and no picture or button appears.
TEST_F(CourseSelectTest, WithoutAnInstalledCourseOfTheGameNoRowIsSelected)
{
    const GUID gone = GuidOf("11111111-2222-3333-4444-555555555555");
    m_settings->CourseGuid(&gone);
    Open();
    Step(2);
    EXPECT_EQ(m_screen->GetCourseList()->GetSelection(), -1);
    EXPECT_EQ(m_screen->GetCurrentCourse(), nullptr);
    EXPECT_EQ(m_screen->GetCoursePicture(), nullptr);
    EXPECT_FALSE(m_screen->HasShell(m_screen->GetTextButton()));
}

// Each preset writes its fixed values and draws the others from its choices, every choice with a
// chance; "surprise me" applies one of the five presets, each with a chance.
TEST_F(CourseSelectTest, PresetsWriteTheirConditionsAndDrawFromTheirChoices)
{
    struct PresetCase
    {
        int preset;
        int green;
        int fairway;
        std::set<int> wind;
        std::set<int> sky;
    };
    const PresetCase cases[] = {
        {1512, 4, 4, {1, 2}, {1, 2}}, {1513, 3, 3, {1, 2, 3}, {2, 3, 4}}, {1514, 2, 2, {4, 5}, {3, 5}},
        {1515, 2, 2, {1}, {6}},       {1516, 1, 1, {2, 3}, {6, 7}},
    };
    Open();
    for (const PresetCase& c : cases)
    {
        SCOPED_TRACE(c.preset);
        std::set<int> rough, wind, sky;
        for (int i = 0; i < 200; ++i)
        {
            Command(c.preset);
            EXPECT_EQ(m_settings->GreenCond(), c.green);
            EXPECT_EQ(m_settings->FairwayCond(), c.fairway);
            rough.insert(m_settings->RoughLength());
            wind.insert(m_settings->WindSpeed());
            sky.insert(m_settings->SkyType());
        }
        EXPECT_EQ(rough, (std::set<int>{1, 2, 3}));
        EXPECT_EQ(wind, c.wind);
        EXPECT_EQ(sky, c.sky);
    }
    // Green and sky tell the presets apart: green 4 sunny, 3 fair, 1 wet; green 2 with sky 6 misty,
    // else blustery.
    auto presetOf = [&]
    {
        switch (m_settings->GreenCond())
        {
        case 4:
            return 1512;
        case 3:
            return 1513;
        case 2:
            return m_settings->SkyType() == 6 ? 1515 : 1514;
        default:
            return 1516;
        }
    };
    std::set<int> presets;
    for (int i = 0; i < 200; ++i)
    {
        Command(CourseSettingsShell::PresetRandom);
        presets.insert(presetOf());
    }
    EXPECT_EQ(presets.size(), 5u);
}

// Custom mode shows the conditions in force; a preset closes it again and its values win.
// The screen opens on the conditions the game holds: the preset that makes them is the one
// chosen, and conditions that no preset makes (drawn at random by the main menu, say) open the
// custom rows with their values, so the screen never shows one thing while the round plays another.
TEST_F(CourseSelectTest, TheScreenOpensShowingTheConditionsInForce)
{
    struct Case
    {
        std::vector<int> conditions;
        int chosen; // index of the preset button
    };
    const Case cases[] = {
        {{4, 4, 3, 2, 1}, 0}, {{3, 3, 1, 3, 4}, 1}, {{2, 2, 2, 5, 3}, 2}, {{2, 2, 1, 1, 6}, 3},
        {{1, 1, 3, 2, 7}, 4}, {{3, 3, 2, 2, 1}, 6}, {{5, 1, 1, 4, 2}, 6}, {{4, 4, 2, 4, 1}, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.conditions));
        SetConditions(c.conditions);
        Open();
        Step();
        for (int i = 0; i < CourseSettingsShell::PresetCount; ++i)
            EXPECT_EQ(m_screen->GetPresetButton(i)->GetButtonState(), i == c.chosen ? BUTTON_ON : BUTTON_OFF) << i;
        const bool custom = c.chosen == CourseSettingsShell::PresetCount - 1;
        EXPECT_EQ(m_screen->IsCustomMode(), custom);
        for (int k = 0; k < CourseSettingsShell::ConditionCount; ++k)
        {
            CycleTextShell* field = m_screen->GetValueField(k);
            EXPECT_EQ(field->IsShown(), custom) << k;
            if (custom)
                EXPECT_STREQ(field->GetText().GetString(),
                             TextOf(CourseSettingsShell::ValueText(k, c.conditions[k])).c_str())
                    << k;
        }
        // Nothing is drawn again by opening the screen: the round plays what was shown.
        EXPECT_EQ(Conditions(), c.conditions);
        Command(BAR_BACK);
        Step(3);
        EXPECT_EQ(Conditions(), c.conditions);
        EXPECT_FALSE(ScreenOpen());
    }
}

TEST_F(CourseSelectTest, CustomModeShowsTheConditionsAndAPresetClosesIt)
{
    Open();
    Command(1514);
    const std::vector<int> preset = Conditions();
    Command(CourseSettingsShell::PresetCustom);
    ASSERT_TRUE(m_screen->IsCustomMode());
    LeftIconBtnShell* custom = m_screen->GetPresetButton(CourseSettingsShell::PresetCount - 1);
    EXPECT_EQ(custom->GetRect()->left, 602);
    EXPECT_EQ(custom->GetRect()->top, 410);
    for (int c = 0; c < CourseSettingsShell::ConditionCount; ++c)
    {
        CycleTextShell* field = m_screen->GetValueField(c);
        EXPECT_TRUE(field->IsShown()) << c;
        EXPECT_FALSE(field->IsDisabled()) << c;
        EXPECT_EQ(field->GetCurrent(), preset[c] - 1) << c;
        EXPECT_STREQ(field->GetText().GetString(),
                     TextOf(CourseSettingsShell::ValueText(c, preset[c])).c_str());
        bool found = false;
        EXPECT_TRUE(Seen(m_screen->GetRowLabel(c), &found).visible && found) << c;
    }
    // Custom again changes nothing; a click moves a field on.
    Command(CourseSettingsShell::PresetCustom);
    EXPECT_TRUE(m_screen->IsCustomMode());
    m_screen->GetValueField(CourseSettingsShell::Sky)->Next();

    Command(1512);
    EXPECT_FALSE(m_screen->IsCustomMode());
    EXPECT_EQ(custom->GetRect()->top, 462);
    EXPECT_EQ(m_settings->GreenCond(), 4);
    for (int c = 0; c < CourseSettingsShell::ConditionCount; ++c)
    {
        EXPECT_FALSE(m_screen->GetValueField(c)->IsShown()) << c;
        EXPECT_TRUE(m_screen->GetValueField(c)->IsDisabled()) << c;
    }
}

// The values of the open custom rows are the game's before the defaults are stored and before the
// shell tree hears of the course: the stored defaults and every listener see what was shown.
TEST_F(CourseSelectTest, AcceptInCustomModeStoresTheShownConditionsBeforeTellingAnyone)
{
    auto* listener = new AcceptListener();
    m_top->AttachShell(listener);
    m_settings->CourseGuid(&m_cedar);
    SetConditions({1, 1, 1, 1, 1});
    Open();
    Step();
    Command(CourseSettingsShell::PresetCustom);
    // Green 3, fairway 2, rough 3, wind 4, sky 5.
    const int clicks[CourseSettingsShell::ConditionCount] = {2, 1, 2, 3, 4};
    for (int c = 0; c < CourseSettingsShell::ConditionCount; ++c)
        for (int i = 0; i < clicks[c]; ++i)
            m_screen->GetValueField(c)->Next();
    const std::vector<int> shown = {3, 2, 3, 4, 5};

    Command(BAR_FORWARD);
    EXPECT_EQ(listener->m_seen, shown);
    CGameSettings stored;
    stored.LoadDefaultSettings();
    std::vector<int> defaults;
    for (int c = 0; c < CourseSettingsShell::ConditionCount; ++c)
        defaults.push_back(CourseSettingsShell::ConditionValue(stored, c));
    EXPECT_EQ(defaults, shown);
}

// Accept closes the screen and the top shell goes on to pairing the golfers (not in a network
// game); a course that cannot be played keeps the screen with the engine's question.
TEST_F(CourseSelectTest, AcceptLeadsToThePairingOrAsksForAnotherCourse)
{
    struct AcceptCase
    {
        const char* name;
        int gameType;
        bool breakFile;
        bool noCourse;
        bool accepted;
        bool pairing;
    };
    const AcceptCase cases[] = {
        {"local game", PLAYGOLF_STANDARD, false, false, true, true},
        {"network game", PLAYGOLF_LAN, false, false, true, false},
        {"damaged course file", PLAYGOLF_STANDARD, true, false, false, false},
        {"no course", PLAYGOLF_STANDARD, false, true, false, false},
    };
    for (const AcceptCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string folder = OwnCourseFolder();
        m_settings->GameType(c.gameType);
        m_settings->CourseGuid(&m_cedar);
        m_log.Clear();
        EngineCalls::Clear();
        Open();
        Step();
        if (c.breakFile)
            WriteFile(folder + "/CedarRidge.crs",
                      "course Cedar Ridge\nguid 2D9E7B14-5C3A-4F80-9E21-7A6B5C4D3E02\n");
        if (c.noCourse)
        {
            const GUID none{};
            m_settings->CourseGuid(&none);
        }
        Command(BAR_FORWARD);
        Step(3);
        EXPECT_EQ(ScreenOpen(), !c.accepted);
        EXPECT_EQ(m_log.Count("factory.CPairingShell"), c.pairing ? 1 : 0);
        EXPECT_EQ(EngineCalls::Count("CErrorCommand::SelectAnotherCourse"), c.accepted ? 0 : 1);
        if (!c.accepted)
        {
            ASSERT_FALSE(m_host.MessageBoxesShown().empty());
            EXPECT_NE(m_host.MessageBoxesShown().back().find(c.noCourse ? "\"\"" : "\"Cedar Ridge\""),
                      std::string::npos);
            m_top->RemoveShell(m_screen);
        }
    }
}

// Back goes to the golfers of a local game and to the game setup of a network game; open custom
// rows still reach the settings. A network game has the standard forward button.
TEST_F(CourseSelectTest, BackLeadsToTheGolfersOrTheGameSetupAndKeepsCustomValues)
{
    const struct
    {
        int gameType;
        const char* next;
        int forwardLeft; // the wide forward button locally, the standard one in a network game
        int forwardArt;
    } cases[] = {{PLAYGOLF_STANDARD, "factory.CWhosPlayingShell", 677, 1066},
                 {PLAYGOLF_INTERNET, "factory.GameSetupShell", 719, 1044}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.next);
        m_settings->GameType(c.gameType);
        SetConditions({1, 1, 1, 1, 1});
        m_log.Clear();
        Open();
        ASSERT_FALSE(m_screen->GetFocusList().empty());
        auto* forward = dynamic_cast<CHighlightBtnShell*>(m_screen->GetFocusList()[0]);
        ASSERT_NE(forward, nullptr);
        EXPECT_EQ(forward->GetId(), BAR_FORWARD);
        EXPECT_EQ(forward->GetRect()->left, c.forwardLeft);
        EXPECT_EQ(forward->GetInfo().GetSecondPicture(), c.forwardArt);
        EXPECT_EQ(forward->GetButtonState(), BUTTON_ON);
        Command(CourseSettingsShell::PresetCustom);
        m_screen->GetValueField(CourseSettingsShell::Wind)->Next();
        Command(BAR_BACK);
        Step(3);
        EXPECT_FALSE(ScreenOpen());
        EXPECT_EQ(m_log.Count(c.next), 1);
        EXPECT_EQ(m_settings->WindSpeed(), 2);
    }
}

// The description button shows the course's file in a box; a file that cannot be read gives the
// box that says so.
TEST_F(CourseSelectTest, TheDescriptionButtonShowsTheCoursesTextOrSaysItCannot)
{
    const std::string folder = OwnCourseFolder();
    m_settings->CourseGuid(&m_cedar);
    Open();
    Step();
    Command(CourseSettingsShell::TextButtonCommand);
    ASSERT_EQ(m_host.MessageBoxesShown().size(), 1u);
    const std::string description = ReadFile(kSourceCourses + "/CedarRidge.txt");
    ASSERT_FALSE(description.empty());
    EXPECT_NE(m_host.MessageBoxesShown()[0].find(description.substr(0, 40)), std::string::npos);

    std::string moved = ReadFile(folder + "/CedarRidge.crs");
    const size_t at = moved.find("text Courses/CedarRidge.txt");
    ASSERT_NE(at, std::string::npos);
    moved.replace(at, std::strlen("text Courses/CedarRidge.txt"), "text Courses/Missing.txt");
    WriteFile(folder + "/CedarRidge.crs", moved);
    m_screen->FillCourseList();
    Step();
    Command(CourseSettingsShell::TextButtonCommand);
    ASSERT_EQ(m_host.MessageBoxesShown().size(), 2u);
    EXPECT_NE(m_host.MessageBoxesShown()[1].find(TextOf(CourseSettingsShell::NoDescriptionText)),
              std::string::npos);
}

// The network host's variant sends the golfers and the settings once the course is accepted,
// and nothing when it is not.
TEST_F(CourseSelectTest, TheNetworkHostSendsTheGolfersAndSettingsAfterAnAccept)
{
    m_settings->GameType(PLAYGOLF_LAN);
    for (bool playable : {true, false})
    {
        SCOPED_TRACE(playable);
        const GUID course = playable ? m_cedar : GUID{};
        m_settings->CourseGuid(&course);
        EngineCalls::Clear();
        auto* screen = new NetworkCourseSettingsShell(m_top);
        m_screen = screen;
        m_top->AddShell(screen);
        screen->SendCommand(BAR_FORWARD);
        const int players = EngineCalls::IndexOf("NetworkCommand::SendPlayerList -1");
        const int settings = EngineCalls::IndexOf("NetworkCommand::SendGameSettings -1");
        if (playable)
        {
            EXPECT_GE(players, 0);
            EXPECT_GT(settings, players);
        }
        else
        {
            EXPECT_EQ(players, -1);
            EXPECT_EQ(settings, -1);
        }
        Step(2);
        EXPECT_EQ(m_top->HasShell(screen), !playable) << "an accepted course closes the screen";
        if (m_top->HasShell(screen))
            m_top->RemoveShell(screen);
    }
}

// The client's wait ends with the course screen once the host's settings arrive, and only then.
TEST_F(CourseSelectTest, TheClientsWaitEndsWhenTheHostsSettingsArrive)
{
    CShell::SetAppShell(m_top);
    CShell* wait = GetProgramScreenFactory()->CreateWaitForCourseSetupShell();
    ASSERT_NE(dynamic_cast<WaitForCourseSetupShell*>(wait), nullptr);
    m_top->AddShell(wait);
    EXPECT_EQ(wait->GetLayer(), 1u);
    Message(MSG_COURSE_ACCEPTED);
    Step(2);
    EXPECT_TRUE(m_top->HasShell(wait));
    Message(WaitForCourseSetupShell::GameSettingsRecord);
    Step(3);
    EXPECT_FALSE(m_top->HasShell(wait));
    EXPECT_EQ(m_log.Count("factory.CourseSettingsShell"), 1);
}

// The engine's course check and its question: a course is playable while its file is there and
// reads; the question names the course as it is, whatever characters the name holds.
TEST_F(CourseSelectTest, TheEnginesCourseCheckAndItsQuestion)
{
    const std::string folder = OwnCourseFolder();
    CCourseManager::Instance().FindAllCourses();
    CourseInfoC* cedar = CCourseManager::Instance().GetCourseInfo(m_cedar);
    ASSERT_NE(cedar, nullptr);
    const std::string good = ReadFile(folder + "/CedarRidge.crs");
    const struct
    {
        const char* name;
        std::string content; // empty: no file
        bool valid;
    } cases[] = {
        {"as installed", good, true},
        {"gone", "", false},
        {"damaged", good.substr(0, good.size() / 2), false},
        {"another course's file", ReadFile(folder + "/LakesideLinks.crs"), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove(folder + "/CedarRidge.crs");
        if (!c.content.empty())
            WriteFile(folder + "/CedarRidge.crs", c.content);
        EXPECT_EQ(
            CErrorCommand().IsCourseInfoValid(cedar, "Software\\Norvale\\Parvella Zide\\Courses", "Filename"),
            c.valid);
    }
    EXPECT_FALSE(
        CErrorCommand().IsCourseInfoValid(nullptr, "Software\\Norvale\\Parvella Zide\\Courses", "Filename"));

    CErrorCommand().SelectAnotherCourse("Dunes %s %n %d");
    ASSERT_FALSE(m_host.MessageBoxesShown().empty());
    EXPECT_NE(m_host.MessageBoxesShown().back().find("\"Dunes %s %n %d\""), std::string::npos);

    // A text of the table with more placeholders than words, or others, is never a format.
    WriteFile("Strings.txt", "24013\t%s and %s, %d%n %x\n");
    ASSERT_TRUE(Language::LoadTexts("Strings.txt"));
    CErrorCommand().SelectAnotherCourse("Dunes");
    EXPECT_NE(m_host.MessageBoxesShown().back().find("Dunes and , %d%n %x"), std::string::npos);
    Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt");
}

// The program's factory makes the screen, and accepting on it goes on, through the top shell's
// own handling, to the pairing and then the round.
TEST_F(CourseSelectTest, TheProgramGoesFromTheCourseScreenToThePairingAndTheRound)
{
    m_top->SetScreenFactory(GetProgramScreenFactory());
    m_top->EnterFrontEnd();
    m_settings->CourseGuid(&m_cedar);
    m_top->PostCommand(APP_COURSE_SETTINGS);
    Step(2);
    CourseSettingsShell* screen = nullptr;
    for (int i = 0; i < m_top->GetShellCount() && !screen; ++i)
        screen = dynamic_cast<CourseSettingsShell*>(m_top->GetShellAt(i));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(m_top->IsInFrontEnd());
    screen->SendCommand(BAR_FORWARD);
    for (int step = 0; step < 20 && !m_top->GetSession(); ++step)
        Step();
    // The pairing leaves the front end and asks for the session that plays the round.
    EXPECT_FALSE(m_top->IsInFrontEnd());
    ASSERT_NE(m_top->GetSession(), nullptr);
    EXPECT_EQ(m_top->GetSession()->GetSessionKind(), SessionShell::KIND_LOCAL);
}
} // namespace
