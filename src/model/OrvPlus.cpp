/*
 * Holds one model's mapping tree beside the byte tables that mirror it, and keeps the two in step.
 * A control edit takes its protocol from the current map, writes the table entry of that protocol
 * if it has one, then sets the matching property on the control's node. The readers go the other
 * way and work out a control's channel, type, value or HUI bytes from the tables and factory data.
 * Both depend on a selection made first, since the edits, the flag and the DAW reference all land
 * on the map chosen by selectProtocol.
 */
#include "OrvPlus.h"
#include "DefaultMaps.h"
#include "FactoryData.h"
#include "MappingIds.h"
#include <optional>

struct OrvPlus::Impl
{
    Impl (const juce::PropertiesFile::Options& settings, bool storeSettingsWhenDestroyed)
        : preferences (settings, storeSettingsWhenDestroyed)
    {
    }

    // Declared first, so it is destroyed last and outlives the tree and the tables.
    Preferences preferences;

    juce::String deviceName;
    juce::ValueTree modes { MappingIds::modes };
    // A handle to one child of modes, not a copy: a property set through it shows in the root as
    // well. It is invalid until selectProtocol finds a map, and again whenever no map carries the
    // requested key.
    juce::ValueTree current;
    int deviceCode = zelvixProductId;
    int protocolFlag = 0;
    Protocol currentProtocol = Protocol::mackie;
    DawMode dawReference = DawMode::midiValues;

    ProtocolTables tables;
    // Changes only while a user-defined protocol is selected, so it still names that family after
    // a switch to a fixed protocol.
    int lastUserFamily = 0;
};

namespace
{
    std::unique_ptr<OrvPlus> processModel;
    // Nothing sets this back to false, which is what keeps getInstance from building a second
    // model after deleteInstance.
    bool processModelDeleted = false;
    std::optional<juce::PropertiesFile::Options> processSettings;
    bool processModelStoresSettings = true;

    // The table a control edit writes for the protocol; pro-tools edits change no table.
    McpTable* editedTable (ProtocolTables& tables, Protocol p)
    {
        switch (p)
        {
            case Protocol::mackie:     return &tables.mackieTable;
            case Protocol::logic:      return &tables.logicTable;
            case Protocol::usrdefMcp:
            case Protocol::usrdefHui:  return &tables.userMcpTable;
            case Protocol::proTools:
            default:                   return nullptr;
        }
    }
}

// A model built this way uses the product's settings options but does not store its settings on
// destruction.
OrvPlus::OrvPlus() : OrvPlus (Preferences::settingsOptions(), false)
{
}

OrvPlus::OrvPlus (const juce::PropertiesFile::Options& settings, bool storeSettingsWhenDestroyed)
    : impl (std::make_unique<Impl> (settings, storeSettingsWhenDestroyed))
{
    startFromFactoryMaps();
}

// The settings file is written as the preferences close, right after the tree is stored.
OrvPlus::~OrvPlus()
{
    if (impl->preferences.isStoredWhenDestroyed())
        saveSettings();
}

void OrvPlus::setProcessSettingsOptions (const juce::PropertiesFile::Options& options, bool storeWhenDeleted)
{
    processSettings = options;
    processModelStoresSettings = storeWhenDeleted;
}

void OrvPlus::saveSettings()
{
    impl->preferences.store (impl->modes);
}

Preferences& OrvPlus::preferences()              { return impl->preferences; }
const Preferences& OrvPlus::preferences() const  { return impl->preferences; }

OrvPlus* OrvPlus::getInstance()
{
    if (processModel == nullptr && ! processModelDeleted)
        processModel = std::make_unique<OrvPlus> (processSettings.value_or (Preferences::settingsOptions()), processModelStoresSettings);

    return processModel.get();
}

void OrvPlus::deleteInstance()
{
    processModel.reset();
    processModelDeleted = true;
}

juce::ValueTree OrvPlus::getCurrentMap() const   { return impl->current; }
juce::ValueTree OrvPlus::getRoot() const         { return impl->modes; }
Protocol OrvPlus::getProtocol() const            { return protocolOfMap (impl->current); }
DawMode OrvPlus::getDawMode() const              { return dawModeOfMap (impl->current); }
int OrvPlus::getProtocolFlag() const             { return familyFlagOfMap (impl->current); }
int OrvPlus::getLastUserFamily() const           { return impl->lastUserFamily; }

ProtocolTables& OrvPlus::getTables()             { return impl->tables; }
const ProtocolTables& OrvPlus::getTables() const { return impl->tables; }

