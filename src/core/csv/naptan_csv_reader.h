#pragma once

#include "model/stop_point_record.h"
#include "model/stop_record.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class ChunkInput;
class GridConverter;
class RegionFilter;

struct CsvReadOptions {
    bool all_stops = false;           // keep stops whose Status is not active
    std::size_t chunk_size = 1 << 20; // bytes read at a time
    // Turns grid references into coordinates; when none is given, the reading makes its own.
    GridConverter* grid_converter = nullptr;
    const RegionFilter* region = nullptr; // the stops the user wants; none keeps all
    bool indicator_in_label = false;      // each label ends with the stop's indicator
    // A thread of the reading's own reads and splits the next chunks while the sink takes the
    // stops of the last one; without it the calling thread does both in turn. The sink gets
    // every call on the calling thread, in file order, either way.
    bool read_ahead = true;
};

enum class CsvReadOutcome {
    Completed,
    NoHeader,  // no header line naming an ATCOCode column: error says what the file lacks
    BrokenOff, // the file ends inside a quoted field or part-way through its last row
    Stopped,   // keep_going() returned false or the sink threw
    FileError, // the input could not be read; the message is in error
};

// Rows whose field count is not the header's: each is left out and told with its line.
struct MisshapenRows {
    std::int64_t count = 0;
    std::vector<std::int64_t> first_lines; // at most left_out_examples
};

struct CsvReadSummary : StopPointCounts {
    CsvReadOutcome outcome = CsvReadOutcome::Completed;
    MisshapenRows misshapen;
    std::string error;
    std::int64_t error_line = 0; // for BrokenOff: the line the unfinished row starts on
    std::uint64_t bytes_read = 0;
    std::uint64_t file_size = 0;
};

// True when the first line of these bytes (after a UTF-8 byte order mark) is the header of a
// NaPTAN CSV export: one of its fields is ATCOCode, in any letter case.
bool is_naptan_csv_head(std::string_view first_bytes);

// The same for the start of an input, which is read again from its first byte afterwards
// (false when it cannot be).
inline constexpr std::size_t csv_head_size = 64 * 1024;
bool starts_as_naptan_csv(ChunkInput& input);

// Reads the stops of a NaPTAN CSV export (Stops.csv) chunk by chunk and hands each kept one
// to the sink as a record, as the StopPoint reader does: the columns are found by their
// names in the header, in any order and letter case; every byte that is not part of
// well-formed UTF-8 is a Windows-1252 character; a Status of the older codes ACT, DEL and PEN
// is read as active, inactive and pending (any letter case, as the words); the Status filter, the
// grid conversion and the region are those of every stop point (StopPointSorter). A row with the
// wrong number of fields is left out with its line, and the rows after it are read.
CsvReadSummary read_naptan_csv(ChunkInput& input, const CsvReadOptions& options, StopSink& sink);

// The one message that sums up a reading, in English.
std::string csv_summary_message(const CsvReadSummary& summary);

// The line for one row left out for its field count.
std::string misshapen_row_message(std::int64_t line, std::size_t fields, std::size_t header_fields);

} // namespace corvane
