// Loads arbitrary bytes as a mapping file through the model's real loader.
// Invariants: a rejected file leaves the model exactly as it was; an accepted one leaves five
// maps and a valid current map whose tables encode without reading outside any table.
#include "model/MappingIds.h"
#include "model/OrvPlus.h"
#include <juce_events/juce_events.h>

namespace
{
    struct Fixture
    {
        juce::ScopedJuceInitialiser_GUI juce;
        juce::TemporaryFile file { ".mapora" };
        OrvPlus model;
    };

    Fixture& fixture()
    {
        static Fixture f;
        return f;
    }

    void check (bool condition, const char* what)
    {
        if (! condition)
        {
            fprintf (stderr, "invariant broken: %s\n", what);
            abort();
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& f = fixture();
    auto& model = f.model;

    f.file.getFile().replaceWithData (data, size);

    const auto before = model.getRoot().createCopy();
    const auto tablesBefore = model.getTables();

    const auto result = model.loadMapping (f.file.getFile());

    if (result.failed())
    {
        check (model.getRoot().isEquivalentTo (before), "a rejected file changed the tree");
        check (model.getTables().mackieTable == tablesBefore.mackieTable
               && model.getTables().userMcpTable == tablesBefore.userMcpTable
               && model.getTables().userHuiFunction == tablesBefore.userHuiFunction
               && model.getTables().userHuiAddress == tablesBefore.userHuiAddress,
               "a rejected file changed the tables");
        return 0;
    }

    check (model.getRoot().getNumChildren() == 5, "five maps after a load");
    check (model.getCurrentMap().isValid(), "a valid current map after a load");
    model.rewriteDerivedProperties (false);
    model.rewriteDerivedProperties (true);
    return 0;
}
