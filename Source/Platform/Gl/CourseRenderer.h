#pragma once
// The 3D view of the hole in play, drawn with OpenGL under the program's 2D picture: the sky with its
// clouds and the far hills, the ground of the hole textured by what lies where and lit by the sun,
// its trees and walls, the pin and flag, the golfers, the ball and its flight, the aiming arrows and
// the slope grid, and the sun's shadows of the trees and of everything that moves.
//
// The ground's textures are made in code when the renderer starts (a tiling picture of noise that
// gives grass its grain, the rough its clumps, sand its grain and the clouds their shape) and from
// the hole's plan when a hole is built (what lies where, softened over a yard or so at each edge,
// with the trees' shadows for the sun of the moment).
//
// The renderer knows nothing of the engine: a scene source hands it the hole (built into meshes
// once per hole and kept) and, every frame, what moves on it and the viewer's matrices. Every
// length is in engine units (inches), in the hole's frame: x to the right of the line of play,
// y up, z along it.

#include "Platform/Gl/GlApi.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Gl
{
struct Vec3f
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// What the ground is, for its colour.
enum class Ground : uint8_t
{
    Tee,
    Fairway,
    Rough,
    Weeds,
    Fringe,
    Green,
    Bunker,
    Water,
    OutOfBounds,
    // A cart path through the rough (drawn only: the ball plays it as the rough it runs through).
    Path,
};

// A tree: a trunk from the ground up to the middle of the canopy, and a canopy about an ellipsoid.
// Its kind (a broad-leaved tree of a few lobes, a conifer of stacked cones, a tall slim tree, a
// pale-barked birch) comes from where it stands, so a hole's trees keep their kinds.
struct CourseTree
{
    Vec3f foot;
    float trunkRadius = 0.0f;
    float trunkTop = 0.0f; // height above the foot
    float canopyRadius = 0.0f;
    float canopyHalf = 0.0f;   // vertical half height
    float canopyMiddle = 0.0f; // height of the centre above the foot
};

struct CourseWall
{
    Vec3f from; // on the ground
    Vec3f to;
    float height = 0.0f;
};

// A tee marker: a ball of paint the size of a fist on the ground beside a teeing spot, in the tee's
// colour (0xRRGGBB).
struct CourseMarker
{
    Vec3f at; // on the ground
    uint32_t colour = 0;
};

// A spectator of the gallery that lines a tournament's greens and tees: standing on the ground,
// facing the play, in its own clothes (0xRRGGBB).
struct CourseSpectator
{
    Vec3f at; // the feet, on the ground
    float heading = 0.0f; // radians: 0 faces +z, positive turns to +x
    float height = 68.0f; // inches
    uint32_t shirt = 0x3050A0;
    uint32_t trousers = 0x303040;
    uint32_t skin = 0xDBAD8C;
};

// The ground and what stands on it for the whole hole: what the renderer builds its meshes from.
class CourseHole
{
public:
    virtual ~CourseHole() = default;
    virtual float HeightAt(float x, float z) const = 0;
    virtual Ground GroundAt(float x, float z) const = 0;

    // The part of the plane that is drawn in detail; beyond it a plain ground runs to the horizon.
    float minX = 0.0f;
    float minZ = 0.0f;
    float maxX = 0.0f;
    float maxZ = 0.0f;
    std::vector<CourseTree> trees;
    std::vector<CourseWall> walls;
    std::vector<CourseMarker> markers;
    // The gallery's places about the green and the tees, drawn only in a round that has a gallery.
    std::vector<CourseSpectator> spectators;
    // What the hole's lie pictures are made from, as a key their kept copies are found by (the
    // course's data and the hole's number); 0 when the pictures are not kept (see ILiePictureStore).
    uint64_t pictureKey = 0;
};

// A part of a golfer's body in the hole's frame: a tapered limb between two points, or (round) an
// ellipsoid filling the segment, in its colour (0xRRGGBB).
struct CourseLimb
{
    Vec3f from;
    Vec3f to;
    float radiusFrom = 0.0f;
    float radiusTo = 0.0f;
    uint32_t colour = 0;
    bool round = false;
};

struct CourseGolfer
{
    Vec3f at;             // the feet
    float heading = 0.0f; // radians: 0 faces +z, positive turns to +x
    bool playing = false; // the golfer whose turn it is (drawn in a brighter shirt)
    // The posed body (see GolferFigure.h); without it a plain standing figure is drawn.
    std::vector<CourseLimb> limbs{};
    // What the golfer wears (0xRRGGBB).
    uint32_t shirt = 0x8C9EC7;
    uint32_t trousers = 0x33384D;
    uint32_t cap = 0xE6E6E6;
    uint32_t skin = 0xDBAD8C;
};

// An aiming arrow on the ground: from the ball along the heading for its length.
struct CourseArrow
{
    Vec3f at;
    float heading = 0.0f; // 0 is +z, positive to +x
    float length = 0.0f;
};

// A ball gone into the water: a crown of drops thrown up and out from where it went in, falling
// back, and rings spreading over the water.
struct CourseSplash
{
    Vec3f at;         // where the ball went in, on the water
    float age = 0.0f; // 0 as the ball goes in .. 1 as the water has settled
};

// The weather of the round, as the course page numbers its skies: the sky's colours and clouds,
// the light, the fog and the rain.
enum class Sky : uint8_t
{
    Sunny = 1,
    Fair = 2,
    Cloudy = 3,
    Overcast = 4,
    Stormy = 5,
    Foggy = 6,
    Rainy = 7,
};

// How each sky is drawn: the colours of the sky and of the far hills, the clouds, the light of the
// sun and of the sky, the fog, and how hard it rains (0 dry, 1 a downpour).
struct SkyLook
{
    Vec3f zenith;     // overhead
    Vec3f haze;       // at the horizon
    Vec3f far;        // the far hills, and the far ground fading into them
    Vec3f cloudShade; // a cloud's grey underside
    Vec3f cloudLit;   // its lit top
    float cloudFrom = 0.5f;   // how much of the sky the clouds leave clear: the noise over which a
    float cloudTo = 0.78f;    // cloud begins, and over which it is whole
    float cloudOpacity = 0.9f;
    float glow = 1.0f;     // the glow about the sun
    float ambient = 1.0f;  // the sky's light, and the sun's direct light, against a fair day's
    float direct = 1.0f;
    Vec3f fog;             // the fog's colour
    float fogDensity = 0.0f; // per inch of distance (half the picture is fog at ln 2 / density)
    float fogSky = 0.0f;     // how much of the sky and the far hills the fog hides
    float rain = 0.0f;
};
const SkyLook& LookOfSky(Sky sky);
// Whether it rains under a sky.
inline bool Rains(Sky sky)
{
    return LookOfSky(sky).rain > 0.0f;
}

// Everything that changes from frame to frame.
struct CourseFrame
{
    // The viewer's view and projection, as the engine's renderer keeps them: row vectors, a
    // left-handed view and a projection to depths 0 (near) .. 1 (far).
    float view[4][4] = {};
    float projection[4][4] = {};
    Vec3f viewer;
    // Towards the sun (need not be unit length).
    Vec3f sun{0.3f, 1.0f, -0.4f};

    bool hasPin = false;
    Vec3f pin; // the cup, on the ground
    std::vector<CourseGolfer> golfers;
    std::vector<Vec3f> balls; // balls at rest or in flight
    std::vector<Vec3f> trace; // the path the ball in flight has flown so far
    std::vector<CourseSplash> splashes;
    std::vector<CourseArrow> arrows;
    bool grid = false;
    Vec3f gridCentre; // the slope grid is drawn around this point
    // How far from the viewer trees are drawn in detail (inches); further ones are drawn plainly.
    // Negative: no limit but their size on screen (the player's tree detail setting).
    float treeDetailDistance = -1.0f;
    // Whether the golfers and the balls cast shadows (the player's golfer shadow settings).
    bool movingShadows = true;
    // Whether the water mirrors the sky, darkened where the trees shade it (the player's
    // reflections setting); without, it shows only its own colour and ripples.
    bool reflections = true;
    // Whether the grass shows its grain and clumps and the mown lies the mower's stripes (the
    // player's grass effects setting); without, each lie is its plain colour.
    bool grassEffects = true;
    // The round's weather (the course page's sky).
    Sky sky = Sky::Fair;
    // Seconds of the process clock (within the hour): the rain falls, the trees sway and the
    // gallery moves with them. A frame shows the same whatever they are while nothing of that is
    // drawn.
    float seconds = 0.0f;
    // The wind (metres a second, in the hole's frame): the trees lean and sway with it, the rain
    // slants.
    float windX = 0.0f;
    float windZ = 0.0f;
    // How many trees sway in the wind: the ones nearest the viewer of those drawn in detail (the
    // player's animated trees setting).
    int swayingTrees = 0;
    // How large the balls are drawn against the usual size (the player's ball size setting).
    float ballScale = 1.0f;
    // How finely the golfers are drawn: 0 low, 1 medium, 2 high (the player's golfer detail).
    int golferDetail = 2;
    // The gallery about the greens and the tees (a tournament's round); of it, how many spectators
    // nearest the viewer move (the player's animated gallery setting), and how loudly it cheers
    // now (0 quiet .. 1 a roar, after a fine shot).
    bool gallery = false;
    int livelySpectators = 0;
    float cheer = 0.0f;
};

// Whether anything a frame draws moves with its seconds (rain, swaying trees, a gallery that moves).
bool FrameMovesWithTime(const CourseFrame& frame);

// A key of everything a frame of the hole shows: the hole (by its pointer: the same pointer is the
// same hole), the frame's every field and the viewport's size. Two frames with the same key draw the
// same picture, so a window may keep the picture it drew last.
uint64_t CourseFrameKey(const CourseHole* hole, const CourseFrame& frame, int width, int height);

// Who tells the renderer what to draw.
class ICourseScene
{
public:
    virtual ~ICourseScene() = default;
    // The hole in view; null when there is none (the sky and a plain ground are drawn). The same
    // pointer means the same hole: its meshes are kept.
    virtual std::shared_ptr<const CourseHole> Hole() = 0;
    virtual void Frame(CourseFrame& frame) = 0;
};

class CourseRenderer
{
public:
    // The context the api was loaded from must be current whenever the renderer is used,
    // including when it is destroyed.
    explicit CourseRenderer(const Api& api);
    ~CourseRenderer();
    CourseRenderer(const CourseRenderer&) = delete;
    CourseRenderer& operator=(const CourseRenderer&) = delete;

    // Compiles the shaders. False, with the driver's reason, when it cannot.
    bool Init(std::string& error);

    // Draws the scene's view into the viewport of the framebuffer bound now (x, y from its bottom
    // left), covering it. The framebuffer binding and the viewport are as they were afterwards.
    void Draw(ICourseScene& scene, int x, int y, int width, int height);

    // Makes the scene's hole ready to draw as its first frame would (its meshes, then its lie
    // pictures for the frame's sun), a part at a time: a row of the ground's heights, a tree, a row
    // of the lie pictures ... Each call does one part at least and goes on while `more` answers
    // true; true once the hole is ready (at once for a hole built already), when a Draw of it
    // builds nothing. A hole takes a second or more on a busy machine: whoever makes it ready
    // across frames draws between the parts, and the picture is the same however the work was cut.
    bool PrepareHole(ICourseScene& scene, const std::function<bool()>& more);
    // Whether a hole's preparation was begun and is not finished.
    bool Preparing() const { return m_work != nullptr; }
    // How many parts the preparation of the hole in hand has done so far (all of them once it is
    // ready, until another hole begins).
    int PreparedParts() const { return m_workParts; }
    // The share of the hole's parts done (0 to 1; 1 when no preparation is under way).
    float PreparedShare() const;

    // Draws the view the last Draw drew again into the viewport of the framebuffer bound now,
    // stretched to its size: a window keeps showing it while a new hole is made ready. False when
    // no view was drawn yet.
    bool DrawKept(int x, int y, int width, int height);

    // How often a hole was built, its meshes and its lie pictures (a frame of the same hole builds
    // nothing).
    int MeshBuilds() const { return m_meshBuilds; }

    // What the last Draw did and how long it took (real time), for the trace of a long frame.
    struct DrawReport
    {
        bool holeBuilt = false;  // the hole's meshes were built
        bool liesBaked = false;  // the lie pictures were made (a new hole, or the sun moved)
        bool stillDrawn = false; // what stands still was drawn to be kept
        double buildMs = 0.0;    // building the meshes and baking the lies
        double standingMs = 0.0; // the trees and walls, the ground and the sky
        double movingMs = 0.0;   // what moves, the lines and the shadows
        double totalMs = 0.0;
    };
    const DrawReport& LastDraw() const { return m_lastDraw; }
    // How often what stands still (the sky, the ground, the trees) was drawn to be kept: once a
    // view, from its second frame on, while frames of the view then draw only what moves.
    int StillDraws() const { return m_stillDraws; }
    // The hole's lie pictures as the driver holds them: texels across and down, and the bits of a
    // texel of each (all zero before a hole's lies are baked).
    struct LiePictureSize
    {
        int width = 0, height = 0;
        int colourBits = 0; // colour and whether it is mown
        int kindBits = 0;   // roughness, sand, water and sunlight
    };
    LiePictureSize LiePictures() const;
    // Of the last frame drawn, how many trees swayed in the wind and how many spectators moved.
    int SwayingTrees() const { return m_swayingDrawn; }
    int MovingSpectators() const { return m_movingSpectatorsDrawn; }
    // And how many spectators it showed (moving or still).
    int SpectatorsShown() const { return m_spectatorsDrawn; }
    // And how many triangles its golfers took.
    int GolferTriangles() const { return m_golferTriangles; }
    // And how many triangles of what stands (the trees, walls and gallery) it showed, moving or still:
    // each thing once.
    int StandingTriangles() const { return m_standingTrianglesDrawn; }

private:
    // A run of the moving mesh's triangles that casts a shadow on the ground: the sun's light is
    // followed from each of its corners to the plane of the ground under the nearest of its bases
    // (a golfer's feet, a ball). Whatever is drawn into the moving mesh inside a run casts.
    struct Caster
    {
        int first = 0; // vertices
        int count = 0;
        std::vector<Vec3f> bases; // on or above the ground
    };
    // The ground's height as its mesh has it (between the corners of its grid), and its normal.
    float MeshHeightAt(float x, float z) const;
    Vec3f MeshNormalAt(float x, float z) const;
    // The lie pictures (what lies where, its texture and the trees' shadows for this sun), of the
    // hole in hand, at once.
    void BakeLies(const Vec3f& sun);
    void DrawShadows(const float viewProj[16], const Vec3f& sun, const SkyLook& look);
    // The day's colours, light and fog, for whichever of the programs takes them.
    void SetSkyUniforms(GLuint program, const SkyLook& look);
    // What of the standing mesh a pass draws: what is kept still, what moves with time, or both.
    enum class Standing
    {
        Still,
        Lively,
        All,
    };
    void DrawStanding(const CourseFrame& frame, const float viewProj[16], Standing which);
    struct Mesh
    {
        GLuint vertexArray = 0;
        GLuint buffer = 0;
        int count = 0;
        // Drawn by index when it has them (each corner of the ground is shaded once).
        GLuint indexBuffer = 0;
        int indexCount = 0;
        // Each vertex's motion (four bytes), where the mesh has any.
        GLuint motionBuffer = 0;
    };
    // The work of making a hole ready, cut into parts (CourseRenderer.cpp).
    struct HoleWork;
    // Begins a hole's work for a sun (the hole in hand is let go); DoHolePart does its next part
    // and answers true once the last is done and the hole is in hand. Baking the lies again for a
    // moved sun is the same work from its lie parts on.
    void BeginHole(std::shared_ptr<const CourseHole> hole, const Vec3f& sun);
    bool DoHolePart();
    void FinishHole();
    // The parts' own work.
    void BuildGround(const CourseHole& hole);
    void BuildSkirt(const CourseHole& hole);
    // The ground's height at grid point (i, j), the nearest edge point's beyond the grid.
    float GridHeight(int i, int j) const;
    void BuildTree(const CourseTree& tree, std::vector<float>& standing, std::vector<uint8_t>& motions);
    void BuildStanding(const CourseHole& hole, std::vector<float>& standing, std::vector<uint8_t>& motions);
    void ShadeLies(HoleWork& work);
    void BakeLieRow(HoleWork& work, int row);
    // Hands the colours, or the kinds (with the pictures' bounds), to the driver.
    void UploadLies(HoleWork& work, bool kinds);
    // The frame's sun as a unit vector (straight up when it has no length).
    static Vec3f UnitSun(const CourseFrame& frame);
    void ReleaseHole();
    bool MakeTarget(int width, int height);
    bool MakeStillTarget(int width, int height);
    // A key of what the still part of a frame shows: the hole, the view, the sun and the size.
    uint64_t StillKey(const CourseHole* hole, const CourseFrame& frame, const Vec3f& sun, int width, int height);
    void Upload(Mesh& mesh, const std::vector<float>& vertices, int floatsPerVertex);
    void UploadMotions(Mesh& mesh, const std::vector<uint8_t>& motions);
    void DrawMesh(const Mesh& mesh, GLenum mode);
    void BuildMoving(const CourseFrame& frame);

    const Api& m_gl;
    GLuint m_groundProgram = 0;
    GLuint m_objectProgram = 0;
    GLuint m_skyProgram = 0;
    GLuint m_shadowProgram = 0;
    GLuint m_emptyArray = 0;
    GLuint m_detailTexture = 0; // the tiling noise

    std::shared_ptr<const CourseHole> m_hole;
    std::unique_ptr<HoleWork> m_work; // a hole being made ready, or the lies being baked again
    int m_workParts = 0;
    GLuint m_lieTexture = 0;  // colour, and whether it is mown
    GLuint m_kindTexture = 0; // roughness, sand, water and sunlight
    Vec3f m_bakedSun;         // the sun the trees' shadows were cast for
    // The ground's grid of heights.
    std::vector<float> m_heights;
    int m_cols = 0;
    int m_rows = 0;
    float m_gridMinX = 0.0f;
    float m_gridMinZ = 0.0f;
    float m_gridDx = 1.0f;
    float m_gridDz = 1.0f;
    std::vector<Caster> m_casters;
    Mesh m_ground;
    Mesh m_skirt;
    Mesh m_standing; // trees and walls
    // Each tree's runs of the standing mesh's indices: in detail, and plain.
    struct TreeRun
    {
        GLuint first = 0;
        GLuint count = 0;
        GLuint plainFirst = 0;
        GLuint plainCount = 0;
        Vec3f centre;
        float radius = 0.0f; // about the centre, the whole tree
        float crown = 0.0f;  // the crown's radius
    };
    std::vector<TreeRun> m_treeRuns;
    std::vector<GLuint> m_standingIndices; // every tree's runs, then the walls', then the spectators'
    GLuint m_wallsFirst = 0;
    // Each spectator's run of the standing mesh's indices, and where it stands.
    struct SpectatorRun
    {
        GLuint first = 0;
        GLuint count = 0;
        Vec3f at;
    };
    std::vector<SpectatorRun> m_spectatorRuns;
    GLuint m_spectatorsFirst = 0;
    std::vector<GLuint> m_frameIndices;  // what this frame keeps still
    std::vector<GLuint> m_livelyIndices; // what moves with time
    std::vector<GLuint> m_drawnIndices;  // what a pass draws
    int m_swayingDrawn = 0;
    int m_movingSpectatorsDrawn = 0;
    int m_spectatorsDrawn = 0;
    int m_golferTriangles = 0;
    int m_standingTrianglesDrawn = 0;
    Mesh m_moving;                      // rebuilt every frame
    Mesh m_lines;                       // the flight's trace and the slope grid, rebuilt every frame
    Mesh m_rain;                        // the rain's streaks, rebuilt every frame
    float m_lieBounds[4] = {0, 0, 1, 1};
    int m_meshBuilds = 0;

    // The view is drawn into a target of its own (with depth), then copied into the viewport.
    GLuint m_target = 0;
    GLuint m_targetColour = 0;
    GLuint m_targetDepth = 0;
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    // What stands still, kept with its depth while the view stands.
    GLuint m_still = 0;
    GLuint m_stillColour = 0;
    GLuint m_stillDepth = 0;
    int m_stillWidth = 0;
    int m_stillHeight = 0;
    bool m_stillKept = false;
    uint64_t m_stillKey = 0;
    uint64_t m_lastStillKey = 0;
    int m_stillDraws = 0;
    DrawReport m_lastDraw;
    // What PrepareHole did since the last Draw, reported with that draw.
    DrawReport m_prepared;
};

// The scene the program shows in its course view now; null while none is on. The engine answers it
// (it knows whether a course view is shown), so the window and the screenshots draw the 3D view
// under the picture exactly while a course view is on.
using ActiveSceneQuery = ICourseScene* (*)();
void SetActiveSceneQuery(ActiveSceneQuery query);
ICourseScene* ActiveScene();
} // namespace Gl
