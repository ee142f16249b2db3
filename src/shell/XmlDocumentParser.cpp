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

    private:
        // An element's children are collected here and attached when the element ends:
        // XmlElement appends by walking its list, which would make wide documents quadratic.
        struct OpenElement
        {
            juce::XmlElement* element;
            std::vector<std::unique_ptr<juce::XmlElement>> children;
        };

        static TreeBuilder& builderOf (void* userData)   { return *static_cast<TreeBuilder*> (userData); }

        void refuse()   { XML_StopParser (parser, XML_FALSE); }

        static void XMLCALL startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
        {
            auto& builder = builderOf (userData);
            auto element = builder.makeElement (name, attributes);

            if (element == nullptr)
            {
                builder.refuse();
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
            builderOf (userData).refuse();
        }

        static int XMLCALL notStandalone (void*)   { return XML_STATUS_ERROR; }

        static void XMLCALL skippedEntity (void* userData, const XML_Char*, int)
        {
            builderOf (userData).refuse();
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
}

std::unique_ptr<juce::XmlElement> parseDocument (const void* data, size_t size, const DocumentLimits& limits)
{
    // Expat checks the encoding as well, but the text it hands over becomes juce::Strings, and
    // JUCE's UTF-8 decoding reads past its buffer on malformed input: the bytes are checked here
    // so that nothing depends on how completely expat's check covers every form.
    const auto bom = byteOrderMarkLength (data, size);

    if (size > (size_t) std::numeric_limits<int>::max()
        || ! isWellFormedUtf8 (static_cast<const char*> (data) + bom, size - bom))
        return nullptr;

    // The encoding is fixed: a declaration naming another one must not change how the bytes
    // that were just checked are read.
    std::unique_ptr<XML_ParserStruct, ParserDeleter> parser (XML_ParserCreate ("UTF-8"));

    if (parser == nullptr)
        return nullptr;

    TreeBuilder builder (parser.get(), limits);

    if (XML_Parse (parser.get(), static_cast<const char*> (data), (int) size, XML_TRUE) != XML_STATUS_OK)
        return nullptr;

    return builder.takeRoot();
}
}
