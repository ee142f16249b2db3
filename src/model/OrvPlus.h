#pragma once

#include "ProtocolTables.h"
#include "../shell/Preferences.h"
#include <juce_data_structures/juce_data_structures.h>
#include <functional>
#include <memory>
#include <optional>

struct LoadAccount;

// The model facade: every read and change of the mapping goes through here, so that the
// mapping tree and the working protocol tables always change together.
//
// The program uses one process-wide instance (getInstance / deleteInstance). Tests and the
// command-line tool may also own a model of their own.
class OrvPlus
{
public:
    OrvPlus();
    ~OrvPlus();

    // A model whose settings file follows the given options instead of the product's. When
    // storeSettingsWhenDestroyed is set, destruction writes the settings as the process model does.
    OrvPlus (const juce::PropertiesFile::Options& settings, bool storeSettingsWhenDestroyed);

    // Where the process model keeps its settings; the product's file unless set before the
    // first getInstance. storeWhenDeleted: whether deleting it writes the settings, as the
    // program's does; the command-line tool and the tests leave the settings file alone.
    static void setProcessSettingsOptions (const juce::PropertiesFile::Options&, bool storeWhenDeleted = true);

    // Lifecycle of the process-wide model: created on the first request, destroyed once;
    // a request after destruction yields nullptr.
    static OrvPlus* getInstance();
    static void deleteInstance();

    // Queries of the current map; with no current map they give the readers' defaults.
    juce::ValueTree getCurrentMap() const;
    juce::ValueTree getRoot() const;
    Protocol getProtocol() const;
    DawMode getDawMode() const;
    int getProtocolFlag() const;

    // Selection.
    void selectProtocol (Protocol);
    void setDawReference (DawMode);
    void updateProtocolFlag();
    int getLastUserFamily() const;

    // Device.
    void setDeviceName (const juce::String& portName);
    juce::String getDeviceName() const;
    void setDeviceCode (int productIdentifier);
    int getDeviceCode() const;

    // Files; a failure carries the text the user sees. A load that succeeds
    // fills `account`, when given, with what it filled in or changed (LoadAccount.h).
    juce::Result loadMapping (const juce::File&, LoadAccount* account = nullptr);
    // The same for a map read from a mapping's bytes (readMappingData): a copy of it is loaded,
    // so the map read stays as it is, for whoever keeps it.
    juce::Result loadMappingTree (const juce::ValueTree& map, LoadAccount* account = nullptr);
    // The map a mapping's bytes (a map from a library) hold, read as strictly as a file is read;
    // nothing when they hold none.
    static std::optional<juce::ValueTree> readMappingData (const void* data, size_t size);
    juce::Result saveMapping (const juce::File&);

    // The protocol whose map loading the file would replace; nothing when it holds no mapping.
    static std::optional<Protocol> protocolOfMappingFile (const juce::File&);
    static std::optional<Protocol> protocolOfMappingData (const void* data, size_t size);

    // Stores the whole mapping tree under "modes" in the settings, with the preferences; the file
    // is written when the model is destroyed.
    void saveSettings();

    // The program's preferences, kept in the same settings file (only by a model that writes it):
    // the last map folder, the zoom, the windows' places, and where the settings file lies.
    Preferences& preferences();
    const Preferences& preferences() const;

    // Control edits: the table entry of the current protocol and the control's property change
    // together. n is the control id.
    void setControlChannel (int n, int channel);
    void setControlType (int n, int nibble);
    void setControlValue (int n, int value);
    void setControlHuiByte (int n, int which, int byte, bool jogUsesControlTable);

    // Table readers, used to rewrite a map's controls from the working tables.
    int readControlChannel (Protocol, int n) const;
    int readControlType (Protocol, int n) const;
    int readControlValue (Protocol, int n, bool jogUsesControlTable) const;
    int readControlHuiByte (Protocol, int n, int which) const;

    // Rewrites value1, value2, value, type and chan of every control of the current map from the
    // working tables, so that the tree shows exactly what the device will be sent.
    void rewriteDerivedProperties (bool jogUsesControlTable);

    // A copy of the map of protocol p as it reads once it is current and rewritten from the
    // working tables: what the editor would show and save for it. Invalid when there is no such map.
    juce::ValueTree mapAsShown (Protocol) const;

    // Rewrites the current protocol's working tables from the factory data; the tree is unchanged.
    void resetProtocolTables();

    // Control n of a user-defined protocol back to the factory's message: its entries of the
    // working tables, and its node rewritten from them. Other protocols are left as they are.
    void resetControl (int n, bool jogUsesControlTable);

    // Undo and redo put content back through these two, as the control edits change it: a map's
    // whole content (the map of the copy's `mode` key, rewritten in place, so the model keeps
    // holding the same map node) and the working tables. A copy whose key names no map changes nothing.
    void restoreMap (const juce::ValueTree& copyOfMap);
    void restoreTables (const ProtocolTables&);

    // Everything as right after construction (factory maps, no device, MCP as the last
    // user-defined family); the settings file's options stay. Tests that share the process model
    // start each case from here.
    void restoreFactoryState();

    ProtocolTables& getTables();
    const ProtocolTables& getTables() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;

    // The factory maps, mackie and midi-values selected, when the root has no maps yet.
    void startFromFactoryMaps();
    juce::ValueTree currentControl (int n) const;
    juce::Result loadMap (std::optional<juce::ValueTree> read, LoadAccount*);

    JUCE_DECLARE_NON_COPYABLE (OrvPlus)
};
