#include "Platform/Gl/CourseRenderer.h"

#include "Platform/Gl/BallTrail.h"
#include "Platform/Gl/Rain.h"
#include "Platform/Gl/WaterSplash.h"
#include "Platform/Gl/GolferFigure.h"
#include "Platform/Utils/Fnv.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Gl
{
namespace
{
constexpr float kPi = 3.14159265f;
constexpr float kYard = 36.0f;
// The ground's mesh has a corner every this many inches; its colours come from a picture of the
// lies with a texel every kLieStep inches (edges of greens and bunkers stay crisp).
constexpr float kGroundStep = 5.0f * kYard;
constexpr float kLieStep = 0.5f * kYard;
constexpr int kMaxLieTexels = 4096;
// The most bases a run of shadow-casting triangles may have (the shadow shader's arrays).
constexpr int kMaxShadowBases = 4;

ActiveSceneQuery g_activeScene = nullptr;

const char kGroundVertex[] = R"(
in vec3 a_position;
in vec3 a_normal;
uniform mat4 u_viewProj;
out vec3 v_world;
out vec3 v_normal;
void main()
{
    v_world = a_position;
    v_normal = a_normal;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// The lie pictures give each point its colour and what kind of ground it is, softened at the edges
// between lies; the noise picture, at two scales, gives the texture: grass grain everywhere (finest
// on the green), clumps in the rough, grain in the sand, ripples on the water, and broad patches so
// no lie is one flat colour (baked into the lie picture). Mown ground gets the mower's stripes across the
// line of play; the trees' shadows take the sun's direct light away. Far ground fades into the colour of the
// far hills the sky draws along the horizon, so the two meet without a seam. The sky of the day sets
// the light (u_light: the sky's and the sun's, against a fair day's) and the fog (u_fog: its colour
// and density) everything fades into with distance.
const char kGroundFragment[] = R"(
in vec3 v_world;
in vec3 v_normal;
uniform sampler2D u_lies;
uniform sampler2D u_kinds;
uniform sampler2D u_detail;
uniform vec4 u_lieBounds;
uniform vec3 u_sun;
uniform vec3 u_viewer;
uniform vec3 u_far;
uniform vec3 u_haze;
uniform vec3 u_zenith;
uniform vec2 u_light;
uniform vec4 u_fog;
uniform float u_grass;
uniform float u_reflections;
out vec4 o_colour;
void main()
{
    vec2 uv = (v_world.xz - u_lieBounds.xy) * u_lieBounds.zw;
    vec4 lie = texture(u_lies, uv);
    vec4 kind = texture(u_kinds, uv);
    vec4 fine = texture(u_detail, v_world.xz * (1.0 / 160.0));
    float rough = kind.r, sand = kind.g, water = kind.b;
    float grass = (fine.r - 0.5) * mix(0.12, 0.40, rough) + (fine.g - 0.5) * rough * 0.45;
    float grain = (fine.r - 0.5) * 0.22 + (fine.b - 0.5) * 0.10;
    float stripe = clamp(sin(v_world.z * (3.14159265 / 144.0)) * 2.5, -1.0, 1.0) * 0.075 * lie.a;
    float detail = mix(grass * u_grass, grain, sand) * (1.0 - water) + stripe * u_grass;
    vec3 base = lie.rgb * (1.0 + detail);
    // The lip of a bunker a little darker, the edge of the water lighter and its middle rippled.
    float edge = 4.0 * water * (1.0 - water);
    base *= 1.0 - 0.5 * sand * (1.0 - sand);
    base = mix(base, vec3(0.47, 0.70, 0.86), edge * 0.55) + (fine.g - 0.5) * 0.10 * water;
    float direct = max(dot(normalize(v_normal), u_sun), 0.0) * kind.a;
    float light = 0.56 * u_light.x + 0.52 * u_light.y * direct;
    vec3 towards = v_world - u_viewer;
    float away = length(towards);
    vec3 lit = base * light;
    // The sky mirrored in the water, the more the flatter it is seen (a Fresnel term), ruffled by
    // the ripples; where the trees shade the water it mirrors their dark crowns instead.
    if (u_reflections > 0.5 && water > 0.0)
    {
        vec3 look = towards / max(away, 1.0);
        float facing = clamp(-look.y, 0.0, 1.0);
        float up = clamp(-look.y + (fine.g - 0.5) * 0.06, 0.0, 1.0);
        vec3 mirrored = mix(u_haze, u_zenith, sqrt(up));
        mirrored = mix(vec3(0.10, 0.20, 0.11), mirrored, 0.25 + 0.75 * kind.a);
        float grazing = 1.0 - facing;
        float grazing2 = grazing * grazing;
        float fresnel = 0.04 + 0.96 * grazing2 * grazing2 * grazing;
        lit = mix(lit, mirrored, water * min(fresnel, 0.45));
    }
    // The haze of distance, and within a few pixels under the horizon (where a mile of ground
    // lies in a row or two) a fade into the far hills, so the ground's end never shows as an edge.
    float far = clamp((away - 6000.0) / 54000.0, 0.0, 1.0);
    float under = max(-towards.y, 0.0) / away;
    float fade = max(far * sqrt(far), 1.0 - smoothstep(0.0, 0.016, under));
    vec3 seen = mix(lit, u_far, fade);
    o_colour = vec4(mix(seen, u_fog.rgb, 1.0 - exp(-away * u_fog.a)), 1.0);
}
)";

// What stands still may move with time where its vertex says how (a_motion; a mesh without it
// moves nothing): a tree's crown sways in the wind, bending from its foot (x: the square of the
// height's share of the tree, w: the tree's height over 2400 inches); a spectator sways from the
// hips while it waits and jumps and throws its hands up while the gallery cheers (x: the height's
// share of the spectator, z: 0.5 for the body, 1 for a hand). y is the thing's own phase. Only a
// pass drawn with u_moving moves it: what is kept still is drawn with none.
const char kObjectVertex[] = R"(
in vec3 a_position;
in vec3 a_normal;
in vec3 a_colour;
in vec4 a_motion;
uniform mat4 u_viewProj;
uniform float u_moving;
uniform float u_seconds;
uniform vec2 u_sway;
uniform float u_cheer;
out vec3 v_world;
out vec3 v_normal;
out vec3 v_colour;
void main()
{
    vec3 p = a_position;
    if (u_moving > 0.5 && a_motion.z + a_motion.x > 0.0)
    {
        float phase = a_motion.y * 6.2831853;
        if (a_motion.z < 0.25)
        {
            // Leaning with the wind and swinging about the lean, a little across it as well.
            float bend = a_motion.x * a_motion.w * 2400.0;
            float swing = 0.5 + 0.6 * sin(u_seconds * 1.3 + phase) + 0.25 * sin(u_seconds * 2.9 + phase * 1.7);
            float across = 0.3 * sin(u_seconds * 1.1 + phase * 2.3);
            p.xz += bend * (u_sway * swing + vec2(-u_sway.y, u_sway.x) * across);
        }
        else
        {
            p.x += a_motion.x * 2.5 * sin(u_seconds * 1.4 + phase);
            float hop = u_cheer * max(sin(u_seconds * 9.0 + phase), 0.0);
            p.y += 6.0 * hop;
            if (a_motion.z > 0.75)
                p.y += 52.0 * u_cheer * (0.8 + 0.2 * sin(u_seconds * 11.0 + phase));
        }
    }
    v_world = p;
    v_normal = a_normal;
    v_colour = a_colour;
    gl_Position = u_viewProj * vec4(p, 1.0);
}
)";

// A vertex without a normal is drawn in its own colour, unlit (the flag, arrows, lines). What moves
// takes the trees' shadows from the ground it stands on (u_shaded). The day's light and fog as on the
// ground; u_alpha lets a pass be drawn see-through (the rain).
const char kObjectFragment[] = R"(
in vec3 v_world;
in vec3 v_normal;
in vec3 v_colour;
uniform sampler2D u_kinds;
uniform vec4 u_lieBounds;
uniform float u_shaded;
uniform vec3 u_sun;
uniform vec3 u_viewer;
uniform vec3 u_far;
uniform vec2 u_light;
uniform vec4 u_fog;
uniform float u_alpha;
out vec4 o_colour;
void main()
{
    float lit = 1.0;
    if (dot(v_normal, v_normal) > 0.01)
    {
        float sunlight = 1.0;
        if (u_shaded > 0.5)
            sunlight = texture(u_kinds, (v_world.xz - u_lieBounds.xy) * u_lieBounds.zw).a;
        lit = 0.50 * u_light.x + 0.60 * u_light.y * max(dot(normalize(v_normal), u_sun), 0.0) * sunlight;
    }
    float away = length(v_world - u_viewer);
    float far = clamp((away - 6000.0) / 54000.0, 0.0, 1.0);
    vec3 seen = mix(v_colour * lit, u_far, far * sqrt(far));
    o_colour = vec4(mix(seen, u_fog.rgb, 1.0 - exp(-away * u_fog.a)), u_alpha);
}
)";

// The shadow of something that moves: its triangles flattened along the sun's light onto the
// plane of the ground under the base nearest each corner, drawn once a pixel (through the stencil) as a
// darkening that takes away the sun's direct light, less where a tree's shadow has taken it already.
const char kShadowVertex[] = R"(
in vec3 a_position;
uniform int u_bases;
uniform vec4 u_foot[4];  // where each base's light meets the ground (x, z)
uniform vec4 u_plane[4]; // the ground's plane there: its normal, and its distance from the origin
uniform vec3 u_sun;
uniform mat4 u_viewProj;
out vec3 v_world;
void main()
{
    int nearest = 0;
    float best = 1e30;
    for (int i = 0; i < u_bases; ++i)
    {
        vec2 d = a_position.xz - u_foot[i].xy;
        float far = dot(d, d);
        if (far < best)
        {
            best = far;
            nearest = i;
        }
    }
    vec4 plane = u_plane[nearest];
    vec3 onGround = a_position - u_sun * ((dot(plane.xyz, a_position) - plane.w) / dot(plane.xyz, u_sun));
    v_world = onGround;
    gl_Position = u_viewProj * vec4(onGround, 1.0);
}
)";

const char kShadowFragment[] = R"(
in vec3 v_world;
uniform sampler2D u_kinds;
uniform vec4 u_lieBounds;
uniform float u_strength;
out vec4 o_colour;
void main()
{
    float sunlight = texture(u_kinds, (v_world.xz - u_lieBounds.xy) * u_lieBounds.zw).a;
    o_colour = vec4(0.0, 0.0, 0.0, u_strength * sunlight);
}
)";

// One triangle over the whole viewport; each corner's ray from the viewer (the ray of a pixel is
// the blend of the corners', the view being seen from a point) gives the pixel's height over the horizon.
const char kSkyVertex[] = R"(
uniform mat4 u_inverseViewProj;
out vec3 v_ray;
void main()
{
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vec4 nearPoint = u_inverseViewProj * vec4(corner, -1.0, 1.0);
    vec4 farPoint = u_inverseViewProj * vec4(corner, 1.0, 1.0);
    v_ray = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The sky: pale haze at the horizon deepening to blue overhead, soft clouds on a high plane that
// thin out towards the horizon, a glow about the sun, and a low band of far wooded hills along the
// horizon in the colour the far ground fades into, so ground, hills and sky meet without a seam.
// The day's sky gives the colours, how much of the sky the clouds cover (u_clouds: the noise over
// which a cloud begins and over which it is whole, its opacity, the sun's glow) and how much the fog
// hides (u_fog's alpha).
const char kSkyFragment[] = R"(
in vec3 v_ray;
uniform sampler2D u_detail;
uniform vec3 u_haze;
uniform vec3 u_zenith;
uniform vec3 u_far;
uniform vec3 u_sun;
uniform vec4 u_clouds;
uniform vec3 u_cloudShade;
uniform vec3 u_cloudLit;
uniform vec4 u_fog;
out vec4 o_colour;
void main()
{
    vec3 ray = normalize(v_ray);
    float up = max(ray.y, 0.0);
    vec3 colour = mix(u_haze, u_zenith, sqrt(up));
    float glow = max(dot(ray, u_sun), 0.0);
    glow *= glow;
    glow *= glow;
    glow *= glow;
    colour += vec3(0.16, 0.14, 0.08) * u_clouds.w * glow * glow;
    if (up > 0.03)
    {
        vec2 plane = ray.xz / (up + 0.06);
        float noise = texture(u_detail, plane * 0.11 + vec2(0.2, 0.7)).a;
        float cloud = smoothstep(u_clouds.x, u_clouds.y, noise) * smoothstep(0.03, 0.25, up);
        vec3 cloudColour = mix(u_cloudShade, u_cloudLit, smoothstep(0.5, 0.9, cloud));
        colour = mix(colour, cloudColour, cloud * u_clouds.z);
    }
    if (ray.y < 0.045)
    {
        vec2 around = normalize(ray.xz + vec2(1e-6, 0.0));
        float hills = 0.004 + 0.036 * texture(u_detail, around * 0.8 + vec2(0.5, 0.5)).b;
        float hill = 1.0 - smoothstep(hills - 0.006, hills, ray.y);
        colour = mix(colour, u_far * (1.0 - 0.08 * smoothstep(0.0, hills, ray.y)), hill);
    }
    o_colour = vec4(mix(colour, u_fog.rgb, u_fog.a), 1.0);
}
)";

