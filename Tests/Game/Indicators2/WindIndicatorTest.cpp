// The wind panel: which of the sixteen arrows a direction gets, the angle folding behind it, and
// the refresh that follows the game's wind and the camera on every tick.

#include "Engine/Round/RoundGame.h"
#include "Game/OnCourse/DistanceIndicators.h"
#include "IndicatorsFixture.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/DXWrap/Render3D.h"
#include "Platform/Utils/Angles.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
constexpr float kPi = 3.14159265f;

TEST(WindArrowTest, EachDirectionGetsTheArrowOfItsSector)
{
    struct Case
    {
        float angle;
        int arrow;
    };
    const Case cases[] = {
        {0.0f, 12979},       {0.19f, 12979},       {-0.19f, 12979},     {0.19635f, 12978},
        {-0.19635f, 12980}, // a boundary belongs to the sector above it
        {0.5890486f, 12977}, {-0.5890486f, 12981}, {1.0f, 12976},       {-1.0f, 12982},
        {kPi / 2, 12975},    {-kPi / 2, 12983},    {1.7671458f, 12990}, {-1.7671458f, 12984},
        {2.2f, 12989},       {-2.2f, 12985},       {2.6f, 12988},       {-2.6f, 12986},
        {2.9452431f, 12987}, {-2.9452431f, 12987}, {3.0f, 12987},       {-3.0f, 12987},
        {kPi, 12987},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindIndicatorShell::GetArrowFrame(c.angle), c.arrow) << c.angle;

    // Away from the boundaries: the nearest sixteenth of a turn, k, picks 12975 + (4 - k) mod 16.
    for (int k = -8; k <= 8; ++k)
    {
        const int expected = 12975 + (((4 - k) % 16) + 16) % 16;
        EXPECT_EQ(WindIndicatorShell::GetArrowFrame(k * kPi / 8 + 0.01f), expected) << k;
        EXPECT_EQ(WindIndicatorShell::GetArrowFrame(k * kPi / 8 - 0.01f), expected) << k;
    }
}

TEST(WindArrowTest, AnglesFoldIntoOneTurnAroundStraightAhead)
{
    struct Case
    {
        float angle;
        float folded;
    };
    const Case cases[] = {
        {0.0f, 0.0f},
        {1.0f, 1.0f},
        {-1.0f, -1.0f},
        {2 * kPi + 0.5f, 0.5f},
        {-2 * kPi - 0.5f, -0.5f},
        {kPi + 0.25f, -kPi + 0.25f},
        {-kPi - 0.25f, kPi - 0.25f},
        {5 * kPi + 0.5f, -kPi + 0.5f},
        {NAN, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ShortestAngle(c.angle), c.folded, 1e-4f) << c.angle;
}

class WindIndicatorTest : public IndicatorsTest
{
protected:
    void SetUp() override
    {
        // The camera looks north (+z): wind to the east blows to the viewer's right.
        GetGlobalRenderer()->SetView(DXVector3{0.0f, 0.0f, 1.0f}, DXVector3{0.0f, 100.0f, 0.0f});
    }
    // The wind of the hole in play, as the game decides it (another machine's wind does not change
    // a hole in play).
    void Blow(float x, float z) { m_kernel.GameManager()->GetGame(0)->SetWind(x, z); }
};

TEST_F(WindIndicatorTest, TheArrowAndSpeedFollowTheWindAndTheCameraOnEveryRefresh)
{
    StartGame();
    Blow(5.0f, 0.0f); // 5 m/s to the east
    WindIndicatorShell* wind = Make<WindIndicatorShell>(POINT{797, 729});
    EXPECT_EQ(wind->GetArrowId(), 12975);
    EXPECT_EQ(wind->PeekCommand(), WindIndicatorShell::kRefreshCommand) << "the first refresh is queued";

    wind->SendCommand(WindIndicatorShell::kRefreshCommand);
    EXPECT_EQ(wind->GetArrowId(), 12975) << "to the right";
    EXPECT_STREQ(wind->GetSpeedText()->GetText().GetString(), "11 mph");
    EXPECT_EQ(wind->GetQueueLength(), 2) << "every refresh queues the next";

    Blow(0.0f, -3.0f); // towards the viewer
    wind->SendCommand(WindIndicatorShell::kRefreshCommand);
    EXPECT_EQ(wind->GetArrowId(), 12987);
    EXPECT_EQ(wind->GetArrow()->CurrentFrame()->GetBitmapId(), 12987);
    EXPECT_STREQ(wind->GetSpeedText()->GetText().GetString(), "7 mph");

    // The same wind with the camera turned to face east: south is now on the viewer's right.
    GetGlobalRenderer()->SetView(DXVector3{1.0f, 0.0f, 0.0f}, DXVector3{0.0f, 100.0f, 0.0f});
    wind->SendCommand(WindIndicatorShell::kRefreshCommand);
    EXPECT_EQ(wind->GetArrowId(), 12975);

    // Other commands leave the arrow alone; the next refresh takes the new wind (straight away).
    Blow(5.0f, 0.0f);
    wind->SendCommand(7);
    EXPECT_EQ(wind->GetArrowId(), 12975);
    wind->SendCommand(WindIndicatorShell::kRefreshCommand);
    EXPECT_EQ(wind->GetArrowId(), 12979);
}
} // namespace
