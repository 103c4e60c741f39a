/*
 * Turns the drawn objects into a list of picture layers, reusing pictures from earlier calls.
 * Compose splits the scene into panels, looks each up by its scene key, rasterises and
 * premultiplies those it lacks, then drops the pictures that no panel claimed. The layers point
 * into the kept pixels rather than owning a copy, so both lists must change together.
 */
#include "Platform/Animator/ScenePanels.h"

#include "Platform/Utils/Fnv.h"

#include <algorithm>
#include <memory>

namespace
{
std::vector<uint8_t> Premultiplied(const std::vector<uint8_t>& rgba)
{
    std::vector<uint8_t> out(rgba.size());
    // Adding 127 rounds to the nearest value: colour 200 at opacity 128 gives (25600 + 127) / 255
    // = 100.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    {
        const unsigned a = rgba[i + 3];
        for (size_t c = 0; c < 3; ++c)
            out[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
        out[i + 3] = static_cast<uint8_t>(a);
    }
    return out;
}
} // namespace

bool ScenePanelPictures::Compose(int width, int height, bool redrawAll)
{
    m_layers.clear();
    m_drawn = 0;
    const std::vector<Animate*> objects = DrawnObjects();
    if (!SplitScene(objects, width, height, m_panels))
    {
        Clear();
        return false;
    }
    for (Kept& kept : m_kept)
        kept.used = false;
    for (const ScenePanel& panel : m_panels)
    {
        auto found = std::find_if(m_kept.begin(), m_kept.end(),
                                  [&panel](const Kept& kept) { return kept.sceneKey == panel.key; });
        if (found == m_kept.end() || redrawAll)
        {
            auto canvas = panel.ground ? std::make_unique<Canvas>(width, height)
                                       : std::make_unique<Canvas>(width, height, panel.area);
            RasterisePanel(panel, objects, *canvas);
            ++m_drawn;
            std::vector<uint8_t> rgba = Premultiplied(canvas->Pixels());
            if (found == m_kept.end())
            {
                Kept kept;
                kept.sceneKey = panel.key;
                kept.shownKey = panel.key;
                kept.area = canvas->Area();
                kept.rgba = std::move(rgba);
                m_kept.push_back(std::move(kept));
                // The push may have moved the array, which leaves the old iterator invalid.
                found = m_kept.end() - 1;
            }
            else if (found->rgba != rgba)
            {
                // Its key did not see the change: the picture goes by a new key.
                Fnv1a renewed;
                renewed.Add(panel.key);
                // The count goes up with each renewal and Clear leaves it alone, so the hash input
                // does not repeat for a panel key.
                renewed.Add(++m_renewals);
                found->shownKey = renewed.Value();
                found->rgba = std::move(rgba);
            }
        }
        found->used = true;
        Gl::Layer layer;
        // Later pushes and the erase below move the Kept records, but a moved vector hands over
        // its buffer, so this pointer stays good.
        layer.rgba = found->rgba.empty() ? nullptr : found->rgba.data();
        layer.x = found->area.left;
        layer.y = found->area.top;
        layer.width = found->area.right - found->area.left;
        layer.height = found->area.bottom - found->area.top;
        layer.key = found->shownKey;
        m_layers.push_back(layer);
    }
    // Pictures of panels no longer shown go.
    m_kept.erase(std::remove_if(m_kept.begin(), m_kept.end(), [](const Kept& kept) { return !kept.used; }),
                 m_kept.end());
    return true;
}

void ScenePanelPictures::Clear()
{
    m_kept.clear();
    m_layers.clear();
    m_panels.clear();
}
