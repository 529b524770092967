/*
 * Tests how the bytes of a source file become UTF-8, in two steps. detect_source_format looks at
 * the start of the file and gives an encoding and the offset where the text begins;
 * decode_source_text and append_decoded then convert raw text under that encoding. The UTF-8 mode
 * is forgiving: bytes that form no valid sequence are taken as Windows-1252 one at a time, so the
 * output is valid UTF-8 even when the declaration was wrong.
 */
#include "text/source_encoding.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvane;

namespace {

// text_start is the number of bytes to skip before the text: 3 after a UTF-8 byte order mark,
// otherwise 0. A declaration is not skipped, so it does not move the offset.
struct FormatCase {
    const char* what;
    std::string file_start;
    SourceEncoding encoding;
    std::size_t text_start;
};

TEST(SourceFormat, FollowsTheByteOrderMarkAndTheDeclaration) {
    // UTF-8 is the answer unless a closed declaration at the very first byte, or right after the
    // mark, names Windows-1252 or one of the names treated like it, such as ISO-8859-1, US-ASCII
    // or latin1. The mark wins over the declaration. The near misses guard against loose matching:
    // windows-12520 must not pass as windows-1252, nor xencoding as encoding.
    const FormatCase cases[] = {
        {"no declaration", "<NaPTAN><Stop>", SourceEncoding::Utf8, 0},
        {"empty file", "", SourceEncoding::Utf8, 0},
        {"declared UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", SourceEncoding::Utf8, 0},
        {"declared Windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<NaPTAN>",
         SourceEncoding::Windows1252, 0},
        {"upper case name", "<?xml version=\"1.0\" encoding=\"WINDOWS-1252\"?>",
         SourceEncoding::Windows1252, 0},
        {"ISO-8859-1 in single quotes", "<?xml version='1.0' encoding='ISO-8859-1'?>",
         SourceEncoding::Windows1252, 0},
        {"US-ASCII with blanks round =", "<?xml version=\"1.0\" encoding = \"US-ASCII\" ?>",
         SourceEncoding::Windows1252, 0},
        {"latin1 alias", "<?xml version=\"1.0\" encoding=\"latin1\"?>", SourceEncoding::Windows1252,
         0},
        {"declaration over lines", "<?xml version=\"1.0\"\r\n\tencoding=\"cp1252\"\r\n?>",
         SourceEncoding::Windows1252, 0},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
         SourceEncoding::Utf8, 3},
        {"byte order mark beats a Windows-1252 declaration",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1252\"?>", SourceEncoding::Utf8, 3},
        {"declaration not at the start", " <?xml version=\"1.0\" encoding=\"windows-1252\"?>",
         SourceEncoding::Utf8, 0},
        {"encoding named after the declaration",
         "<?xml version=\"1.0\"?><a encoding=\"windows-1252\"/>", SourceEncoding::Utf8, 0},
        {"unclosed declaration", "<?xml version=\"1.0\" encoding=\"windows-1252\"",
         SourceEncoding::Utf8, 0},
        {"a longer name that starts alike", "<?xml version=\"1.0\" encoding=\"windows-12520\"?>",
         SourceEncoding::Utf8, 0},
        {"another single-byte page", "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>",
         SourceEncoding::Utf8, 0},
        {"attribute ending in encoding",
         "<?xml version=\"1.0\" xencoding=\"windows-1252\" encoding=\"UTF-8\"?>",
         SourceEncoding::Utf8, 0},
        {"processing instruction named xml-foo", "<?xml-foo encoding=\"windows-1252\"?>",
         SourceEncoding::Utf8, 0},
    };
    for (const FormatCase& c : cases) {
        const SourceFormat format = detect_source_format(c.file_start);
        EXPECT_EQ(format.encoding, c.encoding) << c.what;
        EXPECT_EQ(format.text_start, c.text_start) << c.what;
    }
}

