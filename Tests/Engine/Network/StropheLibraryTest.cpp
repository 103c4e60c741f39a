#include "Engine/Network/StropheLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
// Whether a library whose file name holds the text is mapped into this process now.
bool LibraryMapped(const char* name)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos)
            return true;
    return false;
}

// Asked before any test runs: the program starts without the lobby's library and OpenSSL.
const bool s_stropheAtStart = LibraryMapped("/libstrophe.so");
const bool s_sslAtStart = LibraryMapped("/libssl.so");
} // namespace

TEST(StropheLibraryTest, TheLobbysLibraryIsLoadedOnlyWhenTheLobbyFirstNeedsIt)
{
    EXPECT_FALSE(s_stropheAtStart) << "libstrophe was loaded with the program";
    EXPECT_FALSE(s_sslAtStart) << "OpenSSL was loaded with the program";
    std::string error;
    ASSERT_TRUE(Strophe::Load(error)) << error;
    EXPECT_TRUE(LibraryMapped("/libstrophe.so"));
    EXPECT_NE(Strophe::Loaded().xmpp_ctx_new, nullptr);
    EXPECT_NE(Strophe::Loaded().xmpp_stanza_release, nullptr);
}
