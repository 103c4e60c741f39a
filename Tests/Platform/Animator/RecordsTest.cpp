/*
 * Checks the data that the animator and the 3D drawing work from: joint trees, motion frames,
 * skinned meshes, the ball's flight path and the small objects drawn on the course. Most tests
 * here build a record on the stack, feed it and read it back, with no clock or scene involved. The
 * last one uses the fixture, whose animator and Step move time on for objects that are added to
 * it. Joints, frames and meshes made with new are handed over to the record that takes them, so
 * the tests do not delete them.
 */
#include "AnimatorFixture.h"

#include "Platform/Animator/Effects.h"
#include "Platform/Animator/Skeleton.h"
#include "Platform/DXWrap/Render3D.h"

#include <cstring>

TEST(BoneJoints, NewJointsGoFirstOrRightAfterTheFirstChild)
{
    BoneJointC root("root");
    // The child list grows as spine, then spine-leftHip, then spine-rightHip-leftHip, so the order
    // after the first child is the reverse of adding.
    root.AddJoint(new BoneJointC("spine"));
    root.AddJoint(new BoneJointC("leftHip"));
    root.AddJoint(new BoneJointC("rightHip"));
    // spine stays first; each later joint goes right after it.
    ASSERT_NE(nullptr, root.GetChild());
    EXPECT_EQ("spine", root.GetChild()->GetName());
    EXPECT_EQ("rightHip", root.GetChild()->GetSibling()->GetName());
    EXPECT_EQ("leftHip", root.GetChild()->GetSibling()->GetSibling()->GetName());
    EXPECT_EQ(nullptr, root.GetChild()->GetSibling()->GetSibling()->GetSibling());
    // Neither call may change the list. A joint linked under itself would form a loop that a walk
    // down the tree could not leave.
    root.AddJoint(nullptr);
    root.AddJoint(&root); // a joint cannot hold itself
    EXPECT_EQ("spine", root.GetChild()->GetName());
}

TEST(BoneJoints, FindFrameSearchesChildrenBeforeSiblings)
{
    BoneJointC root("root");
    auto* spine = new BoneJointC("spine");
    auto* hip = new BoneJointC("hip");
    root.AddJoint(spine);
    root.AddJoint(hip);
    auto* neck = new BoneJointC("neck");
    spine->AddJoint(neck);
    auto* twin = new BoneJointC("knee");
    hip->AddJoint(twin);
    // Goes after neck in the spine's list. The search from the root runs spine, neck, this knee,
    // and only then hip and its knee.
    spine->AddJoint(new BoneJointC("knee")); // a second "knee" under the spine
    EXPECT_EQ(&root, root.FindFrame("root"));
    EXPECT_EQ(neck, root.FindFrame("neck"));
    EXPECT_NE(twin, root.FindFrame("knee")); // the spine's subtree comes first
    EXPECT_EQ(twin, hip->FindFrame("knee"));
    EXPECT_EQ(nullptr, root.FindFrame("Neck")); // exact comparison
    EXPECT_EQ(nullptr, root.FindFrame(nullptr));
}

TEST(BoneJoints, ResetMatrixRestoresTheRestPoseDownTheTree)
{
    BoneJointC root("root");
    auto* child = new BoneJointC("child");
    auto* sibling = new BoneJointC("sibling");
    root.AddJoint(child);
    root.AddJoint(sibling);
    EXPECT_TRUE(root.Current().IsIdentity());
    EXPECT_TRUE(root.Rest().IsIdentity());
    for (BoneJointC* j : {&root, child, sibling})
    {
        // Each matrix is changed in a different cell, so a reset that copied from the wrong one
        // would show. Afterwards Current has the 5 from Rest and no 9, and Combined has lost its
        // 7.
        j->Rest().m[3][0] = 5.0f;
        j->Current().m[0][0] = 9.0f;
        j->Combined().m[1][1] = 7.0f;
    }
    root.ResetMatrix();
    for (BoneJointC* j : {&root, child, sibling})
    {
        EXPECT_EQ(j->Rest(), j->Current()) << j->GetName();
        EXPECT_TRUE(j->Combined().IsIdentity()) << j->GetName();
    }
}

TEST(BoneJoints, LongSiblingChainsAreFreedWithoutDeepRecursion)
{
    auto* root = new BoneJointC("root");
    auto* first = new BoneJointC("j0");
    root->AddJoint(first);
    // Adds 99,999 leaves that are all siblings under j0. A destructor that called itself once for
    // each sibling would nest that deep and could run out of stack.
    for (int i = 1; i < 100000; ++i)
        first->AddJoint(new BoneJointC("leaf")); // children of j0, a long chain
    EXPECT_NE(nullptr, root->FindFrame("j0"));
    delete root;
}

