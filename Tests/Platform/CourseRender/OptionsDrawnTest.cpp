// The player's options as the first tee draws them: a round of our default course seen from its
// swing view, drawn off-screen through the engine's own scene, once for each value of each choice of
// the options pages that changes the picture. Every value is told apart from the default by what
// its label and help line promise: the ball's pixels, the slope grid at the turn's start, how many
// trees sway, how finely the golfer is drawn, the gallery of a tournament's round.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/RenderSettings.h"
#include "Engine/Commands.h"
#include "Engine/CourseView.h"
#include "Engine/EngineDataFixture.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/Camera.h"
#include "EngineTypes/Course.h"
#include "Platform/DXWrap/Render3D.h"
#include "Platform/Gl/CourseRenderer.h"
#include "Platform/Gl/Offscreen.h"
#include "Platform/Gl/PngFile.h"
#include "Platform/Win/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kShotWidth = 400;
constexpr int kShotHeight = 300;

class OptionsDrawnTest : public EngineDataTest
{
public:
    void SetUp() override
    {
        EngineDataTest::SetUp();
        std::string error;
        if (!m_context.Create(kShotWidth, kShotHeight, error))
            GTEST_SKIP() << "no off-screen OpenGL here: " << error;
        m_renderer = std::make_unique<Gl::CourseRenderer>(m_context.GetApi());
        ASSERT_TRUE(m_renderer->Init(error)) << error;
        ProcessClock::UseManual(true);
    }
    void TearDown() override
    {
        EndRound();
        ProcessClock::UseManual(false);
        m_renderer.reset();
        EngineDataTest::TearDown();
    }
    void EndRound()
    {
        if (!m_kernel)
            return;
        CCameraCommand().DestroyAll();
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        m_kernel.reset();
        m_round = nullptr;
    }
    CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
    CMachineSettings& Machine() { return *CSystemCommand().GetMachineSettings(); }
    CRenderSettings& RenderSettings() { return *CSystemCommand().GetRenderSettings(); }

    // Ann's round on the first hole, seen from her swing view at the tee; a tournament's round
    // when asked.
    // The settings records start from their defaults.
    void StartRound(bool tournament)
    {
        EndRound();
        CSystemCommand::ResetLiveSettings();
        m_kernel = std::make_unique<CGolfKernel>();
        Settings().FirstHoleNumber(1);
        Settings().LastHoleNumber(18);
        auto* ref = new PlayerReference();
        ref->CreatePlayer(PLAYERKIND_HUMAN);
        ref->GetPlayer()->SetName("Ann");
        ref->GetPlayer()->Pairing(0);
        Settings().GetSelectedPlayers().Add(ref);
        Settings().TournamentAmbience(tournament);
        ASSERT_NE(CCourseManager::Instance().UseCourse(Settings()), nullptr)
            << CCourseManager::Instance().LastError();
        CGameCommand game;
        ASSERT_EQ(game.Create(0), 0);
        ASSERT_TRUE(game.StartGame(nullptr));
        game.StartHole();
        m_round = m_kernel->GameManager()->GetGame(0);
        ASSERT_NE(m_round, nullptr);
        m_scene.SelectGame(0);
        CCameraCommand camera;
        camera.DestroyAll();
        ASSERT_TRUE(camera.Create(nullptr, nullptr));
        ScriptCommand script;
        script.SelectGame(0);
        script.SelectPlayer(0);
        script.ViewSwing();
        ProcessClock::Advance(5000);
        CCameraCommand().Update();
    }

