#pragma once

#include <juce_core/juce_core.h>
#include <map>
#include <ostream>
#include <vector>

// Lets test failures show texts rather than addresses.
namespace juce
{
    inline void PrintTo (const String& text, std::ostream* out)    { *out << '"' << text.toStdString() << '"'; }
}

// What the client tells the user of a firmware server it cannot reach or read.
inline const juce::String unavailable = "The firmware server is currently unavailable.";

// A real HTTPS server on 127.0.0.1 (tests/support/https_test_server.py). It is started by the
// constructor on a free port and stopped by the destructor, whatever the test does; if the test
// program dies, the server ends with it. Starting one costs far more than a request, so a
// series of cases can share one server and give it new routes for each case.
//
// Needs the certificates made by run_network_tests.sh (MAPORA_TEST_TLS_DIR). Without them
// isAvailable() is false and tests skip.
class TestHttpsServer
{
public:
    // One answer of the server to a GET of a path. Answers to one path are given in turn and
    // the last one repeats.
    struct Answer
    {
        int status = 200;
        juce::String body;                 // sent as UTF-8 unless bytes or file are given
        juce::MemoryBlock bytes;
        juce::File file;
        juce::String location;             // Location header, for redirects
        int declaredLength = -1;           // Content-Length to announce instead of the real one
        juce::int64 repeat = 1;            // the body sent this many times over, as one body
        bool hang = false;                 // the request is read and never answered
        bool stall = false;                // after the body the connection stays open, silent
        int dripBytesPerSecond = 0;        // the body sent slowly, a few bytes at a time
        int headDelayMs = 0;               // the answer's head waits this long
        bool locationFirst = false;        // Location straight after the status line
    };

    using Routes = std::map<juce::String, std::vector<Answer>>;

    // plainHttp: no TLS at all, for showing that the program never speaks plain HTTP.
    enum class Certificate { trusted, untrusted, expired, plainHttp };

    explicit TestHttpsServer (const Routes& routes = {}, Certificate = Certificate::trusted);
    ~TestHttpsServer();

    // Replaces the routes and forgets the requests served so far.
    void serve (const Routes& routes);

    static bool isAvailable();

    bool isRunning() const                  { return port > 0; }
    juce::String baseAddress() const;       // "https://127.0.0.1:<port>/" ("http://" when plain)

    // The requests served so far, one "GET <path> <status>" each, in order.
    juce::StringArray requests() const;

    static Answer ok (const juce::String& body)     { Answer a; a.body = body; return a; }
    static Answer status (int code)                 { Answer a; a.status = code; a.body = "<html>error " + juce::String (code) + "</html>"; return a; }
    static Answer redirectTo (const juce::String& path) { Answer a; a.status = 302; a.location = path; return a; }
    static Answer dripping (const juce::String& body, int bytesPerSecond)  { auto a = ok (body); a.dripBytesPerSecond = bytesPerSecond; return a; }

private:
    juce::TemporaryFile routesFile, logFile;
    juce::ChildProcess process;
    int port = 0;
    bool plain = false;
    int generation = 0;
    int requestsBefore = 0;

    juce::StringArray allRequests() const;

    JUCE_DECLARE_NON_COPYABLE (TestHttpsServer)
};
