#include "Platform/Win/Files.h"

#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
void Touch(const std::string& path, const std::string& content = "x")
{
    std::ofstream(path, std::ios::binary) << content;
}

std::vector<std::string> FolderEntries(const std::string& path)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(path.c_str()))
    {
        while (struct dirent* entry = ::readdir(dir))
        {
            std::string name = entry->d_name;
            if (name != "." && name != "..")
            {
                names.push_back(name);
            }
        }
        ::closedir(dir);
    }
    return names;
}

// Sets or clears an environment variable for the life of the object.
class EnvVar
{
public:
    EnvVar(const char* name, const char* value) : m_name(name)
    {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        if (old)
        {
            m_old = old;
        }
        if (value)
        {
            ::setenv(name, value, 1);
        }
        else
        {
            ::unsetenv(name);
        }
    }
    ~EnvVar()
    {
        if (m_had)
        {
            ::setenv(m_name.c_str(), m_old.c_str(), 1);
        }
        else
        {
            ::unsetenv(m_name.c_str());
        }
    }

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};
} // namespace

class FilesTest : public TempUserFolderTest
{
};

TEST_F(FilesTest, MapPathFindsExistingNamesRegardlessOfCase)
{
    ASSERT_EQ(0, ::mkdir("Save", 0755));
    ASSERT_EQ(0, ::mkdir("Save/Games", 0755));
    Touch("Save/Games/Round1.GLF");

    EXPECT_EQ("Save/Games/Round1.GLF", Files::MapPath("save\\GAMES\\round1.glf"));
    EXPECT_EQ("Save/Games/Round1.GLF", Files::MapPath("SAVE/games/ROUND1.glf"));
    // The last name may not exist yet: it keeps its spelling, the folders are still found.
    EXPECT_EQ("Save/Games/New.glf", Files::MapPath("save\\games\\New.glf"));
    // Below a missing folder everything is taken as given.
    EXPECT_EQ("Missing/Sub/File.txt", Files::MapPath("Missing\\Sub\\File.txt"));
    // Doubled and trailing separators do not make empty names.
    EXPECT_EQ("Save/Games", Files::MapPath("save\\\\games\\"));
    EXPECT_EQ("", Files::MapPath(""));
    EXPECT_EQ("", Files::MapPath(nullptr));
}

TEST_F(FilesTest, MapPathKeepsAbsolutePathsAbsolute)
{
    ASSERT_EQ(0, ::mkdir("Data", 0755));
    ASSERT_EQ(0, ::mkdir("Data/Players", 0755));
    std::string root = m_userFolder.Path();

    EXPECT_EQ(root + "/Data/Players", Files::MapPath((root + "\\data\\PLAYERS").c_str()));
    EXPECT_EQ(root + "/Data/Players/mug.bmp", Files::MapPath((root + "/DATA/players/mug.bmp").c_str()));
}

TEST_F(FilesTest, MapPathPrefersTheExactNameWhenSeveralMatch)
{
    ASSERT_EQ(0, ::mkdir("save", 0755));
    ASSERT_EQ(0, ::mkdir("Save", 0755));
    EXPECT_EQ("save", Files::MapPath("save"));
    EXPECT_EQ("Save", Files::MapPath("Save"));
    // Neither spelling given: the answer is stable ("Save" sorts first).
    EXPECT_EQ("Save", Files::MapPath("SAVE"));
}

TEST(FilesNames, IsSafeNameTable)
{
    struct Case
    {
        const char* name;
        size_t maxLength;
        bool safe;
    };
    const Case cases[] = {
        {"Tiger", 16, true},
        {"Anna Lee", 16, true},
        {"J.R. Smith", 16, true},
        {"O'Brien-2", 16, true},
        {"exactly16chars!!", 16, true},
        {"seventeen chars!!", 16, false},
        {"", 16, false},
        {nullptr, 16, false},
        {".", 16, false},
        {"..", 16, false},
        {"a..b", 16, false},
        {"../etc", 16, false},
        {"Save/x", 16, false},
        {"Save\\x", 16, false},
        {"/abs", 16, false},
        {"tab\there", 16, false},
        {"new\nline", 16, false},
        {"del\x7f", 16, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.safe, Files::IsSafeName(c.name, c.maxLength)) << (c.name ? c.name : "(null)");
    }
}

