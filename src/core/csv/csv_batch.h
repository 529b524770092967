#pragma once

#include "csv/naptan_csv_reader.h"
#include "model/stop_point_record.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace corvane {

// What the rows of one chunk gave, in file order: the stops kept and the lines for the stops
// and rows left out. Its items are used again for the next chunk, so that their strings keep
// their room.
struct CsvBatch {
    struct Item {
        StopPointRecord stop;
        std::string line;
        bool is_line = false; // a line for the log, else a kept stop
    };

    // A deque, so that an item stays where it is while the batch grows.
    std::deque<Item> items;
    std::size_t used = 0;
    // How far through its file the input is at the end of this chunk (ChunkInput::progress:
    // the bytes read, or of a packed file its packed bytes).
    std::uint64_t bytes_read = 0;
    bool last = false;            // nothing follows: the reading has its outcome
    // The reading's counts up to the end of this chunk, for a reading stopped after it.
    StopPointCounts counts;
    MisshapenRows misshapen;

    Item& next() {
        if (used == items.size())
            items.emplace_back();
        return items[used++];
    }
    void drop_last() { --used; }
    void clear() {
        used = 0;
        last = false;
    }
};

} // namespace corvane
