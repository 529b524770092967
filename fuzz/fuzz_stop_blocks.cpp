// Cuts a fuzzed file text into stop blocks and extracts every block as an import does,
// checking the result against a literal reading of the cutting, field and label rules.

#include "fuzz_require.h"
#include "import/stop_blocks.h"
#include "import/stop_table.h"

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
    std::string_view value;
};

Expected expected_field(std::string_view block, std::string_view tag) {
    const auto pieces = split(block, tag);
    if (pieces.size() < 2)
        return {false, ErrorKind::NotFound, {}};
    const std::string_view piece = pieces[1];
    const std::size_t lt = piece.find('<');
    if (lt == std::string_view::npos)
        return {false, ErrorKind::InvalidArgument, {}};
    return {true, ErrorKind::NotFound, piece.substr(0, lt)};
}

bool inside(std::string_view part, std::string_view whole) {
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

// A coordinate that passes the check must be a number that strtod reads to its end.
void check_coordinate(const std::string& text) {
    if (!is_decimal_coordinate(text))
        return;
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    require(first != std::string::npos, "a blank coordinate passed the number check");
    const std::string number = text.substr(first, last - first + 1);
    char* end = nullptr;
    std::strtod(number.c_str(), &end);
    require(end == number.c_str() + number.size(), "a coordinate passed that strtod does not read");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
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

    StopTable table;
    require(table.resize(blocks.count()).ok(), "resize failed");
    std::string common_name;
    std::vector<Error> failures;
    for (std::int32_t i = 1; i <= blocks.count(); ++i) {
        const std::string_view block = blocks.block(i);
        require(block == pieces[static_cast<std::size_t>(i)], "block differs from its piece");
        require(inside(block, text), "block is not part of the text");

        const Expected lon = expected_field(block, "<Lon>");
        const Expected lat = expected_field(block, "<Lat>");
        const Expected street = expected_field(block, "<Street>");
        const Expected common = expected_field(block, "<CommonName>");

        failures.clear();
        extract_block(block, i, table, common_name, failures);
        const auto index = static_cast<std::size_t>(i);

        require(table.stoplon[index] == lon.value, "longitude differs from the field rule");
        require(table.stoplat[index] == lat.value, "latitude differs from the field rule");
        // A block without a common name counts as one with an empty common name.
        require(common_name == common.value, "common name differs from the field rule");

        std::vector<ErrorKind> expected_kinds;
        for (const Expected* field : {&lon, &lat, &street, &common})
            if (!field->found)
                expected_kinds.push_back(field->kind);
        require(failures.size() == expected_kinds.size(), "wrong number of failures");
        for (std::size_t f = 0; f < failures.size(); ++f) {
            require(failures[f].kind == expected_kinds[f], "wrong failure kind or order");
            require(!failures[f].message.empty(), "failure without a message");
        }

        const bool contained =
            !street.value.empty() &&
            (common.value.empty() || street.value.find(common.value) != std::string_view::npos);
        const std::string label = contained
                                      ? std::string(street.value)
                                      : std::string(street.value) + "," + std::string(common.value);
        require(table.stopname[index] == label, "label does not follow the label rule");
        for (const std::string* value : {&table.stoplon[index], &table.stoplat[index]}) {
            require(value->find('<') == std::string::npos, "a value holds a \"<\"");
            require(block.find(*value) != std::string_view::npos, "a value is not in its block");
            check_coordinate(*value);
        }
    }
    return 0;
}
