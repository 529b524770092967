#pragma once

#include "model/region_filter.h"
#include "model/stop_record.h"

#include <cstdint>
#include <string_view>

namespace corvane {

struct BlockReadOptions {
    const RegionFilter* region = nullptr; // none keeps every stop
};

struct BlockReadSummary {
    std::int32_t count = -1;         // the blocks of the file; -1 for an empty text
    std::int32_t kept = 0;           // handed to StopSink::stop
    std::int32_t outside_region = 0; // blocks outside the region: only counted
    bool stopped = false;            // keep_going() said no
};

// Reads the older export of <Stop> blocks, the whole file text as it was read, in its own
// encoding. The sink hears the count first, then each block the region keeps, named by its
// block number; every 100 blocks it is asked whether to go on and then told the progress,
// and it is asked again after each stop it receives.
BlockReadSummary read_stop_blocks(std::string_view file, const BlockReadOptions& options,
                                  StopSink& sink);

} // namespace corvane
