// The seeded round, compiled with the engine's sources for the newer instruction set.

#include "../Engine/SeededRound.h"

namespace SameRound
{
bool PlaySeededRoundForNewerProcessors(const std::string& dataFolder, Round& round, std::string& error)
{
    return PlaySeededRound(dataFolder, round, error);
}
} // namespace SameRound
