// The main loop hands every step's frame to the host, which paces the loop by the display's
// refresh; the loop keeps its order (idle phase, steps while nothing waits, one message).

#include "Game/App/GolfApp.h"
#include "Game/App/MainFrame.h"
#include "Game/App/AppShell.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Window.h"
#include "Support/ProgramFixture.h"

#include <vector>

namespace
{
class MainLoopPacingTest : public ProgramTest
{
};

TEST_F(MainLoopPacingTest, EveryStepEndsByPresentingItsFrame)
{
    CGolfApp app;
    ASSERT_TRUE(app.InitInstance());
    HWND hwnd = app.GetMainFrame()->m_hWnd;
    const unsigned long long before = m_host.FramesPresented();
    // How many frames the host had been given when each step began.
    std::vector<unsigned long long> presentedAtStep;
    auto* driver = new RecordingShell("driver", &m_log);
    driver->SetTickAction(
        [&](RecordingShell&)
        {
            presentedAtStep.push_back(m_host.FramesPresented() - before);
            if (presentedAtStep.size() == 2)
                PostMessage(hwnd, WM_USER + 7, 0, 0);
            if (presentedAtStep.size() == 4)
                app.GetTopShell()->PostCommand(-1);
            if (presentedAtStep.size() > 100)
                PostQuitMessage(3);
        });
    app.GetTopShell()->AddShell(driver);

    EXPECT_EQ(app.Run(), 0);
    // Each step presents its frame before the next begins, also across the message handled in
    // between; the step that ends the program presents nothing.
    EXPECT_EQ(presentedAtStep, (std::vector<unsigned long long>{0, 1, 2, 3}));
    EXPECT_EQ(m_host.FramesPresented() - before, 3u);
}
} // namespace
