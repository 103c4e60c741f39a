#include "BoxFixture.h"

#include "Game/Framework/LoadStatusShell.h"
#include "Game/Shells/ModalLoop.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Rasteriser.h"
#include "Support/LanLoopback.h"
#include "Support/PixelCount.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/Render3D.h"
#include "Engine/EngineCalls.h"
#include "Engine/Network/LanService.h"
#include "Platform/Image/Image.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
using TestPixels::CountNear;

// How many pixels of a rectangle differ between two pictures of the screen.
int CountChanged(const Canvas& a, const Canvas& b, const RECT& r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += a.PixelAt(x, y) != b.PixelAt(x, y) ? 1 : 0;
    return n;
}

class LoadStatusTest : public BoxTest
{
protected:
    const Render3D::Blit* LastBlit(int bitmapId)
    {
        for (const Render3D::Blit& blit : GetGlobalRenderer()->GetLastSceneBlits())
        {
            if (blit.bitmapId == bitmapId)
                return &blit;
        }
        return nullptr;
    }

    // The width the bar was last drawn with.
    LONG BarWidth()
    {
        const Render3D::Blit* bar = LastBlit(LoadStatusShell::BarPicture);
        return bar ? bar->rect.right - bar->rect.left : -1;
    }

    void PressAt(int x, int y)
    {
        HostInput::MouseButton(WM_LBUTTONDOWN, x, y);
        HostInput::MouseButton(WM_LBUTTONUP, x, y);
    }

    // What a screenshot taken now shows, written to the build's TestOutput folder as well and
    // read back from there.
    std::unique_ptr<Canvas> Screenshot(const char* name)
    {
        std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
        std::string path = std::string(PARVELLA_TEST_OUTPUT) + "/" + name;
        std::string error;
        EXPECT_TRUE(WriteScreenshotPng(path.c_str(), &error)) << error;
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
        if (!ReadPng(path, &width, &height, rgba))
            return nullptr;
        auto canvas = std::make_unique<Canvas>(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                canvas->FillRect(RECT{x, y, x + 1, y + 1}, MakeColour(p[0], p[1], p[2]), 1.0f);
            }
        return canvas;
    }
};

TEST_F(LoadStatusTest, ProgressGrowsWithinTheRangeAndOnlyGrowthRedraws)
{
    ASSERT_TRUE(m_ok);
    // The front end's 800 x 600 display: the 1024 x 768 layout is drawn at 600 / 768.
    ASSERT_EQ(GetDisplay()->GetHeight(), 600);
    LoadStatusShell box("Lakeside", 0);
    EXPECT_FALSE(box.IsBoxShown());
    EXPECT_FLOAT_EQ(box.GetProgress(), -0.1f);
    EXPECT_EQ(box.GetStatusText()->GetText().Str(), "Lakeside...");
    EXPECT_EQ(box.GetStatusText()->GetFormat(), 37);

    // The first growth opens the box and draws it.
    EXPECT_TRUE(box.Update(0.3f));
    EXPECT_TRUE(box.IsBoxShown());
    EXPECT_EQ(CShell::GetCaptureShell(), &box);
    EXPECT_TRUE(m_top->HasShell(&box));
    EXPECT_FLOAT_EQ(box.GetProgress(), 0.3f);
    const Render3D::Blit* background = LastBlit(LoadStatusShell::BackgroundPicture);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->rect.right, 800);
    EXPECT_EQ(background->rect.bottom, 600);
    const Render3D::Blit* bar = LastBlit(LoadStatusShell::BarPicture);
    ASSERT_NE(bar, nullptr);
    // 364 x 0.78125 and 367 x 0.78125, truncated; the full bar is 518 - 284 = 234 wide.
    EXPECT_EQ(bar->rect.left, 284);
    EXPECT_EQ(bar->rect.top, 286);
    EXPECT_EQ(BarWidth(), 54); // 234 x 0.3 x 0.78
    RECT text = box.GetStatusText()->GetRect();
    EXPECT_EQ(text.left, 284);
    EXPECT_EQ(text.right, 284 + 236); // 303 x 0.78125
    int redraws = box.GetRedrawCount();

    // A report that does not move the bar on draws nothing but still dispatches the messages.
    PostMessage(m_app.GetMainFrame()->m_hWnd, WM_USER + 9, 0, 0);
    EXPECT_TRUE(box.Update(0.2f));
    EXPECT_EQ(box.GetRedrawCount(), redraws);
    EXPECT_EQ(WinTest::PendingMessageCount(), 0);

    // -1 continues from the progress shown.
    box.SetRange(-1.0f, 0.5f);
    EXPECT_FLOAT_EQ(box.GetRangeStart(), 0.3f);
    EXPECT_TRUE(box.Update(0.5f));
    EXPECT_FLOAT_EQ(box.GetProgress(), 0.4f);
    EXPECT_EQ(box.GetRedrawCount(), redraws + 1);

    // Reports past the range's end stop at the whole load; the bar at 0.78 of its picture.
    box.SetRange(0.0f, 1.0f);
    EXPECT_TRUE(box.Update(7.0f));
    EXPECT_FLOAT_EQ(box.GetProgress(), 1.0f);
    EXPECT_EQ(BarWidth(), 182); // 234 x 0.78
    EXPECT_FALSE(m_capReached);
}

