/*
 * Writes the stops of a table as a map source and tells which of them can go on the map. A writer
 * puts out the header when it is constructed, takes the kind types before the first add(), and
 * reports its first failure from close(). It holds references to the table and the kinds, so both
 * must outlive it. The counting and the writing apply the same test to the same range of stops.
 */
#include "mp/map_source_writer.h"

#include "mp/mp_text.h"
#include "text/coordinate_value.h"

#include <algorithm>

namespace corvane {

bool stop_is_mappable(const StopTable& table, std::int32_t i) {
    const auto index = static_cast<std::size_t>(i);
    return is_coordinate_in_range(table.stoplat[index], CoordinateAxis::Latitude) &&
           is_coordinate_in_range(table.stoplon[index], CoordinateAxis::Longitude);
}

std::int32_t mappable_stop_count(const StopTable& table) {
    // A table never sized has a capacity of -1, so the loop does not run; otherwise the smaller
    // number keeps i inside the columns.
    const std::int32_t count = std::min(table.stopcount, table.capacity());
    std::int32_t mappable = 0;
    for (std::int32_t i = 1; i <= count; ++i)
        if (stop_is_mappable(table, i))
            ++mappable;
    return mappable;
}

namespace {

// A value as a message quotes it: a damaged file can hold megabytes in one field. The cut
// falls between two UTF-8 characters.
std::string shortened(const std::string& value) {
    constexpr std::size_t most = 40;
    if (value.size() <= most)
        return value;
    // Bytes of the form 10xxxxxx continue a character. If a two-byte character fills bytes 39 and
    // 40, value[40] is such a byte, so the cut moves back to 39 and the whole character is
    // dropped.
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80)
        --cut;
    return value.substr(0, cut) + "...";
}

} // namespace

std::string not_mappable_message(const StopTable& table, std::int32_t i) {
    const auto index = static_cast<std::size_t>(i);
    return "latitude \"" + shortened(table.stoplat[index]) + "\" or longitude \"" +
           shortened(table.stoplon[index]) +
           "\" is not a number within -90..90 and -180..180; the stop is left off the map";
}

MapSourceWriter::MapSourceWriter(const std::string& path, const StopTable& table, std::string type,
                                 int highest_level)
    : MapSourceWriter(path, table, std::move(type), highest_level, getstart_mp()) {}

MapSourceWriter::MapSourceWriter(const std::string& path, const StopTable& table, std::string type,
                                 int highest_level, const std::string& header)
    : writer_(path), table_(table), type_(std::move(type)), highest_level_(highest_level) {
    writer_.write_raw(header);
    writer_.write_raw("\r\n");
}

// Neither the index nor the coordinates are checked here; write_map_source does both before it
// calls.
void MapSourceWriter::add(std::int32_t i) {
    const auto index = static_cast<std::size_t>(i);
    const std::string& type =
        kinds_ && table_.has_details()
            ? stop_poi_type(stop_kind_of(table_.stop_type_code(i)), *kinds_, type_)
            : type_;
    append_record_set(writer_.buffer(), type, table_.stopname[index], table_.stoplat[index],
                      table_.stoplon[index], highest_level_);
    writer_.flush_if_large();
}

Status write_map_source(const std::string& path, const StopTable& table, const std::string& type,
                        int highest_level, const KindTypes* kinds) {
    MapSourceWriter writer(path, table, type, highest_level);
    if (kinds)
        writer.use_kind_types(*kinds);
    const std::int32_t count = std::min(table.stopcount, table.capacity());
    // Stops at the first write error instead of formatting the remaining stops for nothing;
    // close() then returns that error.
    for (std::int32_t i = 1; i <= count && !writer.failed(); ++i)
        if (stop_is_mappable(table, i))
            writer.add(i);
    return writer.close();
}

} // namespace corvane
