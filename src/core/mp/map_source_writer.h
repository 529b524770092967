#pragma once

#include "common/result.h"
#include "model/stop_table.h"
#include "mp/kind_types.h"
#include "mp/text_writer.h"

#include <cstdint>
#include <string>

namespace corvane {

// True when the stop's coordinates are numbers within -90..90 and -180..180, which can go on a
// map; other stops are listed but not written.
bool stop_is_mappable(const StopTable& table, std::int32_t i);

// How many stops of the table can go on a map: those a map source of it holds.
std::int32_t mappable_stop_count(const StopTable& table);

// Why stop i is listed but not written, for a message that names the stop before it.
std::string not_mappable_message(const StopTable& table, std::int32_t i);

// A fresh map source: the header, then the record set of each stop added, from the highest
// level down to 0. After the first failure it keeps that error and writes nothing more.
class MapSourceWriter {
  public:
    MapSourceWriter(const std::string& path, const StopTable& table, std::string type,
                    int highest_level);
    // The same with another header (see map_source_header).
    MapSourceWriter(const std::string& path, const StopTable& table, std::string type,
                    int highest_level, const std::string& header);

    // Stops with a stop type take their kind's type from kinds, or from the suggested types
    // while kinds holds none (kind_types_in_effect); a kind without a type in kinds, and every
    // stop of a block file, takes the type given to the constructor.
    void use_kind_types(const KindTypes& kinds) { kinds_ = &kind_types_in_effect(kinds); }

    // Appends the records of stop i; the stop must be mappable.
    void add(std::int32_t i);

    // Flushes and closes; the first failure of the writer's life, if any.
    Status close() { return writer_.close(); }
    bool failed() const { return writer_.failed(); }
    const Status& status() const { return writer_.status(); }

  private:
    TextWriter writer_;
    const StopTable& table_;
    std::string type_;
    int highest_level_;
    const KindTypes* kinds_ = nullptr;
};

// Replaces the map source with the header and the records of every mappable stop; kinds as
// use_kind_types takes them, none: every stop takes type.
Status write_map_source(const std::string& path, const StopTable& table, const std::string& type,
                        int highest_level, const KindTypes* kinds = nullptr);

} // namespace corvane
