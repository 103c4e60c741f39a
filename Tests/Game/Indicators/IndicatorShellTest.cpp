// The panel base: the snap to the panel rows, the registry records of position and closed state,
// and the right-button drag that only a hardware display allows.

#include "Game/OnCourse/IndicatorShell.h"
#include "Platform/Utils/RegEntry.h"
#include "Support/DisplayedProgramFixture.h"

#include <gtest/gtest.h>

namespace
{
struct SnapCase
{
    POINT dropped;
    int screenHeight;
    float xScale, yScale;
    POINT expected;
};

TEST(IndicatorSnapTest, DroppedPanelsLandOnEvenColumnsAndTheNearestRow)
{
    // At 1024 x 768 the rows are 18 high and one of them starts at 729; at 1280 x 1024 they are 22
    // high (972 mod 22 = 4, so the rows lie where y + 4 is a multiple of 22).
    const SnapCase cases[] = {
        {{100, 729}, 768, 1.0f, 1.0f, {100, 729}}, // on a row already
        {{101, 729}, 768, 1.0f, 1.0f, {102, 729}}, // odd x goes right
        {{-3, 729}, 768, 1.0f, 1.0f, {-2, 729}},   // also for negative x
        {{100, 737}, 768, 1.0f, 1.0f, {100, 729}}, // 8 below a row: up by 8
        {{100, 738}, 768, 1.0f, 1.0f, {100, 747}}, // 9 below: down to the next row
        {{100, 0}, 768, 1.0f, 1.0f, {100, 9}},     // 729 mod 18 = 9: rows at 9, 27, ...
        {{100, 986}, 1024, 1.25f, 1.3333f, {100, 986}},
        {{100, 972}, 1024, 1.25f, 1.3333f, {100, 964}}, // 8 past a row
        {{100, 980}, 1024, 1.25f, 1.3333f, {100, 986}}, // 16 past: down by 6
    };
    for (const SnapCase& c : cases)
    {
        POINT snapped = IndicatorShell::SnapPoint(c.dropped, c.screenHeight, c.xScale, c.yScale);
        EXPECT_EQ(snapped.x, c.expected.x) << c.dropped.x << "," << c.dropped.y;
        EXPECT_EQ(snapped.y, c.expected.y) << c.dropped.x << "," << c.dropped.y;
    }
}

class IndicatorShellTest : public RootedScreenTest<RecordingShell>
{
protected:
    IndicatorShell* MakePanel(int id, POINT point = POINT{40, 50})
    {
        auto* panel = new IndicatorShell(m_screen, point, id);
        m_screen->AddShell(panel);
        return panel;
    }
    static int ReadClosed(int id)
    {
        RegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryPath());
        uint8_t value = 0xEE;
        return entry.GetValue(kIndicatorValue, id, &value, 1) == 1 ? value : -1;
    }
    static void WritePosition(int id, int32_t x, int32_t y)
    {
        CreateRegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryPath());
        int32_t record[2] = {x, y};
        entry.SetValue(kIndicatorPosValue, id, record, sizeof(record));
    }
    static bool ReadPosition(int id, int32_t* x, int32_t* y)
    {
        RegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryPath());
        int32_t record[2] = {0, 0};
        if (entry.GetValue(kIndicatorPosValue, id, record, sizeof(record)) != 8)
            return false;
        *x = record[0];
        *y = record[1];
        return true;
    }
};

TEST_F(IndicatorShellTest, AClosedPanelRefusesToOpenUntilThePlayerOpensItAgain)
{
    IndicatorShell* panel = MakePanel(INDICATOR_CLUB);
    EXPECT_TRUE(panel->Open());
    EXPECT_FALSE(panel->Open()) << "already open";
    EXPECT_TRUE(panel->Close());
    EXPECT_FALSE(panel->Close()) << "not open";

    panel->SetClosed(true);
    EXPECT_EQ(ReadClosed(INDICATOR_CLUB), 1);
    // The next round's panel starts closed from the record.
    IndicatorShell* next = MakePanel(INDICATOR_CLUB);
    EXPECT_TRUE(next->IsClosed());
    EXPECT_FALSE(next->Open());
    next->SetClosed(false);
    EXPECT_EQ(ReadClosed(INDICATOR_CLUB), 0);
    EXPECT_TRUE(next->Open());
}

