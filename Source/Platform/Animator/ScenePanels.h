#pragma once
// The interface over the hole as panels: while the hole is drawn under the picture, the screen is
// split into its ground and its panels (see SplitScene), and each is kept as a picture of its own,
// drawn again only when its key moves. A frame in which the swing meter moves draws the meter's
// panel alone, and a frame in which nothing moved draws nothing; the window lays the pictures over
// the hole one after the other (Gl::Presenter::DrawLayers), taking only the new ones.

#include "Platform/Animator/Rasteriser.h"
#include "Platform/Gl/Layer.h"

#include <cstdint>
#include <vector>

class ScenePanelPictures
{
public:
    // Finds the panels of the screen at a size and draws those not kept. With redrawAll every
    // panel is drawn afresh, and one whose pixels differ from those kept (a change its key did
    // not see) is given a new key, so that it is taken again. False when the screen is not shown
    // over the hole (SplitScene): nothing is kept then.
    bool Compose(int width, int height, bool redrawAll = false);
    // The pictures of the last Compose in drawing order, their colours premultiplied by their
    // opacity (so that a picture scaled to the window blends its edges as the one picture would);
    // they stay valid until the next Compose or Clear.
    const std::vector<Gl::Layer>& Layers() const { return m_layers; }
    // How many panels the last Compose drew.
    int PanelsDrawn() const { return m_drawn; }
    // Lets go of every picture kept.
    void Clear();

private:
    struct Kept
    {
        uint64_t sceneKey = 0; // the panel's key as SplitScene found it
        uint64_t shownKey = 0; // the key its picture goes by
        RECT area{0, 0, 0, 0};
        std::vector<uint8_t> rgba; // premultiplied
        bool used = false;
    };

    std::vector<Kept> m_kept;
    std::vector<Gl::Layer> m_layers;
    std::vector<ScenePanel> m_panels;
    int m_drawn = 0;
    uint64_t m_renewals = 0;
};
