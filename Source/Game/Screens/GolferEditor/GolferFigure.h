#pragma once
// The golfer as the editor shows it: a standing figure in the golfer's clothes, drawn into the
// screen's 2D picture between the rows of clothes arrows (cap by the head, shirt by the chest,
// trousers by the legs, shoes by the feet). The look is worked out from the same texture indexes
// and model the editor stores in the golfer's body record, so what the player sees is what is kept.

#include "EngineTypes/GolferBody.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/GolferSkeleton.h"
#include "Platform/Image/Image.h"

#include <cstdint>
#include <memory>
#include <string>

// Everything the figure is drawn from.
struct GolferLook
{
    std::string model;  // the golfer model's name (its build, skin and hair)
    uint16_t shirt = 0; // texture indexes as the body record keeps them
    uint16_t pants = 0;
    uint16_t cap = 0;
    uint16_t shoes = 0;
    uint16_t arm = 1; // 0: short sleeves (bare forearms), else long sleeves
    bool leftHanded = false;

    bool operator==(const GolferLook& other) const;
    bool operator!=(const GolferLook& other) const { return !(*this == other); }
};

// The frame: the figure drawn into a picture of its own, drawn again only when the look changes.
class GolferFigureFrame : public ImageFrame
{
public:
    enum : int
    {
        Width = 124,
        Height = 240,
    };

    explicit GolferFigureFrame(const POINT& topLeft);
    // Draws the figure again when the look differs from the one shown.
    void SetLook(const GolferLook& look);
    const GolferLook& GetLook() const { return m_look; }
    // How often the figure was drawn into its picture.
    int GetDrawings() const { return m_drawings; }
    const char* KindName() const override { return "GolferFigureFrame"; }

    // Draws a look into a picture of Width x Height (transparent around the figure): the golfer's
    // body (GolferSkeleton) at address, seen from the ball.
    static std::shared_ptr<Picture> DrawFigure(const GolferLook& look);
    // The pose the editor shows, and where a point of the skeleton's frame lies in the picture
    // (before the model's build widens it about the middle line).
    static SwingPose EditorPose();
    static float EditorX(const DXVector3& p);
    static float EditorY(const DXVector3& p);
    static constexpr float kEditorScale = 3.3f;  // pixels an inch
    static constexpr float kEditorGround = 8.0f; // the ground's distance from the picture's bottom

private:
    GolferLook m_look;
    int m_drawings = 0;
};

// The drawn object the editor shows and hides.
class GolferFigure : public ShowAnimate
{
public:
    explicit GolferFigure(const POINT& topLeft);
    GolferFigureFrame* Figure() const { return static_cast<GolferFigureFrame*>(GetFrame(0)); }
    void SetLook(const GolferLook& look);
    const char* KindName() const override { return "GolferFigure"; }
};