TEST_F(IndicatorShellTest, StoredPositionsAreTakenWholeAndKeptOnTheScreen)
{
    WritePosition(INDICATOR_NAME, 300, 200);
    EXPECT_EQ(MakePanel(INDICATOR_NAME)->GetPosition().y, 200);
    EXPECT_EQ(MakePanel(INDICATOR_NAME)->GetPosition().x, 300);

    // A record from a bigger screen (or a damaged one) is brought back onto this one.
    WritePosition(INDICATOR_LIE, 5000, -70);
    IndicatorShell* far = MakePanel(INDICATOR_LIE);
    EXPECT_LT(far->GetPosition().x, far->GetScreenWidth());
    EXPECT_EQ(far->GetPosition().y, 0);

    // A short record is not a position: the default stays.
    CreateRegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryPath());
    uint8_t shortRecord[3] = {1, 2, 3};
    entry.SetValue(kIndicatorPosValue, INDICATOR_WIND, shortRecord, sizeof(shortRecord));
    IndicatorShell* wind = MakePanel(INDICATOR_WIND, POINT{11, 22});
    EXPECT_EQ(wind->GetPosition().x, 11);
    EXPECT_EQ(wind->GetPosition().y, 22);
}

TEST_F(IndicatorShellTest, ARightButtonDragMovesThePanelAndTheDropSnapsAndStoresIt)
{
    IndicatorShell* panel = MakePanel(INDICATOR_DISTANCE, POINT{100, 100});
    POINT start{100, 100};
    SIZE size{50, 20};
    panel->Move(&start, &size);

    ShellEvent press = ShellEvent::Mouse(WM_RBUTTONDOWN, MK_RBUTTON, POINT{110, 105});
    EXPECT_TRUE(panel->OnMouse(&press));
    ASSERT_TRUE(panel->IsDragging()) << "the test display draws in hardware";
    ShellEvent move = ShellEvent::Mouse(WM_MOUSEMOVE, MK_RBUTTON, POINT{141, 125});
    EXPECT_TRUE(panel->OnMouse(&move));
    EXPECT_EQ(panel->GetRect()->left, 131);
    EXPECT_EQ(panel->GetRect()->top, 120);

    ShellEvent release = ShellEvent::Mouse(WM_RBUTTONUP, 0, POINT{141, 125});
    EXPECT_TRUE(panel->OnMouse(&release));
    EXPECT_FALSE(panel->IsDragging());
    int32_t x = 0, y = 0;
    ASSERT_TRUE(ReadPosition(INDICATOR_DISTANCE, &x, &y));
    POINT snapped = IndicatorShell::SnapPoint(POINT{131, 120}, panel->GetScreenHeight(), panel->GetXScale(),
                                              panel->GetYScale());
    EXPECT_EQ(x, snapped.x);
    EXPECT_EQ(y, snapped.y);
    EXPECT_EQ(x % 2, 0);
}

TEST_F(IndicatorShellTest, OnASoftwareDisplayTheDragDoesNotMoveThePanel)
{
    ASSERT_TRUE(m_display.SetMode(2, 1, 1));
    IndicatorShell* panel = MakePanel(INDICATOR_DISTANCE, POINT{100, 100});
    POINT start{100, 100};
    panel->Move(&start, nullptr);
    ShellEvent press = ShellEvent::Mouse(WM_RBUTTONDOWN, MK_RBUTTON, POINT{110, 105});
    panel->OnMouse(&press);
    EXPECT_FALSE(panel->IsDragging());
    ShellEvent move = ShellEvent::Mouse(WM_MOUSEMOVE, MK_RBUTTON, POINT{160, 165});
    panel->OnMouse(&move);
    EXPECT_EQ(panel->GetRect()->left, 100);
}
} // namespace
