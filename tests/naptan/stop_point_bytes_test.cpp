// How the StopPoint reader takes a document's bytes: decoded by the block reader's rule
// (the byte order mark wins over the declaration, a byte outside well-formed UTF-8 is a
// Windows-1252 character), and with a bound on the attributes of one start tag.
#include "naptan/attribute_bound.h"
#include "naptan/stop_point_reader.h"
#include "recording_sink.h"
#include "stop_point_documents.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using namespace corvane;
using corvane::testing::RecordingSink;
using corvane::testing::stop_point_document;
using Mode = corvane::testing::ReadMode;

namespace {

const Mode& in_one_go = corvane::testing::in_one_go_mode;
const Mode& in_pieces = corvane::testing::in_pieces_mode;

// The default chunk of 100 bytes is shorter than a generated stop, so each stop is cut by at least
// one seam. Tests about seams pass their own size.
StopPointReadOptions options_for(const Mode& mode, std::size_t chunk_size = 100) {
    StopPointReadOptions options;
    options.threads = mode.threads;
    options.chunk_size = chunk_size;
    options.piece_size = 256;
    return options;
}

// The name goes in as raw bytes, without escaping, so that ill-formed UTF-8 reaches the reader; it
// must therefore hold no markup characters.
std::string named(const std::string& name) {
    return "<StopPoint><AtcoCode>N</AtcoCode><Descriptor><CommonName>" + name +
           "</CommonName></Descriptor><Place><Location><Longitude>-1</Longitude><Latitude>52"
           "</Latitude></Location></Place></StopPoint>\n";
}

// A document whose declaration is replaced by `start`, with a named stop among 20 others.
std::string with_start(const std::string& start, const std::string& name) {
    // Drops the first line, which is the declaration, and puts start in its place. A start without
    // a newline at its end, such as the bare byte order mark, joins the line of the root element.
    std::string text = stop_point_document(10, named(name), 10);
    return start + text.substr(text.find('\n') + 1);
}

struct EncodingCase {
    const char* name;
    std::string document;
    std::string common_name; // of the stop N, in UTF-8
};

void PrintTo(const EncodingCase& c, std::ostream* out) {
    *out << c.name;
}

class Encodings : public ::testing::TestWithParam<std::tuple<EncodingCase, Mode>> {};

TEST_P(Encodings, EveryStopIsReadWithItsNameDecoded) {
    const EncodingCase& c = std::get<0>(GetParam());
    RecordingSink sink;
    const StopPointReadSummary summary =
        read_stop_points_in_memory(c.document, options_for(std::get<1>(GetParam())), sink);
    EXPECT_EQ(summary.outcome, StopPointReadOutcome::Completed) << summary_message(summary);
    // Ten stops, the named one and ten more make 21, which puts the named one at index 10. An
    // assert, since the lines below index into the list.
    ASSERT_EQ(sink.stops.size(), 21u);
    EXPECT_EQ(sink.stops[10].atco_code, "N");
    EXPECT_EQ(sink.stops[10].common_name, c.common_name);
}

const std::string bom = "\xEF\xBB\xBF";

// A lone E9 becomes C3 A9. A C3 right before markup lacks its second byte, so it is taken alone
// and becomes C3 83. Declared as Windows-1252, the pair C3 A9 is two characters and comes out as
// C3 83 C2 A9, while a byte order mark before the same declaration leaves it one. The bytes 93 and
// 94 are curly quotes and share their name with a valid C5 B5, so one stray byte must not change
// how the rest is decoded.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Encodings,
    ::testing::Combine(
        ::testing::Values(
            EncodingCase{"ByteOrderMarkWinsOverWindows1252",
                         with_start(bom + "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n",
                                    "Caf\xC3\xA9"),
                         "Caf\xC3\xA9"},
            EncodingCase{"ByteOrderMarkWithoutDeclaration", with_start(bom, "T\xC5\xB5r"),
                         "T\xC5\xB5r"},
            EncodingCase{"Windows1252ByteInAnUndeclaredDocument",
                         with_start("<?xml version=\"1.0\"?>\n", "Caf\xE9"), "Caf\xC3\xA9"},
            EncodingCase{
                "Windows1252ByteInADocumentDeclaredUtf8",
                with_start("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", "\x93Q\x94 T\xC5\xB5r"),
                "\xE2\x80\x9CQ\xE2\x80\x9D T\xC5\xB5r"},
            EncodingCase{"UnfinishedSequenceBeforeMarkup",
                         with_start("<?xml version=\"1.0\"?>\n", "Caf\xC3"), "Caf\xC3\x83"},
            EncodingCase{
                "DeclaredWindows1252",
                with_start("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n", "Caf\xC3\xA9"),
                "Caf\xC3\x83\xC2\xA9"}),
        ::testing::Values(in_one_go, in_pieces)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

TEST(Encodings, ASequenceCutByAnyChunkSeamIsDecodedWhole) {
    // Three- and four-byte characters and a Windows-1252 byte, read a few bytes at a time.
    const std::string name = "\xE2\x82\xAC\xF0\x9F\x9A\x8C\xE9\xC5\xB5";
    // E9 would open a three-byte sequence, but the C5 after it cannot continue one, so E9 turns
    // into C3 A9 by itself and C5 B5 is still read as a pair. The other characters come through
    // unchanged.
    const std::string want = "\xE2\x82\xAC\xF0\x9F\x9A\x8C\xC3\xA9\xC5\xB5";
    const std::string text = with_start("<?xml version=\"1.0\"?>\n", name);
    // With chunks of one byte each sequence is split at every place; the other sizes shift the
    // seams along the 10 bytes of the name.
    for (std::size_t chunk = 1; chunk <= 9; ++chunk) {
        RecordingSink sink;
        read_stop_points_in_memory(text, options_for(in_one_go, chunk), sink);
        ASSERT_EQ(sink.stops.size(), 21u) << chunk;
        EXPECT_EQ(sink.stops[10].common_name, want) << chunk;
    }
}

// The bytes of a UTF-16 text, with or without a byte order mark.
std::string utf16(const std::u16string& text, bool big_endian, bool mark) {
    std::string bytes;
    // Goes by code units, so a character beyond U+FFFF is written as two surrogates, each in the
    // chosen byte order. The mark comes out as FE FF in big-endian order and as FF FE in
    // little-endian.
    for (const char16_t unit : (mark ? u"\uFEFF" : u"") + text) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        bytes += big_endian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST(Encodings, Utf16IsDecodedWhateverTheChunkSeams) {
    std::u16string stops;
    for (int i = 0; i < 3; ++i)
        stops += u"<StopPoint><AtcoCode>U</AtcoCode><Descriptor><CommonName>Bus \U0001F68C "
                 u"T\u0175r</CommonName></Descriptor><Place><Location><Longitude>-1</Longitude>"
                 u"<Latitude>52</Latitude></Location></Place></StopPoint>\n";
    const std::u16string text =
        u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<NaPTAN><StopPoints>" + stops +
        u"</StopPoints></NaPTAN>\n";
    // Odd chunk sizes put seams inside the two-byte units as well as between the surrogates of the
    // bus, D83D DE8C. Two byte orders, with and without a mark, and four sizes make 16 readings;
    // without a mark the order has to come from the text itself.
    for (const bool big_endian : {false, true})
        for (const bool mark : {true, false})
            for (std::size_t chunk = 1; chunk <= 7; chunk += 2) {
                RecordingSink sink;
                const StopPointReadSummary summary = read_stop_points_in_memory(
                    utf16(text, big_endian, mark), options_for(in_one_go, chunk), sink);
                EXPECT_EQ(summary.outcome, StopPointReadOutcome::Completed) << summary.error;
                ASSERT_EQ(sink.stops.size(), 3u) << big_endian << mark << chunk;
                EXPECT_EQ(sink.stops[2].common_name, "Bus \xF0\x9F\x9A\x8C T\xC5\xB5r");
            }
}

// Names run from a0 upward and so never repeat, which well-formed XML requires. The quote can be
// switched for a tag that itself stands between double quotes.
std::string attributes(std::size_t count, char quote = '"') {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=" + quote + quote;
    return text;
}

class AttributeBounds : public ::testing::TestWithParam<Mode> {};

INSTANTIATE_TEST_SUITE_P(Modes, AttributeBounds, ::testing::Values(in_one_go, in_pieces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(AttributeBounds, ATagWithTooManyAttributesIsNoNaptanDocument) {
    // 3 lines of head, 30 stop lines, then the tag on the next line.
    const std::string text =
        stop_point_document(30, "<StopPoint" + attributes(most_attributes + 1) + "/>\n", 30);
    RecordingSink sink;
    const StopPointReadSummary summary =
        read_stop_points_in_memory(text, options_for(GetParam()), sink);
    EXPECT_EQ(summary.outcome, StopPointReadOutcome::NotNaptan);
    EXPECT_EQ(summary.read, 30);
    EXPECT_EQ(summary.error_line, 34);
    // The expected text spells out 256, so it has to change along with most_attributes.
    EXPECT_EQ(summary_message(summary),
              "The file is not a NaPTAN document: a start tag has more than 256 attributes, "
              "which no NaPTAN element has (line 34). The import ended there; the 30 stops "
              "read before were kept: 30 imported.");
}

TEST_P(AttributeBounds, AttributesUpToTheBoundAndEqualsSignsOutsideTagsAreRead) {
    // 768 signs, three times the bound, so a single place where they were counted would end the
    // reading.
    const std::string many(3 * most_attributes, '=');
    const std::string text = stop_point_document(
        20,
        "<StopPoint" + attributes(most_attributes) + "><AtcoCode>" + many +
            "</AtcoCode></StopPoint>\n<!--" + many + "--><?pi " + many + "?><![CDATA[" + many +
            "]]>\n<StopPoint Note=\"" + many + "\" Other='" + many + "'/>\n",
        20,
        "<!DOCTYPE NaPTAN [<!-- \" " + many + " --><?pi > " + many + "?>\n<!ELEMENT a ANY>]>\n");
    RecordingSink sink;
    const StopPointReadSummary summary =
        read_stop_points_in_memory(text, options_for(GetParam()), sink);
    EXPECT_EQ(summary.outcome, StopPointReadOutcome::Completed) << summary_message(summary);
    // 20 stops, the one with as many attributes as allowed, the one with two long values, and 20
    // more.
    EXPECT_EQ(summary.read, 42);
}

TEST(AttributeBounds, HoldInUtf16Too) {
    std::u16string tag = u"<StopPoint";
    // Runs to most_attributes inclusive, which makes 257 attributes. The remainder i % 26 sets the
    // number of x and i / 26 the last letter, so 0 gives axa and 27 gives axxb. The names have to
    // differ, because a repeated one would break well-formedness and hide the bound.
    for (std::size_t i = 0; i <= most_attributes; ++i)
        tag += u" a" + std::u16string(i % 26 + 1, u'x') + u"" +
               static_cast<char16_t>(u'a' + i / 26) + u"=''";
    const std::u16string text = u"<NaPTAN><StopPoints>\n" + tag + u"/>\n</StopPoints></NaPTAN>\n";
    RecordingSink sink;
    const StopPointReadSummary summary =
        read_stop_points_in_memory(utf16(text, false, true), options_for(in_one_go), sink);
    EXPECT_EQ(summary.outcome, StopPointReadOutcome::NotNaptan);
    EXPECT_EQ(summary.error_line, 2);
}

TEST(AttributeBounds, AnEntityWhoseValueHoldsTooManyAttributesIsRefused) {
    // The attributes use single quotes so that they can stand inside the double-quoted entity
    // value.
    const std::string text =
        stop_point_document(2, "<StopPoint>&many;</StopPoint>", 2,
                            "<!DOCTYPE NaPTAN [<!ENTITY many \"<x" +
                                attributes(most_attributes + 1, '\'') + "/>\">]>\n");
    RecordingSink sink;
    const StopPointReadSummary summary =
        read_stop_points_in_memory(text, options_for(in_one_go), sink);
    EXPECT_EQ(summary.outcome, StopPointReadOutcome::NotNaptan);
    // Zero and not two: the refusal comes at the declaration in the head, before the stops that
    // precede the reference to the entity are read.
    EXPECT_EQ(summary.read, 0);
}

} // namespace
