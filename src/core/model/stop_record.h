#pragma once

#include "common/result.h"
#include "model/stop_details.h"
#include "model/stop_table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// One stop as a reader hands it on, decoded to UTF-8: what the stop table holds of it and,
// from a format that has them (NaPTAN 2.x StopPoints), its details.
struct StopRecord {
    std::string lat; // the coordinate texts, trimmed as the table holds them
    std::string lon;
    std::string label; // stop_label, with the indicator when the user wants it
    // How a message names the stop: its AtcoCode (or "(no AtcoCode)") in a StopPoint
    // document; empty in a block file, where its block number names it (made into a text only
    // for a message: most stops never need one).
    std::string name;
    std::int32_t number = 0;
    std::string name_in_messages() const { return name.empty() ? std::to_string(number) : name; }
    // Fields that could not be read; the stop is kept with those fields empty.
    std::vector<Error> problems;

    // The fields below, and the table's stoptype and indicator. The texts point into the
    // reader's own copy of the stop, valid during the call that hands the record on.
    bool has_details = false;
    std::string_view stop_type;
    std::string_view indicator;
    std::string_view atco_code;
    std::string_view naptan_code;
    std::string_view landmark;
    std::string_view administrative_area;
    std::string_view status;
    bool coordinates_from_grid = false;
};

// What a reader of stops calls, on the reader's calling thread, in file order. Every format
// has its reader behind this one interface; the import run is the sink. The region is the
// reader's option: a stop outside it never reaches the sink.
class StopSink {
  public:
    virtual ~StopSink() = default;
    // From a reader that knows how many stops the file holds before it hands on the first
    // (it has the whole text): that count, -1 for an empty text.
    virtual void counted(std::int32_t /*stops*/) {}
    // A stop that is kept. The sink may take the texts of the table's columns out of it (the
    // reader fills every field afresh for the next stop). Must not throw.
    virtual void stop(StopRecord& stop) = 0;
    // A stop that is left out, as one line for a log.
    virtual void left_out(const std::string& /*line*/) {}
    // How far the reading is: done of total (bytes, or stops once they are counted).
    virtual void progress(std::uint64_t /*done*/, std::uint64_t /*total*/) {}
    // Asked between stops or chunks; false ends the reading.
    virtual bool keep_going() { return true; }
};

// Puts the stop into entry i of the tables: into an entry the table already has (a table
// sized for the count), or appended as the next one. The texts of the table's columns are
// moved out of the record, the details copied from where they point: half a million stops
// are not copied twice.
void put_stop(StopTable& table, StopDetails& details, std::int32_t i, StopRecord& stop);

} // namespace corvane
