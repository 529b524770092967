#include "window_import_view.h"

#include "progress_frame.h"
#include "stop_list_model.h"

#include "import/time_left.h"
#include "numtext/number_text.h"
#include "seams/busy_pointer.h"

#include <QLabel>
#include <QTreeView>

namespace corvane::app {

WindowImportView::WindowImportView(Parts parts, Seams seams) : parts_(parts), seams_(seams) {}

void WindowImportView::report(const std::string& message) {
    seams_.messages.inform(&parts_.window, QString::fromStdString(message));
}

void WindowImportView::clear_list() {
    parts_.model.clear();
}

void WindowImportView::set_list_visible(bool visible) {
    // The rows appear in one go once the table is complete.
    if (visible)
        parts_.model.show_table();
    parts_.stop_list.setVisible(visible);
}

void WindowImportView::set_progress_frame_visible(bool visible) {
    parts_.frame.setVisible(visible);
    if (visible) {
        parts_.frame.raise();
        // A new run shows its frame at the first chance, however recent the last pump was.
        since_pump_.invalidate();
    }
}

void WindowImportView::set_phase(const std::string& text) {
    parts_.frame.set_phase(QString::fromStdString(text));
}

void WindowImportView::set_bar_visible(bool visible) {
    parts_.frame.barvis(visible);
}

void WindowImportView::start_timing() {
    t0_ = seams_.clock.seconds();
}

void WindowImportView::progress(double percent) {
    pump_events();
    parts_.frame.show_bar(percent);
    const TimeLeft left = time_left(seams_.clock.seconds() - t0_, percent);
    parts_.frame.show_time_left(QString::fromStdString(left.text));
}

void WindowImportView::set_count(std::int32_t count) {
    parts_.count_label.setText(QString::fromStdString(classic_number_text(count)));
}

void WindowImportView::set_busy(bool busy) {
    if (busy)
        busyon();
    else
        busyoff();
}

void WindowImportView::pump_events() {
    if (abandoned_)
        throw ImportAbandoned{};
    if (since_pump_.isValid() && since_pump_.elapsed() < pump_interval_ms)
        return;
    seams_.events.pump();
    since_pump_.start();
    if (abandoned_)
        throw ImportAbandoned{};
}

} // namespace corvane::app