// The skies, in the course page's order. A fair day is the course's usual look; the others change
// its colours, clouds, light, fog and rain from it.
const SkyLook kSkies[] = {
    // Sunny: a deep clear sky, a few small clouds, a bright sun and hard shadows.
    {{0.20f, 0.44f, 0.86f}, {0.76f, 0.86f, 0.95f}, {0.60f, 0.71f, 0.73f}, {0.82f, 0.85f, 0.90f},
     {1.0f, 1.0f, 0.99f}, 0.70f, 0.90f, 0.85f, 1.3f, 1.0f, 1.10f, {0, 0, 0}, 0.0f, 0.0f, 0.0f},
    // Fair: the course's usual day.
    {{0.27f, 0.50f, 0.84f}, {0.80f, 0.88f, 0.94f}, {0.61f, 0.71f, 0.72f}, {0.80f, 0.83f, 0.88f},
     {1.0f, 1.0f, 0.99f}, 0.50f, 0.78f, 0.90f, 1.0f, 1.0f, 1.0f, {0, 0, 0}, 0.0f, 0.0f, 0.0f},
    // Cloudy: more cloud than sky, greyer, the sun through gaps.
    {{0.38f, 0.54f, 0.78f}, {0.80f, 0.85f, 0.90f}, {0.60f, 0.68f, 0.70f}, {0.66f, 0.69f, 0.74f},
     {0.95f, 0.95f, 0.96f}, 0.36f, 0.64f, 0.95f, 0.5f, 0.97f, 0.72f, {0, 0, 0}, 0.0f, 0.0f, 0.0f},
    // Overcast: one grey cover, flat light, faint shadows.
    {{0.60f, 0.63f, 0.68f}, {0.76f, 0.78f, 0.80f}, {0.57f, 0.62f, 0.63f}, {0.58f, 0.60f, 0.64f},
     {0.76f, 0.77f, 0.80f}, 0.05f, 0.50f, 1.0f, 0.0f, 0.88f, 0.22f, {0, 0, 0}, 0.0f, 0.0f, 0.0f},
    // Stormy: low dark slate clouds, a dim light, driving rain that greys the distance.
    {{0.28f, 0.31f, 0.36f}, {0.48f, 0.51f, 0.55f}, {0.38f, 0.43f, 0.45f}, {0.22f, 0.24f, 0.28f},
     {0.42f, 0.44f, 0.49f}, 0.0f, 0.40f, 1.0f, 0.0f, 0.68f, 0.10f, {0.46f, 0.49f, 0.53f}, 4.0e-5f, 0.15f,
     1.0f},
    // Foggy: a white-grey fog that swallows the hole beyond a hundred yards or so.
    {{0.78f, 0.80f, 0.82f}, {0.83f, 0.85f, 0.86f}, {0.74f, 0.77f, 0.78f}, {0.76f, 0.78f, 0.80f},
     {0.86f, 0.87f, 0.88f}, 0.0f, 0.45f, 1.0f, 0.0f, 0.95f, 0.25f, {0.81f, 0.83f, 0.84f}, 3.0e-4f, 0.85f,
     0.0f},
    // Rainy: a grey sky, a softer light, a steady rain, the distance a little hazy.
    {{0.44f, 0.47f, 0.52f}, {0.63f, 0.66f, 0.69f}, {0.50f, 0.56f, 0.58f}, {0.40f, 0.42f, 0.46f},
     {0.62f, 0.64f, 0.68f}, 0.0f, 0.42f, 1.0f, 0.0f, 0.80f, 0.16f, {0.60f, 0.63f, 0.66f}, 2.0e-5f, 0.10f,
     0.6f},
};

GLuint Link(const Api& gl, const char* vertexSource, const char* fragmentSource, std::string& error)
{
    return LinkShaders(gl, vertexSource, fragmentSource, "the course", error,
                       {"a_position", "a_normal", "a_colour", "a_motion"});
}

struct Rgb
{
    float r, g, b;
};

// The colour of each lie, and how it is textured: the roughness of its grass (0 the smooth green,
// 1 the coarsest weeds), sand or water.
struct LieLook
{
    Rgb colour;
    float rough;
    bool mown;
    bool sand;
    bool water;
};

LieLook LookOf(Ground ground)
{
    switch (ground)
    {
    case Ground::Tee:
        return {{0.40f, 0.69f, 0.28f}, 0.20f, true, false, false};
    case Ground::Fairway:
        return {{0.32f, 0.57f, 0.22f}, 0.30f, true, false, false};
    case Ground::Rough:
        return {{0.24f, 0.45f, 0.17f}, 0.75f, false, false, false};
    case Ground::Weeds:
        return {{0.34f, 0.39f, 0.17f}, 1.00f, false, false, false};
    case Ground::Fringe:
        return {{0.38f, 0.66f, 0.26f}, 0.40f, false, false, false};
    case Ground::Green:
        return {{0.47f, 0.82f, 0.34f}, 0.00f, true, false, false};
    case Ground::Bunker:
        return {{0.89f, 0.81f, 0.58f}, 0.00f, false, true, false};
    case Ground::Water:
        return {{0.16f, 0.38f, 0.66f}, 0.00f, false, false, true};
    case Ground::Path:
        // Pale concrete with the grain of its aggregate.
        return {{0.66f, 0.64f, 0.59f}, 0.00f, false, true, false};
    case Ground::OutOfBounds:
    default:
        return {{0.22f, 0.39f, 0.16f}, 0.85f, false, false, false};
    }
}

// A small hash of two integers and a seed, evenly spread over 0 .. 1.
float Hash(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// Value noise that repeats every period cells, at a point measured in cells.
float TilingNoise(float x, float y, int period, uint32_t seed)
{
    const float fx = std::floor(x), fy = std::floor(y);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const auto wrap = [period](float v)
    { return static_cast<uint32_t>(((static_cast<int>(v) % period) + period) % period); };
    const uint32_t x0 = wrap(fx), x1 = wrap(fx + 1.0f), y0 = wrap(fy), y1 = wrap(fy + 1.0f);
    const float a = Hash(x0, y0, seed), b = Hash(x1, y0, seed), c = Hash(x0, y1, seed),
                d = Hash(x1, y1, seed);
    return (a + (b - a) * tx) * (1.0f - ty) + (c + (d - c) * tx) * ty;
}

// The tiling noise picture, kDetailSize square, with its smaller copies for the distance: red a fine
// grain, green clumps, blue broad patches, alpha the clouds' noise (each stretched over 0 .. 255; the
// sky makes clouds of the alpha where it is high, more of them the cloudier the day).
constexpr int kDetailSize = 256;

std::vector<std::vector<uint8_t>> MakeDetail()
{
    const int n = kDetailSize;
    std::vector<float> channels[4];
    const int firstPeriod[4] = {64, 16, 4, 4};
    const int octaves[4] = {2, 3, 5, 6};
    for (int c = 0; c < 4; ++c)
    {
        channels[c].resize(static_cast<size_t>(n) * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
            {
                float sum = 0.0f, amplitude = 1.0f;
                int period = firstPeriod[c];
                for (int o = 0; o < octaves[c] && period <= n; ++o, period *= 2, amplitude *= 0.5f)
                {
                    const float cell = static_cast<float>(n) / static_cast<float>(period);
                    sum += amplitude * TilingNoise(static_cast<float>(x) / cell, static_cast<float>(y) / cell,
                                                   period, static_cast<uint32_t>(c * 16 + o));
                }
                if (c == 0)
                    sum = sum * 0.6f + Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 99u) * 0.9f;
                channels[c][static_cast<size_t>(y) * n + x] = sum;
            }
    }
    std::vector<std::vector<uint8_t>> levels(1, std::vector<uint8_t>(static_cast<size_t>(n) * n * 4));
    for (int c = 0; c < 4; ++c)
    {
        const auto [low, high] = std::minmax_element(channels[c].begin(), channels[c].end());
        const float range = std::max(*high - *low, 1e-6f);
        for (size_t i = 0; i < channels[c].size(); ++i)
        {
            const float v = (channels[c][i] - *low) / range;
            levels[0][i * 4 + c] = static_cast<uint8_t>(std::lround(v * 255.0f));
        }
    }
    // Each smaller copy the average of four texels of the one before.
    for (int size = n / 2; size >= 1; size /= 2)
    {
        const std::vector<uint8_t>& from = levels.back();
        std::vector<uint8_t> to(static_cast<size_t>(size) * size * 4);
        const int fromSize = size * 2;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                for (int c = 0; c < 4; ++c)
                {
                    auto at = [&](int dx, int dy)
                    { return from[(static_cast<size_t>(y * 2 + dy) * fromSize + (x * 2 + dx)) * 4 + c]; };
                    to[(static_cast<size_t>(y) * size + x) * 4 + c] =
                        static_cast<uint8_t>((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4);
                }
        levels.push_back(std::move(to));
    }
    return levels;
}

// Softens a picture of four channels of bytes a texel each way ([1 2 1] across and down), in
// place, with two rows kept aside (a hole's pictures are large: no second copy is made).
void Soften(std::vector<uint8_t>& picture, int width, int height)
{
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> line(row);
    for (int y = 0; y < height; ++y)
    {
        uint8_t* p = &picture[static_cast<size_t>(y) * row];
        std::copy_n(p, row, line.begin());
        for (int x = 0; x < width; ++x)
        {
            const int l = std::max(x - 1, 0) * 4, r = std::min(x + 1, width - 1) * 4;
            for (int c = 0; c < 4; ++c)
                p[x * 4 + c] =
                    static_cast<uint8_t>((line[l + c] + 2 * line[x * 4 + c] + line[r + c] + 2) / 4);
        }
    }
    std::vector<uint8_t> above(picture.begin(), picture.begin() + static_cast<std::ptrdiff_t>(row));
    for (int y = 0; y < height; ++y)
    {
        uint8_t* p = &picture[static_cast<size_t>(y) * row];
        const uint8_t* below = &picture[static_cast<size_t>(std::min(y + 1, height - 1)) * row];
        std::copy_n(p, row, line.begin());
        for (size_t i = 0; i < row; ++i)
            p[i] = static_cast<uint8_t>((above[i] + 2 * line[i] + below[i] + 2) / 4);
        above.swap(line);
    }
}

uint8_t Byte(float value)
{
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// How much of the sun's light reaches a point past a tree (1 all of it): a crown lets a little
// through, and its shadow is soft towards its rim; a trunk's is hard.
float SunPast(const CourseTree& tree, const Vec3f& p, const Vec3f& sun)
{
    float light = 1.0f;
    // The crown, in the space where its ellipsoid is the unit sphere.
    const float r = std::max(tree.canopyRadius, 1.0f), h = std::max(tree.canopyHalf, 1.0f);
    const Vec3f o{(p.x - tree.foot.x) / r, (p.y - tree.foot.y - tree.canopyMiddle) / h,
                  (p.z - tree.foot.z) / r};
    const Vec3f d{sun.x / r, sun.y / h, sun.z / r};
    const float dd = d.x * d.x + d.y * d.y + d.z * d.z;
    const float t = -(o.x * d.x + o.y * d.y + o.z * d.z) / dd;
    if (t > 0.0f)
    {
        const Vec3f c{o.x + d.x * t, o.y + d.y * t, o.z + d.z * t};
        const float miss = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
        if (miss < 1.0f)
        {
            const float s = std::clamp((1.0f - miss) / 0.35f, 0.0f, 1.0f);
            light = 1.0f - 0.88f * s * s * (3.0f - 2.0f * s);
        }
    }
    // The trunk, up to where the crown begins.
    if (sun.y > 0.0f)
    {
        const float top = tree.trunkTop - tree.canopyHalf * 0.5f;
        const float k = (tree.foot.y + std::max(top, 0.0f) - p.y) / sun.y;
        const float ax = p.x - tree.foot.x, az = p.z - tree.foot.z;
        const float hx = sun.x, hz = sun.z;
        const float hh = hx * hx + hz * hz;
        if (hh > 1e-6f)
        {
            const float along = std::clamp(-(ax * hx + az * hz) / hh, 0.0f, std::max(k, 0.0f));
            const float mx = ax + hx * along, mz = az + hz * along;
            if (along > 0.0f && mx * mx + mz * mz < tree.trunkRadius * tree.trunkRadius)
                light = std::min(light, 0.15f);
        }
    }
    return light;
}

// The GL form of the engine's row-vector matrices: its depths of 0 .. 1 become -1 .. 1, and the
// array, read by GL column by column, is the transpose a column vector needs.
void GlViewProjection(const CourseFrame& frame, float out[16])
{
    float m[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k)
                s += frame.view[i][k] * frame.projection[k][j];
            m[i][j] = s;
        }
    for (int i = 0; i < 4; ++i)
        m[i][2] = 2.0f * m[i][2] - m[i][3];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out[i * 4 + j] = m[i][j];
}

// The inverse of a 4 x 4 matrix (as 16 floats); false when it has none.
bool Invert(const float m[16], float out[16])
{
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 8; ++j)
            a[i][j] = j < 4 ? m[i * 4 + j] : (j - 4 == i ? 1.0 : 0.0);
    for (int c = 0; c < 4; ++c)
    {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-12)
            return false;
        for (int j = 0; j < 8; ++j)
            std::swap(a[c][j], a[pivot][j]);
        const double d = a[c][c];
        for (int j = 0; j < 8; ++j)
            a[c][j] /= d;
        for (int r = 0; r < 4; ++r)
            if (r != c)
            {
                const double f = a[r][c];
                for (int j = 0; j < 8; ++j)
                    a[r][j] -= f * a[c][j];
            }
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out[i * 4 + j] = static_cast<float>(a[i][j + 4]);
    return true;
}

// Vertices of lit, coloured objects: position, normal, colour.
// With a list of indices, every vertex is indexed and a crown's corners are shared by the
// triangles about them (each is shaded once).
// With a list of motions, each vertex has its four bytes of motion as well (see the object vertex
// shader), from its place, by the function set for what is being built (none: it stands still).
class Builder
{
public:
    using MotionOf = std::function<uint32_t(const Vec3f&)>;

    explicit Builder(std::vector<float>& out, std::vector<GLuint>* indices = nullptr,
                     std::vector<uint8_t>* motions = nullptr)
        : m_out(out), m_indices(indices), m_motions(motions)
    {
    }
    void SetMotion(MotionOf motion) { m_motion = std::move(motion); }

    void Vertex(const Vec3f& p, const Vec3f& n, const Rgb& c)
    {
        if (m_indices)
            m_indices->push_back(static_cast<GLuint>(m_out.size() / 9));
        Put(p, n, c);
    }
    // A vertex without its index.
    void Put(const Vec3f& p, const Vec3f& n, const Rgb& c)
    {
        m_out.insert(m_out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b});
        if (!m_motions)
            return;
        const uint32_t motion = m_motion ? m_motion(p) : 0u;
        m_motions->insert(m_motions->end(), {static_cast<uint8_t>(motion), static_cast<uint8_t>(motion >> 8),
                                             static_cast<uint8_t>(motion >> 16), static_cast<uint8_t>(motion >> 24)});
    }
    void Triangle(const Vec3f& a, const Vec3f& b, const Vec3f& c, const Vec3f& n, const Rgb& colour)
    {
        Vertex(a, n, colour);
        Vertex(b, n, colour);
        Vertex(c, n, colour);
    }
    // A box standing on its centre of base, turned by a heading (0 faces +z).
    void Box(const Vec3f& base, float halfWidth, float halfDepth, float height, float heading,
             const Rgb& colour)
    {
        const float c = std::cos(heading), s = std::sin(heading);
        auto at = [&](float x, float y, float z) {
            return Vec3f{base.x + x * c + z * s, base.y + y, base.z - x * s + z * c};
        };
        auto dir = [&](float x, float y, float z) { return Vec3f{x * c + z * s, y, -x * s + z * c}; };
        const float w = halfWidth, d = halfDepth, h = height;
        Quad(at(-w, h, -d), at(w, h, -d), at(w, h, d), at(-w, h, d), dir(0, 1, 0), colour);
        Quad(at(-w, 0, d), at(w, 0, d), at(w, h, d), at(-w, h, d), dir(0, 0, 1), colour);
        Quad(at(w, 0, -d), at(-w, 0, -d), at(-w, h, -d), at(w, h, -d), dir(0, 0, -1), colour);
        Quad(at(w, 0, d), at(w, 0, -d), at(w, h, -d), at(w, h, d), dir(1, 0, 0), colour);
        Quad(at(-w, 0, -d), at(-w, 0, d), at(-w, h, d), at(-w, h, -d), dir(-1, 0, 0), colour);
    }
    void Quad(const Vec3f& a, const Vec3f& b, const Vec3f& c, const Vec3f& d, const Vec3f& n,
              const Rgb& colour)
    {
        Triangle(a, b, c, n, colour);
        Triangle(a, c, d, n, colour);
    }
    // An ellipsoid around a centre, with its normals.
    void Ellipsoid(const Vec3f& centre, float radius, float half, const Rgb& colour, int slices = 10,
                   int stacks = 6)
    {
        auto point = [&](int i, int j, Vec3f& n)
        {
            const float theta = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
            const float phi = kPi * static_cast<float>(j) / static_cast<float>(stacks) - kPi / 2.0f;
            const float x = std::cos(phi) * std::sin(theta), y = std::sin(phi),
                        z = std::cos(phi) * std::cos(theta);
            n = {x / radius, y / half, z / radius};
            const float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
            n = {n.x / len, n.y / len, n.z / len};
            return Vec3f{centre.x + x * radius, centre.y + y * half, centre.z + z * radius};
        };
        for (int j = 0; j < stacks; ++j)
            for (int i = 0; i < slices; ++i)
            {
                Vec3f n00, n10, n11, n01;
                Vec3f p00 = point(i, j, n00), p10 = point(i + 1, j, n10), p11 = point(i + 1, j + 1, n11),
                      p01 = point(i, j + 1, n01);
                Vertex(p00, n00, colour);
                Vertex(p10, n10, colour);
                Vertex(p11, n11, colour);
                Vertex(p00, n00, colour);
                Vertex(p11, n11, colour);
                Vertex(p01, n01, colour);
            }
    }
    // An upright cylinder from a base point up a height.
    void Cylinder(const Vec3f& base, float radius, float height, const Rgb& colour, int sides = 6,
                  bool unlit = false)
    {
        for (int i = 0; i < sides; ++i)
        {
            const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
            const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
            const Vec3f s0{std::sin(a0), 0, std::cos(a0)}, s1{std::sin(a1), 0, std::cos(a1)};
            const Vec3f b0{base.x + s0.x * radius, base.y, base.z + s0.z * radius};
            const Vec3f b1{base.x + s1.x * radius, base.y, base.z + s1.z * radius};
            const Vec3f n0 = unlit ? Vec3f{} : s0, n1 = unlit ? Vec3f{} : s1;
            const Vec3f t0{b0.x, base.y + height, b0.z}, t1{b1.x, base.y + height, b1.z};
            Vertex(b0, n0, colour);
            Vertex(b1, n1, colour);
            Vertex(t1, n1, colour);
            Vertex(b0, n0, colour);
            Vertex(t1, n1, colour);
            Vertex(t0, n0, colour);
        }
    }

    // A tree's crown: an ellipsoid made lumpy, as leaves are, its colour darker towards the bottom
    // and the inside (where less of the sky's light gets in). The same seed makes the same lumps.
    void Crown(const Vec3f& centre, float radius, float half, const Rgb& colour, uint32_t seed,
               int slices = 9, int stacks = 6)
    {
        auto point = [&](int i, int j, Vec3f& n, Rgb& c)
        {
            const float theta = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
            const float phi = kPi * static_cast<float>(j) / static_cast<float>(stacks) - kPi / 2.0f;
            const float x = std::cos(phi) * std::sin(theta), y = std::sin(phi),
                        z = std::cos(phi) * std::cos(theta);
            const bool pole = j == 0 || j == stacks;
            const float lump = 0.80f + 0.20f * Hash(pole ? 0u : static_cast<uint32_t>(i % slices),
                                                    static_cast<uint32_t>(j), seed);
            n = {x / radius, y / half, z / radius};
            const float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
            n = {n.x / len, n.y / len, n.z / len};
            const float shade = (0.62f + 0.30f * (y * 0.5f + 0.5f)) * (0.78f + 0.22f * lump);
            c = {colour.r * shade, colour.g * shade, colour.b * shade};
            return Vec3f{centre.x + x * radius * lump, centre.y + y * half * lump,
                         centre.z + z * radius * lump};
        };
        if (m_indices)
        {
            const GLuint first = static_cast<GLuint>(m_out.size() / 9);
            for (int j = 0; j <= stacks; ++j)
                for (int i = 0; i <= slices; ++i)
                {
                    Vec3f n;
                    Rgb c;
                    const Vec3f p = point(i, j, n, c);
                    Put(p, n, c);
                }
            auto at = [&](int i, int j) { return first + static_cast<GLuint>(j * (slices + 1) + i); };
            for (int j = 0; j < stacks; ++j)
                for (int i = 0; i < slices; ++i)
                    m_indices->insert(m_indices->end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j),
                                                         at(i + 1, j + 1), at(i, j + 1)});
            return;
        }
        for (int j = 0; j < stacks; ++j)
            for (int i = 0; i < slices; ++i)
            {
                Vec3f n00, n10, n11, n01;
                Rgb c00, c10, c11, c01;
                const Vec3f p00 = point(i, j, n00, c00), p10 = point(i + 1, j, n10, c10),
                            p11 = point(i + 1, j + 1, n11, c11), p01 = point(i, j + 1, n01, c01);
                Vertex(p00, n00, c00);
                Vertex(p10, n10, c10);
                Vertex(p11, n11, c11);
                Vertex(p00, n00, c00);
                Vertex(p11, n11, c11);
                Vertex(p01, n01, c01);
            }
    }
    // An upright cone from a base circle to a point, its underside closed; darker at the bottom.
    void Cone(const Vec3f& base, float radius, float height, const Rgb& colour, int sides = 9)
    {
        const float slope = radius / height;
        const Vec3f tip{base.x, base.y + height, base.z};
        const Rgb low{colour.r * 0.62f, colour.g * 0.62f, colour.b * 0.62f};
        for (int i = 0; i < sides; ++i)
        {
            const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
            const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
            const float am = (a0 + a1) / 2.0f;
            auto normal = [slope](float a)
            {
                const float len = std::sqrt(1.0f + slope * slope);
                return Vec3f{std::sin(a) / len, slope / len, std::cos(a) / len};
            };
            const Vec3f b0{base.x + std::sin(a0) * radius, base.y, base.z + std::cos(a0) * radius};
            const Vec3f b1{base.x + std::sin(a1) * radius, base.y, base.z + std::cos(a1) * radius};
            Vertex(b0, normal(a0), low);
            Vertex(b1, normal(a1), low);
            Vertex(tip, normal(am), colour);
            Vertex(b0, Vec3f{0, -1, 0}, low);
            Vertex(base, Vec3f{0, -1, 0}, low);
            Vertex(b1, Vec3f{0, -1, 0}, low);
        }
    }
    // How many floats are written so far.
    size_t Size() const { return m_out.size(); }

