#include "LibraryCatalogue.h"
#include "../shell/XmlText.h"
#include <optional>
#include <set>

namespace tarvik
{
    namespace librarytext
    {
        const char* const notACatalogue = "Not a map catalogue";
        const char* const catalogueTooLarge = "Catalogue is too large";
    }

    namespace
    {
        const juce::String rootTag ("mapLibrary"), entryTag ("map"), formatVersion ("1");

        // Room for some ten thousand maps; ten attributes each.
        const xmltext::DocumentLimits catalogueLimits { 16384, 16384 * 12, 32 };

        // Counted in characters, after the text has been cleaned and trimmed by shownText.
        constexpr int maxTextLength = 2000;

        // One part of a path. Refusing a leading dot rules out "." and ".." as well as hidden
        // files, and since "/" is not among the characters allowed, a path must be split before
        // its parts come here.
        bool isPlainName (const juce::String& name)
        {
            return name.isNotEmpty() && name.length() <= 128 && ! name.startsWithChar ('.')
                && name.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.");
        }

        // Control characters (a line break in a title would break a listing's line) become blanks.
        juce::String shownText (const juce::String& text)
        {
            juce::String shown;

            for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
                shown << (*p < 0x20 || *p == 0x7f ? juce::juce_wchar (' ') : *p);

            return shown.trim();
        }

        juce::String refusal (const juce::String& id, const juce::String& why)
        {
            // The id may be the very thing that failed its check, so it can have any length; the
            // cut at 64 characters keeps the message short.
            return "Refused catalogue entry \"" + id.substring (0, 64) + "\": " + why;
        }

        bool isDigest (const juce::String& text)
        {
            return text.length() == 64 && text.containsOnly ("0123456789abcdef");
        }

        std::optional<juce::int64> sizeOf (const juce::String& text)
        {
            // Signs, blanks and decimal points fail here, and eight digits at most keep the number
            // far from overflowing. The largest size allowed, 1048576, has seven digits;
            // "99999999" gets past this line and is refused by the range check below.
            if (text.isEmpty() || text.length() > 8 || ! text.containsOnly ("0123456789"))
                return std::nullopt;

            const auto size = text.getLargeIntValue();
            return size > 0 && size <= maxLibraryMapBytes ? std::optional<juce::int64> (size) : std::nullopt;
        }

        std::optional<Protocol> userProtocolOf (const juce::String& key)
        {
            // Other protocols, even ones the program knows, give no value, and readEntry refuses
            // their entries.
            for (auto p : { Protocol::usrdefMcp, Protocol::usrdefHui })
                if (key == toKey (p))
                    return p;

            return std::nullopt;
        }

        // Fills the entry field by field and stops at the first bad one, so after a failure the
        // entry is half filled and must be dropped. The id comes first because each refusal names
        // it. The id, file, size and digest are checked as written, not cleaned by shownText, so a
        // stray blank in one of them is refused instead of mended.
        juce::Result readEntry (const juce::XmlElement& element, LibraryEntry& entry)
        {
            const auto text = [&element] (const char* name) { return shownText (element.getStringAttribute (name)); };
            entry.id = element.getStringAttribute ("id");

            if (! isLibraryId (entry.id))
                return juce::Result::fail (refusal (entry.id, "the id is not a plain name"));

            const auto protocol = userProtocolOf (element.getStringAttribute ("protocol"));

            if (! protocol.has_value())
                return juce::Result::fail (refusal (entry.id, "not a map of a user-defined protocol"));

            entry.file = element.getStringAttribute ("file");

            if (! isPlainLibraryFileName (entry.file))
                return juce::Result::fail (refusal (entry.id, "the file is not a plain name beside the catalogue"));

            const auto size = sizeOf (element.getStringAttribute ("size"));

            if (! size.has_value())
                return juce::Result::fail (refusal (entry.id, "the size is not 1 to 1048576 bytes"));

            // Upper-case digits are accepted but stored in lower case, because the digest is later
            // compared as text with the lower-case result of sha256Of.
            entry.sha256 = element.getStringAttribute ("sha256").toLowerCase();

            if (! isDigest (entry.sha256))
                return juce::Result::fail (refusal (entry.id, "the SHA-256 is not 64 hexadecimal digits"));

            entry.protocol = *protocol;
            entry.size = *size;
            entry.title = text ("title");
            entry.description = text ("description");
            entry.uses = text ("uses");
            entry.author = text ("author");
            entry.version = text ("version");

            for (auto* field : { &entry.title, &entry.description, &entry.uses, &entry.author, &entry.version })
                if (field->length() > maxTextLength)
                    return juce::Result::fail (refusal (entry.id, "a text is too long"));

            // Tested on the cleaned text, so a title of nothing but blanks or control characters
            // counts as missing.
            if (entry.title.isEmpty())
                return juce::Result::fail (refusal (entry.id, "it has no title"));

            return juce::Result::ok();
        }
    }

