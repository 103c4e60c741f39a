#pragma once
// A started program (window, main frame, top shell, kernel booted with the message shell) for
// tests of the modal boxes. A probe shell under the top shell is stepped by every box's loop: it
// counts the steps (a loop that runs past the cap fails the test and is ended with the quit
// message) and runs the test's actions against the box that is open, such as injecting a click on
// one of its buttons at the host.

#include "Game/App/GolfApp.h"
#include "Game/App/MainFrame.h"
#include "Game/Interface/AppShell.h"
#include "Game/Screens/Framework/Buttons.h"
#include "Game/Screens/Framework/MessageBox.h"
#include "Platform/Animator/Scene.h"
#include "Platform/Win/Host.h"
#include "Platform/Win/Window.h"
#include "Support/ProgramFixture.h"

#include <deque>
#include <functional>
#include <string>

class BoxTest : public ProgramTest
{
protected:
    // An action against the open box; it answers whether it is done (else it is tried again on
    // the next step).
    typedef std::function<bool(CMessageBox*)> BoxAction;

    BoxTest()
    {
        AnimatorScene::Instance().Clear();
        m_app.m_lpCmdLine = "/NOINTRO";
        m_ok = m_app.InitInstance();
        m_top = m_app.GetTopShell();
        m_top->SetScreenFactory(&m_factory);
        // The command line's first screen is not needed here.
        m_top->ClearCommands();
        m_probe = new RecordingShell("probe", &m_log);
        m_probe->SetLayer(100);
        m_probe->SetTickAction([this](RecordingShell&) { ProbeStep(); });
        m_top->AddShell(m_probe);
        m_childrenBefore = ChildNames(m_top);
        m_log.Clear();
    }

    ~BoxTest() override
    {
        m_app.ExitInstance();
        AnimatorScene::Instance().Clear();
    }

    void ProbeStep()
    {
        ++m_steps;
        if (m_steps > m_stepCap)
        {
            if (!m_capReached)
                ADD_FAILURE() << "a box's loop ran past " << m_stepCap << " steps";
            m_capReached = true;
            PostQuitMessage(9);
            return;
        }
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

    CGolfApp m_app;
    bool m_ok = false;
    // The top shell's children before the test opened anything.
    std::vector<std::string> m_childrenBefore;
    CAppShell* m_top = nullptr;
    RecordingShell* m_probe = nullptr;
    std::deque<BoxAction> m_actions;
    int m_steps = 0;
    int m_stepCap = 400;
    bool m_capReached = false;
};