private:
    std::vector<float>& m_out;
    std::vector<GLuint>* m_indices;
    std::vector<uint8_t>* m_motions;
    MotionOf m_motion;
};

// Four bytes of motion: x, y, z, w each 0 .. 1.
uint32_t PackMotion(float x, float y, float z, float w)
{
    return static_cast<uint32_t>(Byte(x)) | static_cast<uint32_t>(Byte(y)) << 8 |
           static_cast<uint32_t>(Byte(z)) << 16 | static_cast<uint32_t>(Byte(w)) << 24;
}

const Vec3f kUnlit{0.0f, 0.0f, 0.0f};
} // namespace

const SkyLook& LookOfSky(Sky sky)
{
    const int index = static_cast<int>(sky) - static_cast<int>(Sky::Sunny);
    const int count = static_cast<int>(sizeof(kSkies) / sizeof(kSkies[0]));
    return kSkies[index >= 0 && index < count ? index : static_cast<int>(Sky::Fair) - 1];
}

bool FrameMovesWithTime(const CourseFrame& frame)
{
    return Rains(frame.sky) || frame.swayingTrees > 0 || (frame.gallery && frame.livelySpectators > 0);
}

void SetActiveSceneQuery(ActiveSceneQuery query)
{
    g_activeScene = query;
}

ICourseScene* ActiveScene()
{
    return g_activeScene ? g_activeScene() : nullptr;
}

// What is done of a hole's preparation and what its next part takes. Every part computes what the
// one-step build computed, in the same order, so a hole cut into parts is the same hole.
struct CourseRenderer::HoleWork
{
    enum class Part
    {
        Heights,     // a row of the ground's grid of heights
        Ground,      // the ground's mesh
        Skirt,       // the plain ground beyond the plan
        Trees,       // one tree, in detail and plainly
        Standing,    // the walls and the tee markers, and the standing mesh handed to the driver
        Shade,       // the size of the lie pictures and the trees that may shade each square
        Lies,        // a row of the lie pictures
        SoftenLies,  // the colours' edges blended
        SoftenKinds, // the kinds' and the shadows' edges blended
        UploadLies,  // the colours handed to the driver
        UploadKinds, // the kinds handed to the driver
    };
    std::shared_ptr<const CourseHole> hole;
    Vec3f sun;
    Part part = Part::Heights;
    int next = 0;  // the row or the tree the next part takes
    int parts = 0; // how many parts the whole work has
    bool liesOnly = false;
    std::vector<float> standing; // the standing mesh's vertices so far
    std::vector<uint8_t> motions; // and their motions
    // The lie pictures: their size, texels and what may shade them.
    float minX = 0.0f, minZ = 0.0f, stepX = 1.0f, stepZ = 1.0f, cell = 1.0f;
    int texW = 0, texH = 0, cellsX = 1, cellsZ = 1;
    std::vector<std::vector<const CourseTree*>> near;
    std::vector<uint8_t> lies, kinds;
};

CourseRenderer::CourseRenderer(const Api& api) : m_gl(api) {}

CourseRenderer::~CourseRenderer()
{
    ReleaseHole();
    for (Mesh* mesh : {&m_moving, &m_lines, &m_rain})
    {
        if (mesh->buffer)
            m_gl.DeleteBuffers(1, &mesh->buffer);
        if (mesh->vertexArray)
            m_gl.DeleteVertexArrays(1, &mesh->vertexArray);
    }
    if (m_emptyArray)
        m_gl.DeleteVertexArrays(1, &m_emptyArray);
    for (GLuint program : {m_groundProgram, m_objectProgram, m_skyProgram, m_shadowProgram})
        if (program)
            m_gl.DeleteProgram(program);
    if (m_detailTexture)
        m_gl.DeleteTextures(1, &m_detailTexture);
    if (m_target)
        m_gl.DeleteFramebuffers(1, &m_target);
    if (m_targetColour)
        m_gl.DeleteTextures(1, &m_targetColour);
    if (m_targetDepth)
        m_gl.DeleteRenderbuffers(1, &m_targetDepth);
    if (m_still)
        m_gl.DeleteFramebuffers(1, &m_still);
    if (m_stillColour)
        m_gl.DeleteTextures(1, &m_stillColour);
    if (m_stillDepth)
        m_gl.DeleteRenderbuffers(1, &m_stillDepth);
}

bool CourseRenderer::Init(std::string& error)
{
    m_groundProgram = Link(m_gl, kGroundVertex, kGroundFragment, error);
    if (!m_groundProgram)
        return false;
    m_objectProgram = Link(m_gl, kObjectVertex, kObjectFragment, error);
    if (!m_objectProgram)
        return false;
    m_skyProgram = Link(m_gl, kSkyVertex, kSkyFragment, error);
    if (!m_skyProgram)
        return false;
    m_shadowProgram = Link(m_gl, kShadowVertex, kShadowFragment, error);
    if (!m_shadowProgram)
        return false;
    m_gl.GenVertexArrays(1, &m_emptyArray);
    // Texture units: 0 the lies, 1 the kinds of ground, 2 the noise.
    m_gl.UseProgram(m_groundProgram);
    m_gl.Uniform1i(m_gl.GetUniformLocation(m_groundProgram, "u_lies"), 0);
    m_gl.Uniform1i(m_gl.GetUniformLocation(m_groundProgram, "u_kinds"), 1);
    m_gl.Uniform1i(m_gl.GetUniformLocation(m_groundProgram, "u_detail"), 2);
    m_gl.UseProgram(m_objectProgram);
    m_gl.Uniform1i(m_gl.GetUniformLocation(m_objectProgram, "u_kinds"), 1);
    m_gl.UseProgram(m_shadowProgram);
    m_gl.Uniform1i(m_gl.GetUniformLocation(m_shadowProgram, "u_kinds"), 1);
    m_gl.UseProgram(m_skyProgram);
    m_gl.Uniform1i(m_gl.GetUniformLocation(m_skyProgram, "u_detail"), 2);

    const std::vector<std::vector<uint8_t>> detail = MakeDetail();
    m_gl.GenTextures(1, &m_detailTexture);
    m_gl.BindTexture(GL_TEXTURE_2D, m_detailTexture);
    m_gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t level = 0; level < detail.size(); ++level)
    {
        const int size = kDetailSize >> level;
        m_gl.TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, size, size, 0, GL_RGBA,
                        GL_UNSIGNED_BYTE, detail[level].data());
    }
    m_gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    GLenum status = m_gl.GetError();
    if (status != GL_NO_ERROR)
    {
        error = "OpenGL error " + std::to_string(status) + " while setting up the course renderer";
        return false;
    }
    return true;
}

