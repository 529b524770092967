#pragma once

#include "model/stop_details.h"
#include "model/stop_table.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace corvane::app {

// The columns of the stop list: the five of the design, then the stop type, the indicator and
// the AtcoCode of a StopPoint export.
enum StopColumn {
    NumberColumn,
    LatitudeColumn,
    LongitudeColumn,
    NameColumn,
    CommonNameColumn,
    StopTypeColumn,
    IndicatorColumn,
    AtcoCodeColumn,
    StopColumnCount
};

// The text of a stop's cell in a column other than its number, as the table holds it.
std::string_view stop_cell_bytes(const StopTable& table, const StopDetails& details,
                                 std::int32_t stop, int column);

// Stops 1 to count ordered by a column: numbers (the stop's, its latitude and longitude) by
// value, a cell without a number after those with one; texts by their bytes with ASCII
// letters of either case alike. Stops that sort alike keep the order of their numbers. The
// result is one stop number per row, read from the table as it is.
std::vector<std::int32_t> sorted_stops(const StopTable& table, const StopDetails& details,
                                       std::int32_t count, int column, bool descending);

// Whether the stop's name, common name, AtcoCode or NaPTAN code holds the text, given with its
// ASCII letters lowered (ascii_lowered), ASCII letters of either case alike.
bool stop_matches(const StopTable& table, const StopDetails& details, std::int32_t stop,
                  std::string_view lowered);

} // namespace corvane::app
