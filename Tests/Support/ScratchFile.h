#pragma once
// A file name in the temporary folder that belongs to this test process alone: ctest runs the
// cases of one binary (and the variants of one case) as processes side by side, and a shared name
// lets one of them remove or replace the file another is still reading.

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

inline std::string ScratchFile(const std::string& name)
{
    return ::testing::TempDir() + "parvella-" + std::to_string(::getpid()) + "-" + name;
}
