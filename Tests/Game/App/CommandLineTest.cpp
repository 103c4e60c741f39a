/*
 * Checks how a caller's arguments become the program's single command line, and that a saved game
 * named on it is still found from another working folder. One test compares strings only; the
 * other passes the built line through the top shell's parsing and loads the file from disk.
 */
#include "Game/App/CommandLine.h"
#include "Game/App/AppShell.h"
#include "EngineTypes/GameSettings.h"
#include "Platform/Win/Files.h"
#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

TEST(CommandLine, ASavedGameNamedRelativelyIsTheCallers)
{
    struct Case
    {
        std::vector<std::string> args;
        const char* line;
    };
    // A leading ./ is dropped while ../ stays unresolved, and quotes go round the whole joined
    // path when it holds a space. The argument after /QUICKSTART is quoted but gets no folder.
    const Case cases[] = {
        {{"round.glf"}, "/home/ann/round.glf"},
        {{"./Save/best.rpl"}, "/home/ann/Save/best.rpl"},
        {{"../games/old.glf"}, "/home/ann/../games/old.glf"},
        {{"My Round.glf"}, "\"/home/ann/My Round.glf\""},
        {{"/srv/games/round.glf"}, "/srv/games/round.glf"},
        {{"/NOINTRO"}, "/NOINTRO"},
        {{"-startnet"}, "-startnet"},
        {{"/QUICKSTART", "extra word"}, "/QUICKSTART \"extra word\""},
        {{}, ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.line, MakeProgramCommandLine(c.args, "/home/ann")) << c.line;
    }
}

TEST(CommandLine, TheTopShellLoadsTheCallersGameFromInsideTheUserFolder)
{
    // The caller starts the program from its own folder, which holds the game; the program then
    // works in its user folder, which holds a different game of the same name.
    TempUserFolder caller;
    CGameSettings saved;
    saved.FirstHoleNumber(16);
    ASSERT_TRUE(saved.SaveToFile((caller.Path() + "/round.glf").c_str(), true));

    TempUserFolder user;
    // The hole number tells the two files apart: if the path lost its folder, the load would give
    // 4 instead of 16.
    saved.FirstHoleNumber(4);
    ASSERT_TRUE(saved.SaveToFile("round.glf", true));

    const std::string line = MakeProgramCommandLine({"round.glf"}, caller.Path());
    const std::string path = CAppShell::SaveFileArgument(line);
    EXPECT_EQ(caller.Path() + "/round.glf", path);
    CGameSettings loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path.c_str(), true));
    EXPECT_EQ(16, loaded.FirstHoleNumber());
}