// raw holds bytes as they stand in a file, and encoding is the mode asked for, which need not be
// what the bytes really are.
struct DecodeCase {
    const char* what;
    std::string raw;
    SourceEncoding encoding;
    std::string utf8;
};

TEST(SourceText, DecodesToUtf8) {
    const auto utf8 = SourceEncoding::Utf8;
    const auto cp1252 = SourceEncoding::Windows1252;
    // Some literals are split in two because a hexadecimal escape takes in every hex digit that
    // follows: "\x80" next to "5" would otherwise be read as one escape. The malformed sequences
    // show the fallback byte by byte: ED A0 80 would encode a surrogate, so it becomes í, a
    // no-break space and €. Bytes that Windows-1252 leaves undefined, such as 81, become the
    // control character of the same number.
    const DecodeCase cases[] = {
        {"ASCII", "Main Road", utf8, "Main Road"},
        {"ASCII declared Windows-1252", "Main Road", cp1252, "Main Road"},
        {"UTF-8", "Caf\xC3\xA9 Lane", utf8, "Café Lane"},
        {"Windows-1252", "Caf\xE9 Lane", cp1252, "Café Lane"},
        {"Windows-1252 punctuation",
         "\x93Q\x94 \x96 \x80"
         "5",
         cp1252, "“Q” – €5"},
        {"UTF-8 bytes in a Windows-1252 file", "Caf\xC3\xA9", cp1252, "CafÃ©"},
        {"undeclared Windows-1252", "Cr\xE8me \x93x\x94", utf8, "Crème “x”"},
        {"mixed UTF-8 and Windows-1252", "Caf\xC3\xA9 Cr\xE8me", utf8, "Café Crème"},
        {"Welsh letters", "T\xC5\xB5r M\xC5\xB7n", utf8, "Tŵr Mŷn"},
        {"four-byte sequence", "\xF0\x9F\x9A\x8C", utf8, "🚌"},
        {"truncated sequence at the end", "Caf\xC3", utf8, "CafÃ"},
        {"overlong form", "\xC0\xAF", utf8, "À¯"},
        {"encoded surrogate", "\xED\xA0\x80", utf8, "í\xC2\xA0€"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", utf8, "ô\xC2\x90€€"},
        {"undefined bytes as C1 controls", "\x81\x8D\x8F\x90\x9D", cp1252,
         "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"stray continuation byte",
         "a\x80"
         "b",
         utf8, "a€b"},
        {"empty", "", utf8, ""},
    };
    for (const DecodeCase& c : cases) {
        const std::string decoded = decode_source_text(c.raw, c.encoding);
        EXPECT_EQ(decoded, c.utf8) << c.what;
        // Checked apart from the comparison, so that a mistake in an expected text cannot let
        // invalid UTF-8 through.
        EXPECT_TRUE(is_valid_utf8(decoded)) << c.what;
    }
}

TEST(SourceText, AppendsAfterWhatIsThere) {
    std::string out = "Stop: ";
    // The text already in out must survive, which lets a caller build one string from several
    // pieces.
    append_decoded(out, "Cr\xE8me", SourceEncoding::Windows1252);
    EXPECT_EQ(out, "Stop: Crème");
}

TEST(SourceText, EveryByteOfWindows1252DecodesToOneCharacter) {
    for (int b = 1; b < 256; ++b) {
        const std::string raw(1, static_cast<char>(b));
        const std::string decoded = decode_source_text(raw, SourceEncoding::Windows1252);
        ASSERT_TRUE(is_valid_utf8(decoded)) << b;
        // The first character must be as long as the whole result, which proves there is exactly
        // one. Byte 80, for example, gives the three bytes of €.
        EXPECT_EQ(read_utf8(decoded, 0).length, decoded.size()) << b;
        // A byte from 80 up is never a complete UTF-8 sequence by itself, so the UTF-8 mode has to
        // fall back and reach the same character.
        EXPECT_EQ(decode_source_text(raw, SourceEncoding::Utf8), decoded)
            << "a lone byte reads the same in both modes: " << b;
    }
}

} // namespace
