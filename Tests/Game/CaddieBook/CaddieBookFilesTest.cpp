// The caddie book's files: the course notes kept in the user folder (read only whole, written
// whole, a damaged one kept aside) and the tutorial chapters (read only whole).

#include "Game/Screens/CaddieBook/CaddieBookFiles.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Win/Files.h"
#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// Reads in binary so that the bytes can be compared exactly. A file that can't be opened gives an
// empty string, just as an empty file does, so tests that care whether a file exists ask the
// filesystem.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what the file held. The folder must already exist, since a stream doesn't create one
// and a failed open goes unreported here. The stream closes on return, so the bytes are on hand
// for the next read.
void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Fills a few holes and leaves the others empty, so both kinds of string go through the format.
// Indexes count from 0: index 17 is the eighteenth hole. Each call builds an equal value, which
// lets tests compare against a fresh one.
CourseNotesFile::Notes SomeNotes()
{
    CourseNotesFile::Notes notes;
    notes.texts[0] = "A short par 4 over a creek.";
    notes.texts[17] = "Uphill all the way to a two-tier green.";
    notes.notes[0] = "Three wood off the tee, stay left.";
    notes.notes[6] = "Wind off the lake: one more club.";
    return notes;
}

// Overwrites four bytes in place, lowest byte first: 100000, which is 0x000186A0, becomes A0 86 01
// 00. The string must already reach at + 4, because indexing doesn't grow it.
void PutU32(std::string& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

using CourseNotesFileTest = TempUserFolderTest;

TEST_F(CourseNotesFileTest, NotesReadBackByteForByteAndEmptyNotesAreTheHeaderAlone)
{
    const std::string bytes = CourseNotesFile::Serialize(SomeNotes());
    CourseNotesFile::Notes read;
    ASSERT_TRUE(CourseNotesFile::Parse(bytes, read));
    EXPECT_EQ(read.texts, SomeNotes().texts);
    EXPECT_EQ(read.notes, SomeNotes().notes);
    // Equal fields alone would not show a difference in the layout; writing the parsed notes again
    // must give the very same bytes.
    EXPECT_EQ(CourseNotesFile::Serialize(read), bytes);

    // The header holds the lengths of the strings and the strings follow it, so with every length
    // zero nothing comes after the header.
    const std::string empty = CourseNotesFile::Serialize(CourseNotesFile::Notes());
    EXPECT_EQ(empty.size(), CourseNotesFile::kHeaderBytes);
    ASSERT_TRUE(CourseNotesFile::Parse(empty, read));
    EXPECT_EQ(read.notes[3], "");

    // What cannot be read back is never written: zero bytes are left out, overlong notes cut.
    CourseNotesFile::Notes odd;
    // The explicit length 3 is needed: built from the literal alone, the string would end at the
    // zero byte and hold only "a".
    odd.notes[2] = std::string("a\0b", 3);
    odd.notes[4] = std::string(CourseNotesFile::kMaxNotesBytes + 50, 'x');
    ASSERT_TRUE(CourseNotesFile::Parse(CourseNotesFile::Serialize(odd), read));
    EXPECT_EQ(read.notes[2], "ab");
    EXPECT_EQ(read.notes[4].size(), CourseNotesFile::kMaxNotesBytes);
}

// Every length is checked against the file: a file is taken only whole.
TEST_F(CourseNotesFileTest, AFileThatIsNotWholeIsRefused)
{
    // Each case starts from these valid bytes and changes one thing, so a refusal can be put down
    // to that change. The offsets used below: magic at 0, version at 4, hole count at 6, 32-bit
    // lengths from 8 on.
    const std::string good = CourseNotesFile::Serialize(SomeNotes());
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    std::vector<Case> cases;
    // The parameter is auto because each lambda passed in has its own type. The change is applied
    // to a copy, so good stays intact for the next case.
    auto changed = [&](const char* what, auto change)
    {
        std::string bytes = good;
        change(bytes);
        cases.push_back({what, bytes});
    };
    changed("another magic", [](std::string& b) { b[0] = 'X'; });
    changed("another version", [](std::string& b) { b[4] = 2; });
    changed("17 holes", [](std::string& b) { b[6] = 17; });
    changed("cut inside the header", [](std::string& b) { b.resize(40); });
    // The lengths in the header are untouched, so the strings now end one byte before their
    // lengths say they do.
    changed("cut inside the strings", [](std::string& b) { b.pop_back(); });
    changed("a byte past the strings", [](std::string& b) { b.push_back('!'); });
    // The value is close to the largest signed 32-bit number: adding even 16 to it passes
    // 0x7FFFFFFF. A check that adds the length to an offset in that type would overflow instead of
    // refusing.
    changed("a length past the end", [](std::string& b) { PutU32(b, 8, 0x7FFFFFF0u); });
    changed("a length over its limit", [](std::string& b)
            { PutU32(b, 12, static_cast<uint32_t>(CourseNotesFile::kMaxNotesBytes + 1)); });
    // The lengths still add up here, so only a look at the string's content can refuse it.
    // Serialize drops zero bytes, so a string accepted with one would not be written back the
    // same.
    changed("a zero byte inside a string",
            [](std::string& b) { b[CourseNotesFile::kHeaderBytes + 3] = '\0'; });
    cases.push_back({"nothing", std::string()});
    for (const Case& c : cases)
    {
        // The output is filled beforehand to show that a refused Parse leaves it alone. Load
        // differs: on a damaged file it hands back empty notes.
        CourseNotesFile::Notes read = SomeNotes();
        read.notes[9] = "kept";
        EXPECT_FALSE(CourseNotesFile::Parse(c.bytes, read)) << c.what;
        EXPECT_EQ(read.notes[9], "kept") << c.what << ": what was read before stays";
    }
}

TEST_F(CourseNotesFileTest, TheNotesFileIsTheCourseFilesNameWithItsExtensionReplacedInTheUserFolder)
{
    const std::string notes = Files::UserFolder() + "/Notes/";
    struct Case
    {
        std::string course;
        std::string expected;
    };
    // The name starts after the last slash or backslash and loses only its last extension:
    // "My.Course.crs" becomes "My.Course" and then "My.Course.tcn". A dot that opens the name
    // starts no extension, so ".crs" is kept whole. An empty result means there is no file to use.
    const Case cases[] = {
        {"/opt/parvella/Courses/CedarRidge.crs", notes + "CedarRidge.tcn"},
        {"C:\\Games\\Courses\\Lakeside.course", notes + "Lakeside.tcn"}, // an extension of any length
        {"/data/Courses/NoExtension", notes + "NoExtension.tcn"},
        {"/data/Courses/My.Course.crs", notes + "My.Course.tcn"},
        {"ab", notes + "ab.tcn"}, // shorter than four characters
        {"/data/Courses/.crs", notes + ".crs.tcn"},
        {"", ""},
        {"/data/Courses/", ""},
        // A course kept in the user folder's Notes under the notes' own name is never written over.
        {notes + "Oops.tcn", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CourseNotesFile::PathFor(c.course), c.expected) << c.course;

    // The hole texts a course brings lie beside it, read only.
    EXPECT_EQ(CourseNotesFile::CourseTextsPathFor("/opt/Courses/CedarRidge.crs"),
              "/opt/Courses/CedarRidge.tcn");
    // Only a dot in the file's own name counts. A search over the whole path would find the one in
    // "v1.2" and give "/opt/v1.tcn".
    EXPECT_EQ(CourseNotesFile::CourseTextsPathFor("/opt/v1.2/Course"), "/opt/v1.2/Course.tcn");
    EXPECT_EQ(CourseNotesFile::CourseTextsPathFor(""), "");
}

TEST_F(CourseNotesFileTest, ADamagedFileIsKeptAsideAndNeverWrittenOver)
{
    // Clears earlier reports, so that the last one looked at below comes from this test's Load.
    ForgetReportedProblems();
    ASSERT_TRUE(Files::CreateFolders(m_userFolder.File("Notes")));
    const std::string path = m_userFolder.File("Notes/CedarRidge.tcn");
    const std::string damaged = "PZCN\x01\x00\x12\x00 the rest was lost";
    WriteAll(path, damaged);

    // Starts with notes in it, so the empty note expected below shows that Load cleared them.
    CourseNotesFile::Notes read = SomeNotes();
    EXPECT_EQ(CourseNotesFile::Load(path, read), CourseNotesFile::ReadResult::Damaged);
    EXPECT_EQ(read.notes[0], "") << "damaged notes start empty";
    EXPECT_EQ(ReadAll(path + ".damaged"), damaged);
    // The file is moved, not copied, which leaves the path free for the next Save.
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_FALSE(ReportedProblems().empty());
    EXPECT_NE(ReportedProblems().back().find(".damaged"), std::string::npos);

    // Saving then writes a fresh file; the damaged one stays as it was.
    ASSERT_TRUE(CourseNotesFile::Save(path, SomeNotes()));
    EXPECT_EQ(ReadAll(path), CourseNotesFile::Serialize(SomeNotes()));
    EXPECT_EQ(ReadAll(path + ".damaged"), damaged);
    ASSERT_EQ(CourseNotesFile::Load(path, read), CourseNotesFile::ReadResult::Ok);
    EXPECT_EQ(read.notes[6], SomeNotes().notes[6]);

    // A second damaged file goes beside the first.
    WriteAll(path, "junk");
    // The name ending in ".damaged" is taken by now, so the second file gets "-2" and the first
    // keeps its bytes.
    EXPECT_EQ(CourseNotesFile::Load(path, read), CourseNotesFile::ReadResult::Damaged);
    EXPECT_EQ(ReadAll(path + ".damaged"), damaged);
    EXPECT_EQ(ReadAll(path + ".damaged-2"), "junk");
    // A file that isn't there is told apart from a damaged one, so a course without notes yet is
    // no loss to report.
    EXPECT_EQ(CourseNotesFile::Load(m_userFolder.File("Notes/None.tcn"), read),
              CourseNotesFile::ReadResult::Missing);
}

// A damaged file of the caddie book costs the player what it held: the player is told, once,
// naming the file, however often it is read.
TEST_F(CourseNotesFileTest, EachDamagedCaddieBookFileIsShownToThePlayerOnce)
{
    ASSERT_TRUE(Files::CreateFolders(m_userFolder.File("Notes")));
    struct Case
    {
        const char* file;
        // Wraps each reader behind one signature, since the three take different outputs and
        // return different types. Each wrapper checks its own result.
        std::function<void(const std::string&)> read;
    };
    const Case cases[] = {
        {"Notes/Texts.tcn",
         [](const std::string& path) {
             std::array<std::string, CourseNotesFile::kHoles> texts;
             EXPECT_FALSE(CourseNotesFile::LoadCourseTexts(path, texts));
         }},
        {"Notes/Notes.tcn",
         [](const std::string& path) {
             // Set aside at the first reading: the next finds no file.
             CourseNotesFile::Notes notes;
             EXPECT_NE(CourseNotesFile::Load(path, notes), CourseNotesFile::ReadResult::Ok);
         }},
        {"Chapter9.tnd",
         [](const std::string& path) {
             TutorialFile::Chapter chapter;
             EXPECT_FALSE(TutorialFile::Load(path, chapter));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        // Starts each case with no problem on record, so the count below belongs to this file
        // alone.
        ForgetReportedProblems();
        const std::string path = m_userFolder.File(c.file);
        WriteAll(path, "damaged beyond reading");
        c.read(path);
        // The second reading is the point of the test: a reader that reported each time would
        // leave two messages.
        c.read(path);
        const std::vector<std::string> shown = TakeProblemsToShow();
        EXPECT_EQ(shown.size(), 1u);
        // The size check above doesn't stop the test, so an empty list must be skipped here before
        // shown[0] is read. The remaining cases still run.
        if (shown.empty())
            continue;
        EXPECT_NE(shown[0].find(path), std::string::npos) << shown[0];
        EXPECT_NE(shown[0].find("damaged"), std::string::npos) << shown[0];
    }
    ForgetReportedProblems();
}

TEST_F(CourseNotesFileTest, AWriteThatFailsLeavesTheOldFile)
{
    ASSERT_TRUE(Files::CreateFolders(m_userFolder.File("Notes")));
    const std::string path = m_userFolder.File("Notes/CedarRidge.tcn");
    ASSERT_TRUE(CourseNotesFile::Save(path, SomeNotes()));
    const std::string before = ReadAll(path);
    CourseNotesFile::Notes changed = SomeNotes();
    changed.notes[0] = "changed";
    // A notes folder that is a file cannot be made.
    WriteAll(m_userFolder.File("NotAFolder"), "x");
    EXPECT_FALSE(CourseNotesFile::Save(m_userFolder.File("NotAFolder/Course.tcn"), changed));
    EXPECT_EQ(ReadAll(m_userFolder.File("NotAFolder")), "x");
    // A file that cannot be replaced (a folder of that name) stays as it was.
    ASSERT_TRUE(Files::CreateFolders(m_userFolder.File("Notes/Folder.tcn/inside")));
    // The target is a folder with something in it, so a file can't take its place.
    EXPECT_FALSE(CourseNotesFile::Save(m_userFolder.File("Notes/Folder.tcn"), changed));
    EXPECT_TRUE(std::filesystem::is_directory(m_userFolder.File("Notes/Folder.tcn/inside")));
    // A folder that can no longer be written takes no new notes (the superuser writes anywhere).
    if (geteuid() != 0)
    {
        // Without write permission the folder allows no new, renamed or removed entries, yet the
        // file in it could still be overwritten in place. Expecting failure therefore holds Save
        // to putting a new file in the folder rather than writing over the old one.
        std::filesystem::permissions(m_userFolder.File("Notes"),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        const bool written = CourseNotesFile::Save(path, changed);
        // Permissions come back before the result is checked; while they are missing, the files in
        // the folder can't be removed.
        std::filesystem::permissions(m_userFolder.File("Notes"), std::filesystem::perms::owner_all);
        EXPECT_FALSE(written);
    }
    EXPECT_EQ(ReadAll(path), before);
}

// ----- Tutorial chapters -----

TutorialFile::Item TextItem(int page, int id)
{
    TutorialFile::Item item;
    item.page = page;
    item.left = 180;
    item.top = 150;
    item.right = 500;
    item.bottom = 400;
    item.id = id;
    item.kind = 1;
    item.format = 0x10;
    item.fontSize = 16;
    return item;
}

// Left equals right and top equals bottom: a picture is placed by a point, and Parse must accept
// that empty rectangle. The fields not set here keep the defaults of Item.
TutorialFile::Item PictureItem(int page, int id)
{
    TutorialFile::Item item;
    item.page = page;
    item.left = item.right = 560;
    item.top = item.bottom = 160;
    item.id = id;
    return item;
}

TEST(TutorialFileTest, ChaptersReadBackByteForByteAndTheShippedOnesRead)
{
    TutorialFile::Chapter chapter;
    // The counts in chapter are left unset; Serialize has to work them out from the items, or the
    // 2 and 1 expected below would not come back.
    chapter.items = {TextItem(1, 40510), PictureItem(3, 12240), TextItem(3, 40511)};
    const std::string bytes = TutorialFile::Serialize(chapter);
    EXPECT_EQ(bytes.size(), TutorialFile::kHeaderBytes + 3 * TutorialFile::kItemBytes);
    TutorialFile::Chapter read;
    ASSERT_TRUE(TutorialFile::Parse(bytes, read));
    EXPECT_EQ(read.textCount, 2);
    EXPECT_EQ(read.pictureCount, 1);
    EXPECT_EQ(read.PageCount(), 3) << "page 2 has no items, and the count is still 3";
    EXPECT_EQ(TutorialFile::Serialize(read), bytes);

    // A picture's bitmap is the id's low 16 bits.
    chapter.items = {PictureItem(1, 0x70000000 | 12240)};
    // 12240 is 0x2FD0, so the id is 0x70002FD0 and its low half gives 12240 again.
    ASSERT_TRUE(TutorialFile::Parse(TutorialFile::Serialize(chapter), read));
    EXPECT_EQ(read.items[0].Picture(), 12240);

    for (int n : {1, 2})
    {
        const std::string path =
            std::string(PARVELLA_SOURCE_DATA) + "/CaddieBook/Tutorials/Chapter" + std::to_string(n) + ".tnd";
        // A file that can't be opened reads as empty, which Parse then refuses, and the message
        // names the path.
        const std::string shipped = ReadAll(path);
        ASSERT_TRUE(TutorialFile::Parse(shipped, read)) << path;
        EXPECT_GE(read.PageCount(), 3) << path;
        EXPECT_EQ(TutorialFile::Serialize(read), shipped) << path;
    }
}

// The counts are checked against the items and the file; nothing is read past its end.
TEST(TutorialFileTest, AChapterThatIsNotWholeIsRefused)
{
    TutorialFile::Chapter chapter;
    chapter.items = {TextItem(1, 40510), PictureItem(2, 12240)};
    const std::string good = TutorialFile::Serialize(chapter);
    struct Case
    {
        const char* what;
        size_t at; // where a 32-bit value is put (or, with size 1, a byte)
        uint32_t value;
        int size;
    };
    const size_t item0 = TutorialFile::kHeaderBytes;
    // The header keeps the text count at 8 and the picture count at 12. The first item is the
    // text, the second the picture. With one of each in good, a text count of 2 claims three items
    // where the file holds two. The bitmap case uses 0x00010000, whose low 16 bits are zero
    // although the id itself isn't.
    const Case cases[] = {
        {"a negative text count", 8, 0xFFFFFFFFu, 4},
        {"a huge picture count", 12, 0x7FFFFFFFu, 4},
        {"counts over the limit that fit no file", 8, 100000, 4},
        {"one text too many for the items", 8, 2, 4},
        {"the counts swapped", 8, 0, 4},
        {"page 0", item0 + 0, 0, 4},
        {"a page past the last", item0 + 0, TutorialFile::kMaxPage + 1, 4},
        {"a rectangle far off the book", item0 + 4, 0x40000000u, 4},
        {"a text of no size", item0 + 29, 0, 4},
        {"a text of an enormous size", item0 + 29, 5000, 4},
        {"a text without a text id", item0 + 20, 0, 4},
        {"an unknown kind", item0 + 24, 7, 1},
        {"a picture without a bitmap", item0 + TutorialFile::kItemBytes + 20, 0x00010000u, 4},
        {"a version of another build", 4, 2, 1},
    };
    for (const Case& c : cases)
    {
        std::string bytes = good;
        // The kind is a single byte; a 32-bit write there would also change the three bytes after
        // it and blur what was refused.
        if (c.size == 1)
            bytes[c.at] = static_cast<char>(c.value);
        else
            PutU32(bytes, c.at, c.value);
        TutorialFile::Chapter read;
        EXPECT_FALSE(TutorialFile::Parse(bytes, read)) << c.what;
        EXPECT_TRUE(read.items.empty()) << c.what;
    }
    TutorialFile::Chapter read;
    // Counts that add up to the items but not kind by kind: no text, two pictures.
    std::string kinds = good;
    // Zero and two still make two items, so the file size fits. Only comparing each count with the
    // kinds of the items shows that the first is a text.
    PutU32(kinds, 8, 0);
    PutU32(kinds, 12, 2);
    EXPECT_FALSE(TutorialFile::Parse(kinds, read)) << "the counts of each kind";
    EXPECT_FALSE(TutorialFile::Parse(good.substr(0, good.size() - 1), read)) << "cut short";
    EXPECT_FALSE(TutorialFile::Parse(good + "x", read)) << "a byte too many";
    EXPECT_FALSE(TutorialFile::Parse(good.substr(0, 10), read)) << "cut inside the header";
}

// The chapter's path is as long as the install folder's: no fixed room for it.
TEST_F(CourseNotesFileTest, AChapterUnderALongInstallFolderIsFound)
{
    // The install folder is shared by the whole process, so it must be put back for later tests.
    const std::string previous = Files::InstallFolder();
    std::string install = m_userFolder.Path();
    // Grows by 19 characters a turn. Many short names are used because file systems commonly limit
    // a single name to 255 bytes, while the whole path may be longer.
    while (install.size() < 300)
        install += "/a-long-folder-name";
    ASSERT_TRUE(Files::CreateFolders(install + "/CaddieBook/Tutorials"));
    TutorialFile::Chapter chapter;
    chapter.items = {TextItem(1, 40510)};
    WriteAll(install + "/CaddieBook/Tutorials/Chapter2.tnd", TutorialFile::Serialize(chapter));
    // Set only after the last ASSERT, which would leave the test early and skip the restoring
    // below. PathFor must come after it to build on the long folder.
    Files::SetInstallFolder(install);
    const std::string path = TutorialFile::PathFor(2);
    TutorialFile::Chapter read;
    const bool loaded = TutorialFile::Load(path, read);
    Files::SetInstallFolder(previous);
    EXPECT_GT(path.size(), 255u);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(read.PageCount(), 1);
}
} // namespace
