#include "InstanceHandover.h"
#include <juce_events/juce_events.h>
#include <atomic>

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
 #include <cstdio>
#endif

namespace
{
    const juce::String raiseRequest ("raise");
    const juce::String raisedAnswer ("raised");
    constexpr int secretBytes = 32;
    constexpr int maximumMessageLength = 256;

   #if ! JUCE_WINDOWS
    // A folder only this user can enter: its own, a real folder (not a link), no rights for others.
    bool isPrivateFolder (const juce::File& folder)
    {
        struct stat info {};
        return ::lstat (folder.getFullPathName().toRawUTF8(), &info) == 0
               && S_ISDIR (info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
    }

    // The program's folder in the user's cache, made private: created 0700, or, when it is
    // already there and the user's own, its rights for others taken away.
    juce::File privateCacheFolder()
    {
        const auto configured = juce::SystemStats::getEnvironmentVariable ("XDG_CACHE_HOME", {});
        const auto cache = juce::File::isAbsolutePath (configured)
                               ? juce::File (configured)
                               : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".cache");
        cache.createDirectory();
        const auto folder = cache.getChildFile ("zelvix-mapora");
        const auto path = folder.getFullPathName().toRawUTF8();

        if (::mkdir (path, 0700) != 0)
        {
            struct stat info {};

            if (::lstat (path, &info) != 0 || ! S_ISDIR (info.st_mode) || info.st_uid != ::geteuid()
                 || ((info.st_mode & 077) != 0 && ::chmod (path, 0700) != 0))
                return {};
        }

        return isPrivateFolder (folder) ? folder : juce::File();
    }

    juce::String randomSecret()
    {
        juce::MemoryBlock bytes;
        juce::FileInputStream source (juce::File ("/dev/urandom"));

        if (! source.openedOk() || source.readIntoMemoryBlock (bytes, secretBytes) != secretBytes)
            return {};

        return juce::String::toHexString (bytes.getData(), (int) bytes.getSize(), 0);
    }

    // Written under a name of its own and renamed into place, created with rights for the user
    // alone; a link in the way is never followed.
    bool writePrivateFile (const juce::File& file, const juce::String& text)
    {
        const auto temporary = file.getSiblingFile (file.getFileName() + "." + juce::String (::getpid()));
        const auto* path = temporary.getFullPathName().toRawUTF8();
        ::unlink (path);
        const int fd = ::open (path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);

        if (fd < 0)
            return false;

        const auto* utf8 = text.toRawUTF8();
        const auto length = (ssize_t) std::strlen (utf8);
        const bool written = ::write (fd, utf8, (size_t) length) == length;

        if (::close (fd) != 0 || ! written || std::rename (path, file.getFullPathName().toRawUTF8()) != 0)
        {
            ::unlink (path);
            return false;
        }

        return true;
    }

    // The port file as this user left it: a regular file of the user's own, never through a link.
    juce::String readPrivateFile (const juce::File& file)
    {
        const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NOFOLLOW);

        if (fd < 0)
            return {};

        struct stat info {};
        char text[maximumMessageLength] {};
        ssize_t length = 0;

        if (::fstat (fd, &info) == 0 && S_ISREG (info.st_mode) && info.st_uid == ::geteuid())
            length = ::read (fd, text, sizeof (text) - 1);

        ::close (fd);
        return length > 0 ? juce::String::fromUTF8 (text, (int) length) : juce::String();
    }
   #endif

    // Compared in constant time: how long a wrong secret takes tells nothing of the right one.
    bool secretsMatch (const juce::String& given, const juce::String& expected)
    {
        const auto a = given.toStdString(), b = expected.toStdString();

        if (a.size() != b.size() || b.empty())
            return false;

        unsigned char difference = 0;

        for (size_t i = 0; i < a.size(); ++i)
            difference |= (unsigned char) (a[i] ^ b[i]);

        return difference == 0;
    }

    // One line from the peer, at most maximumMessageLength bytes, within the time.
    juce::String readLine (juce::StreamingSocket& socket, int timeoutMs)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        juce::MemoryOutputStream line;

        while (line.getDataSize() < (size_t) maximumMessageLength)
        {
            const auto now = juce::Time::getMillisecondCounter();

            if (now >= deadline || socket.waitUntilReady (true, (int) (deadline - now)) != 1)
                return {};

            char c = 0;

            if (socket.read (&c, 1, false) != 1)
                return {};

            if (c == '\n')
                return line.toString();

            line.writeByte (c);
        }

        return {};
    }

    bool writeLine (juce::StreamingSocket& socket, const juce::String& text)
    {
        const auto line = text + "\n";
        const auto length = (int) line.getNumBytesAsUTF8();
        return socket.write (line.toRawUTF8(), length) == length;
    }
}

