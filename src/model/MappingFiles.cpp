#include "OrvPlus.h"
#include "FactoryData.h"
#include "MappingIds.h"
#include "../shell/XmlText.h"
#include "../shell/LocalFiles.h"
#include "LoadAccount.h"

namespace
{
    const char* const loadFailure = "Could not load mapping data";

    // A mapping file holds 89 elements and some 600 attributes.
    const xmltext::DocumentLimits mappingFileLimits { 4096, 32768, 256 };

    // A mapping file is about 10 kB; anything far beyond that is not one.
    constexpr juce::int64 maximumMappingFileSize = 4 * 1024 * 1024;

    // The document element of a mapping's bytes, or nothing and why when they are not a
    // well-formed XML document within the limits.
    std::unique_ptr<juce::XmlElement> readDocument (const void* data, size_t size, juce::String& problem)
    {
        if (size > (size_t) maximumMappingFileSize)
        {
            problem = "larger than 4 MB, far too large for a mapping file";
            return nullptr;
        }

        return xmltext::parseDocument (data, size, mappingFileLimits, &problem);
    }

    // The file's document element, or nothing and why when the file is missing, not a regular
    // file, cannot be read, is too large or is not a well-formed XML document. A FIFO or a
    // device would block the read or never end, so only regular files are opened.
    std::unique_ptr<juce::XmlElement> readDocument (const juce::File& file, juce::String& problem)
    {
        if (! pathExists (file))
        {
            problem = "the file does not exist";
            return nullptr;
        }

        if (! isRegularFile (file))
        {
            problem = file.isDirectory() ? "a folder, not a file" : "not a regular file";
            return nullptr;
        }

        juce::FileInputStream in (file);

        if (! in.openedOk())
        {
            problem = "the file cannot be read (" + in.getStatus().getErrorMessage() + ")";
            return nullptr;
        }

        juce::MemoryBlock bytes;
        const auto read = in.readIntoMemoryBlock (bytes, maximumMappingFileSize + 1);

        if (in.getStatus().failed())
        {
            problem = "the file cannot be read (" + in.getStatus().getErrorMessage() + ")";
            return nullptr;
        }

        if (read > (size_t) maximumMappingFileSize)
        {
            problem = "larger than 4 MB, far too large for a mapping file";
            return nullptr;
        }

        return readDocument (bytes.getData(), bytes.getSize(), problem);
    }

    // Only a `map` element is a mapping; any other document would replace a map with something
    // that can never be found again. XML names are case-sensitive, so <MAP> is not one.
    std::optional<juce::ValueTree> mapOfDocument (std::unique_ptr<juce::XmlElement> xml, juce::String& problem)
    {
        if (xml == nullptr)
            return std::nullopt;

        if (xml->getTagName() != MappingIds::map.toString())
        {
            problem = "XML, but not a mapping (its document element is <" + xml->getTagName() + ">, not <map>)";
            return std::nullopt;
        }

        auto map = juce::ValueTree::fromXml (*xml);

        if (! map.isValid())
        {
            problem = "XML that does not read as a mapping";
            return std::nullopt;
        }

        return map;
    }

    std::optional<juce::ValueTree> mapOfDocument (std::unique_ptr<juce::XmlElement> xml)
    {
        juce::String ignored;
        return mapOfDocument (std::move (xml), ignored);
    }

    // The Part's text stays the first line, which the editor's boxes and mapora's callers
    // compare; the file and the reason follow beneath it.
    juce::Result loadFailureOf (const juce::File& file, const juce::String& problem)
    {
        return juce::Result::fail (juce::String (loadFailure) + "\n" + file.getFileName() + ": " + problem);
    }

    int clampedIntProperty (const juce::ValueTree& node, const juce::Identifier& property,
                            int defaultValue, int lowest, int highest)
    {
        return juce::jlimit (lowest, highest, intProperty (node, property, defaultValue));
    }