bool CourseRenderer::MakeTarget(int width, int height)
{
    if (m_target && width == m_targetWidth && height == m_targetHeight)
        return true;
    if (!m_target)
    {
        m_gl.GenFramebuffers(1, &m_target);
        m_gl.GenTextures(1, &m_targetColour);
        m_gl.GenRenderbuffers(1, &m_targetDepth);
    }
    m_gl.BindTexture(GL_TEXTURE_2D, m_targetColour);
    m_gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Depth, and a stencil that lets each pixel of ground be shadowed once.
    m_gl.BindRenderbuffer(GL_RENDERBUFFER, m_targetDepth);
    m_gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    m_gl.BindFramebuffer(GL_FRAMEBUFFER, m_target);
    m_gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_targetColour, 0);
    m_gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_targetDepth);
    if (m_gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return false;
    m_targetWidth = width;
    m_targetHeight = height;
    return true;
}

bool CourseRenderer::MakeStillTarget(int width, int height)
{
    if (m_still && width == m_stillWidth && height == m_stillHeight)
        return true;
    m_stillKept = false;
    if (!m_still)
    {
        m_gl.GenFramebuffers(1, &m_still);
        m_gl.GenTextures(1, &m_stillColour);
        m_gl.GenRenderbuffers(1, &m_stillDepth);
    }
    m_gl.BindTexture(GL_TEXTURE_2D, m_stillColour);
    m_gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_gl.BindRenderbuffer(GL_RENDERBUFFER, m_stillDepth);
    m_gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    m_gl.BindFramebuffer(GL_FRAMEBUFFER, m_still);
    m_gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_stillColour, 0);
    m_gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_stillDepth);
    if (m_gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        m_stillWidth = m_stillHeight = 0;
        return false;
    }
    m_stillWidth = width;
    m_stillHeight = height;
    return true;
}

void CourseRenderer::Upload(Mesh& mesh, const std::vector<float>& vertices, int floatsPerVertex)
{
    if (!mesh.vertexArray)
    {
        m_gl.GenVertexArrays(1, &mesh.vertexArray);
        m_gl.GenBuffers(1, &mesh.buffer);
        m_gl.BindVertexArray(mesh.vertexArray);
        m_gl.BindBuffer(GL_ARRAY_BUFFER, mesh.buffer);
        const GLsizei stride = static_cast<GLsizei>(floatsPerVertex * sizeof(float));
        m_gl.EnableVertexAttribArray(0);
        m_gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        m_gl.EnableVertexAttribArray(1);
        m_gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                 reinterpret_cast<const void*>(3 * sizeof(float)));
        if (floatsPerVertex >= 9)
        {
            m_gl.EnableVertexAttribArray(2);
            m_gl.VertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                                     reinterpret_cast<const void*>(6 * sizeof(float)));
        }
    }
    m_gl.BindBuffer(GL_ARRAY_BUFFER, mesh.buffer);
    m_gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                    vertices.empty() ? nullptr : vertices.data(), GL_DYNAMIC_DRAW);
    mesh.count = static_cast<int>(vertices.size() / static_cast<size_t>(floatsPerVertex));
}

void CourseRenderer::UploadMotions(Mesh& mesh, const std::vector<uint8_t>& motions)
{
    if (!mesh.motionBuffer)
        m_gl.GenBuffers(1, &mesh.motionBuffer);
    m_gl.BindVertexArray(mesh.vertexArray);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, mesh.motionBuffer);
    m_gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(motions.size()), motions.empty() ? nullptr : motions.data(),
                    GL_STATIC_DRAW);
    m_gl.EnableVertexAttribArray(3);
    m_gl.VertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, 4, nullptr);
    m_gl.BindVertexArray(0);
}

void CourseRenderer::DrawMesh(const Mesh& mesh, GLenum mode)
{
    if (mesh.count <= 0)
        return;
    m_gl.BindVertexArray(mesh.vertexArray);
    if (mesh.indexBuffer)
        m_gl.DrawElements(mode, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    else
        m_gl.DrawArrays(mode, 0, mesh.count);
}

void CourseRenderer::ReleaseHole()
{
    for (Mesh* mesh : {&m_ground, &m_skirt, &m_standing})
    {
        if (mesh->buffer)
            m_gl.DeleteBuffers(1, &mesh->buffer);
        if (mesh->indexBuffer)
            m_gl.DeleteBuffers(1, &mesh->indexBuffer);
        if (mesh->motionBuffer)
            m_gl.DeleteBuffers(1, &mesh->motionBuffer);
        if (mesh->vertexArray)
            m_gl.DeleteVertexArrays(1, &mesh->vertexArray);
        *mesh = Mesh();
    }
    for (GLuint* texture : {&m_lieTexture, &m_kindTexture})
    {
        if (*texture)
            m_gl.DeleteTextures(1, texture);
        *texture = 0;
    }
    m_heights.clear();
    m_cols = m_rows = 0;
    m_treeRuns.clear();
    m_standingIndices.clear();
    m_wallsFirst = 0;
    m_spectatorsFirst = 0;
    m_spectatorRuns.clear();
    m_hole.reset();
    m_work.reset();
}

float CourseRenderer::MeshHeightAt(float x, float z) const
{
    if (m_heights.empty())
        return m_hole ? m_hole->HeightAt(x, z) : 0.0f;
    const float gx = std::clamp((x - m_gridMinX) / m_gridDx, 0.0f, static_cast<float>(m_cols));
    const float gz = std::clamp((z - m_gridMinZ) / m_gridDz, 0.0f, static_cast<float>(m_rows));
    const int i = std::min(static_cast<int>(gx), m_cols - 1), j = std::min(static_cast<int>(gz), m_rows - 1);
    const float u = gx - static_cast<float>(i), v = gz - static_cast<float>(j);
    auto h = [this](int a, int b) { return m_heights[static_cast<size_t>(b) * (m_cols + 1) + a]; };
    // The mesh's two triangles of a cell: (i, j), (i+1, j), (i+1, j+1) and (i, j), (i+1, j+1), (i, j+1).
    if (u >= v)
        return h(i, j) + (h(i + 1, j) - h(i, j)) * u + (h(i + 1, j + 1) - h(i + 1, j)) * v;
    return h(i, j) + (h(i, j + 1) - h(i, j)) * v + (h(i + 1, j + 1) - h(i, j + 1)) * u;
}

Vec3f CourseRenderer::MeshNormalAt(float x, float z) const
{
    const float e = 12.0f;
    const float nx = (MeshHeightAt(x - e, z) - MeshHeightAt(x + e, z)) / (2.0f * e);
    const float nz = (MeshHeightAt(x, z - e) - MeshHeightAt(x, z + e)) / (2.0f * e);
    const float len = std::sqrt(nx * nx + 1.0f + nz * nz);
    return {nx / len, 1.0f / len, nz / len};
}

void CourseRenderer::BakeLies(const Vec3f& sun)
{
    m_work = std::make_unique<HoleWork>();
    m_work->hole = m_hole;
    m_work->sun = sun;
    m_work->liesOnly = true;
    m_work->part = HoleWork::Part::Shade;
    while (!DoHolePart())
    {
    }
}

void CourseRenderer::BeginHole(std::shared_ptr<const CourseHole> hole, const Vec3f& sun)
{
    ReleaseHole();
    m_work = std::make_unique<HoleWork>();
    m_work->hole = std::move(hole);
    m_work->sun = sun;
    m_workParts = 0;
    const CourseHole& plan = *m_work->hole;
    const float minX = std::min(plan.minX, plan.maxX), maxX = std::max(plan.minX, plan.maxX);
    const float minZ = std::min(plan.minZ, plan.maxZ), maxZ = std::max(plan.minZ, plan.maxZ);
    const float width = std::max(maxX - minX, kGroundStep), depth = std::max(maxZ - minZ, kGroundStep);
    // The ground: a grid of heights with normals from their differences, as triangles.
    const int cols = std::max(1, static_cast<int>(std::ceil(width / kGroundStep)));
    const int rows = std::max(1, static_cast<int>(std::ceil(depth / kGroundStep)));
    m_heights.assign(static_cast<size_t>(cols + 1) * (rows + 1), 0.0f);
    m_cols = cols;
    m_rows = rows;
    m_gridMinX = minX;
    m_gridMinZ = minZ;
    m_gridDx = width / static_cast<float>(cols);
    m_gridDz = depth / static_cast<float>(rows);
    // A row of heights each, the ground and the skirt, a tree each, the standing mesh, the shade, a
    // row of the lie pictures each, two softenings and two uploads.
    const int texH = std::clamp(static_cast<int>(std::ceil(depth / kLieStep)) + 2, 4, kMaxLieTexels);
    m_work->parts = (rows + 1) + 2 + static_cast<int>(plan.trees.size()) + 1 + 1 + texH + 2 + 2;
}

float CourseRenderer::PreparedShare() const
{
    if (!m_work || m_work->liesOnly || m_work->parts <= 0)
        return 1.0f;
    return std::min(1.0f, static_cast<float>(m_workParts) / static_cast<float>(m_work->parts));
}

void CourseRenderer::FinishHole()
{
    if (!m_work->liesOnly)
    {
        m_hole = m_work->hole;
        ++m_meshBuilds;
    }
    m_work.reset();
}

bool CourseRenderer::DoHolePart()
{
    HoleWork& work = *m_work;
    const CourseHole& hole = *work.hole;
    if (!work.liesOnly)
        ++m_workParts;
    using Part = HoleWork::Part;
    switch (work.part)
    {
    case Part::Heights:
    {
        const int j = work.next;
        for (int i = 0; i <= m_cols; ++i)
            m_heights[static_cast<size_t>(j) * (m_cols + 1) + i] = hole.HeightAt(
                m_gridMinX + static_cast<float>(i) * m_gridDx, m_gridMinZ + static_cast<float>(j) * m_gridDz);
        if (++work.next > m_rows)
        {
            work.part = Part::Ground;
            work.next = 0;
        }
        return false;
    }
    case Part::Ground:
        BuildGround(hole);
        work.part = Part::Skirt;
        return false;
    case Part::Skirt:
        BuildSkirt(hole);
        m_standingIndices.clear();
        m_treeRuns.clear();
        work.part = hole.trees.empty() ? Part::Standing : Part::Trees;
        return false;
    case Part::Trees:
        BuildTree(hole.trees[static_cast<size_t>(work.next)], work.standing, work.motions);
        if (static_cast<size_t>(++work.next) >= hole.trees.size())
        {
            work.part = Part::Standing;
            work.next = 0;
        }
        return false;
    case Part::Standing:
        BuildStanding(hole, work.standing, work.motions);
        std::vector<float>().swap(work.standing);
        std::vector<uint8_t>().swap(work.motions);
        work.part = Part::Shade;
        return false;
    case Part::Shade:
        ShadeLies(work);
        work.part = Part::Lies;
        work.next = 0;
        return false;
    case Part::Lies:
        BakeLieRow(work, work.next);
        if (++work.next >= work.texH)
            work.part = Part::SoftenLies;
        return false;
    case Part::SoftenLies:
        // Edges between lies blend over a yard or so instead of stepping, and shadows soften.
        Soften(work.lies, work.texW, work.texH);
        work.part = Part::SoftenKinds;
        return false;
    case Part::SoftenKinds:
        Soften(work.kinds, work.texW, work.texH);
        work.part = Part::UploadLies;
        return false;
    case Part::UploadLies:
        UploadLies(work, false);
        work.part = Part::UploadKinds;
        return false;
    case Part::UploadKinds:
        UploadLies(work, true);
        FinishHole();
        return true;
    }
    return false;
}

void CourseRenderer::ShadeLies(HoleWork& work)
{
    const CourseHole& hole = *work.hole;
    const Vec3f& sun = work.sun;
    const float minX = std::min(hole.minX, hole.maxX), maxX = std::max(hole.minX, hole.maxX);
    const float minZ = std::min(hole.minZ, hole.maxZ), maxZ = std::max(hole.minZ, hole.maxZ);
    const float width = std::max(maxX - minX, kGroundStep), depth = std::max(maxZ - minZ, kGroundStep);

    // The lie pictures; their outermost texels are what lies beyond the plan (the plain ground).
    const int texW = std::clamp(static_cast<int>(std::ceil(width / kLieStep)) + 2, 4, kMaxLieTexels);
    const int texH = std::clamp(static_cast<int>(std::ceil(depth / kLieStep)) + 2, 4, kMaxLieTexels);
    const float stepX = width / static_cast<float>(texW - 2), stepZ = depth / static_cast<float>(texH - 2);

    // The trees whose shadows may fall on each square of the plan, found once.
    const float cell = 16.0f * kYard;
    const int cellsX = std::max(1, static_cast<int>(std::ceil((width + 2.0f * stepX) / cell)));
    const int cellsZ = std::max(1, static_cast<int>(std::ceil((depth + 2.0f * stepZ) / cell)));
    std::vector<std::vector<const CourseTree*>> near(static_cast<size_t>(cellsX) * cellsZ);
    if (sun.y > 0.05f)
        for (const CourseTree& tree : hole.trees)
        {
            // From the foot to past the shadow of the crown's top, and the crown's reach about it.
            const float top = tree.canopyMiddle + tree.canopyHalf;
            const float sx = -sun.x / sun.y * top, sz = -sun.z / sun.y * top;
            const float reach = tree.canopyRadius + tree.trunkRadius;
            const float x0 = std::min(tree.foot.x, tree.foot.x + sx) - reach - minX + stepX;
            const float x1 = std::max(tree.foot.x, tree.foot.x + sx) + reach - minX + stepX;
            const float z0 = std::min(tree.foot.z, tree.foot.z + sz) - reach - minZ + stepZ;
            const float z1 = std::max(tree.foot.z, tree.foot.z + sz) + reach - minZ + stepZ;
            for (int cz = std::max(0, static_cast<int>(z0 / cell));
                 cz <= std::min(cellsZ - 1, static_cast<int>(z1 / cell)); ++cz)
                for (int cx = std::max(0, static_cast<int>(x0 / cell));
                     cx <= std::min(cellsX - 1, static_cast<int>(x1 / cell)); ++cx)
                    near[static_cast<size_t>(cz) * cellsX + cx].push_back(&tree);
        }
    work.minX = minX;
    work.minZ = minZ;
    work.stepX = stepX;
    work.stepZ = stepZ;
    work.cell = cell;
    work.texW = texW;
    work.texH = texH;
    work.cellsX = cellsX;
    work.cellsZ = cellsZ;
    work.near = std::move(near);
    work.lies.assign(static_cast<size_t>(texW) * texH * 4, 0);
    work.kinds.assign(work.lies.size(), 0);
}

void CourseRenderer::BakeLieRow(HoleWork& work, int j)
{
    const CourseHole& hole = *work.hole;
    const int texW = work.texW, texH = work.texH, cellsX = work.cellsX, cellsZ = work.cellsZ;
    const float minX = work.minX, minZ = work.minZ, stepX = work.stepX, stepZ = work.stepZ, cell = work.cell;
    for (int i = 0; i < texW; ++i)
    {
        const float x = minX + (static_cast<float>(i) - 0.5f) * stepX;
        const float z = minZ + (static_cast<float>(j) - 0.5f) * stepZ;
        Ground ground = Ground::OutOfBounds;
        if (i > 0 && j > 0 && i < texW - 1 && j < texH - 1)
            ground = hole.GroundAt(x, z);
        const LieLook look = LookOf(ground);
        // Broad patches of lighter and darker grass, some twenty yards across, where the grass
        // is left to grow (the green is one even surface).
        const float patch = look.rough < 0.25f ? 1.0f
                                               : 0.94f + 0.12f * TilingNoise(x / (20.0f * kYard),
                                                                             z / (20.0f * kYard), 4096, 77u);
        uint8_t* p = &work.lies[(static_cast<size_t>(j) * texW + i) * 4];
        p[0] = Byte(look.colour.r * patch);
        p[1] = Byte(look.colour.g * patch);
        p[2] = Byte(look.colour.b * patch);
        p[3] = look.mown ? 255 : 0;
        float sunlight = 1.0f;
        const int cx = std::clamp(static_cast<int>((x - minX + stepX) / cell), 0, cellsX - 1);
        const int cz = std::clamp(static_cast<int>((z - minZ + stepZ) / cell), 0, cellsZ - 1);
        const std::vector<const CourseTree*>& trees = work.near[static_cast<size_t>(cz) * cellsX + cx];
        if (!trees.empty())
        {
            const Vec3f at{x, MeshHeightAt(x, z), z};
            for (const CourseTree* tree : trees)
                sunlight *= SunPast(*tree, at, work.sun);
        }
        uint8_t* k = &work.kinds[(static_cast<size_t>(j) * texW + i) * 4];
        k[0] = Byte(look.rough);
        k[1] = look.sand ? 255 : 0;
        k[2] = look.water ? 255 : 0;
        k[3] = Byte(sunlight);
    }
}

void CourseRenderer::UploadLies(HoleWork& work, bool kinds)
{
    const int texW = work.texW, texH = work.texH;
    GLuint* texture = kinds ? &m_kindTexture : &m_lieTexture;
    if (!*texture)
        m_gl.GenTextures(1, texture);
    m_gl.BindTexture(GL_TEXTURE_2D, *texture);
    m_gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The kinds are shares and the sunlight, soft over a texel or two: sixteen steps of each,
    // filtered between texels, look the same as 256 and hold half the memory. The colours keep
    // their eight bits (the grass's broad patches are a few steps of them).
    const GLint format = kinds ? GL_RGBA4 : GL_RGBA8;
    m_gl.TexImage2D(GL_TEXTURE_2D, 0, format, texW, texH, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    (kinds ? work.kinds : work.lies).data());
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (!kinds)
        return;
    // Texel i covers minX + (i - 1) * step .. minX + i * step.
    m_lieBounds[0] = work.minX - work.stepX;
    m_lieBounds[1] = work.minZ - work.stepZ;
    m_lieBounds[2] = 1.0f / (work.stepX * static_cast<float>(texW));
    m_lieBounds[3] = 1.0f / (work.stepZ * static_cast<float>(texH));
    m_bakedSun = work.sun;
}

CourseRenderer::LiePictureSize CourseRenderer::LiePictures() const
{
    LiePictureSize size;
    if (!m_lieTexture || !m_kindTexture || !m_gl.GetTexLevelParameteriv)
        return size;
    auto bits = [this](GLuint texture)
    {
        m_gl.BindTexture(GL_TEXTURE_2D, texture);
        int sum = 0;
        for (GLenum channel : {GL_TEXTURE_RED_SIZE, GL_TEXTURE_GREEN_SIZE, GL_TEXTURE_BLUE_SIZE, GL_TEXTURE_ALPHA_SIZE})
        {
            GLint value = 0;
            m_gl.GetTexLevelParameteriv(GL_TEXTURE_2D, 0, channel, &value);
            sum += value;
        }
        return sum;
    };
    size.kindBits = bits(m_kindTexture);
    size.colourBits = bits(m_lieTexture);
    m_gl.GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size.width);
    m_gl.GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size.height);
    m_gl.BindTexture(GL_TEXTURE_2D, 0);
    return size;
}

