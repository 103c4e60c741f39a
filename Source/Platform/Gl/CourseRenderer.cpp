#include "Platform/Gl/CourseRenderer.h"

#include "Platform/Gl/BallTrail.h"
#include "Platform/Gl/GolferFigure.h"

#include <algorithm>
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

// The lie picture's alpha marks mown ground, which gets the mower's stripes across the line of play.
const char kGroundFragment[] = R"(
in vec3 v_world;
in vec3 v_normal;
uniform sampler2D u_lies;
uniform vec4 u_lieBounds;
uniform vec3 u_sun;
uniform vec3 u_viewer;
uniform vec3 u_haze;
out vec4 o_colour;
void main()
{
    vec4 lie = texture(u_lies, (v_world.xz - u_lieBounds.xy) * u_lieBounds.zw);
    float stripe = step(0.5, fract(v_world.z / 288.0));
    vec3 base = lie.rgb * mix(1.0, mix(0.93, 1.05, stripe), lie.a);
    float light = 0.5 + 0.5 * max(dot(normalize(v_normal), u_sun), 0.0);
    float haze = clamp((length(v_world - u_viewer) - 9000.0) / 60000.0, 0.0, 0.55);
    o_colour = vec4(mix(base * light, u_haze, haze), 1.0);
}
)";

const char kObjectVertex[] = R"(
in vec3 a_position;
in vec3 a_normal;
in vec3 a_colour;
uniform mat4 u_viewProj;
out vec3 v_world;
out vec3 v_normal;
out vec3 v_colour;
void main()
{
    v_world = a_position;
    v_normal = a_normal;
    v_colour = a_colour;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// A vertex without a normal is drawn in its own colour, unlit (the flag, arrows, lines).
const char kObjectFragment[] = R"(
in vec3 v_world;
in vec3 v_normal;
in vec3 v_colour;
uniform vec3 u_sun;
uniform vec3 u_viewer;
uniform vec3 u_haze;
out vec4 o_colour;
void main()
{
    float lit = 1.0;
    if (dot(v_normal, v_normal) > 0.01)
        lit = 0.45 + 0.55 * max(dot(normalize(v_normal), u_sun), 0.0);
    float haze = clamp((length(v_world - u_viewer) - 9000.0) / 60000.0, 0.0, 0.55);
    o_colour = vec4(mix(v_colour * lit, u_haze, haze), 1.0);
}
)";

// One triangle over the whole viewport; each pixel's ray gives its height over the horizon.
const char kSkyVertex[] = R"(
out vec2 v_ndc;
void main()
{
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    v_ndc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char kSkyFragment[] = R"(
in vec2 v_ndc;
uniform mat4 u_inverseViewProj;
uniform vec3 u_haze;
out vec4 o_colour;
void main()
{
    vec4 nearPoint = u_inverseViewProj * vec4(v_ndc, -1.0, 1.0);
    vec4 farPoint = u_inverseViewProj * vec4(v_ndc, 1.0, 1.0);
    vec3 ray = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 zenith = vec3(0.32, 0.56, 0.86);
    vec3 ground = vec3(0.36, 0.52, 0.30);
    vec3 colour = ray.y >= 0.0 ? mix(u_haze, zenith, pow(ray.y, 0.6)) : mix(u_haze, ground, min(-ray.y * 8.0, 1.0));
    o_colour = vec4(colour, 1.0);
}
)";

const char kCopyVertex[] = R"(
out vec2 v_uv;
void main()
{
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    v_uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char kCopyFragment[] = R"(
in vec2 v_uv;
uniform sampler2D u_view;
out vec4 o_colour;
void main()
{
    o_colour = vec4(texture(u_view, v_uv).rgb, 1.0);
}
)";

const float kHaze[3] = {0.80f, 0.88f, 0.94f};

