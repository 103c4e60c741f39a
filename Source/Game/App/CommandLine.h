#pragma once
// The program's own command line, as the application receives it, made from the arguments the
// process was started with.

#include <string>
#include <vector>

// Joins the arguments into one line; an argument with a space or a tab is put in quotes. A saved
// game or replay named by a relative path (".glf" or ".rpl") belongs to the caller: it is made
// absolute against callerFolder, the folder the program was started from, because the program
// works in its user folder and would otherwise look for the file there.
std::string MakeProgramCommandLine(const std::vector<std::string>& args, const std::string& callerFolder);
