/*
 * Reads a stop export from an input and gives its stops, and the lines about what was left out, to
 * a sink batch by batch. StopRows turns chunks into batches, either on a thread that reads ahead
 * or in turn with the sink, and one Delivery hands them on in both cases. The summary is filled
 * during the reading and, if that is stopped, set back to what the sink has taken. Beside this
 * stand the test whether a file is such an export and the wording of the results.
 */
#include "csv/naptan_csv_reader.h"

#include "common/chunk_input.h"
#include "csv/csv_columns.h"
#include "csv/read_ahead.h"
#include "csv/stop_rows.h"
#include "text/source_encoding.h"

namespace corvane {

namespace {

// Hands the batch's stops and lines on to the sink; then, for all but the last batch, the
// progress and the question whether to go on. False once the reading is to stop.
class Delivery {
  public:
    // Options and sink are kept by reference and must outlive the delivery.
    Delivery(const CsvReadOptions& options, StopSink& sink, std::uint64_t file_size)
        : options_(options), sink_(sink), file_size_(file_size) {}

    bool hand_on(CsvBatch& batch) {
        try {
            // Goes by used, not items.size(): items beyond it are left from an earlier, larger
            // chunk.
            for (std::size_t i = 0; i < batch.used; ++i) {
                CsvBatch::Item& item = batch.items[i];
                if (item.is_line) {
                    sink_.left_out(item.line);
                } else {
                    to_stop_record(item.stop, options_.indicator_in_label, record_);
                    sink_.stop(record_);
                }
            }
        } catch (...) {
            // An exception from the sink or the conversion ends the reading like a request to
            // stop; taken_ stays at the batch before.
            return false;
        }
        // Noted once the whole batch is handed on and before keep_going() is asked, so a stop
        // requested there still counts this batch.
        taken_ = {batch.counts, batch.misshapen, batch.bytes_read};
        // After the last batch there is nothing left to stop, so the sink is not asked and the
        // reading keeps its own outcome.
        if (batch.last)
            return true;
        sink_.progress(batch.bytes_read, file_size_);
        return sink_.keep_going();
    }

    // What the batches the sink took whole held.
    struct Taken {
        StopPointCounts counts;
        MisshapenRows misshapen;
        std::uint64_t bytes_read = 0;
    };
    const Taken& taken() const { return taken_; }

  private:
    const CsvReadOptions& options_;
    StopSink& sink_;
    std::uint64_t file_size_;
    StopRecord record_; // one for all stops: its strings keep their room
    Taken taken_;
};

// A reading stopped after a batch counts what the sink was given, not what was read ahead.
void stopped_after(CsvReadSummary& summary, const Delivery::Taken& taken) {
    // Assigns only the counts part of the summary; the other fields follow one by one.
    static_cast<StopPointCounts&>(summary) = taken.counts;
    summary.misshapen = taken.misshapen;
    summary.bytes_read = taken.bytes_read;
    summary.outcome = CsvReadOutcome::Stopped;
    summary.error.clear();
}

std::string rows(std::int64_t count) {
    return std::to_string(count) + (count == 1 ? " row" : " rows");
}

} // namespace

bool is_naptan_csv_head(std::string_view first_bytes) {
    // Left in place, the mark would be part of the first column's name, and ATCOCode there would
    // not match.
    if (first_bytes.starts_with(utf8_byte_order_mark))
        first_bytes.remove_prefix(utf8_byte_order_mark.size());
    const std::size_t line_end = first_bytes.find('\n');
    if (line_end == std::string_view::npos)
        return false; // no whole header line in these bytes
    return header_names_atco_code(first_bytes.substr(0, line_end));
}

bool starts_as_naptan_csv(ChunkInput& input) {
    std::string head(csv_head_size, '\0');
    // Cut to the bytes really read, so that a short file is not judged with zero bytes behind it.
    head.resize(read_up_to(input, head.data(), head.size()));
    // The input is put back to its start for the reading that follows; if that fails the answer is
    // false, whatever the head holds.
    return input.seek(0) && is_naptan_csv_head(head);
}

CsvReadSummary read_naptan_csv(ChunkInput& input, const CsvReadOptions& options, StopSink& sink) {
    CsvReadSummary summary;
    StopRows rows(input, options, summary);
    // The file size is copied here, after StopRows has been given the summary: a later change to
    // it would not reach the sink's progress.
    Delivery delivery(options, sink, summary.file_size);
    bool stopped = false;
    if (options.read_ahead) {
        ReadAhead ahead(rows); // its thread has ended when the block does
        for (bool last = false; !last && !stopped;) {
            CsvBatch& batch = ahead.take();
            last = batch.last;
            // hand_on() returns true for a last batch the sink took whole, so failed() is what
            // tells a reading that broke down from one that reached its end.
            stopped = !delivery.hand_on(batch) || (last && ahead.failed());
            // Comes last in the round, because the batch may be filled again once given back; last
            // was copied out for that reason.
            ahead.give_back(batch);
        }
    } else {
        CsvBatch batch;
        do {
            rows.next_chunk(batch);
            stopped = !delivery.hand_on(batch);
        } while (!stopped && !batch.last);
    }
    // By now the reading thread has ended, so nothing else writes to the summary while it is set
    // back.
    if (stopped)
        stopped_after(summary, delivery.taken());
    return summary;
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
        // Without a header no row was read as a stop, so the message carries no counts.
        return "The file is not a NaPTAN CSV export: " + summary.error + ".";
    case CsvReadOutcome::BrokenOff:
        message = "The file breaks off in the row that starts on line " +
                  std::to_string(summary.error_line) + ". The import ended there; ";
        break;
    case CsvReadOutcome::Stopped:
        message = "The import was stopped; ";
        break;
    case CsvReadOutcome::FileError:
        message = summary.error + ". The import ended there; ";
        break;
    }
    // The flag says whether the counts go on from a sentence already begun; it is false only for a
    // completed reading.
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
