/*
 * Checks the numbered text table: parsing its lines, looking texts up, finding the file in the
 * install folder, falling back to built-in start-up texts, and showing texts in message boxes. The
 * two parsing tests fill a map of their own and touch no shared state. The others go through the
 * one table the library keeps, so their fixture resets it before and after each test and puts the
 * install folder back. Most of them write a small table into a temporary folder, then either load
 * it by path or make that folder the install folder and let the first lookup read it.
 */
#include "Platform/Language/Language.h"

#include "Platform/Win/Files.h"
#include "Platform/Win/Host.h"
#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

namespace
{
class LanguageTest : public TempUserFolderTest
{
protected:
    void SetUp() override
    {
        // The install folder is shared by the whole program, so it is remembered here for TearDown
        // to put back.
        m_savedInstall = Files::InstallFolder();
        Language::Reset();
    }
    void TearDown() override
    {
        Files::SetInstallFolder(m_savedInstall);
        Language::Reset();
    }
    // Writes the table where a lookup expects it below an install folder, so a test can load the
    // returned path or pass the folder to SetInstallFolder. A second call for the same folder
    // replaces the content.
    std::string WriteTable(const std::string& folder, const std::string& content)
    {
        Files::CreateFolders(folder + "/Text");
        std::string path = folder + "/Text/Strings.txt";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::string m_savedInstall;
};
} // namespace

TEST(LanguageParse, MalformedLinesAreSkipped)
{
    // The first three bytes are the UTF-8 byte order mark. If it were kept, the first line would
    // not start with "#" and would count as an eighth bad line.
    const std::string content = "\xEF\xBB\xBF"
                                "# comment\n"
                                "100\tPlain\n"
                                "\n"
                                "101\tTwo\\nlines and a\\ttab\r\n"
                                "102\tBack\\\\slash\n"
                                "103\tKeeps\tinner tabs\n"
                                "104\t\n"
                                "no tab here\n"
                                "abc\tnot a number\n"
                                "-5\tnegative\n"
                                "\tno id\n"
                                "105\tbad \\q escape\n"
                                "106\tdangling \\\n"
                                "1234567890\ttoo big\n"
                                "100\tSecond wins\n"
                                "107\tlast line without newline";
    std::map<int, std::string> table;
    // The seven are the line without a tab, "abc", "-5", the missing number, the unknown escape,
    // the dangling backslash and the ten-digit number. Comments and blank lines are not counted,
    // an empty text such as 104 is valid, and a repeated number keeps its later text.
    EXPECT_EQ(7, Language::ParseTexts(content, table));
    std::map<int, std::string> expected = {
        {100, "Second wins"},
        {101, "Two\nlines and a\ttab"},
        {102, "Back\\slash"},
        {103, "Keeps\tinner tabs"},
        {104, ""},
        {107, "last line without newline"},
    };
    EXPECT_EQ(expected, table);
}

TEST(LanguageParse, TheShippedTableIsClean)
{
    std::string content;
    ASSERT_TRUE(Files::ReadWholeFile(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt", content));
    std::map<int, std::string> table;
    EXPECT_EQ(0, Language::ParseTexts(content, table));
    // A find result of 0 means that the text starts with these words; the next check wants
    // something after them.
    EXPECT_EQ(0u, table.at(129).find("Parvella\n"));
    EXPECT_GT(table.at(129).size(), std::string("Parvella\n").size())
        << "the instance marker name is missing";
    EXPECT_EQ("Parvella Zide", table.at(24000));
    EXPECT_EQ("Best Shot", table.at(26544));
    EXPECT_EQ("Best Putt", table.at(26545));
    for (int id : {24137, 24501, 24505, 24955})
    {
        EXPECT_FALSE(table.at(id).empty()) << id;
    }
}

// GetString replaces the text and CatString appends to it. For an unknown number CatString leaves
// the text alone, while GetString empties it and returns false.
TEST_F(LanguageTest, GetStringAndCatString)
{
    ASSERT_TRUE(
        Language::LoadTexts(WriteTable(m_userFolder.Path(), "24137\tNot found: \n24000\tParvella Zide\n")));
    CString text("stale");
    ASSERT_TRUE(GetString(24137, text));
    CatString(24000, text);
    EXPECT_STREQ("Not found: Parvella Zide", text);
    CatString(99999, text);
    EXPECT_STREQ("Not found: Parvella Zide", text);
    EXPECT_FALSE(GetString(99999, text));
    EXPECT_STREQ("", text);
    EXPECT_FALSE(Language::LoadTexts(m_userFolder.File("absent.txt")));
    // Neither a pipe (which would wait for a writer) nor an endless device is read.
    ASSERT_EQ(0, ::mkfifo(m_userFolder.File("pipe.txt").c_str(), 0644));
    EXPECT_FALSE(Language::LoadTexts(m_userFolder.File("pipe.txt")));
    EXPECT_FALSE(Language::LoadTexts("/dev/zero"));
    EXPECT_TRUE(GetString(24000, text)) << "a failed load keeps the table";
}

// Nothing here loads or resets the table by hand: the first lookup reads it, and a lookup after
// the install folder changed reads the new folder's table.
TEST_F(LanguageTest, LoadsLazilyFromTheInstallFolderAndFollowsIt)
{
    std::string first = m_userFolder.File("first");
    std::string second = m_userFolder.File("second");
    WriteTable(first, "5000\tfrom first\n");
    WriteTable(second, "5000\tfrom second\n");
    Files::SetInstallFolder(first);
    CString text;
    ASSERT_TRUE(GetString(5000, text));
    EXPECT_STREQ("from first", text);
    Files::SetInstallFolder(second);
    ASSERT_TRUE(GetString(5000, text));
    EXPECT_STREQ("from second", text);
}

TEST_F(LanguageTest, StartUpTextsAreThereWithoutATable)
{
    // An install folder without the start-up texts (or none at all) still gives them.
    Files::SetInstallFolder(m_userFolder.Path());
    WriteTable(m_userFolder.Path(), "5000\tonly this\n");
    CString text;
    for (int id : {129, 24000, 24137, 24955})
    {
        EXPECT_TRUE(GetString(id, text)) << id;
        EXPECT_FALSE(text.IsEmpty()) << id;
    }
    ASSERT_TRUE(GetString(129, text));
    EXPECT_EQ(0, text.Find("Parvella\n"));

    // A table of its own overrides the built-in text.
    WriteTable(m_userFolder.Path(), "24000\tOwn Caption\n");
    // The folder is the same as before and only the file in it has changed, so the reset is what
    // makes the next lookup read it again.
    Language::Reset();
    ASSERT_TRUE(GetString(24000, text));
    EXPECT_STREQ("Own Caption", text);
}

TEST_F(LanguageTest, LoadStringIsBoundedAndNeedsTheTextInstance)
{
    ASSERT_TRUE(Language::LoadTexts(WriteTable(m_userFolder.Path(), "129\tParvella\\nMarker\n")));
    // Room for five characters and the terminator, so the text is cut to "Parve" and the returned
    // length of 5 leaves the terminator out.
    char buffer[6];
    EXPECT_EQ(5, LoadString(GetTxtInstance(), 129, buffer, sizeof(buffer)));
    EXPECT_STREQ("Parve", buffer);
    char big[100];
    EXPECT_EQ(15, LoadString(GetTxtInstance(), 129, big, sizeof(big)));
    EXPECT_STREQ("Parvella\nMarker", big);
    EXPECT_EQ(0, LoadString(GetTxtInstance(), 4242, big, sizeof(big)));
    EXPECT_STREQ("", big);
    EXPECT_EQ(0, LoadString(nullptr, 129, big, sizeof(big)));
    EXPECT_NE(nullptr, GetTxtInstance());
}

TEST_F(LanguageTest, MessageBoxesShowTheTextsAndAnswerTheButton)
{
    ASSERT_TRUE(
        Language::LoadTexts(WriteTable(m_userFolder.Path(), "24955\tLow memory.\n24000\tParvella Zide\n")));
    HeadlessHost host;
    IHostBackend* previous = GetHostBackend();
    SetHostBackend(&host);
    // The one queued answer goes to the first box; the second finds the queue empty and gets IDOK.
    host.QueueAnswer(IDNO);
    EXPECT_EQ(IDNO, MB(24955, 24000, MB_YESNO));
    EXPECT_EQ(IDOK, MB("Plain text", 24000, MB_OK));
    // The host is a local object, so the earlier backend goes back before the first fatal check
    // that could leave the function.
    SetHostBackend(previous);

    ASSERT_EQ(2u, host.MessageBoxesShown().size());
    EXPECT_EQ("Parvella Zide: Low memory.", host.MessageBoxesShown()[0]);
    EXPECT_EQ("Parvella Zide: Plain text", host.MessageBoxesShown()[1]);

    // An arbitrary handle value that is stored and read back, then cleared so that later boxes do
    // not get it as their owner.
    HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x42));
    SetMBWindow(owner);
    EXPECT_EQ(owner, GetMBWindow());
    SetMBWindow(nullptr);
}