void OrvPlus::selectProtocol (Protocol p)
{
    impl->currentProtocol = p;
    // With no map for the key this yields an invalid tree. The root's current property is still
    // set to the key, and later property edits are skipped.
    impl->current = impl->modes.getChildWithProperty (MappingIds::mode, toKey (p));
    impl->modes.setProperty (MappingIds::current, toKey (p), nullptr);
}

void OrvPlus::setDawReference (DawMode d)
{
    impl->dawReference = d;

    if (impl->current.isValid())
        impl->current.setProperty (MappingIds::mck, toKey (d), nullptr);
}

// Works from the protocol last passed to selectProtocol, not from the map's own property, because
// it is the one that writes that property. Call it after selectProtocol, or the flag describes the
// previous selection.
void OrvPlus::updateProtocolFlag()
{
    const auto flag = familyFlag (impl->currentProtocol);

    if (isUserDefined (impl->currentProtocol))
        impl->lastUserFamily = flag;

    impl->protocolFlag = flag;

    if (impl->current.isValid())
        impl->current.setProperty (MappingIds::protocol, flag, nullptr);
}

void OrvPlus::setDeviceName (const juce::String& portName)   { impl->deviceName = portName; }
juce::String OrvPlus::getDeviceName() const                   { return impl->deviceName; }
void OrvPlus::setDeviceCode (int productIdentifier)          { impl->deviceCode = productIdentifier; }
int OrvPlus::getDeviceCode() const                            { return impl->deviceCode; }

juce::ValueTree OrvPlus::currentControl (int n) const
{
    return getControl (impl->current, n);
}

// Setting a property on an invalid ValueTree trips a JUCE assertion, so edits without a current
// map or a matching control node end here. The null undo manager means JUCE records no undo step.
static void setIfValid (juce::ValueTree node, const juce::Identifier& property, const juce::var& value)
{
    if (node.isValid())
        node.setProperty (property, value, nullptr);
}

void OrvPlus::setControlChannel (int n, int channel)
{
    // The id check guards the n - 1 index, as ids start at 1 and the array at 0. Without a table
    // or a valid id, only the tree part below can take effect.
    if (auto* table = editedTable (impl->tables, getProtocol()); table != nullptr && isControlId (n))
    {
        auto& status = (*table)[(size_t) (n - 1)][1];
        // Channels are 1-16 outside and 0-15 in the low nibble: status 0x90 with channel 3 becomes
        // 0x92, the message type in the high nibble untouched.
        status = (uint8_t) ((status & 0xF0) | ((channel - 1) & 0x0F));
    }

    setIfValid (currentControl (n), MappingIds::chan, channel);
}

void OrvPlus::setControlType (int n, int nibble)
{
    if (auto* table = editedTable (impl->tables, getProtocol()); table != nullptr && isControlId (n))
    {
        auto& record = (*table)[(size_t) (n - 1)];
        // The type is held twice, alone in byte 0 and as the high nibble of the status byte, so
        // both must change together. Nibble 11 on status 0x92 gives 0x0B and 0xB2, keeping channel
        // 3.
        record[0] = (uint8_t) nibble;
        record[1] = (uint8_t) (((nibble & 0x0F) << 4) | (record[1] & 0x0F));
    }

    setIfValid (currentControl (n), MappingIds::type, messageTypeKeyOfNibble (nibble));
}

void OrvPlus::setControlValue (int n, int value)
{
    const auto p = getProtocol();

    if (isControlId (n))
    {
        // For user HUI the value is a function number kept in its own int array; the others store
        // it as the record's first data byte. Pro-tools has no edited table, so only its tree node
        // changes.
        if (p == Protocol::usrdefHui)
            impl->tables.userHuiFunction[(size_t) (n - 1)] = value;
        else if (auto* table = editedTable (impl->tables, p))
            (*table)[(size_t) (n - 1)][2] = (uint8_t) value;
    }

    setIfValid (currentControl (n), MappingIds::value, value);
}

void OrvPlus::setControlHuiByte (int n, int which, int byte, bool jogUsesControlTable)
{
    const auto kind = kindOfControl (n);
    const bool usesAddressTable = kind == ControlKind::button
                                  || (kind == ControlKind::jogWheel && jogUsesControlTable);

    // Only buttons, and jog controls when the flag is set, keep an address of their own. For other
    // kinds the byte goes to the tree alone.
    if (getProtocol() == Protocol::usrdefHui && usesAddressTable && isControlId (n))
    {
        auto& address = impl->tables.userHuiAddress[(size_t) (n - 1)];
        (which == 1 ? address.first : address.second) = (uint8_t) byte;
    }

    setIfValid (currentControl (n), which == 1 ? MappingIds::value1 : MappingIds::value2, byte);
}

