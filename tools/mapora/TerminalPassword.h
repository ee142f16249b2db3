#pragma once

#include <juce_core/juce_core.h>
#include <optional>

namespace mapora
{
    // Asks for the password of a secret key file on the terminal: "Password for SECRET_KEY_FILE: "
    // on standard error, then a line read from standard input with echo off, the line break not
    // part of it. Nothing when standard input is not a terminal (a password never comes from a
    // pipe or a file by accident) or when the input ends before the line does.
    std::optional<juce::String> readTerminalPassword (const juce::String& secretKeyFileName);
}
