// The swing feedback panel: when it shows a shot and when it goes, the club head, the lines of the
// diagram (with the line that has no slope and the line that misses the circle), and the texts of
// the four readouts.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/RenderSettings.h"
#include "Game/OnCourse/MQRFeedbackShell.h"
#include "Platform/Animator/Effects.h"
#include "Platform/Animator/Widgets.h"
#include "Engine/Golf/GolfPhysics.h"
#include "Engine/SystemCommand.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Clock.h"
#include "ClubFixture.h"

#include <cmath>
#include <string>

namespace
{
// Checks a panel that draws a golfer's last swing, from when it appears to when it goes, by
// playing swings into an engine game on a hand-moved clock. The constructor selects one human
// golfer, creates the game and keeps its player; the panel tests then open a panel, store a swing
// and call Tick, after which they read the panel's state. The machine and render settings are
// reached through CSystemCommand by fixture and tests alike, so what a test changes there outlives
// its panel. The geometry of the diagram is also checked without a panel, through the static
// LineEnd.
class MQRFeedbackTest : public PanelTest
{
protected:
    MQRFeedbackTest()
    {
        // Swings are reset through a static call, not through this object, so they are cleared
        // before the test as well as after it; a swing left over would spoil the check that
        // nothing shows before the first one.
        PlayerCommand::ResetKeelSwings();
        m_settings = CSystemCommand().GetGameSettings();
        m_settings->FlushSelectedPlayers();
        auto* ref = new PlayerReference();
        ref->CreatePlayer(PLAYERKIND_HUMAN);
        ref->GetPlayer()->Pairing(0);
        // The golfer has to be among the selected players before CreateGame, so that player 0 of
        // game 0, fetched below, is this one.
        m_settings->GetSelectedPlayers().Add(ref);
        m_kernel.GameManager()->CreateGame(0);
        m_golfer = PlayerCommand(0, 0).GetPlayer();
        // Tests switch these two settings off and the destructor does not put them back, so the
        // known start of each test rests on setting both here.
        CSystemCommand().GetMachineSettings()->ShowSwingFeedback(true);
        CSystemCommand().GetRenderSettings()->DynamicCameras(true);
    }
    ~MQRFeedbackTest() override
    {
        PlayerCommand::ResetKeelSwings();
        m_kernel.GameManager()->RemoveAllGames();
        m_settings->FlushSelectedPlayers();
    }

    // Opens a panel bound to game 0 and player 0, the golfer that Swing writes to. The binding is
    // done before Activate, and the tests never delete the panel after handing it to the screen.
    MQRFeedbackShell* MakePanel()
    {
        auto* panel = new MQRFeedbackShell(m_screen, POINT{283, 311});
        m_screen->AddShell(panel);
        panel->SelectGame(0);
        panel->SelectPlayer(0);
        panel->Activate();
        return panel;
    }
    // Changes only the golfer, not the panel, so a test has to call Tick before it looks at the
    // result.
    void Swing(int club, KolaSwingInfo info)
    {
        m_golfer->GetSwing().m_club = static_cast<uint32_t>(club);
        PlayerCommand(0, 0).SetKeelSwingInfo(info);
    }
    static KolaSwingInfo Info(float path, float depth, float face, float tempo = 1.0f, float balance = 0.0f)
    {
        KolaSwingInfo info;
        info.m_path = path;
        info.m_pathDepth = depth;
        info.m_face = face;
        info.m_tempo = tempo;
        info.m_balance = balance;
        return info;
    }
    // Builds the expected text from the same language strings by id, so the comparison does not
    // depend on the wording of a language.
    static std::string Formatted(int formatId, int value)
    {
        CString format;
        GetString(formatId, format);
        CString text;
        text.Format(format, value);
        return std::string(text);
    }

