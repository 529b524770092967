#pragma once

#include "import/import_events.h"
#include "seams/seams.h"

class QLabel;
class QTreeView;
class QWidget;

namespace corvane::app {

class ProgressFrame;
class StopListModel;

// What the import shows in the main window: the stop list, the count, the progress frame
// and the busy pointer. Its calls run on the window's thread; an import job hands them over
// from the thread the run is on.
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

    WindowImportView(Parts parts, Seams seams);

    // Before a run's job starts: no Cancel of an earlier run counts. (The run waits for its
    // Cleaning phase to be shown, which empties the list, before it touches the table.)
    void starting();
    // The Cancel button of the progress frame was clicked during the run: what it read is
    // dropped. (The job is told to stop; this remembers why it stopped.)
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
    // In the band across the top, without a box.
    void notice(const std::string& message) override;
    // The job answers this for the run, from a flag that Cancel and closing set.
    bool keep_going() override { return true; }

  private:
    void show_caption(ImportPhase phase);

    Parts parts_;
    Seams seams_;
    double t0_ = 0;
    bool cancelled_ = false;
    // The loading caption waits for the first figure, so the frame is first painted as the
    // last run left it.
    bool loading_caption_due_ = false;
};

} // namespace corvane::app