// Once the engine's load is over, the program's own work (the hole's drawing made ready) moves the
// bar on within the range and draws the box, but takes no input: the load can no longer be
// cancelled, and what was pressed meanwhile waits.
TEST_F(LoadStatusTest, ProgressAfterTheEnginesLoadMovesTheBarAndTakesNoInput)
{
    ASSERT_TRUE(m_ok);
    LoadStatusShell box("Lakeside", 0);
    box.SetRange(0.0f, 0.5f);
    EXPECT_TRUE(box.Update(1.0f));
    EXPECT_FLOAT_EQ(box.GetProgress(), 0.5f);
    box.SetRange(-1.0f, 1.0f);
    const int redraws = box.GetRedrawCount();
    PostMessage(m_app.GetMainFrame()->m_hWnd, WM_USER + 9, 0, 0);
    box.ShowProgress(0.5f);
    EXPECT_FLOAT_EQ(box.GetProgress(), 0.75f);
    EXPECT_EQ(box.GetRedrawCount(), redraws + 1);
    EXPECT_EQ(BarWidth(), 136); // 234 x 0.75 x 0.78
    EXPECT_EQ(WinTest::PendingMessageCount(), 1) << "the input waiting was taken";
    box.ShowProgress(1.0f);
    EXPECT_FLOAT_EQ(box.GetProgress(), 1.0f);
    EXPECT_EQ(box.GetRedrawCount(), redraws + 2);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    {
    }
}

TEST_F(LoadStatusTest, BeginOpensOnceShowsTheLoadingTextAndTheOwnerClosesIt)
{
    ASSERT_TRUE(m_ok);
    {
        LoadStatusShell box("Lakeside");
        EXPECT_TRUE(box.Begin());
        EXPECT_TRUE(box.IsBoxShown());
        EXPECT_EQ(box.GetTitle().Str(), "Loading");
        int children = m_top->GetShellCount();
        EXPECT_TRUE(box.Begin());
        EXPECT_TRUE(box.Update(0.1f));
        EXPECT_EQ(m_top->GetShellCount(), children);
        EXPECT_EQ(box.GetStatusText()->GetText().Str(), "Loading...");
        box.SetText("Performing a test");
        EXPECT_TRUE(box.Update(0.2f));
        EXPECT_EQ(box.GetStatusText()->GetText().Str(), "Performing a test...");
        EXPECT_EQ(CShell::GetCaptureShell(), &box);
    }
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
    EXPECT_EQ(ChildNames(m_top), m_childrenBefore);
}

