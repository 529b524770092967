#include "mp/map_source_writer.h"

#include "import/stop_blocks.h"
#include "mp/mp_text.h"

#include <algorithm>

namespace corvane {

bool stop_is_mappable(const StopTable& table, std::int32_t i) {
    const auto index = static_cast<std::size_t>(i);
    return is_decimal_coordinate(table.stoplat[index]) &&
           is_decimal_coordinate(table.stoplon[index]);
}

namespace {

// A value as a message quotes it: a damaged file can hold megabytes in one field.
std::string shortened(const std::string& value) {
    constexpr std::size_t most = 40;
    return value.size() <= most ? value : value.substr(0, most) + "...";
}

} // namespace

std::string not_mappable_message(const StopTable& table, std::int32_t i) {
    const auto index = static_cast<std::size_t>(i);
    return "latitude \"" + shortened(table.stoplat[index]) + "\" or longitude \"" +
           shortened(table.stoplon[index]) + "\" is not a number; the stop is left off the map";
}

MapSourceWriter::MapSourceWriter(const std::string& path, const StopTable& table, std::string type,
                                 int highest_level)
    : writer_(path, TextWriter::Mode::Replace), table_(table), type_(std::move(type)),
      highest_level_(highest_level) {
    writer_.write_raw(getstart_mp());
    writer_.write_raw("\r\n");
}

void MapSourceWriter::add(std::int32_t i) {
    const auto index = static_cast<std::size_t>(i);
    append_record_set(writer_.buffer(), type_, table_.stopname[index], table_.stoplat[index],
                      table_.stoplon[index], highest_level_);
    writer_.flush_if_large();
}

Status write_map_source(const std::string& path, const StopTable& table, const std::string& type,
                        int highest_level) {
    MapSourceWriter writer(path, table, type, highest_level);
    const std::int32_t count = std::min(table.stopcount, table.capacity());
    for (std::int32_t i = 1; i <= count && !writer.failed(); ++i)
        if (stop_is_mappable(table, i))
            writer.add(i);
    return writer.close();
}

} // namespace corvane
