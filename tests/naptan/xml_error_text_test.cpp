// What ended a parse reaches the user in words, not as libxml2's parser options.
#include "naptan/stop_point_reader.h"
#include "naptan/xml_error_text.h"

#include "recording_sink.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvane;
using corvane::testing::RecordingSink;

namespace {

// Feeds libxml2's messages straight to the translation. The last two pairs must come back
// unchanged: a message without a plain form is passed on, and "PI xml-stylesheet space required"
// shows that beginning with "PI" is not enough to be taken for the size limit.
TEST(PlainXmlError, LimitsAreToldAsSizesAndUnknownEntitiesAsNotRead) {
    for (const auto& [libxml2, plain] : std::vector<std::pair<std::string, std::string>>{
             {"Excessive depth in document: 256 use XML_PARSE_HUGE option",
              "elements are nested deeper than 256 levels"},
             {"xmlParseElementChildrenContentDecl : depth 129 too deep, use XML_PARSE_HUGE",
              "an element declaration in the doctype is nested deeper than 256 levels"},
             {"internal error: Huge input lookup", "a tag runs on for more than 10000000 bytes"},
             {"AttValue length too long", "an attribute value is longer than 10000000 bytes"},
             {"Comment too big found", "a comment is longer than 10000000 bytes"},
             {"CData section too big found", "a CDATA section is longer than 10000000 bytes"},
             {"PI pi too big found", "a processing instruction is longer than 10000000 bytes"},
             {"Name too long", "a name is longer than 50000 characters"},
             {"entity value too long",
              "an entity value in the doctype is longer than 10000000 bytes"},
             {"xmlSAX2Characters: huge text node", "a text is longer than 10000000 bytes"},
             {"Entity 'op' not defined",
              "the entity &op; is not allowed: entities declared in a doctype are not read, only "
              "&amp; &lt; &gt; &quot; &apos; and character references"},
             {"Opening and ending tag mismatch: A line 2 and B",
              "Opening and ending tag mismatch: A line 2 and B"},
             {"PI xml-stylesheet space required", "PI xml-stylesheet space required"},
         }) {
        EXPECT_EQ(plain_xml_error(libxml2), plain);
    }
}

// The doctype goes between the XML declaration and the root element, the one place where XML
// allows it. An empty one leaves the document without a doctype.
std::string document(const std::string& doctype, const std::string& stop_points) {
    return "<?xml version=\"1.0\"?>\n" + doctype +
           "<NaPTAN xmlns=\"http://www.naptan.org.uk/\"><StopPoints>" + stop_points +
           "</StopPoints></NaPTAN>\n";
}

// Through the reader, as the summary line gives it.
TEST(PlainXmlError, TheReaderGivesThePlainMessage) {
    // 300 open tags inside NaPTAN and StopPoints pass the limit of 256. They are never closed, but
    // the parser meets the depth limit before it gets to the mismatched end tags, so the depth is
    // the error reported.
    std::string deep;
    for (int level = 0; level < 300; ++level)
        deep += "<a>";
    // The entity is declared in the doctype of the second case and its use still ends the read,
    // because the declaration is not taken in.
    const std::string name = "<StopPoint><AtcoCode>A1</AtcoCode><Descriptor><CommonName>&op; "
                             "Church</CommonName></Descriptor></StopPoint>";
    for (const auto& [bytes, plain] : std::vector<std::pair<std::string, std::string>>{
             {document("", deep), "elements are nested deeper than 256 levels"},
             {document("<!DOCTYPE NaPTAN [<!ENTITY op \"Opposite\">]>\n", name),
              "the entity &op; is not allowed: entities declared in a doctype are not read, only "
              "&amp; &lt; &gt; &quot; &apos; and character references"},
         }) {
        RecordingSink sink;
        const StopPointReadSummary summary = read_stop_points_in_memory(bytes, {}, sink);
        EXPECT_EQ(summary.outcome, StopPointReadOutcome::NotWellFormed);
        EXPECT_EQ(summary.error, plain);
        // The summary line is what a user sees, so the parser option named in libxml2's own
        // message must not turn up there either.
        EXPECT_EQ(summary_message(summary).find("XML_PARSE_HUGE"), std::string::npos);
    }
}

} // namespace
