#include "naptan/document_head.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvane;

namespace {

std::string utf16le(std::string_view ascii, bool bom) {
    std::string bytes = bom ? "\xFF\xFE" : "";
    for (char c : ascii) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

std::string utf16be(std::string_view ascii) {
    std::string bytes = "\xFE\xFF";
    for (char c : ascii) {
        bytes.push_back('\0');
        bytes.push_back(c);
    }
    return bytes;
}

struct HeadCase {
    const char* name;
    std::string bytes;
    ExportFormat format;
    const char* root;
    const char* encoding;
};

class DocumentHeadCases : public ::testing::TestWithParam<HeadCase> {};

TEST_P(DocumentHeadCases, RootAndMarkerChooseTheReader) {
    const HeadCase& c = GetParam();
    const DocumentHead head = read_document_head(c.bytes);
    EXPECT_EQ(head.root_name, c.root);
    EXPECT_EQ(head.declared_encoding, c.encoding);
    EXPECT_EQ(export_format_of_head(head), c.format);
}

const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

INSTANTIATE_TEST_SUITE_P(
    Heads, DocumentHeadCases,
    ::testing::Values(
        HeadCase{"DefaultNamespace",
                 declaration + "<NaPTAN xmlns=\"http://www.naptan.org.uk/\"><StopPoints>",
                 ExportFormat::StopPoints, "NaPTAN", "UTF-8"},
        HeadCase{"Prefixed", "<n:NaPTAN xmlns:n=\"x\">", ExportFormat::StopPoints, "NaPTAN", ""},
        HeadCase{"NoNamespace", "<NaPTAN>", ExportFormat::StopPoints, "NaPTAN", ""},
        HeadCase{"CommentsDoctypeAndPIFirst",
                 "\xEF\xBB\xBF<?xml version='1.0' encoding = 'Windows-1252' ?>\r\n<!-- <Other> "
                 "--><?pi x?><!DOCTYPE NaPTAN [<!ENTITY a \"<b>\">]>\n<NaPTAN\n>",
                 ExportFormat::StopPoints, "NaPTAN", "Windows-1252"},
        // The StopPoint reader sees that it holds no StopPoint and hands it on.
        HeadCase{"OldExportWithStopBlocks", declaration + "<NaPTAN><StopPoints><Stop><Lon>1",
                 ExportFormat::StopPoints, "NaPTAN", "UTF-8"},
        HeadCase{"OtherRoot", declaration + "<TransXChange><StopPoints>", ExportFormat::StopBlocks,
                 "TransXChange", "UTF-8"},
        HeadCase{"RootNameCaseMatters", "<naptan>", ExportFormat::StopBlocks, "naptan", ""},
        HeadCase{"LongerName", "<NaPTANx>", ExportFormat::StopBlocks, "NaPTANx", ""},
        HeadCase{"NameCutByTheHead", "<NaPTAN", ExportFormat::StopBlocks, "", ""},
        HeadCase{"UnclosedComment", "<!-- <NaPTAN>", ExportFormat::StopBlocks, "", ""},
        HeadCase{"TextBeforeTheRoot", "x<NaPTAN>", ExportFormat::StopBlocks, "", ""},
        HeadCase{"Empty", "", ExportFormat::StopBlocks, "", ""},
        HeadCase{"Utf16LittleEndian",
                 utf16le("<?xml version=\"1.0\" encoding=\"UTF-16\"?><NaPTAN>", true),
                 ExportFormat::StopPoints, "NaPTAN", "UTF-16"},
        HeadCase{"Utf16WithoutBom", utf16le("<NaPTAN>", false), ExportFormat::StopPoints, "NaPTAN",
                 ""},
        HeadCase{"Utf16BigEndian", utf16be("<x:NaPTAN>"), ExportFormat::StopPoints, "NaPTAN", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DetectExportFormat, ReadsTheFilesHead) {
    const std::string data = CORVANE_NAPTAN2_DATA;
    EXPECT_EQ(detect_export_format(data + "/default_namespace.xml"), ExportFormat::StopPoints);
    EXPECT_EQ(detect_export_format(data + "/utf16.xml"), ExportFormat::StopPoints);
    EXPECT_EQ(detect_export_format(data + "/not_naptan.xml"), ExportFormat::StopBlocks);
    EXPECT_EQ(detect_export_format(std::string(CORVANE_TEST_DATA) + "/import_fixture.xml"),
              ExportFormat::StopBlocks); // it holds no StopPoint tag
    EXPECT_EQ(detect_export_format(data + "/no_such_file.xml"), ExportFormat::StopBlocks);
}

} // namespace
