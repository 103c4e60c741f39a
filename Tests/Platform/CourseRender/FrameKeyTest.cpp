// The key of a frame of the hole: the window draws the hole again only when it moves, so every
// field a frame shows must move it.

#include "Platform/Gl/CourseRenderer.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Builds the frame that each comparison starts from. The golfers, limbs, balls and arrows each
// need at least one entry, because the changes in the test index element 0 of them.
Gl::CourseFrame SomeFrame()
{
    Gl::CourseFrame frame;
    // Only the diagonals are set, to 1 in the view and 2 in the projection; the other cells keep
    // what the frame starts with.
    for (int i = 0; i < 4; ++i)
    {
        frame.view[i][i] = 1.0f;
        frame.projection[i][i] = 2.0f;
    }
    frame.viewer = {1, 2, 3};
    // The pin must start shown, since one change proves itself by switching it off.
    frame.hasPin = true;
    frame.pin = {10, 0, 400};
    Gl::CourseGolfer golfer;
    golfer.at = {0, 0, -20};
    // The limb's last value starts true so that the change that sets round to false really
    // differs.
    golfer.limbs.push_back(Gl::CourseLimb{{0, 30, 0}, {0, 60, 0}, 4.0f, 3.0f, 0x112233, true});
    frame.golfers.push_back(golfer);
    frame.balls.push_back({1, 0, 1});
    frame.trace.push_back({1, 5, 9});
    frame.arrows.push_back(Gl::CourseArrow{{1, 0, 1}, 0.5f, 100.0f});
    // The centre is set while grid is left at its default, so the test also requires the centre to
    // count in the key when this function has not turned the grid on.
    frame.gridCentre = {5, 0, 5};
    return frame;
}
} // namespace

TEST(CourseFrameKeyTest, EveryFieldOfTheFrameMovesTheKeyAndTheSameFrameKeepsIt)
{
    // The key names a hole by where it lives: two places stand for two holes.
    alignas(8) static char places[2][8];
    // The bytes hold no CourseHole, so the key may use only the address; reading a member through
    // either pointer would be undefined. The two addresses lie 8 bytes apart.
    const auto* hole = reinterpret_cast<const Gl::CourseHole*>(places[0]);
    const auto* other = reinterpret_cast<const Gl::CourseHole*>(places[1]);
    const Gl::CourseFrame base = SomeFrame();
    const uint64_t key = Gl::CourseFrameKey(hole, base, 800, 600);
    // The second SomeFrame() has vectors of its own at other addresses, so the keys match only if
    // they come from the contents of the lists and not from where they are stored.
    EXPECT_EQ(key, Gl::CourseFrameKey(hole, SomeFrame(), 800, 600));

    // One edit to a frame, with the words a failure prints to tell which field did not move the
    // key.
    struct Change
    {
        const char* what;
        std::function<void(Gl::CourseFrame&)> make;
    };
    // Each edit must leave a value different from the one in SomeFrame, or the check fails
    // whatever the key does. Flipping the lowest bit does so for any colour, as 0x112233 becomes
    // 0x112232; a plain assignment, such as grid to true, relies on the frame starting with
    // another value. A field added to the frame needs its own entry here.
    const Change changes[] = {
        {"the view", [](Gl::CourseFrame& f) { f.view[3][0] += 0.01f; }},
        {"the projection", [](Gl::CourseFrame& f) { f.projection[1][1] *= 1.01f; }},
        {"the viewer", [](Gl::CourseFrame& f) { f.viewer.y += 1; }},
        {"the sun", [](Gl::CourseFrame& f) { f.sun.x += 0.1f; }},
        {"the pin shown", [](Gl::CourseFrame& f) { f.hasPin = false; }},
        {"the pin's place", [](Gl::CourseFrame& f) { f.pin.z += 1; }},
        {"a golfer more", [](Gl::CourseFrame& f) { f.golfers.push_back(f.golfers[0]); }},
        {"a golfer's feet", [](Gl::CourseFrame& f) { f.golfers[0].at.x += 1; }},
        {"a golfer's heading", [](Gl::CourseFrame& f) { f.golfers[0].heading += 0.01f; }},
        {"the golfer whose turn it is", [](Gl::CourseFrame& f) { f.golfers[0].playing = true; }},
        {"a golfer's shirt", [](Gl::CourseFrame& f) { f.golfers[0].shirt ^= 1; }},
        {"a golfer's trousers", [](Gl::CourseFrame& f) { f.golfers[0].trousers ^= 1; }},
        {"a golfer's cap", [](Gl::CourseFrame& f) { f.golfers[0].cap ^= 1; }},
        {"a golfer's skin", [](Gl::CourseFrame& f) { f.golfers[0].skin ^= 1; }},
        {"a limb's place in the swing", [](Gl::CourseFrame& f) { f.golfers[0].limbs[0].to.x += 0.5f; }},
        {"a limb's start", [](Gl::CourseFrame& f) { f.golfers[0].limbs[0].from.z += 0.5f; }},
        {"a limb's thickness", [](Gl::CourseFrame& f) { f.golfers[0].limbs[0].radiusFrom += 0.5f; }},
        {"a limb's end thickness", [](Gl::CourseFrame& f) { f.golfers[0].limbs[0].radiusTo += 0.5f; }},
        {"a limb's colour", [](Gl::CourseFrame& f) { f.golfers[0].limbs[0].colour ^= 1; }},
        {"a limb's ends", [](Gl::CourseFrame& f) { f.golfers[0].limbs[0].round = false; }},
        {"a limb more", [](Gl::CourseFrame& f) { f.golfers[0].limbs.push_back(f.golfers[0].limbs[0]); }},
        {"the ball in flight", [](Gl::CourseFrame& f) { f.balls[0].y += 0.1f; }},
        {"a ball more", [](Gl::CourseFrame& f) { f.balls.push_back({}); }},
        {"the flight's trace", [](Gl::CourseFrame& f) { f.trace.push_back({2, 6, 10}); }},
        {"the aim", [](Gl::CourseFrame& f) { f.arrows[0].heading += 0.01f; }},
        {"the arrow's place", [](Gl::CourseFrame& f) { f.arrows[0].at.z += 1; }},
        {"the arrow's length", [](Gl::CourseFrame& f) { f.arrows[0].length += 1; }},
        {"the slope grid shown", [](Gl::CourseFrame& f) { f.grid = true; }},
        {"the slope grid's centre", [](Gl::CourseFrame& f) { f.gridCentre.x += 1; }},
        {"the tree detail", [](Gl::CourseFrame& f) { f.treeDetailDistance = 3000.0f; }},
        {"the moving shadows", [](Gl::CourseFrame& f) { f.movingShadows = false; }},
        {"the water's reflections", [](Gl::CourseFrame& f) { f.reflections = false; }},
        {"the grass effects", [](Gl::CourseFrame& f) { f.grassEffects = false; }},
    };
    for (const Change& change : changes)
    {
        // A fresh frame for every change keeps the edits from adding up, so a moved key is owed to
        // this one alone.
        Gl::CourseFrame frame = SomeFrame();
        change.make(frame);
        EXPECT_NE(key, Gl::CourseFrameKey(hole, frame, 800, 600)) << change.what;
    }
    // Another hole, or the same frame at another size.
    EXPECT_NE(key, Gl::CourseFrameKey(other, base, 800, 600));
    EXPECT_NE(key, Gl::CourseFrameKey(hole, base, 1024, 768));
    // A null hole must be accepted and must give a key of its own.
    EXPECT_NE(key, Gl::CourseFrameKey(nullptr, base, 800, 600));
}
