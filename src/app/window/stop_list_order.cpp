/*
 * Reads the cells of a stop, orders stops by a column and tests a stop against a search text. Both
 * sorted_stops() and the model's cells go through stop_cell_bytes(), so what is sorted is what is
 * shown. Stop numbers start at 1 and index the table's columns directly. The string views returned
 * point into the table or the details and last only as long as that text is left unchanged.
 */
#include "stop_list_order.h"

#include "common/ascii.h"
#include "numtext/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace corvane::app {

namespace {

// A details column may be shorter than the stop table, or empty when there are no details; a stop
// beyond its end reads as empty text.
std::string_view detail(const TextColumn& column, std::int32_t stop) {
    const auto entry = static_cast<std::size_t>(stop);
    return entry < column.size() ? column[entry] : std::string_view();
}

// A cell's number, or infinity for one without: it sorts after every number either way up.
double number_key(std::string_view text) {
    // Text without a digit is caught here, so that an empty cell does not pass for a real
    // coordinate.
    if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::numeric_limits<double>::infinity();
    return leading_number(text);
}

bool less_ignoring_ascii_case(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The casts make bytes above 127, as in UTF-8 letters, sort after ASCII even where char is
        // signed.
        return static_cast<unsigned char>(ascii_lower(x)) <
               static_cast<unsigned char>(ascii_lower(y));
    });
}

bool contains_ignoring_ascii_case(std::string_view text, std::string_view lowered) {
    // An empty search text has to be settled first: in an empty cell std::search would return the
    // end, which reads as not found.
    if (lowered.empty())
        return true;
    const auto found = std::search(text.begin(), text.end(), lowered.begin(), lowered.end(),
                                   [](char x, char y) { return ascii_lower(x) == y; });
    return found != text.end();
}

} // namespace

std::string_view stop_cell_bytes(const StopTable& table, const StopDetails& details,
                                 std::int32_t stop, int column) {
    const auto entry = static_cast<std::size_t>(stop);
    switch (column) {
    case LatitudeColumn:
        return table.stoplat[entry];
    case LongitudeColumn:
        return table.stoplon[entry];
    case NameColumn:
    case CommonNameColumn: {
        const std::string_view label = table.stopname[entry];
        // One label holds both names, split at the first comma: "A,B,C" gives the name "A" and the
        // common name "B,C". Without a comma the whole label is the name and the common name is
        // empty.
        const std::size_t comma = label.find(',');
        if (column == NameColumn)
            return label.substr(0, comma);
        return comma == std::string_view::npos ? std::string_view() : label.substr(comma + 1);
    }
    case StopTypeColumn:
        return table.stop_type_code(stop);
    case IndicatorColumn:
        return table.indicator_of(stop);
    case AtcoCodeColumn:
        return detail(details.atco_code, stop);
    default:
        return {};
    }
}

std::vector<std::int32_t> sorted_stops(const StopTable& table, const StopDetails& details,
                                       std::int32_t count, int column, bool descending) {
    std::vector<std::int32_t> stops(static_cast<std::size_t>(std::max(0, count)));
    std::iota(stops.begin(), stops.end(), 1);
    if (column == NumberColumn) {
        // Stop numbers are all different, so reversing them cannot disturb the order of equals, as
        // it could for other columns.
        if (descending)
            std::reverse(stops.begin(), stops.end());
        return stops;
    }
    if (column == LatitudeColumn || column == LongitudeColumn) {
        // One key per stop, read once: parsing in every comparison would be slow.
        std::vector<double> keys(stops.size() + 1);
        for (const std::int32_t stop : stops)
            keys[static_cast<std::size_t>(stop)] =
                number_key(stop_cell_bytes(table, details, stop, column));
        const auto key = [&keys](std::int32_t stop) {
            return keys[static_cast<std::size_t>(stop)];
        };
        // Equal keys, two infinities included, must compare as not less, or the ordering would be
        // invalid. With keys 51.5, infinity and 50.2 for stops 1 to 3, ascending gives 3, 1, 2 and
        // descending 1, 3, 2: the stop without a number stays last.
        std::stable_sort(stops.begin(), stops.end(), [&](std::int32_t a, std::int32_t b) {
            const double x = key(a), y = key(b);
            if (x == y)
                return false;
            if (std::isinf(x) || std::isinf(y)) // no number: last either way up
                return std::isinf(y);
            return descending ? y < x : x < y;
        });
        return stops;
    }
    // The cells found once (a name is cut from its label): views into the table, no copies.
    std::vector<std::string_view> cells(stops.size() + 1);
    for (const std::int32_t stop : stops)
        cells[static_cast<std::size_t>(stop)] = stop_cell_bytes(table, details, stop, column);
    std::stable_sort(stops.begin(), stops.end(), [&](std::int32_t a, std::int32_t b) {
        const std::string_view x = cells[static_cast<std::size_t>(a)];
        const std::string_view y = cells[static_cast<std::size_t>(b)];
        // Descending swaps the arguments instead of reversing the result, so the stable sort still
        // leaves equal cells in ascending stop order.
        return descending ? less_ignoring_ascii_case(y, x) : less_ignoring_ascii_case(x, y);
    });
    return stops;
}

bool stop_matches(const StopTable& table, const StopDetails& details, std::int32_t stop,
                  std::string_view lowered) {
    // The label is searched whole, so a text that runs across the comma between name and common
    // name matches too.
    const std::string_view label = table.stopname[static_cast<std::size_t>(stop)];
    return contains_ignoring_ascii_case(label, lowered) ||
           contains_ignoring_ascii_case(detail(details.atco_code, stop), lowered) ||
           contains_ignoring_ascii_case(detail(details.naptan_code, stop), lowered);
}

} // namespace corvane::app
