/*
 * Tests reading, writing, enumerating and deleting registry values and keys through RegEntry and
 * CreateRegEntry. CreateRegEntry makes the key it is given, while RegEntry only opens one that
 * exists, so most tests write through the first and several read back through the second. Failed
 * reads are checked as closely as good ones, because callers keep their defaults in the variables
 * they pass in.
 */
#include "Platform/Utils/RegEntry.h"

#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <cstring>

// GoogleTest builds a new fixture for each test, and the tests rely on a fresh start: the first
// expects the Interface key to be missing, though others create it.
class RegEntryTest : public TempUserFolderTest
{
};

TEST_F(RegEntryTest, ReadsNothingFromAKeyThatDoesNotExist)
{
    RegEntry entry(HKEY_CURRENT_USER, RegEntry::ProductPath("Interface").c_str());
    EXPECT_FALSE(entry.IsOpen());
    char buffer[8] = "keep";
    EXPECT_EQ(0, entry.GetValue("ScreenWidth", buffer, sizeof(buffer)));
    EXPECT_STREQ("keep", buffer);
    EXPECT_FALSE(entry.SetValue("ScreenWidth", "1", 1));
    int number = 5;
    EXPECT_FALSE(entry.GetInt("ScreenWidth", number));
    EXPECT_EQ(5, number);
    // A missing value has size -1 here, while GetValue reports it as 0 bytes.
    EXPECT_EQ(-1, entry.GetValueSize("ScreenWidth"));
}

