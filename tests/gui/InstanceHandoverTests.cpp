// The single-instance handover: where its port file lives, who may read it, and that only a
// launch that knows the secret gets the running window to the front, with an answer that tells a
// responsive instance from a stuck one.

#include "app/InstanceHandover.h"
#include "shell/HandoverLaunch.h"
#include "shell/HandoverRequest.h"
#include "shell/PrivateFiles.h"
#include "support/TempFolder.h"
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <vector>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
 #include <cstdlib>

namespace
{
    int modeOf (const juce::File& f)
    {
        struct stat info {};
        return ::lstat (f.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 07777) : -1;
    }

    void setMode (const juce::File& f, int mode)   { ::chmod (f.getFullPathName().toRawUTF8(), (mode_t) mode); }

    // The environment the handover reads its folder from, put back afterwards.
    class ScopedVariable
    {
    public:
        ScopedVariable (const char* n, const juce::String& value) : name (n)
        {
            if (const auto* old = std::getenv (n))
                previous = juce::String (old);

            if (value.isEmpty())
                ::unsetenv (n);
            else
                ::setenv (n, value.toRawUTF8(), 1);
        }

        ~ScopedVariable()
        {
            if (previous)
                ::setenv (name, previous->toRawUTF8(), 1);
            else
                ::unsetenv (name);
        }

    private:
        const char* name;
        std::optional<juce::String> previous;
    };

    // A private runtime folder of the test's own, so that the test's handover meets no other.
    // A listener on the port a stale port file names, of someone who does not know the secret (any
    // local user may listen on a port the dead editor left): it keeps every byte it is sent and
    // answers as a forger would.
    class Impostor : private juce::Thread
    {
    public:
        enum class Answer { raisedAtOnce, raisedAfterALine, forgedProofThenRaised, nothing, closesAtOnce };

        explicit Impostor (Answer a) : Thread ("impostor"), answer (a)
        {
            if (listener.createListener (0, "127.0.0.1"))
                startThread();
        }

        ~Impostor() override
        {
            signalThreadShouldExit();
            listener.close();
            stopThread (5000);
        }

        int port() const                 { return listener.getBoundPort(); }
        juce::String received() const    { const juce::ScopedLock l (lock); return heard; }

    private:
        void run() override
        {
            while (! threadShouldExit())
                if (std::unique_ptr<juce::StreamingSocket> peer { listener.waitForNextConnection() })
                    serve (*peer);
        }

        void serve (juce::StreamingSocket& peer)
        {
            const auto say = [&peer] (const juce::String& line) { peer.write (line.toRawUTF8(), (int) line.getNumBytesAsUTF8()); };

            switch (answer)
            {
                case Answer::closesAtOnce:            return;
                case Answer::raisedAtOnce:            say ("raised\n"); break;
                case Answer::raisedAfterALine:        listenFor (peer, 1); say ("raised\n"); break;
                case Answer::forgedProofThenRaised:
                    listenFor (peer, 1);
                    say ("proof " + juce::String::repeatedString ("ab", 32) + " " + juce::String::repeatedString ("cd", 32) + "\n");
                    listenFor (peer, 2);
                    say ("raised\n");
                    break;
                case Answer::nothing:                 break;
            }

            listenFor (peer, std::numeric_limits<int>::max());
        }

        // Keeps what comes until that many lines have come, the peer has gone, or 5 s have passed.
        void listenFor (juce::StreamingSocket& peer, int lines)
        {
            const auto until = juce::Time::getMillisecondCounter() + 5000;

            while (! threadShouldExit() && juce::Time::getMillisecondCounter() < until)
            {
                {
                    const juce::ScopedLock l (lock);

                    if (heard.retainCharacters ("\n").length() >= lines)
                        return;
                }

                const auto ready = peer.waitUntilReady (true, 50);

                if (ready < 0)
                    return;

                if (ready == 0)
                    continue;

                char bytes[4096];
                const auto got = peer.read (bytes, sizeof (bytes), false);

                if (got <= 0)
                    return;

                const juce::ScopedLock l (lock);
                heard += juce::String::fromUTF8 (bytes, got);
            }
        }

