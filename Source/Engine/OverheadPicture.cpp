/*
 * Draws a hole of the loaded course from above into a square texture and converts between its
 * pixels and course positions. GetOverheadView paints the picture and then stores its hole number
 * and layout in one shared state, which the other RenderCommand methods read, so it has to succeed
 * before they give useful answers. The layout ties everything together: Paint, ToMap and ToWorld
 * all go through its left edge, top edge and scale. Course positions are in inches while layouts
 * and hole data are in yards, so conversions sit at each border. QuillRenderTexture stands apart
 * and fills polygons in whatever texture it is handed.
 */
#include "Engine/OverheadPicture.h"

#include "EngineTypes/Course.h"
#include "Platform/CourseData/HolePlan.h"
#include "Platform/CourseData/HoleTerrain.h"
#include "Engine/Commands.h"
#include "Engine/CourseManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// The engine's one overhead picture and what goes with it.
struct OverheadState
{
    std::unique_ptr<CachableTextureC> texture;
    int hole = 0;
    OverheadPicture::Layout layout;
    // The hole and layout above mean something only while this is true.
    bool hasLayout = false;
    int leftBuffer = 0;
    bool previewing = false;
    APosition preview;
};

OverheadState& State()
{
    static OverheadState state;
    return state;
}

CHole* CourseHole(int number)
{
    CCourse* course = CCourseManager::Instance().GetCourse();
    return course ? course->GetHole(number) : nullptr;
}

// Writes the low byte first: 0x7C1F in two bytes becomes 1F, then 7C.
void WriteRaw(uint8_t* at, int bytes, uint32_t value)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}
} // namespace

bool QuillRenderTexture(CachableTextureC*& texture, const QuillVertex* vertices, int count)
{
    if (!vertices || count < 3)
        return false;
    if (!texture)
    {
        // Held here until Create succeeds, so a failure frees it and leaves the caller's pointer
        // null.
        auto made = std::make_unique<CachableTextureC>();
        if (!made->Create(OverheadPicture::kSide, OverheadPicture::kSide, TEXFMT_R5G6B5))
            return false;
        texture = made.release();
    }
    TextureLock lock;
    if (!texture->Lock(lock))
        return false;
    // Taken from the texture itself, since a caller's texture need not have the format made above.
    const int bytes = TextureFormatBytes(texture->GetFormat());
    const uint32_t value = TextureArgbToPixel(texture->GetFormat(), vertices[0].colour);
    std::vector<float> crossings;
    for (int row = 0; row < lock.height; ++row)
    {
        const float y = static_cast<float>(row) + 0.5f;
        crossings.clear();
        for (int i = 0; i < count; ++i)
        {
            const QuillVertex& a = vertices[i];
            const QuillVertex& b = vertices[(i + 1) % count];
            // Counting an end on the line for one side only makes a corner shared by two edges
            // count once, so crossings come in pairs. It also skips level edges, which would
            // divide by zero below.
            if ((a.y <= y) != (b.y <= y))
                crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        uint8_t* line = lock.bits + static_cast<size_t>(row) * lock.pitch;
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
        {
            // Pixels whose centres lie between the two crossings.
            const int from = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5f)));
            // The end is exclusive. Crossings at 2.3 and 5.5 give from 2 and to 5, filling pixels
            // 2 to 4; the centre at 5.5 lies on the right edge and is left out.
            const int to = std::min(lock.width, static_cast<int>(std::ceil(crossings[i + 1] - 0.5f)));
            for (int column = from; column < to; ++column)
                WriteRaw(line + static_cast<size_t>(column) * bytes, bytes, value);
        }
    }
    texture->Unlock();
    return true;
}