int OrvPlus::readControlChannel (Protocol p, int n) const
{
    // Reverses the packing in setControlChannel: status 0x92 reads as channel 3. An id out of
    // range gets an all-zero record and so reads as channel 1.
    return (impl->tables.recordFor (p, n)[1] & 0x0F) + 1;
}

int OrvPlus::readControlType (Protocol p, int n) const
{
    return isHuiFamily (p) ? 11 : impl->tables.recordFor (p, n)[0];
}

int OrvPlus::readControlValue (Protocol p, int n, bool jogUsesControlTable) const
{
    if (! isHuiFamily (p))
        return impl->tables.recordFor (p, n)[2];

    if (p == Protocol::proTools)
        return FactoryData::huiFunctionOf (n);

    const auto kind = kindOfControl (n);

    // User HUI from here on. The value is found by looking the control's two address bytes up in
    // the function table, not read from the stored function number, so it follows edits made
    // through setControlHuiByte.
    if (kind == ControlKind::button || (kind == ControlKind::jogWheel && jogUsesControlTable))
        return FactoryData::indexOfAddress (FactoryData::huiAddressTable(),
                                            { (uint8_t) readControlHuiByte (p, n, 1),
                                              (uint8_t) readControlHuiByte (p, n, 2) });

    return 0;
}

int OrvPlus::readControlHuiByte (Protocol p, int n, int which) const
{
    const auto kind = kindOfControl (n);

    if (! isHuiFamily (p))
    {
        // Outside the HUI family there is no address, so both bytes report the same first data
        // byte, whichever one is asked for.
        if (kind == ControlKind::button || kind == ControlKind::jogWheel)
            return impl->tables.recordFor (p, n)[2];

        return 0;
    }

    // A user HUI button or jog key sends the address its lists chose, which need not be an entry
    // of the address table (then no function names it): the working table holds it.
    if (p == Protocol::usrdefHui && isControlId (n) && (kind == ControlKind::button || ControlIds::isJogKey (n)))
    {
        const auto address = impl->tables.userHuiAddress[(size_t) (n - 1)];
        return which == 1 ? address.first : address.second;
    }

    int function = 0;

    // User HUI takes the function from the working array, with -1 for an id that has no entry;
    // pro-tools takes it from the factory data.
    if (p == Protocol::usrdefHui)
        function = isControlId (n) ? impl->tables.userHuiFunction[(size_t) (n - 1)] : -1;
    else
        function = FactoryData::huiFunctionOf (n);

    HuiAddress address;

    switch (kind)
    {
        case ControlKind::knob:   address = FactoryData::addressAt (FactoryData::knobAddressTable(), function); break;
        case ControlKind::fader:  address = FactoryData::addressAt (FactoryData::faderAddressTable(), function); break;
        case ControlKind::jogWheel:
            // Several ids share the jog kind, but only the wheel itself has the jog table; the
            // rest are looked up like buttons.
            address = n == ControlIds::jogWheel ? FactoryData::addressAt (FactoryData::jogAddressTable(), function)
                              : FactoryData::addressAt (FactoryData::huiAddressTable(), function);
            break;
        case ControlKind::button:
        default:                  address = FactoryData::addressAt (FactoryData::huiAddressTable(), function); break;
    }

    return which == 1 ? address.first : address.second;
}

void OrvPlus::resetProtocolTables()
{
    DefaultMaps::fillProtocolTables (getTables(), impl->current);
}

void OrvPlus::startFromFactoryMaps()
{
    if (! DefaultMaps::createDefaultMaps (getRoot(), getTables()))
        return;

    // Selection comes first because the two calls after it write to the current map and use the
    // protocol it sets.
    selectProtocol (Protocol::mackie);
    setDawReference (DawMode::midiValues);
    updateProtocolFlag();
}

void OrvPlus::restoreFactoryState()
{
    // The new Impl is fully built from the old one's options before the assignment releases the
    // old one. Trees obtained earlier no longer belong to this model, and references to its tables
    // or preferences dangle.
    impl = std::make_unique<Impl> (impl->preferences.options(), impl->preferences.isStoredWhenDestroyed());
    startFromFactoryMaps();
}
