// The folders of Source form layers, bottom to top:
//   Platform < EngineTypes < Engine < Game/Shells < Game/Framework
//     < Game/Screens, Game/Round, Game/OnCourse < Game/App < Main
// A file may include its own layer and the ones below it, never one above: where a lower object
// has to reach a higher one, it goes through an interface declared below (ITopShell, ShellHost).
// These tests read every include line under Source and fail on an upward one that is not in the
// list of known exceptions below, so a new one is caught when it is written.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct Layer
{
    const char* folder; // under Source
    int rank;           // folders of the same rank may use each other
};

// A folder of Source that is not here fails LayerTableCoversEveryFolder: a new folder gets its
// place in the order when it is made.
const Layer kLayers[] = {
    {"Platform", 0},      {"EngineTypes", 1},   {"Engine", 2},     {"Game/Shells", 3},
    {"Game/Framework", 4}, {"Game/Screens", 5}, {"Game/Round", 5}, {"Game/OnCourse", 5},
    {"Game/App", 6},      {"Main", 7},
};

// Upward includes that are known and still there: the level shells are made by, and keep, the
// session that runs them (SessionShell, in Game/App). Remove a line when its include goes; add
// none without saying why.
const std::set<std::pair<std::string, std::string>> kKnownExceptions = {
    {"Game/Round/GameLevelShell.cpp", "Game/App/SessionShell.h"},
    {"Game/Round/LevelModes.cpp", "Game/App/SessionShell.h"},
};

// The layer of a path under Source (the longest folder that holds it), or null.
const Layer* LayerOf(const std::string& path)
{
    const Layer* found = nullptr;
    size_t longest = 0;
    for (const Layer& layer : kLayers)
    {
        std::string folder = std::string(layer.folder) + "/";
        if (path.compare(0, folder.size(), folder) == 0 && folder.size() > longest)
        {
            found = &layer;
            longest = folder.size();
        }
    }
    return found;
}

struct UpwardInclude
{
    std::string file;     // under Source
    int line;
    std::string included; // under Source
    bool operator==(const UpwardInclude& other) const
    {
        return file == other.file && line == other.line && included == other.included;
    }
};

std::string Describe(const std::vector<UpwardInclude>& includes)
{
    std::string text;
    for (const UpwardInclude& include : includes)
        text += "  " + include.file + ":" + std::to_string(include.line) + " includes " + include.included +
                " (" + LayerOf(include.file)->folder + " may not use " + LayerOf(include.included)->folder + ")\n";
    return text;
}

// Every include of a source under `root` (the Source folder) that names a file of a higher layer.
// Includes are written from Source ("Game/Shells/Shell.h"); a name without a folder is looked up
// beside the including file first, as the compiler does.
std::vector<UpwardInclude> FindUpwardIncludes(const fs::path& root)
{
    static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<UpwardInclude> found;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files)
    {
        const std::string file = path.lexically_relative(root).generic_string();
        const Layer* from = LayerOf(file);
        if (!from)
            continue;
        std::ifstream in(path);
        std::string text;
        int line = 0;
        while (std::getline(in, text))
        {
            ++line;
            std::smatch match;
            if (!std::regex_search(text, match, includeLine))
                continue;
            std::string included = match[1].str();
            fs::path beside = path.parent_path() / included;
            if (fs::exists(beside))
                included = beside.lexically_normal().lexically_relative(root).generic_string();
            const Layer* to = LayerOf(included);
            if (to && to->rank > from->rank)
                found.push_back({file, line, included});
        }
    }
    return found;
}

fs::path SourceFolder()
{
    return fs::path(PARVELLA_SOURCE_DIR) / "Source";
}

// A small tree of its own in the temporary folder, removed afterwards.
class ScratchTree
{
public:
    ScratchTree()
    {
        std::string pattern = ::testing::TempDir() + "parvella-layers-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data()))
            m_root = name.data();
    }
    ~ScratchTree()
    {
        std::error_code ignored;
        if (!m_root.empty())
            fs::remove_all(m_root, ignored);
    }
    void Write(const std::string& file, const std::string& text)
    {
        fs::create_directories((m_root / file).parent_path());
        std::ofstream(m_root / file) << text;
    }
    const fs::path& Root() const { return m_root; }

private:
    fs::path m_root;
};
} // namespace

