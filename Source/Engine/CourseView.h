#pragma once
// The course view: the 3D view of the hole shown under the interface. A camera shell puts a
// CourseViewAnimate into its animator as its background: while one is in an animator and shown,
// the course view is on, the window draws the hole under the 2D picture and screenshots show both.
// Drawn by the 2D rasteriser, it clears its rectangle to transparent so the hole shows through.
//
// The scene it shows is the engine's: the hole in play of the game the camera follows, its
// golfers, balls, arrows and grid, seen from the global renderer's viewer.

#include "EngineTypes/GolferBody.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/GolferSkeleton.h"
#include "Platform/Gl/CourseRenderer.h"
#include "Platform/Win/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace Round
{
class RoundGame;
struct FlightPoint;
} // namespace Round
namespace CourseData
{
class ITerrain;
}
class TriClickMeter;

class CourseViewAnimate : public Animate
{
public:
    // Covers the whole screen (the display's size when drawn).
    CourseViewAnimate();
    // Covers a rectangle of the screen.
    explicit CourseViewAnimate(const RECT& rect);
    ~CourseViewAnimate() override;

    void SetRect(const RECT& rect);
    // The rectangle; the whole screen when none was given.
    RECT GetRect() const;

    bool NextFrame(float progress) override { return false; }
    void Draw(Canvas& canvas) const override;
    const char* KindName() const override { return "CourseViewAnimate"; }

    // Whether any course view is in an animator and shown.
    static bool IsCourseViewOn();

private:
    bool m_wholeScreen = true;
    RECT m_rect{0, 0, 0, 0};
};

// The engine's scene for the renderer: the game the camera follows (a game id, or -1 for the game
// the engine's animations follow, else the first game being played).
class EngineCourseScene : public Gl::ICourseScene
{
public:
    void SelectGame(int gameId) { m_gameId = gameId; }
    int SelectedGame() const { return m_gameId; }
    std::shared_ptr<const Gl::CourseHole> Hole() override;
    void Frame(Gl::CourseFrame& frame) override;

    // The process's scene, the one the course view shows.
    static EngineCourseScene& Instance();

private:
    Round::RoundGame* Game() const;

    int m_gameId = -1;
    // The hole last made, kept while the game plays the same hole on the same ground.
    const void* m_terrain = nullptr;
    std::shared_ptr<const Gl::CourseHole> m_hole;
};

// Whether a round has a gallery round its greens and tees: a tournament's round.
class CGameSettings;
bool RoundHasGallery(const CGameSettings& settings);

// How much larger than the usual ball the balls are drawn for the game page's ball size (0 smallest
// .. 4 largest; 2, medium, the usual ball).
float BallScaleOf(int ballSize);

// The sky a game's settings name (the course page's sky, 1 to 7); a fair day for any other value.
Gl::Sky SkyOfSettings(int skyType);

// The renderer's hole made from a hole's ground (our course files' holes with their plan, trees and
// walls; any other ground around the line of a plain hole).
std::shared_ptr<const Gl::CourseHole> MakeCourseHole(std::shared_ptr<const CourseData::ITerrain> terrain);

// Where a ball flying a path is a time (seconds) after the strike, and the trace it has drawn so far
// (the path's points up to it, and it). False once it is at rest (the trace is then the whole path)
// and for an empty path.
bool BallInFlight(const std::vector<Round::FlightPoint>& path, float seconds, Gl::Vec3f& ball,
                  std::vector<Gl::Vec3f>& trace);

// Where a golfer's stroke stands at a time (process clock): while its meter runs the backswing
// rises with the marker and the downswing comes back with it; once struck (the golfer still where
// it swung from) the follow-through runs on from the strike and holds the finish. The putter
// strokes a putt.
SwingPose GolferSwingPose(const TriClickMeter* meter, bool struck, DWORD struckAt, DWORD now, int club,
                          bool leftHanded);

// The stroke of a golfer without a meter (a computer golfer) that strikes its ball at a planned time:
// at address until the backswing starts, the club back to the top over kPlannedBackswing ms, a
// short pause there, and down to the ball over kPlannedDownswing ms, at the ball from the planned
// time on. A putt's stroke goes back less far.
constexpr DWORD kPlannedBackswing = 900;
constexpr DWORD kPlannedTopPause = 150;
constexpr DWORD kPlannedDownswing = 300;
SwingPose PlannedSwingPose(DWORD dueAt, DWORD now, int club, bool leftHanded);

// A golfer's body posed and placed on the hole: its club meets the ball at `ball`, and it lines up
// along an aim (radians, 0 along +z, positive towards +x), dressed in its clothes.
void PlaceGolferBody(const SwingPose& pose, const GolferColours::Dress& dress, const Gl::Vec3f& ball,
                     float aim, Gl::CourseGolfer& golfer);

// The same, standing with its feet at a point (a golfer waiting, walking or celebrating).
void PlaceGolferFeet(const SwingPose& pose, const GolferColours::Dress& dress, const Gl::Vec3f& feet, float aim,
                     Gl::CourseGolfer& golfer);

// When a game the game camera follows has moved on to a hole the camera has not looked at yet, cuts
// the camera to the swing view of the golfer next to play there, so that no frame shows the new
// hole from the last hole's place (an empty slope, or nothing but sky).
void PlaceCameraOnNewHole(int gameId);

// Copies the view and projection of the engine's global renderer into a frame.
void CopyGlobalViewer(Gl::CourseFrame& frame);

// A screenshot of what the screen shows: while the course view is on, the 3D view drawn off-screen
// with the 2D picture over it; otherwise (and where no off-screen OpenGL can be made) the 2D picture
// alone. False, with the reason, when the file cannot be written.
bool WriteScreenPicture(const char* path, std::string* error = nullptr);
