// Course statistics files ("Courses\<id>.sta"). Any bytes, read as the program reads the file:
// the reader refuses them or takes them, never faults; a file it takes writes back to the same
// bytes, and the statistics worked out from it are finite.

#include "FuzzSupport.h"

#include "EngineTypes/CourseStats.h"

#include <cmath>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::UserFolder();
    CourseStatsData parsed{};
    std::string error;
    const bool taken = CourseStats::Parse(data, size, parsed, error);
    Fuzz::Check(taken || !error.empty(), "a refused file says why");
    if (taken)
        Fuzz::Check(CourseStats::Format(parsed) == std::string(reinterpret_cast<const char*>(data), size),
                    "a file that reads writes back to the same bytes");

    Fuzz::WriteFile("Courses/fuzz.sta", data, size);
    CourseStatsData loaded{};
    CourseStats stats(&loaded);
    const bool ok = stats.Load("Courses\\fuzz.sta");
    Fuzz::Check(ok == taken, "the file reads as its bytes do");
    const float figures[] = {stats.TotalDriveAccuracy(), stats.TotalGreensInReg(), stats.TotalPuttsPerHole(),
                             stats.TotalAverageScore(),  stats.TotalBirdies(),     stats.TotalPars(),
                             stats.TotalBogeys(),        stats.TotalOther()};
    for (float f : figures)
        Fuzz::Check(std::isfinite(f) && f >= 0.0f, "the figures are finite");
    if (ok)
        Fuzz::Check(stats.TotalDriveAccuracy() <= 1.0f && stats.TotalGreensInReg() <= 1.0f,
                    "rates stay within the whole");
    return 0;
}
