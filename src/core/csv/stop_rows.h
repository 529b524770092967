#pragma once

#include "csv/csv_batch.h"
#include "csv/csv_columns.h"
#include "csv/csv_rows.h"
#include "csv/naptan_csv_reader.h"
#include "geo/grid_converter.h"
#include "model/stop_point_sorter.h"

#include <vector>

namespace corvane {

class ChunkInput;

// The rows of a NaPTAN CSV export made into stop points, one chunk of the input at a time:
// the header's columns found, each row's fields decoded into a stop point and sorted by the
// rule of every stop point (StopPointSorter), the rows with the wrong field count told. It
// counts into the summary; the stops and lines go into the batch of each chunk.
class StopRows : private CsvRowHandler, private StopPointReceiver {
  public:
    StopRows(ChunkInput& input, const CsvReadOptions& options, CsvReadSummary& summary);

    // Reads the next chunk into the batch (emptied first). The batch is the last once the input
    // is at its end or the reading has its outcome in the summary.
    void next_chunk(CsvBatch& batch);

  private:
    void read_chunk(CsvBatch& batch);
    bool row(const CsvRow& row) override;
    bool header(const CsvRow& row);
    void fill(const CsvRow& row, StopPointRecord& stop) const;
    void kept(const StopPointRecord&) override { fate_ = Fate::Kept; }
    void left_out(const StopPointRecord& stop, LeftOutReason reason,
                  const std::string& detail) override;
    void end(CsvBatch& batch);

    ChunkInput& input_;
    CsvReadSummary& summary_;
    GridConverter own_grid_;
    StopPointSorter sorter_;
    CsvRowSplitter splitter_;
    CsvColumns columns_;
    std::vector<char> buffer_;
    CsvBatch* batch_ = nullptr; // the one being filled
    bool first_chunk_ = true;
    bool have_header_ = false;
    bool ended_ = false; // the outcome is settled
    enum class Fate { OutsideRegion, Kept, LeftOut };
    Fate fate_ = Fate::OutsideRegion;
};

} // namespace corvane