float CourseRenderer::GridHeight(int i, int j) const
{
    i = std::clamp(i, 0, m_cols);
    j = std::clamp(j, 0, m_rows);
    return m_heights[static_cast<size_t>(j) * (m_cols + 1) + i];
}

void CourseRenderer::BuildGround(const CourseHole& hole)
{
    const float minX = std::min(hole.minX, hole.maxX), minZ = std::min(hole.minZ, hole.maxZ);
    const int cols = m_cols, rows = m_rows;
    const float dx = m_gridDx, dz = m_gridDz;
    auto height = [this](int i, int j) { return GridHeight(i, j); };
    auto vertex = [&](std::vector<float>& out, int i, int j)
    {
        const float nx = (height(i - 1, j) - height(i + 1, j)) / (2.0f * dx);
        const float nz = (height(i, j - 1) - height(i, j + 1)) / (2.0f * dz);
        const float len = std::sqrt(nx * nx + 1.0f + nz * nz);
        out.insert(out.end(), {minX + static_cast<float>(i) * dx, height(i, j),
                               minZ + static_cast<float>(j) * dz, nx / len, 1.0f / len, nz / len});
    };
    std::vector<float> ground;
    ground.reserve(static_cast<size_t>(cols + 1) * (rows + 1) * 6);
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i)
            vertex(ground, i, j);
    Upload(m_ground, ground, 6);
    std::vector<GLuint> indices;
    indices.reserve(static_cast<size_t>(cols) * rows * 6);
    auto corner = [cols](int i, int j) { return static_cast<GLuint>(j * (cols + 1) + i); };
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i)
            indices.insert(indices.end(), {corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j),
                                           corner(i + 1, j + 1), corner(i, j + 1)});
    m_gl.BindVertexArray(m_ground.vertexArray);
    m_gl.GenBuffers(1, &m_ground.indexBuffer);
    m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ground.indexBuffer);
    m_gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                    indices.data(), GL_STATIC_DRAW);
    m_ground.indexCount = static_cast<int>(indices.size());
}

void CourseRenderer::BuildSkirt(const CourseHole& hole)
{
    const float minX = std::min(hole.minX, hole.maxX), maxX = std::max(hole.minX, hole.maxX);
    const float minZ = std::min(hole.minZ, hole.maxZ), maxZ = std::max(hole.minZ, hole.maxZ);
    const int cols = m_cols, rows = m_rows;
    const float dx = m_gridDx, dz = m_gridDz;
    auto height = [this](int i, int j) { return GridHeight(i, j); };
    // Beyond the plan a plain ground runs out towards the horizon from the plan's edge.
    std::vector<std::pair<int, int>> edge;
    for (int i = 0; i < cols; ++i)
        edge.emplace_back(i, 0);
    for (int j = 0; j < rows; ++j)
        edge.emplace_back(cols, j);
    for (int i = cols; i > 0; --i)
        edge.emplace_back(i, rows);
    for (int j = rows; j > 0; --j)
        edge.emplace_back(0, j);
    const float centreX = (minX + maxX) / 2.0f, centreZ = (minZ + maxZ) / 2.0f;
    const float reach = 4000.0f * kYard;
    std::vector<float> skirt;
    auto edgePoint = [&](size_t k, bool outer)
    {
        const auto [i, j] = edge[k % edge.size()];
        float x = minX + static_cast<float>(i) * dx, z = minZ + static_cast<float>(j) * dz;
        float y = height(i, j);
        if (outer)
        {
            const float ox = x - centreX, oz = z - centreZ;
            const float len = std::max(std::sqrt(ox * ox + oz * oz), 1.0f);
            x += ox / len * reach;
            z += oz / len * reach;
        }
        skirt.insert(skirt.end(), {x, y, z, 0.0f, 1.0f, 0.0f});
    };
    for (size_t k = 0; k < edge.size(); ++k)
    {
        edgePoint(k, false);
        edgePoint(k + 1, false);
        edgePoint(k + 1, true);
        edgePoint(k, false);
        edgePoint(k + 1, true);
        edgePoint(k, true);
    }
    Upload(m_skirt, skirt, 6);
}

// Trees of a few kinds, each a little different in colour and shape, each made twice: in detail,
// and plainly for when it is far away. Every kind keeps within the tree's trunk and canopy as the
// ball meets them.
void CourseRenderer::BuildTree(const CourseTree& tree, std::vector<float>& standing, std::vector<uint8_t>& motions)
{
    Builder build(standing, &m_standingIndices, &motions);
    const uint32_t seed = static_cast<uint32_t>(std::lround(tree.foot.x * 7.0f)) * 31u +
                          static_cast<uint32_t>(std::lround(tree.foot.z * 3.0f));
    // In the wind the tree bends from its foot, its top the furthest: by the square of the height's
    // share of the tree, each tree at its own moment.
    const float tall = std::max(tree.canopyMiddle + tree.canopyHalf, 1.0f);
    const float swayPhase = Hash(seed, 23u, 11u);
    build.SetMotion(
        [&tree, tall, swayPhase](const Vec3f& p)
        {
            const float share = std::clamp((p.y - tree.foot.y) / tall, 0.0f, 1.0f);
            return PackMotion(share * share, swayPhase, 0.0f, std::min(tall / 2400.0f, 1.0f));
        });
    const float pick = Hash(seed, 17u, 5u), tint = 0.88f + 0.24f * Hash(seed, 3u, 9u);
    const Vec3f top{tree.foot.x, tree.foot.y + tree.canopyMiddle, tree.foot.z};
    const float r = tree.canopyRadius, h = tree.canopyHalf;
    TreeRun run;
    run.centre = top;
    run.radius = std::max(r, tree.canopyMiddle + h);
    run.crown = r;
    for (int plain = 0; plain < 2; ++plain)
    {
        const size_t start = m_standingIndices.size();
        const int sides = plain ? 4 : 6;
        if (pick < 0.30f)
        {
            // A conifer: a dark trunk and three stacked cones up to a point.
            const float bottom = tree.canopyMiddle - h * 0.95f, height = tree.canopyMiddle + h - bottom;
            const Rgb needles{0.10f * tint, 0.30f * tint, 0.17f * tint};
            build.Cylinder(tree.foot, tree.trunkRadius, bottom + height * 0.3f, Rgb{0.33f, 0.22f, 0.14f},
                           sides);
            if (plain)
                build.Cone(Vec3f{tree.foot.x, tree.foot.y + bottom, tree.foot.z}, r * 0.9f, height, needles,
                           6);
            else
                for (int tier = 0; tier < 3; ++tier)
                {
                    const float from = bottom + height * 0.28f * static_cast<float>(tier);
                    const float scale = 1.0f - 0.24f * static_cast<float>(tier);
                    build.Cone(Vec3f{tree.foot.x, tree.foot.y + from, tree.foot.z}, r * 0.95f * scale,
                               height * (0.55f - 0.06f * static_cast<float>(tier)), needles);
                }
        }
        else if (pick < 0.45f)
        {
            // A birch: a pale trunk and a light, loose crown.
            build.Cylinder(tree.foot, tree.trunkRadius * 0.8f, tree.trunkTop, Rgb{0.86f, 0.84f, 0.78f},
                           sides);
            const Rgb leaves{0.33f * tint, 0.53f * tint, 0.20f * tint};
            build.Crown(top, r * 0.9f, h * 0.95f, leaves, seed, plain ? 6 : 9, plain ? 4 : 6);
            if (!plain)
                build.Crown(Vec3f{top.x + r * 0.3f, top.y - h * 0.35f, top.z - r * 0.2f}, r * 0.5f, h * 0.6f,
                            leaves, seed + 1u, 8, 5);
        }
        else if (pick < 0.58f)
        {
            // A poplar: a dark, dense, smooth crown.
            build.Cylinder(tree.foot, tree.trunkRadius, tree.trunkTop * 0.7f, Rgb{0.38f, 0.28f, 0.18f},
                           sides);
            build.Crown(top, r * 0.85f, h * 0.98f, Rgb{0.18f * tint, 0.42f * tint, 0.16f * tint}, seed,
                        plain ? 6 : 9, plain ? 4 : 6);
        }
        else
        {
            // A broad-leaved tree: a crown of a few lobes about the middle, a lobe on top.
            build.Cylinder(tree.foot, tree.trunkRadius, tree.trunkTop, Rgb{0.40f, 0.28f, 0.17f}, sides);
            const Rgb leaves{0.16f * tint, 0.39f * tint, 0.14f * tint};
            if (plain)
                build.Crown(top, r * 0.98f, h * 0.92f, leaves, seed, 7, 4);
            else
            {
                build.Crown(top, r * 0.92f, h * 0.9f, leaves, seed);
                for (int lobe = 0; lobe < 3; ++lobe)
                {
                    const float a =
                        2.0f * kPi *
                        (static_cast<float>(lobe) / 3.0f + Hash(seed, 7u, static_cast<uint32_t>(lobe)));
                    build.Crown(Vec3f{top.x + std::sin(a) * r * 0.45f, top.y - h * 0.15f,
                                      top.z + std::cos(a) * r * 0.45f},
                                r * 0.55f, h * 0.6f, leaves, seed + 2u + static_cast<uint32_t>(lobe), 7, 5);
                }
                build.Crown(Vec3f{top.x, top.y + h * 0.35f, top.z}, r * 0.45f, h * 0.5f,
                            Rgb{leaves.r * 1.1f, leaves.g * 1.1f, leaves.b * 1.1f}, seed + 9u, 7, 5);
            }
        }
        (plain ? run.plainFirst : run.first) = static_cast<GLuint>(start);
        (plain ? run.plainCount : run.count) = static_cast<GLuint>(m_standingIndices.size() - start);
    }
    m_treeRuns.push_back(run);
}

