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
#include <future>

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
}

TEST_F (HandoverFixture, AMessageWithoutTheRightSecretDoesNothing)
{
    int raised = 0;
    InstanceHandover running ([&] (const juce::Array<juce::File>&) { ++raised; });
    const auto port = handover::portFile().loadFileAsString().getIntValue();
    const auto secret = handover::portFile().loadFileAsString().trim().fromFirstOccurrenceOf (" ", false, false);

    // What another local user can send without the file: the old bare request, a guess of the
    // right length, the secret cut short, the secret with more after it, files with a guess; and
    // with the secret, files that are no launch's (a relative path, a broken escape).
    for (const auto& request : { juce::String ("raise\n"), "raise " + juce::String::repeatedString ("0", 64) + "\n",
                                        "raise " + secret.dropLastCharacters (1) + "\n", "raise " + secret + "0\n",
                                        "open " + juce::String::repeatedString ("0", 64) + " /a.mapora\n",
                                        "open " + secret + " a.mapora\n", "open " + secret + " /a%zz.mapora\n" })
    {
        juce::StreamingSocket socket;
        ASSERT_TRUE (socket.connect ("127.0.0.1", port, 1000));
        ASSERT_EQ (socket.write (request.toRawUTF8(), (int) request.getNumBytesAsUTF8()), (int) request.getNumBytesAsUTF8());

        char answer[16] {};
        const auto until = juce::Time::getMillisecondCounter() + 600;
        int received = 0;

        while (juce::Time::getMillisecondCounter() < until && received <= 0)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

            if (socket.waitUntilReady (true, 0) == 1)
                received = socket.read (answer, sizeof (answer) - 1, false);
        }

        EXPECT_LE (received, 0) << "answered " << request;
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
    // before the instance came back to read the request. Only the launch that still waits, which
    // the listener answers after the stale one, gets the window.
    int raised = 0;
    InstanceHandover running ([&] (const juce::Array<juce::File>&) { ++raised; });
    const auto fields = juce::StringArray::fromTokens (handover::portFile().loadFileAsString().trim(), " ", {});
    ASSERT_EQ (fields.size(), 2);

    {
        juce::StreamingSocket gaveUp;
        ASSERT_TRUE (gaveUp.connect ("127.0.0.1", fields[0].getIntValue(), 1000));
        const auto request = handover::requestFor (fields[1], {}) + "\n";
        ASSERT_EQ (gaveUp.write (request.toRawUTF8(), (int) request.getNumBytesAsUTF8()), (int) request.getNumBytesAsUTF8());
    }

    EXPECT_EQ (launch (true), handover::Outcome::handedOver);
    EXPECT_EQ (raised, 1);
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
