#pragma once

#include "import/import_events.h"
#include "seams/seams.h"

#include <QElapsedTimer>

class QLabel;
class QTreeView;
class QWidget;

namespace corvane::app {

class ProgressFrame;
class StopListModel;

// What the import shows in the main window: the stop list, the count, the progress frame
// and the busy pointer.
class WindowImportView : public ImportEvents {
  public:
    struct Parts {
        QWidget& window;
        QTreeView& stop_list;
        StopListModel& model;
        ProgressFrame& frame;
        QLabel& count_label;
        QLabel& notice_label;
    };

    // Window events run at most this often while stops are read, so a national file stays
    // fast while the window still repaints and the bar moves.
    static constexpr qint64 pump_interval_ms = 50;

    WindowImportView(Parts parts, Seams seams);

    // Set once the window has been closed; the run stops at its next chance to let events run.
    void abandon() { abandoned_ = true; }
    // The Cancel button of the progress frame: the run stops at its next chance to let
    // events run, and what it read is dropped.
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    // After a cancelled run: the window shows no stops, as before the first import.
    void show_no_import();
    // A finding of the run in the band across the top, kept until the next run starts; a text
    // too long for the band is cut in the middle, whole in its tooltip.
    void show_notice(const QString& text);

    void phase(ImportPhase phase, std::int32_t stopcount) override;
    void progress(double percent) override;
    void problem(const std::string& message) override;
    bool keep_going() override;

  private:
    void show_caption(ImportPhase phase);

    Parts parts_;
    Seams seams_;
    double t0_ = 0;
    QElapsedTimer since_pump_;
    bool abandoned_ = false;
    bool cancelled_ = false;
    // The loading caption waits for the first figure, so the frame is first painted as the
    // last run left it.
    bool loading_caption_due_ = false;
};

} // namespace corvane::app