TEST_F(LoadStatusTest, AScreenshotOfTheOpenBoxShowsItsPictureBarTitleAndPercentage)
{
    // Finds the pictures on the screen by their placeholders' frame colours and numbers.
    Bitmaps::PlaceholderScope placeholders;
    ASSERT_TRUE(m_ok);
    ASSERT_EQ(GetDisplay()->GetHeight(), 600);
    const uint32_t backgroundFrame = Bitmaps::FrameColour(LoadStatusShell::BackgroundPicture);
    const uint32_t barFrame = Bitmaps::FrameColour(LoadStatusShell::BarPicture);
    // The bar's full rectangle at 600 / 768 (see above): (284, 286) to (518, 305).
    const int barLeft = 284;
    const int barMiddle = 295;
    {
        LoadStatusShell box("Lakeside", 0);
        ASSERT_TRUE(box.Update(0.25f));
        std::unique_ptr<Canvas> quarter = Screenshot("load-box-quarter.png");
        ASSERT_TRUE(quarter);
        ASSERT_EQ(quarter->Width(), 800);
        ASSERT_EQ(quarter->Height(), 600);
        EXPECT_EQ(box.GetPercentText()->GetText().Str(), "25%");
        const RECT title = box.GetStatusText()->GetRect();
        const RECT percent = box.GetPercentText()->GetRect();

        ASSERT_TRUE(box.Update(0.75f));
        std::unique_ptr<Canvas> threeQuarters = Screenshot("load-box.png");
        ASSERT_TRUE(threeQuarters);
        EXPECT_EQ(box.GetPercentText()->GetText().Str(), "75%");

        // The background picture over the whole screen: its frame at both corners.
        for (const Canvas* shot : {quarter.get(), threeQuarters.get()})
        {
            EXPECT_EQ(shot->PixelAt(0, 0), backgroundFrame);
            EXPECT_EQ(shot->PixelAt(799, 599), backgroundFrame);
        }

        // The bar: 234 x progress x 0.78 wide from its left edge (its frame there), the
        // background just beyond.
        Picture barPicture;
        ASSERT_TRUE(Bitmaps::Load(GetBmpInstance(), LoadStatusShell::BarPicture, barPicture));
        const uint8_t* inside = barPicture.Pixel(150, 12);
        const uint32_t barPanel = (static_cast<uint32_t>(inside[0]) << 16) | (inside[1] << 8) | inside[2];
        struct BarCase
        {
            const Canvas* shot;
            int width;
        };
        for (const BarCase& bar : {BarCase{quarter.get(), 45}, BarCase{threeQuarters.get(), 136}})
        {
            SCOPED_TRACE(bar.width);
            EXPECT_EQ(bar.shot->PixelAt(barLeft, barMiddle), barFrame);
            uint32_t end = bar.shot->PixelAt(barLeft + bar.width - 1, barMiddle);
            EXPECT_TRUE(end == barFrame || end == barPanel) << std::hex << end;
            RECT beyond{barLeft + bar.width, 287, 518, 304};
            EXPECT_EQ(CountNear(*bar.shot, beyond, barFrame, 0) + CountNear(*bar.shot, beyond, barPanel, 0),
                      0);
            EXPECT_GT(CountNear(*bar.shot, RECT{barLeft, 287, barLeft + bar.width, 304}, barPanel, 0),
                      bar.width * 8);
        }

        // The title: white letters on its line, centred over the bar's part; the percentage
        // right of the bar, in white, changing with the progress while the title stays.
        for (const Canvas* shot : {quarter.get(), threeQuarters.get()})
        {
            EXPECT_GT(CountNear(*shot, title, 0xFFFFFF, 40), 30);
            EXPECT_GT(CountNear(*shot, percent, 0xFFFFFF, 40), 15);
            EXPECT_EQ(
                CountNear(*shot, RECT{title.left, title.top, title.left + 40, title.bottom}, 0xFFFFFF, 40),
                0);
        }
        EXPECT_GE(percent.left, 518);
        EXPECT_GT(CountChanged(*quarter, *threeQuarters, percent), 10);
        EXPECT_EQ(CountChanged(*quarter, *threeQuarters, RECT{0, 320, 800, 600}), 0);
    }
    // Once the box has gone, the screen is the program's frame again.
    EXPECT_FALSE(GetGlobalRenderer()->IsSceneOnScreen());
    std::unique_ptr<Canvas> after = Screenshot("load-box-closed.png");
    ASSERT_TRUE(after);
    EXPECT_NE(after->PixelAt(0, 0), backgroundFrame);
}

TEST_F(LoadStatusTest, TheSilentStatusLetsEveryLoadRunToItsEnd)
{
    LoadStatusDummy dummy;
    LoadStatus* status = &dummy;
    status->SetRange(-1.0f, 0.5f);
    for (float part : {0.0f, 0.5f, 1.0f, 7.0f})
        EXPECT_TRUE(status->Update(part));
    EXPECT_FALSE(status->IsCancelled());
}

struct CornerCase
{
    int fromRight;
    int fromTop;
    bool asks;
};

