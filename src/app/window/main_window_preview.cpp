// File > "Map Preview..." and what ties the preview to the main window: the stop list's
// current stop both ways, the table after each import, and the region.
#include "main_window.h"

#include "stop_list_model.h"
#include "window_controls.h"

#include "preview/preview_window.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTreeView>

namespace corvane::app {

void MainWindow::show_preview() {
    if (!preview_) {
        preview_ = new PreviewWindow(
            session_, seams_.files, [this] { return controls_->text1->text().toStdString(); },
            this);
        // The list shows the table exactly while the table may be read: the preview follows.
        connect(stop_model_, &StopListModel::modelReset, preview_, [this] {
            if (stop_model_->rowCount() > 0)
                preview_->show_table();
            else
                preview_->clear();
        });
        connect(controls_->lv1_0->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &MainWindow::list_current_changed);
        connect(preview_, &PreviewWindow::stop_chosen, this, &MainWindow::choose_stop_in_list);
        connect(preview_, &PreviewWindow::region_box_drawn, this, &MainWindow::set_region_box);
        if (stop_model_->rowCount() > 0)
            preview_->show_table();
        list_current_changed();
    }
    preview_->show();
    preview_->raise();
    preview_->activateWindow();
}

void MainWindow::list_current_changed() {
    if (!preview_)
        return;
    const QModelIndex current = controls_->lv1_0->currentIndex();
    const std::int32_t stop = current.isValid() ? stop_model_->stop_at(current.row()) : 0;
    if (choosing_from_preview_)
        return; // the stop the user clicked on the preview is already marked there
    preview_->show_stop(stop);
}

void MainWindow::choose_stop_in_list(std::int32_t stop) {
    const int shown_at = stop_model_->row_of(stop);
    if (shown_at < 0)
        return;
    const QModelIndex row = stop_model_->index(shown_at, 0);
    choosing_from_preview_ = true;
    controls_->lv1_0->setCurrentIndex(row);
    controls_->lv1_0->scrollTo(row);
    choosing_from_preview_ = false;
    preview_->mark_stop(stop);
}

} // namespace corvane::app