GLuint Link(const Api& gl, const char* vertexSource, const char* fragmentSource, std::string& error)
{
    return LinkShaders(gl, vertexSource, fragmentSource, "the course", error,
                       {"a_position", "a_normal", "a_colour"});
}

struct Rgb
{
    float r, g, b;
};

Rgb GroundColour(Ground ground)
{
    switch (ground)
    {
    case Ground::Tee:
        return {0.42f, 0.70f, 0.30f};
    case Ground::Fairway:
        return {0.36f, 0.63f, 0.25f};
    case Ground::Rough:
        return {0.25f, 0.46f, 0.18f};
    case Ground::Weeds:
        return {0.33f, 0.40f, 0.17f};
    case Ground::Fringe:
        return {0.42f, 0.68f, 0.29f};
    case Ground::Green:
        return {0.47f, 0.76f, 0.32f};
    case Ground::Bunker:
        return {0.89f, 0.82f, 0.60f};
    case Ground::Water:
        return {0.22f, 0.46f, 0.74f};
    case Ground::OutOfBounds:
    default:
        return {0.22f, 0.38f, 0.17f};
    }
}

bool Mown(Ground ground)
{
    return ground == Ground::Tee || ground == Ground::Fairway || ground == Ground::Green ||
           ground == Ground::Fringe;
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
class Builder
{
public:
    explicit Builder(std::vector<float>& out) : m_out(out) {}

    void Vertex(const Vec3f& p, const Vec3f& n, const Rgb& c)
    {
        m_out.insert(m_out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b});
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

private:
    std::vector<float>& m_out;
};

const Vec3f kUnlit{0.0f, 0.0f, 0.0f};
} // namespace

void SetActiveSceneQuery(ActiveSceneQuery query)
{
    g_activeScene = query;
}

ICourseScene* ActiveScene()
{
    return g_activeScene ? g_activeScene() : nullptr;
}

CourseRenderer::CourseRenderer(const Api& api) : m_gl(api) {}

CourseRenderer::~CourseRenderer()
{
    ReleaseHole();
    for (Mesh* mesh : {&m_moving, &m_lines})
    {
        if (mesh->buffer)
            m_gl.DeleteBuffers(1, &mesh->buffer);
        if (mesh->vertexArray)
            m_gl.DeleteVertexArrays(1, &mesh->vertexArray);
    }
    if (m_emptyArray)
        m_gl.DeleteVertexArrays(1, &m_emptyArray);
    for (GLuint program : {m_groundProgram, m_objectProgram, m_skyProgram, m_copyProgram})
        if (program)
            m_gl.DeleteProgram(program);
    if (m_target)
        m_gl.DeleteFramebuffers(1, &m_target);
    if (m_targetColour)
        m_gl.DeleteTextures(1, &m_targetColour);
    if (m_targetDepth)
        m_gl.DeleteRenderbuffers(1, &m_targetDepth);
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
    m_copyProgram = Link(m_gl, kCopyVertex, kCopyFragment, error);
    if (!m_copyProgram)
        return false;
    m_gl.GenVertexArrays(1, &m_emptyArray);
    m_gl.UseProgram(m_groundProgram);
    m_gl.Uniform1i(m_gl.GetUniformLocation(m_groundProgram, "u_lies"), 0);
    m_gl.UseProgram(m_copyProgram);
    m_gl.Uniform1i(m_gl.GetUniformLocation(m_copyProgram, "u_view"), 0);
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
    m_gl.BindRenderbuffer(GL_RENDERBUFFER, m_targetDepth);
    m_gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    m_gl.BindFramebuffer(GL_FRAMEBUFFER, m_target);
    m_gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_targetColour, 0);
    m_gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_targetDepth);
    if (m_gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return false;
    m_targetWidth = width;
    m_targetHeight = height;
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
        if (mesh->vertexArray)
            m_gl.DeleteVertexArrays(1, &mesh->vertexArray);
        *mesh = Mesh();
    }
    if (m_lieTexture)
        m_gl.DeleteTextures(1, &m_lieTexture);
    m_lieTexture = 0;
    m_hole.reset();
}