    // The path is split at each "/" and every part must be a plain name. "hui/a.mapora" gives
    // "hui" and "a.mapora" and passes; "../a.mapora" fails on its first part, and "/a.mapora" on
    // the empty part before the slash.
    bool isPlainLibraryFileName (const juce::String& file)
    {
        if (file.isEmpty() || file.length() > 512 || file.endsWithChar ('/'))
            return false;

        const auto names = juce::StringArray::fromTokens (file, "/", {});

        for (const auto& name : names)
            if (! isPlainName (name))
                return false;

        return true;
    }

    // The test for an empty text comes first, so id[0] is a real character when it is read. "a-1"
    // passes, "-a1" does not.
    bool isLibraryId (const juce::String& id)
    {
        return id.isNotEmpty() && id.length() <= 64
            && id.containsOnly ("abcdefghijklmnopqrstuvwxyz0123456789-_.")
            && juce::CharacterFunctions::isLetterOrDigit (id[0]);
    }

    juce::Result readLibraryCatalogue (const void* data, size_t size, std::vector<LibraryEntry>& entries)
    {
        // Checked before parsing, so an oversized document costs no parsing work.
        if (size > (size_t) maxLibraryCatalogueBytes)
            return juce::Result::fail (librarytext::catalogueTooLarge);

        const auto xml = xmltext::parseDocument (data, size, catalogueLimits);

        // A root without a version attribute is taken as version 1; any other version is refused.
        if (xml == nullptr || xml->getTagName() != rootTag
             || xml->getStringAttribute ("version", formatVersion) != formatVersion)
            return juce::Result::fail (librarytext::notACatalogue);

        std::vector<LibraryEntry> read;
        std::set<juce::String> ids;

        // Child elements with other tags are passed over without an error.
        for (const auto* element : xml->getChildWithTagNameIterator (entryTag))
        {
            LibraryEntry entry;

            if (const auto result = readEntry (*element, entry); result.failed())
                return result;

            // insert gives false when the id is already in the set. Ids must be unique, since
            // publishing finds the entry to replace by its id.
            if (! ids.insert (entry.id).second)
                return juce::Result::fail (refusal (entry.id, "the id is listed twice"));

            read.push_back (std::move (entry));
        }

        // The caller's list changes here and nowhere earlier, which keeps it whole when any entry
        // fails.
        entries = std::move (read);
        return juce::Result::ok();
    }

    juce::String writeLibraryCatalogue (const std::vector<LibraryEntry>& entries)
    {
        juce::XmlElement root (rootTag);
        root.setAttribute ("version", formatVersion);

        for (const auto& entry : entries)
        {
            auto* element = root.createNewChildElement (entryTag);
            element->setAttribute ("id", entry.id);
            element->setAttribute ("title", entry.title);
            element->setAttribute ("protocol", toKey (entry.protocol));
            element->setAttribute ("description", entry.description);
            element->setAttribute ("uses", entry.uses);
            element->setAttribute ("author", entry.author);
            element->setAttribute ("version", entry.version);
            element->setAttribute ("file", entry.file);
            // Passed as text because XmlElement takes numbers as int or double, and the size is 64
            // bits wide.
            element->setAttribute ("size", juce::String (entry.size));
            element->setAttribute ("sha256", entry.sha256);
        }

        juce::XmlElement::TextFormat format;
        format.customEncoding = "UTF-8";
        format.lineWrapLength = 100;
        return root.toString (format);
    }
}