TEST(IncludeLayers, NoFolderIncludesOneAboveIt)
{
    ASSERT_TRUE(fs::is_directory(SourceFolder())) << SourceFolder();
    std::vector<UpwardInclude> unexpected;
    for (const UpwardInclude& include : FindUpwardIncludes(SourceFolder()))
        if (!kKnownExceptions.count({include.file, include.included}))
            unexpected.push_back(include);
    EXPECT_TRUE(unexpected.empty())
        << "includes that reach a higher layer (use an interface declared below instead):\n"
        << Describe(unexpected);
}

TEST(IncludeLayers, EveryKnownExceptionIsStillThere)
{
    // A mended exception leaves the list, so that it cannot come back unnoticed.
    std::set<std::pair<std::string, std::string>> seen;
    for (const UpwardInclude& include : FindUpwardIncludes(SourceFolder()))
        seen.insert({include.file, include.included});
    for (const auto& exception : kKnownExceptions)
        EXPECT_TRUE(seen.count(exception)) << exception.first << " no longer includes " << exception.second
                                           << "; remove it from the known exceptions";
}

TEST(IncludeLayers, LayerTableCoversEveryFolder)
{
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(SourceFolder()))
        if (entry.is_directory())
            folders.push_back(entry.path());
    for (const auto& entry : fs::directory_iterator(SourceFolder() / "Game"))
        if (entry.is_directory())
            folders.push_back(entry.path());
    ASSERT_FALSE(folders.empty());
    for (const fs::path& folder : folders)
    {
        std::string name = folder.lexically_relative(SourceFolder()).generic_string();
        if (name == "Game")
            continue;
        EXPECT_NE(LayerOf(name + "/File.h"), nullptr) << "Source/" << name << " has no place in the layers";
    }
}

// The scan itself, on a tree made for it: what it must report and what it must let pass.
TEST(IncludeLayers, ScanFindsUpwardIncludesOnly)
{
    ScratchTree tree;
    ASSERT_FALSE(tree.Root().empty());
    tree.Write("Platform/Win/Window.h", "#pragma once\n");
    tree.Write("Game/Shells/Shell.h", "#pragma once\n#include \"Platform/Win/Window.h\"\n");
    tree.Write("Game/Shells/Shell.cpp", "#include \"Shell.h\"\n#include <vector>\n");
    tree.Write("Game/Framework/Box.cpp", "#include \"Game/Shells/Shell.h\"\n"
                                         "  #  include \"Game/App/AppShell.h\"\n"
                                         "// #include \"Game/Round/Level.h\" in a comment\n");
    tree.Write("Game/Round/Level.cpp", "#include \"Game/OnCourse/Panel.h\"\n#include \"Game/Screens/Menu.h\"\n");
    tree.Write("Game/App/AppShell.h", "#pragma once\n#include \"Game/Round/Level.h\"\n");
    tree.Write("Engine/Kernel.cpp", "#include \"EngineTypes/Player.h\"\n#include \"Game/Shells/Shell.h\"\n");
    tree.Write("Platform/CourseData/Records.cpp", "#include \"Engine/Interfaces.h\"\n");
    tree.Write("Main/Main.cpp", "#include \"Game/App/GolfApp.h\"\n");

    std::vector<UpwardInclude> expected = {
        {"Engine/Kernel.cpp", 2, "Game/Shells/Shell.h"},
        {"Game/Framework/Box.cpp", 2, "Game/App/AppShell.h"},
        {"Platform/CourseData/Records.cpp", 1, "Engine/Interfaces.h"},
    };
    EXPECT_EQ(FindUpwardIncludes(tree.Root()), expected) << Describe(FindUpwardIncludes(tree.Root()));
}