namespace OverheadPicture
{
Layout LayoutOf(const CourseData::HoleData& hole)
{
    // The picture is fitted to the line of play and the tees, which the corridor follows.
    std::vector<APosition> line = CHole::BuildHoleLine(hole);
    for (const CourseData::Tee& tee : hole.tees)
        line.push_back(APosition(tee.at.x * CHole::kInchesPerYard, 0.0f, tee.at.z * CHole::kInchesPerYard));
    Layout layout;
    // With nothing to fit, the course origin goes to the middle of the picture at one pixel per
    // yard.
    if (line.empty())
    {
        layout.pixelsPerYard = 1.0f;
        layout.left = -kSide / 2.0f;
        layout.top = kSide / 2.0f;
        return layout;
    }
    float minX = line[0].x, maxX = line[0].x, minZ = line[0].z, maxZ = line[0].z;
    for (const APosition& p : line)
    {
        minX = std::fmin(minX, p.x);
        maxX = std::fmax(maxX, p.x);
        minZ = std::fmin(minZ, p.z);
        maxZ = std::fmax(maxZ, p.z);
    }
    // 256 less two borders of 44 leaves 168 pixels. A span of 400 yards then gets 0.42 pixels per
    // yard, while one of 60 yards would get 2.8 and is held to 2.
    const float room = static_cast<float>(kSide - 2 * kBorder);
    const float spanX = (maxX - minX) / CHole::kInchesPerYard;
    const float spanZ = (maxZ - minZ) / CHole::kInchesPerYard;
    float ppy = kMostPixelsPerYard;
    // A line with no width sets no limit, and the test avoids dividing by zero.
    if (spanX > 0.0f)
        ppy = std::fmin(ppy, room / spanX);
    if (spanZ > 0.0f)
        ppy = std::fmin(ppy, room / spanZ);
    layout.pixelsPerYard = ppy;
    const float half = kSide / 2.0f / ppy;
    layout.left = (minX + maxX) / 2.0f / CHole::kInchesPerYard - half;
    // Rows grow downward while z grows upward, so the top edge is the middle plus half the
    // picture.
    layout.top = (minZ + maxZ) / 2.0f / CHole::kInchesPerYard + half;
    return layout;
}

void ToMap(const Layout& layout, const APosition& position, float scale, int& x, int& y)
{
    const float column = (position.x / CHole::kInchesPerYard - layout.left) * layout.pixelsPerYard;
    const float row = (layout.top - position.z / CHole::kInchesPerYard) * layout.pixelsPerYard;
    x = static_cast<int>(column * scale);
    y = static_cast<int>(row * scale);
}

APosition ToWorld(const Layout& layout, int x, int y)
{
    // The half pixel aims at the pixel's middle, so cutting in ToMap leads back to the same pixel
    // rather than its neighbour.
    const float xYards = layout.left + (static_cast<float>(x) + 0.5f) / layout.pixelsPerYard;
    const float zYards = layout.top - (static_cast<float>(y) + 0.5f) / layout.pixelsPerYard;
    return APosition(xYards * CHole::kInchesPerYard, 0.0f, zYards * CHole::kInchesPerYard);
}

bool Paint(const CourseData::HoleData& hole, int pin, CachableTextureC& texture)
{
    if (!hole.Present())
        return false;
    // Only the pin in use is marked.
    CourseData::HoleData shown = hole;
    // A pin number out of range leaves all the hole's pins in the copy.
    if (pin >= 0 && pin < static_cast<int>(hole.pins.size()))
        shown.pins = {hole.pins[static_cast<size_t>(pin)]};
    const Layout layout = LayoutOf(hole);
    // Drawn at the layout's own scale, so the plan's pixels match the picture's in size.
    const CourseData::HolePlan plan = CourseData::HolePlan::Draw(shown, layout.pixelsPerYard);
    if (!texture.Create(kSide, kSide, kFormat))
        return false;
    TextureLock lock;
    if (!texture.Lock(lock))
        return false;
    uint8_t outside[3];
    CourseData::HolePlan::LieColour(CourseData::Lie::OutOfBounds, outside);
    const int bytes = TextureFormatBytes(kFormat);
    for (int row = 0; row < lock.height; ++row)
        for (int column = 0; column < lock.width; ++column)
        {
            const float x = layout.left + (column + 0.5f) / layout.pixelsPerYard;
            const float z = layout.top - (row + 0.5f) / layout.pixelsPerYard;
            int planColumn = 0, planRow = 0;
            const uint8_t* rgb = outside;
            // Points beyond the plan, or where it is fully transparent, take the out-of-bounds
            // colour.
            if (plan.PixelAt(x, z, planColumn, planRow) && plan.Pixel(planColumn, planRow)[3] != 0)
                rgb = plan.Pixel(planColumn, planRow);
            const uint32_t argb = 0xFF000000u | (static_cast<uint32_t>(rgb[0]) << 16) |
                                  (static_cast<uint32_t>(rgb[1]) << 8) | rgb[2];
            WriteRaw(lock.bits + static_cast<size_t>(row) * lock.pitch + static_cast<size_t>(column) * bytes,
                     bytes, TextureArgbToPixel(kFormat, argb));
        }
    texture.Unlock();
    return true;
}

bool LayoutOfHole(int hole, Layout& layout)
{
    const OverheadState& state = State();
    if (state.hasLayout && state.hole == hole)
    {
        layout = state.layout;
        return true;
    }
    CHole* courseHole = CourseHole(hole);
    if (!courseHole)
        return false;
    layout = LayoutOf(courseHole->Data());
    return true;
}

float GroundHeight(const CHole& hole, const APosition& at)
{
    // The terrain is built anew on each call, which matters to callers asking for many points. It
    // works in yards, hence the conversion both ways.
    const CourseData::HoleTerrain terrain(hole.Data());
    return terrain.HeightAt(at.x / CHole::kInchesPerYard, at.z / CHole::kInchesPerYard) *
           CHole::kInchesPerYard;
}

bool IsPreviewing()
{
    return RenderCommand::IsPreviewCamera();
}

void NotePreview(const APosition& at)
{
    State().preview = at;
}

APosition PreviewPoint()
{
    return State().preview;
}

void Reset()
{
    OverheadState& state = State();
    state.texture.reset();
    state.hole = 0;
    state.hasLayout = false;
    state.leftBuffer = 0;
    state.previewing = false;
    state.preview = APosition();
}
} // namespace OverheadPicture

