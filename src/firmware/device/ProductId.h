#pragma once

#include "../../model/Controls.h"
#include <juce_core/juce_core.h>

namespace tarvik
{
    // A product of the maker's range, recognised from the name of its MIDI port. Everything that
    // differs between products (display name, catalogue, accepted firmware files, upgrade-mode
    // code, erase parameter) hangs off this one number.
    class ProductId
    {
    public:
        static constexpr int none = 2000;
        static constexpr int zelvix = zelvixProductId;

        ProductId() = default;
        explicit ProductId (int identifier) noexcept : id (identifier) {}

        int get() const noexcept                { return id; }
        bool isKnown() const noexcept           { return id != none; }

        // "Unknown" for every identifier without a name, 2000 included.
        juce::String displayName() const;

        // First match of the ordered port-name patterns; an unmatched name gives 2000.
        static ProductId fromPortName (const juce::String& portName);

        // Whether a firmware file name fits this product's line. Expects a name already
        // lower-cased and trimmed; matching ignores case anyway.
        bool acceptsFirmwareFile (const juce::String& fileName) const;

        // The names this product's firmware files have, as a person reads them, from the same
        // rules: "zelvix_….bin" ("…" for any run of characters, "?" for one). Empty for a
        // product that takes any file.
        juce::String firmwareFileNames() const;

        bool operator== (const ProductId& other) const noexcept { return id == other.id; }
        bool operator!= (const ProductId& other) const noexcept { return id != other.id; }

    private:
        int id = none;
    };
}