        const Answer answer;
        juce::StreamingSocket listener;
        juce::CriticalSection lock;
        juce::String heard;
    };

    // Silent local connections to the running editor's port, held open: anyone may make them.
    struct SilentConnections
    {
        SilentConnections (int port, int count)
        {
            for (int i = 0; i < count; ++i)
            {
                auto socket = std::make_unique<juce::StreamingSocket>();

                if (socket->connect ("127.0.0.1", port, 1000))
                    sockets.push_back (std::move (socket));
            }
        }

        std::vector<std::unique_ptr<juce::StreamingSocket>> sockets;
    };

    int portOfPortFile()              { return handover::portFile().loadFileAsString().getIntValue(); }
    juce::String secretOfPortFile()   { return handover::portFile().loadFileAsString().trim().fromFirstOccurrenceOf (" ", false, false); }

    // A connection to the running editor's port, as any local program can make one, beside the
    // message loop the editor's raise needs.
    struct Peer
    {
        explicit Peer (int port)    { connected = socket.connect ("127.0.0.1", port, 1000); }

        void say (const juce::String& line)
        {
            const auto text = line + "\n";
            EXPECT_TRUE (connected);
            EXPECT_EQ (socket.write (text.toRawUTF8(), (int) text.getNumBytesAsUTF8()), (int) text.getNumBytesAsUTF8());
        }

        // The next line the editor sends, without its line break; the empty text when it closes
        // the connection or says nothing within the limit.
        juce::String hear (int limitMs = 2500)
        {
            const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) limitMs;
            std::string line;

            while (juce::Time::getMillisecondCounter() < until)
            {
                if (socket.waitUntilReady (true, 0) != 1)
                {
                    juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
                    continue;
                }

                char c = 0;

                if (socket.read (&c, 1, false) != 1 || c == '\n')
                    break;

                line += c;
            }

            return juce::String::fromUTF8 (line.data(), (int) line.size());
        }

        juce::StreamingSocket socket;
        bool connected = false;
    };

    struct HandoverFixture : ::testing::Test
    {
        HandoverFixture()
        {
            runtime.createDirectory();
            setMode (runtime, 0700);
        }

        // A launch's handover, run beside the message loop, which the listening side needs.
        handover::Outcome launch (bool pumpMessages, int timeoutMs = handover::answerLimitMs, juce::Array<juce::File> files = {})
        {
            auto outcome = std::async (std::launch::async, [timeoutMs, files] { return handover::handOverToRunningInstance (timeoutMs, files); });

            while (outcome.wait_for (std::chrono::milliseconds (0)) != std::future_status::ready)
            {
                if (pumpMessages)
                    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
                else
                    juce::Thread::sleep (10);
            }

            return outcome.get();
        }

        // Until the port file names the editor's port, or the limit: a later editor that quits
        // takes its own file away, and the one still running puts its own back.
        bool portFileComesBackTo (int port, int limitMs = 10000)
        {
            const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) limitMs;

            while (juce::Time::getMillisecondCounter() < until)
            {
                if (handover::portFile().existsAsFile() && portOfPortFile() == port)
                    return true;

                juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            }

            return false;
        }

        TempFolder temp;
        juce::File runtime = temp.file ("runtime");
        ScopedVariable runtimeVariable { "XDG_RUNTIME_DIR", runtime.getFullPathName() };
    };

TEST_F (HandoverFixture, PortFileLivesInThePrivateRuntimeFolderReadableByTheUserAlone)
{
    InstanceHandover running ([] (const juce::Array<juce::File>&) {});
    ASSERT_TRUE (running.isListening());

    EXPECT_EQ (handover::portFile().getParentDirectory(), runtime);
    EXPECT_EQ (modeOf (handover::portFile()), 0600);

    const auto fields = juce::StringArray::fromTokens (handover::portFile().loadFileAsString().trim(), " ", {});
    ASSERT_EQ (fields.size(), 2);
    EXPECT_GT (fields[0].getIntValue(), 0);
    EXPECT_EQ (fields[1].length(), 64) << "a 32-byte random secret in hexadecimal";
}

