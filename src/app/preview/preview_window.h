#pragma once

#include "preview/region_marks.h"
#include "preview/stop_index.h"
#include "seams/file_dialogs.h"
#include "session/session.h"

#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace corvane::app {

class PreviewCanvas;

// File > "Map Preview...": every stop of the open export at its place, coloured by kind, in a
// window of its own beside the main window. It reads the session's table only when told the
// table is there to read (show_table), as the stop list does, and keeps an index of the stop
// positions, no copy of the table. Its size is kept in corvane-preview.ini in the program
// folder.
class PreviewWindow : public QWidget {
    Q_OBJECT

  public:
    // type_box: the text of the main window's type box, the POI type of stops whose kind has
    // none of its own.
    PreviewWindow(const Session& session, FileDialogs& files, std::function<std::string()> type_box,
                  QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // The stop table holds an import's stops (after the run) or none (while a run fills it).
    void show_table();
    void clear();
    // The region of the session's road settings changed: the greyed stops and the box follow.
    void region_changed();
    // The settings changed (the labels' case, the tiles): what the preview shows of them
    // follows.
    void settings_changed();
    // The tiles the next Create IMG cuts the table into, drawn while "Tiles" is pressed.
    void plan_tiles();
    // The stop list's current stop: marked, and the view centred on it; 0 marks none.
    void show_stop(std::int32_t stop) { mark(stop, true); }
    // The same without moving the view: the stop clicked on the preview.
    void mark_stop(std::int32_t stop) { mark(stop, false); }
    // The stop shown on the status line: its label as the device shows it, its ATCO code and
    // its kind; empty for 0.
    QString stop_text(std::int32_t stop) const;
    // Save Image...: the view as a PNG at a path the file dialog gives; false when none was
    // given or it could not be written (then said on the status line).
    bool save_image();

    PreviewCanvas* canvas() const { return canvas_; }
    const StopIndex& index() const { return index_; }
    const RegionMarks& marks() const { return marks_; }
    std::int32_t marked_stop() const { return marked_stop_; }
    QLabel* status_line() const { return status_; }
    QPushButton* fit_button() const { return fit_; }
    QPushButton* draw_region_button() const { return draw_region_; }
    QPushButton* save_image_button() const { return save_image_; }
    QPushButton* tiles_button() const { return tiles_; }

  signals:
    // A click on a stop.
    void stop_chosen(std::int32_t stop);
    // A box drawn with the mouse, as the region's box.
    void region_box_drawn(const GeoBox& box);

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    void mark(std::int32_t stop, bool centre);
    void refresh_notes();
    void keep_size() const;
    void box_drawn(const WorldBox& box);

    const Session& session_;
    FileDialogs& files_;
    std::function<std::string()> type_box_;
    QString size_file_;
    StopIndex index_;
    RegionMarks marks_;
    std::int32_t marked_stop_ = 0;
    PreviewCanvas* canvas_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* fit_ = nullptr;
    QPushButton* draw_region_ = nullptr;
    QPushButton* save_image_ = nullptr;
    QPushButton* tiles_ = nullptr;
};

} // namespace corvane::app