    // A channel outside 1-16 or a data number outside 0-127 in the file is taken as the nearest
    // valid one, so the record always holds a valid status byte and a MIDI data byte.
    void refreshUserMcpTable (OrvPlus& model, const juce::ValueTree& map)
    {
        auto& table = model.getTables().userMcpTable;

        for (int id = 1; id <= controlCount; ++id)
        {
            const auto control = getControl (map, id);
            const auto nibble = statusNibble (fromKey<MessageType> (control[MappingIds::type].toString()));
            const auto channel = clampedIntProperty (control, MappingIds::chan, 1, 1, 16);
            const auto data = clampedIntProperty (control, MappingIds::value, 0, 0, 127);

            auto& record = table[(size_t) (id - 1)];
            record[0] = (uint8_t) nibble;
            record[1] = (uint8_t) (nibble * 16 + channel - 1);
            record[2] = (uint8_t) data;
        }
    }

    // The address a user HUI button or jog key was saved with. Its lists can make pairs that no
    // entry of the address table holds; for those the function in `value` cannot name the address,
    // so the pair itself is kept. Any other pair (a table entry, or bytes the lists never offer,
    // as in a file without them) follows the function, as it always has.
    HuiAddress savedButtonAddress (const juce::ValueTree& control, int function)
    {
        const auto first = intProperty (control, MappingIds::value1);
        const auto second = intProperty (control, MappingIds::value2);

        if (juce::isPositiveAndBelow (first, 256) && juce::isPositiveAndBelow (second, 256))
        {
            const HuiAddress pair { (uint8_t) first, (uint8_t) second };

            if (FactoryData::isListedButtonAddress (pair) && FactoryData::indexOfAddress (FactoryData::huiAddressTable(), pair) < 0)
                return pair;
        }

        return FactoryData::addressAt (FactoryData::huiAddressTable(), function);
    }

    // The map's `value` holds each control's HUI function; the buttons and jog keys also keep the
    // address the device is sent from the tables.
    void refreshUserHuiTables (OrvPlus& model, const juce::ValueTree& map)
    {
        auto& tables = model.getTables();

        for (int id = 1; id <= controlCount; ++id)
        {
            const auto i = (size_t) (id - 1);
            const auto control = getControl (map, id);
            const auto function = intProperty (control, MappingIds::value);
            tables.userHuiFunction[i] = function;

            if (kindOfControl (id) == ControlKind::button || ControlIds::isJogKey (id))
                tables.userHuiAddress[i] = savedButtonAddress (control, function);
        }
    }
}

namespace
{
    // Whether a property holds a number the readers take: a string holding no digits where one
    // must start (after blanks and a minus) reads as the reader's default, as a missing one does.
    bool holdsNumber (const juce::ValueTree& node, const juce::Identifier& property)
    {
        if (! node.hasProperty (property))
            return false;

        const auto& value = node.getProperty (property);

        if (! value.isString())
            return true;

        auto text = value.toString().trimStart();

        if (text.startsWithChar ('-'))
            text = text.substring (1);

        return juce::CharacterFunctions::isDigit (text[0]);
    }

    struct ControlAccount
    {
        int filled = 0, clamped = 0;
    };

    // One number of a usrdef-mcp control as refreshUserMcpTable takes it.
    void accountNumber (ControlAccount& account, const juce::ValueTree& control, const juce::Identifier& property,
                        int lowest, int highest)
    {
        if (! holdsNumber (control, property))
            ++account.filled;
        else if (const auto n = intProperty (control, property); n < lowest || n > highest)
            ++account.clamped;
    }

    ControlAccount accountMcpControl (const juce::ValueTree& control)
    {
        ControlAccount account;
        const auto type = control[MappingIds::type].toString();

        // Type keys are compared exactly: anything else, a blank included, reads as a note.
        if (! control.hasProperty (MappingIds::type) || toKey (fromKey<MessageType> (type)) != type)
            ++account.filled;

        accountNumber (account, control, MappingIds::chan, 1, 16);
        accountNumber (account, control, MappingIds::value, 0, 127);
        return account;
    }

