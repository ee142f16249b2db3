#pragma once

#include "TestHttpsServer.h"
#include <gtest/gtest.h>
#include <memory>

// A suite whose cases share one server, each case giving it its own routes: starting a server
// costs far more than a request. Without the test certificates every case skips.
template <typename Suite>
class ServerSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (TestHttpsServer::isAvailable())
            server = std::make_unique<TestHttpsServer>();
    }

    static void TearDownTestSuite()     { server.reset(); }

    void SetUp() override
    {
        if (server == nullptr)
            GTEST_SKIP() << "run through run_network_tests.sh (test certificates needed)";

        ASSERT_TRUE (server->isRunning());
    }

    // Whether a suite's own SetUp may go on after this one's.
    bool serverIsReady() const      { return ! IsSkipped() && ! HasFatalFailure(); }

    static juce::URL address (const juce::String& path)    { return juce::URL (server->baseAddress() + path); }

    static inline std::unique_ptr<TestHttpsServer> server;
};
