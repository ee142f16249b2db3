#include "XmlText.h"

#include <expat.h>
#include <limits>
#include <vector>

namespace xmltext
{
namespace
{
    // Builds the element tree while expat reads the document, and stops expat at the first thing
    // the program does not take: too many elements or attributes, an entity declaration, an
    // external subset. Expat itself refuses everything that is not well-formed.
    class TreeBuilder
    {
    public:
        TreeBuilder (XML_Parser p, const DocumentLimits& l) : parser (p), limits (l)
        {
            XML_SetUserData (parser, this);
            XML_SetElementHandler (parser, startElement, endElement);
            XML_SetEntityDeclHandler (parser, entityDeclaration);
            XML_SetNotStandaloneHandler (parser, notStandalone);
            XML_SetSkippedEntityHandler (parser, skippedEntity);
        }

        std::unique_ptr<juce::XmlElement> takeRoot()   { return std::move (root); }

        // Why the builder stopped expat, or empty when expat stopped by itself.
        juce::String refusal;

    private:
        // An element's children are collected here and attached when the element ends:
        // XmlElement appends by walking its list, which would make wide documents quadratic.
        struct OpenElement
        {
            juce::XmlElement* element;
            std::vector<std::unique_ptr<juce::XmlElement>> children;
        };

        static TreeBuilder& builderOf (void* userData)   { return *static_cast<TreeBuilder*> (userData); }

        void refuse (const char* why)
        {
            if (refusal.isEmpty())
                refusal = why;

            XML_StopParser (parser, XML_FALSE);
        }

        static void XMLCALL startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
        {
            auto& builder = builderOf (userData);
            auto element = builder.makeElement (name, attributes);

            if (element == nullptr)
            {
                builder.refuse ("the XML holds more elements or attributes than such a file can");
                return;
            }

            auto* raw = element.get();

            if (builder.open.empty())
                builder.root = std::move (element);
            else
                builder.open.back().children.push_back (std::move (element));

            builder.open.push_back ({ raw, {} });
        }

        static void XMLCALL endElement (void* userData, const XML_Char*)
        {
            auto& builder = builderOf (userData);

            if (builder.open.empty())
                return;

            auto& closing = builder.open.back();

            for (auto child = closing.children.rbegin(); child != closing.children.rend(); ++child)
                closing.element->prependChildElement (child->release());

            builder.open.pop_back();
        }

        static void XMLCALL entityDeclaration (void* userData, const XML_Char*, int, const XML_Char*, int,
                                               const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
        {
            builderOf (userData).refuse ("the XML declares entities, which are never read");
        }

        static int XMLCALL notStandalone (void*)   { return XML_STATUS_ERROR; }

        static void XMLCALL skippedEntity (void* userData, const XML_Char*, int)
        {
            builderOf (userData).refuse ("the XML uses an entity it does not declare");
        }

        std::unique_ptr<juce::XmlElement> makeElement (const XML_Char* name, const XML_Char** attributePairs)
        {
            if (++elements > limits.maximumElements)
                return nullptr;

            auto element = std::make_unique<juce::XmlElement> (juce::String::fromUTF8 (name));
            int count = 0;

            // Expat has already refused repeated attributes, so each one is new to the element.
            for (auto** a = attributePairs; *a != nullptr; a += 2)
            {
                if (++count > limits.maximumAttributesPerElement || ++attributes > limits.maximumAttributes)
                    return nullptr;

                element->setAttribute (juce::Identifier (juce::String::fromUTF8 (a[0])), juce::String::fromUTF8 (a[1]));
            }

            return element;
        }

        XML_Parser parser;
        const DocumentLimits limits;
        std::unique_ptr<juce::XmlElement> root;
        std::vector<OpenElement> open;
        int elements = 0;
        int attributes = 0;
    };

    struct ParserDeleter
    {
        void operator() (XML_Parser p) const   { XML_ParserFree (p); }
    };

    size_t byteOrderMarkLength (const void* data, size_t size)
    {
        return size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data) ? 3 : 0;
    }

    // Text that does not start with markup is no XML at all; saying where it "breaks" would
    // only confuse.
    bool startsWithMarkup (const char* text, size_t size)
    {
        for (size_t i = 0; i < size; ++i)
            if (! juce::CharacterFunctions::isWhitespace ((juce::juce_wchar) (unsigned char) text[i]))
                return text[i] == '<';

        return false;
    }

    juce::String whyExpatStopped (XML_Parser parser, const juce::String& refusal)
    {
        const auto line = (juce::int64) XML_GetCurrentLineNumber (parser);
        const auto where = "the XML breaks at line " + juce::String (line);

        if (refusal.isNotEmpty())
            return refusal + " (line " + juce::String (line) + ")";

        if (XML_GetErrorCode (parser) == XML_ERROR_NOT_STANDALONE)
            return "the XML refers to a document type outside the file, which is never read";

        return where + " (" + juce::String (XML_ErrorString (XML_GetErrorCode (parser))) + ")";
    }

    void tell (juce::String* problem, const juce::String& why)
    {
        if (problem != nullptr)
            *problem = why;
    }
}

std::unique_ptr<juce::XmlElement> parseDocument (const void* data, size_t size, const DocumentLimits& limits,
                                                 juce::String* problem)
{
    // Expat checks the encoding as well, but the text it hands over becomes juce::Strings, and
    // JUCE's UTF-8 decoding reads past its buffer on malformed input: the bytes are checked here
    // so that nothing depends on how completely expat's check covers every form.
    const auto bom = byteOrderMarkLength (data, size);

    const auto* text = static_cast<const char*> (data);

    if (size > (size_t) std::numeric_limits<int>::max())
    {
        tell (problem, "too large");
        return nullptr;
    }

    if (size == bom)
    {
        tell (problem, "empty");
        return nullptr;
    }

    if (! isWellFormedUtf8 (text + bom, size - bom))
    {
        tell (problem, "not XML (not UTF-8 text)");
        return nullptr;
    }

    if (! startsWithMarkup (text + bom, size - bom))
    {
        tell (problem, "not XML");
        return nullptr;
    }

    // The encoding is fixed: a declaration naming another one must not change how the bytes
    // that were just checked are read.
    std::unique_ptr<XML_ParserStruct, ParserDeleter> parser (XML_ParserCreate ("UTF-8"));

    if (parser == nullptr)
    {
        tell (problem, "out of memory");
        return nullptr;
    }

    TreeBuilder builder (parser.get(), limits);

    if (XML_Parse (parser.get(), text, (int) size, XML_TRUE) != XML_STATUS_OK)
    {
        tell (problem, whyExpatStopped (parser.get(), builder.refusal));
        return nullptr;
    }

    return builder.takeRoot();
}
}