    // A usrdef-hui control gives the tables its function only.
    ControlAccount accountHuiControl (const juce::ValueTree& control)
    {
        ControlAccount account;

        if (! holdsNumber (control, MappingIds::value))
            ++account.filled;

        return account;
    }

    LoadAccount accountOfMap (const juce::ValueTree& map, Protocol p)
    {
        LoadAccount account;
        account.protocol = p;
        account.fileMode = map[MappingIds::mode].toString();
        account.protocolGuessed = toKey (p) != account.fileMode.trim();
        account.assignmentsAreFactory = ! isUserDefined (p);

        for (int id = 1; id <= controlCount; ++id)
        {
            const auto control = getControl (map, id);

            if (! control.isValid())
            {
                account.missingControls.push_back (id);
                continue;
            }

            if (account.assignmentsAreFactory)
                continue;

            const auto counted = p == Protocol::usrdefMcp ? accountMcpControl (control) : accountHuiControl (control);
            account.filledValues += counted.filled;
            account.clampedValues += counted.clamped;

            if (counted.filled > 0)
                account.filledControls.push_back (id);

            if (counted.clamped > 0)
                account.clampedControls.push_back (id);
        }

        return account;
    }
}

juce::Result OrvPlus::loadMapping (const juce::File& file, LoadAccount* account)
{
    juce::String problem;
    auto read = mapOfDocument (readDocument (file, problem), problem);

    if (! read.has_value())
        return loadFailureOf (file, problem);

    return loadMap (std::move (read), account);
}

juce::Result OrvPlus::loadMappingTree (const juce::ValueTree& map, LoadAccount* account)
{
    return loadMap (map.isValid() ? std::optional<juce::ValueTree> (map.createCopy()) : std::nullopt, account);
}

std::optional<juce::ValueTree> OrvPlus::readMappingData (const void* data, size_t size)
{
    juce::String ignored;
    return mapOfDocument (readDocument (data, size, ignored));
}

juce::Result OrvPlus::loadMap (std::optional<juce::ValueTree> read, LoadAccount* account)
{
    if (! read.has_value())
        return juce::Result::fail (loadFailure);

    auto map = *read;

    // The map is found by its key from now on, so it carries the key of the protocol it was
    // read as: a blank or unknown mode reads as mackie, " logic " as logic.
    const auto p = protocolOfMap (map);

    if (account != nullptr)
        *account = accountOfMap (map, p);

    map.setProperty (MappingIds::mode, toKey (p), nullptr);

    auto root = getRoot();
    const auto replaced = root.getChildWithProperty (MappingIds::mode, toKey (p));
    const auto position = root.indexOf (replaced);

    if (position >= 0)
        root.removeChild (position, nullptr);

    root.addChild (map, position, nullptr);
    selectProtocol (p);

    if (p == Protocol::usrdefMcp)
        refreshUserMcpTable (*this, map);
    else if (p == Protocol::usrdefHui)
        refreshUserHuiTables (*this, map);

    return juce::Result::ok();
}

std::optional<Protocol> OrvPlus::protocolOfMappingFile (const juce::File& file)
{
    juce::String ignored;
    const auto map = mapOfDocument (readDocument (file, ignored));
    return map.has_value() ? std::optional<Protocol> (protocolOfMap (*map)) : std::nullopt;
}

std::optional<Protocol> OrvPlus::protocolOfMappingData (const void* data, size_t size)
{
    const auto map = readMappingData (data, size);
    return map.has_value() ? std::optional<Protocol> (protocolOfMap (*map)) : std::nullopt;
}

juce::Result OrvPlus::saveMapping (const juce::File& file)
{
    const auto xml = getCurrentMap().createXml();

    if (xml == nullptr)
        return juce::Result::fail ("Could not save current mapping to disk");

    juce::XmlElement::TextFormat format;
    format.dtd = {};
    format.customEncoding = "UTF-8";
    format.lineWrapLength = 60;

    juce::MemoryOutputStream document;
    xml->writeTo (document, format);

    if (! replaceFileContents (file, document.getData(), document.getDataSize()))
        return juce::Result::fail ("Failed to write mapping file");

    return juce::Result::ok();
}
