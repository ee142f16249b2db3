// Reads arbitrary bytes as a map catalogue's detached signature and as a public key, as they come
// from a server and from whoever adds a catalogue.
// The input is split at its first two NUL bytes: a public key's text, then the .minisig file's
// bytes, then the catalogue's bytes (missing parts are empty). A key that does not read is
// replaced by a fixed one, so that every signature meets a real key.
// Invariants: every failure carries one of the texts the user is shown; a key that reads is
// written back to a file that reads as the same key.
#include "FuzzInput.h"
#include "library/MinisignFailures.h"
#include "library/MinisignSignature.h"
#include <string_view>

using fuzzinput::check;

namespace
{
    const char* const fixedKey = "RWRqzgPj0Do8OslEM88m0N0cAROfEgc0WKGsFVzg4T5uFv8XO3P4+MXx";

    std::string_view takePart (std::string_view& rest)
    {
        const auto end = rest.find ('\0');
        const auto part = rest.substr (0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr (end + 1);
        return part;
    }

    // Bytes as text, as a file's are read (JUCE's createStringFromData, which reads a UTF-16 text
    // two bytes at a time: from a copy, whose start is aligned as the bytes of a file read are).
    juce::String textOf (std::string_view bytes)
    {
        const std::string copy (bytes);
        return juce::String::createStringFromData (copy.data(), (int) copy.size());
    }

    tarvik::MinisignPublicKey keyOf (std::string_view text)
    {
        using namespace tarvik;
        MinisignPublicKey key, again;
        const auto result = readMinisignPublicKey (textOf (text), key);

        if (result.failed())
        {
            check (result.getErrorMessage() == minisignfailure::malformedPublicKey, "a key's failure says so");
            check (readMinisignPublicKey (fixedKey, key).wasOk(), "the fixed key reads");
            return key;
        }

        check (readMinisignPublicKey (minisignPublicKeyFile (key), again).wasOk() && again == key,
               "a key read is written back as itself");
        return key;
    }

    void checkFailure (const juce::Result& result)
    {
        using namespace tarvik::minisignfailure;
        const auto failure = result.getErrorMessage();
        check (result.wasOk() || failure == malformedSignature || failure == anotherKey || failure == doesNotVerify
                   || failure == unsupportedAlgorithm,
               "a signature's failure is one of its texts");
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace tarvik;
    std::string_view rest ((const char*) data, size);
    const auto keyText = takePart (rest);
    const auto signature = takePart (rest);
    const auto key = keyOf (keyText);

    checkFailure (verifyMinisignSignature (rest.data(), rest.size(), signature.data(), signature.size(), key));
    const auto text = textOf (signature);
    checkFailure (verifyMinisignSignature (rest.data(), rest.size(), text, key));
    (void) minisignTrustedComment (text);
    return 0;
}
