#include "HandoverRequest.h"

namespace handover
{
const char* const raisedAnswer = "raised";

namespace
{
    const juce::String raiseRequest ("raise");
    const juce::String openRequest ("open");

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
    std::optional<juce::Array<juce::File>> filesOfPaths (const juce::StringArray& words, int first)
    {
        juce::Array<juce::File> files;

        for (int i = first; i < words.size(); ++i)
        {
            const auto path = percentDecoded (words[i]);

            if (! path.has_value() || ! juce::File::isAbsolutePath (*path)
                || path->containsAnyOf (juce::String::charToString ('\n') + "\r\t") || path->containsChar (0))
                return std::nullopt;

            files.add (juce::File (*path));
        }

        return files;
    }
}

juce::String requestFor (const juce::String& secret, const juce::Array<juce::File>& files)
{
    if (files.isEmpty())
        return raiseRequest + " " + secret;

    auto request = openRequest + " " + secret;

    for (const auto& file : files)
        request << " " << percentEncoded (file.getFullPathName());

    return request;
}

std::optional<juce::Array<juce::File>> filesOfRequest (const juce::String& request, const juce::String& secret)
{
    const auto words = juce::StringArray::fromTokens (request, " ", {});

    if (words.size() < 2 || secret.isEmpty() || ! secretsMatch (words[1], secret))
        return std::nullopt;

    if (words[0] == raiseRequest && words.size() == 2)
        return juce::Array<juce::File>();

    if (words[0] != openRequest || words.size() < 3)
        return std::nullopt;

    return filesOfPaths (words, 2);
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
