/*
 * Checks that window position records survive a trip through the registry and are told apart by
 * entry name, view number and size. One object usually saves and a second one, built with the same
 * name and number, loads, so the values compared come from the registry and not from a member. Raw
 * byte records go through SaveToRegistry and LoadFromRegistry, while rectangles and the maximized
 * state go through Save and Load.
 */
#include "Platform/Utils/ViewPos.h"

#include "Platform/Utils/RegEntry.h"
#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// A position record of its own size, as the main window keeps its options.
class OptionsPos : public ViewPos
{
public:
    OptionsPos() : ViewPos("Desk Top", -1) {}
    bool Save(bool always) override
    {
        // Counted before the base class decides, so a refused save counts too.
        ++m_saves;
        return ViewPos::Save(always);
    }
    int m_saves = 0;
};
} // namespace

class ViewPosTest : public TempUserFolderTest
{
};

TEST_F(ViewPosTest, RecordRoundTripUnderTheInterfaceKey)
{
    OptionsPos desk;
    unsigned char record[23];
    for (int i = 0; i < 23; ++i)
    {
        // The values run from 0 to 154, so they fit a byte and all differ: a shifted or cut record
        // fails the comparison.
        record[i] = static_cast<unsigned char>(i * 7);
    }
    ASSERT_TRUE(desk.SaveToRegistry(record, sizeof(record)));

    RegEntry entry(HKEY_CURRENT_USER, "Software\\Norvale\\Parvella Zide\\Interface");
    EXPECT_EQ(23, entry.GetValueSize("Desk Top"));

    OptionsPos other;
    unsigned char read[23] = {};
    ASSERT_TRUE(other.LoadFromRegistry(read, sizeof(read)));
    EXPECT_EQ(0, std::memcmp(record, read, sizeof(read)));
    EXPECT_TRUE(other.Exists());
}

TEST_F(ViewPosTest, LoadAnswersFalseForNothingOrAnotherSize)
{
    OptionsPos desk;
    unsigned char buffer[23];
    std::memset(buffer, 0xAB, sizeof(buffer));
    EXPECT_FALSE(desk.LoadFromRegistry(buffer, sizeof(buffer)));
    EXPECT_FALSE(desk.Exists());

    // The sizes 17 and 30 lie on either side of the 23 asked for, so a short and a long record
    // must both be refused.
    unsigned char shorter[17] = {};
    ASSERT_TRUE(desk.SaveToRegistry(shorter, sizeof(shorter)));
    EXPECT_FALSE(desk.LoadFromRegistry(buffer, sizeof(buffer)));
    unsigned char longer[30] = {};
    ASSERT_TRUE(desk.SaveToRegistry(longer, sizeof(longer)));
    EXPECT_FALSE(desk.LoadFromRegistry(buffer, sizeof(buffer)));
    for (unsigned char byte : buffer)
    {
        ASSERT_EQ(0xAB, byte) << "a refused record must leave the buffer as it was";
    }
    EXPECT_FALSE(desk.SaveToRegistry(nullptr, 4));
    EXPECT_FALSE(desk.SaveToRegistry(buffer, 0));
}

TEST_F(ViewPosTest, PositionRecordHonoursTheAllowSaveFlag)
{
    ViewPos view("Camera", 2);
    // The negative left edge shows that the sign survives storage.
    view.SetRect(RECT{-10, 20, 810, 620});
    view.SetMaximized(true);
    EXPECT_FALSE(view.AllowSave());
    EXPECT_FALSE(view.Save());
    EXPECT_FALSE(view.Exists());

    view.SetAllowSave(true);
    ASSERT_TRUE(view.Save());

    ViewPos read("Camera", 2);
    ASSERT_TRUE(read.Load());
    RECT rect = read.GetRect();
    EXPECT_EQ(-10, rect.left);
    EXPECT_EQ(20, rect.top);
    EXPECT_EQ(810, rect.right);
    EXPECT_EQ(620, rect.bottom);
    EXPECT_TRUE(read.WasMaximized());

    // Each view number has its own value; an unnumbered entry another still.
    ViewPos otherView("Camera", 3);
    EXPECT_FALSE(otherView.Load());
    // Built before the forced save, so its later true answer shows that Exists looks in the
    // registry when called.
    ViewPos unnumbered("Camera", -1);
    EXPECT_FALSE(unnumbered.Exists());
    ViewPos forced("Camera", -1);
    EXPECT_TRUE(forced.Save(true));
    EXPECT_TRUE(unnumbered.Exists());
}

TEST_F(ViewPosTest, SubclassesOverrideTheSlots)
{
    OptionsPos desk;
    ViewPos& base = desk;
    // Called through the base reference: were Save not virtual, the count would stay 0.
    base.Save(true);
    EXPECT_EQ(1, desk.m_saves);
    base = RECT{1, 2, 3, 4};
    EXPECT_EQ(3, desk.GetRect().right);
    EXPECT_EQ(-1, desk.GetViewNumber());
    EXPECT_STREQ("Desk Top", desk.GetEntryName());
}
