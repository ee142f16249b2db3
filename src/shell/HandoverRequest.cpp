#include "HandoverRequest.h"
#include <sodium.h>
#include <array>

namespace handover
{
const char* const raisedAnswer = "raised";

namespace
{
    const juce::String helloWord ("hello");
    const juce::String proofWord ("proof");
    const juce::String raiseRequest ("raise");
    const juce::String openRequest ("open");

    // The secret is a key of crypto_auth's size, and each nonce and digest as long.
    constexpr size_t randomBytes = 32;
    static_assert (crypto_auth_KEYBYTES == randomBytes && crypto_auth_BYTES == randomBytes,
                   "the secret, the nonces and the digests are all 32 bytes, written as 64 hexadecimal digits");
    using Bytes = std::array<unsigned char, randomBytes>;

    // libsodium must be started once before use; a function-local static is started once, and
    // other threads wait for it.
    bool sodiumStarted()
    {
        static const bool ready = sodium_init() >= 0;
        return ready;
    }

    // Exactly what freshRandomHex writes, read back; nothing for anything else.
    std::optional<Bytes> bytesOfHex (const juce::String& hex)
    {
        if (hex.length() != (int) randomBytes * 2 || ! hex.containsOnly ("0123456789abcdef"))
            return std::nullopt;

        Bytes bytes {};

        for (size_t i = 0; i < randomBytes; ++i)
            bytes[i] = (unsigned char) hex.substring ((int) i * 2, (int) i * 2 + 2).getHexValue32();

        return bytes;
    }

    // The editor proves itself over both nonces, a launch over both and its request: each side's
    // text starts with its own word, so that neither side's digest ever stands for the other's
    // (anyone may have the running editor digest a hello of their choosing).
    juce::String proofText (const Exchange& exchange)
    {
        return "editor " + exchange.launchNonce + " " + exchange.editorNonce;
    }

    juce::String requestText (const Exchange& exchange, const juce::String& lineWithoutTag)
    {
        return "launch " + exchange.editorNonce + " " + exchange.launchNonce + " " + lineWithoutTag;
    }

    juce::String tagOf (const juce::String& secret, const juce::String& text)
    {
        auto key = bytesOfHex (secret);

        if (! key.has_value() || ! sodiumStarted())
            return {};

        Bytes tag {};
        crypto_auth (tag.data(), (const unsigned char*) text.toRawUTF8(), text.getNumBytesAsUTF8(), key->data());
        sodium_memzero (key->data(), key->size());
        return juce::String::toHexString (tag.data(), (int) tag.size(), 0);
    }

    // Checked in constant time: how long a wrong digest takes tells nothing of the right one.
    bool tagMatches (const juce::String& tag, const juce::String& secret, const juce::String& text)
    {
        auto key = bytesOfHex (secret);
        const auto given = bytesOfHex (tag);

        if (! key.has_value() || ! given.has_value() || ! sodiumStarted())
            return false;

        const bool matches = crypto_auth_verify (given->data(), (const unsigned char*) text.toRawUTF8(),
                                                 text.getNumBytesAsUTF8(), key->data()) == 0;
        sodium_memzero (key->data(), key->size());
        return matches;
    }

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

    // Every path whole, absolute and free of control characters, or the request is no launch's.
    std::optional<juce::Array<juce::File>> filesOfPaths (const juce::StringArray& words)
    {
        juce::Array<juce::File> files;

        for (const auto& word : words)
        {
            const auto path = percentDecoded (word);

            if (! path.has_value() || ! juce::File::isAbsolutePath (*path)
                || path->containsAnyOf (juce::String::charToString ('\n') + "\r\t") || path->containsChar (0))
                return std::nullopt;

            files.add (juce::File (*path));
        }

        return files;
    }
}

juce::String freshRandomHex()
{
    if (! sodiumStarted())
        return {};

    Bytes bytes {};
    randombytes_buf (bytes.data(), bytes.size());
    return juce::String::toHexString (bytes.data(), (int) bytes.size(), 0);
}

juce::String helloFor (const juce::String& launchNonce)
{
    return helloWord + " " + launchNonce;
}

std::optional<juce::String> nonceOfHello (const juce::String& line)
{
    const auto nonce = line.fromFirstOccurrenceOf (helloWord + " ", false, false);

    if (! line.startsWith (helloWord + " ") || ! bytesOfHex (nonce).has_value())
        return std::nullopt;

    return nonce;
}

juce::String proofFor (const juce::String& secret, const Exchange& exchange)
{
    return proofWord + " " + exchange.editorNonce + " " + tagOf (secret, proofText (exchange));
}

std::optional<juce::String> editorNonceOfProof (const juce::String& line, const juce::String& secret,
                                                const juce::String& launchNonce)
{
    const auto words = juce::StringArray::fromTokens (line, " ", {});

    if (words.size() != 3 || words[0] != proofWord || ! bytesOfHex (words[1]).has_value()
         || ! tagMatches (words[2], secret, proofText ({ launchNonce, words[1] })))
        return std::nullopt;

    return words[1];
}

juce::String requestTag (const juce::String& secret, const Exchange& exchange, const juce::String& lineWithoutTag)
{
    return tagOf (secret, requestText (exchange, lineWithoutTag));
}

juce::String requestFor (const juce::String& secret, const Exchange& exchange, const juce::Array<juce::File>& files)
{
    juce::String paths;

    for (const auto& file : files)
        paths << " " << percentEncoded (file.getFullPathName());

    const auto verb = files.isEmpty() ? raiseRequest : openRequest;
    return verb + " " + requestTag (secret, exchange, verb + paths) + paths;
}

std::optional<juce::Array<juce::File>> filesOfRequest (const juce::String& request, const juce::String& secret,
                                                       const Exchange& exchange)
{
    // "VERB TAG" and, for open, " PATH..." after it: the digest covers the line without its tag.
    const auto verb = request.upToFirstOccurrenceOf (" ", false, false);
    const auto afterVerb = request.fromFirstOccurrenceOf (" ", false, false);
    const auto tag = afterVerb.upToFirstOccurrenceOf (" ", false, false);
    const auto paths = afterVerb.fromFirstOccurrenceOf (" ", true, false);

    if (! request.containsChar (' ') || ! tagMatches (tag, secret, requestText (exchange, verb + paths)))
        return std::nullopt;

    if (verb == raiseRequest && paths.isEmpty())
        return juce::Array<juce::File>();

    if (verb != openRequest || paths.isEmpty())
        return std::nullopt;

    const auto files = filesOfPaths (juce::StringArray::fromTokens (paths.substring (1), " ", {}));

    if (! files.has_value() || files->isEmpty())
        return std::nullopt;

    return files;
}

juce::String lineOfBytes (const char* bytes, size_t size)
{
    // Anyone who can reach the port may send any bytes, and JUCE's text functions read past the
    // end of a string that is not UTF-8. A launch's request is ASCII: such bytes are no request.
    if (! juce::CharPointer_UTF8::isValidString (bytes, (int) size))
        return {};

    return juce::String::fromUTF8 (bytes, (int) size);
}
}
