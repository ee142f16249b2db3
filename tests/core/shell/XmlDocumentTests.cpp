// Outside XML: exactly the well-formed documents are read, whatever else a file or server sends.
#include <gtest/gtest.h>
#include "shell/XmlText.h"
#include "support/ModelSnapshot.h"
#include "support/TempFolder.h"

#include <string>

namespace
{
    // Passes the string's own size, so a NUL inside the text reaches the parser instead of ending
    // the text early. Null is the refusal that the tests look for.
    std::unique_ptr<juce::XmlElement> parse (const std::string& text, const xmltext::DocumentLimits& limits = {})
    {
        return xmltext::parseDocument (text.data(), text.size(), limits);
    }

    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

    TEST (XmlDocument, ReadsExactlyTheWellFormedDocuments)
    {
        struct Case { const char* what; std::string text; bool wellFormed; };

        // The true cases hold text that a simple scan would trip over, such as a bare ampersand
        // inside a comment or CDATA section, where it is no reference. The NUL case states its
        // length of 16: twelve bytes up to and including the a, then the NUL, the quote, the slash
        // and the bracket. With a shorter count the text would be refused for being cut off, and
        // the NUL would go untested.
        const Case cases[] {
            { "a plain document", declaration + "<map mode=\"mackie\"/>", true },
            { "no declaration", "<map/>", true },
            { "a byte-order mark", "\xef\xbb\xbf<map/>", true },
            { "a comment holding an ampersand", "<map><!-- a & b < c --></map>", true },
            { "a CDATA section holding an ampersand", "<map><![CDATA[ a & b <c> ]]></map>", true },
            { "an instruction inside the root", "<map> <?x y?>text</map>", true },
            { "comments and instructions around the root", "<!-- a --><?x?><map/><!-- b --><?y?>\n", true },
            { "character references and predefined entities", "<map name=\"&#x41;&#66;&lt;&gt;&amp;&quot;&apos;\"/>", true },
            { "a document type without declarations", "<!DOCTYPE map><map/>", true },
            { "a declaration naming another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><map name=\"\xc3\xa9\"/>", true },

            { "empty", "", false },
            { "only a declaration", declaration, false },
            { "cut short inside the start tag", declaration + "<map mode=\"usrdef-mcp\" name=\"User Define\" protocol=\"0\"", false },
            { "an element never closed", "<map><controls></controls>", false },
            { "trailing text after the root", "<map/>junk", false },
            { "two root elements", "<map/><map/>", false },
            { "an undefined entity", "<map name=\"&foo;\"/>", false },
            { "an empty character reference", "<map name=\"&#;\"/>", false },
            { "a reference to NUL", "<map name=\"&#0;\"/>", false },
            { "a reference to a surrogate", "<map name=\"&#xD800;\"/>", false },
            { "a reference above U+10FFFF", "<map name=\"&#x110000;\"/>", false },
            { "a stray ampersand", "<map name=\"a & b\"/>", false },
            { "a repeated attribute", "<map id=\"1\" id=\"2\"/>", false },
            { "mismatched case in the end tag", "<map></MAP>", false },
            { "an entity declaration", "<!DOCTYPE map [<!ENTITY a \"x\">]><map name=\"&a;\"/>", false },
            { "an entity that names itself", "<!DOCTYPE map [<!ENTITY a \"x&a;\">]><map name=\"&a;\"/>", false },
            { "an external subset", "<!DOCTYPE map SYSTEM \"file:///etc/passwd\"><map/>", false },
            { "an external entity", "<!DOCTYPE map [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><map>&e;</map>", false },
            { "malformed UTF-8", "<map name=\"\xc3\x28\"/>", false },
            { "an overlong form", "<map name=\"\xc0\xbc\"/>", false },
            { "a NUL byte", std::string ("<map name=\"a\0\"/>", 16), false },
        };

        for (const auto& c : cases)
        {
            const auto xml = parse (c.text);
            // Compares just null against non-null, so a case passes whichever rule refused it. The
            // label in the message tells which row failed.
            EXPECT_EQ (xml != nullptr, c.wellFormed) << c.what;
        }
    }

