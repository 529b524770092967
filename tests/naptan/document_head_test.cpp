#include "common/chunk_input.h"
#include "naptan/document_head.h"
#include "naptan/root_element_scan.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace corvane;
using corvane::test_support::ScratchFolder;

namespace {

// Puts a zero byte after each character, so "<" becomes 3C 00. This is right for ASCII only. The
// byte order mark can be left out to test text that has to be recognised without it.
std::string utf16le(std::string_view ascii, bool bom) {
    std::string bytes = bom ? "\xFF\xFE" : "";
    for (char c : ascii) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

// The same with the zero byte first, and with a byte order mark in front.
std::string utf16be(std::string_view ascii) {
    std::string bytes = "\xFE\xFF";
    for (char c : ascii) {
        bytes.push_back('\0');
        bytes.push_back(c);
    }
    return bytes;
}

// An empty root means that none was found, and an empty encoding that no declaration named one.
// The root is given without its prefix.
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
    // The format is taken from the head already read, so this step needs no file.
    EXPECT_EQ(export_format_of_head(head), c.format);
}

const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Some cases turn on a single character. "<NaPTAN" cut at its end gives no root, because the name
// might go on, as in "<NaPTANx>". "<!---->" is a whole comment, but in "<!--->" just one dash
// follows the opening, so the comment stays open and swallows the root behind it. The comparison
// of names minds case, so "<naptan>" is found as a root but read as StopBlocks.
const std::vector<HeadCase> head_cases = {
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
    // The declaration is read by the same rule as when the file's encoding is chosen.
    HeadCase{"OnlyTheWholeEncodingNameCounts",
             "<?xml version=\"1.0\" xencoding=\"x\" encoding=\"UTF-8\"?><NaPTAN>",
             ExportFormat::StopPoints, "NaPTAN", "UTF-8"},
    HeadCase{"InstructionNamedXmlSomething", "<?xml-pi encoding=\"UTF-8\"?><NaPTAN>",
             ExportFormat::StopPoints, "NaPTAN", ""},
    HeadCase{"OtherRoot", declaration + "<TransXChange><StopPoints>", ExportFormat::StopBlocks,
             "TransXChange", "UTF-8"},
    HeadCase{"RootNameCaseMatters", "<naptan>", ExportFormat::StopBlocks, "naptan", ""},
    HeadCase{"LongerName", "<NaPTANx>", ExportFormat::StopBlocks, "NaPTANx", ""},
    HeadCase{"NameCutByTheHead", "<NaPTAN", ExportFormat::StopBlocks, "", ""},
    HeadCase{"UnclosedComment", "<!-- <NaPTAN>", ExportFormat::StopBlocks, "", ""},
    HeadCase{"DashesInComments", "<!-- a - b --><!----><!-- x --->\n<NaPTAN>",
             ExportFormat::StopPoints, "NaPTAN", ""},
    HeadCase{"CommentClosedByTwoDashesOnly", "<!--->< <NaPTAN>", ExportFormat::StopBlocks, "", ""},
    HeadCase{"GreaterThanInAnInstruction", "<?pi a > b ?><NaPTAN/>", ExportFormat::StopPoints,
             "NaPTAN", ""},
    HeadCase{"EndTagFirst", "</NaPTAN>", ExportFormat::StopBlocks, "", ""},
    HeadCase{"CutInTheRootName", declaration + "<NaPTA", ExportFormat::StopBlocks, "", "UTF-8"},
    HeadCase{"TextBeforeTheRoot", "x<NaPTAN>", ExportFormat::StopBlocks, "", ""},
    HeadCase{"Empty", "", ExportFormat::StopBlocks, "", ""},
    HeadCase{"Utf16LittleEndian",
             utf16le("<?xml version=\"1.0\" encoding=\"UTF-16\"?><NaPTAN>", true),
             ExportFormat::StopPoints, "NaPTAN", "UTF-16"},
    HeadCase{"Utf16WithoutBom", utf16le("<NaPTAN>", false), ExportFormat::StopPoints, "NaPTAN", ""},
    HeadCase{"Utf16BigEndian", utf16be("<x:NaPTAN>"), ExportFormat::StopPoints, "NaPTAN", ""}};

INSTANTIATE_TEST_SUITE_P(Heads, DocumentHeadCases, ::testing::ValuesIn(head_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The search keeps its place between pieces: fed in pieces of one to seven characters, every
// head gives the root it gives in one piece.
// (The scan takes markup text, which UTF-16 gives only once decoded.)
TEST(RootElementScan, FindsTheRootThroughPiecesOfAnySize) {
    for (const HeadCase& c : head_cases) {
        if (c.bytes.find('\0') != std::string::npos)
            continue;
        std::string_view text = c.bytes;
        // The scan expects text without a byte order mark. Left in, these three bytes would stand
        // before the root like the "x" in TextBeforeTheRoot.
        if (text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        for (std::size_t piece = 1; piece <= 7; ++piece) {
            // A new scan for each piece size, because it carries its state and the name found so
            // far from one feed to the next.
            RootElementScan scan;
            // substr shortens the last piece to what is left. For the empty head nothing is fed at
            // all, and the name has to be empty even so.
            for (std::size_t at = 0; at < text.size(); at += piece)
                scan.feed(text.substr(at, piece));
            EXPECT_EQ(scan.name(), c.root) << c.name << " in pieces of " << piece;
        }
    }
}

// Builds a comment of at least the given number of characters; it can run over by part of a
// sentence and the closing mark. The sentence itself holds two dashes, so a scan that ended
// comments at "--" would stop too early.
std::string licence_comment(std::size_t size) {
    std::string comment = "<!-- ";
    while (comment.size() < size)
        comment += "Contains public sector information licensed under the OGL -- v3.0. ";
    return comment + "-->\n";
}

// A long licence text, or a doctype, in front of the root does not hide it, however the head
// is cut into the pieces the file is read in.
TEST(DetectExportFormat, FindsTheRootBeyondTheHead) {
    ScratchFolder folder;
    const std::string root = "<NaPTAN xmlns=\"http://www.naptan.org.uk/\"><StopPoints>";
    // The doctype case names NaPTAN before the root and keeps its long comment inside the
    // brackets, so the search has to get through both. In the UTF-16 case each character takes two
    // bytes, so 90 * 1024 characters put the root more than 180 KiB into the file.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"comment.xml", declaration + licence_comment(100 * 1024) + root},
        {"two_heads.xml", declaration + licence_comment(3 * document_head_size) + "<?pi x?>" +
                              licence_comment(document_head_size - 7) + root},
        {"doctype.xml",
         declaration + "<!DOCTYPE NaPTAN [" + licence_comment(70 * 1024) + "]>\n" + root},
        {"utf16.xml", utf16le(declaration + licence_comment(90 * 1024) + root, true)},
    };
    for (const auto& [name, bytes] : files) {
        folder.write(name, bytes);
        const DocumentHead head = read_document_head_of_file(folder.file(name));
        EXPECT_EQ(head.root_name, "NaPTAN") << name;
        // This holds for utf16.xml too, whose bytes are UTF-16: the field repeats what the
        // declaration says, not how the file is really encoded.
        EXPECT_EQ(head.declared_encoding, "UTF-8") << name;
        EXPECT_EQ(detect_export_format(folder.file(name)), ExportFormat::StopPoints) << name;
    }
}

// An input that gives a few bytes at a time, as an unpacking input may.
class TrickleInput : public ChunkInput {
  public:
    explicit TrickleInput(std::string_view bytes) : bytes_(bytes) {}
    long read(char* buffer, std::size_t size) override {
        return bytes_.read(buffer, std::min<std::size_t>(size, 7));
    }
    bool seek(std::uint64_t offset) override { return bytes_.seek(offset); }
    std::uint64_t size() const override { return bytes_.size(); }

  private:
    MemoryInput bytes_;
};

// The head of an input that gives fewer bytes than asked for is read as a file's: whole
// pieces, so that UTF-16 units are never cut, with the root found beyond the first piece.
TEST(DetectExportFormat, FindsTheRootThroughShortReads) {
    const std::string root = "<NaPTAN xmlns=\"http://www.naptan.org.uk/\"><StopPoints>";
    for (const std::string& bytes :
         {declaration + licence_comment(100 * 1024) + root,
          utf16le(declaration + licence_comment(90 * 1024) + root, true),
          utf16le(declaration + licence_comment(90 * 1024) + root, false)}) {
        TrickleInput input(bytes);
        const DocumentHead head = read_document_head_of_input(input);
        EXPECT_EQ(head.root_name, "NaPTAN");
        EXPECT_EQ(head.declared_encoding, "UTF-8");
        TrickleInput again(bytes);
        EXPECT_EQ(detect_export_format(again), ExportFormat::StopPoints);
    }
}

// A file that is one endless comment is not read to its end.
TEST(DetectExportFormat, GivesUpAfterTheSearchLimit) {
    ScratchFolder folder;
    // The comment alone is at least as long as the limit, so the root begins beyond it. The file
    // does have a NaPTAN root, and the empty name shows that the search stopped before reaching
    // it.
    folder.write("late.xml", licence_comment(root_search_limit) + "<NaPTAN>");
    EXPECT_EQ(read_document_head_of_file(folder.file("late.xml")).root_name, "");
    EXPECT_EQ(detect_export_format(folder.file("late.xml")), ExportFormat::StopBlocks);
}

TEST(RootElementScan, AnAbsurdlyLongNameIsNoRoot) {
    RootElementScan scan;
    scan.feed("<" + std::string(RootElementScan::longest_name, 'N'));
    // A name of exactly longest_name characters is still allowed, and as no character has ended it
    // yet the scan goes on looking. The next N makes it one too long, and the scan gives up for
    // good.
    EXPECT_EQ(scan.state(), RootElementScan::State::Looking);
    scan.feed("N>");
    EXPECT_EQ(scan.state(), RootElementScan::State::NotFound);
    EXPECT_EQ(scan.name(), "");
}

TEST(DetectExportFormat, ReadsTheFilesHead) {
    const std::string data = CORVANE_NAPTAN2_DATA;
    EXPECT_EQ(detect_export_format(data + "/default_namespace.xml"), ExportFormat::StopPoints);
    EXPECT_EQ(detect_export_format(data + "/utf16.xml"), ExportFormat::StopPoints);
    EXPECT_EQ(detect_export_format(data + "/not_naptan.xml"), ExportFormat::StopBlocks);
    // "<Stop>" in a NaPTAN root and no StopPoint tag in the head.
    EXPECT_EQ(detect_export_format(std::string(CORVANE_TEST_DATA) + "/import_fixture.xml"),
              ExportFormat::StopBlocksUnlessStopPoints);
    // A file that cannot be opened gives the same answer as one without a known root, so the
    // caller gets no error from here.
    EXPECT_EQ(detect_export_format(data + "/no_such_file.xml"), ExportFormat::StopBlocks);
}

} // namespace
