#include "Game/App/CommandLine.h"

#include "Platform/Win/Files.h"

namespace
{
bool NamesGameFile(const std::string& arg)
{
    // The same test the top shell uses to pick the file out of the line.
    return arg.find(".glf") != std::string::npos || arg.find(".rpl") != std::string::npos;
}
} // namespace

std::string MakeProgramCommandLine(const std::vector<std::string>& args, const std::string& callerFolder)
{
    std::string line;
    for (const std::string& given : args)
    {
        std::string arg = NamesGameFile(given) ? Files::AbsolutePath(given, callerFolder) : given;
        if (!line.empty())
            line += ' ';
        if (arg.find_first_of(" \t") != std::string::npos)
            line += '"' + arg + '"';
        else
            line += arg;
    }
    return line;
}
