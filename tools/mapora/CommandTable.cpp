/*
 * Holds the table that ties each command name to its help text, the options it accepts and the
 * function that runs it, and answers lookups in it. The syntax of an entry is in the form parse
 * takes, and the CommandLine that parse returns carries the command's name. That name is the way
 * back: usageOf looks it up here again, so a run function can print its usage line knowing nothing
 * but its CommandLine. The lookups share one constant list and change nothing, so they can be
 * called in any order and as often as needed.
 */
#include "CommandTable.h"

namespace mapora
{
namespace
{
    // The first set holds options that take a value, here none, and the second holds flags.
    // Entries copy this object while the list in commands() is being built, which happens on the
    // first call. That call therefore has to come after this file's globals are initialised, as
    // any call made from main on does; a global in another source file that called commands() from
    // its initialiser could copy the sets before they exist.
    const CommandSyntax simulateOnly { {}, { "--simulate" } };
}

// Returns a reference to one list that is built on the first call and then stays unchanged until
// the program ends. Pointers to its entries, such as those findCommand hands out, rely on this:
// returning the vector by value would leave them dangling.
const std::vector<Command>& commands()
{
    // The braces closing each entry are its option sets in the order value options, flags,
    // repeatable options. The set decides how parse reads the next argument: for "send a.mapora
    // --port X", --port is a value option and takes X, whereas as a flag it would leave X as a
    // second positional argument. An option in no set is refused as unknown, except --help, which
    // parse accepts by itself. Repeatable ones keep their typed order, so a --key stays behind its
    // --catalogue. Required options and number ranges aren't expressed here; the run function has
    // to check them, as runCatalogue does for --product, and the description must agree with it.
    static const std::vector<Command> list {
        { "ports", "mapora ports [--simulate]",
          "Lists every MIDI output and input port with the product it identifies as.",
          simulateOnly, runPorts },
        { "identify", "mapora identify NAME...",
          "Prints, for each port name, the product identifier, a tab and the product's name.",
          simulateOnly, runIdentify },
        { "show", "mapora show (FILE.mapora | --protocol KEY)",
          "Prints the map as a table: id, kind, type, channel, value, value1, value2 and the text\n"
          "the editor shows on the control. --protocol KEY shows the protocol's factory map.",
          { { "--protocol" }, { "--simulate" } }, runShow },
        { "stream", "mapora stream (FILE.mapora | --protocol KEY)",
          "Prints exactly the MIDI messages \"Send Data\" transmits for the file (or for a protocol's\n"
          "factory map), one message a line, bytes in hexadecimal.",
          { { "--protocol" }, { "--simulate" } }, runStream },
        { "send", "mapora send FILE.mapora --port NAME [--simulate [--wire-log FILE]]",
          "Loads the file and programs the device on the named MIDI output port.",
          { { "--port", "--wire-log" }, { "--simulate" } }, runSend },
        { "upgrade", "mapora upgrade --port NAME (--file FW.bin | --online) [--server URL] [--simulate [--wire-log FILE]]",
          "Upgrades the firmware of the device on the named port: identification, the file check,\n"
          "upgrade mode, the upload and its outcome.",
          { { "--port", "--file", "--server", "--wire-log" }, { "--online", "--simulate" } }, runUpgrade },
        { "catalogue", "mapora catalogue --product ID [--server URL]",
          "Lists the firmware releases the server offers for a product, one a line.",
          { { "--product", "--server" }, { "--simulate" } }, runCatalogue },
        { "lists", "mapora lists (FILE.mapora | --protocol KEY) --control N [--jog-mode M]",
          "Prints the editor's three lists for a control, each under the editor's label (\"Message Type\",\n"
          "\"Channel\", \"Message Number\"; \"Value1\", \"Value2\", \"Function\"): a line LABEL,\n"
          "enabled|disabled, the number the list shows for the selected item (none for no selection)\n"
          "and the item count, tab-separated, then each item's text after a tab. --jog-mode (0-4,\n"
          "default 0) is the editor's jog mode.\n"
          "--protocol KEY takes the protocol's factory map, as the editor shows it after start.",
          { { "--control", "--jog-mode", "--protocol" }, { "--simulate" } }, runLists },
        { "edit", "mapora edit (FILE.mapora | --protocol KEY) --control N (--type POS | --channel POS | --number POS) [--jog-mode M] [--output OUT]",
          "Chooses an item of one of the control's lists exactly as a user's choice in the editor's\n"
          "list does, and saves the map to OUT (default: the file itself). POS is the number the list\n"
          "shows in front of the item (--type 1 is \"1) Note\", --channel 10 is channel 10, --number 60\n"
          "is \"60) ...\"), or the item's name (--type note). Only usrdef-mcp and usrdef-hui\n"
          "maps can be edited. --protocol KEY edits the protocol's factory map instead of a file and\n"
          "needs --output.",
          { { "--control", "--jog-mode", "--type", "--channel", "--number", "--output", "--protocol" }, { "--simulate" } }, runEdit },
        { "paste", "mapora paste FILE.mapora --from ID --to LIST [--output OUT]",
          "Copies control ID's assignment (1-87) and pastes it into every control of LIST in the\n"
          "order given, as the editor's Copy and Paste do, and saves the map to OUT (default: the\n"
          "file itself). LIST is ids and ranges separated by commas, such as 1-8,45,47. All of them\n"
          "take it or, when one cannot, none: the refusal is printed and nothing is written. Only\n"
          "usrdef-mcp and usrdef-hui maps can be edited. Prints the editor's report of the paste.",
          { { "--from", "--to", "--output" }, { "--simulate" } }, runPaste },
        { "fill", "mapora fill FILE.mapora --controls LIST --number START [--step S] [--output OUT]",
          "Fills a number series, as the editor's Fill series does: every control of LIST takes the\n"
          "first one's type and channel, and the numbers START, START+S, ... in LIST's order (S\n"
          "default 1), then the map is saved to OUT (default: the file itself). LIST is ids and\n"
          "ranges separated by commas, such as 1-8,45,47. START lies in 0-127 and the series may\n"
          "not pass 127 (a usage error). Only usrdef-mcp maps take a series; a refusal is printed\n"
          "and nothing is written. Prints the editor's report of the series.",
          { { "--controls", "--number", "--step", "--output" }, { "--simulate" } }, runFill },
        { "render", "mapora render (FILE.mapora | --protocol KEY) --output OUT.png|OUT.jpg [--layer 1-5] [--bank lower|upper] [--jog-mode 0-4] [--scale 1-4]",
          "Draws the device surface as the editor shows the map with that layer (default 1), knob bank\n"
          "(default lower) and jog mode (default 0) chosen and no control selected: the part of the\n"
          "panel the surface fills, 701 x 500 pixels times the scale (default 2), as a PNG image, or\n"
          "a JPEG one when OUT ends in .jpg or .jpeg (any other ending is refused, exit 2).\n"
          "Needs no display. A map that cannot be loaded and an OUT that is a folder, a FIFO, a device\n"
          "or the map itself are refused (exit 2) with nothing written; a failed write gives exit 1.",
          { { "--protocol", "--output", "--layer", "--bank", "--jog-mode", "--scale" }, { "--simulate" } }, runRender },
        { "sheet", "mapora sheet (FILE.mapora | --protocol KEY) --output OUT.png|OUT.jpg [--scale 1-4]",
          "Draws a one-page sheet of everything the map programs (A4 in proportion, 620 x 877 pixels\n"
          "times the scale, default 2): a heading with the file's name (or the protocol's), the\n"
          "protocol and the DAW reference, then all 87 controls in groups as the device has them,\n"
          "each with its name, the text the editor shows on it and its message in hexadecimal.\n"
          "Refusals and exit statuses as for render.",
          { { "--protocol", "--output", "--scale" }, { "--simulate" } }, runSheet },
        { "press", "mapora press ID (FILE.mapora | --protocol KEY) --simulate [--wire-log FILE]",
          "Sends the map to the simulated Zelvix, then plays control ID (1-87) on it as a user would:\n"
          "prints each message the device sends for it (a note on and off, a controller value or a\n"
          "pitch bend, by the map it now holds), one a line in hexadecimal, and the control the\n"
          "editor's touch to select picks for them, with the layer (1-5), knob bank or jog mode it shows.\n"
          "Under the HUI family the device plays nothing. --wire-log logs the send.",
          { { "--protocol", "--wire-log" }, { "--simulate" } }, runPress },
        { "monitor", "mapora monitor --port NAME (FILE.mapora | --protocol KEY) [--count N] [--seconds S] [--simulate [--press ID[,ID...]]]",
          "Listens to the device's input port NAME as the editor's Device Monitor does and prints a line\n"
          "for each message: the milliseconds since it started, the bytes in hexadecimal, what they\n"
          "mean, and the control of the map that sends them, with the text the editor shows on it\n"
          "(\"(selected)\" when touch to select would pick it), or \"no control\". Stops after N lines\n"
          "or S seconds; without either it runs until interrupted. With --simulate and --press it\n"
          "first sends the map to the simulated Zelvix and plays those controls on it (ids and ranges,\n"
          "as press plays one), and stops once their messages are in.",
          { { "--port", "--protocol", "--count", "--seconds", "--press", "--wire-log" }, { "--simulate" } }, runMonitor },
        { "library", "mapora library list [--catalogue URL [--key PUBKEY_FILE]]... [--search WORDS]\n"
                     "       mapora library get ID --output FILE [--catalogue URL [--key PUBKEY_FILE]]...\n"
                     "       mapora library publish FILE... --folder DIR [--title TEXT] [--description TEXT] [--uses WORDS]\n"
                     "                              [--author TEXT] [--sign SECRET_KEY_FILE]",
          "Map libraries. list prints one line for each map (id, title, protocol, version, source and\n"
          "\"built-in\", \"signed\" or \"unsigned\", tab-separated), of the built-in library or of each\n"
          "catalogue given (the catalogue document's https address), keeping those that hold every word\n"
          "of --search. A catalogue given a public key (minisign's) is used only when its signature,\n"
          "URL.minisig, verifies. get writes the map ID, byte for byte, to FILE (\"-\": standard output)\n"
          "once its size and SHA-256 match its catalogue. publish copies the maps into DIR and writes or\n"
          "updates DIR/catalogue.xml; with --sign also DIR/catalogue.xml.minisig (a password-protected\n"
          "key asks for its password on the terminal). The folder can be served as it is over https.\n"
          "Exit status: 0 done; 1 a source failed (unreachable, refused signature, digest mismatch),\n"
          "said on standard error; 2 a usage error. Nothing is written on 1 or 2.",
          { { "--search", "--output", "--folder", "--title", "--description", "--uses", "--author", "--sign" },
            {}, { "--catalogue", "--key" } }, runLibrary },
        { "diff", "mapora diff A.mapora (B.mapora | --factory)",
          "Compares what two maps program the device with (--factory: A with the factory map of its\n"
          "protocol). Prints nothing when both send the same stream; otherwise one line per control\n"
          "whose programming differs, in control order, naming the control and giving, for A then B,\n"
          "the text the editor shows on it and its message in hexadecimal; a first line says so when\n"
          "the protocols differ. Exit status: 0 the same, 1 different, 2 a usage error or a file that\n"
          "cannot be loaded.",
          { {}, { "--factory", "--simulate" } }, runDiff },
    };

    // The list is const, so the order of its entries is fixed by the initialiser above; a new
    // command appears in the help at the place where it is written there.
    return list;
}

// Finds an entry by comparing the whole name, case included, so "Send" or "sen" doesn't find
// "send", and an empty name finds nothing because no entry has one. The result points into the
// shared list: the caller doesn't own it and must not delete it.
const Command* findCommand (const juce::String& name)
{
    // The loop variable has to be a reference. With a copy, the address returned below would be
    // that of a local object that is gone once the function returns. The search stops at the first
    // match, so a second entry with the same name would never be reached.
    for (const auto& c : commands())
        if (name == c.name)
            return &c;

    // An unknown name is an ordinary outcome here, without an assertion, so callers have to test
    // for null before they use the entry, as usageOf does.
    return nullptr;
}

// The prefix is seven characters long, and the synopsis of "library" counts on that: its further
// lines begin with seven spaces so that each "mapora" stands under the first one. Changing the
// prefix means changing that indentation too.
juce::String usageLine (const Command& command)
{
    // The prefix is made a juce::String first because both parts are plain character pointers,
    // which C++ can't join with +.
    return juce::String ("usage: ") + command.synopsis;
}

// Declared in Commands.h rather than beside the other lookups, so a command's source file can
// print its usage without including the table. It depends on line.command holding the name exactly
// as the table spells it, which parse copies unchanged from the name it is given.
juce::String usageOf (const CommandLine& line)
{
    const auto* command = findCommand (line.command);
    // The assertion only acts in debug builds. The test on the next line covers the rest: where
    // the name isn't in the table, a release build returns an empty text instead of dereferencing
    // a null pointer.
    jassert (command != nullptr);   // every command line comes from a command of the table
    return command != nullptr ? usageLine (*command) : juce::String();
}
}
