/*
 * Renders a view and a scene into an image, and prepares the tiles, notes and texts that go with
 * it. The dots are written straight into the image's pixels first; a QPainter then lays tiles,
 * region box, drawn box, marked ring and texts over them, later ones on top. Without an index the
 * picture is plain background, and with texts off the legend, tile counts and corner texts are
 * left out. World positions become pixels through the view alone.
 */
#include "preview_picture.h"

#include "mapbuild/tiled_build.h"
#include "mp/poi_type.h"
#include "numtext/count_text.h"
#include "preview/kind_colour.h"
#include "preview/stop_raster.h"
#include "tiling/tile_plan.h"

#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <cmath>

namespace corvane::app {

namespace {

QColor colour_of(Rgb rgb) {
    // Fills the alpha byte of a QRgb: 0x123456 becomes 0xff123456.
    return QColor::fromRgb(static_cast<QRgb>(0xff000000u | rgb));
}

QString grouped(std::int64_t n) {
    return QString::fromStdString(grouped_count_text(n));
}

QString counted(std::int32_t n, const char* one, const char* many) {
    // Only 1 takes the singular; 0 takes the plural.
    return grouped(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

QRectF pixel_rect(const PreviewView& view, const WorldBox& box) {
    return QRectF(QPointF(view.pixel_x(box.left), view.pixel_y(box.top)),
                  QPointF(view.pixel_x(box.right), view.pixel_y(box.bottom)));
}

// A rectangle of pixels drawn with whole-pixel lines, the same on every machine; one far off
// the picture is cut to a little beyond it first, which QPainter's integer rectangles need.
void draw_box(QPainter& painter, const PreviewView& view, const WorldBox& box) {
    QRectF r = pixel_rect(view, box);
    const QRectF room(-10, -10, view.width + 20, view.height + 20);
    // For a picture 800 wide the cut falls at -10 and 810, so the edges it makes lie outside the
    // picture and do not show as false borders. A box wholly beyond that, or one without width or
    // height, draws nothing.
    r = r.intersected(room);
    if (r.isEmpty())
        return;
    painter.drawRect(QRect(
        QPoint(static_cast<int>(std::floor(r.left())), static_cast<int>(std::floor(r.top()))),
        QPoint(static_cast<int>(std::floor(r.right())), static_cast<int>(std::floor(r.bottom())))));
}

QFont picture_font() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void draw_legend(QPainter& painter, const PreviewScene& scene) {
    // Needs scene.index to be set; render_preview returns earlier when it is not.
    const StopIndex& index = *scene.index;
    painter.setFont(picture_font());
    const QFontMetrics metrics(painter.font());
    const int line = metrics.height() + 2;
    QStringList lines;
    std::vector<StopKind> kinds;
    for (StopKind kind : all_stop_kinds) {
        // A kind without stops gets no line. The texts and kinds are appended together, so the
        // same position in both lists is the same entry.
        if (index.count(kind) == 0)
            continue;
        QString text = legend_kind_name(kind) + QLatin1Char(' ') + grouped(index.count(kind));
        const QString& note = scene.kind_notes.at(kind_index(kind));
        if (!note.isEmpty())
            text += QStringLiteral("  ") + note;
        lines.append(text);
        kinds.push_back(kind);
    }
    if (lines.isEmpty())
        return;
    int width = 0;
    for (const QString& text : lines)
        width = std::max(width, metrics.horizontalAdvance(text));
    // The 34 is 26 pixels before the text, for the colour square and its gaps, and 8 after it.
    // Three lines of 16 pixels give a height of 56, with 4 spare above and below.
    const QRect frame(8, 8, width + 34, line * static_cast<int>(lines.size()) + 8);
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(QColor(255, 255, 255, 225));
    painter.drawRect(frame);
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const int top = frame.top() + 4 + static_cast<int>(k) * line;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour_of(kind_colour(kinds[static_cast<std::size_t>(k)])));
        painter.drawRect(QRect(frame.left() + 8, top + (line - 10) / 2, 10, 10));
        painter.setPen(QColor(30, 30, 30));
        // drawText at a point takes the baseline, not the top of the text, hence the ascent.
        painter.drawText(QPoint(frame.left() + 26, top + metrics.ascent() + 1), lines.at(k));
    }
}

// Each tile's outline, and with texts its count in its top left corner where it has room.
void draw_tiles(QPainter& painter, const PreviewView& view, const PreviewScene& scene) {
    const QColor colour(20, 120, 100);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::NoBrush);
    for (const PreviewTile& tile : scene.tiles)
        draw_box(painter, view, project(tile.box));
    if (!scene.texts)
        return;
    painter.setFont(picture_font());
    const QFontMetrics metrics(painter.font());
    // A second pass, after all outlines, so that no neighbour's outline crosses a count.
    for (const PreviewTile& tile : scene.tiles) {
        const QRectF area = pixel_rect(view, project(tile.box));
        const QString text =
            QLocale(QLocale::English).toString(static_cast<qulonglong>(tile.stops));
        const QRect label(static_cast<int>(std::floor(area.left())) + 3,
                          static_cast<int>(std::floor(area.top())) + 3,
                          metrics.horizontalAdvance(text) + 6, metrics.height() + 2);
        // Leaves at least 3 pixels on each side of the label: one 40 pixels wide needs a tile at
        // least 46 wide on screen. Zooming in therefore brings out more counts.
        if (label.width() + 6 > area.width() || label.height() + 6 > area.height())
            continue;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 200));
        painter.drawRect(label);
        painter.setPen(colour);
        painter.drawText(label, Qt::AlignCenter, text);
    }
}