    CGameSettings* m_settings = nullptr;
    CPlayer* m_golfer = nullptr;
};

TEST_F(MQRFeedbackTest, AShotShowsWhileTheBallFliesAndGoesFiveSecondsAfterTheSwing)
{
    ASSERT_NE(m_golfer, nullptr);
    MQRFeedbackShell* panel = MakePanel();
    ASSERT_TRUE(panel->IsOpen());
    panel->Tick();
    EXPECT_FALSE(panel->IsFeedbackShown()) << "no analogue swing yet";

    Swing(Golf::CLUB_7IRON, Info(0.5f, 0.2f, 0.1f));
    panel->Tick();
    ASSERT_TRUE(panel->IsFeedbackShown());
    EXPECT_TRUE(panel->GetBackground()->IsFading()) << "a hardware display with dynamic cameras fades";

    ProcessClock::Advance(3000);
    // The end of the flight is set on the player; the panel reports it only after the Tick that
    // follows.
    PlayerCommand(0, 0).SetBallInFlight(false);
    panel->Tick();
    EXPECT_TRUE(panel->IsShotEnded());
    EXPECT_TRUE(panel->IsFeedbackShown()) << "at rest, but not five seconds yet";
    // The five seconds run from the swing, not from the ball coming to rest: 3000 + 2001 = 5001 ms
    // since the swing, but only 2001 ms since the rest.
    ProcessClock::Advance(2001);
    panel->Tick();
    EXPECT_FALSE(panel->IsFeedbackShown());

    // A new swing after the ball came to rest replaces the shot at once.
    Swing(Golf::CLUB_DRIVER, Info(-0.5f, 0.2f, 0.1f));
    panel->Tick();
    EXPECT_TRUE(panel->IsFeedbackShown());
    EXPECT_EQ(panel->GetHeadPicture(), MQRFeedbackShell::WoodHeadPicture);
}

TEST_F(MQRFeedbackTest, PuttsAndTheSettingKeepThePanelAway)
{
    MQRFeedbackShell* panel = MakePanel();
    Swing(Golf::CLUB_PUTTER, Info(0.5f, 0.2f, 0.1f));
    panel->Tick();
    EXPECT_FALSE(panel->IsFeedbackShown()) << "never for a putt";

    Swing(Golf::CLUB_5IRON, Info(0.5f, 0.2f, 0.1f));
    panel->Tick();
    ASSERT_TRUE(panel->IsFeedbackShown());
    // Dynamic cameras are still on here, so showing the panel would fade; switching the setting
    // off must skip the fade and leave the value at 0 after a single Tick.
    CSystemCommand().GetMachineSettings()->ShowSwingFeedback(false);
    panel->Tick();
    EXPECT_FALSE(panel->IsFeedbackShown());
    EXPECT_FALSE(panel->GetBackground()->IsFading()) << "hidden at once";
    EXPECT_EQ(panel->GetBackground()->GetFade(), 0.0f);
}

TEST_F(MQRFeedbackTest, WithoutDynamicCamerasThePanelShowsWithoutFading)
{
    CSystemCommand().GetRenderSettings()->DynamicCameras(false);
    MQRFeedbackShell* panel = MakePanel();
    Swing(Golf::CLUB_5IRON, Info(0.5f, 0.2f, 0.1f));
    panel->Tick();
    ASSERT_TRUE(panel->IsFeedbackShown());
    EXPECT_FALSE(panel->GetBackground()->IsFading());
    // A fade value of 1 is the fully shown panel, reached in the same Tick because no fade is
    // started.
    EXPECT_EQ(panel->GetBackground()->GetFade(), 1.0f);
}

TEST_F(MQRFeedbackTest, TheClubHeadPictureAndPlaceFollowTheClubAndTheFace)
{
    struct HeadCase
    {
        int club;
        float face;
        int picture;
        int x; // offset from the panel
        int y;
    };
    // The test display is 800 wide: x scale 800 / 1024.
    const float sx = 800.0f / 1024.0f;
    // Cuts off the fraction as the integer casts of the layout do. Each scaled measure is cut
    // before the face is applied and the sum is cut again, so the order matters: for the driver
    // 170 gives 132, 27 gives 21, and 132 + 0.5 * 21 = 142.5 becomes 142.
    auto t = [](float v) { return static_cast<int>(v); };
    // The sideways reach depends on the sign of the face as well as on the head: 27 and 28 for
    // woods, 25 and 23 for irons, before scaling. The wedge at -1 gives 130 - 17 = 113.
    const HeadCase cases[] = {
        {Golf::CLUB_DRIVER, 0.5f, 12551, t(t(170 * sx) + 0.5f * t(27 * sx)), t(93 * sx)},
        {Golf::CLUB_3WOOD, -0.5f, 12551, t(t(170 * sx) - 0.5f * t(28 * sx)), t(93 * sx)},
        {Golf::CLUB_7IRON, 0.5f, 12552, t(t(167 * sx) + 0.5f * t(25 * sx)), t(86 * sx)},
        {Golf::CLUB_LOB_WEDGE, -1.0f, 12552, t(t(167 * sx) - 1.0f * t(23 * sx)), t(86 * sx)},
    };
    MQRFeedbackShell* panel = MakePanel();
    for (const HeadCase& c : cases)
    {
        Swing(c.club, Info(0.0f, 0.0f, c.face));
        // Puts the previous shot away without a fade time, so that the next Tick has to show the
        // swing just stored and not keep the old one.
        panel->HideFeedback(0);
        panel->Tick();
        ASSERT_TRUE(panel->IsFeedbackShown()) << c.club;
        EXPECT_EQ(panel->GetHeadPicture(), c.picture) << c.club;
        EXPECT_EQ(panel->GetClubHead()->CurrentFrame()->GetBitmapId(), c.picture) << c.club;
        EXPECT_EQ(panel->GetClubHeadOffset().x, c.x) << c.club;
        EXPECT_EQ(panel->GetClubHeadOffset().y, c.y) << c.club;
        EXPECT_EQ(panel->GetClubHead()->GetX(), panel->GetPosition().x + c.x) << c.club;
    }
}

TEST_F(MQRFeedbackTest, TheLineEndIsThePathEndInsideTheCircleElseWhereTheLineCrossesIt)
{
    const POINT centre{100, 100};
    const int radius = 50;
    struct LineCase
    {
        POINT p, f;
        POINT expected;
    };
    // In the last case the line is x + y = 500, far outside the circle. Its nearest circle point
    // lies on the diagonal from the centre, 50 / sqrt(2) = 35.4 along each axis, hence 135, 135.
    const LineCase cases[] = {
        {{110, 120}, {100, 98}, {110, 120}}, // inside: unchanged
        {{100, 200}, {100, 98}, {100, 150}}, // straight down, no slope: the lower crossing
        {{130, 200}, {130, 98}, {130, 140}}, // no slope, off centre: y = 100 + sqrt(2500 - 900)
        {{160, 200}, {160, 98}, {150, 100}}, // no slope and outside the circle: its nearest point
        {{40, 200}, {40, 98}, {50, 100}},
        {{200, 100}, {0, 100}, {50, 100}},    // level: both crossings have y 100, the second taken
        {{200, 300}, {300, 200}, {135, 135}}, // misses: the circle's point nearest to the line
    };
    for (const LineCase& c : cases)
    {
        // One pixel of tolerance absorbs the rounding of a crossing to a whole POINT.
        POINT q = MQRFeedbackShell::LineEnd(c.p, c.f, centre, radius);
        EXPECT_NEAR(q.x, c.expected.x, 1) << c.p.x << "," << c.p.y << " to " << c.f.x << "," << c.f.y;
        EXPECT_NEAR(q.y, c.expected.y, 1) << c.p.x << "," << c.p.y << " to " << c.f.x << "," << c.f.y;
    }
    // A sloped line through the centre ends on the circle, below it.
    POINT q = MQRFeedbackShell::LineEnd(POINT{160, 180}, POINT{100, 100}, centre, radius);
    // The direction 60, 80 has length 100, so 50 along it from the centre is 130, 140. The
    // distance is checked with slack because the end has whole coordinates.
    EXPECT_NEAR(std::hypot(q.x - 100.0, q.y - 100.0), 50.0, 1.5);
    EXPECT_GT(q.y, 100);
}

TEST_F(MQRFeedbackTest, APathEndInsideTheCircleEndsBothLines)
{
    MQRFeedbackShell* panel = MakePanel();
    Swing(Golf::CLUB_7IRON, Info(0.2f, 0.3f, 0.1f));
    panel->Tick();
    ASSERT_TRUE(panel->IsFeedbackShown());
    const float sx = 800.0f / 1024.0f;
    const int h = static_cast<int>(25 * sx);
    // With h = 19, x is 183 + 0.2 * 19 = 186.8, cut to 186, and y is 76 + 66 * 0.3 = 95.8, cut to
    // 95. The face point uses the same base and h: 183 + 1.9 gives 184.
    const POINT p{static_cast<int>(static_cast<int>(235 * sx) + 0.2f * h),
                  static_cast<int>(static_cast<int>(98 * sx) + static_cast<int>(85 * sx) * 0.3f)};
    EXPECT_EQ(panel->GetLineEnd().x, p.x);
    EXPECT_EQ(panel->GetLineEnd().y, p.y);
    EXPECT_EQ(panel->GetFacePoint().x, static_cast<int>(static_cast<int>(235 * sx) + 0.1f * h));
    const double length = std::hypot(p.x - panel->GetPathStart().x, p.y - panel->GetPathStart().y);
    // The path line is stretched to span from its start to the line end; a scale of 1 corresponds
    // to a length of 91.
    EXPECT_NEAR(panel->GetPathLine()->GetScaleY(), length / 91.0, 1e-4);
    EXPECT_EQ(panel->GetFaceLine()->GetX(), panel->GetPosition().x + panel->GetFacePoint().x);
}

TEST_F(MQRFeedbackTest, TheReadoutsTakeTheirFormatsAndCappedValues)
{
    struct TextCase
    {
        KolaSwingInfo info;
        int readout;
        int format;
        int value;
    };
    // The sign picks the format and the value is shown without it. Zero goes with the positive
    // side for path and face, but with the negative side for balance. A path of 1.5 reads 50,
    // while 4.5 stops at 100; a balance of 2.7 is cut to 2, not rounded.
    const TextCase cases[] = {
        {Info(4.5f, 0, 0), 0, 25244, 100},      {Info(-1.5f, 0, 0), 0, 25245, 50},
        {Info(0.0f, 0, 0), 0, 25244, 0},        {Info(0, 0, 0, 0.75f), 1, 25246, 75},
        {Info(0, 0, 0, 1, 0.0f), 2, 25248, 0},  {Info(0, 0, 0, 1, 2.7f), 2, 25247, 2},
        {Info(0, 0, 0, 1, -3.2f), 2, 25248, 3}, {Info(0, 0, 0.0f), 3, 25250, 0},
        {Info(0, 0, -0.25f), 3, 25249, 25},     {Info(0, 0, 0.4f), 3, 25250, 40},
    };
    MQRFeedbackShell* panel = MakePanel();
    for (const TextCase& c : cases)
    {
        Swing(Golf::CLUB_7IRON, c.info);
        panel->HideFeedback(0);
        panel->Tick();
        ASSERT_TRUE(panel->IsFeedbackShown());
        // Texts come in pairs, label at the even index and value at the odd one, so readout 3 has
        // its value at 7 and its label at 6, which is checked after the loop.
        EXPECT_EQ(std::string(panel->GetText(2 * c.readout + 1)->GetText()), Formatted(c.format, c.value))
            << "readout " << c.readout << " format " << c.format;
    }
    CString label;
    GetString(25243, label);
    EXPECT_EQ(std::string(panel->GetText(6)->GetText()), std::string(label));
}
} // namespace