    void Draw()
    {
        m_renderer->Draw(m_scene, 0, 0, kShotWidth, kShotHeight);
        const Gl::Api& gl = m_context.GetApi();
        m_pixels.assign(static_cast<size_t>(kShotWidth) * kShotHeight * 4, 0);
        gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
        gl.ReadPixels(0, 0, kShotWidth, kShotHeight, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
    }
    void Save(const std::string& name)
    {
        std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
        // Read back bottom row first: written top first.
        std::vector<uint8_t> upright(m_pixels.size());
        const size_t row = static_cast<size_t>(kShotWidth) * 4;
        for (int y = 0; y < kShotHeight; ++y)
            std::copy_n(m_pixels.data() + static_cast<size_t>(kShotHeight - 1 - y) * row, row,
                        upright.data() + static_cast<size_t>(y) * row);
        std::string error;
        EXPECT_TRUE(Gl::WriteRgbaPng(std::string(PARVELLA_TEST_OUTPUT) + "/" + name, kShotWidth, kShotHeight,
                                     upright.data(), error))
            << error;
    }
    // Pixels within a square about a point of the hole (read-back rows count from the bottom) that
    // pass a test.
    int CountNear(const APosition& at, int half, const std::function<bool(const uint8_t*)>& test) const
    {
        float sx = 0, sy = 0;
        if (!GetGlobalRenderer()->GlobalToScreen(at.x, at.y, at.z, &sx, &sy, false))
            return -1;
        const float scaleX = static_cast<float>(kShotWidth) / static_cast<float>(GetGlobalRenderer()->Width());
        const float scaleY = static_cast<float>(kShotHeight) / static_cast<float>(GetGlobalRenderer()->Height());
        const int cx = static_cast<int>(sx * scaleX), cy = kShotHeight - 1 - static_cast<int>(sy * scaleY);
        int n = 0;
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x)
                if (x >= 0 && y >= 0 && x < kShotWidth && y < kShotHeight &&
                    test(&m_pixels[(static_cast<size_t>(y) * kShotWidth + x) * 4]))
                    ++n;
        return n;
    }
    int CountAll(const std::function<bool(const uint8_t*)>& test) const
    {
        int n = 0;
        for (size_t i = 0; i < m_pixels.size(); i += 4)
            n += test(&m_pixels[i]) ? 1 : 0;
        return n;
    }

    Gl::OffscreenContext m_context;
    std::unique_ptr<Gl::CourseRenderer> m_renderer;
    std::unique_ptr<CGolfKernel> m_kernel;
    Round::RoundGame* m_round = nullptr;
    EngineCourseScene m_scene;
    std::vector<uint8_t> m_pixels;
};

bool BallWhite(const uint8_t* p)
{
    return p[0] > 215 && p[1] > 215 && p[2] > 215;
}
// The slope grid's pale lines over the green grass.
bool GridLine(const uint8_t* p)
{
    return p[0] > 200 && p[1] > 215 && p[2] > 195 && p[1] >= p[0];
}

// One choice of the options pages: how to set it, the values to try (its default first), and what
// the first tee shows of it. Each value must show something else than the default, in the order
// its list runs (a larger ball, a finer golfer, more trees swaying ...).
struct OptionRow
{
    const char* name;
    bool tournament; // the round is a tournament's
    std::vector<int> values;
    std::function<void(OptionsDrawnTest&, int)> set;
    // What the picture shows of the choice: a number that grows with the value.
    std::function<int(OptionsDrawnTest&)> seen;
};