namespace
{
// A spectator of the gallery into the standing mesh, with the motions that let it sway and cheer.
void BuildSpectator(const CourseSpectator& spectator, Builder& build)
{
    // Simple figures read at the distance a gallery is seen from: legs, a body, arms hanging at the
    // sides and a head, facing the play.
    const float h = std::max(spectator.height, 40.0f);
    const float c = std::cos(spectator.heading), s = std::sin(spectator.heading);
    auto at = [&](float right, float up, float ahead)
    {
        return Vec3f{spectator.at.x + right * c + ahead * s, spectator.at.y + up, spectator.at.z - right * s + ahead * c};
    };
    auto colour = [](uint32_t rgb)
    {
        return Rgb{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                   static_cast<float>(rgb & 0xFF) / 255.0f};
    };
    const float phase = Hash(static_cast<uint32_t>(std::lround(spectator.at.x)),
                             static_cast<uint32_t>(std::lround(spectator.at.z)), 41u);
    const float feet = spectator.at.y;
    auto body = [feet, h, phase](const Vec3f& p)
    { return PackMotion(std::clamp((p.y - feet) / h, 0.0f, 1.0f), phase, 0.5f, 0.0f); };
    // The hands are the ends of the arms below the waist: they go up when the gallery cheers.
    auto arm = [feet, h, phase](const Vec3f& p)
    {
        const float share = std::clamp((p.y - feet) / h, 0.0f, 1.0f);
        return PackMotion(share, phase, share < 0.6f ? 1.0f : 0.5f, 0.0f);
    };
    build.SetMotion(body);
    const Rgb trousers = colour(spectator.trousers), shirt = colour(spectator.shirt), skin = colour(spectator.skin);
    for (float side : {-2.8f, 2.8f})
        build.Cylinder(at(side, 0.0f, 0.0f), 2.6f, h * 0.47f, trousers, 4);
    build.Box(at(0.0f, h * 0.47f, 0.0f), 7.0f, 4.5f, h * 0.33f, spectator.heading, shirt);
    build.Ellipsoid(at(0.0f, h * 0.88f, 0.0f), 4.2f, 5.0f, skin, 6, 4);
    build.SetMotion(arm);
    for (float side : {-9.0f, 9.0f})
        build.Cylinder(at(side, h * 0.45f, 0.0f), 1.8f, h * 0.34f, shirt, 4);
    build.SetMotion(nullptr);
}
} // namespace

void CourseRenderer::BuildStanding(const CourseHole& hole, std::vector<float>& standing,
                                   std::vector<uint8_t>& motions)
{
    Builder build(standing, &m_standingIndices, &motions);
    m_wallsFirst = static_cast<GLuint>(m_standingIndices.size());
    for (const CourseWall& wall : hole.walls)
    {
        const float wx = wall.to.x - wall.from.x, wz = wall.to.z - wall.from.z;
        const float length = std::sqrt(wx * wx + wz * wz);
        if (length <= 0.0f)
            continue;
        const Vec3f mid{(wall.from.x + wall.to.x) / 2.0f, std::min(wall.from.y, wall.to.y),
                        (wall.from.z + wall.to.z) / 2.0f};
        build.Box(mid, 9.0f, length / 2.0f, wall.height + std::fabs(wall.from.y - wall.to.y),
                  std::atan2(wx, wz), Rgb{0.62f, 0.58f, 0.52f});
    }
    // The tee markers, drawn with the walls (always, however far).
    for (const CourseMarker& marker : hole.markers)
    {
        const Rgb paint{static_cast<float>((marker.colour >> 16) & 0xFF) / 255.0f,
                        static_cast<float>((marker.colour >> 8) & 0xFF) / 255.0f,
                        static_cast<float>(marker.colour & 0xFF) / 255.0f};
        build.Ellipsoid(Vec3f{marker.at.x, marker.at.y + 3.0f, marker.at.z}, 4.5f, 4.0f, paint, 8, 5);
    }
    // The gallery, each spectator a run of its own (drawn only in a round that has a gallery).
    m_spectatorsFirst = static_cast<GLuint>(m_standingIndices.size());
    m_spectatorRuns.clear();
    for (const CourseSpectator& spectator : hole.spectators)
    {
        const GLuint first = static_cast<GLuint>(m_standingIndices.size());
        BuildSpectator(spectator, build);
        m_spectatorRuns.push_back({first, static_cast<GLuint>(m_standingIndices.size()) - first, spectator.at});
    }
    Upload(m_standing, standing, 9);
    UploadMotions(m_standing, motions);
    // The indices drawn are chosen every frame (DrawStanding).
    m_gl.BindVertexArray(m_standing.vertexArray);
    m_gl.GenBuffers(1, &m_standing.indexBuffer);
    m_standing.indexCount = 0;
}

void CourseRenderer::BuildMoving(const CourseFrame& frame)
{
    std::vector<float> triangles;
    std::vector<float> lines;
    Builder build(triangles);
    auto distance = [&frame](const Vec3f& p)
    {
        const float x = p.x - frame.viewer.x, y = p.y - frame.viewer.y, z = p.z - frame.viewer.z;
        return std::sqrt(x * x + y * y + z * z);
    };
    auto groundAt = [this](float x, float z, float fallback)
    { return m_hole ? m_hole->HeightAt(x, z) : fallback; };

    m_casters.clear();
    // Each run of triangles from a mark to the end casts its shadow, each corner from the base
    // nearest it (the shadow pass takes the first kMaxShadowBases).
    auto cast = [&](size_t firstFloat, const std::vector<Vec3f>& bases)
    {
        const int first = static_cast<int>(firstFloat / 9),
                  count = static_cast<int>(build.Size() / 9) - first;
        if (count > 0 && !bases.empty())
            m_casters.push_back(Caster{first, count, bases});
    };

    if (frame.hasPin)
    {
        // The cup (4.25 inches across) on the green, lying on the ground as its mesh has it, with a
        // pale ring of the liner's rim. Beyond thirty-five yards it grows so it stays in sight.
        const float far = distance(frame.pin);
        const float scale = std::clamp(far / (25.0f * kYard), 1.0f, 12.0f);
        const float cup = 2.125f * std::max(1.0f, scale * 0.7f);
        const Vec3f normal = MeshNormalAt(frame.pin.x, frame.pin.z);
        auto onGreen = [&](float across, float along, float lift)
        {
            const float x = frame.pin.x + across, z = frame.pin.z + along;
            const float base = m_hole ? MeshHeightAt(frame.pin.x, frame.pin.z) : frame.pin.y;
            // On the plane of the ground at the cup.
            const float y = base - (normal.x * across + normal.z * along) / std::max(normal.y, 0.2f);
            return Vec3f{x, y + lift, z};
        };
        const int segments = 16;
        for (int i = 0; i < segments; ++i)
        {
            const float a0 = 2.0f * kPi * static_cast<float>(i) / segments;
            const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / segments;
            const float lift = std::max(0.3f, far * 0.0004f);
            const Vec3f centre = onGreen(0.0f, 0.0f, lift);
            build.Triangle(centre, onGreen(std::sin(a0) * cup, std::cos(a0) * cup, lift),
                           onGreen(std::sin(a1) * cup, std::cos(a1) * cup, lift), kUnlit,
                           Rgb{0.05f, 0.07f, 0.04f});
            const float rim = cup * 0.86f;
            build.Quad(onGreen(std::sin(a0) * rim, std::cos(a0) * rim, lift * 1.2f),
                       onGreen(std::sin(a0) * cup, std::cos(a0) * cup, lift * 1.2f),
                       onGreen(std::sin(a1) * cup, std::cos(a1) * cup, lift * 1.2f),
                       onGreen(std::sin(a1) * rim, std::cos(a1) * rim, lift * 1.2f), kUnlit,
                       Rgb{0.80f, 0.80f, 0.76f});
        }
        // The flagstick, seven feet tall and three quarters of an inch thick (never thinner than a
        // pixel or so); beyond twenty-five yards stick and flag grow so a player can find the flag
        // from the tee.
        const size_t mark = build.Size();
        const float stick = 84.0f * scale;
        build.Cylinder(frame.pin, std::max(0.375f, far * 0.0013f), stick, Rgb{0.96f, 0.96f, 0.92f}, 4, true);
        const Vec3f top{frame.pin.x, frame.pin.y + stick, frame.pin.z};
        const float flagW = 22.0f * scale, flagH = 15.0f * scale;
        // The flag flies towards +x, seen from both sides.
        const Vec3f a = top, b{top.x + flagW, top.y - flagH / 2.0f, top.z}, c{top.x, top.y - flagH, top.z};
        const Rgb red{0.90f, 0.12f, 0.10f};
        build.Triangle(a, b, c, kUnlit, red);
        const Vec3f b2{top.x, top.y - flagH / 2.0f, top.z + flagW};
        build.Triangle(a, b2, c, kUnlit, red);
        cast(mark, {frame.pin});
    }
    const size_t golfersMark = build.Size();

    // Each golfer in its posed body (GolferFigure.cpp).
    for (const CourseGolfer& golfer : frame.golfers)
        BuildGolferFigure(golfer, triangles, frame.golferDetail);
    m_golferTriangles = static_cast<int>((build.Size() - golfersMark) / 27);

    // Everything the golfers drew casts its shadow, each corner from the golfer nearest it.
    if (!frame.golfers.empty())
    {
        std::vector<Vec3f> feet;
        for (const CourseGolfer& golfer : frame.golfers)
            feet.push_back(golfer.at);
        cast(golfersMark, feet);
    }
    for (const Vec3f& ball : frame.balls)
    {
        // Never smaller than a few pixels, so the ball can be followed far away; larger or smaller
        // as the player's ball size says.
        const float radius = std::max(0.84f, distance(ball) * 0.006f) * std::clamp(frame.ballScale, 0.25f, 4.0f);
        const size_t mark = build.Size();
        build.Ellipsoid(Vec3f{ball.x, ball.y + radius, ball.z}, radius, radius, Rgb{1.0f, 1.0f, 1.0f}, 8, 5);
        cast(mark, {ball});
    }

    for (const CourseArrow& arrow : frame.arrows)
    {
        // Flat on the ground, following its rise and fall: a shaft and a head.
        const float sx = std::sin(arrow.heading), sz = std::cos(arrow.heading);
        const float lift = std::max(1.0f, distance(arrow.at) * 0.002f);
        const Rgb yellow{1.0f, 0.85f, 0.10f};
        auto on = [&](float along, float across)
        {
            const float x = arrow.at.x + sx * along + sz * across;
            const float z = arrow.at.z + sz * along - sx * across;
            return Vec3f{x, groundAt(x, z, arrow.at.y) + lift, z};
        };
        const float shaftEnd = arrow.length * 0.75f, halfShaft = 9.0f, halfHead = 22.0f;
        const int pieces = 8;
        for (int k = 0; k < pieces; ++k)
        {
            const float a0 = 18.0f + (shaftEnd - 18.0f) * static_cast<float>(k) / pieces;
            const float a1 = 18.0f + (shaftEnd - 18.0f) * static_cast<float>(k + 1) / pieces;
            build.Quad(on(a0, -halfShaft), on(a1, -halfShaft), on(a1, halfShaft), on(a0, halfShaft), kUnlit,
                       yellow);
        }
        build.Triangle(on(shaftEnd, -halfHead), on(arrow.length, 0.0f), on(shaftEnd, halfHead), kUnlit,
                       yellow);
    }

    auto line = [&lines](const Vec3f& a, const Vec3f& b, const Rgb& c)
    {
        lines.insert(lines.end(),
                     {a.x, a.y, a.z, 0, 0, 0, c.r, c.g, c.b, b.x, b.y, b.z, 0, 0, 0, c.r, c.g, c.b});
    };
    // The flight's trail, a ribbon that reads in a small window (BallTrail.cpp).
    BuildBallTrail(frame.trace, frame.viewer, triangles);
    // A ball gone into the water splashes where it went in (WaterSplash.cpp).
    for (const CourseSplash& splash : frame.splashes)
        BuildWaterSplash(splash, frame.viewer, triangles);

    if (frame.grid)
    {
        // A yard-square grid twenty yards across around the ball, following the ground's rise
        // and fall, so a player reads the slope from how its lines bend.
        const int half = 10;
        // High enough over the ground that its straight pieces stay above the mesh between corners.
        const float lift = 3.0f;
        const Rgb colour{0.93f, 0.96f, 0.90f};
        for (int k = -half; k <= half; ++k)
            for (int m = -half; m < half; ++m)
            {
                const float x0 = frame.gridCentre.x + static_cast<float>(m) * kYard;
                const float x1 = x0 + kYard;
                const float z = frame.gridCentre.z + static_cast<float>(k) * kYard;
                line(Vec3f{x0, groundAt(x0, z, frame.gridCentre.y) + lift, z},
                     Vec3f{x1, groundAt(x1, z, frame.gridCentre.y) + lift, z}, colour);
                const float xs = frame.gridCentre.x + static_cast<float>(k) * kYard;
                const float z0 = frame.gridCentre.z + static_cast<float>(m) * kYard;
                const float z1 = z0 + kYard;
                line(Vec3f{xs, groundAt(xs, z0, frame.gridCentre.y) + lift, z0},
                     Vec3f{xs, groundAt(xs, z1, frame.gridCentre.y) + lift, z1}, colour);
            }
    }
    Upload(m_moving, triangles, 9);
    Upload(m_lines, lines, 9);
    std::vector<float> rain;
    BuildRain(frame, rain);
    Upload(m_rain, rain, 9);
}

