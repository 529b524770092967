#include "csv/naptan_csv_reader.h"

#include "common/ascii.h"
#include "common/chunk_input.h"
#include "csv/csv_columns.h"
#include "csv/csv_rows.h"
#include "geo/grid_converter.h"
#include "model/stop_point_sorter.h"
#include "text/source_encoding.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace corvane {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> older_status_codes = {{
    {"ACT", "active"},
    {"DEL", "inactive"},
    {"PEN", "pending"},
}};

// Every byte that is not part of well-formed UTF-8 is a Windows-1252 character: the rule of
// every reader (text/source_encoding.h).
void decode(std::string& out, std::string_view raw) {
    append_decoded(out, raw, SourceEncoding::Utf8);
}

class Reading : private CsvRowHandler, private StopPointReceiver {
  public:
    Reading(ChunkInput& input, const CsvReadOptions& options, StopSink& sink)
        : input_(input), options_(options), sink_(sink),
          sorter_(options.all_stops, options.region,
                  options.grid_converter != nullptr ? *options.grid_converter : own_grid_, summary_,
                  *this) {}

    CsvReadSummary go();

  private:
    bool row(const CsvRow& row) override;
    bool header(const CsvRow& row);
    void fill(const CsvRow& row);
    void kept(const StopPointRecord& stop) override {
        to_stop_record(stop, options_.indicator_in_label, record_);
        sink_.stop(record_);
    }
    void left_out(const StopPointRecord& stop, LeftOutReason reason,
                  const std::string& detail) override {
        sink_.left_out(stop_left_out_message(stop, reason, detail));
    }
    void end_with(CsvReadOutcome outcome, std::string error = {}) {
        summary_.outcome = outcome;
        summary_.error = std::move(error);
    }

    ChunkInput& input_;
    const CsvReadOptions& options_;
    StopSink& sink_;
    CsvReadSummary summary_;
    GridConverter own_grid_;
    StopPointSorter sorter_;
    CsvRowSplitter splitter_;
    CsvColumns columns_;
    bool have_header_ = false;
    bool ended_ = false;   // the outcome is settled: the rows after this are not read
    StopPointRecord stop_; // one for all rows: its strings keep their room
    StopRecord record_;
};

CsvReadSummary Reading::go() {
    summary_.file_size = input_.size();
    std::vector<char> buffer(std::max<std::size_t>(options_.chunk_size, byte_order_mark.size()));
    bool first = true;
    for (;;) {
        const long count = input_.read(buffer.data(), buffer.size());
        if (count < 0) {
            end_with(CsvReadOutcome::FileError, input_.error());
            return summary_;
        }
        if (count == 0)
            break;
        std::string_view bytes(buffer.data(), static_cast<std::size_t>(count));
        if (first && bytes.starts_with(byte_order_mark))
            bytes.remove_prefix(byte_order_mark.size());
        first = false;
        summary_.bytes_read += static_cast<std::uint64_t>(count);
        if (!splitter_.feed(bytes, *this))
            return summary_;
        sink_.progress(summary_.bytes_read, summary_.file_size);
        if (!sink_.keep_going()) {
            end_with(CsvReadOutcome::Stopped);
            return summary_;
        }
    }
    if (!splitter_.finish(*this))
        return summary_;
    if (splitter_.ended_in_quotes()) {
        summary_.outcome = CsvReadOutcome::BrokenOff;
        summary_.error_line = splitter_.open_row_line();
    }
    if (!have_header_ && summary_.outcome == CsvReadOutcome::Completed)
        end_with(CsvReadOutcome::NoHeader, "no header line");
    return summary_;
}

bool Reading::header(const CsvRow& row) {
    have_header_ = true;
    columns_ = CsvColumns::of_header(row);
    if (!columns_.has(CsvColumn::AtcoCode)) {
        end_with(CsvReadOutcome::NoHeader, "no ATCOCode column in the header");
        return false;
    }
    splitter_.keep_columns(columns_.kept());
    return true;
}

bool Reading::row(const CsvRow& row) {
    if (!have_header_)
        return header(row);
    if (row.fields != columns_.count()) {
        if (splitter_.last_row_unended() && row.fields < columns_.count()) {
            summary_.outcome = CsvReadOutcome::BrokenOff;
            summary_.error_line = row.line;
            return true;
        }
        ++summary_.misshapen.count;
        if (summary_.misshapen.first_lines.size() < left_out_examples)
            summary_.misshapen.first_lines.push_back(row.line);
        try {
            sink_.left_out(misshapen_row_message(row.line, row.fields, columns_.count()));
        } catch (...) {
            end_with(CsvReadOutcome::Stopped);
            return false;
        }
        return true;
    }
    fill(row);
    const bool active = !stop_.has_status || stop_.status == "active";
    try {
        sorter_.sort(stop_, active);
    } catch (...) {
        end_with(CsvReadOutcome::Stopped);
        return false;
    }
    return true;
}

