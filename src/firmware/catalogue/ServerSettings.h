#pragma once

#include <juce_core/juce_core.h>

// Both addresses are settings of the build (CMake cache variables MAPORA_FIRMWARE_SERVER and
// MAPORA_MAKER_WEB_ADDRESS), so a test build or a mirror can change them without touching code.
#ifndef MAPORA_FIRMWARE_SERVER
 #error "MAPORA_FIRMWARE_SERVER must be defined by the build"
#endif
#ifndef MAPORA_MAKER_WEB_ADDRESS
 #error "MAPORA_MAKER_WEB_ADDRESS must be defined by the build"
#endif

namespace tarvik
{
    // Base address of the firmware server: HTTPS, ending in "/". Catalogues and firmware files
    // are addressed relative to it.
    inline juce::String firmwareServerBase()   { return juce::String::fromUTF8 (MAPORA_FIRMWARE_SERVER); }

    // The redirects the firmware server's catalogue and images may take, each of which must
    // lead to an https address again (transferHttps).
    constexpr int firmwareRedirectLimit = 5;

    // The maker's web address shown to the user.
    inline juce::String makerWebAddress()      { return juce::String::fromUTF8 (MAPORA_MAKER_WEB_ADDRESS); }
}