    TEST (XmlDocument, KeepsElementsAttributesAndTheirOrder)
    {
        // The comment between the second and third control checks that it neither ends the list
        // nor shows up as a child. Attribute b stands before a so that a parser which sorted the
        // names would be noticed.
        const auto xml = parse ("<map b=\"2\" a=\"&#x41;&amp;\"><controls><control id=\"1\"/><control id=\"2\"/>"
                                "<!-- c --><control id=\"3\"/></controls><other/></map>");
        // An ASSERT, because the lines after it dereference the pointer.
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), "map");
        ASSERT_EQ (xml->getNumAttributes(), 2);
        EXPECT_EQ (xml->getAttributeName (0), "b");
        // The value is compared decoded: &#x41; becomes A and &amp; becomes a single ampersand.
        EXPECT_EQ (xml->getStringAttribute ("a"), "A&");

        juce::StringArray children;
        for (auto* child : xml->getChildIterator())
            children.add (child->getTagName());
        EXPECT_EQ (children, juce::StringArray ({ "controls", "other" }));

        juce::StringArray ids;
        for (auto* control : xml->getChildByName ("controls")->getChildIterator())
            ids.add (control->getStringAttribute ("id"));
        EXPECT_EQ (ids, juce::StringArray ({ "1", "2", "3" }));
    }

    TEST (XmlDocument, LimitsAreExactBounds)
    {
        // As the cases below use them, the bounds are 3 elements, 4 attributes in the whole
        // document and 2 attributes on one element. Each bound is met exactly by a document that
        // is read and passed by one in a document that is refused.
        const xmltext::DocumentLimits limits { 3, 4, 2 };

        EXPECT_NE (parse ("<a><b/><c/></a>", limits), nullptr);
        EXPECT_EQ (parse ("<a><b/><c/><d/></a>", limits), nullptr) << "four elements";
        // Four nested levels are also four elements, so the bound of three elements already rules
        // this document out.
        EXPECT_EQ (parse ("<a><b><c><d/></c></b></a>", limits), nullptr) << "four levels";

        // Sits on two bounds at once: 2 attributes on each element, and 2 + 2 = 4 in all.
        EXPECT_NE (parse ("<a x=\"1\" y=\"2\"><b x=\"1\" y=\"2\"/></a>", limits), nullptr);
        // Three attributes stay under the total of 4, so the bound for one element is what refuses
        // this.
        EXPECT_EQ (parse ("<a x=\"1\" y=\"2\" z=\"3\"/>", limits), nullptr) << "three attributes on one element";
        // Three elements with at most two attributes each keep to the other bounds. The total of 2
        // + 2 + 1 = 5 is what goes over.
        EXPECT_EQ (parse ("<a x=\"1\" y=\"2\"><b x=\"1\" y=\"2\"/><c x=\"1\"/></a>", limits), nullptr) << "five in all";
    }

    // Every length a saved map can be cut to before its end tag is complete is refused, and
    // loading it changes nothing. Only the line end after the end tag may go: what remains is
    // still the whole document.
    TEST (XmlDocument, AMappingFileCutAtAnyLengthIsRefused)
    {
        OrvPlus source;
        source.selectProtocol (Protocol::usrdefMcp);
        source.rewriteDerivedProperties (false);

        TempFolder folder;
        const auto whole = folder.file ("whole.mapora");
        ASSERT_TRUE (source.saveMapping (whole).wasOk());

        juce::MemoryBlock bytes;
        ASSERT_TRUE (whole.loadFileAsData (bytes));

        const auto text = juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());
        // Turns the position of the last end tag into the shortest length that still holds all of
        // it, 6 being the length of </map>. With the tag at index 1000, complete is 1006, and a
        // cut to 1005 lacks the final bracket. The index counts characters while the loop counts
        // bytes, so the two agree as long as the text up to there is ASCII.
        const auto complete = (size_t) text.lastIndexOf ("</map>") + 6;
        // Catches a missing end tag too: lastIndexOf then gives -1, and the unsigned sum wraps
        // round to 5.
        ASSERT_GT (complete, 6u);

        // Every length through the parser, every 97th also through a load from a file.
        OrvPlus model;
        // Taken before the first load, so that the comparison after the loop covers the refused
        // loads together.
        const ModelSnapshot before (model);
        const auto cut = folder.file ("cut.mapora");
        // Counts the lengths at which the parser's answer differs from the expected one, in either
        // direction.
        int loaded = 0;

        // Runs from the empty text up to and including the full size, so the uncut file is parsed
        // as well.
        for (size_t length = 0; length <= bytes.getSize(); ++length)
        {
            const bool isComplete = length >= complete;

            if ((xmltext::parseDocument (bytes.getData(), length) != nullptr) != isComplete)
            {
                ADD_FAILURE() << "cut to " << length << " of " << bytes.getSize() << " bytes";
                ++loaded;
            }

            // Writing and loading a file is much slower than parsing memory, hence the sample. The
            // length one short of complete is added by name, because it is the longest cut that
            // must be refused and would rarely be a multiple of 97.
            if (length % 97 == 0 || length + 1 == complete)
            {
                ASSERT_TRUE (cut.replaceWithData (bytes.getData(), length));
                EXPECT_EQ (model.loadMapping (cut).wasOk(), isComplete) << length;
            }
        }

        EXPECT_EQ (loaded, 0);
        expectSameModel (before, model);
        // Has to follow the comparison, since a load that succeeds may change the model. It also
        // shows that the refusals left the model able to load.
        EXPECT_TRUE (model.loadMapping (whole).wasOk());
    }

    TEST (XmlDocument, TheRootOfAMappingFileIsExactlyMap)
    {
        TempFolder folder;
        OrvPlus model;

        EXPECT_TRUE (model.loadMapping (folder.write ("lower.mapora", "<map mode=\"logic\"/>")).wasOk());
        // The uppercase file is well-formed XML, so it gets past the parser and is refused for its
        // root name. The whole message is compared, including the file name and the element as it
        // was spelled.
        EXPECT_EQ (model.loadMapping (folder.write ("upper.mapora", "<MAP mode=\"logic\"/>")).getErrorMessage(),
                   "Could not load mapping data\nupper.mapora: XML, but not a mapping (its document element is <MAP>, not <map>)");
    }
}
