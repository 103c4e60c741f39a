// The test environment that starts a test binary's private XMPP server once, before its first
// test, and stops it after the last.

#include "Support/PrivateProsody.h"

#include <gtest/gtest.h>

namespace
{
class PrivateProsodyEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        auto server = std::make_unique<PrivateProsody>();
        std::string error;
        if (server->Start(error))
            PrivateProsody::SetShared(std::move(server), std::string());
        else
            PrivateProsody::SetShared(nullptr, error);
    }
    void TearDown() override { PrivateProsody::SetShared(nullptr, "the private server has been stopped"); }
};
} // namespace

::testing::Environment* PrivateProsody::Environment()
{
    return ::testing::AddGlobalTestEnvironment(new PrivateProsodyEnvironment);
}
