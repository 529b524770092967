// Cuts a fuzzed file text into stop blocks and extracts every block as an import does, in the
// encoding the file's start gives and in the other one, checking the result against a literal
// reading of the cutting, field and label rules, and what the map source relies on: UTF-8 in
// the table, no control character in a name or label, records that keep their lines.

#include "blocks/stop_blocks.h"
#include "fuzz_require.h"
#include "model/stop_table.h"
#include "mp/map_source_writer.h"
#include "mp/mp_text.h"
#include "text/name_value.h"
#include "text/source_encoding.h"
#include "text/utf8.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace corvane;

namespace {

using fuzz::require;

std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

struct Expected {
    bool found = false;
    ErrorKind kind = ErrorKind::NotFound;
    std::string_view raw;
    bool cdata = false;
};

Expected expected_field(std::string_view block, std::string_view tag) {
    const auto pieces = split(block, tag);
    if (pieces.size() < 2)
        return {false, ErrorKind::NotFound, {}, false};
    // A closed CDATA section right after the tag is the value, even when it holds "<" or
    // further copies of the tag.
    constexpr std::string_view opening = "<![CDATA[";
    const std::string_view after_tag = block.substr(pieces[0].size() + tag.size());
    if (after_tag.starts_with(opening)) {
        const std::size_t end = after_tag.find("]]>", opening.size());
        if (end != std::string_view::npos)
            return {true, ErrorKind::NotFound,
                    after_tag.substr(opening.size(), end - opening.size()), true};
    }
    const std::string_view piece = pieces[1];
    const std::size_t lt = piece.find('<');
    if (lt == std::string_view::npos)
        return {false, ErrorKind::InvalidArgument, {}, false};
    return {true, ErrorKind::NotFound, piece.substr(0, lt), false};
}

bool inside(std::string_view part, std::string_view whole) {
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

bool is_blank_or_control_byte(char c) {
    return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F;
}

bool is_plain_ascii_name(std::string_view raw) {
    for (const char c : raw)
        if (c < 0x20 || c >= 0x7F || c == '&')
            return false;
    return true;
}

// Well-formed UTF-8 without control characters, as every name and label of the table must be.
void check_clean_utf8(const std::string& text) {
    require(is_valid_utf8(text), "a name or label is not UTF-8");
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = read_utf8(text, at);
        require(!is_control_character(c.code_point), "a control character in a name or label");
        at += c.length;
    }
}

// The name of a field as the label rule takes it; checked against the field's raw text.
std::string expected_name(const Expected& field, SourceEncoding encoding) {
    if (!field.found)
        return {};
    const std::string name = name_field_value({field.raw, field.cdata}, encoding);
    check_clean_utf8(name);
    if (is_plain_ascii_name(field.raw))
        require(name == field.raw, "a plain name changed in decoding");
    if (!field.cdata && field.raw.find('&') == std::string_view::npos)
        require(name == blank_control_runs(decode_source_text(field.raw, encoding)),
                "a name without \"&\" is more than its decoded text with control runs blanked");
    return name;
}

void check_coordinate_text(const std::string& value, const Expected& field) {
    require(is_valid_utf8(value), "a coordinate is not UTF-8");
    if (!value.empty())
        require(!is_blank_or_control_byte(value.front()) && !is_blank_or_control_byte(value.back()),
                "a coordinate is not trimmed");
    if (!field.found) {
        require(value.empty(), "a missing coordinate is not empty");
        return;
    }
    if (is_ascii(field.raw)) {
        std::size_t begin = 0, end = field.raw.size();
        while (begin < end && is_blank_or_control_byte(field.raw[begin]))
            ++begin;
        while (end > begin && is_blank_or_control_byte(field.raw[end - 1]))
            --end;
        require(value == field.raw.substr(begin, end - begin),
                "an ASCII coordinate is not its trimmed field");
    }
}

// A stop that goes on the map has numbers within range that strtod reads to their end.
void check_mappable(const StopTable& table, std::size_t index) {
    for (const auto& [text, limit] :
         {std::pair{&table.stoplat[index], 90.0}, std::pair{&table.stoplon[index], 180.0}}) {
        char* end = nullptr;
        const double value = std::strtod(text->c_str(), &end);
        require(!text->empty() && end == text->c_str() + text->size(),
                "a coordinate passed that strtod does not read");
        require(std::isfinite(value) && std::fabs(value) <= limit,
                "a coordinate out of range passed");
    }
}

// The records of a mappable stop hold the lines of their layout and nothing more, whatever
// its label: three records of five lines, with one, two and two empty lines after them.
void check_records(const StopTable& table, std::size_t index) {
    std::string records;
    append_record_set(records, "0200", table.stopname[index], table.stoplat[index],
                      table.stoplon[index], import_set_level);
    std::size_t lines = 0;
    for (std::size_t at = 0; at < records.size(); ++at) {
        const char c = records[at];
        if (c == '\r') {
            require(at + 1 < records.size() && records[at + 1] == '\n',
                    "a carriage return without line feed in the records");
            ++lines;
            ++at;
            continue;
        }
        require(static_cast<unsigned char>(c) >= 0x20, "a control byte in the records");
    }
    require(lines == 20, "the records of a stop do not have their twenty lines");
}

void extract_all(std::string_view text, const StopBlocks& blocks,
                 const std::vector<std::string_view>& pieces, SourceEncoding encoding) {
    StopTable table;
    require(table.resize(blocks.count()).ok(), "resize failed");
    StopRecord stop;
    StopDetails details;
    for (std::int32_t i = 1; i <= blocks.count(); ++i) {
        const std::string_view block = blocks.block(i);
        require(block == pieces[static_cast<std::size_t>(i)], "block differs from its piece");
        require(inside(block, text), "block is not part of the text");

        const Expected lon = expected_field(block, "<Lon>");
        const Expected lat = expected_field(block, "<Lat>");
        const Expected street = expected_field(block, "<Street>");
        const Expected common = expected_field(block, "<CommonName>");

        read_block(block, encoding, stop);
        put_stop(table, details, i, stop);
        const std::vector<Error>& failures = stop.problems;
        const auto index = static_cast<std::size_t>(i);

        check_coordinate_text(table.stoplon[index], lon);
        check_coordinate_text(table.stoplat[index], lat);
        // A block without a common name counts as one with an empty common name.
        const std::string common_name = expected_name(common, encoding);

        std::vector<ErrorKind> expected_kinds;
        for (const Expected* field : {&lon, &lat, &street, &common})
            if (!field->found)
                expected_kinds.push_back(field->kind);
        require(failures.size() == expected_kinds.size(), "wrong number of failures");
        for (std::size_t f = 0; f < failures.size(); ++f) {
            require(failures[f].kind == expected_kinds[f], "wrong failure kind or order");
            require(!failures[f].message.empty(), "failure without a message");
        }

        const std::string street_name = expected_name(street, encoding);
        const bool contained =
            !street_name.empty() &&
            (common_name.empty() || street_name.find(common_name) != std::string::npos);
        const std::string label = contained ? street_name : street_name + "," + common_name;
        require(table.stopname[index] == label, "label does not follow the label rule");
        check_clean_utf8(table.stopname[index]);
        if (stop_is_mappable(table, i)) {
            check_mappable(table, index);
            check_records(table, index);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    // As the import reads a file: the encoding from its start, a byte order mark skipped.
    const SourceFormat format = detect_source_format(file);
    require(format.text_start <= file.size(), "text starts beyond the file");
    const std::string_view text = file.substr(format.text_start);
    const StopBlocks blocks(text);
    if (text.empty()) {
        require(blocks.count() == -1, "an empty text must give -1 blocks");
        StopTable table;
        require(!table.resize(blocks.count()).ok(), "resizing to -1 must fail");
        return 0;
    }
    const auto pieces = split(text, "<Stop>");
    require(blocks.count() == static_cast<std::int32_t>(pieces.size()) - 1,
            "block count differs from the number of markers");
    extract_all(text, blocks, pieces, format.encoding);
    extract_all(text, blocks, pieces,
                format.encoding == SourceEncoding::Utf8 ? SourceEncoding::Windows1252
                                                        : SourceEncoding::Utf8);
    return 0;
}