TEST_F(RegEntryTest, BinaryValuesRoundTripAndAreNeverCutShort)
{
    CreateRegEntry created(HKEY_CURRENT_USER, RegEntry::ProductPath("Interface").c_str());
    ASSERT_TRUE(created.IsOpen());
    const unsigned char record[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(created.SetValue("IndicatorPos", record, sizeof(record), REG_BINARY));

    // The path is all lower case, and the value name below differs in case too: neither lookup may
    // depend on case.
    RegEntry entry(HKEY_CURRENT_USER, "software\\norvale\\parvella zide\\interface");
    ASSERT_TRUE(entry.IsOpen());
    unsigned char buffer[16] = {};
    // The result is the number of bytes stored, not the size of the buffer.
    EXPECT_EQ(8, entry.GetValue("indicatorpos", buffer, sizeof(buffer)));
    EXPECT_EQ(0, std::memcmp(record, buffer, 8));
    EXPECT_EQ(8, entry.GetValueSize("IndicatorPos"));

    // A buffer too small for the record gets nothing, not the first part of it.
    unsigned char small[4] = {9, 9, 9, 9};
    EXPECT_EQ(0, entry.GetValue("IndicatorPos", small, sizeof(small)));
    EXPECT_EQ(9, small[0]);
    EXPECT_EQ(0, entry.GetValue("Missing", buffer, sizeof(buffer)));
    EXPECT_EQ(0, entry.GetValue("IndicatorPos", nullptr, 8));
}

TEST_F(RegEntryTest, IndexedRecordsAreSeparateValues)
{
    CreateRegEntry entry(HKEY_CURRENT_USER, RegEntry::ProductPath("Interface").c_str());
    const unsigned char closed = 1;
    const unsigned char open = 0;
    ASSERT_TRUE(entry.SetValue("Indicator", 3, &closed, 1));
    ASSERT_TRUE(entry.SetValue("Indicator", 4, &open, 1));
    // Written last and without an index. If it shared storage with record 3, the read below would
    // give 0 instead of 1.
    ASSERT_TRUE(entry.SetValue("Indicator", &open, 1));

    unsigned char value = 7;
    EXPECT_EQ(1, entry.GetValue("Indicator", 3, &value, 1));
    EXPECT_EQ(1, value);
    EXPECT_EQ(1, entry.GetValue("Indicator", 4, &value, 1));
    EXPECT_EQ(0, value);
    EXPECT_EQ(0, entry.GetValue("Indicator", 5, &value, 1));
}

TEST_F(RegEntryTest, StringsAreReadWhole)
{
    CreateRegEntry machine(HKEY_LOCAL_MACHINE, REG_PRODUCT_KEY);
    ASSERT_TRUE(machine.SetString("EndingBMP", "closing.bmp"));

    // A second handle on the same key; values written later through machine must be visible here
    // as well.
    RegEntry entry(HKEY_LOCAL_MACHINE, REG_PRODUCT_KEY);
    char path[300];
    ASSERT_TRUE(entry.GetString("EndingBMP", path, sizeof(path)));
    EXPECT_STREQ("closing.bmp", path);

    // Exactly fitting with its terminator; one byte less is refused with an empty buffer.
    char exact[12];
    // "closing.bmp" has 11 characters, and the terminator makes 12.
    EXPECT_TRUE(entry.GetString("EndingBMP", exact, sizeof(exact)));
    EXPECT_STREQ("closing.bmp", exact);
    char tooSmall[11];
    EXPECT_FALSE(entry.GetString("EndingBMP", tooSmall, sizeof(tooSmall)));
    // Unlike GetValue, which leaves a buffer alone when it is too small, GetString empties it.
    EXPECT_STREQ("", tooSmall);

    // A zero-padded binary field reads up to its first zero; a text stored without terminator
    // still comes back terminated.
    char field[26] = "My Game";
    ASSERT_TRUE(machine.SetValue("DEFAULTGAME", field, sizeof(field)));
    ASSERT_TRUE(machine.SetValue("Bare", "abc", 3, REG_SZ));
    char shortBuffer[8];
    // The stored field has 26 bytes, but only the text counts for the fit: 7 characters and a
    // terminator fill the 8 bytes exactly.
    EXPECT_TRUE(entry.GetString("DEFAULTGAME", shortBuffer, sizeof(shortBuffer)));
    EXPECT_STREQ("My Game", shortBuffer);
    std::string text;
    EXPECT_TRUE(entry.GetString("Bare", text));
    EXPECT_EQ("abc", text);
    EXPECT_FALSE(entry.GetString("Missing", text));
}

TEST_F(RegEntryTest, IntegersRoundTrip)
{
    CreateRegEntry entry(HKEY_CURRENT_USER, RegEntry::ProductPath("Interface").c_str());
    // The last value is the smallest int. It is written as a subtraction because 2147483648 does
    // not fit an int literal.
    for (int value : {0, 1, -1, 1024, 0x7FFFFFFF, -0x7FFFFFFF - 1})
    {
        ASSERT_TRUE(entry.SetInt("ShadeColor", value));
        // Not among the values tested, so a read that changes nothing cannot pass.
        int read = 12345;
        ASSERT_TRUE(entry.GetInt("ShadeColor", read));
        EXPECT_EQ(value, read);
    }
    // Little-endian on the store whatever the machine.
    ASSERT_TRUE(entry.SetInt("ScreenWidth", 0x01020304));
    unsigned char bytes[4];
    ASSERT_EQ(4, entry.GetValue("ScreenWidth", bytes, 4));
    // 0x01020304 is stored as 04 03 02 01.
    EXPECT_EQ(4, bytes[0]);
    EXPECT_EQ(1, bytes[3]);
    // A value of another size is not an integer.
    ASSERT_TRUE(entry.SetValue("Odd", "ab", 2));
    int read = 7;
    EXPECT_FALSE(entry.GetInt("Odd", read));
    EXPECT_EQ(7, read);
}

TEST_F(RegEntryTest, EnumeratesSubkeysAndDeletesOnlyDirectOnes)
{
    const std::string contacts = RegEntry::ProductPath("Contacts");
    for (const char* name : {"Anna", "ThisNameIsFarTooLongForTheList", "Bert", "Cleo"})
    {
        CreateRegEntry contact(HKEY_CURRENT_USER, (contacts + "\\" + name).c_str());
        ASSERT_TRUE(contact.IsOpen());
    }
    RegEntry entry(HKEY_CURRENT_USER, contacts.c_str());
    // Room for 16 characters and the terminator; the long name above has 30.
    char name[17];
    std::vector<std::string> names;
    // The entry keeps its own place in the list, and each call moves it on. At the end it returns
    // false, and only ResetEnum starts again from the first subkey.
    while (entry.NextValue(name, sizeof(name)))
    {
        names.emplace_back(name);
    }
    // The long name is passed over; the names after it still come.
    EXPECT_EQ((std::vector<std::string>{"Anna", "Bert", "Cleo"}), names);
    entry.ResetEnum();
    ASSERT_TRUE(entry.NextValue(name, sizeof(name)));
    EXPECT_STREQ("Anna", name);

    // Only the name of a direct subkey is accepted. A path is refused even though both of its
    // names exist, and the later list shows that Anna was not touched.
    EXPECT_FALSE(entry.DeleteKey("Anna\\..\\Bert"));
    EXPECT_FALSE(entry.DeleteKey(""));
    EXPECT_FALSE(entry.DeleteKey("Nobody"));
    EXPECT_TRUE(entry.DeleteKey("bert"));
    entry.ResetEnum();
    names.clear();
    while (entry.NextValue(name, sizeof(name)))
    {
        names.emplace_back(name);
    }
    EXPECT_EQ((std::vector<std::string>{"Anna", "Cleo"}), names);
}

TEST_F(RegEntryTest, DeleteValueAndClose)
{
    CreateRegEntry entry(HKEY_CURRENT_USER, RegEntry::ProductPath("Users").c_str());
    ASSERT_TRUE(entry.SetValue("DEFAULTUSER", "name", 4));
    EXPECT_TRUE(entry.DeleteValue("defaultuser"));
    // The first call removed the value despite the different case, so nothing is left to delete.
    EXPECT_FALSE(entry.DeleteValue("DEFAULTUSER"));
    entry.Close();
    EXPECT_FALSE(entry.IsOpen());
    // A closed entry refuses writes by returning false, just like one that never opened.
    EXPECT_FALSE(entry.SetValue("DEFAULTUSER", "name", 4));
    EXPECT_EQ("Software\\Norvale\\Parvella Zide", RegEntry::ProductPath());
}
