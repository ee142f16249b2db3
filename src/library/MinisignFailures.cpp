/*
 * Holds the one definition of each failure text; the header's extern declarations give these const
 * pointers external linkage, and without that include other files using them would not link.
 */
#include "MinisignFailures.h"

namespace tarvik::minisignfailure
{
    const char* const malformedPublicKey = "Malformed public key";
    const char* const malformedSecretKey = "Malformed secret key";
    const char* const wrongPassword = "Wrong password for the secret key";
    const char* const noPassword = "No password given for the secret key";
    const char* const malformedSignature = "Malformed signature";
    const char* const anotherKey = "Signature made with another key";
    const char* const doesNotVerify = "Signature does not verify";
    const char* const unsupportedAlgorithm = "Unsupported signature algorithm";
}
