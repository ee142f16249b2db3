#include "InstanceHandover.h"
#include <juce_events/juce_events.h>
#include <atomic>

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/socket.h>
 #include <sys/stat.h>
 #include <unistd.h>
 #include <cstdio>
#endif

namespace
{
    const juce::String raiseRequest ("raise");
    const juce::String openRequest ("open");

    // A request with files may be long; a line longer than this is no request of a launch's.
    constexpr int maximumRequestLength = 256 * 1024;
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

    // One line from the peer, at most maximumLength bytes, within the time.
    juce::String readLine (juce::StreamingSocket& socket, int timeoutMs, int maximumLength = maximumMessageLength)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        juce::MemoryOutputStream line;

        while (line.getDataSize() < (size_t) maximumLength)
        {
            const auto now = juce::Time::getMillisecondCounter();

            if (now >= deadline || socket.waitUntilReady (true, (int) (deadline - now)) != 1)
                return {};

            char c = 0;

            if (socket.read (&c, 1, false) != 1)
                return {};

            if (c == '\n')
                return juce::String::fromUTF8 ((const char*) line.getData(), (int) line.getDataSize());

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

    // Whether the launch has closed its end: it stopped waiting for the answer and has started a
    // window of its own. A launch sends its one line and then only reads, so anything but "no
    // data yet" from a look that takes nothing away means it has gone.
    bool launchHasGone (juce::StreamingSocket& peer)
    {
       #if JUCE_WINDOWS
        juce::ignoreUnused (peer);
        return false;
       #else
        char c = 0;
        const auto got = ::recv (peer.getRawSocketHandle(), &c, 1, MSG_PEEK | MSG_DONTWAIT);
        return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
       #endif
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
    explicit Listener (Raise r) : Thread ("instance handover"), raise (std::move (r))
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
            std::shared_ptr<juce::StreamingSocket> peer (socket.waitForNextConnection());

            if (peer != nullptr)
                answer (peer);
        }
    }

    // Only "raise SECRET" and "open SECRET PATH..." do anything: the window comes to the front
    // and opens the files. The answer goes back once the message thread has done it.
    void answer (const std::shared_ptr<juce::StreamingSocket>& peer)
    {
        const auto files = filesOfRequest (readLine (*peer, 1000, maximumRequestLength), secret);

        if (! files.has_value())
            return;

        // A launch that got no answer in time has started a window of its own, and this instance
        // must then leave that window in front. Either the message thread takes the request or
        // this thread gives it up, never both: a look at the flag followed by a separate act on
        // it would let a raise that was late by a hair still run after the launch had given up.
        struct Pending
        {
            juce::WaitableEvent done;
            std::atomic<bool> taken { false };
            std::atomic<bool> raised { false };
        };

        auto pending = std::make_shared<Pending>();
        juce::MessageManager::callAsync ([raise = raise, pending, peer, files = *files]
        {
            if (pending->taken.exchange (true))
                return;

            // This instance may come back long after the launch gave up (it was stopped, or its
            // message thread was busy): the launch then closed its end before anyone answered.
            if (! launchHasGone (*peer))
            {
                raise (files);
                pending->raised = true;
            }

            pending->done.signal();
        });

        if (! pending->done.wait (1500))
        {
            if (! pending->taken.exchange (true))
                return;

            // The message thread took it just now: the raise is running.
            pending->done.wait (-1);
        }

        if (pending->raised)
            writeLine (*peer, raisedAnswer);
    }

    Raise raise;
    juce::StreamingSocket socket;
    juce::File file;
    juce::String secret, content;
    bool listening = false;
};

InstanceHandover::InstanceHandover (Raise raise)
    : listener (std::make_unique<Listener> (std::move (raise)))
{
}

InstanceHandover::~InstanceHandover() = default;

bool InstanceHandover::isListening() const
{
    return listener->isListening();
}

namespace
{
    // A path's UTF-8 with every byte outside a few safe ones as %XX: no blank, no line break.
    juce::String percentEncoded (const juce::String& path)
    {
        juce::String encoded;

        for (auto* c = path.toRawUTF8(); *c != 0; ++c)
        {
            const auto byte = (unsigned char) *c;

            if (juce::CharacterFunctions::isLetterOrDigit ((char) byte) && byte < 0x80)
                encoded << (char) byte;
            else if (byte == '/' || byte == '.' || byte == '_' || byte == '-' || byte == '~')
                encoded << (char) byte;
            else
                encoded << "%" << juce::String::toHexString ((int) byte).paddedLeft ('0', 2).toUpperCase();
        }

        return encoded;
    }

    // The reverse; nothing for a malformed escape or for anything that is not UTF-8 text.
    std::optional<juce::String> percentDecoded (const juce::String& encoded)
    {
        juce::MemoryOutputStream bytes;

        for (int i = 0; i < encoded.length(); ++i)
        {
            const auto c = encoded[i];

            if (c != '%')
            {
                if (c <= ' ' || c >= 0x7f)
                    return std::nullopt;

                bytes.writeByte ((char) c);
                continue;
            }

            const auto hex = encoded.substring (i + 1, i + 3);

            if (hex.length() != 2 || ! hex.containsOnly ("0123456789abcdefABCDEF"))
                return std::nullopt;

            bytes.writeByte ((char) hex.getHexValue32());
            i += 2;
        }

        const auto* data = (const char*) bytes.getData();
        const auto size = bytes.getDataSize();

        if (! juce::CharPointer_UTF8::isValidString (data, (int) size))
            return std::nullopt;

        return juce::String::fromUTF8 (data, (int) size);
    }
}

juce::String InstanceHandover::requestFor (const juce::String& secret, const juce::Array<juce::File>& files)
{
    if (files.isEmpty())
        return raiseRequest + " " + secret;

    auto request = openRequest + " " + secret;

    for (const auto& file : files)
        request << " " << percentEncoded (file.getFullPathName());

    return request;
}

std::optional<juce::Array<juce::File>> InstanceHandover::filesOfRequest (const juce::String& request, const juce::String& secret)
{
    const auto words = juce::StringArray::fromTokens (request, " ", {});

    if (words.size() < 2 || secret.isEmpty() || ! secretsMatch (words[1], secret))
        return std::nullopt;

    if (words[0] == raiseRequest && words.size() == 2)
        return juce::Array<juce::File>();

    if (words[0] != openRequest || words.size() < 3)
        return std::nullopt;

    // Every path whole, absolute and free of control characters, or the request is no launch's.
    juce::Array<juce::File> files;

    for (int i = 2; i < words.size(); ++i)
    {
        const auto path = percentDecoded (words[i]);

        if (! path.has_value() || ! juce::File::isAbsolutePath (*path)
            || path->containsAnyOf (juce::String::charToString ('\n') + "\r\t") || path->containsChar (0))
            return std::nullopt;

        files.add (juce::File (*path));
    }

    return files;
}

InstanceHandover::Outcome InstanceHandover::handOverToRunningInstance (int answerTimeoutMs, const juce::Array<juce::File>& files)
{
   #if JUCE_WINDOWS
    juce::ignoreUnused (answerTimeoutMs, files);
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

    if (! writeLine (socket, requestFor (fields[1], files))
         || readLine (socket, juce::jmax (0, answerTimeoutMs - elapsed)) != raisedAnswer)
        return Outcome::noAnswer;

    return Outcome::handedOver;
   #endif
}
