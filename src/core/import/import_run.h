#pragma once

#include "import/stop_table.h"

#include <cstdint>
#include <string>

namespace corvane {

struct ImportRequest {
    std::string srcfile;
    std::string apppath;       // program folder, no trailing separator
    std::string type_box_text; // exactly as typed
};

// What an import shows and asks of the program around it. The desktop window and the
// command line each implement it.
class ImportView {
  public:
    virtual ~ImportView() = default;
    virtual void report(const std::string& message) = 0; // one message to the user
    virtual void clear_list() = 0;
    virtual void set_list_visible(bool visible) = 0;
    virtual void set_progress_frame_visible(bool visible) = 0;
    virtual void set_phase(const std::string& text) = 0;
    virtual void set_bar_visible(bool visible) = 0;
    virtual void start_timing() = 0;           // the moment time left is measured from
    virtual void progress(double percent) = 0; // bar and time left
    virtual void set_count(std::int32_t count) = 0;
    virtual void set_busy(bool busy) = 0;
    virtual void pump_events() = 0; // let pending window events run
};

enum class ImportOutcome {
    Refused,   // the type check failed: nothing was touched
    Abandoned, // a stale file could not be removed
    Completed,
};

struct ImportSummary {
    ImportOutcome outcome = ImportOutcome::Refused;
    std::int32_t stopcount = 0;
    std::int32_t mapped = 0;   // stops written to the map source
    std::int32_t failures = 0; // messages reported after the type check
    bool map_source_written = false;
    bool source_read = false; // the whole file was read
};

inline constexpr const char* temp_mp_name = "/temp.mp";
inline constexpr const char* exchange_file_name = "/bus2.gpx";

// Imports srcfile into the table and writes a fresh temp.mp in the program folder.
ImportSummary get_busdata(const ImportRequest& request, StopTable& table, ImportView& view);

} // namespace corvane