TEST_F(FilesTest, AccessAndMkdirGoThroughPathMapping)
{
    EXPECT_EQ(-1, _access("Save", 0));
    EXPECT_EQ(0, _mkdir("Save"));
    EXPECT_EQ(0, _access("SAVE", 0));
    EXPECT_EQ(0, _access("save", 6));
    // It exists already, whatever the case it is asked for in.
    EXPECT_EQ(-1, _mkdir("save"));
    EXPECT_EQ(-1, _mkdir("Missing\\Sub"));
    EXPECT_EQ(-1, _access("", 0));
    EXPECT_EQ(-1, _mkdir(nullptr));
}

TEST_F(FilesTest, WriteFileAtomicReplacesTheWholeFileAndLeavesNoTemporaryFile)
{
    std::string path = m_userFolder.File("store.txt");
    ASSERT_TRUE(Files::WriteFileAtomic(path, "first version", 13));
    ASSERT_TRUE(Files::WriteFileAtomic(path, "second", 6, 0600));

    std::string content;
    ASSERT_TRUE(Files::ReadWholeFile(path, content));
    EXPECT_EQ("second", content);
    EXPECT_EQ(std::vector<std::string>{"store.txt"}, FolderEntries(m_userFolder.Path()));
    struct stat st;
    ASSERT_EQ(0, ::stat(path.c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777u);

    // Binary content with zero bytes survives as it is.
    const char binary[] = {'a', '\0', '\xff', '\n', 'b'};
    ASSERT_TRUE(Files::WriteFileAtomic(path, binary, sizeof(binary)));
    ASSERT_TRUE(Files::ReadWholeFile(path, content));
    EXPECT_EQ(std::string(binary, sizeof(binary)), content);
}

TEST_F(FilesTest, WriteFileAtomicFailureKeepsTheOldFile)
{
    std::string path = m_userFolder.File("keep.txt");
    ASSERT_TRUE(Files::WriteFileAtomic(path, "good", 4));
    // A folder in the way of the target makes the rename fail.
    ASSERT_EQ(0, ::mkdir(m_userFolder.File("dir.txt").c_str(), 0755));
    Touch(m_userFolder.File("dir.txt/inside"));
    EXPECT_FALSE(Files::WriteFileAtomic(m_userFolder.File("dir.txt"), "new", 3));
    EXPECT_FALSE(Files::WriteFileAtomic(m_userFolder.File("no/such/folder.txt"), "new", 3));
    EXPECT_FALSE(Files::WriteFileAtomic("", "new", 3));

    std::string content;
    ASSERT_TRUE(Files::ReadWholeFile(path, content));
    EXPECT_EQ("good", content);
    auto entries = FolderEntries(m_userFolder.Path());
    EXPECT_EQ(2u, entries.size()) << "a temporary file was left behind";
    EXPECT_FALSE(Files::ReadWholeFile(m_userFolder.File("absent.txt"), content));
    EXPECT_FALSE(Files::ReadWholeFile(m_userFolder.Path(), content));
}

TEST_F(FilesTest, EnsureUserFolderCreatesItAndMakesItCurrent)
{
    std::string folder = m_userFolder.File("deep/er/home");
    Files::SetUserFolder(folder);
    ASSERT_TRUE(Files::EnsureUserFolder());
    char cwd[PATH_MAX];
    ASSERT_NE(nullptr, ::getcwd(cwd, sizeof(cwd)));
    char expected[PATH_MAX];
    ASSERT_NE(nullptr, ::realpath(folder.c_str(), expected));
    EXPECT_STREQ(expected, cwd);

    Touch(m_userFolder.File("plain"));
    Files::SetUserFolder(m_userFolder.File("plain/home"));
    EXPECT_FALSE(Files::EnsureUserFolder());
}

TEST_F(FilesTest, UserFolderComesFromTheEnvironment)
{
    {
        EnvVar home("PARVELLA_HOME", "/tmp/parvella-home");
        Files::SetUserFolder("");
        EXPECT_EQ("/tmp/parvella-home", Files::UserFolder());
    }
    {
        EnvVar home("PARVELLA_HOME", nullptr);
        EnvVar data("XDG_DATA_HOME", "/tmp/xdg");
        Files::SetUserFolder("");
        EXPECT_EQ("/tmp/xdg/parvella", Files::UserFolder());
    }
    {
        EnvVar home("PARVELLA_HOME", nullptr);
        EnvVar data("XDG_DATA_HOME", nullptr);
        EnvVar user("HOME", "/home/player");
        Files::SetUserFolder("");
        EXPECT_EQ("/home/player/.local/share/parvella", Files::UserFolder());
    }
    Files::SetUserFolder("/elsewhere");
    EXPECT_EQ("/elsewhere", Files::UserFolder());
}
