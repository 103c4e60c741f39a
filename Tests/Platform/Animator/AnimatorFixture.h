#pragma once
// A clean scene on the manual clock for each test, and small helpers to put things on it.

#include "Platform/Animator/Animator.h"
#include "Platform/Animator/Scene.h"
#include "Platform/Image/Image.h"
#include "Platform/Win/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class AnimatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProcessClock::UseManual(true, 1000);
        Animator::Play();
        AnimatorScene::Instance().Clear();
        Bitmaps::LoadTableText("500 40 20 FF0000\n501 40 20 00FF00\n502 10 10 0000FF\n"
                               "600 60 30 C0C000\n601 60 30 00C0C0\n");
    }
    void TearDown() override
    {
        AnimatorScene::Instance().Clear();
        Animator::Play();
        Bitmaps::ResetTable();
        ProcessClock::UseManual(false);
    }

    // A still picture of a bitmap number at a point, owned by the test.
    ShowAnimate* Picture(int bitmapId, int x, int y, int sortOrder)
    {
        auto* a =
            new ShowAnimate(new SurfaceFrame(bitmapId, POINT{x, y}, 1.0f, GetBmpInstance()), sortOrder, 1, 0);
        a->AutoDelete(false);
        m_owned.emplace_back(a);
        return a;
    }

    void Step(DWORD milliseconds)
    {
        ProcessClock::Advance(milliseconds);
        Animator::UpdateAnimations();
    }

    static std::vector<int> VisibleBitmaps()
    {
        std::vector<int> ids;
        for (const SceneObject& o : AnimatorScene::Instance().VisibleObjects())
            ids.push_back(o.bitmapId);
        return ids;
    }

    Animator animator;
    std::vector<std::unique_ptr<Animate>> m_owned;
};