TEST(Motions, HoldAtMostTwoHundredFrames)
{
    MotionC motion;
    ASSERT_NE(nullptr, motion.GetRoot());
    for (int i = 0; i < MotionC::MaxFrames; ++i)
    {
        // The motion takes over a frame that it accepts. Each frame carries its own index in
        // rootX, so a later read shows which frame was found.
        auto* frame = new AnimFrameS();
        frame->rootX = static_cast<float>(i);
        ASSERT_TRUE(motion.AddAnimationFrame(frame));
    }
    // On the stack on purpose: a refused frame stays with the caller, and the motion must neither
    // keep nor delete it.
    AnimFrameS extra;
    EXPECT_FALSE(motion.AddAnimationFrame(&extra));
    EXPECT_EQ(200, motion.GetFrameCount());
    EXPECT_FLOAT_EQ(150.0f, motion.GetRootTranslation(150).x);
    // Valid indexes run from 0 to 199. Outside them the translation is zero rather than an error.
    EXPECT_FLOAT_EQ(0.0f, motion.GetRootTranslation(200).x);
    EXPECT_FLOAT_EQ(0.0f, motion.GetRootTranslation(-1).x);
    EXPECT_EQ(motion.GetRoot(), motion.FindFrame("root"));
}

TEST(Motions, MotionHeadersAreReadThroughABoundsCheckedReader)
{
    // Writes the low byte first: 3 becomes 03 00, and -4 becomes FC FF.
    auto put16 = [](std::vector<uint8_t>& v, int16_t x)
    {
        v.push_back(static_cast<uint8_t>(x & 0xFF));
        v.push_back(static_cast<uint8_t>((x >> 8) & 0xFF));
    };
    auto putF = [](std::vector<uint8_t>& v, float f)
    {
        // Copies the bits of the float into an integer, so the shifts below give the low byte
        // first whatever the byte order of the machine.
        uint32_t b;
        std::memcpy(&b, &f, 4);
        for (int i = 0; i < 4; ++i)
            v.push_back(static_cast<uint8_t>(b >> (8 * i)));
    };
    // Lays out 4 bytes of magic, a 2-byte count and a 4-byte rate, then 12 bytes for each frame.
    // The count in the header and the number of frames written are separate arguments, so that
    // they can disagree.
    auto make = [&](const char* magic, int16_t frames, float rate, int written)
    {
        std::vector<uint8_t> v(magic, magic + 4);
        put16(v, frames);
        putF(v, rate);
        for (int i = 0; i < written; ++i)
        {
            putF(v, static_cast<float>(i));
            putF(v, 1.0f);
            putF(v, 2.0f);
        }
        return v;
    };
    std::vector<uint8_t> good = make("HGM1", 3, 30.0f, 3);
    CHGMotion motion;
    ASSERT_TRUE(motion.Load(good.data(), good.size()));
    EXPECT_TRUE(motion.IsLoaded());
    EXPECT_EQ(3, motion.FrameCount());
    EXPECT_FLOAT_EQ(30.0f, motion.FrameRate());
    // Frame i was written as (i, 1, 2), so frame 2 has x = 2. Index 3 is one past the end and
    // gives zero.
    EXPECT_FLOAT_EQ(2.0f, motion.GetRootTranslation(2).x);
    EXPECT_FLOAT_EQ(0.0f, motion.GetRootTranslation(3).x);
    EXPECT_EQ(10u, CHGMotion::HeaderSize());

    struct Case
    {
        const char* name;
        std::vector<uint8_t> data;
    };
    std::vector<uint8_t> nanRate = make("HGM1", 1, 0.0f, 1);
    float nan = std::numeric_limits<float>::quiet_NaN();
    // The rate starts at byte 6, after the magic and the count. NaN makes every ordered comparison
    // false, so a test such as rate <= 0 does not catch it.
    std::memcpy(&nanRate[6], &nan, 4);
    // Each entry breaks one rule. Seven bytes end inside the rate; the 201 frames are all present,
    // so only the limit can refuse them; the last entry has 45 of the 46 bytes that three frames
    // need.
    const Case bad[] = {
        {"empty", {}},
        {"short header", std::vector<uint8_t>(good.begin(), good.begin() + 7)},
        {"wrong magic", make("HGM2", 3, 30.0f, 3)},
        {"no frames", make("HGM1", 0, 30.0f, 0)},
        {"negative count", make("HGM1", -4, 30.0f, 0)},
        {"too many frames", make("HGM1", 201, 30.0f, 201)},
        {"zero rate", make("HGM1", 1, 0.0f, 1)},
        {"not a number", nanRate},
        {"frames cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
    };
    for (const Case& c : bad)
    {
        // A fresh object for each case, so IsLoaded tells about this load alone.
        CHGMotion m;
        EXPECT_FALSE(m.Load(c.data.data(), c.data.size())) << c.name;
        EXPECT_FALSE(m.IsLoaded()) << c.name;
    }
    EXPECT_FALSE(motion.Load(nullptr, 100));
    EXPECT_TRUE(motion.IsLoaded()); // a failed load keeps what was loaded
}

TEST(Meshes, MatricesGoThroughTheRemapWhenItHasAnEntry)
{
    SMeshContainer mesh;
    mesh.Matrices().resize(3, DXMatrix::Identity());
    mesh.Matrices()[2].m[0][0] = 2.0f;
    EXPECT_EQ(&mesh.Matrices()[1], mesh.GetMatrix(1));
    // Index 0 goes to matrix 2. Index 1 has the entry -1 and index 2 has no entry, so both are
    // used as they are.
    mesh.Remap() = {2, -1};
    EXPECT_EQ(&mesh.Matrices()[2], mesh.GetMatrix(0));
    EXPECT_EQ(&mesh.Matrices()[1], mesh.GetMatrix(1)); // -1: no remap
    EXPECT_EQ(&mesh.Matrices()[2], mesh.GetMatrix(2)); // past the remap
    EXPECT_EQ(nullptr, mesh.GetMatrix(3));
    EXPECT_EQ(nullptr, mesh.GetMatrix(-1));
    // An entry that is neither -1 nor a valid matrix gives null; it does not fall back to the
    // index itself.
    mesh.Remap() = {7};
    EXPECT_EQ(nullptr, mesh.GetMatrix(0)); // remapped outside the matrices

    SkinnedMeshC skinned;
    auto* a = new SMeshContainer();
    auto* b = new SMeshContainer();
    // Meshes are linked in at the front, so the list reads b, then a.
    skinned.AddMesh(a);
    skinned.AddMesh(b);
    EXPECT_EQ(b, skinned.GetMeshes());
    EXPECT_EQ(a, b->GetNext());
    skinned.SetExtents(DXVector3{-1, 0, -1}, DXVector3{1, 2, 1});
    DXVector3 lo;
    DXVector3 hi;
    skinned.GetExtents(&lo, &hi);
    EXPECT_FLOAT_EQ(2.0f, hi.y);
    EXPECT_TRUE(GolferHumanSwing().AutoDelete());
    EXPECT_FALSE(BodyMove().AutoDelete());
}

TEST(BallFlight, PathCollisionsAndCoefficients)
{
    CBallFlight flight;
    EXPECT_EQ(-1, flight.GetLastValidIndex());
    int checks = 0;
    // The lambda captures nothing and gets its counter through the context pointer, which is
    // handed back on each check.
    auto collide = [](const BallFIFOEntry& from, const BallFIFOEntry& to, void* context)
    {
        ++*static_cast<int*>(context);
        return to.y < 0.0f;
    };
    flight.SetCollideRoutine(collide, &checks);
    // The first two samples go in unchecked, though the second is below zero. Once collisions are
    // allowed, each new sample is checked against the path: y = 3 passes, y = -0.5 hits, which
    // makes two checks and a last index of 3.
    flight.AddSample(BallFIFOEntry{0, 0, 0, 0});
    flight.AddSample(BallFIFOEntry{1, -1, 0, 0.1f}); // collisions not allowed yet
    EXPECT_FALSE(flight.BallHadCollision());
    EXPECT_EQ(0, checks);
    flight.AllowCollisions(true);
    flight.AddSample(BallFIFOEntry{2, 3, 0, 0.2f});
    EXPECT_FALSE(flight.BallHadCollision());
    flight.AddSample(BallFIFOEntry{3, -0.5f, 0, 0.3f});
    EXPECT_TRUE(flight.BallHadCollision());
    EXPECT_EQ(2, checks);
    EXPECT_EQ(3, flight.GetLastValidIndex());
    EXPECT_FLOAT_EQ(2.0f, flight.BallFlightPath()[2].x);
    flight.SetBallCoeffs(0.2f, 0.3f, 0.4f);
    float lift = 0;
    flight.GetBallCoeffs(nullptr, &lift, nullptr);
    EXPECT_FLOAT_EQ(0.3f, lift);
    flight.FlightData().speed = 70.0f;
    BallFlightData copy = flight.FlightData();
    EXPECT_FLOAT_EQ(70.0f, copy.speed);
}

TEST_F(AnimatorTest, CourseFramesEffectsAndTheBall)
{
    TextureFrame3D frame;
    // Clearing the flag first ties HasChanged to the one call that follows.
    frame.ClearChanged();
    frame.SetVisible(false);
    EXPECT_TRUE(frame.HasChanged());
    EXPECT_FALSE(frame.Visible());
    frame.ClearChanged();
    frame.InsureAboveGround(true, 0.5f);
    EXPECT_TRUE(frame.HasChanged());
    EXPECT_TRUE(frame.IsKeptAboveGround());
    EXPECT_FLOAT_EQ(0.5f, frame.GetGroundHeight());
    EXPECT_FALSE(ArrowFrame().GetPoints().empty());
    EXPECT_EQ(8u, TempHoleFrame().GetPoints().size());

    // The ball is in use only while its shadow is too; the shadow passes the flight flag on.
    BallAnimate ball;
    ball.AddTo(&animator);
    EXPECT_FALSE(ball.InUse());
    ball.GetShadow()->AddTo(&animator);
    EXPECT_TRUE(ball.InUse());
    ball.GetShadow()->BallFlight(true);
    EXPECT_TRUE(ball.GetShadow()->GetShadowFrame()->IsBallFlying());

    // Debris is busy while it flies and comes down under gravity.
    Divot divot;
    EXPECT_TRUE(divot.Done());
    // Starts at the origin with velocity (1, 5, 0) and flies for 1000 ms. After 500 ms the height
    // is 2.5 - 1.225 = 1.275; after 1100 ms the flight is over.
    divot.Launch(DXVector3{0, 0, 0}, DXVector3{1, 5, 0}, 1000);
    divot.AddTo(&animator);
    EXPECT_FALSE(divot.Done());
    Step(500);
    EXPECT_NEAR(0.5f * 5.0f - 4.9f * 0.25f, divot.GetPosition().y, 1e-4f);
    Step(600);
    EXPECT_TRUE(divot.Done());

    SandSplash splash(0, 0, 0, 1, 0, 2.0f, 12);
    EXPECT_EQ(12, splash.GetParticleCount());
    EXPECT_EQ(1000u, splash.GetInterval());
    EXPECT_GT(splash.GetParticle(0).velocity.y, 0.0f);
    // A negative count is taken as no particles.
    EXPECT_EQ(0, ParticleEngine(-5).GetParticleCount());

    RotateScaleAnimate head;
    // Returns whether the angle changed, so the same angle again gives false.
    EXPECT_TRUE(head.Rotate(0.5f));
    EXPECT_FALSE(head.Rotate(0.5f));
    head.Pivot(10, 5);
    head.Move(100.0f, 50.0f);
    EXPECT_TRUE(head.SetTexture(502));
    head.AddTo(&animator);
    SceneObject o;
    ASSERT_TRUE(AnimatorScene::Instance().FindBitmap(502, &o));
    // 100 - 10 = 90: the bounds leave the turn of 0.5 out of account.
    EXPECT_EQ(90, o.bounds.left); // the pivot stands at the point
    EXPECT_NE(nullptr, head.GetVertexBuffer());

    // Points on the course land on the screen through the renderer.
    Render3D renderer;
    // The results below fit a viewer at the origin looking along +z, so the first vector is the
    // direction and the second the position.
    renderer.SetView(DXVector3{0, 0, 1}, DXVector3{0, 0, 0});
    TransformGlobalToScreen transform;
    transform.SetPoints({DXVector3{0, 0, 10}, DXVector3{0, 0, -10}});
    transform.Transform(&renderer);
    // Each point keeps its place in the result, even one that cannot be seen. The point straight
    // ahead lands at x = 400, the middle of a display 800 wide.
    ASSERT_EQ(2u, transform.GetScreenPoints().size());
    EXPECT_EQ(400, transform.GetScreenPoints()[0].x);
    EXPECT_EQ(-1, transform.GetScreenPoints()[1].x); // behind the viewer
}
