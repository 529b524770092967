#include "text/fold_table.h"
#include "text/windows1252.h"
#include "text/windows1252_label.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvane;

namespace {

TEST(Windows1252Label, WritesEachCharacterAsItsByteOrItsBaseLetters) {
    // The expected bytes are split where a hex digit follows an escape: "\xF3" and "dz" in one
    // literal would read the d as part of the number. A malformed byte gives one question mark
    // each, as does a whole character without base letters, however many bytes it takes.
    const struct {
        const char* what;
        std::string utf8;
        std::string bytes;
    } cases[] = {
        {"ASCII", "Main Road,Church", "Main Road,Church"},
        {"Latin-1 letters", "Café Lane,Crème & Co", "Caf\xE9 Lane,Cr\xE8me & Co"},
        {"punctuation of 0x80 to 0x9F", "“Q” – €5 — ‘a’ … • ™ ‚ „ ‹ ›",
         "\x93Q\x94 \x96 \x80"
         "5 \x97 \x91"
         "a\x92 \x85 \x95 \x99 \x82 \x84 \x8B \x9B"},
        {"letters of 0x80 to 0x9F", "ŠšŽžŒœŸƒ", "\x8A\x9A\x8E\x9E\x8C\x9C\x9F\x83"},
        {"no-break space and the top of Latin-1", "a\xC2\xA0ÿ", "a\xA0\xFF"},
        {"Welsh circumflexes", "Tŵr Mŷn ŴŶ", "Twr Myn WY"},
        {"Welsh graves and diaereses", "ẁẃẅỳ", "wwwy"},
        {"Polish", "Łódź Śląsk",
         "L\xF3"
         "dz Slask"},
        {"stroke and comma below", "Đđ Ħħ Țț Șș", "Dd Hh Tt Ss"},
        {"dotless i", "ı", "i"},
        {"ligatures", "Ĳ ﬁ", "IJ fi"},
        {"hyphens and dashes", "a‐b‑c‒d―e", "a-b-c-d-e"},
        {"spaces", "a\u2002b\u2009c\u202Fd", "a b c d"},
        {"modifier apostrophe", "Hawaiʻi ʼ", "Hawai'i '"},
        {"decomposed accent dropped", "Cafe\u0301", "Cafe"},
        {"zero-width space dropped", "a\u200Bb", "ab"},
        {"no base letters", "Ω 中 🚌", "? ? ?"},
        {"line separator is no line break", "a\u2028b", "a?b"},
        {"control characters", "a\tb\r\n\x7F\u0085", "a?b????"},
        {"not well-formed UTF-8", "a\xFF\xC3", "a??"},
        {"empty", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windows1252_label(c.utf8), c.bytes) << c.what;
}

TEST(Windows1252Label, AppendsAfterWhatIsThere) {
    // The text already in the string has to survive, so the function may append but not assign.
    std::string out = "Label=";
    append_windows1252_label(out, "Tŵr");
    EXPECT_EQ(out, "Label=Twr");
}

TEST(Windows1252Label, EveryByteOfTheCodePageComesBack) {
    for (int b = 0x20; b < 0x100; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const char32_t c = windows1252_code_point(byte);
        // Bytes without a printable character come back as a control code of the same range, and
        // those have no byte in the other direction.
        if (c >= 0x80 && c < 0xA0) {
            EXPECT_EQ(windows1252_byte(c), -1) << "control " << b;
            continue;
        }
        EXPECT_EQ(windows1252_byte(c), b) << b;
    }
}

TEST(FoldTable, SortedWithPrintableStandIns) {
    // An empty table would let the loop pass without checking anything, so the test ends here.
    ASSERT_GT(fold::entry_count, 0u);
    for (std::size_t i = 0; i < fold::entry_count; ++i) {
        const fold::Entry& entry = fold::entries[i];
        if (i > 0) {
            // Strictly less, so a code point entered twice fails too.
            EXPECT_LT(fold::entries[i - 1].code_point, entry.code_point)
                << "the lookup needs the table sorted, at entry " << i;
        }
        EXPECT_EQ(windows1252_byte(entry.code_point), -1)
            << "a character of the code page has an entry: " << std::hex
            << static_cast<unsigned>(entry.code_point);
        for (const char* p = entry.text; *p; ++p)
            EXPECT_GE(static_cast<unsigned char>(*p), 0x20u)
                << std::hex << static_cast<unsigned>(entry.code_point);
    }
}

} // namespace
