/*
 * Turns the events of an import run into changes to the main window's widgets. The phases share
 * t0_, the moment the time estimates are measured from, and loading_caption_due_, which Loading
 * sets and the first progress() after it clears. The list is hidden when parsing starts and comes
 * back at Finished, or through show_no_import() after a cancelled run; both also call busyoff()
 * and hide the progress frame.
 */
#include "window_import_view.h"

#include "progress_frame.h"
#include "stop_list_model.h"

#include "numtext/number_text.h"
#include "numtext/time_left.h"
#include "seams/busy_pointer.h"

#include <QLabel>
#include <QTreeView>

namespace corvane::app {

WindowImportView::WindowImportView(Parts parts, Seams seams) : parts_(parts), seams_(seams) {}

void WindowImportView::starting() {
    cancelled_ = false;
}

void WindowImportView::phase(ImportPhase phase, std::int32_t stopcount) {
    switch (phase) {
    case ImportPhase::Cleaning:
        parts_.model.clear();
        parts_.notice_label.clear();
        parts_.notice_label.setToolTip(QString());
        break;
    case ImportPhase::Loading:
        parts_.frame.start(ProgressFrame::Clock::TimeLeft);
        t0_ = seams_.clock.seconds();
        loading_caption_due_ = true;
        break;
    case ImportPhase::Reading:
        // Measured afresh, so the time spent loading does not count in the estimates for reading.
        t0_ = seams_.clock.seconds();
        busyon();
        break;
    case ImportPhase::Parsing:
        busyon();
        parts_.count_label.setText(QString::fromStdString(classic_number_text(stopcount)));
        parts_.stop_list.setVisible(false);
        show_caption(phase);
        break;
    case ImportPhase::Finished:
        // A region, or a StopPoint document that knows its count only now: the stops kept.
        parts_.count_label.setText(QString::fromStdString(classic_number_text(stopcount)));
        // The rows appear in one go once the table is complete.
        parts_.model.show_table();
        parts_.stop_list.setVisible(true);
        busyoff();
        parts_.frame.setVisible(false);
        break;
    }
}

void WindowImportView::show_caption(ImportPhase phase) {
    const std::string_view caption = phase_caption(phase);
    parts_.frame.set_phase(
        QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void WindowImportView::progress(double percent) {
    parts_.frame.show_bar(percent);
    const TimeLeft left = time_left(seams_.clock.seconds() - t0_, percent);
    parts_.frame.show_time_left(QString::fromStdString(left.text));
    if (loading_caption_due_) {
        // Cleared at once, so only the first figure after Loading sets this caption and shows the
        // bar; a later figure leaves the caption that Parsing has set.
        loading_caption_due_ = false;
        show_caption(ImportPhase::Loading);
        parts_.frame.barvis(true);
    }
}

void WindowImportView::problem(const std::string& message) {
    seams_.messages.inform(&parts_.window, QString::fromStdString(message));
}

void WindowImportView::notice(const std::string& message) {
    show_notice(QString::fromStdString(message));
}

void WindowImportView::show_notice(const QString& text) {
    QLabel& label = parts_.notice_label;
    // The cut is worked out once, in the label's own font and for its width at this moment; the
    // label holds only the cut text afterwards, so the whole text has to be kept elsewhere.
    label.setText(
        label.fontMetrics().elidedText(text, Qt::ElideMiddle, label.contentsRect().width()));
    label.setToolTip(text);
}

void WindowImportView::show_no_import() {
    parts_.model.clear();
    parts_.stop_list.setVisible(true);
    parts_.count_label.setText(QStringLiteral("0"));
    parts_.frame.setVisible(false);
    busyoff();
}

} // namespace corvane::app