juce::File InstanceHandover::privateFolder()
{
   #if JUCE_WINDOWS
    return juce::File::getSpecialLocation (juce::File::windowsLocalAppData).getChildFile ("Zelvix Mapora");
   #else
    const auto runtime = juce::SystemStats::getEnvironmentVariable ("XDG_RUNTIME_DIR", {});

    if (juce::File::isAbsolutePath (runtime) && isPrivateFolder (juce::File (runtime)))
        return juce::File (runtime);

    return privateCacheFolder();
   #endif
}

juce::File InstanceHandover::portFile()
{
    const auto folder = privateFolder();
    return folder == juce::File() ? juce::File() : folder.getChildFile ("zelvix-mapora.handover");
}

class InstanceHandover::Listener : private juce::Thread
{
public:
    explicit Listener (std::function<void()> r) : Thread ("instance handover"), raise (std::move (r))
    {
       #if ! JUCE_WINDOWS
        file = portFile();
        secret = randomSecret();

        if (file == juce::File() || secret.isEmpty() || ! socket.createListener (0, "127.0.0.1"))
            return;

        content = juce::String (socket.getBoundPort()) + " " + secret + "\n";

        if (writePrivateFile (file, content))
        {
            listening = true;
            startThread();
        }
       #endif
    }

    ~Listener() override
    {
        signalThreadShouldExit();
        socket.close();
        stopThread (4000);

       #if ! JUCE_WINDOWS
        // A later instance may have taken the file over; only this instance's own goes.
        if (listening && readPrivateFile (file) == content)
            file.deleteFile();
       #endif
    }

    bool isListening() const    { return listening; }

private:
    void run() override
    {
        while (! threadShouldExit())
        {
            std::unique_ptr<juce::StreamingSocket> peer (socket.waitForNextConnection());

            if (peer != nullptr)
                answer (*peer);
        }
    }

    // Only "raise SECRET" does anything, and all it does is bring the window to the front; the
    // answer goes back once the message thread has done it.
    void answer (juce::StreamingSocket& peer)
    {
        const auto request = readLine (peer, 1000);

        if (request.upToFirstOccurrenceOf (" ", false, false) != raiseRequest
             || ! secretsMatch (request.fromFirstOccurrenceOf (" ", false, false), secret))
            return;

        // A launch that got no answer in time has started a window of its own: when this
        // instance's message thread comes back later, it leaves that window in front.
        struct Pending
        {
            juce::WaitableEvent raised;
            std::atomic<bool> abandoned { false };
        };

        auto pending = std::make_shared<Pending>();
        juce::MessageManager::callAsync ([raise = raise, pending]
        {
            if (! pending->abandoned)
            {
                raise();
                pending->raised.signal();
            }
        });

        if (pending->raised.wait (1500))
            writeLine (peer, raisedAnswer);
        else
            pending->abandoned = true;
    }

    std::function<void()> raise;
    juce::StreamingSocket socket;
    juce::File file;
    juce::String secret, content;
    bool listening = false;
};

InstanceHandover::InstanceHandover (std::function<void()> raise)
    : listener (std::make_unique<Listener> (std::move (raise)))
{
}

InstanceHandover::~InstanceHandover() = default;

bool InstanceHandover::isListening() const
{
    return listener->isListening();
}

InstanceHandover::Outcome InstanceHandover::handOverToRunningInstance (int answerTimeoutMs)
{
   #if JUCE_WINDOWS
    juce::ignoreUnused (answerTimeoutMs);
    return Outcome::noInstance;
   #else
    const auto file = portFile();

    if (file == juce::File())
        return Outcome::noInstance;

    const auto fields = juce::StringArray::fromTokens (readPrivateFile (file).trim(), " ", {});
    const auto port = fields[0].getIntValue();

    if (fields.size() != 2 || port <= 0 || port > 65535)
        return Outcome::noInstance;

    // Nothing listening on the port: the instance that wrote the file has gone.
    const auto start = juce::Time::getMillisecondCounter();
    juce::StreamingSocket socket;

    if (! socket.connect ("127.0.0.1", port, juce::jmin (1000, answerTimeoutMs)))
        return Outcome::noInstance;

    const auto elapsed = (int) (juce::Time::getMillisecondCounter() - start);

    if (! writeLine (socket, raiseRequest + " " + fields[1])
         || readLine (socket, juce::jmax (0, answerTimeoutMs - elapsed)) != raisedAnswer)
        return Outcome::noAnswer;

    return Outcome::handedOver;
   #endif
}
