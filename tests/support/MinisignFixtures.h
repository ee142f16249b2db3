#pragma once

// Keys and a signature the minisign tool (0.11) made, for the cases that need no tool at hand
// (they run under Wine too). Test keys only: they sign nothing but these tests.
#include <juce_core/juce_core.h>

namespace minisignfixture
{
    // `minisign -G -W`: without a password, and so with an all-zero checksum.
    inline const char* const publicKeyA =
        "untrusted comment: minisign public key 3A3C3AD0E303CE6A\n"
        "RWRqzgPj0Do8OslEM88m0N0cAROfEgc0WKGsFVzg4T5uFv8XO3P4+MXx\n";
    inline const char* const secretKeyA =
        "untrusted comment: minisign encrypted secret key\n"
        "RWQAAEIyAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAas4D49A6PDqUmocdz5AVPA2M2kgj"
        "77c4Vm8gbpRb0cav5Dbbv/Fv1slEM88m0N0cAROfEgc0WKGsFVzg4T5uFv8XO3P4+MXxAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
        "AAAAAAAAAAA=\n";

    inline const char* const publicKeyB =
        "untrusted comment: minisign public key 3F501E9627DC80C3\n"
        "RWTDgNwnlh5QP0SNttnfmQIKtNXrsdnWEKrBwzAgBFLPYi5YvOLLsszs\n";
    inline const char* const secretKeyB =
        "untrusted comment: minisign encrypted secret key\n"
        "RWQAAEIyAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAw4DcJ5YeUD9PGYwZqNW1AYPYaheeI"
        "aGNCMg6TmEBEweG5BQ1OdEDQ0SNttnfmQIKtNXrsdnWEKrBwzAgBFLPYi5YvOLLsszsAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
        "AAAAAAAAAAA=\n";

    // `minisign -G` with a password, then `minisign -C -W`: no password, but the key keeps its
    // salt, its scrypt limits and a real checksum.
    inline const char* const publicKeyC =
        "untrusted comment: minisign public key 44FCC6025505C51C\n"
        "RWQcxQVVAsb8RDaf98n3MsQnF0zLaOlZZPFmYsWqL4WK7BiwBTJMBxr4\n";
    inline const char* const secretKeyC =
        "untrusted comment: minisign encrypted secret key\n"
        "RWQAAEIyIeqNohCl/o/4ZC8Q6ssxgjTyziebwBMrekiNkeULSI4AAAACAAAAAAAAAEAAAAAAHMUFVQLG/ER91LMj+8eB/9S9smMF"
        "6/e2MUHR8z6ZARu5wXhjxUGZUzaf98n3MsQnF0zLaOlZZPFmYsWqL4WK7BiwBTJMBxr4PBc96yWXWIbJQrMNzuSGWfbuqlJ5y7iRG"
        "QX0Vi6g45A=\n";

    // The bytes the signatures below sign.
    inline const char* const catalogue = "<catalogue name=\"Example maps\"/>\n";

    // `minisign -S -l -t 'legacy example'` with key A: the legacy algorithm "Ed", over the bytes themselves.
    inline const char* const legacySignatureA =
        "untrusted comment: signature from minisign secret key\n"
        "RWRqzgPj0Do8OjS0+Gv1zJWQ7wbLmD+8Ap15oT1EVhUM/0hdIcTb4+/qRKm0Tz1gmpxwqrINESgyL5rzs2Uo7yQ1VhSBgsGmuA4=\n"
        "trusted comment: legacy example\n"
        "JtGfrhwXWWDMcytsX5N+fxYxwMupsNJ3FLPw/fjy3ZJ9DLBYY/BscWgDlJOZsKNPIJSFKkpb7GqGAUsbsbMKCQ==\n";

    // `minisign -S -t 'hashed example'` with key A: the prehashed algorithm "ED".
    inline const char* const hashedSignatureA =
        "untrusted comment: signature from minisign secret key\n"
        "RURqzgPj0Do8Oh9YIKljMdJvgF97Jz6F7Rsy+1sQpU3miztsY34HukHxNyLl9PplT7VaGsHpFM83oyVIc0Z9cw5lTBkhv4Um7QE=\n"
        "trusted comment: hashed example\n"
        "xz+itqz4EsDKndBhQoKoD7OYS4NUkT9JSF46nLPK7H7ICSCraaLglEbZUbHGRFSMiPtJ915WaGt282RhgjMuBw==\n";

    // The lines of a key or signature text, and one of them changed, for the cases that damage
    // a file the way a server or a disk might.
    inline juce::StringArray linesOf (const juce::String& text)
    {
        return juce::StringArray::fromTokens (text, "\n", "");
    }

    inline juce::String withLine (const juce::String& text, int index, const juce::String& line)
    {
        auto lines = linesOf (text);
        lines.set (index, line);
        return lines.joinIntoString ("\n");
    }

    // A base64 line re-encoded after `change` has had its bytes.
    template <typename Change>
    juce::String rewrittenBase64 (const juce::String& line, Change&& change)
    {
        juce::MemoryOutputStream decoded;
        juce::Base64::convertFromBase64 (decoded, line);
        auto bytes = decoded.getMemoryBlock();
        change ((uint8_t*) bytes.getData(), bytes.getSize());
        return juce::Base64::toBase64 (bytes.getData(), bytes.getSize());
    }

    // The algorithm a .minisig text names: "ED" (prehashed) or "Ed" (legacy).
    inline juce::String algorithmOf (const juce::String& signature)
    {
        juce::MemoryOutputStream decoded;
        juce::Base64::convertFromBase64 (decoded, linesOf (signature)[1]);
        return decoded.toString().substring (0, 2);
    }
}