bool RenderCommand::GetOverheadView(int hole)
{
    CHole* courseHole = CourseHole(hole);
    if (!courseHole)
        return false;
    OverheadState& state = State();
    // The same texture object is repainted and put back even on failure, so a pointer from
    // GetTexture outlives a repaint.
    auto texture = state.texture ? std::move(state.texture) : std::make_unique<CachableTextureC>();
    const bool painted = OverheadPicture::Paint(courseHole->Data(), courseHole->PinNumber(), *texture);
    state.texture = std::move(texture);
    if (!painted)
        return false;
    // Recorded only after painting. A hole without data fails before the texture is touched, so
    // the earlier picture keeps its matching layout.
    state.hole = hole;
    state.layout = OverheadPicture::LayoutOf(courseHole->Data());
    state.hasLayout = true;
    return true;
}

CachableTextureC* RenderCommand::GetTexture()
{
    OverheadState& state = State();
    // The state keeps ownership: callers must not delete the texture, and Reset ends its life.
    return state.texture && state.texture->IsLoaded() ? state.texture.get() : nullptr;
}

void RenderCommand::SetOverheadLeftBuffer(int left)
{
    State().leftBuffer = left;
}

int RenderCommand::GetOverheadLeftBuffer()
{
    return State().leftBuffer;
}

void RenderCommand::GetXYCoordinate(const APosition& position, float scale, int& x, int& y)
{
    const OverheadState& state = State();
    // Without a painted picture both results are zero, which looks the same as the top left
    // corner.
    x = 0;
    y = 0;
    if (state.hasLayout)
        OverheadPicture::ToMap(state.layout, position, scale, x, y);
}
