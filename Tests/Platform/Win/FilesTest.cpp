#include "Platform/Win/Files.h"

#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <future>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// The quick form for a file rewritten at every turn: not flushed, and an existing file is swapped
// with the new one. It still replaces the whole file, leaves nothing beside it, keeps a link and
// never moves a folder that stands in the way.
TEST_F(FilesTest, AKillSafeWriteReplacesTheWholeFileKeepsLinksAndLeavesFoldersAlone)
{
    const auto quick = [](const std::string& path, const std::string& text, unsigned mode = 0644)
    { return Files::WriteFileAtomic(path, text.data(), text.size(), mode, Files::WriteSafety::KillSafe); };
    const std::string path = m_userFolder.File("backup.bak");
    ASSERT_TRUE(quick(path, "first version, the longer one"));
    for (const std::string text : {"second", "third and last"})
    {
        ASSERT_TRUE(quick(path, text, 0600));
        std::string content;
        ASSERT_TRUE(Files::ReadWholeFile(path, content));
        EXPECT_EQ(text, content);
        EXPECT_EQ(std::vector<std::string>{"backup.bak"}, FolderEntries(m_userFolder.Path()));
    }
    struct stat st;
    ASSERT_EQ(0, ::stat(path.c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777u);

    ASSERT_EQ(0, ::mkdir(m_userFolder.File("elsewhere").c_str(), 0755));
    const std::string link = m_userFolder.File("link.bak");
    ASSERT_EQ(0, ::symlink("elsewhere/target.bak", link.c_str()));
    for (const std::string text : {"one", "two"})
    {
        ASSERT_TRUE(quick(link, text));
        ASSERT_EQ(0, ::lstat(link.c_str(), &st));
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        std::string content;
        ASSERT_TRUE(Files::ReadWholeFile(m_userFolder.File("elsewhere/target.bak"), content));
        EXPECT_EQ(text, content);
    }
    EXPECT_EQ(std::vector<std::string>{"target.bak"}, FolderEntries(m_userFolder.File("elsewhere")));

    // A folder by the file's name is not swapped away: the write fails and the folder stays.
    const std::string folder = m_userFolder.File("folder.bak");
    ASSERT_EQ(0, ::mkdir(folder.c_str(), 0755));
    Touch(folder + "/inside");
    EXPECT_FALSE(quick(folder, "new"));
    ASSERT_EQ(0, ::lstat(folder.c_str(), &st));
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(std::vector<std::string>{"inside"}, FolderEntries(folder));
}

TEST_F(FilesTest, WriteFileAtomicThroughALinkKeepsTheLinkAndWritesItsTarget)
{
    ASSERT_EQ(0, ::mkdir(m_userFolder.File("elsewhere").c_str(), 0755));
    const struct
    {
        const char* link;
        std::string target; // what the link says
        std::string written; // the file that must receive the content
    } cases[] = {
        {"absolute.txt", m_userFolder.File("elsewhere/a.txt"), m_userFolder.File("elsewhere/a.txt")},
        {"relative.txt", "elsewhere/r.txt", m_userFolder.File("elsewhere/r.txt")},
        {"twice.txt", "relative.txt", m_userFolder.File("elsewhere/r.txt")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.link);
        const std::string link = m_userFolder.File(c.link);
        ASSERT_EQ(0, ::symlink(c.target.c_str(), link.c_str()));
        // The first write makes the file the link points at; the second replaces it.
        for (const std::string& text : {std::string("first"), std::string("second ") + c.link})
        {
            ASSERT_TRUE(Files::WriteFileAtomic(link, text.data(), text.size()));
            struct stat st;
            ASSERT_EQ(0, ::lstat(link.c_str(), &st));
            EXPECT_TRUE(S_ISLNK(st.st_mode));
            std::string content;
            ASSERT_TRUE(Files::ReadWholeFile(c.written, content));
            EXPECT_EQ(text, content);
        }
    }
    std::vector<std::string> written = FolderEntries(m_userFolder.File("elsewhere"));
    std::sort(written.begin(), written.end());
    EXPECT_EQ((std::vector<std::string>{"a.txt", "r.txt"}), written);

    // Links that go round in a circle are refused, and left as they are.
    const std::string loop = m_userFolder.File("loop.txt");
    ASSERT_EQ(0, ::symlink("loop.txt", loop.c_str()));
    EXPECT_FALSE(Files::WriteFileAtomic(loop, "x", 1));
    struct stat st;
    ASSERT_EQ(0, ::lstat(loop.c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));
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

TEST_F(FilesTest, RelativeUserFoldersAreMadeAbsoluteBeforeTheProgramMovesIntoThem)
{
    const std::string start = m_userFolder.Path();
    {
        EnvVar home("PARVELLA_HOME", "H");
        Files::SetUserFolder("");
        EXPECT_EQ(start + "/H", Files::UserFolder());
    }
    {
        // Without any home the fallback folder is the current folder's.
        EnvVar home("PARVELLA_HOME", nullptr);
        EnvVar data("XDG_DATA_HOME", nullptr);
        EnvVar user("HOME", nullptr);
        Files::SetUserFolder("");
        EXPECT_EQ(start + "/parvella-data", Files::UserFolder());
    }
    Files::SetUserFolder("./Other");
    EXPECT_EQ(start + "/Other", Files::UserFolder());

    // Moving into it leaves its name the same, so the files written there by their full names
    // (the registry) land in it and not in a copy of its path below it.
    EnvVar home("PARVELLA_HOME", "H");
    Files::SetUserFolder("");
    ASSERT_TRUE(Files::EnsureUserFolder());
    EXPECT_EQ(start + "/H", Files::UserFolder());
    ASSERT_TRUE(Files::WriteFileAtomic(Files::UserFolder() + "/registry-user.txt", "x", 1));
    EXPECT_EQ(std::vector<std::string>{"registry-user.txt"}, FolderEntries(start + "/H"));
}

TEST_F(FilesTest, AFolderThatCannotBeWrittenIsRefusedAsTheUserFolder)
{
    // Mode bits do not bind the superuser the tests run as, so the folders here cannot be written
    // by anyone; a read-only folder is tried as well where it binds.
    std::vector<std::string> folders = {"/proc/self", "/proc/self/fdinfo"};
    if (::geteuid() != 0)
    {
        std::string locked = m_userFolder.File("locked");
        ASSERT_EQ(0, ::mkdir(locked.c_str(), 0555));
        folders.push_back(locked);
    }
    char before[PATH_MAX];
    ASSERT_NE(nullptr, ::getcwd(before, sizeof(before)));
    for (const std::string& folder : folders)
    {
        Files::SetUserFolder(folder);
        std::string error;
        EXPECT_FALSE(Files::EnsureUserFolder(error)) << folder;
        EXPECT_NE(std::string::npos, error.find("cannot write in the user folder " + folder)) << error;
        char after[PATH_MAX];
        ASSERT_NE(nullptr, ::getcwd(after, sizeof(after)));
        EXPECT_STREQ(before, after) << "the program moved into " << folder;
    }
}

TEST_F(FilesTest, StartingRemovesTheTemporaryFilesOfKilledSavesOnly)
{
    // A process that has ended: its id is free (until the system hands it out again).
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        ::_exit(0);
    }
    ASSERT_EQ(child, ::waitpid(child, nullptr, 0));
    const std::string dead = std::to_string(child);
    const std::string alive = std::to_string(::getpid());

    for (const char* folder : {"Players", "Save", "Seasons", "Courses", "Notes", "Other"})
        ASSERT_EQ(0, ::mkdir(folder, 0755)) << folder;
    const std::vector<std::string> stale = {
        "registry-user.txt.tmp-" + dead + "-1", "Players/Mike.plr.tmp-" + dead + "-12",
        "Save/round.glf.tmp-" + dead + "-3",    "Seasons/Harbour Tour.gsf.tmp-" + dead + "-7",
        "Courses/0A1B.sta.tmp-" + dead + "-8",  "Notes/Cedar Ridge.tcn.tmp-" + dead + "-9",
    };
    const std::vector<std::string> kept = {
        "registry-user.txt",
        "Save/busy.glf.tmp-" + alive + "-2", // a save still under way
        "Save/notes.tmp-" + dead,            // not a name the writer makes
        "Save/x.tmp-" + dead + "-4.glf",
        "Players/Ann.plr",
        "Seasons/Harbour Tour.gsf",
        "Courses/0A1B.sta",
        "Notes/Cedar Ridge.tcn",
        "Notes/Cedar Ridge.tcn.damaged",
        "Other/notes.txt.tmp-" + dead + "-6", // a folder the program does not save in
    };
    for (const std::string& name : stale)
    {
        Touch(name);
    }
    for (const std::string& name : kept)
    {
        Touch(name);
    }
    // A folder of that form is not a temporary file.
    ASSERT_EQ(0, ::mkdir(("Save/dir.tmp-" + dead + "-5").c_str(), 0755));

    ASSERT_TRUE(Files::EnsureUserFolder());
    struct stat st;
    for (const std::string& name : stale)
    {
        EXPECT_NE(0, ::lstat(m_userFolder.File(name).c_str(), &st)) << name << " was left";
    }
    for (const std::string& name : kept)
    {
        EXPECT_EQ(0, ::lstat(m_userFolder.File(name).c_str(), &st)) << name << " was removed";
    }
    EXPECT_EQ(0, ::lstat(m_userFolder.File("Save/dir.tmp-" + dead + "-5").c_str(), &st));
}

TEST_F(FilesTest, ReadSmallFileTakesOnlyRegularFilesUnderTheLimit)
{
    Touch("plain.txt", "twelve bytes");
    ASSERT_EQ(0, ::symlink(m_userFolder.File("plain.txt").c_str(), "link.txt"));
    ASSERT_EQ(0, ::symlink("/dev/zero", "zero.txt"));
    ASSERT_EQ(0, ::mkfifo("fifo.txt", 0644));
    ASSERT_EQ(0, ::mkdir("folder.txt", 0755));

    struct Case
    {
        const char* name;
        size_t limit;
        bool read;
        const char* reason;
    };
    const Case cases[] = {
        {"plain.txt", 12, true, ""},
        {"link.txt", 100, true, ""},
        {"plain.txt", 11, false, "larger than 11 bytes"},
        {"zero.txt", 1024, false, "not a regular file"},
        {"folder.txt", 1024, false, "not a regular file"},
        {"absent.txt", 1024, false, "No such file"},
    };
    for (const Case& c : cases)
    {
        std::string out = "untouched";
        std::string error;
        EXPECT_EQ(c.read, Files::ReadSmallFile(m_userFolder.File(c.name), c.limit, out, error)) << c.name;
        EXPECT_EQ(c.read ? "twelve bytes" : "untouched", out) << c.name;
        EXPECT_NE(std::string::npos, error.find(c.reason)) << c.name << ": " << error;
    }
    std::string out;
    EXPECT_FALSE(Files::ReadWholeFile(m_userFolder.File("zero.txt"), out));
}

TEST_F(FilesTest, ReadSmallFileRefusesAPipeWithoutWaitingForIt)
{
    ASSERT_EQ(0, ::mkfifo("pipe.txt", 0644));
    // A writer holds the pipe open with something in it, so a reader that took the pipe would
    // wait for the rest for ever; the watch below ends such a wait and reports it.
    int writer = ::open("pipe.txt", O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(3, ::write(writer, "abc", 3));
    const std::string path = m_userFolder.File("pipe.txt");
    auto reading = std::async(std::launch::async,
                              [path]
                              {
                                  std::string out;
                                  std::string error;
                                  bool read = Files::ReadSmallFile(path, 1024, out, error);
                                  return std::make_pair(read, error);
                              });
    bool waited = reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
    ::close(writer);
    auto result = reading.get();
    EXPECT_FALSE(waited) << "the reader waited on the pipe";
    EXPECT_FALSE(result.first);
    EXPECT_NE(std::string::npos, result.second.find("not a regular file")) << result.second;
}
