/*
 * Compares library entries by all their fields and gives the digest text by which a map file is
 * matched to its entry.
 */
#include "LibraryEntry.h"
#include <juce_cryptography/juce_cryptography.h>

namespace tarvik
{
    bool LibraryEntry::operator== (const LibraryEntry& other) const
    {
        return id == other.id && title == other.title && protocol == other.protocol
            && description == other.description && uses == other.uses && author == other.author
            && version == other.version && file == other.file && size == other.size
            && sha256 == other.sha256;
    }

    juce::String sha256Of (const void* data, size_t size)
    {
        // Digests are compared as text, case included, so both sides must use lower case.
        return juce::SHA256 (data, size).toHexString().toLowerCase();
    }

    juce::String sha256Of (const juce::MemoryBlock& bytes)
    {
        return sha256Of (bytes.getData(), bytes.getSize());
    }
}
