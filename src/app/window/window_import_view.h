#pragma once

#include "import/import_run.h"
#include "seams/seams.h"

#include <QElapsedTimer>

class QLabel;
class QTreeView;
class QWidget;

namespace corvane::app {

class ProgressFrame;
class StopListModel;

// Thrown out of the running import when the main window has been closed meanwhile: the
// program ends, so the rest of the run is abandoned.
struct ImportAbandoned {};

// What the import shows in the main window.
class WindowImportView : public ImportView {
  public:
    struct Parts {
        QWidget& window;
        QTreeView& stop_list;
        StopListModel& model;
        ProgressFrame& frame;
        QLabel& count_label;
    };

    // Window events run at most this often while stops are read, so a national file stays
    // fast while the window still repaints and the bar moves.
    static constexpr qint64 pump_interval_ms = 50;

    WindowImportView(Parts parts, Seams seams);

    // Set once the window has been closed; the next pump leaves the run.
    void abandon() { abandoned_ = true; }

    void report(const std::string& message) override;
    void clear_list() override;
    void set_list_visible(bool visible) override;
    void set_progress_frame_visible(bool visible) override;
    void set_phase(const std::string& text) override;
    void set_bar_visible(bool visible) override;
    void start_timing() override;
    void progress(double percent) override;
    void set_count(std::int32_t count) override;
    void set_busy(bool busy) override;
    void pump_events() override;

  private:
    Parts parts_;
    Seams seams_;
    double t0_ = 0;
    QElapsedTimer since_pump_;
    bool abandoned_ = false;
};

} // namespace corvane::app
