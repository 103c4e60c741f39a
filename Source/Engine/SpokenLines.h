#pragma once
// The spoken lines of the round: the commentators' and the caddie's lines of
// Data/Text/Commentary.txt, spoken by the build into wave files. A line is found by its speaker,
// event and case; a case with several lines says them in turn.

#include <string>

namespace SpokenLines
{
// The folder of the spoken files: "Speech" in the install folder when it is there, else the one
// the build made.
std::string Folder();
// How many lines the text has for a speaker, event and case (0 when none, or no text).
int Count(const std::string& speaker, const std::string& event, const std::string& kase);
// The file of the next line of that speaker, event and case, or "" when there is none.
std::string Next(const std::string& speaker, const std::string& event, const std::string& kase);
// Says the next line through the engine's sound service. Answers how long it speaks
// (milliseconds), 0 when nothing is heard.
int Say(const std::string& speaker, const std::string& event, const std::string& kase);
// Forgets the text read and the lines said (tests, and a changed install folder).
void Reset();
} // namespace SpokenLines
