#pragma once
// A started program for tests of the modal boxes: the probe that every box's loop steps runs the
// test's actions against the box that is open, such as injecting a click on one of its buttons at
// the host.

#include "Game/App/MainFrame.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/MessageBox.h"
#include "Platform/Animator/Scene.h"
#include "Platform/Win/Host.h"
#include "Platform/Win/Window.h"
#include "Support/StartedProgramFixture.h"

#include <deque>
#include <functional>
#include <string>

class BoxTest : public ProbedProgramTest
{
protected:
    // An action against the open box; it answers whether it is done (else it is tried again on
    // the next step).
    typedef std::function<bool(CMessageBox*)> BoxAction;

    BoxTest() : ProbedProgramTest(400) {}

    void SetUp() override
    {
        ProbedProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        m_childrenBefore = ChildNames(m_top);
        m_log.Clear();
    }

    // Runs the first waiting action against the open box; it stays first until it is done.
    void OnProbeStep() override
    {
        CMessageBox* box = CMessageBox::GetOpenBox();
        if (box && !m_actions.empty() && m_actions.front()(box))
            m_actions.pop_front();
    }

    void Then(BoxAction action) { m_actions.push_back(std::move(action)); }

    // The centre of a button of the box, in screen coordinates.
    static POINT ButtonCentre(CMessageBox* box, int id)
    {
        CPushButtonShell* button = box->GetButton(id);
        if (!button)
            return POINT{-1, -1};
        RECT rect = *button->GetRect();
        box->LocalToGlobalRect(&rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    // Presses and releases the left button over one of the box's buttons, at the host.
    static bool InjectClick(CMessageBox* box, int id)
    {
        POINT centre = ButtonCentre(box, id);
        if (centre.x < 0)
            return false;
        HostInput::MouseButton(WM_LBUTTONDOWN, centre.x, centre.y);
        HostInput::MouseButton(WM_LBUTTONUP, centre.x, centre.y);
        return true;
    }

    static BoxAction Click(int id)
    {
        return [id](CMessageBox* box)
        {
            EXPECT_TRUE(InjectClick(box, id)) << "the box has no button " << id;
            return true;
        };
    }

    static BoxAction PressKey(int key)
    {
        return [key](CMessageBox*)
        {
            HostInput::Key(WM_KEYDOWN, key);
            HostInput::Key(WM_KEYUP, key);
            return true;
        };
    }

    // Acts only on the box showing this body text.
    static BoxAction On(const std::string& body, BoxAction action)
    {
        return [body, action](CMessageBox* box)
        {
            if (!box->GetBodyText() || box->GetBodyText()->GetText().Str() != body)
                return false;
            return action(box);
        };
    }

    // Waits some steps with the box open.
    static BoxAction Wait(int steps)
    {
        auto left = std::make_shared<int>(steps);
        return [left](CMessageBox*) { return --*left <= 0; };
    }

    // The top shell's children before the test opened anything.
    std::vector<std::string> m_childrenBefore;
    std::deque<BoxAction> m_actions;
};