void CourseRenderer::BuildHole(const CourseHole& hole)
{
    ++m_meshBuilds;
    const float minX = std::min(hole.minX, hole.maxX), maxX = std::max(hole.minX, hole.maxX);
    const float minZ = std::min(hole.minZ, hole.maxZ), maxZ = std::max(hole.minZ, hole.maxZ);
    const float width = std::max(maxX - minX, kGroundStep), depth = std::max(maxZ - minZ, kGroundStep);

    // The lie picture; its outermost texels are what lies beyond the plan (the plain ground).
    const int texW = std::clamp(static_cast<int>(std::ceil(width / kLieStep)) + 2, 4, kMaxLieTexels);
    const int texH = std::clamp(static_cast<int>(std::ceil(depth / kLieStep)) + 2, 4, kMaxLieTexels);
    const float stepX = width / static_cast<float>(texW - 2), stepZ = depth / static_cast<float>(texH - 2);
    std::vector<uint8_t> lies(static_cast<size_t>(texW) * texH * 4);
    for (int j = 0; j < texH; ++j)
        for (int i = 0; i < texW; ++i)
        {
            Ground ground = Ground::OutOfBounds;
            if (i > 0 && j > 0 && i < texW - 1 && j < texH - 1)
                ground = hole.GroundAt(minX + (static_cast<float>(i) - 0.5f) * stepX,
                                       minZ + (static_cast<float>(j) - 0.5f) * stepZ);
            const Rgb c = GroundColour(ground);
            uint8_t* p = &lies[(static_cast<size_t>(j) * texW + i) * 4];
            p[0] = static_cast<uint8_t>(c.r * 255.0f);
            p[1] = static_cast<uint8_t>(c.g * 255.0f);
            p[2] = static_cast<uint8_t>(c.b * 255.0f);
            p[3] = Mown(ground) ? 255 : 0;
        }
    if (!m_lieTexture)
        m_gl.GenTextures(1, &m_lieTexture);
    m_gl.BindTexture(GL_TEXTURE_2D, m_lieTexture);
    m_gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    m_gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texW, texH, 0, GL_RGBA, GL_UNSIGNED_BYTE, lies.data());
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Texel i covers minX + (i - 1) * step .. minX + i * step.
    m_lieBounds[0] = minX - stepX;
    m_lieBounds[1] = minZ - stepZ;
    m_lieBounds[2] = 1.0f / (stepX * static_cast<float>(texW));
    m_lieBounds[3] = 1.0f / (stepZ * static_cast<float>(texH));

    // The ground: a grid of heights with normals from their differences, as triangles.
    const int cols = std::max(1, static_cast<int>(std::ceil(width / kGroundStep)));
    const int rows = std::max(1, static_cast<int>(std::ceil(depth / kGroundStep)));
    const float dx = width / static_cast<float>(cols), dz = depth / static_cast<float>(rows);
    std::vector<float> heights(static_cast<size_t>(cols + 1) * (rows + 1));
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i)
            heights[static_cast<size_t>(j) * (cols + 1) + i] =
                hole.HeightAt(minX + static_cast<float>(i) * dx, minZ + static_cast<float>(j) * dz);
    auto height = [&](int i, int j)
    {
        i = std::clamp(i, 0, cols);
        j = std::clamp(j, 0, rows);
        return heights[static_cast<size_t>(j) * (cols + 1) + i];
    };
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

    // Trees (each a little different in colour) and walls.
    std::vector<float> standing;
    Builder build(standing);
    int index = 0;
    for (const CourseTree& tree : hole.trees)
    {
        const float shade = 0.85f + 0.15f * static_cast<float>((index++ * 7) % 5) / 4.0f;
        build.Cylinder(tree.foot, tree.trunkRadius, tree.trunkTop, Rgb{0.40f, 0.28f, 0.17f});
        build.Ellipsoid(Vec3f{tree.foot.x, tree.foot.y + tree.canopyMiddle, tree.foot.z}, tree.canopyRadius,
                        tree.canopyHalf, Rgb{0.13f * shade, 0.36f * shade, 0.14f * shade});
    }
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
    Upload(m_standing, standing, 9);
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

    if (frame.hasPin)
    {
        // The flag grows with distance beyond twenty-five yards so a player can find it from the
        // tee, and the stick stays more than a pixel wide.
        const float far = distance(frame.pin);
        const float scale = std::clamp(far / (25.0f * kYard), 1.0f, 12.0f);
        const float stick = 84.0f * scale;
        build.Cylinder(frame.pin, std::max(0.6f, far * 0.002f), stick, Rgb{0.96f, 0.96f, 0.92f}, 4, true);
        const Vec3f top{frame.pin.x, frame.pin.y + stick, frame.pin.z};
        const float flagW = 22.0f * scale, flagH = 15.0f * scale;
        // The flag flies towards +x, seen from both sides.
        const Vec3f a = top, b{top.x + flagW, top.y - flagH / 2.0f, top.z}, c{top.x, top.y - flagH, top.z};
        const Rgb red{0.90f, 0.12f, 0.10f};
        build.Triangle(a, b, c, kUnlit, red);
        const Vec3f b2{top.x, top.y - flagH / 2.0f, top.z + flagW};
        build.Triangle(a, b2, c, kUnlit, red);
        // The cup: a dark disc on the green.
        const float cup = 2.125f * std::max(1.0f, scale * 0.7f);
        for (int i = 0; i < 8; ++i)
        {
            const float a0 = 2.0f * kPi * static_cast<float>(i) / 8.0f,
                        a1 = 2.0f * kPi * static_cast<float>(i + 1) / 8.0f;
            build.Triangle(
                Vec3f{frame.pin.x, frame.pin.y + 0.3f, frame.pin.z},
                Vec3f{frame.pin.x + std::sin(a0) * cup, frame.pin.y + 0.3f, frame.pin.z + std::cos(a0) * cup},
                Vec3f{frame.pin.x + std::sin(a1) * cup, frame.pin.y + 0.3f, frame.pin.z + std::cos(a1) * cup},
                kUnlit, Rgb{0.08f, 0.10f, 0.06f});
        }
    }

    // Each golfer in its posed body (GolferFigure.cpp).
    for (const CourseGolfer& golfer : frame.golfers)
        BuildGolferFigure(golfer, triangles);

    for (const Vec3f& ball : frame.balls)
    {
        // Never smaller than a few pixels, so the ball can be followed far away.
        const float radius = std::max(0.84f, distance(ball) * 0.006f);
        build.Ellipsoid(Vec3f{ball.x, ball.y + radius, ball.z}, radius, radius, Rgb{1.0f, 1.0f, 1.0f}, 8, 5);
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

    std::shared_ptr<const CourseHole> hole = scene.Hole();
    if (hole != m_hole)
    {
        ReleaseHole();
        if (hole)
            BuildHole(*hole);
        m_hole = hole;
    }
    CourseFrame frame;
    scene.Frame(frame);
    BuildMoving(frame);

    float viewProj[16];
    GlViewProjection(frame, viewProj);
    float inverse[16];
    if (!Invert(viewProj, inverse))
        std::fill(std::begin(inverse), std::end(inverse), 0.0f);
    float sunLength =
        std::sqrt(frame.sun.x * frame.sun.x + frame.sun.y * frame.sun.y + frame.sun.z * frame.sun.z);
    if (sunLength <= 0.0f)
        sunLength = 1.0f;
    const Vec3f sun{frame.sun.x / sunLength, frame.sun.y / sunLength, frame.sun.z / sunLength};

    m_gl.BindFramebuffer(GL_FRAMEBUFFER, m_target);
    m_gl.Viewport(0, 0, width, height);
    m_gl.Disable(GL_SCISSOR_TEST);
    m_gl.Disable(GL_BLEND);
    m_gl.Disable(GL_CULL_FACE);
    m_gl.DepthMask(GL_TRUE);
    m_gl.Clear(GL_DEPTH_BUFFER_BIT);

    m_gl.Enable(GL_DEPTH_TEST);
    m_gl.DepthFunc(GL_LEQUAL);
    if (m_hole)
    {
        m_gl.UseProgram(m_groundProgram);
        m_gl.UniformMatrix4fv(m_gl.GetUniformLocation(m_groundProgram, "u_viewProj"), 1, GL_FALSE, viewProj);
        m_gl.Uniform4f(m_gl.GetUniformLocation(m_groundProgram, "u_lieBounds"), m_lieBounds[0],
                       m_lieBounds[1], m_lieBounds[2], m_lieBounds[3]);
        m_gl.Uniform3f(m_gl.GetUniformLocation(m_groundProgram, "u_sun"), sun.x, sun.y, sun.z);
        m_gl.Uniform3f(m_gl.GetUniformLocation(m_groundProgram, "u_viewer"), frame.viewer.x, frame.viewer.y,
                       frame.viewer.z);
        m_gl.Uniform3f(m_gl.GetUniformLocation(m_groundProgram, "u_haze"), kHaze[0], kHaze[1], kHaze[2]);
        m_gl.ActiveTexture(GL_TEXTURE0);
        m_gl.BindTexture(GL_TEXTURE_2D, m_lieTexture);
        DrawMesh(m_ground, GL_TRIANGLES);
        DrawMesh(m_skirt, GL_TRIANGLES);
    }
    m_gl.UseProgram(m_objectProgram);
    m_gl.UniformMatrix4fv(m_gl.GetUniformLocation(m_objectProgram, "u_viewProj"), 1, GL_FALSE, viewProj);
    m_gl.Uniform3f(m_gl.GetUniformLocation(m_objectProgram, "u_sun"), sun.x, sun.y, sun.z);
    m_gl.Uniform3f(m_gl.GetUniformLocation(m_objectProgram, "u_viewer"), frame.viewer.x, frame.viewer.y,
                   frame.viewer.z);
    m_gl.Uniform3f(m_gl.GetUniformLocation(m_objectProgram, "u_haze"), kHaze[0], kHaze[1], kHaze[2]);
    if (m_hole)
        DrawMesh(m_standing, GL_TRIANGLES);
    DrawMesh(m_moving, GL_TRIANGLES);
    DrawMesh(m_lines, GL_LINES);

    // The sky last, at the far depth: only pixels nothing else covered are shaded.
    m_gl.DepthMask(GL_FALSE);
    m_gl.UseProgram(m_skyProgram);
    m_gl.UniformMatrix4fv(m_gl.GetUniformLocation(m_skyProgram, "u_inverseViewProj"), 1, GL_FALSE, inverse);
    m_gl.Uniform3f(m_gl.GetUniformLocation(m_skyProgram, "u_haze"), kHaze[0], kHaze[1], kHaze[2]);
    m_gl.BindVertexArray(m_emptyArray);
    m_gl.DrawArrays(GL_TRIANGLES, 0, 3);
    m_gl.DepthMask(GL_TRUE);
    m_gl.Disable(GL_DEPTH_TEST);

    // Into the place the caller gave.
    m_gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    m_gl.Viewport(x, y, width, height);
    m_gl.UseProgram(m_copyProgram);
    m_gl.ActiveTexture(GL_TEXTURE0);
    m_gl.BindTexture(GL_TEXTURE_2D, m_targetColour);
    m_gl.BindVertexArray(m_emptyArray);
    m_gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    m_gl.Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}
} // namespace Gl