void draw_corner_text(QPainter& painter, const PreviewView& view, const QString& text, int row) {
    painter.setFont(picture_font());
    const QFontMetrics metrics(painter.font());
    const int w = metrics.horizontalAdvance(text) + 12;
    const int h = metrics.height() + 4;
    // Rows stack upwards from the bottom right corner. With h = 20, row 0 starts 28 pixels above
    // the bottom edge and row 1 starts 52 above it, which leaves 4 between the frames and 8 below
    // the lowest.
    const QRect frame(view.width - w - 8, view.height - (h + 4) * (row + 1) - 4, w, h);
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(QColor(255, 255, 255, 225));
    painter.drawRect(frame);
    painter.setPen(QColor(30, 30, 30));
    painter.drawText(frame, Qt::AlignCenter, text);
}

} // namespace

QString legend_kind_name(StopKind kind) {
    const QString name = QString::fromLatin1(kind_name(kind));
    // Only the first letter changes, and an empty name stays empty.
    return name.left(1).toUpper() + name.mid(1);
}

std::vector<PreviewTile> preview_tiles(const StopTable& table, std::int32_t placed,
                                       const TileChoice& choice) {
    std::vector<PreviewTile> tiles;
    // Also keeps a negative number from the cast to std::size_t below, where it would become a
    // huge count.
    if (placed <= 0)
        return tiles;
    const std::size_t count = tile_count_for(choice, static_cast<std::size_t>(placed),
                                             default_tile_stops, usable_processors());
    for (const TileArea& area : plan_tiles(table, count))
        tiles.push_back(
            {GeoBox{area.min_lat, area.min_lon, area.max_lat, area.max_lon}, area.stop_count});
    return tiles;
}

std::array<QString, 7> kind_notes(const KindTypes& types, const std::string& type_box_text) {
    std::array<QString, 7> notes;
    if (types.empty())
        return notes;
    const Result<std::string> box_type = poi_type(type_box_text);
    for (StopKind kind : all_stop_kinds) {
        // A box text that poi_type does not accept counts as no type at all, so stop_poi_type gets
        // an empty string and no error is shown here.
        const std::string& type =
            stop_poi_type(kind, types, box_type ? box_type.value() : std::string());
        // A kind without a type keeps its empty note, for which draw_legend adds nothing.
        if (!type.empty())
            notes.at(kind_index(kind)) = QStringLiteral("type ") + QString::fromStdString(type);
    }
    return notes;
}

QString off_map_text(std::int32_t stops) {
    return counted(stops, "stop without a position", "stops without a position");
}

QString outside_text(std::int32_t stops) {
    return counted(stops, "stop outside the region", "stops outside the region");
}

QImage render_preview(const PreviewView& view, const PreviewScene& scene) {
    // A view of zero width or height still gives an image of one pixel, since a QImage without
    // size has no pixels for the canvas to point at.
    QImage image(std::max(1, view.width), std::max(1, view.height), QImage::Format_RGB32);
    // The canvas writes into the image's own memory, so it is valid only while the image lives.
    // Its last value is the row length in 32-bit pixels, not bytes.
    const PixelCanvas canvas{reinterpret_cast<std::uint32_t*>(image.bits()), image.width(),
                             image.height(), image.bytesPerLine() / 4};
    // A new QImage holds undefined pixels, so the fill comes before everything else, even the
    // early return.
    fill_canvas(canvas, preview_background);
    if (!scene.index)
        return image;
    // A region that leaves out none of the stops shown greys none: no second pass.
    const bool greyed = scene.marks && scene.marks->outside_count > 0;
    draw_stops(canvas, *scene.index, view, greyed ? &scene.marks->outside : nullptr);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    draw_tiles(painter, view, scene);
    if (scene.region_box) {
        painter.setPen(QPen(QColor(40, 40, 40), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        draw_box(painter, view, project(*scene.region_box));
    }
    if (scene.drawing) {
        painter.setPen(QPen(QColor(0, 90, 200), 1));
        painter.setBrush(QColor(0, 90, 200, 40));
        draw_box(painter, view, *scene.drawing);
    }
    if (scene.marked) {
        // floor, not a bare cast, which rounds towards zero: -0.5 must go to pixel -1, not 0.
        const QPoint centre(static_cast<int>(std::floor(view.pixel_x(scene.marked->x))),
                            static_cast<int>(std::floor(view.pixel_y(scene.marked->y))));
        painter.setBrush(Qt::NoBrush);
        // The wide white ring under the thin black one keeps the mark visible on light and dark
        // dots alike.
        painter.setPen(QPen(Qt::white, 3));
        painter.drawEllipse(centre, 9, 9);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawEllipse(centre, 9, 9);
    }
    if (!scene.texts)
        return image;
    draw_legend(painter, scene);
    // Counts only the texts drawn, so the outside text moves down to the bottom row when every
    // stop has a position.
    int row = 0;
    if (scene.index->off_map() > 0)
        draw_corner_text(painter, view, off_map_text(scene.index->off_map()), row++);
    if (scene.marks && scene.marks->outside_count > 0)
        draw_corner_text(painter, view, outside_text(scene.marks->outside_count), row++);
    return image;
}

} // namespace corvane::app
