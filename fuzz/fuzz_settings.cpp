// Reads a fuzzed settings file, and writes fuzzed settings and reads them back: every text
// must come back exactly as written.

#include "fuzz_require.h"
#include "numtext/number_text.h"
#include "settings/item_reader.h"
#include "settings/settings.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace corvane;

namespace {

using fuzz::require;

// The priority box shows the priority read when it is from 0 to 31, otherwise "31".
void check_priority_box(const Settings& s) {
    // "31" may stand for a priority of 31 or for one out of range, so it tells nothing to compare.
    // A priority of 40 passes here, while one of 7 must show "7" below.
    if (s.priority_box == "31")
        return;
    require(s.drawprio >= 0 && s.drawprio <= 31, "box shows a priority out of 0 to 31");
    require(s.priority_box == std::to_string(s.drawprio), "box does not show the priority read");
}

// States the quoting rule separately from the writer, so the two can be compared. Quotes are
// needed for a blank at either end, a quote at the start, or a comma or line end anywhere. Inner
// blanks and inner quotes need none: a b stays bare, while a,b is quoted.
bool needs_quotes(const std::string& text) {
    // Has to come first, as front and back are undefined on an empty string.
    if (text.empty())
        return false;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (blank(text.front()) || blank(text.back()) || text.front() == '"')
        return true;
    return text.find_first_of(",\r\n") != std::string::npos;
}

// Counts whole CR LF pairs and steps over both characters of each; a lone CR or LF is not counted.
std::size_t count_line_ends(const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2)
        ++n;
    return n;
}

// Writes s, reads the file back into fresh settings and compares.
void check_round_trip(Settings& s) {
    const std::string file = settings_text(s);
    // Writing must depend on the settings alone and must not change them in a way that shows in
    // the next file.
    require(settings_text(s) == file, "writing twice gives different files");

    bool line_breaks = false;
    for (const std::string* text :
         {&s.recent[0], &s.recent[1], &s.recent[2], &s.recent[3], &s.recent[4], &s.editorpath,
          &s.spare, &s.mkgmappath, &s.scripts[0], &s.scripts[1], &s.scripts[2]}) {
        const std::string item = settings_item_text(*text);
        // A text that needs no quotes must be written unchanged, so an empty one gives an empty
        // item.
        require(needs_quotes(*text) ? item.front() == '"' : item == *text,
                "a text is quoted without need, or not quoted when it must be");
        line_breaks = line_breaks || text->find_first_of("\r\n") != std::string::npos;
    }
    // A text with a line break of its own could add line ends to the file, so the count is only
    // checked when no text has one: 19 items and the label setting make 20.
    if (!line_breaks)
        require(count_line_ends(file) == 20,
                "the file does not have its 19 items and the label setting");

    // Read into new settings, so a value the reader failed to set shows up as a difference and is
    // not hidden by the old one.
    Settings back;
    const Status read = read_settings_text(file, back);
    require(read.ok(), "a written file does not read back");
    require(back.recent == s.recent, "recent files differ after reading back");
    require(back.editorpath == s.editorpath, "editor path differs after reading back");
    require(back.spare == s.spare, "spare text differs after reading back");
    require(back.mkgmappath == s.mkgmappath, "mkgmap path differs after reading back");
    require(back.scripts == s.scripts, "scripts differ after reading back");
    require(back.drawprio == s.drawprio, "priority differs after reading back");
    require(back.mixed_case_labels == s.mixed_case_labels,
            "the label setting differs after reading back");
    check_priority_box(back);
    // The version goes through decimal text, so it is compared within a millionth of its size: 2.5
    // may be off by 0.0000025. Zero would leave no tolerance at all, and infinity and NaN cannot
    // be compared this way, so these are left out.
    if (std::isfinite(s.progver) && s.progver != 0) {
        const double written = static_cast<double>(s.progver);
        const double read_back = static_cast<double>(back.progver);
        require(std::fabs(read_back - written) <= 1e-6 * std::fabs(written),
                "version number differs after reading back");
    }
}

} // namespace

// Uses the same bytes twice: first as the text of a settings file, then as the source of single
// values, which reaches texts and priorities that a random file would seldom hold.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The fuzzed bytes as a settings file.
    Settings read;
    const Status status = read_settings_text(text, read);
    // Most random bytes are no valid file, so failing is allowed, but the failure must say why.
    require(status.ok() || !status.error().message.empty(), "a failure without a message");
    check_priority_box(read);
    // Whatever was read must survive a write and a read.
    check_round_trip(read);

    // The fuzzed bytes as settings values.
    FuzzedDataProvider in(data, size);
    // When the input runs out the provider returns empty strings, so even a short input fills
    // complete settings.
    Settings values;
    values.progver = in.ConsumeFloatingPoint<float>();
    for (auto& entry : values.recent)
        entry = in.ConsumeRandomLengthString(64);
    values.editorpath = in.ConsumeRandomLengthString(64);
    values.spare = in.ConsumeRandomLengthString(64);
    values.mkgmappath = in.ConsumeRandomLengthString(64);
    // Drawn from the whole 16-bit range, so negative priorities and those above 31 are written and
    // read back too.
    values.drawprio = in.ConsumeIntegral<std::int16_t>();
    values.mixed_case_labels = in.ConsumeBool();
    // Called once the priority has been filled, so the fuzzed box text meets settings that already
    // hold one.
    take_priority_box(values, in.ConsumeRandomLengthString(16));
    for (auto& script : values.scripts)
        script = in.ConsumeRandomLengthString(256);
    check_round_trip(values);
    return 0;
}