void CourseRenderer::SetSkyUniforms(GLuint program, const SkyLook& look)
{
    // Each program takes the ones its shaders have (a missing uniform's place is -1, which GL
    // ignores).
    auto vec3 = [&](const char* name, const Vec3f& v)
    { m_gl.Uniform3f(m_gl.GetUniformLocation(program, name), v.x, v.y, v.z); };
    vec3("u_zenith", look.zenith);
    vec3("u_haze", look.haze);
    vec3("u_far", look.far);
    vec3("u_cloudShade", look.cloudShade);
    vec3("u_cloudLit", look.cloudLit);
    m_gl.Uniform4f(m_gl.GetUniformLocation(program, "u_clouds"), look.cloudFrom, look.cloudTo, look.cloudOpacity,
                   look.glow);
    m_gl.Uniform2f(m_gl.GetUniformLocation(program, "u_light"), look.ambient, look.direct);
    // The sky's own fog is how much of it the fog hides; the ground's and the objects', the fog's
    // density.
    m_gl.Uniform4f(m_gl.GetUniformLocation(program, "u_fog"), look.fog.x, look.fog.y, look.fog.z,
                   program == m_skyProgram ? look.fogSky : look.fogDensity);
}

void CourseRenderer::DrawStanding(const CourseFrame& frame, const float viewProj[16], Standing which)
{
    if (!m_standing.vertexArray)
        return;
    // The trees in view, nearest first (so the depth test spares the pixels of those behind),
    // each in detail while its crown is more than some thirty pixels across, plainly when further.
    struct Seen
    {
        float distance;
        const TreeRun* run;
        bool onScreen; // its crown's middle is in the picture (not only some of it, beside the view)
    };
    std::vector<Seen> seen;
    seen.reserve(m_treeRuns.size());
    // Measured at 800 x 600, whatever the size drawn, so every size shows the same trees.
    const float focal = std::fabs(frame.projection[1][1]) * 300.0f;
    for (const TreeRun& run : m_treeRuns)
    {
        const Vec3f& c = run.centre;
        // Clip coordinates of the middle; out of view when the whole of it is outside a side.
        float clip[4];
        for (int k = 0; k < 4; ++k)
            clip[k] = viewProj[k] * c.x + viewProj[4 + k] * c.y + viewProj[8 + k] * c.z + viewProj[12 + k];
        const float reachX =
            run.radius * (std::fabs(viewProj[0]) + std::fabs(viewProj[4]) + std::fabs(viewProj[8]) + 1.0f);
        const float reachY =
            run.radius * (std::fabs(viewProj[1]) + std::fabs(viewProj[5]) + std::fabs(viewProj[9]) + 1.0f);
        if (clip[3] < -run.radius || clip[0] - clip[3] > reachX || -clip[0] - clip[3] > reachX ||
            clip[1] - clip[3] > reachY || -clip[1] - clip[3] > reachY)
            continue;
        const float dx = c.x - frame.viewer.x, dy = c.y - frame.viewer.y, dz = c.z - frame.viewer.z;
        const bool onScreen = clip[3] > 0.0f && std::fabs(clip[0]) < clip[3] && std::fabs(clip[1]) < clip[3];
        seen.push_back(Seen{std::sqrt(dx * dx + dy * dy + dz * dz), &run, onScreen});
    }
    std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
    // What moves with time is drawn apart from what is kept still: the trees nearest the viewer of
    // those drawn in detail (as many as the player's animated trees), and the spectators nearest
    // it (as many as the animated gallery lets move).
    std::vector<GLuint>& still = m_frameIndices;
    std::vector<GLuint>& lively = m_livelyIndices;
    still.clear();
    lively.clear();
    int swaying = std::max(frame.swayingTrees, 0);
    m_swayingDrawn = 0;
    auto take = [this](std::vector<GLuint>& into, GLuint first, GLuint count)
    { into.insert(into.end(), m_standingIndices.begin() + first, m_standingIndices.begin() + first + count); };
    for (const Seen& s : seen)
    {
        const bool plain = s.run->crown * focal < 30.0f * std::max(s.distance, 1.0f) ||
                           (frame.treeDetailDistance >= 0.0f && s.distance > frame.treeDetailDistance);
        // Only a tree seen in the picture sways: one beside or behind the viewer would take a
        // swaying tree's place for nothing.
        const bool sways = !plain && s.onScreen && swaying > 0;
        if (sways)
        {
            --swaying;
            ++m_swayingDrawn;
        }
        if (plain)
            take(still, s.run->plainFirst, s.run->plainCount);
        else
            take(sways ? lively : still, s.run->first, s.run->count);
    }
    take(still, m_wallsFirst, m_spectatorsFirst - m_wallsFirst);
    m_movingSpectatorsDrawn = 0;
    m_spectatorsDrawn = 0;
    if (frame.gallery && !m_spectatorRuns.empty())
    {
        std::vector<std::pair<float, const SpectatorRun*>> near;
        near.reserve(m_spectatorRuns.size());
        for (const SpectatorRun& run : m_spectatorRuns)
        {
            const float dx = run.at.x - frame.viewer.x, dy = run.at.y - frame.viewer.y, dz = run.at.z - frame.viewer.z;
            near.emplace_back(dx * dx + dy * dy + dz * dz, &run);
        }
        std::sort(near.begin(), near.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        const size_t moving = static_cast<size_t>(std::max(frame.livelySpectators, 0));
        for (size_t i = 0; i < near.size(); ++i)
        {
            take(i < moving ? lively : still, near[i].second->first, near[i].second->count);
            m_movingSpectatorsDrawn += i < moving ? 1 : 0;
            ++m_spectatorsDrawn;
        }
    }
    m_standingTrianglesDrawn = static_cast<int>((still.size() + lively.size()) / 3);
    const bool drawStill = which != Standing::Lively, drawLively = which != Standing::Still;
    // One upload of what this pass draws: the still indices, then the lively ones.
    std::vector<GLuint>& drawn = m_drawnIndices;
    drawn.clear();
    if (drawStill)
        drawn.insert(drawn.end(), still.begin(), still.end());
    const size_t livelyFrom = drawn.size();
    if (drawLively)
        drawn.insert(drawn.end(), lively.begin(), lively.end());
    if (drawn.empty())
        return;
    m_gl.BindVertexArray(m_standing.vertexArray);
    m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_standing.indexBuffer);
    m_gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(drawn.size() * sizeof(GLuint)), drawn.data(),
                    GL_STREAM_DRAW);
    const GLint moving = m_gl.GetUniformLocation(m_objectProgram, "u_moving");
    if (livelyFrom > 0)
    {
        m_gl.Uniform1f(moving, 0.0f);
        m_gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(livelyFrom), GL_UNSIGNED_INT, nullptr);
    }
    if (drawn.size() > livelyFrom)
    {
        m_gl.Uniform1f(moving, 1.0f);
        m_gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(drawn.size() - livelyFrom), GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(livelyFrom * sizeof(GLuint)));
        m_gl.Uniform1f(moving, 0.0f);
    }
}

void CourseRenderer::DrawShadows(const float viewProj[16], const Vec3f& sun, const SkyLook& look)
{
    if (m_casters.empty() || sun.y <= 0.05f)
        return;
    m_gl.UseProgram(m_shadowProgram);
    m_gl.UniformMatrix4fv(m_gl.GetUniformLocation(m_shadowProgram, "u_viewProj"), 1, GL_FALSE, viewProj);
    m_gl.Uniform4f(m_gl.GetUniformLocation(m_shadowProgram, "u_lieBounds"), m_lieBounds[0], m_lieBounds[1],
                   m_lieBounds[2], m_lieBounds[3]);
    // As dark as the sun's direct light is strong: faint under a grey sky.
    m_gl.Uniform1f(m_gl.GetUniformLocation(m_shadowProgram, "u_strength"), std::min(0.40f * look.direct, 0.45f));
    m_gl.Uniform3f(m_gl.GetUniformLocation(m_shadowProgram, "u_sun"), sun.x, sun.y, sun.z);
    const GLint bases = m_gl.GetUniformLocation(m_shadowProgram, "u_bases");
    GLint feet[kMaxShadowBases], planes[kMaxShadowBases];
    for (int i = 0; i < kMaxShadowBases; ++i)
    {
        feet[i] = m_gl.GetUniformLocation(m_shadowProgram, ("u_foot[" + std::to_string(i) + "]").c_str());
        planes[i] = m_gl.GetUniformLocation(m_shadowProgram, ("u_plane[" + std::to_string(i) + "]").c_str());
    }
    m_gl.Enable(GL_BLEND);
    m_gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    m_gl.DepthMask(GL_FALSE);
    m_gl.Enable(GL_STENCIL_TEST);
    m_gl.StencilFunc(GL_EQUAL, 0, 0xFF);
    m_gl.StencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    m_gl.Enable(GL_POLYGON_OFFSET_FILL);
    m_gl.PolygonOffset(-2.0f, -8.0f);
    m_gl.BindVertexArray(m_moving.vertexArray);
    for (const Caster& caster : m_casters)
    {
        int used = 0;
        for (const Vec3f& base : caster.bases)
        {
            if (used == kMaxShadowBases)
                break;
            // Where the light through the base meets the ground (a ball in flight casts its
            // shadow down the sun's light, not straight down), and the ground's plane there, a
            // little over it.
            Vec3f ground = base;
            for (int k = 0; k < 3; ++k)
            {
                const float drop = std::max(base.y - MeshHeightAt(ground.x, ground.z), 0.0f) / sun.y;
                ground = {base.x - sun.x * drop, 0.0f, base.z - sun.z * drop};
            }
            ground.y = MeshHeightAt(ground.x, ground.z);
            const Vec3f n = MeshNormalAt(ground.x, ground.z);
            if (n.x * sun.x + n.y * sun.y + n.z * sun.z <= 0.05f)
                continue; // the ground there faces away from the sun
            m_gl.Uniform4f(feet[used], ground.x, ground.z, 0.0f, 0.0f);
            m_gl.Uniform4f(planes[used], n.x, n.y, n.z,
                           n.x * ground.x + n.y * ground.y + n.z * ground.z + 0.5f);
            ++used;
        }
        if (used == 0)
            continue;
        m_gl.Uniform1i(bases, used);
        m_gl.DrawArrays(GL_TRIANGLES, caster.first, caster.count);
    }
    m_gl.Disable(GL_POLYGON_OFFSET_FILL);
    m_gl.Disable(GL_STENCIL_TEST);
    m_gl.Disable(GL_BLEND);
    m_gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    m_gl.DepthMask(GL_TRUE);
}

Vec3f CourseRenderer::UnitSun(const CourseFrame& frame)
{
    float sunLength =
        std::sqrt(frame.sun.x * frame.sun.x + frame.sun.y * frame.sun.y + frame.sun.z * frame.sun.z);
    if (sunLength <= 0.0f)
        sunLength = 1.0f;
    return Vec3f{frame.sun.x / sunLength, frame.sun.y / sunLength, frame.sun.z / sunLength};
}

bool CourseRenderer::PrepareHole(ICourseScene& scene, const std::function<bool()>& more)
{
    std::shared_ptr<const CourseHole> hole = scene.Hole();
    if (!hole || (hole == m_hole && !m_work))
        return true;
    const auto started = std::chrono::steady_clock::now();
    if (!m_work || m_work->hole != hole)
    {
        CourseFrame frame;
        scene.Frame(frame);
        BeginHole(hole, UnitSun(frame));
    }
    bool ready = DoHolePart();
    while (!ready && (!more || more()))
        ready = DoHolePart();
    m_prepared.buildMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (ready)
        m_prepared.holeBuilt = m_prepared.liesBaked = true;
    return ready;
}

bool CourseRenderer::DrawKept(int x, int y, int width, int height)
{
    // What was prepared meanwhile is this frame's work.
    m_lastDraw = m_prepared;
    m_lastDraw.totalMs = m_lastDraw.buildMs;
    m_prepared = DrawReport();
    if (!m_target || m_targetWidth <= 0 || m_targetHeight <= 0 || width <= 0 || height <= 0)
        return false;
    GLint bound = 0;
    m_gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    m_gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_target);
    m_gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(bound));
    const bool sameSize = width == m_targetWidth && height == m_targetHeight;
    m_gl.BlitFramebuffer(0, 0, m_targetWidth, m_targetHeight, x, y, x + width, y + height,
                         GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    m_gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return true;
}

