#pragma once

#include "common/result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The stops of the last import. Entries 1 to stopcount belong to the stop blocks of the file;
// entry 0 stays empty. Values are the texts found in the file; stopname holds the label.
struct StopTable {
    std::int32_t stopcount = 0;
    std::vector<std::string> stoplat;
    std::vector<std::string> stoplon;
    std::vector<std::string> stopname;
    // The StopType code and the Indicator of each stop, for files whose stops give them
    // (NaPTAN 2.x StopPoints). Block files leave both columns without entries.
    std::vector<std::string> stoptype;
    std::vector<std::string> indicator;

    enum class Details { None, StopPoint };

    // Empties the table and sizes it for stops 1 to n, the stop type and indicator columns
    // only for Details::StopPoint. A negative n is refused and leaves the earlier contents in
    // place.
    Status resize(std::int32_t n, Details details = Details::None);
    std::int32_t capacity() const { return static_cast<std::int32_t>(stoplat.size()) - 1; }
    // Drops the entries after stop n: the stops a region left out never took them.
    void keep_first(std::int32_t n);

    bool has_details() const { return !stoptype.empty(); }
    // Empty for a table without those columns.
    std::string_view stop_type_code(std::int32_t i) const { return detail(stoptype, i); }
    std::string_view indicator_of(std::int32_t i) const { return detail(indicator, i); }

  private:
    static std::string_view detail(const std::vector<std::string>& column, std::int32_t i) {
        const auto index = static_cast<std::size_t>(i);
        return index < column.size() ? std::string_view(column[index]) : std::string_view();
    }
};

} // namespace corvane
