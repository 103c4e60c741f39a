// The panels as a player sees them: drawn from our own pictures (no placeholder frames), with
// their texts readable on their backgrounds. The picture is kept in the test output to look at.

#include "Game/OnCourse/DistanceIndicators.h"
#include "Game/OnCourse/NameDisplayShell.h"
#include "Game/OnCourse/ShotSetupIndicatorShell.h"
#include "IndicatorsFixture.h"
#include "EngineTypes/RenderSettings.h"
#include "Game/Framework/TextSizes.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/Scene.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"
#include "Support/PixelCount.h"
#include "Support/ReadableScreen.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace
{
using PanelsPictureTest = IndicatorsTest;

TEST_F(PanelsPictureTest, EveryPanelIsDrawnFromItsOwnPictureWithReadableTexts)
{
    HumanPlayer golfer;
    golfer.SetName("Ann Lee");
    golfer.SetCurrentHoleNumber(16);
    golfer.SetStrokesThisHole(1);
    golfer.UpdateBallPosition(Position(0.0f, 0.0f, 36.0f * 160), 0);

    NameDisplayShell* name = Make<NameDisplayShell>(POINT{10, 10});
    name->ShowPlayer(&golfer);
    // The bottom row at 800 x 600: the default points scaled as the interface panel places them.
    const float s = name->GetXScale();
    auto at = [s](int x, int y) { return POINT{static_cast<int>(x * s), static_cast<int>(y * s)}; };
    DistanceIndicatorShell* distance = Make<DistanceIndicatorShell>(at(574, 729));
    Position ball(0.0f, 90.0f, 3600.0f);
    distance->ShowDistance(ball, APosition(0.0f, 100.0f, 0.0f));
    LieIndicatorShell* lie = Make<LieIndicatorShell>(at(907, 729));
    ball.SetLie(LIE_FAIRWAY);
    lie->ShowLie(nullptr, ball);
    WindIndicatorShell* wind = Make<WindIndicatorShell>(at(797, 729));
    wind->Refresh();
    ShotSetupIndicatorShell* setup = Make<ShotSetupIndicatorShell>(at(135, 729));
    setup->SetType(0);

    int width = 0;
    int height = 0;
    ScreenshotSize(&width, &height);
    Canvas canvas(width, height);
    RasteriseScene(canvas);
    std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
    const std::string path = std::string(PARVELLA_TEST_OUTPUT) + "/indicators.png";
    ASSERT_TRUE(WriteScreenshotPng(path.c_str()));

    // No placeholder frame in any panel's picture.
    struct Panel
    {
        int bitmapId;
        RECT box;
    };
    auto box = [](IndicatorShell* panel)
    {
        const POINT p = panel->GetPosition();
        return RECT{p.x, p.y, p.x + panel->GetWidth(), p.y + panel->GetHeight()};
    };
    const Panel panels[] = {
        {12001, box(name)}, {11999, box(distance)}, {12970, box(lie)},
        {12974, box(wind)}, {12023, box(setup)},
    };
    for (const Panel& p : panels)
    {
        EXPECT_EQ(TestPixels::CountNear(canvas, p.box, Bitmaps::FrameColour(p.bitmapId), 0), 0) << p.bitmapId;
        // The panel is there: most of its box is not the empty screen.
        const int area = (p.box.right - p.box.left) * (p.box.bottom - p.box.top);
        EXPECT_LT(TestPixels::CountNear(canvas, p.box, canvas.PixelAt(400, 300), 0), area / 4) << p.bitmapId;
    }

    // The name is written in its dark red on the cream paper.
    const RECT nameBox{name->GetPosition().x + static_cast<int>(0.2434782f * name->GetWidth()),
                       name->GetPosition().y + 10, name->GetPosition().x + name->GetWidth() - 60,
                       name->GetPosition().y + 35};
    EXPECT_GT(TestPixels::CountNear(canvas, nameBox, 0x730000, 40), 20);
    EXPECT_GT(TestPixels::CountNear(canvas, nameBox, 0xF6F0DE, 10), 200);
}
// At every display mode the heads-up panels' words are no smaller than the front end's smallest
// text, stay on their panels and read on them.
TEST_F(PanelsPictureTest, ThePanelsWordsAreNoSmallerThanTheFrontEndsAndReadAtEveryMode)
{
    HumanPlayer golfer;
    golfer.SetName("Ann Lee");
    golfer.SetCurrentHoleNumber(16);
    golfer.SetStrokesThisHole(11); // "Stroke 12", the widest stroke line most holes see
    golfer.UpdateBallPosition(Position(0.0f, 0.0f, 36.0f * 160), 0);
    for (int mode = SCREENMODE_640X480; mode <= static_cast<int>(SCREENMODE_1600X1200); ++mode)
    {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(m_display.SetMode(mode, 1, 0));
        const std::set<const Animate*> before = ReadableScreen::SceneNow();
        NameDisplayShell* name = Make<NameDisplayShell>(POINT{10, 10});
        name->ShowPlayer(&golfer);
        const float s = name->GetXScale();
        auto at = [s](int x, int y) { return POINT{static_cast<int>(x * s), static_cast<int>(y * s)}; };
        DistanceIndicatorShell* distance = Make<DistanceIndicatorShell>(at(574, 700));
        Position ball(0.0f, 90.0f, 3600.0f);
        distance->ShowDistance(ball, APosition(0.0f, 100.0f, 0.0f));
        LieIndicatorShell* lie = Make<LieIndicatorShell>(at(907, 700));
        ball.SetLie(LIE_FAIRWAY);
        lie->ShowLie(nullptr, ball);
        ShotSetupIndicatorShell* setup = Make<ShotSetupIndicatorShell>(at(135, 700));
        setup->SetType(0);

        int texts = 0;
        for (const SceneObject& object : AnimatorScene::Instance().VisibleObjects())
            if (object.kind == "AnimatedText" && !object.text.empty())
            {
                ++texts;
                EXPECT_GE(object.textSize, TextSizes::Smallest) << '"' << object.text << '"';
            }
        EXPECT_GE(texts, 5);
        // Each word lies on one of the panels.
        const IndicatorShell* panels[] = {name, distance, lie, setup};
        for (const SceneObject& object : AnimatorScene::Instance().VisibleObjects())
        {
            if (object.kind != "AnimatedText" || object.text.empty() || before.count(object.object))
                continue;
            bool inside = false;
            for (const IndicatorShell* panel : panels)
            {
                const POINT p = panel->GetPosition();
                inside = inside || ReadableScreen::Inside(object.textBounds, RECT{p.x, p.y, p.x + panel->GetWidth(),
                                                                                  p.y + panel->GetHeight()});
            }
            EXPECT_TRUE(inside) << '"' << object.text << "\" past its panel";
        }
        EXPECT_EQ("", ReadableScreen::Lines(ReadableScreen::UnreadableTexts()));
        EXPECT_EQ("", ReadableScreen::Lines(ReadableScreen::CutTexts()));
        // Each notice of how a shot ended (the texts 24296-24307) reads whole on the name panel's
        // bottom line (where the last shot's distance stands until it goes).
        name->ClearDistance();
        for (int id = 24296; id <= 24307; ++id)
        {
            CString format, notice;
            ASSERT_TRUE(GetString(id, format)) << id;
            notice.Format(format, 3);
            name->SetNotice(notice);
            ASSERT_TRUE(name->IsNoticeShown()) << notice.Str();
            EXPECT_EQ("", ReadableScreen::Lines(ReadableScreen::CutTexts()));
            const POINT p = name->GetPosition();
            TextLayout layout;
            name->GetNoticeText()->GetTextInfo()->Layout(layout);
            EXPECT_TRUE(ReadableScreen::Inside(layout.bounds,
                                               RECT{p.x, p.y, p.x + name->GetWidth(), p.y + name->GetHeight()}))
                << notice.Str();
        }
        EXPECT_EQ("", ReadableScreen::Lines(ReadableScreen::UnreadableTexts()));
        for (IndicatorShell* panel : {static_cast<IndicatorShell*>(name), static_cast<IndicatorShell*>(distance),
                                       static_cast<IndicatorShell*>(lie), static_cast<IndicatorShell*>(setup)})
            m_panelOwner->RemoveShell(panel);
    }
}
} // namespace
