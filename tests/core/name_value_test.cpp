/*
 * Covers the way from raw XML text to a name that fits on one line. Tables test each step alone,
 * decode_entities and blank_control_runs, then name_value, which joins them with the source
 * encoding. CDATA has its own path: cdata_content finds the section and name_value_from_cdata
 * turns its text into a name without decoding entities.
 */
#include "text/name_value.h"
#include "text/xml_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace corvane;

namespace {

struct TextCase {
    const char* what;
    std::string in;
    std::string out;
};

// Whatever is not a valid reference stays as written, so no text is lost. Decoding makes a single
// pass: "&amp;amp;" gives "&amp;" and not "&". Numbers are limited to real characters: 0, the
// surrogates (57343 is 0xDFFF) and values from 0x110000 (1114112) stay undecoded, and a number too
// long for an integer must not wrap around into a valid one.
TEST(Entities, DecodesPredefinedEntitiesAndCharacterReferences) {
    const TextCase cases[] = {
        {"none", "Main Road", "Main Road"},
        {"ampersand", "Cr\xC3\xA8me &amp; Co", "Crème & Co"},
        {"all five", "&lt;&gt;&quot;&apos;&amp;", "<>\"'&"},
        {"decoded once only", "&amp;amp;", "&amp;"},
        {"decimal reference", "Caf&#233;", "Café"},
        {"hexadecimal reference", "Caf&#xE9; &#xe9;", "Café é"},
        {"leading zeros", "&#0000000000000000000065;", "A"},
        {"reference beyond U+FFFF", "&#x1F68C;", "🚌"},
        {"last character", "&#x10FFFF;", "\xF4\x8F\xBF\xBF"},
        {"reference to a line feed", "a&#10;b", "a\nb"},
        {"unknown entity", "&nbsp;&eacute;", "&nbsp;&eacute;"},
        {"lone ampersand", "Smith & Sons", "Smith & Sons"},
        {"ampersand at the end", "Smith &", "Smith &"},
        {"entity without semicolon", "&amp Co", "&amp Co"},
        {"entity name in upper case", "&AMP;", "&AMP;"},
        {"reference to zero", "&#0;", "&#0;"},
        {"reference to a surrogate", "&#xD800;&#57343;", "&#xD800;&#57343;"},
        {"reference above U+10FFFF", "&#x110000;&#1114112;", "&#x110000;&#1114112;"},
        {"huge reference", "&#99999999999999999999999999;", "&#99999999999999999999999999;"},
        {"reference without digits", "&#; &#x;", "&#; &#x;"},
        {"hex digits in a decimal reference", "&#1F;", "&#1F;"},
        {"upper-case X", "&#X41;", "&#X41;"},
        {"reference without semicolon", "&#65 x", "&#65 x"},
        {"ampersand before an entity", "&&amp;", "&&"},
        {"empty", "", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(decode_entities(c.in), c.out) << c.what;
}

// Blanks next to a run are not merged with it: "Main \r\n Road" has a blank, a run and a blank,
// which gives three blanks. In UTF-8 a C1 control is 0xC2 followed by 0x80 to 0x9F, so 0xC2 0xA0
// stays. Literals are split before "b" because a hexadecimal escape would take it as another
// digit.
TEST(ControlRuns, EachRunBecomesOneBlank) {
    const TextCase cases[] = {
        {"none", "Main Road", "Main Road"},
        {"line break", "Main\r\nRoad", "Main Road"},
        {"tab", "Main\tRoad", "Main Road"},
        {"runs of every kind",
         "a\x01\x1F\x7F"
         "b",
         "a b"},
        {"at both ends", "\n\tMain\n", " Main "},
        {"blanks around a break stay", "Main \r\n Road", "Main   Road"},
        {"NUL", std::string("a\0b", 3), "a b"},
        {"C1 controls",
         "a\xC2\x85\xC2\x81"
         "b",
         "a b"},
        {"no-break space is no control",
         "a\xC2\xA0"
         "b",
         "a\xC2\xA0"
         "b"},
        {"letters after 0xC2 lead", "\xC3\x82\xC2\xA9", "\xC3\x82\xC2\xA9"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(blank_control_runs(c.in), c.out) << c.what;
}

// The order matters. "&#13;&#10;" holds no control character until it is decoded; blanking first
// would let a line break into the name, and "[END]" would then stand on a line of its own.
TEST(NameValue, DecodesThenBlanksControlRuns) {
    const auto utf8 = SourceEncoding::Utf8;
    const struct {
        const char* what;
        std::string raw;
        SourceEncoding encoding;
        std::string name;
    } cases[] = {
        {"plain", "Station Road", utf8, "Station Road"},
        {"UTF-8 and entity", "Cr\xC3\xA8me &amp; Co", utf8, "Crème & Co"},
        {"Windows-1252 and entity", "Cr\xE8me &amp; Co", SourceEncoding::Windows1252, "Crème & Co"},
        {"injected records", "Main\r\n[END]\r\n\r\n[POI]\r\nType=0x2f00\r\nLabel=Injected", utf8,
         "Main [END] [POI] Type=0x2f00 Label=Injected"},
        {"line break written as references", "Main&#13;&#10;[END]", utf8, "Main [END]"},
        {"undefined Windows-1252 byte",
         "a\x81"
         "b",
         SourceEncoding::Windows1252, "a b"},
        {"C1 control written as reference", "a&#x85;b", utf8, "a b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(name_value(c.raw, c.encoding), c.name) << c.what;
}

// Entities have no meaning inside CDATA, so "&amp;" stays five characters; the line feed still
// becomes a blank.
TEST(NameValue, CdataTextKeepsItsAmpersands) {
    EXPECT_EQ(name_value_from_cdata("Smith &amp; Sons\n", SourceEncoding::Utf8),
              "Smith &amp; Sons ");
}

TEST(Cdata, SectionAtTheValueStart) {
    const struct {
        const char* what;
        std::string after_tag;
        // An empty string means a section with nothing in it, nullopt means that the value does
        // not start with a complete section.
        std::optional<std::string> content;
    } cases[] = {
        {"section", "<![CDATA[Smith & Sons]]></Street>", "Smith & Sons"},
        {"empty section", "<![CDATA[]]></Street>", ""},
        {"section holding <", "<![CDATA[a<b]]></Street>", "a<b"},
        {"first section only", "<![CDATA[a]]><![CDATA[b]]></Street>", "a"},
        {"plain value", "Main Road</Street>", std::nullopt},
        {"text before the section", " <![CDATA[a]]></Street>", std::nullopt},
        {"unclosed section", "<![CDATA[Smith </Street>", std::nullopt},
        {"lower-case keyword", "<![cdata[a]]>", std::nullopt},
        {"closing tag at once", "</Street>", std::nullopt},
    };
    for (const auto& c : cases) {
        // The view owns no characters; the text it was taken from stays alive in the table.
        const std::optional<std::string_view> content = cdata_content(c.after_tag);
        // ASSERT leaves the test on a mismatch, so the expected content below is never read from
        // an empty optional.
        ASSERT_EQ(content.has_value(), c.content.has_value()) << c.what;
        if (content) {
            EXPECT_EQ(*content, *c.content) << c.what;
        }
    }
}

} // namespace