TEST_F (HandoverFixture, WithoutAPrivateRuntimeFolderTheCacheFolderIsMadePrivate)
{
    // A runtime folder others may enter is not used; the program's cache folder is made 0700,
    // also when it was there before with rights for others.
    setMode (runtime, 0755);
    const auto cache = temp.file ("cache");
    ScopedVariable cacheVariable ("XDG_CACHE_HOME", cache.getFullPathName());
    cache.getChildFile ("zelvix-mapora").createDirectory();
    setMode (cache.getChildFile ("zelvix-mapora"), 0777);

    EXPECT_EQ (privatefiles::folder(), cache.getChildFile ("zelvix-mapora"));
    EXPECT_EQ (modeOf (cache.getChildFile ("zelvix-mapora")), 0700);

    ScopedVariable noRuntime ("XDG_RUNTIME_DIR", {});
    EXPECT_EQ (privatefiles::folder(), cache.getChildFile ("zelvix-mapora"));
}

TEST_F (HandoverFixture, ALaunchWithTheSecretRaisesTheWindowAndGetsAnAnswer)
{
    int raised = 0;
    InstanceHandover running ([&] (const juce::Array<juce::File>&) { ++raised; });

    EXPECT_EQ (launch (true), handover::Outcome::handedOver);
    EXPECT_EQ (raised, 1);
}

TEST_F (HandoverFixture, ALaunchWithFilesHandsThemOverWhole)
{
    std::vector<juce::Array<juce::File>> handed;
    InstanceHandover running ([&] (const juce::Array<juce::File>& files) { handed.push_back (files); });

    const juce::Array<juce::File> files { juce::File ("/home/u/my daw.mapora"), juce::File ("/tmp/%41 100%.mapora"),
                                          juce::File (juce::String (juce::CharPointer_UTF8 ("/home/u/K\xc3\xb6ln/\xe2\x99\xaa.mapora"))) };
    EXPECT_EQ (launch (true, handover::answerLimitMs, files), handover::Outcome::handedOver);
    EXPECT_EQ (launch (true), handover::Outcome::handedOver);

    ASSERT_EQ (handed.size(), 2u);
    EXPECT_EQ (handed[0], files);
    EXPECT_TRUE (handed[1].isEmpty()) << "a launch without files only raises the window";

    // A desktop may hand over a whole folder of maps: a line far longer than a socket's buffer.
    juce::Array<juce::File> many;

    for (int i = 0; i < 1000; ++i)
        many.add (juce::File ("/home/u/maps of the studio/" + juce::String::repeatedString ("long name ", 12) + juce::String (i) + ".mapora"));

    EXPECT_EQ (launch (true, handover::answerLimitMs, many), handover::Outcome::handedOver);
    ASSERT_EQ (handed.size(), 3u);
    EXPECT_EQ (handed[2], many);
}

