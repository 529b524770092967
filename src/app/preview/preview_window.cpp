/*
 * Lays out the window's buttons, status line and canvas, and keeps the canvas's scene in step with
 * the session. The scene holds the addresses of index_ and marks_, so new contents assigned to
 * them reach the canvas without a new pointer; scene_changed then tells it to follow. show_table
 * fills the index before anything else, because the region marks, the tiles and mark consult its
 * counts. What the user does on the canvas leaves as the signals stop_chosen and region_box_drawn;
 * the session is only read here.
 */
#include "preview_window.h"

#include "preview_canvas.h"

#include "preview/device_label.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace corvane::app {

namespace {

// The button refuses the focus so that a click on it leaves the keyboard with the canvas, where +
// and - are handled. name becomes the object name by which the widget can be found.
QPushButton* tool_button(QWidget* parent, const QString& caption, const char* name) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

const QString size_key = QStringLiteral("preview/size");

} // namespace

// session and files are kept as references and must outlive the window. The program folder comes
// as bytes, so decodeName turns it into text by the file system's encoding.
PreviewWindow::PreviewWindow(const Session& session, FileDialogs& files,
                             std::function<std::string()> type_box, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), files_(files), type_box_(std::move(type_box)),
      size_file_(QFile::decodeName(QByteArray::fromStdString(session.apppath())) +
                 QStringLiteral("/corvane-preview.ini")) {
    setObjectName(QStringLiteral("preview"));
    setWindowTitle(QStringLiteral("Map Preview"));

    fit_ = tool_button(this, QStringLiteral("Fit"), "fit");
    auto* zoom_in = tool_button(this, QStringLiteral("+"), "zoom_in");
    auto* zoom_out = tool_button(this, QStringLiteral("-"), "zoom_out");
    draw_region_ = tool_button(this, QStringLiteral("Draw region"), "draw_region");
    draw_region_->setCheckable(true);
    tiles_ = tool_button(this, QStringLiteral("Tiles"), "tiles");
    tiles_->setCheckable(true);
    save_image_ = tool_button(this, QStringLiteral("Save Image..."), "save_image");
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    canvas_ = new PreviewCanvas(this);
    // The address stays good for the window's whole life: show_table and clear assign a new
    // StopIndex into the same member.
    canvas_->scene().index = &index_;
    setFocusProxy(canvas_); // + and - work as soon as the window is active

    auto* tools = new QHBoxLayout;
    for (QPushButton* button : {fit_, zoom_in, zoom_out, draw_region_, tiles_, save_image_})
        tools->addWidget(button);
    tools->addWidget(status_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(tools);
    layout->addWidget(canvas_, 1);

    connect(fit_, &QPushButton::clicked, canvas_, &PreviewCanvas::fit);
    connect(zoom_in, &QPushButton::clicked, canvas_, [this] { canvas_->zoom_by(2); });
    connect(zoom_out, &QPushButton::clicked, canvas_, [this] { canvas_->zoom_by(0.5); });
    connect(draw_region_, &QPushButton::toggled, canvas_, &PreviewCanvas::set_drawing_region);
    // The result can be dropped, as save_image itself puts a failed write on the status line.
    connect(save_image_, &QPushButton::clicked, this, [this] { (void)save_image(); });
    connect(tiles_, &QPushButton::toggled, this, &PreviewWindow::plan_tiles);
    connect(canvas_, &PreviewCanvas::stop_hovered, this,
            [this](std::int32_t stop) { status_->setText(stop_text(stop)); });
    connect(canvas_, &PreviewCanvas::stop_clicked, this, &PreviewWindow::stop_chosen);
    connect(canvas_, &PreviewCanvas::box_drawn, this, &PreviewWindow::box_drawn);

    // Without a kept entry toSize gives -1 by -1, which is not valid; a kept 0 by 700 is valid but
    // empty. Both open at 1000 by 720.
    const QSize kept = QSettings(size_file_, QSettings::IniFormat).value(size_key).toSize();
    resize(kept.isValid() && !kept.isEmpty() ? kept : QSize(1000, 720));
    // Gives the scene its marks pointer and region box. The index is still empty here, so the
    // table is not read.
    region_changed();
}

// By the time QWidget's destructor hides the window, hideEvent of this class is no longer called,
// so a window deleted while open has its size kept here. One already hidden had it kept by
// hideEvent.
PreviewWindow::~PreviewWindow() {
    if (isVisible())
        keep_size();
}

// The index comes first: region_changed tests its counts and plan_tiles passes on its number of
// placed stops. The mark is dropped because a stop number of the old table may mean another stop
// in the new one.
void PreviewWindow::show_table() {
    index_ = StopIndex(session_.table());
    marked_stop_ = 0;
    canvas_->scene().marked.reset();
    refresh_notes();
    region_changed();
    plan_tiles();
    canvas_->fit();
}

// Reads nothing from the table, so it can run while an import fills it. The tiles are emptied
// directly because plan_tiles would hand the table to preview_tiles while "Tiles" is pressed.
void PreviewWindow::clear() {
    index_ = StopIndex();
    canvas_->scene().tiles.clear();
    marks_ = RegionMarks();
    marked_stop_ = 0;
    canvas_->scene().marked.reset();
    status_->clear();
    canvas_->scene_changed();
}

// The status line goes back to the marked stop, in place of one the mouse was over; with no mark,
// stop_text(0) empties it.
void PreviewWindow::settings_changed() {
    refresh_notes();
    plan_tiles();
    status_->setText(stop_text(marked_stop_));
}

// Runs for both states of the button: when it is up the list stays empty, and scene_changed lets
// the old tiles disappear.
void PreviewWindow::plan_tiles() {
    std::vector<PreviewTile>& tiles = canvas_->scene().tiles;
    tiles.clear();
    if (tiles_->isChecked())
        tiles = preview_tiles(session_.table(), index_.placed(), session_.road().tiles);
    canvas_->scene_changed();
}

void PreviewWindow::region_changed() {
    const RegionFilter& region = session_.road().region;
    // An empty index means there is no table to read yet. Stops off the map count too: 0 placed
    // and 12 off the map still go through mark_outside.
    marks_ = index_.placed() + index_.off_map() > 0
                 ? mark_outside(session_.table(), session_.details(), region)
                 : RegionMarks();
    canvas_->scene().marks = &marks_;
    canvas_->scene().region_box = region.box();
    canvas_->scene_changed();
}

// marked_stop_ and the scene's ring are reset first and set together, so marked_stop_ is 0
// whenever there is no ring. A stop without a position thus ends up unmarked, with an empty status
// line, and the view does not move.
void PreviewWindow::mark(std::int32_t stop, bool centre) {
    marked_stop_ = 0;
    canvas_->scene().marked.reset();
    const std::optional<WorldPoint> place =
        index_.placed() > 0 ? stop_position(session_.table(), stop) : std::nullopt;
    if (place) {
        marked_stop_ = stop;
        canvas_->scene().marked = place;
        if (centre)
            canvas_->centre_on(*place);
    }
    status_->setText(stop_text(marked_stop_));
    canvas_->scene_changed();
}

QString PreviewWindow::stop_text(std::int32_t stop) const {
    const StopTable& table = session_.table();
    // Stops count from 1. The smaller of count and capacity is the limit: with a count of 500 and
    // a capacity of 300, stop 301 gives an empty text.
    if (stop < 1 || stop > std::min(table.stopcount, table.capacity()))
        return {};
    const auto entry = static_cast<std::size_t>(stop);
    QString text = QString::fromStdString(
        device_label(table.stopname[entry], session_.settings().mixed_case_labels));
    const StopDetails& details = session_.details();
    // The details may hold fewer entries than the table, so the size is tested before the entry is
    // read.
    if (entry < details.size() && !details.atco_code[entry].empty()) {
        // A string_view need not end in a NUL, so the text below is made from pointer and length.
        const std::string_view atco = details.atco_code[entry];
        text += QStringLiteral("   ") +
                QString::fromUtf8(atco.data(), static_cast<qsizetype>(atco.size()));
    }
    if (table.has_details())
        text += QStringLiteral("   ") + legend_kind_name(stop_kind_of(table.stop_type_code(stop)));
    return text;
}

bool PreviewWindow::save_image() {
    const std::optional<QString> path =
        files_.save_file(this, QStringLiteral("stops.png"), QStringLiteral("PNG images (*.png)"));
    if (!path)
        return false;
    // The format is named, so the file holds a PNG whatever ending the user typed.
    if (!canvas_->picture().save(*path, "PNG")) {
        status_->setText(QStringLiteral("Could not write ") + *path);
        return false;
    }
    return true;
}

// Closing the window hides it without necessarily deleting it, so the size is kept at this point
// as well as in the destructor.
void PreviewWindow::hideEvent(QHideEvent* event) {
    keep_size();
    QWidget::hideEvent(event);
}

// The type box is read anew on each call, since its text may have changed. An empty function
// counts as an empty box; calling it would throw. The scene is not redrawn here: show_table and
// settings_changed go on to calls that do so.
void PreviewWindow::refresh_notes() {
    canvas_->scene().kind_notes =
        kind_notes(session_.road().kind_types, type_box_ ? type_box_() : std::string());
}

// size() leaves out the window frame, as does the resize in the constructor, so the window does
// not grow from one start to the next.
void PreviewWindow::keep_size() const {
    QSettings settings(size_file_, QSettings::IniFormat);
    settings.setValue(size_key, size());
}

// Releasing the button also ends the canvas's drawing mode through toggled, so one press gives one
// box. The session's region is not changed here; the signal's receiver has to do that and then
// call region_changed.
void PreviewWindow::box_drawn(const WorldBox& box) {
    draw_region_->setChecked(false);
    emit region_box_drawn(unproject(box));
}

} // namespace corvane::app
