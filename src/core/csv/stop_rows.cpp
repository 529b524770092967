/*
 * Turns chunks of CSV bytes into stops or message lines in a batch. next_chunk() reads a buffer
 * and feeds it to the splitter, which hands rows back to row(): the first becomes the header,
 * later ones are decoded by fill() and passed to the sorter, whose callbacks set fate_ for row()
 * to act on. batch_ must point at the current batch throughout, as the callbacks write through it.
 * Once ended_ is set, a further call reads nothing and gives a last batch without items.
 */
#include "csv/stop_rows.h"

#include "common/ascii.h"
#include "common/chunk_input.h"
#include "text/source_encoding.h"

#include <algorithm>
#include <array>
#include <utility>

namespace corvane {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> older_status_codes = {{
    {"ACT", "active"},
    {"DEL", "inactive"},
    {"PEN", "pending"},
}};

} // namespace

// The sorter may refer to own_grid_, so that member has to stay declared before it. The buffer is
// at least as long as the byte order mark: a chunk_size of 1 still gives 3 bytes, room for the
// whole mark in one read.
StopRows::StopRows(ChunkInput& input, const CsvReadOptions& options, CsvReadSummary& summary)
    : input_(input), summary_(summary),
      sorter_(options.all_stops, options.region,
              options.grid_converter != nullptr ? *options.grid_converter : own_grid_, summary,
              *this),
      buffer_(std::max<std::size_t>(options.chunk_size, utf8_byte_order_mark.size())) {
    summary_.file_size = input_.progress_total();
}

void StopRows::next_chunk(CsvBatch& batch) {
    batch.clear();
    batch_ = &batch;
    read_chunk(batch);
    // Running totals up to this chunk, not the chunk's own share. They are copied so that whoever
    // takes the batch need not read summary_ while another thread fills the next one.
    batch.counts = summary_;
    batch.misshapen = summary_.misshapen;
}

void StopRows::read_chunk(CsvBatch& batch) {
    if (ended_)
        return end(batch);
    const long count = input_.read(buffer_.data(), buffer_.size());
    if (count < 0) {
        summary_.outcome = CsvReadOutcome::FileError;
        summary_.error = input_.error();
        return end(batch);
    }
    if (count == 0) {
        // This comes before the checks below because it can hand over a last row without a line
        // end, which may be the header or settle the outcome as BrokenOff.
        splitter_.finish(*this);
        if (splitter_.ended_in_quotes()) {
            summary_.outcome = CsvReadOutcome::BrokenOff;
            summary_.error_line = splitter_.open_row_line();
        }
        if (!have_header_ && summary_.outcome == CsvReadOutcome::Completed) {
            summary_.outcome = CsvReadOutcome::NoHeader;
            summary_.error = "no header line";
        }
        return end(batch);
    }
    std::string_view bytes(buffer_.data(), static_cast<std::size_t>(count));
    if (first_chunk_ && bytes.starts_with(utf8_byte_order_mark))
        bytes.remove_prefix(utf8_byte_order_mark.size());
    first_chunk_ = false;
    summary_.bytes_read += static_cast<std::uint64_t>(count);
    batch.bytes_read = input_.progress(summary_.bytes_read);
    if (!splitter_.feed(bytes, *this))
        end(batch);
}

void StopRows::end(CsvBatch& batch) {
    ended_ = true;
    batch.last = true;
    batch.bytes_read = input_.progress(summary_.bytes_read);
}

bool StopRows::header(const CsvRow& row) {
    have_header_ = true;
    columns_ = CsvColumns::of_header(row);
    if (!columns_.has(CsvColumn::AtcoCode)) {
        summary_.outcome = CsvReadOutcome::NoHeader;
        summary_.error = "no ATCOCode column in the header";
        return false;
    }
    splitter_.keep_columns(columns_.kept());
    return true;
}

bool StopRows::row(const CsvRow& row) {
    if (!have_header_)
        return header(row);
    if (row.fields != columns_.count()) {
        // With 10 header columns, a last row of 6 fields and no line end counts as cut off. The
        // same row with a line end, or an unended one of 12 fields, is misshapen, and an unended
        // row with all 10 goes on to the sorter.
        if (splitter_.last_row_unended() && row.fields < columns_.count()) {
            summary_.outcome = CsvReadOutcome::BrokenOff;
            summary_.error_line = row.line;
            return true;
        }
        ++summary_.misshapen.count;
        if (summary_.misshapen.first_lines.size() < left_out_examples)
            summary_.misshapen.first_lines.push_back(row.line);
        CsvBatch::Item& item = batch_->next();
        item.is_line = true;
        item.line = misshapen_row_message(row.line, row.fields, columns_.count());
        return true;
    }
    CsvBatch::Item& item = batch_->next();
    item.is_line = false;
    fill(row, item.stop);
    // When sort() calls neither kept() nor left_out(), this starting value stands and the item is
    // taken back, so a stop outside the region leaves no item in the batch.
    fate_ = Fate::OutsideRegion;
    sorter_.sort(item.stop);
    if (fate_ == Fate::OutsideRegion)
        batch_->drop_last();
    return true;
}

void StopRows::left_out(const StopPointRecord& stop, LeftOutReason reason,
                        const std::string& detail) {
    fate_ = Fate::LeftOut;
    CsvBatch::Item& item = batch_->items[batch_->used - 1]; // the row's own item
    item.is_line = true;
    item.line = stop_left_out_message(stop, reason, detail);
}

// Every byte that is not part of well-formed UTF-8 is a Windows-1252 character: the rule of
// every reader (text/source_encoding.h).
void StopRows::fill(const CsvRow& row, StopPointRecord& stop) const {
    stop.clear();
    const auto take = [&](CsvColumn column, std::string& out) {
        if (columns_.has(column))
            append_decoded(out, row.field(columns_.index(column)), SourceEncoding::Utf8);
    };
    take(CsvColumn::AtcoCode, stop.atco_code);
    take(CsvColumn::NaptanCode, stop.naptan_code);
    take(CsvColumn::CommonName, stop.common_name);
    take(CsvColumn::Street, stop.street);
    take(CsvColumn::Indicator, stop.indicator);
    take(CsvColumn::Landmark, stop.landmark);
    take(CsvColumn::StopType, stop.stop_type);
    take(CsvColumn::AdministrativeAreaCode, stop.administrative_area);
    take(CsvColumn::Status, stop.status);
    // Set from the text as read, before the codes are replaced below: "act" and "Active" both
    // become "active", while a status not in the table stays as written.
    stop.has_status = !stop.status.empty();
    // The older exports' codes, as the StopPoint documents of today write them, so that a stop
    // has the same details whichever export it came from.
    for (const auto& [code, word] : older_status_codes)
        if (equal_ignoring_ascii_case(stop.status, code) ||
            equal_ignoring_ascii_case(stop.status, word))
            stop.status = word;
    take(CsvColumn::Longitude, stop.longitude);
    take(CsvColumn::Latitude, stop.latitude);
    take(CsvColumn::Easting, stop.easting);
    take(CsvColumn::Northing, stop.northing);
    take(CsvColumn::GridType, stop.grid_type);
    // The CSV export names the grids by a letter.
    if (equal_ignoring_ascii_case(stop.grid_type, "U"))
        stop.grid_type = "UKOS";
    else if (equal_ignoring_ascii_case(stop.grid_type, "I"))
        stop.grid_type = "IrishOS";
}

} // namespace corvane