TEST_F(OptionsDrawnTest, EachOptionChangesWhatTheFirstTeeShows)
{
    const std::vector<OptionRow> rows = {
        {"ball size", false, {2, 0, 1, 3, 4},
         [](OptionsDrawnTest& t, int v) { t.Machine().BallSize(v); },
         [](OptionsDrawnTest& t)
         {
             const Position& ball = t.m_round->Player(0)->GetBallPosition();
             return t.CountNear(APosition(ball.GetX(), ball.GetY() + 1.0f, ball.GetZ()), 12, BallWhite);
         }},
        {"golfer detail", false, {2, 0, 1},
         [](OptionsDrawnTest& t, int v)
         {
             t.Machine().GolferDetail(v);
             t.RenderSettings().GolferDetail(v);
         },
         [](OptionsDrawnTest& t) { return t.m_renderer->GolferTriangles(); }},
        // The grid at the start of a turn for a ball on the tee, in the fairway 25 yards short, on
        // the fringe and on the green (one bit each, the green's the highest), drawn round the ball.
        {"aiming grid", false, {GRID_GREEN, GRID_NONE, GRID_AROUND_GREEN, GRID_ALWAYS},
         [](OptionsDrawnTest& t, int v) { t.Machine().ShowGrid(v); },
         [](OptionsDrawnTest& t)
         {
             const struct
             {
                 int lie;
                 float yards;
             } balls[] = {{LIE_TEE, 380.0f}, {LIE_FAIRWAY, 25.0f}, {LIE_FRINGE, 12.0f}, {LIE_GREEN, 8.0f}};
             int shown = 0;
             for (const auto& ball : balls)
             {
                 ColoredGrid::SetShown(ColoredGrid::ShownAtTurn(t.Machine().ShowGrid(), ball.lie, ball.yards));
                 t.Draw();
                 shown = shown * 2 + (t.CountAll(GridLine) > 400 ? 1 : 0);
             }
             ColoredGrid::SetShown(false);
             return shown;
         }},
        {"animated trees", false, {4, 0, 2, 10},
         [](OptionsDrawnTest& t, int v)
         {
             t.RenderSettings().NumberAnimatedTrees(static_cast<uint32_t>(v));
             t.RenderSettings().AnimatedTrees(v > 0);
         },
         [](OptionsDrawnTest& t) { return t.m_renderer->SwayingTrees(); }},
        {"gallery in a tournament", true, {1, 0},
         [](OptionsDrawnTest& t, int v) { t.RenderSettings().Gallery(v != 0); },
         [](OptionsDrawnTest& t) { return t.m_renderer->SpectatorsShown(); }},
        {"animated gallery", true, {1, 0},
         [](OptionsDrawnTest& t, int v) { t.RenderSettings().AnimatedGallery(v != 0); },
         [](OptionsDrawnTest& t) { return t.m_renderer->MovingSpectators(); }},
    };
    for (const OptionRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(StartRound(row.tournament));
        std::vector<int> seen;
        for (int value : row.values)
        {
            row.set(*this, value);
            Draw();
            Save(std::string("options-") + row.name + "-" + std::to_string(value) + ".png");
            seen.push_back(row.seen(*this));
        }
        // Against the default, every other value is seen; and the values in their list's order
        // are seen growing.
        std::vector<std::pair<int, int>> ordered;
        for (size_t i = 0; i < row.values.size(); ++i)
        {
            if (i > 0)
                EXPECT_NE(seen[i], seen[0]) << "value " << row.values[i] << " looks like the default "
                                            << row.values[0];
            ordered.emplace_back(row.values[i], seen[i]);
        }
        std::sort(ordered.begin(), ordered.end());
        for (size_t i = 1; i < ordered.size(); ++i)
            EXPECT_LE(ordered[i - 1].second, ordered[i].second)
                << "value " << ordered[i].first << " shows less than " << ordered[i - 1].first;
    }
}

// A round with no gallery of its own (a friendly round, practice) shows no crowd whatever the
// gallery's settings; a tournament's round shows one round the tee.
TEST_F(OptionsDrawnTest, OnlyATournamentsRoundHasAGallery)
{
    std::vector<uint8_t> friendly;
    for (const bool tournament : {false, true})
    {
        SCOPED_TRACE(tournament ? "tournament" : "friendly");
        ASSERT_NO_FATAL_FAILURE(StartRound(tournament));
        RenderSettings().Gallery(true);
        RenderSettings().AnimatedGallery(true);
        Draw();
        Save(tournament ? "options-gallery-tournament.png" : "options-gallery-friendly.png");
        if (!tournament)
        {
            EXPECT_EQ(m_renderer->SpectatorsShown(), 0);
            friendly = m_pixels;
            continue;
        }
        EXPECT_GT(m_renderer->SpectatorsShown(), 20);
        // The crowd lines the sides of the tee: a good many pixels are not the friendly round's.
        int crowd = 0;
        for (size_t i = 0; i < m_pixels.size(); i += 4)
            crowd += std::abs(m_pixels[i] - friendly[i]) + std::abs(m_pixels[i + 1] - friendly[i + 1]) +
                             std::abs(m_pixels[i + 2] - friendly[i + 2]) > 60
                         ? 1
                         : 0;
        EXPECT_GT(crowd, 150);
    }
}
} // namespace