void CourseRenderer::Draw(ICourseScene& scene, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0 || !m_groundProgram)
        return;
    GLint bound = 0;
    m_gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GLint viewport[4] = {0, 0, 0, 0};
    m_gl.GetIntegerv(GL_VIEWPORT, viewport);
    if (!MakeTarget(width, height))
    {
        m_gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        return;
    }

    CourseFrame frame;
    scene.Frame(frame);
    const Vec3f sun = UnitSun(frame);
    const SkyLook& look = LookOfSky(frame.sky);

    using ReportClock = std::chrono::steady_clock;
    const ReportClock::time_point started = ReportClock::now();
    auto msSince = [](ReportClock::time_point from)
    { return std::chrono::duration<double, std::milli>(ReportClock::now() - from).count(); };
    // What was prepared for this draw counts as its own work.
    m_lastDraw = m_prepared;
    m_prepared = DrawReport();
    const double preparedMs = m_lastDraw.buildMs;
    std::shared_ptr<const CourseHole> hole = scene.Hole();
    if (hole != m_hole || m_work)
    {
        // A hole not made ready before (or only partly) is finished now, whole.
        if (!hole)
            ReleaseHole();
        else
        {
            if (!m_work || m_work->hole != hole)
                BeginHole(hole, sun);
            while (!DoHolePart())
            {
            }
            m_lastDraw.holeBuilt = m_lastDraw.liesBaked = true;
        }
    }
    if (m_hole && (std::fabs(sun.x - m_bakedSun.x) > 1e-3f || std::fabs(sun.y - m_bakedSun.y) > 1e-3f ||
                   std::fabs(sun.z - m_bakedSun.z) > 1e-3f))
    {
        BakeLies(sun); // the trees' shadows move with the sun
        m_lastDraw.liesBaked = true;
    }
    BuildMoving(frame);
    m_lastDraw.buildMs += msSince(started);

    float viewProj[16];
    GlViewProjection(frame, viewProj);
    float inverse[16];
    if (!Invert(viewProj, inverse))
        std::fill(std::begin(inverse), std::end(inverse), 0.0f);

    // Whatever the frame draws into starts from here: the state, the ground's textures and the
    // objects' program with the view's uniforms.
    auto begin = [&](GLuint target)
    {
        m_gl.BindFramebuffer(GL_FRAMEBUFFER, target);
        m_gl.Viewport(0, 0, width, height);
        m_gl.Disable(GL_SCISSOR_TEST);
        m_gl.Disable(GL_BLEND);
        m_gl.Disable(GL_CULL_FACE);
        m_gl.DepthMask(GL_TRUE);
        m_gl.Enable(GL_DEPTH_TEST);
        m_gl.DepthFunc(GL_LEQUAL);
        m_gl.ActiveTexture(GL_TEXTURE2);
        m_gl.BindTexture(GL_TEXTURE_2D, m_detailTexture);
        m_gl.ActiveTexture(GL_TEXTURE1);
        m_gl.BindTexture(GL_TEXTURE_2D, m_kindTexture);
        m_gl.ActiveTexture(GL_TEXTURE0);
        m_gl.BindTexture(GL_TEXTURE_2D, m_lieTexture);
        m_gl.UseProgram(m_objectProgram);
        m_gl.UniformMatrix4fv(m_gl.GetUniformLocation(m_objectProgram, "u_viewProj"), 1, GL_FALSE, viewProj);
        m_gl.Uniform4f(m_gl.GetUniformLocation(m_objectProgram, "u_lieBounds"), m_lieBounds[0], m_lieBounds[1],
                       m_lieBounds[2], m_lieBounds[3]);
        m_gl.Uniform3f(m_gl.GetUniformLocation(m_objectProgram, "u_sun"), sun.x, sun.y, sun.z);
        m_gl.Uniform3f(m_gl.GetUniformLocation(m_objectProgram, "u_viewer"), frame.viewer.x, frame.viewer.y,
                       frame.viewer.z);
        SetSkyUniforms(m_objectProgram, look);
        m_gl.Uniform1f(m_gl.GetUniformLocation(m_objectProgram, "u_alpha"), 1.0f);
        m_gl.Uniform1f(m_gl.GetUniformLocation(m_objectProgram, "u_moving"), 0.0f);
        m_gl.Uniform1f(m_gl.GetUniformLocation(m_objectProgram, "u_seconds"), frame.seconds);
        // The trees bend further the harder the wind blows (a little in a calm), away from it.
        const float wind = std::sqrt(frame.windX * frame.windX + frame.windZ * frame.windZ);
        const float bend = 0.008f + 0.004f * std::min(wind, 15.0f);
        const float towardsX = wind > 0.01f ? frame.windX / wind : 1.0f, towardsZ = wind > 0.01f ? frame.windZ / wind : 0.0f;
        m_gl.Uniform2f(m_gl.GetUniformLocation(m_objectProgram, "u_sway"), towardsX * bend, towardsZ * bend);
        m_gl.Uniform1f(m_gl.GetUniformLocation(m_objectProgram, "u_cheer"), std::clamp(frame.cheer, 0.0f, 1.0f));
    };
    const GLint shaded = m_gl.GetUniformLocation(m_objectProgram, "u_shaded");
    auto drawStanding = [&](Standing which)
    {
        m_gl.UseProgram(m_objectProgram);
        if (m_hole)
        {
            m_gl.Uniform1f(shaded, 0.0f);
            DrawStanding(frame, viewProj, which);
        }
    };
    auto drawMoving = [&]()
    {
        m_gl.UseProgram(m_objectProgram);
        m_gl.Uniform1f(shaded, m_hole ? 1.0f : 0.0f);
        DrawMesh(m_moving, GL_TRIANGLES);
    };
    auto drawGround = [&]()
    {
        if (!m_hole)
            return;
        m_gl.UseProgram(m_groundProgram);
        m_gl.UniformMatrix4fv(m_gl.GetUniformLocation(m_groundProgram, "u_viewProj"), 1, GL_FALSE, viewProj);
        m_gl.Uniform4f(m_gl.GetUniformLocation(m_groundProgram, "u_lieBounds"), m_lieBounds[0],
                       m_lieBounds[1], m_lieBounds[2], m_lieBounds[3]);
        m_gl.Uniform3f(m_gl.GetUniformLocation(m_groundProgram, "u_sun"), sun.x, sun.y, sun.z);
        m_gl.Uniform3f(m_gl.GetUniformLocation(m_groundProgram, "u_viewer"), frame.viewer.x, frame.viewer.y,
                       frame.viewer.z);
        SetSkyUniforms(m_groundProgram, look);
        m_gl.Uniform1f(m_gl.GetUniformLocation(m_groundProgram, "u_grass"), frame.grassEffects ? 1.0f : 0.0f);
        m_gl.Uniform1f(m_gl.GetUniformLocation(m_groundProgram, "u_reflections"),
                       frame.reflections ? 1.0f : 0.0f);
        DrawMesh(m_ground, GL_TRIANGLES);
        DrawMesh(m_skirt, GL_TRIANGLES);
    };
    // The flight's trace and the grid, then the shadows of what moves over the ground (and under
    // what stands on it, which the depth test keeps in front).
    auto drawLinesAndShadows = [&]()
    {
        m_gl.UseProgram(m_objectProgram);
        DrawMesh(m_lines, GL_LINES);
        if (m_hole && frame.movingShadows)
            DrawShadows(viewProj, sun, look);
    };
    // The rain over everything, hidden only by what stands nearer than a drop.
    auto drawRain = [&]()
    {
        if (m_rain.count <= 0)
            return;
        m_gl.UseProgram(m_objectProgram);
        m_gl.Uniform1f(m_gl.GetUniformLocation(m_objectProgram, "u_alpha"), 0.45f);
        m_gl.Enable(GL_BLEND);
        m_gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        m_gl.DepthMask(GL_FALSE);
        DrawMesh(m_rain, GL_LINES);
        m_gl.DepthMask(GL_TRUE);
        m_gl.Disable(GL_BLEND);
        m_gl.Uniform1f(m_gl.GetUniformLocation(m_objectProgram, "u_alpha"), 1.0f);
    };
    // The sky at the far depth: only pixels nothing else covered are shaded.
    auto drawSky = [&]()
    {
        m_gl.DepthMask(GL_FALSE);
        m_gl.UseProgram(m_skyProgram);
        m_gl.UniformMatrix4fv(m_gl.GetUniformLocation(m_skyProgram, "u_inverseViewProj"), 1, GL_FALSE, inverse);
        m_gl.Uniform3f(m_gl.GetUniformLocation(m_skyProgram, "u_sun"), sun.x, sun.y, sun.z);
        SetSkyUniforms(m_skyProgram, look);
        m_gl.BindVertexArray(m_emptyArray);
        m_gl.DrawArrays(GL_TRIANGLES, 0, 3);
        m_gl.DepthMask(GL_TRUE);
    };

    // What stands still (the sky, the ground, the trees) is drawn once while the view stands (from
    // its second frame on) and kept with its depth; each frame then starts from a copy of it and
    // draws only what moves. A view that moves every frame draws everything every frame.
    const uint64_t stillKey = StillKey(m_hole.get(), frame, sun, width, height);
    const bool viewStands = stillKey == m_lastStillKey;
    m_lastStillKey = stillKey;
    bool fromStill = m_stillKept && m_stillKey == stillKey;
    ReportClock::time_point part = ReportClock::now();
    if (!fromStill && viewStands && MakeStillTarget(width, height))
    {
        begin(m_still);
        m_gl.Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        drawStanding(Standing::Still);
        drawGround();
        drawSky();
        m_stillKey = stillKey;
        m_stillKept = true;
        ++m_stillDraws;
        fromStill = true;
        m_lastDraw.stillDrawn = true;
        m_lastDraw.standingMs = msSince(part);
        part = ReportClock::now();
    }
    if (fromStill)
    {
        m_gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_still);
        m_gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, m_target);
        m_gl.BlitFramebuffer(0, 0, width, height, 0, 0, width, height,
                             GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
        begin(m_target);
        drawStanding(Standing::Lively);
        drawMoving();
        drawLinesAndShadows();
        drawRain();
        m_lastDraw.movingMs = msSince(part);
    }
    else
    {
        begin(m_target);
        m_gl.Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // What stands and moves first, nearest first, so the ground and the sky are shaded only
        // where they show.
        drawStanding(Standing::All);
        drawMoving();
        drawGround();
        drawLinesAndShadows();
        drawSky();
        drawRain();
        m_lastDraw.standingMs = msSince(part);
    }
    m_gl.Disable(GL_DEPTH_TEST);

    // Into the place the caller gave: copied as it is (every pixel of the view is opaque).
    m_gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_target);
    m_gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(bound));
    m_gl.BlitFramebuffer(0, 0, width, height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    m_gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    m_gl.Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    m_lastDraw.totalMs = preparedMs + msSince(started);
}
uint64_t CourseRenderer::StillKey(const CourseHole* hole, const CourseFrame& frame, const Vec3f& sun, int width,
                                  int height)
{
    // The ground's lie pictures go with the hole and the sun; the trees drawn, in detail or
    // plainly, with the view.
    Fnv1a key;
    key.Add(hole);
    key.Add(m_meshBuilds);
    key.Add(width);
    key.Add(height);
    for (const auto& row : frame.view)
        for (float v : row)
            key.Add(v);
    for (const auto& row : frame.projection)
        for (float v : row)
            key.Add(v);
    key.Add(frame.viewer);
    key.Add(frame.treeDetailDistance);
    key.Add(frame.reflections);
    key.Add(frame.grassEffects);
    key.Add(frame.sky);
    // What moves with time is left out of what is kept.
    key.Add(frame.swayingTrees);
    key.Add(frame.gallery);
    key.Add(frame.livelySpectators);
    key.Add(sun);
    return key.Value();
}

uint64_t CourseFrameKey(const CourseHole* hole, const CourseFrame& frame, int width, int height)
{
    // A field added to the frame, a golfer, a limb or an arrow must be added to the key as well:
    // these sizes stop the build until it is.
    static_assert(sizeof(CourseLimb) == 40, "add the limb's new field to CourseFrameKey");
    static_assert(sizeof(CourseArrow) == 20, "add the arrow's new field to CourseFrameKey");
    static_assert(sizeof(CourseGolfer) == 24 + sizeof(std::vector<CourseLimb>) + 16,
                  "add the golfer's new field to CourseFrameKey");
    static_assert(sizeof(CourseFrame) == 328 + sizeof(std::vector<CourseSplash>),
                  "add the frame's new field to CourseFrameKey");
    static_assert(sizeof(CourseSplash) == 16, "add the splash's new field to CourseFrameKey");
    // Vec3f is three floats without padding: added by its bytes.
    static_assert(sizeof(Vec3f) == 12, "Vec3f is added to the key by its bytes");
    Fnv1a key;
    key.Add(hole);
    key.Add(width);
    key.Add(height);
    for (const auto& row : frame.view)
        for (float v : row)
            key.Add(v);
    for (const auto& row : frame.projection)
        for (float v : row)
            key.Add(v);
    key.Add(frame.viewer);
    key.Add(frame.sun);
    key.Add(frame.hasPin);
    key.Add(frame.pin);
    key.Add(frame.golfers.size());
    for (const CourseGolfer& g : frame.golfers)
    {
        key.Add(g.at);
        key.Add(g.heading);
        key.Add(g.playing);
        key.Add(g.shirt);
        key.Add(g.trousers);
        key.Add(g.cap);
        key.Add(g.skin);
        key.Add(g.limbs.size());
        for (const CourseLimb& l : g.limbs)
        {
            key.Add(l.from);
            key.Add(l.to);
            key.Add(l.radiusFrom);
            key.Add(l.radiusTo);
            key.Add(l.colour);
            key.Add(l.round);
        }
    }
    key.Add(frame.balls.size());
    for (const Vec3f& b : frame.balls)
        key.Add(b);
    key.Add(frame.trace.size());
    for (const Vec3f& t : frame.trace)
        key.Add(t);
    key.Add(frame.splashes.size());
    for (const CourseSplash& s : frame.splashes)
    {
        key.Add(s.at);
        key.Add(s.age);
    }
    key.Add(frame.arrows.size());
    for (const CourseArrow& a : frame.arrows)
    {
        key.Add(a.at);
        key.Add(a.heading);
        key.Add(a.length);
    }
    key.Add(frame.grid);
    key.Add(frame.gridCentre);
    key.Add(frame.treeDetailDistance);
    key.Add(frame.movingShadows);
    key.Add(frame.reflections);
    key.Add(frame.grassEffects);
    key.Add(frame.sky);
    key.Add(frame.windX);
    key.Add(frame.windZ);
    key.Add(frame.swayingTrees);
    key.Add(frame.ballScale);
    key.Add(frame.golferDetail);
    key.Add(frame.gallery);
    key.Add(frame.livelySpectators);
    key.Add(frame.cheer);
    // The seconds change what is drawn only while something moves with them: a still view of a dry,
    // calm hole is the same picture from one second to the next.
    if (FrameMovesWithTime(frame))
        key.Add(frame.seconds);
    return key.Value();
}

} // namespace Gl
