// The golfer in the middle of the editor: drawn in the clothes the page shows, drawn again when a
// choice changes, turned for a left-hander, and not drawn without a golfer or on the other pages.

#include "Game/GolferEditor/EditorFixture.h"
#include "Game/Screens/GolferEditor/AppearanceEditorTab.h"
#include "Game/Screens/GolferEditor/GolferBody.h"
#include "Game/Screens/GolferEditor/GolferFigure.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/Scene.h"
#include "Support/PixelCount.h"

#include <functional>

namespace
{
// Parts of the figure on the 800 x 600 screen, well inside each piece for every model's build.
const RECT kCapArea{638, 285, 650, 292};
const RECT kChestArea{636, 336, 648, 360};
const RECT kTrouserArea{656, 400, 666, 420};
const RECT kShoeArea{667, 491, 674, 496};
// Taking the club away, the club's head swings out by the golfer's trail foot: on the left of the
// picture for a right-hander seen from the ball, on the right for a left-hander.
const RECT kRightClubArea{665, 493, 672, 498};
const RECT kLeftClubArea{615, 493, 622, 498};
const uint32_t kClubHead = GolferColours::Cloth(BodyCloth::ClubHead, GolferColours::Dress());

class EditorFigureTest : public EditorTest
{
protected:
    Canvas Screen()
    {
        Canvas canvas(800, 600);
        RasteriseScene(canvas);
        return canvas;
    }
    static int Near(const Canvas& canvas, const RECT& area, uint32_t rgb)
    {
        return TestPixels::CountNear(canvas, area, rgb, 6);
    }
    static int Size(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }
    bool FigureVisible(CPlayerSettingsShell* editor)
    {
        SceneObject object;
        return AnimatorScene::Instance().Find(editor->GetFigure(), &object) && object.visible;
    }
    PlayerReference* Golfer(uint16_t shirt, uint16_t pants, uint16_t cap, uint16_t shoes)
    {
        auto* player = new HumanPlayer();
        player->SetName("Ann");
        tagGolferBody* body = GolferBodyRecord(player);
        body->m_shirtTexture = shirt;
        body->m_pantsTexture = pants;
        body->m_capTexture = cap;
        body->m_shoesTexture = shoes;
        return Kept(new PlayerReference(player));
    }
};

// Each clothes arrow redraws the figure: the piece it changes takes the colour of the new choice
// on screen, and what it does not change stays as it was.
TEST_F(EditorFigureTest, TheFigureWearsTheChosenClothesAndFollowsEachArrow)
{
    CPlayerSettingsShell* editor = OpenEditor(Golfer(1, 2, 1, 1));
    ASSERT_TRUE(FigureVisible(editor));
    struct Piece
    {
        const char* name;
        int command;
        RECT area;
        std::function<uint32_t(uint16_t)> colour;
        std::function<uint16_t()> index;
    };
    const Piece pieces[] = {
        {"cap", CAppearanceEditorTab::NextCapCommand, kCapArea, GolferColours::Cap,
         [&] { return editor->GetCapTexture(); }},
        {"shirt", CAppearanceEditorTab::NextShirtCommand, kChestArea, GolferColours::Shirt,
         [&] { return editor->GetShirtTexture(); }},
        {"trousers", CAppearanceEditorTab::PreviousPantsCommand, kTrouserArea, GolferColours::Pants,
         [&] { return editor->GetPantsTexture(); }},
        {"shoes", CAppearanceEditorTab::NextShoesCommand, kShoeArea, GolferColours::Shoes,
         [&] { return editor->GetShoesTexture(); }},
    };
    for (const Piece& piece : pieces)
    {
        const Canvas before = Screen();
        const uint16_t was = piece.index();
        ASSERT_GT(Near(before, piece.area, piece.colour(was)), Size(piece.area) * 8 / 10) << piece.name;

        editor->GetAppearanceTab()->PostCommand(piece.command);
        m_top->RunTick();
        ASSERT_NE(piece.index(), was) << piece.name;
        const Canvas after = Screen();
        EXPECT_GT(Near(after, piece.area, piece.colour(piece.index())), Size(piece.area) * 8 / 10)
            << piece.name;
        EXPECT_LT(Near(after, piece.area, piece.colour(was)), Size(piece.area) / 10) << piece.name;
        for (const Piece& other : pieces)
            if (&other != &piece)
            {
                EXPECT_GT(Near(after, other.area, other.colour(other.index())), Size(other.area) * 8 / 10)
                    << piece.name << " changed the " << other.name;
            }
    }
}

TEST_F(EditorFigureTest, ALeftHanderHoldsTheClubOnTheOtherSide)
{
    CPlayerSettingsShell* editor = OpenEditor(Golfer(0, 0, 0, 0));
    Canvas canvas = Screen();
    EXPECT_GT(Near(canvas, kLeftClubArea, kClubHead), 12);
    EXPECT_EQ(Near(canvas, kRightClubArea, kClubHead), 0);

    editor->SetHandedPose(true);
    m_top->RunTick();
    canvas = Screen();
    EXPECT_EQ(Near(canvas, kLeftClubArea, kClubHead), 0);
    EXPECT_GT(Near(canvas, kRightClubArea, kClubHead), 12);
}

// Models differ in build, skin and hair: stepping to another model draws another figure.
TEST_F(EditorFigureTest, SteppingTheModelDrawsThatModel)
{
    AddModels({"golfer_m1", "golfer_f1"});
    ASSERT_NE(GolferColours::Skin("golfer_m1"), GolferColours::Skin("golfer_f1"));
    PlayerReference* golfer = Golfer(0, 0, 0, 0);
    golfer->GetPlayer()->SetModelName("golfer_m1");
    CPlayerSettingsShell* editor = OpenEditor(golfer);
    ASSERT_EQ(editor->GetFigure()->Figure()->GetLook().model, "golfer_m1");
    // The face is drawn in the model's skin.
    const RECT face{641, 305, 646, 309};
    EXPECT_GT(Near(Screen(), face, GolferColours::Skin("golfer_m1")), Size(face) * 8 / 10);
    editor->GetAppearanceTab()->PostCommand(CAppearanceEditorTab::NextModelCommand);
    m_top->RunTick();
    EXPECT_EQ(editor->GetFigure()->Figure()->GetLook().model, "golfer_f1");
    const Canvas canvas = Screen();
    EXPECT_GT(Near(canvas, face, GolferColours::Skin("golfer_f1")), Size(face) * 8 / 10);
    EXPECT_EQ(Near(canvas, face, GolferColours::Skin("golfer_m1")), 0);
}

TEST_F(EditorFigureTest, NothingIsDrawnWithoutAGolferOrOnTheOtherPages)
{
    // The other pages use the middle of the screen for their own controls.
    CPlayerSettingsShell* editor = OpenEditor(Golfer(0, 0, 0, 0));
    ASSERT_TRUE(FigureVisible(editor));
    editor->PostCommand(CPlayerSettingsShell::EquipmentButton);
    m_top->RunTick();
    EXPECT_FALSE(FigureVisible(editor));
    editor->PostCommand(CPlayerSettingsShell::AppearanceButton);
    m_top->RunTick();
    EXPECT_TRUE(FigureVisible(editor));
    editor->OnDone();
    m_top->RunTick();
    m_top->RunTick();

    // A slot without a golfer: the middle of the page stays empty.
    PlayerReference* none = Kept(new PlayerReference());
    editor = OpenEditor(none);
    ASSERT_EQ(editor->GetPlayer(), nullptr);
    EXPECT_FALSE(FigureVisible(editor));
    const Canvas canvas = Screen();
    EXPECT_EQ(Near(canvas, RECT{582, 266, 706, 506}, 0x1E2A44), 0) << "no outline of a figure";
}
} // namespace