TEST_F (HandoverFixture, OnlyARequestProvedWithTheSecretDoesAnything)
{
    int raised = 0;
    InstanceHandover running ([&] (const juce::Array<juce::File>&) { ++raised; });
    const auto secret = secretOfPortFile();

    // What another local user can send without the file, first thing: the old bare request, the
    // old request with a guess, a hello that is not of its form. Nothing is answered.
    for (const auto& first : { juce::String ("raise"), "raise " + juce::String::repeatedString ("0", 64),
                               "open " + juce::String::repeatedString ("0", 64) + " /a.mapora", juce::String ("hello 12"),
                               "hello " + juce::String::repeatedString ("A", 64) })
    {
        Peer peer (portOfPortFile());
        peer.say (first);
        EXPECT_EQ (peer.hear(), "") << first;
    }

    // After a hello anyone may send, the editor proves itself; what follows without the secret is
    // a guess, a request proved for another connection, the secret itself in the old form; and
    // with the secret, files that are no launch's (a relative path, a broken escape).
    const handover::Exchange elsewhere { handover::freshRandomHex(), handover::freshRandomHex() };
    const std::function<juce::String (const handover::Exchange&)> requests[] {
        [] (const handover::Exchange&) { return "raise " + juce::String::repeatedString ("0", 64); },
        [&] (const handover::Exchange&) { return handover::requestFor (secret, elsewhere, {}); },
        [&] (const handover::Exchange&) { return "raise " + secret; },
        [&] (const handover::Exchange& e) { return "open " + handover::requestTag (secret, e, "open a.mapora") + " a.mapora"; },
        [&] (const handover::Exchange& e) { return "open " + handover::requestTag (secret, e, "open /a%zz.mapora") + " /a%zz.mapora"; },
    };

    for (const auto& request : requests)
    {
        Peer peer (portOfPortFile());
        const auto launchNonce = handover::freshRandomHex();
        peer.say (handover::helloFor (launchNonce));
        const auto editorNonce = handover::editorNonceOfProof (peer.hear(), secret, launchNonce);
        ASSERT_TRUE (editorNonce.has_value()) << "the editor proves itself to anyone who says hello";

        const auto line = request ({ launchNonce, *editorNonce });
        peer.say (line);
        EXPECT_EQ (peer.hear(), "") << line;
    }

    EXPECT_EQ (raised, 0);
}

TEST_F (HandoverFixture, AnInstanceThatDoesNotAnswerLetsTheLaunchStartItsOwnWindow)
{
    // The message thread of the running instance is stuck: the raise never runs.
    int raised = 0;
    InstanceHandover running ([&] (const juce::Array<juce::File>&) { ++raised; });

    const auto start = juce::Time::getMillisecondCounter();
    EXPECT_EQ (launch (false, handover::answerLimitMs), handover::Outcome::noAnswer);
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 4000u);

    // The message thread comes back: the launch has its own window, which stays in front.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (raised, 0);
}

TEST_F (HandoverFixture, ARequestWhoseLaunchHasGivenUpRaisesNothing)
{
    // The running instance was stopped while a launch asked; the launch gave up and closed its end
    // before the instance came back to read the request. Only the launch that still waits gets
    // the window.
    int raised = 0;
    InstanceHandover running ([&] (const juce::Array<juce::File>&) { ++raised; });
    const auto secret = secretOfPortFile();

    {
        Peer gaveUp (portOfPortFile());
        const auto launchNonce = handover::freshRandomHex();
        gaveUp.say (handover::helloFor (launchNonce));
        const auto editorNonce = handover::editorNonceOfProof (gaveUp.hear(), secret, launchNonce);
        ASSERT_TRUE (editorNonce.has_value());
        gaveUp.say (handover::requestFor (secret, { launchNonce, *editorNonce }, {}));
    }

    EXPECT_EQ (launch (true), handover::Outcome::handedOver);
    EXPECT_EQ (raised, 1);
}

TEST_F (HandoverFixture, AListenerThatIsNotTheUsersEditorLearnsNothingAndIsNotBelieved)
{
    // The editor was killed and left its port file; someone else now listens on that port. The
    // launch tells it neither the secret nor the map's path, believes none of its answers, and
    // starts an editor of its own.
    const juce::String secret (juce::String::repeatedString ("7e", 32));
    const juce::Array<juce::File> files { juce::File ("/home/u/private plans.mapora") };

    for (const auto answer : { Impostor::Answer::raisedAtOnce, Impostor::Answer::raisedAfterALine,
                               Impostor::Answer::forgedProofThenRaised, Impostor::Answer::nothing,
                               Impostor::Answer::closesAtOnce })
    {
        Impostor impostor (answer);
        ASSERT_GT (impostor.port(), 0);
        ASSERT_TRUE (handover::portFile().replaceWithText (juce::String (impostor.port()) + " " + secret + "\n"));

        const auto start = juce::Time::getMillisecondCounter();
        EXPECT_EQ (launch (true, handover::answerLimitMs, files), handover::Outcome::noInstance) << (int) answer;
        EXPECT_LT (juce::Time::getMillisecondCounter() - start, (juce::uint32) (handover::answerLimitMs + 2000)) << (int) answer;

        const auto heard = impostor.received();
        EXPECT_FALSE (heard.containsIgnoreCase (secret)) << (int) answer << ": " << heard;
        EXPECT_FALSE (heard.contains ("plans")) << (int) answer << ": " << heard;
        EXPECT_FALSE (heard.contains ("home")) << (int) answer << ": " << heard;
    }
}

