#pragma once

namespace tarvik
{
    // The texts a signed map catalogue fails with, as the library window shows them and
    // `mapora` prints them. Callers that must tell the failures apart compare with these.
    namespace minisignfailure
    {
        extern const char* const malformedPublicKey;
        extern const char* const malformedSecretKey;
        extern const char* const wrongPassword;
        extern const char* const noPassword;
        extern const char* const malformedSignature;
        extern const char* const anotherKey;
        extern const char* const doesNotVerify;
        extern const char* const unsupportedAlgorithm;
    }
}
