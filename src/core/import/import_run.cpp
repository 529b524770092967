#include "import/import_run.h"

#include "blocks/block_reader.h"
#include "blocks/stop_blocks.h"
#include "common/chunk_input.h"
#include "common/file_text.h"
#include "common/files.h"
#include "csv/naptan_csv_reader.h"
#include "import/export_source.h"
#include "import/stop_import.h"
#include "mp/map_source_writer.h"
#include "mp/mp_text.h"
#include "mp/poi_type.h"
#include "naptan/document_head.h"
#include "naptan/stop_point_start.h"
#include "naptan/stop_table_filler.h"

#include <cstdio>
#include <optional>

namespace corvane {

namespace {

// The options of the request that every reader streaming its stops takes.
template <typename Options> Options streamed_read_options(const ImportRequest& request) {
    Options options;
    options.all_stops = request.all_stops;
    options.region = &request.road.region;
    options.indicator_in_label = request.road.indicator;
    return options;
}

class Run {
  public:
    Run(const ImportRequest& request, StopTable& table, StopDetails& details, ImportEvents& events)
        : request_(request), table_(table), details_(details), events_(events) {}

    ImportSummary go();

  private:
    void report(const std::string& message) {
        ++summary_.failures;
        events_.problem(message);
    }
    bool type_accepted();
    bool read_source(FileText& text); // false once the program is ending
    bool read_unpacked(FileText& text);
    void check_rest_of_archive(const StopPointReadSummary& read);
    bool read_blocks(std::string_view file, StopImport& import);
    enum class StopPointRead { Done, Abandoned, HasStopMarker };
    StopPointRead read_stop_point_document(const std::string& mp_path);
    void read_csv_export(ChunkInput& input, const std::string& mp_path);
    // The summary of a reader that streams its stops (StopPoints, CSV), once it has ended
    // without being stopped; read_whole: it came to the end of the file.
    void end_streamed_read(MapSourceWriter& mp, StopImport& import, const StopPointCounts& read,
                           bool read_whole);
    // What a reader that streams its stops fills: the map source and the pipeline into the
    // table and the details, which start afresh with the columns of a StopPoint export.
    struct StreamedImport {
        StreamedImport(const std::string& mp_path, Run& run)
            : mp(mp_path, run.table_, run.type_, import_set_level) {
            mp.use_kind_types(run.request_.road.kind_types);
            start_stop_point_tables(run.table_, run.details_);
            import.emplace(run.table_, run.details_, mp, run.events_, StopReporting::SummedUp);
        }
        MapSourceWriter mp;
        std::optional<StopImport> import;
    };