void Reading::fill(const CsvRow& row) {
    stop_.clear();
    const auto take = [&](CsvColumn column, std::string& out) {
        if (columns_.has(column))
            decode(out, row.field(columns_.index(column)));
    };
    take(CsvColumn::AtcoCode, stop_.atco_code);
    take(CsvColumn::NaptanCode, stop_.naptan_code);
    take(CsvColumn::CommonName, stop_.common_name);
    take(CsvColumn::Street, stop_.street);
    take(CsvColumn::Indicator, stop_.indicator);
    take(CsvColumn::Landmark, stop_.landmark);
    take(CsvColumn::StopType, stop_.stop_type);
    take(CsvColumn::AdministrativeAreaCode, stop_.administrative_area);
    take(CsvColumn::Status, stop_.status);
    stop_.has_status = !stop_.status.empty();
    // The older exports' codes, as the StopPoint documents of today write them, so that a stop
    // has the same details whichever export it came from.
    for (const auto& [code, word] : older_status_codes)
        if (equal_ignoring_ascii_case(stop_.status, code) ||
            equal_ignoring_ascii_case(stop_.status, word))
            stop_.status = word;
    take(CsvColumn::Longitude, stop_.longitude);
    take(CsvColumn::Latitude, stop_.latitude);
    take(CsvColumn::Easting, stop_.easting);
    take(CsvColumn::Northing, stop_.northing);
    take(CsvColumn::GridType, stop_.grid_type);
    // The CSV export names the grids by a letter.
    if (equal_ignoring_ascii_case(stop_.grid_type, "U"))
        stop_.grid_type = "UKOS";
    else if (equal_ignoring_ascii_case(stop_.grid_type, "I"))
        stop_.grid_type = "IrishOS";
}

std::string rows(std::int64_t count) {
    return std::to_string(count) + (count == 1 ? " row" : " rows");
}

} // namespace

bool is_naptan_csv_head(std::string_view first_bytes) {
    if (first_bytes.starts_with(byte_order_mark))
        first_bytes.remove_prefix(byte_order_mark.size());
    const std::size_t line_end = first_bytes.find('\n');
    if (line_end == std::string_view::npos)
        return false; // no whole header line in these bytes
    return header_names_atco_code(first_bytes.substr(0, line_end));
}

bool starts_as_naptan_csv(ChunkInput& input) {
    std::string head(csv_head_size, '\0');
    std::size_t size = 0;
    while (size < head.size()) {
        const long count = input.read(head.data() + size, head.size() - size);
        if (count <= 0)
            break;
        size += static_cast<std::size_t>(count);
    }
    head.resize(size);
    return input.seek(0) && is_naptan_csv_head(head);
}

CsvReadSummary read_naptan_csv(ChunkInput& input, const CsvReadOptions& options, StopSink& sink) {
    return Reading(input, options, sink).go();
}

std::string misshapen_row_message(std::int64_t line, std::size_t fields,
                                  std::size_t header_fields) {
    return "Line " + std::to_string(line) + " left out: it has " + std::to_string(fields) +
           (fields == 1 ? " field" : " fields") + ", the header " + std::to_string(header_fields);
}

std::string csv_summary_message(const CsvReadSummary& summary) {
    std::string message;
    switch (summary.outcome) {
    case CsvReadOutcome::Completed:
        break;
    case CsvReadOutcome::NoHeader:
        return "The file is not a NaPTAN CSV export: " + summary.error + ".";
    case CsvReadOutcome::BrokenOff:
        message = "The file breaks off in the row that starts on line " +
                  std::to_string(summary.error_line) + ". The import ended there; ";
        break;
    case CsvReadOutcome::Stopped:
        message = "The import was stopped; ";
        break;
    case CsvReadOutcome::FileError:
        message = summary.error + ". ";
        break;
    }
    message += stop_point_counts_message(summary, !message.empty());
    const MisshapenRows& misshapen = summary.misshapen;
    if (misshapen.count > 0) {
        message += ' ' + rows(misshapen.count) + " with a number of fields other than the " +
                   "header's " + (misshapen.count == 1 ? "was" : "were") + " left out (line";
        message += misshapen.first_lines.size() == 1 ? " " : "s ";
        for (std::size_t i = 0; i < misshapen.first_lines.size(); ++i)
            message += (i == 0 ? "" : ", ") + std::to_string(misshapen.first_lines[i]);
        if (misshapen.count > static_cast<std::int64_t>(misshapen.first_lines.size()))
            message += ", ...";
        message += ").";
    }
    return message;
}

} // namespace corvane
