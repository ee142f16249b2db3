/*
 * Asks for a password on the terminal without showing what is typed. readTerminalPassword checks
 * that standard input is a terminal, saves its mode, turns echo off, reads one line and puts the
 * mode back. It returns nothing when there is no terminal or the input ends before a line break.
 * An empty line is a password of no characters, which callers must tell apart from nothing.
 */
#include "TerminalPassword.h"
#include <cstdio>
#include <string>

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <termios.h>
 #include <unistd.h>
#endif

namespace mapora
{
    namespace
    {
        // A password longer than this is cut; nobody types one, and the read stays bounded.
        constexpr size_t maxPasswordCharacters = 1024;

        // Overwrites the characters in place and keeps the size. The juce::String made from them
        // is a separate copy that this does not reach.
        template <typename Text>
        void wipe (Text& text)
        {
            // Through a volatile pointer, so that the compiler cannot leave the writes out.
            volatile auto* characters = text.data();

            for (size_t i = 0; i < text.size(); ++i)
                characters[i] = 0;
        }

        // Goes to stderr, so standard output carries only the command's results. The flush makes
        // the text appear although no line break follows it.
        void prompt (const juce::String& secretKeyFileName)
        {
            std::fprintf (stderr, "Password for %s: ", secretKeyFileName.toRawUTF8());
            std::fflush (stderr);
        }

       #if JUCE_WINDOWS
        // The console gives the line as UTF-16 and ends it with CR LF; Ctrl+Z at its start ends the input.
        std::optional<juce::String> readLineWithoutEcho (HANDLE input)
        {
            std::wstring line;
            wchar_t character = 0;
            DWORD count = 0;

            // Characters past the maximum are read and dropped, so the rest of a long line does
            // not stay behind for the next reader. The limit counts UTF-16 units here.
            while (ReadConsoleW (input, &character, 1, &count, nullptr) && count == 1 && character != L'\n')
                if (character != L'\r' && line.size() < maxPasswordCharacters)
                    line.push_back (character);

            // The empty test must come before front(), which is undefined on an empty string.
            const bool ended = count == 1 && character == L'\n' && (line.empty() || line.front() != 0x1a);
            std::optional<juce::String> password;

            if (ended)
                password = juce::String (line.c_str());

            // Must come after the conversion above, which reads these characters.
            wipe (line);
            return password;
        }
       #else
        std::optional<juce::String> readLineWithoutEcho()
        {
            std::string line;
            char character = 0;
            ssize_t count = 0;

            // The limit counts bytes here, and a longer line is still read to its end.
            while ((count = ::read (STDIN_FILENO, &character, 1)) == 1 && character != '\n')
                if (line.size() < maxPasswordCharacters)
                    line.push_back (character);

            std::optional<juce::String> password;

            // The loop leaves count at 1 only when a line break stopped it. End of input gives 0
            // and an error -1, and characters typed before either are discarded.
            if (count == 1)
                password = juce::String::fromUTF8 (line.data(), (int) line.size());

            wipe (line);
            return password;
        }
       #endif
    }

    std::optional<juce::String> readTerminalPassword (const juce::String& secretKeyFileName)
    {
       #if JUCE_WINDOWS
        const auto input = GetStdHandle (STD_INPUT_HANDLE);
        DWORD mode = 0;

        // GetConsoleMode fails for a handle that is no console, such as a pipe or file, so
        // redirected input returns before any prompt.
        if (input == INVALID_HANDLE_VALUE || ! GetConsoleMode (input, &mode))
            return std::nullopt;

        prompt (secretKeyFileName);
        // Line input is forced on so that the console handles backspace before the characters are
        // read.
        SetConsoleMode (input, (mode & ~(DWORD) ENABLE_ECHO_INPUT) | ENABLE_LINE_INPUT);
        auto password = readLineWithoutEcho (input);
        // Nothing between the two mode changes may return early, or the console would stay without
        // echo.
        SetConsoleMode (input, mode);
       #else
        termios previous {};

        if (! isatty (STDIN_FILENO) || tcgetattr (STDIN_FILENO, &previous) != 0)
            return std::nullopt;

        prompt (secretKeyFileName);
        // Changes a copy, so that `previous` can restore the terminal exactly.
        auto quiet = previous;
        quiet.c_lflag &= ~(tcflag_t) ECHO;
        // In canonical mode the terminal delivers whole lines and handles the erase key itself.
        quiet.c_lflag |= ICANON;
        // TCSAFLUSH discards input not yet read, so keys pressed before echo went off do not
        // become part of the password.
        tcsetattr (STDIN_FILENO, TCSAFLUSH, &quiet);
        auto password = readLineWithoutEcho();
        tcsetattr (STDIN_FILENO, TCSAFLUSH, &previous);
       #endif

        // The line break typed after the password was not echoed either.
        std::fputc ('\n', stderr);
        return password;
    }
}