    const ImportRequest& request_;
    StopTable& table_;
    StopDetails& details_;
    ImportEvents& events_;
    std::string type_;
    ImportSummary summary_;
    ExportSource source_;
};

bool Run::type_accepted() {
    auto type = poi_type(request_.type_box_text);
    if (!type) {
        events_.problem(type.error().message);
        return false;
    }
    type_ = std::move(type).value();
    return true;
}

bool Run::read_source(FileText& text) {
    if (plain_file_exists(request_.srcfile))
        events_.phase(ImportPhase::Reading, 0);
    if (source_.packing != Packing::None)
        return read_unpacked(text);
    auto read = loadtext(request_.srcfile);
    if (!events_.keep_going())
        return false;
    if (!read) {
        report(read.error().message);
    } else {
        summary_.source_read = true;
        text = std::move(read).value();
    }
    return true;
}

// A packed file's bytes, up to any damage: the block reader keeps the stops before it.
bool Run::read_unpacked(FileText& text) {
    if (!source_.input) {
        report(source_.error);
        summary_.source_read = source_.no_member;
        return events_.keep_going();
    }
    InputText all;
    if (source_.input->seek(0))
        all = read_all(*source_.input);
    else
        all.error = source_.input->error();
    if (!events_.keep_going())
        return false;
    text = std::move(all.text);
    if (!all.error.empty()) {
        // The blocks before the damage are the file's; the one it broke off in is not whole.
        text.set_length(whole_blocks_length(text.view()));
        report(all.error + ". The import ended there; the stops before it are read.");
    } else {
        summary_.source_read = true;
    }
    return true;
}

// A document that broke off inside a packed file may have met the damage of the file first:
// the rest is unpacked to tell the user so.
void Run::check_rest_of_archive(const StopPointReadSummary& read) {
    if (source_.packed == nullptr || (read.outcome != StopPointReadOutcome::NotWellFormed &&
                                      read.outcome != StopPointReadOutcome::NotNaptan))
        return;
    if (Status rest = source_.packed->check_rest(); !rest)
        report(rest.error().message + ".");
}

// The stops of a block file: the reader counts them in the whole text, then hands on those
// the region keeps.
bool Run::read_blocks(std::string_view file, StopImport& import) {
    BlockReadOptions options;
    options.region = &request_.road.region;
    const BlockReadSummary read = read_stop_blocks(file, options, import);
    summary_.holds_no_stops = summary_.source_read && read.count <= 0;
    summary_.left_out = read.outside_region;
    summary_.mapped = import.mapped();
    if (read.stopped) {
        summary_.stopcount = read.count;
        return false;
    }
    import.finish();
    summary_.stopcount = table_.stopcount;
    return true;
}

// Reading and parsing are one pass here, so the run goes to Parsing at once; the count is
// known at the end. Problems are summed up in one message after the run has finished.
void Run::end_streamed_read(MapSourceWriter& mp, StopImport& import, const StopPointCounts& read,
                            bool read_whole) {
    mp.close();
    import.report_write_failure();
    summary_.failures += import.failures();
    summary_.stop_points = true;
    summary_.stopcount = table_.stopcount;
    summary_.mapped = import.mapped();
    summary_.left_out = static_cast<std::int32_t>(read.outside_region);
    summary_.source_read = read_whole;
    summary_.holds_no_stops = summary_.source_read && read.read == 0;
    summary_.map_source_written = mp.status().ok();
    summary_.outcome = ImportOutcome::Completed;
    events_.phase(ImportPhase::Finished, summary_.stopcount);
}

Run::StopPointRead Run::read_stop_point_document(const std::string& mp_path) {
    const auto options = streamed_read_options<StopPointReadOptions>(request_);
    events_.phase(ImportPhase::Reading, 0);
    events_.phase(ImportPhase::Parsing, 0);
    StreamedImport streamed(mp_path, *this);
    MapSourceWriter& mp = streamed.mp;
    StopImport& import = *streamed.import;
    StopPointReadSummary read;
    // The input the format was told from, which is there whenever the format is StopPoints.
    if (source_.input && source_.input->seek(0)) {
        read = read_stop_points_to(*source_.input, options, import);
    } else {
        read.outcome = StopPointReadOutcome::FileError;
        read.error = source_.input ? source_.input->error() : source_.error;
    }
    if (read.outcome == StopPointReadOutcome::StopMarkerFound)
        return StopPointRead::HasStopMarker;
    if (read.outcome == StopPointReadOutcome::Stopped)
        return StopPointRead::Abandoned;
    end_streamed_read(mp, import, read, read.outcome == StopPointReadOutcome::Completed);
    const std::string message = stop_point_import_message(read, import.off_the_map());
    check_rest_of_archive(read);
    // Any stop the reader could not use, inside the region or outside it, is worth a look.
    const bool clean = summary_.source_read && read.all_usable() && read.stop_blocks == 0 &&
                       import.off_the_map() == 0;
    // "0 stops read: 0 imported." would only say again what the caller says of such a file.
    if (summary_.holds_no_stops)
        return StopPointRead::Done;
    if (clean)
        events_.problem(message);
    else
        report(message);
    return StopPointRead::Done;
}

// A NaPTAN CSV export is read as a StopPoint document is: streamed, its stops with the
// StopPoint columns and details, the stops left out summed up in one message at the end.
void Run::read_csv_export(ChunkInput& input, const std::string& mp_path) {
    const auto options = streamed_read_options<CsvReadOptions>(request_);
    events_.phase(ImportPhase::Reading, 0);
    events_.phase(ImportPhase::Parsing, 0);
    StreamedImport streamed(mp_path, *this);
    MapSourceWriter& mp = streamed.mp;
    StopImport& import = *streamed.import;
    const CsvReadSummary read = read_naptan_csv(input, options, import);
    if (read.outcome == CsvReadOutcome::Stopped)
        return;
    end_streamed_read(mp, import, read, read.outcome == CsvReadOutcome::Completed);
    if (summary_.holds_no_stops)
        return;
    std::string message = csv_summary_message(read);
    message += off_the_map_message(import.off_the_map());
    if (summary_.source_read && read.all_usable() && read.misshapen.count == 0 &&
        import.off_the_map() == 0)
        events_.problem(message);
    else
        report(message);
}

ImportSummary Run::go() {
    if (!type_accepted())
        return summary_;
    summary_.outcome = ImportOutcome::Abandoned;
    const std::string mp_path = request_.apppath + temp_mp_name;
    if (Status removed = remove_file_and_wait(mp_path); !removed) {
        report(removed.error().message);
        return summary_;
    }
    events_.phase(ImportPhase::Cleaning, 0);
    if (Status removed = remove_file_and_wait(request_.apppath + exchange_file_name); !removed)
        report(removed.error().message);
    events_.phase(ImportPhase::Loading, 0);
    if (!events_.keep_going())
        return summary_;
    events_.progress(loading_percent);
    // Only a plain file is looked into: opening a FIFO would wait for a writer. What it holds
    // is told by its content, not by its name.
    ExportFormat format = ExportFormat::StopBlocks;
    if (plain_file_exists(request_.srcfile)) {
        source_ = open_export(request_.srcfile);
        if (!source_.notice.empty())
            events_.notice(source_.notice);
        if (source_.input)
            format = export_format_of(*source_.input);
    }
    if (format == ExportFormat::NaptanCsv) {
        read_csv_export(*source_.input, mp_path);
        return summary_;
    }
    if (format == ExportFormat::StopPoints) {
        switch (read_stop_point_document(mp_path)) {
        case StopPointRead::Done:
        case StopPointRead::Abandoned:
            return summary_;
        case StopPointRead::HasStopMarker:
            break; // the block reader starts over, with a fresh map source
        }
    }
    details_.reset();
    FileText text;
    if (!read_source(text))
        return summary_;
    // "<Stop>" blocks at the start and StopPoints further on: the StopPoints are the export's.
    if (format == ExportFormat::StopBlocksUnlessStopPoints &&
        first_stop_point_start(text.view()) != std::string_view::npos) {
        text = FileText();
        switch (read_stop_point_document(mp_path)) {
        case StopPointRead::Done:
        case StopPointRead::Abandoned:
            return summary_;
        case StopPointRead::HasStopMarker:
            // The StopPoint tags lay in comments or CDATA: the blocks are the export's.
            details_.reset();
            if (!read_source(text))
                return summary_;
            break;
        }
    }
    MapSourceWriter mp(mp_path, table_, type_, import_set_level);
    mp.use_kind_types(request_.road.kind_types);
    StopImport import(table_, details_, mp, events_, StopReporting::EachStop);
    import.report_write_failure();
    const bool read = read_blocks(text.view(), import);
    if (read) {
        mp.close();
        import.report_write_failure();
    }
    summary_.failures += import.failures();
    if (!read)
        return summary_;
    summary_.map_source_written = mp.status().ok();
    summary_.outcome = ImportOutcome::Completed;
    events_.phase(ImportPhase::Finished, summary_.stopcount);
    return summary_;
}

} // namespace

ImportSummary get_busdata(const ImportRequest& request, StopTable& table, StopDetails& details,
                          ImportEvents& events) {
    return Run(request, table, details, events).go();
}

ImportSummary get_busdata(const ImportRequest& request, StopTable& table, ImportEvents& events) {
    StopDetails details;
    return get_busdata(request, table, details, events);
}

std::string no_stops_message(std::string_view file_name) {
    return std::string(file_name) + " holds no NaPTAN stops.";
}

void remove_map_source(const std::string& apppath) {
    std::remove((apppath + temp_mp_name).c_str());
}

} // namespace corvane