TEST_F (HandoverFixture, ALaunchIsAnsweredWhileManyOtherLocalConnectionsSayNothing)
{
    // Anyone may connect to the port and say nothing. A launch is still answered at once, and its
    // map goes over; it never starts a second editor.
    std::vector<juce::Array<juce::File>> handed;
    InstanceHandover running ([&] (const juce::Array<juce::File>& f) { handed.push_back (f); });
    const juce::Array<juce::File> files { juce::File ("/home/u/a.mapora") };

    for (const auto count : { 40, 300 })
    {
        SilentConnections quiet (portOfPortFile(), count);
        EXPECT_EQ ((int) quiet.sockets.size(), count);

        const auto start = juce::Time::getMillisecondCounter();
        EXPECT_EQ (launch (true, handover::answerLimitMs, files), handover::Outcome::handedOver) << count << " silent connections";
        EXPECT_LT (juce::Time::getMillisecondCounter() - start, (juce::uint32) handover::answerLimitMs) << count << " silent connections";
    }

    ASSERT_EQ (handed.size(), 2u);
    EXPECT_EQ (handed[1], files);
}

TEST_F (HandoverFixture, WhenALaterEditorQuitsTheRunningOneIsReachableAgain)
{
    // A launch that got no answer (the first editor was stopped) started a second editor, whose
    // port file replaced the first's. Each editor removes only a port file that is still its own,
    // and the one left running puts its own back once the file has gone.
    int firstRaised = 0, secondRaised = 0;
    auto first = std::make_unique<InstanceHandover> ([&] (const juce::Array<juce::File>&) { ++firstRaised; });
    const auto firstPort = portOfPortFile();

    {
        InstanceHandover second ([&] (const juce::Array<juce::File>&) { ++secondRaised; });
        ASSERT_TRUE (second.isListening());
        EXPECT_NE (portOfPortFile(), firstPort);
        EXPECT_EQ (launch (true), handover::Outcome::handedOver);
        EXPECT_EQ (secondRaised, 1) << "a launch goes to the editor the port file names";
    }

    ASSERT_TRUE (portFileComesBackTo (firstPort)) << "the first editor was left without a port file";
    EXPECT_EQ (launch (true), handover::Outcome::handedOver);
    EXPECT_EQ (firstRaised, 1);

    // The first editor ends while a later one's file is in place: that file stays.
    InstanceHandover later ([] (const juce::Array<juce::File>&) {});
    const auto laterContent = handover::portFile().loadFileAsString();
    first = nullptr;
    EXPECT_EQ (handover::portFile().loadFileAsString(), laterContent);
}

TEST_F (HandoverFixture, AFileLeftByAnInstanceThatHasGoneIsNoInstance)
{
    juce::String content;

    {
        InstanceHandover gone ([] (const juce::Array<juce::File>&) {});
        content = handover::portFile().loadFileAsString();
    }

    handover::portFile().replaceWithText (content);
    EXPECT_EQ (launch (true), handover::Outcome::noInstance);
    handover::portFile().deleteFile();
    EXPECT_EQ (handover::handOverToRunningInstance(), handover::Outcome::noInstance)
        << "with no file at all";
}

}

#endif
