#include "import/import_run.h"

#include "common/files.h"
#include "import/file_text.h"
#include "import/stop_blocks.h"
#include "mp/create_mp.h"
#include "mp/mp_text.h"
#include "mp/poi_type.h"
#include "mp/text_writer.h"

namespace corvane {

namespace {

// A value as a message quotes it: a damaged file can hold megabytes in one field.
std::string shortened(const std::string& value) {
    constexpr std::size_t most = 40;
    return value.size() <= most ? value : value.substr(0, most) + "...";
}

class Run {
  public:
    Run(const ImportRequest& request, StopTable& table, ImportView& view)
        : request_(request), table_(table), view_(view) {}

    ImportSummary go();

  private:
    void report(const std::string& message) {
        ++summary_.failures;
        view_.report(message);
    }
    void report_stop(std::int32_t i, const std::string& message) {
        report("Stop " + std::to_string(i) + ": " + message);
    }
    bool type_accepted();
    FileText read_source();
    void parse(std::string_view text, TextWriter& mp);
    void report_write_failure(const TextWriter& mp) {
        if (mp.failed() && !write_failure_reported_) {
            write_failure_reported_ = true;
            report(mp.status().error().message);
        }
    }

    const ImportRequest& request_;
    StopTable& table_;
    ImportView& view_;
    std::string type_;
    ImportSummary summary_;
    bool write_failure_reported_ = false;
};

bool Run::type_accepted() {
    type_ = trim_blanks(request_.type_box_text);
    switch (check_poi_type(type_)) {
    case PoiTypeCheck::NotHex:
        view_.report(not_hex_type_message(request_.type_box_text));
        return false;
    case PoiTypeCheck::Zero:
        view_.report(std::string(invalid_type_message));
        return false;
    case PoiTypeCheck::Valid:
        return true;
    }
    return false;
}

FileText Run::read_source() {
    if (plain_file_exists(request_.srcfile)) {
        view_.start_timing();
        view_.set_busy(true);
    }
    auto text = loadtext(request_.srcfile);
    view_.pump_events();
    if (!text) {
        report(text.error().message);
        return {};
    }
    summary_.source_read = true;
    return std::move(text).value();
}

void Run::parse(std::string_view text, TextWriter& mp) {
    const StopBlocks blocks(text);
    const std::int32_t n = blocks.count();
    table_.stopcount = n;
    summary_.stopcount = n;
    view_.set_count(n);
    if (Status sized = table_.resize(n); !sized)
        report(sized.error().message);
    view_.set_list_visible(false);
    view_.set_phase("Parsing data...");
    std::string common_name;
    std::vector<Error> failures;
    for (std::int32_t i = 1; i <= n; ++i) {
        if (i % 100 == 0)
            view_.progress(static_cast<double>(i) / n * 100);
        failures.clear();
        extract_block(blocks.block(i), i, table_, common_name, failures);
        for (const Error& failure : failures)
            report_stop(i, failure.message);
        view_.pump_events();
        const auto index = static_cast<std::size_t>(i);
        if (!stop_is_mappable(table_, i)) {
            report_stop(i, "latitude \"" + shortened(table_.stoplat[index]) + "\" or longitude \"" +
                               shortened(table_.stoplon[index]) +
                               "\" is not a number; the stop is left off the map");
            continue;
        }
        if (mp.failed())
            continue;
        append_record_set(mp.buffer(), type_, table_.stopname[index], table_.stoplat[index],
                          table_.stoplon[index], import_set_level);
        ++summary_.mapped;
        mp.flush_if_large();
        report_write_failure(mp);
    }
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
    view_.clear_list();
    if (Status removed = remove_file_and_wait(request_.apppath + exchange_file_name); !removed)
        report(removed.error().message);
    view_.set_progress_frame_visible(true);
    view_.start_timing();
    view_.progress(5);
    view_.set_phase("Loading file...");
    view_.set_bar_visible(true);
    const FileText text = read_source();
    TextWriter mp(mp_path, TextWriter::Mode::Replace);
    mp.write_raw(getstart_mp());
    mp.write_raw("\r\n");
    report_write_failure(mp);
    view_.set_busy(true);
    parse(text.view(), mp);
    mp.close();
    report_write_failure(mp);
    view_.set_list_visible(true);
    view_.set_busy(false);
    view_.set_progress_frame_visible(false);
    summary_.map_source_written = mp.status().ok();
    summary_.outcome = ImportOutcome::Completed;
    return summary_;
}

} // namespace

ImportSummary get_busdata(const ImportRequest& request, StopTable& table, ImportView& view) {
    return Run(request, table, view).go();
}

} // namespace corvane
