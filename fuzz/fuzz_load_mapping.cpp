// Loads arbitrary bytes as a mapping file through the model's real loader: the bytes go to a file
// on disk and the model reads that file, exactly as a file a user was sent.
// Invariants: a rejected file leaves the model exactly as it was (tree, selection and every
// working table); an accepted one leaves five maps and a valid current map of the protocol it was
// read as, whose controls can be rewritten from the tables and which encodes into a whole
// programming stream under every protocol without reading outside any table; and what the
// program then saves, it loads back.
#include "FuzzInput.h"
#include "link/MappingStream.h"
#include "model/MappingIds.h"
#include "model/OrvPlus.h"
#include <juce_events/juce_events.h>

using fuzzinput::check;

namespace
{
    // A save ends in fsync: on a disk that costs more than everything else a run does, so the
    // files live in memory where the system offers a place for that.
    juce::File folderForFiles()
    {
        const juce::File memory ("/dev/shm");
        return memory.isDirectory() ? memory : juce::File::getSpecialLocation (juce::File::tempDirectory);
    }

    struct Fixture
    {
        juce::ScopedJuceInitialiser_GUI juce;
        juce::TemporaryFile file { folderForFiles().getChildFile ("mapora-fuzz-input.mapora") };
        juce::TemporaryFile saved { folderForFiles().getChildFile ("mapora-fuzz-saved.mapora") };
        OrvPlus model;
    };

    Fixture& fixture()
    {
        static Fixture f;
        return f;
    }

    bool sameTables (const ProtocolTables& a, const ProtocolTables& b)
    {
        return a.mackieTable == b.mackieTable && a.logicTable == b.logicTable
               && a.userMcpTable == b.userMcpTable && a.userHuiFunction == b.userHuiFunction
               && a.userHuiAddress == b.userHuiAddress && a.userHuiKnobAddress == b.userHuiKnobAddress
               && a.userHuiFaderAddress == b.userHuiFaderAddress && a.userHuiJogAddress == b.userHuiJogAddress;
    }

    struct Snapshot
    {
        juce::ValueTree root;
        ProtocolTables tables;
        Protocol protocol;
        DawMode daw;
        int flag;

        explicit Snapshot (const OrvPlus& m)
            : root (m.getRoot().createCopy()), tables (m.getTables()), protocol (m.getProtocol()),
              daw (m.getDawMode()), flag (m.getProtocolFlag()) {}

        bool matches (const OrvPlus& m) const
        {
            return m.getRoot().isEquivalentTo (root) && sameTables (m.getTables(), tables)
                   && m.getProtocol() == protocol && m.getDawMode() == daw && m.getProtocolFlag() == flag;
        }
    };

    void checkEncodesUnderEveryProtocol (const OrvPlus& model)
    {
        for (int p = 0; p < protocolCount; ++p)
        {
            auto map = model.getCurrentMap().createCopy();
            map.setProperty (MappingIds::mode, toKey (static_cast<Protocol> (p)), nullptr);

            const auto stream = mappingstream::buildMappingStream (map, model.getTables(),
                                                                   mappingstream::productIdentifier);
            check (stream.messageCount() == 2 + controlCount * 6 + 2, "a whole stream");
            check (stream.controlRecords().size() == (size_t) controlCount, "a record per control");
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& f = fixture();
    auto& model = f.model;

    // Taken again only after an accepted file: most inputs are rejected.
    static std::unique_ptr<Snapshot> before;

    if (before == nullptr)
        before = std::make_unique<Snapshot> (model);

    check (f.file.getFile().replaceWithData (data, size), "the fuzz file is written");

    if (model.loadMapping (f.file.getFile()).failed())
    {
        check (before->matches (model), "a rejected file changes nothing");
        return 0;
    }

    check (model.getRoot().getNumChildren() == 5, "five maps after a load");
    check (model.getCurrentMap().isValid(), "a valid current map after a load");
    check (protocolOfMap (model.getCurrentMap()) == model.getProtocol(), "the loaded map is current");

    model.rewriteDerivedProperties (false);
    model.rewriteDerivedProperties (true);
    checkEncodesUnderEveryProtocol (model);

    // What the program saves it must be able to load again, as the same map.
    const auto current = model.getCurrentMap().createCopy();
    check (model.saveMapping (f.saved.getFile()).wasOk(), "an accepted map can be saved");
    check (model.loadMapping (f.saved.getFile()).wasOk(), "a saved map loads again");
    check (model.getCurrentMap().isEquivalentTo (current), "a saved map loads as it was");

    before = std::make_unique<Snapshot> (model);
    return 0;
}
