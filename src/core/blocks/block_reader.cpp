/*
 * Walks the blocks of a file in order and hands the sink a filled record for each one the region
 * keeps. The encoding is detected once and used for every block. The sink steers the loop through
 * keep_going; a stop returns the counts reached so far.
 */
#include "blocks/block_reader.h"

#include "blocks/block_place.h"
#include "blocks/stop_blocks.h"
#include "text/source_encoding.h"

namespace corvane {

BlockReadSummary read_stop_blocks(std::string_view file, const BlockReadOptions& options,
                                  StopSink& sink) {
    const SourceFormat format = detect_source_format(file);
    const StopBlocks blocks(file.substr(format.text_start));
    BlockReadSummary summary;
    const std::int32_t n = blocks.count();
    summary.count = n;
    sink.counted(n);
    const RegionFilter* region = options.region;
    const bool by_region = region != nullptr && region->active();
    StopRecord stop; // one for all blocks: its strings keep their room
    for (std::int32_t i = 1; i <= n; ++i) {
        // With 250 blocks progress is told at 100 and 200, before that block is read, and counts
        // left-out blocks too.
        if (i % 100 == 0) {
            if (!sink.keep_going()) {
                summary.stopped = true;
                return summary;
            }
            sink.progress(static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(n));
        }
        const std::string_view block = blocks.block(i);
        // Only the fields the region looks at are taken out of a block it leaves out.
        if (by_region && !region->keeps(block_place(block, *region))) {
            ++summary.outside_region;
            continue;
        }
        read_block(block, format.encoding, stop);
        // The number is the position in the file: if blocks 1 and 2 are left out, the first stop
        // handed over is number 3.
        stop.number = i;
        ++summary.kept;
        sink.stop(stop);
        if (!sink.keep_going()) {
            summary.stopped = true;
            return summary;
        }
    }
    return summary;
}

} // namespace corvane