TEST_F(LoadStatusTest, OnlyAPressInTheTopRightCornerAsksToStop)
{
    ASSERT_TRUE(m_ok);
    LoadStatusShell box("Lakeside");
    ASSERT_TRUE(box.Begin());
    const RECT rect = *box.GetRect();
    const CornerCase cases[] = {
        {1, 0, true}, {21, 21, true}, {22, 5, false}, {5, 22, false}, {30, 30, false},
    };
    for (const CornerCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.fromRight) + "," + std::to_string(c.fromTop));
        EngineCalls::Clear();
        if (c.asks)
            Then(Click(IDNO));
        PressAt(rect.right - c.fromRight, rect.top + c.fromTop);
        EXPECT_TRUE(box.Update(0.1f));
        EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show"), c.asks ? 1 : 0);
        EXPECT_EQ(EngineCalls::Count("CSoundCommand::Play 5"), c.asks ? 2 : 0); // the corner, then No
        EXPECT_FALSE(box.IsCancelled());
        EXPECT_TRUE(m_actions.empty());
    }
    EXPECT_FALSE(m_capReached);
}

TEST_F(LoadStatusTest, AConfirmedCancelStopsTheLoad)
{
    ASSERT_TRUE(m_ok);
    LoadStatusShell box("Lakeside");
    ASSERT_TRUE(box.Begin());
    const RECT rect = *box.GetRect();
    bool loadBoxLeftAlone = false;
    Then(
        [&](CMessageBox* question)
        {
            // The question's loop steps the tree, but not the load box whose press is asking.
            loadBoxLeftAlone = CRunningShell::IsRunning(&box) && CShell::GetCaptureShell() == question;
            return InjectClick(question, IDYES);
        });
    PressAt(rect.right - 5, rect.top + 5);
    EXPECT_FALSE(box.Update(0.4f));
    EXPECT_TRUE(box.IsCancelled());
    EXPECT_TRUE(loadBoxLeftAlone);
    EXPECT_FALSE(box.Update(0.5f));
    EXPECT_FALSE(box.Begin());
    // The question has gone; the load box holds the capture again.
    EXPECT_EQ(CShell::GetCaptureShell(), &box);
    EXPECT_FALSE(m_capReached);
}
} // namespace

// A level that takes longer to load than the LAN's drop bound: the load's reports run this
// machine's connection, so the host goes on hearing it and keeps it in the game.
TEST_F(LoadStatusTest, ALoadLongerThanTheDropBoundKeepsTheMachineInItsNetworkGame)
{
    uint32_t now = 7000000;
    LanService::Settings settings;
    const ReservedLanPort port;
    settings.discoveryPort = port.Port();
    settings.broadcastAddress = "127.255.255.255";
    settings.clock = [&now] { return now; };
    auto host = std::make_unique<LanService>(settings);
    auto joiner = std::make_unique<LanService>(settings);
    ASSERT_TRUE(host->Connect() && joiner->Connect());
    ASSERT_TRUE(host->Login("Hostess", "") && joiner->Login("Guest", ""));
    ASSERT_TRUE(host->CreateGame("Links", ""));
    ASSERT_TRUE(PollLanUntil({host.get(), joiner.get()},
                             [&]
                             {
                                 joiner->UpdateGameList();
                                 return joiner->GetNumberOfGames() == 1;
                             }));
    ASSERT_TRUE(joiner->JoinGame("Links", ""));
    ASSERT_TRUE(
        PollLanUntil({host.get(), joiner.get()}, [&] { return host->IsGameMember(joiner->OwnClientId()); }));
    ASSERT_TRUE(host->SetGameInProgress(true));
    const int joinerId = joiner->OwnClientId();
    // The joining machine's connection is the program's; its load box is up.
    NetworkService::SetCurrent(std::move(joiner));
    LoadStatusShell load("Cedar Ridge");
    ASSERT_TRUE(load.Begin());

    // Thirty seconds of load, a report every two seconds: three times the drop bound; the engine's
    // reports, then as long of the program's own work after the engine's load.
    const uint32_t bound = settings.dropAfterMs;
    for (uint32_t passed = 0; passed <= 6 * bound; passed += 2000)
    {
        now += 2000;
        if (passed <= 3 * bound)
            load.Update(static_cast<float>(passed) / (3.0f * bound));
        else
            load.ShowProgress(static_cast<float>(passed - 3 * bound) / (3.0f * bound));
        // What the report sent is on the loopback at once; the host reads it.
        for (int i = 0; i < 3; ++i)
        {
            host->Poll();
            sched_yield();
        }
        ASSERT_TRUE(host->IsGameMember(joinerId)) << "dropped after " << passed + 2000 << " ms of load";
    }
    NetworkService::DestroyCurrent();
}
