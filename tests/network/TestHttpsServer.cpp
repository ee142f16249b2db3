/*
 * Runs a Python script as a child process that acts as the server, and talks to it through two
 * temporary files: a JSON table of routes written here and a log of requests read back. The
 * constructor writes the table, starts the script and then takes the port from the first line of
 * its output. Each later serve() writes a new table under a higher generation number and moves the
 * mark in the log from which requests() counts. Without certificates, or when the script cannot be
 * started, the port stays 0, which isRunning() reports as false.
 */
#include "TestHttpsServer.h"

namespace
{
    juce::File tlsFolder()
    {
        auto dir = juce::SystemStats::getEnvironmentVariable ("MAPORA_TEST_TLS_DIR", {});
        return dir.isEmpty() ? juce::File() : juce::File (dir);
    }

    juce::var toJson (const TestHttpsServer::Answer& answer)
    {
        auto object = std::make_unique<juce::DynamicObject>();
        object->setProperty ("status", answer.status);

        // Just one of the three body keys is written: a file wins over bytes, and bytes over text.
        // Bytes travel as hex digits without spaces, since JSON text cannot hold arbitrary bytes:
        // 0x0A 0xFF becomes "0aff".
        if (answer.file != juce::File())
            object->setProperty ("body_file", answer.file.getFullPathName());
        else if (answer.bytes.getSize() > 0)
            object->setProperty ("body_hex", juce::String::toHexString (answer.bytes.getData(), (int) answer.bytes.getSize(), 0));
        else
            object->setProperty ("body", answer.body);

        if (answer.location.isNotEmpty())
        {
            auto headers = std::make_unique<juce::DynamicObject>();
            headers->setProperty ("Location", answer.location);
            // The var takes a reference-counted hold on the object, so the unique_ptr must let go
            // of it or it would be deleted twice.
            object->setProperty ("headers", headers.release());
        }

        if (answer.declaredLength >= 0)
            object->setProperty ("declared_length", answer.declaredLength);

        if (answer.repeat != 1)
            object->setProperty ("repeat", answer.repeat);

        if (answer.hang)
            object->setProperty ("hang", true);

        if (answer.stall)
            object->setProperty ("stall", true);

        if (answer.dripBytesPerSecond > 0)
            object->setProperty ("drip", answer.dripBytesPerSecond);

        if (answer.headDelayMs > 0)
            object->setProperty ("head_delay_ms", answer.headDelayMs);

        if (answer.locationFirst)
            object->setProperty ("location_first", true);

        return object.release();
    }
}

bool TestHttpsServer::isAvailable()
{
    return tlsFolder().getChildFile ("server.pem").existsAsFile();
}

TestHttpsServer::TestHttpsServer (const Routes& routes, Certificate certificate)
{
    if (! isAvailable())
        return;

    serve (routes);

    // For plainHttp this ends up as "untrusted-server", which goes unused because that mode passes
    // no certificate.
    const auto name = certificate == Certificate::trusted ? juce::String ("server")
                    : certificate == Certificate::expired ? juce::String ("expired-server")
                                                          : juce::String ("untrusted-server");
    const auto tls = tlsFolder();

    // The system's interpreter when there is one: wrappers in front of it can take a second.
    const juce::File systemPython ("/usr/bin/python3");
    const auto python = systemPython.existsAsFile() ? systemPython.getFullPathName() : juce::String ("python3");

    juce::StringArray command { python, MAPORA_TEST_SERVER_SCRIPT,
                                "--routes", routesFile.getFile().getFullPathName(),
                                "--log", logFile.getFile().getFullPathName() };

    plain = certificate == Certificate::plainHttp;

    if (plain)
        command.add ("--plain");
    else
        command.addArray ({ "--cert", tls.getChildFile (name + ".pem").getFullPathName(),
                            "--key", tls.getChildFile (name + ".key").getFullPathName() });

    if (! process.start (command, juce::ChildProcess::wantStdOut))
        return;

    // The server prints its port once it is listening.
    juce::String line;
    char c = 0;
    // Blocks until a whole line has come or the output ends. If the script ends without printing a
    // number, getIntValue() gives 0 and isRunning() is false.
    while (process.readProcessOutput (&c, 1) == 1 && c != '\n')
        line += c;

    port = line.trim().getIntValue();
}

TestHttpsServer::~TestHttpsServer()
{
    if (process.isRunning())
    {
        // The wait comes before the members are destroyed, so the temporary files are normally
        // deleted only after the process has ended.
        process.kill();
        process.waitForProcessToFinish (5000);
    }
}

void TestHttpsServer::serve (const Routes& routes)
{
    auto table = std::make_unique<juce::DynamicObject>();

    for (auto& [path, answers] : routes)
    {
        juce::Array<juce::var> list;
        for (auto& answer : answers)
            list.add (toJson (answer));
        table->setProperty (path, list);
    }

    auto document = std::make_unique<juce::DynamicObject>();
    // The first table carries 1, and two tables with equal routes still differ in this number.
    document->setProperty ("generation", ++generation);
    document->setProperty ("routes", table.release());

    // replaceWithText writes a new file and renames it into place: the server never reads half
    // a table.
    routesFile.getFile().replaceWithText (juce::JSON::toString (juce::var (document.release())));

    // The server keeps its log open, so the log is never replaced; earlier lines are skipped.
    requestsBefore = allRequests().size();
}

juce::String TestHttpsServer::baseAddress() const
{
    return (plain ? "http" : "https") + juce::String ("://127.0.0.1:") + juce::String (port) + "/";
}

juce::StringArray TestHttpsServer::allRequests() const
{
    juce::StringArray lines;
    lines.addLines (logFile.getFile().loadFileAsString());
    lines.removeEmptyStrings();
    return lines;
}

juce::StringArray TestHttpsServer::requests() const
{
    auto lines = allRequests();
    // With 5 lines in the log at the last serve() and 7 now, the first 5 are dropped and 2 are
    // returned.
    lines.removeRange (0, requestsBefore);
    return lines;
}
