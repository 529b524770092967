// File > "Map Preview...": the window, its mouse and keys, and what ties it to the main
// window (the stop list both ways, the table after each import, the region).
#include "modal.h"
#include "window_fixture.h"

#include "preview/drawn_box.h"
#include "preview/kind_colour.h"
#include "preview_canvas.h"
#include "preview_window.h"
#include "settings/region_dialog.h"

#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTreeView>
#include <QWheelEvent>

namespace corvane::app::testing {

namespace {

const QString fixture_file = QStringLiteral(CORVANE_PREVIEW_DATA "/stops.xml");
// Stops of the fixture by their place in the file.
constexpr std::int32_t cafe_lane = 3, ferry = 8, airport = 9;

void send_mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons,
                      modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

void drag(QWidget* widget, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
    send_mouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    send_mouse(widget, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton, modifiers);
    send_mouse(widget, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
    send_mouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
}

} // namespace

class PreviewWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void opens_from_the_file_menu_and_with_ctrl_m();
    void is_resizable_and_keeps_its_size();
    void draws_the_open_export_and_follows_each_import();
    void hovering_a_stop_shows_its_label_as_on_the_device();
    void a_click_selects_the_stop_in_the_list_and_the_list_centres_the_preview();
    void drag_wheel_keys_and_fit_move_the_view();
    void a_drawn_box_becomes_the_region();
    void save_image_writes_the_view_as_png();
    void tiles_shows_the_tiles_of_the_next_build();

  private:
    // Started with the fixture open and the preview shown at a fixed size.
    static PreviewWindow* open_preview(WindowFixture& fixture) {
        fixture.start();
        fixture.open_through_dialog(fixture_file);
        if (fixture.window->stop_list_model().rowCount() != 14)
            return nullptr;
        fixture.window->show_preview();
        PreviewWindow* preview = fixture.window->preview();
        preview->resize(800, 600);
        if (!QTest::qWaitForWindowExposed(preview))
            return nullptr;
        preview->canvas()->fit();
        shown_table = &fixture.window->stop_table();
        return preview;
    }
    // Where the stop's dot is drawn now.
    static QPoint pixel_of(const PreviewWindow& preview, std::int32_t stop) {
        const PreviewView& view = preview.canvas()->view();
        const WorldPoint p = *stop_position(*shown_table, stop);
        return {static_cast<int>(std::floor(view.pixel_x(p.x))),
                static_cast<int>(std::floor(view.pixel_y(p.y)))};
    }
    static inline const StopTable* shown_table = nullptr;
};

void PreviewWindowTest::opens_from_the_file_menu_and_with_ctrl_m() {
    WindowFixture fixture;
    fixture.start();
    QVERIFY(!fixture.window->preview());
    fixture.window->menu().map_preview()->trigger();
    PreviewWindow* preview = fixture.window->preview();
    QVERIFY(preview);
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    QCOMPARE(preview->windowTitle(), QStringLiteral("Map Preview"));
    QVERIFY(preview->isWindow());
    // A window of its own, not a dialog that holds the main window up.
    QVERIFY(!preview->isModal());
    preview->close();
    QVERIFY(!preview->isVisible());

    fixture.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fixture.window.get()));
    QTest::keyClick(fixture.window.get(), Qt::Key_M, Qt::ControlModifier);
    QVERIFY(preview->isVisible());
    QCOMPARE(fixture.window->preview(), preview); // the same window again
}

void PreviewWindowTest::is_resizable_and_keeps_its_size() {
    QSize kept;
    test_support::RemovableTemporaryDir home;
    {
        WindowFixture fixture;
        fixture.window = std::make_unique<MainWindow>(fixture.seams.seams(), home.path());
        fixture.window->show();
        fixture.window->show_preview();
        PreviewWindow* preview = fixture.window->preview();
        QVERIFY(preview->minimumSize() != preview->maximumSize());
        preview->resize(731, 517);
        QTRY_COMPARE(preview->size(), QSize(731, 517));
        kept = preview->size();
        preview->close();
        fixture.window->close();
    }
    QVERIFY(QFile::exists(home.filePath(QStringLiteral("corvane-preview.ini"))));
    WindowFixture next;
    next.window = std::make_unique<MainWindow>(next.seams.seams(), home.path());
    next.window->show();
    next.window->show_preview();
    QCOMPARE(next.window->preview()->size(), kept);
}

void PreviewWindowTest::draws_the_open_export_and_follows_each_import() {
    // Opened before any import: no stops, then those of each import as it ends.
    WindowFixture fixture;
    fixture.start();
    fixture.window->show_preview();
    PreviewWindow* preview = fixture.window->preview();
    QCOMPARE(preview->index().placed(), 0);
    fixture.open_through_dialog(fixture_file);
    QCOMPARE(preview->index().placed(), 13);
    QCOMPARE(preview->index().off_map(), 1);
    QCOMPARE(preview->index().count(StopKind::Bus), 6);
    // The whole export is in view at first.
    const PreviewView& view = preview->canvas()->view();
    const WorldBox bounds = preview->index().bounds();
    QVERIFY(view.pixel_x(bounds.left) >= 0 && view.pixel_x(bounds.right) <= view.width);
    QVERIFY(view.pixel_y(bounds.top) >= 0 && view.pixel_y(bounds.bottom) <= view.height);
    // The picture shows the stops in their kinds' colours.
    const QImage picture = preview->canvas()->picture();
    shown_table = &fixture.window->stop_table();
    const QPoint airport_pixel = pixel_of(*preview, airport);
    QCOMPARE(picture.pixel(airport_pixel) & 0xffffffu, kind_colour(StopKind::Air));

    // Resized before the view was moved, it fits again; once zoomed, it keeps the zoom.
    preview->resize(preview->width() + 150, preview->height() - 100);
    QTRY_COMPARE(preview->canvas()->view(),
                 fit_view(bounds, preview->canvas()->width(), preview->canvas()->height(), 16));
    preview->canvas()->zoom_by(2);
    const double zoomed = preview->canvas()->view().scale;
    preview->resize(preview->width() - 150, preview->height() + 100);
    QTRY_COMPARE(preview->canvas()->view().width, preview->canvas()->width());
    QCOMPARE(preview->canvas()->view().scale, zoomed);

    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("five.xml"), naptan_xml(numbered_stops(5))));
    QCOMPARE(preview->index().placed(), 5);
    QCOMPARE(preview->index().count(StopKind::Other), 5); // a block file has no stop types
}

void PreviewWindowTest::hovering_a_stop_shows_its_label_as_on_the_device() {
    WindowFixture fixture;
    PreviewWindow* preview = open_preview(fixture);
    QVERIFY(preview);
    shown_table = &fixture.window->stop_table();
    PreviewCanvas* canvas = preview->canvas();
    struct Case {
        std::int32_t stop;
        bool mixed_case;
        QString shown;
    };
    const Case cases[] = {
        {cafe_lane, false, QStringLiteral("CAFE LANE   2900A03   Bus")},
        {cafe_lane, true, QStringLiteral("Café Lane   2900A03   Bus")},
        {ferry, false, QStringLiteral("QUAYSIDE,FERRY   2900F01   Ferry")},
    };
    for (const Case& c : cases) {
        fixture.window->settings().mixed_case_labels = c.mixed_case;
        // Off every stop first, then two pixels beside the stop's dot.
        send_mouse(canvas, QEvent::MouseMove, QPoint(1, canvas->height() - 2), Qt::NoButton,
                   Qt::NoButton);
        QCOMPARE(preview->status_line()->text(), QString());
        send_mouse(canvas, QEvent::MouseMove, pixel_of(*preview, c.stop) + QPoint(2, 1),
                   Qt::NoButton, Qt::NoButton);
        QCOMPARE(preview->status_line()->text(), c.shown);
    }
    // With the indicator in the labels (taken at the import), the device shows it too.
    fixture.window->menu().mtl(MainMenu::indicator_entry)->trigger();
    fixture.open_through_dialog(fixture_file);
    fixture.window->settings().mixed_case_labels = false;
    QCOMPARE(preview->stop_text(ferry), QStringLiteral("QUAYSIDE,FERRY (PIER)   2900F01   Ferry"));
}

void PreviewWindowTest::a_click_selects_the_stop_in_the_list_and_the_list_centres_the_preview() {
    WindowFixture fixture;
    PreviewWindow* preview = open_preview(fixture);
    QVERIFY(preview);
    shown_table = &fixture.window->stop_table();
    QTreeView* list = fixture.controls().lv1_0;
    const PreviewView before = preview->canvas()->view();
    send_mouse(preview->canvas(), QEvent::MouseButtonPress, pixel_of(*preview, cafe_lane),
               Qt::LeftButton, Qt::LeftButton);
    send_mouse(preview->canvas(), QEvent::MouseButtonRelease, pixel_of(*preview, cafe_lane),
               Qt::LeftButton, Qt::NoButton);
    // Row 0 is the last stop of the file.
    QCOMPARE(list->currentIndex().row(), 14 - cafe_lane);
    QCOMPARE(fixture.cell(list->currentIndex().row(), 3), QStringLiteral("Café Lane"));
    QCOMPARE(preview->marked_stop(), cafe_lane);
    QCOMPARE(preview->canvas()->view(), before); // the stop clicked on stays where it is

    // A stop made current in the list (a click, a search) is marked and centred.
    list->setCurrentIndex(fixture.window->stop_list_model().index(14 - airport, 0));
    QCOMPARE(preview->marked_stop(), airport);
    const WorldPoint centre = preview->canvas()->view().centre;
    QCOMPARE(centre, *stop_position(fixture.window->stop_table(), airport));
    QVERIFY(preview->canvas()->scene().marked);
    QCOMPARE(preview->status_line()->text(),
             QStringLiteral("AMSTERDAM WAY,AIRPORT   2900G01   Air"));
    // The stop without a position has no place to go to: nothing is marked.
    list->setCurrentIndex(fixture.window->stop_list_model().index(0, 0));
    QCOMPARE(preview->marked_stop(), 0);
    QVERIFY(!preview->canvas()->scene().marked);
    // A click beside every stop changes nothing.
    send_mouse(preview->canvas(), QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton,
               Qt::LeftButton);
    send_mouse(preview->canvas(), QEvent::MouseButtonRelease, QPoint(1, 1), Qt::LeftButton,
               Qt::NoButton);
    QCOMPARE(list->currentIndex().row(), 0);

    // Sorted by name, the list still marks and selects the stop itself, not the row it had.
    list->sortByColumn(3, Qt::AscendingOrder);
    send_mouse(preview->canvas(), QEvent::MouseButtonPress, pixel_of(*preview, cafe_lane),
               Qt::LeftButton, Qt::LeftButton);
    send_mouse(preview->canvas(), QEvent::MouseButtonRelease, pixel_of(*preview, cafe_lane),
               Qt::LeftButton, Qt::NoButton);
    QCOMPARE(fixture.cell(list->currentIndex().row(), 3), QStringLiteral("Café Lane"));
    QCOMPARE(fixture.window->stop_list_model().stop_at(list->currentIndex().row()), cafe_lane);
    const int airport_row = fixture.window->stop_list_model().row_of(airport);
    QVERIFY(airport_row != 14 - airport);
    list->setCurrentIndex(fixture.window->stop_list_model().index(airport_row, 0));
    QCOMPARE(preview->marked_stop(), airport);
}

void PreviewWindowTest::drag_wheel_keys_and_fit_move_the_view() {
    WindowFixture fixture;
    PreviewWindow* preview = open_preview(fixture);
    QVERIFY(preview);
    PreviewCanvas* canvas = preview->canvas();
    const PreviewView fitted = canvas->view();
    // A drag carries what was under the pointer with it.
    const WorldPoint held = fitted.world_at(300, 200);
    drag(canvas, QPoint(300, 200), QPoint(340, 170), Qt::NoModifier);
    QCOMPARE(canvas->view().scale, fitted.scale);
    QVERIFY(std::abs(canvas->view().pixel_x(held.x) - 340) < 1e-6);
    QVERIFY(std::abs(canvas->view().pixel_y(held.y) - 170) < 1e-6);
    QVERIFY(!fixture.window->road_settings().region.active()); // a drag is no region
    // The wheel zooms about the pointer.
    const WorldPoint under = canvas->view().world_at(120, 90);
    const double scale = canvas->view().scale;
    QWheelEvent wheel(QPointF(120, 90), canvas->mapToGlobal(QPointF(120, 90)), QPoint(),
                      QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(canvas, &wheel);
    QVERIFY(std::abs(canvas->view().scale - scale * 1.5625) < 1e-6 * scale);
    QVERIFY(std::abs(canvas->view().pixel_x(under.x) - 120) < 1e-6);
    // + and - zoom about the middle, twice or half as large.
    const double zoomed = canvas->view().scale;
    QTest::keyClick(canvas, Qt::Key_Plus);
    QCOMPARE(canvas->view().scale, zoomed * 2);
    QTest::keyClick(canvas, Qt::Key_Minus);
    QTest::keyClick(canvas, Qt::Key_Minus);
    QCOMPARE(canvas->view().scale, zoomed / 2);
    QTest::mouseClick(preview->fit_button(), Qt::LeftButton);
    QCOMPARE(canvas->view(), fitted);
}

void PreviewWindowTest::a_drawn_box_becomes_the_region() {
    WindowFixture fixture;
    PreviewWindow* preview = open_preview(fixture);
    QVERIFY(preview);
    shown_table = &fixture.window->stop_table();
    // An area set before stays; the box drawn with Shift held joins it.
    when_modal_shows([](QWidget* modal) {
        auto* dialog = modal_as<RegionDialog>(modal);
        dialog->area_box()->setText(QStringLiteral("290"));
        QTest::mouseClick(dialog->ok_button(), Qt::LeftButton);
    });
    fixture.window->menu().mtl(MainMenu::region_entry)->trigger();
    QCOMPARE(preview->marks().outside_count, 3); // the stops of area 291
    // The export is imported again with the region, and the preview shows what it holds.
    QVERIFY(fixture.window->import_running());
    fixture.finish_import();
    const std::int32_t in_area = fixture.window->stop_table().stopcount;
    QCOMPARE(preview->marks().outside_count, 0);

    PreviewCanvas* canvas = preview->canvas();
    const QPoint from = pixel_of(*preview, cafe_lane) - QPoint(10, 10);
    const QPoint to = pixel_of(*preview, ferry) + QPoint(10, 10);
    const PreviewView view = canvas->view();
    drag(canvas, from, to, Qt::ShiftModifier);
    const GeoBox drawn =
        unproject(WorldBox{view.world_at(from.x(), from.y()).x, view.world_at(from.x(), from.y()).y,
                           view.world_at(to.x(), to.y()).x, view.world_at(to.x(), to.y()).y});
    const RegionFilter& region = fixture.window->road_settings().region;
    QVERIFY(region.box());
    QCOMPARE(region.box_text(), drawn_box_text(drawn));
    QCOMPARE(region.area_text(), std::string("290"));
    QCOMPARE(canvas->view(), view); // drawing a box does not pan
    // The title, the road settings file and the greyed stops follow.
    QVERIFY(fixture.window->windowTitle().endsWith(
        QStringLiteral("[Region: area 290; box %1]")
            .arg(QString::fromStdString(region.box_text()))));
    QVERIFY(fixture.read_file(QStringLiteral("corvane-road.dat"))
                .contains(QByteArray("box=") + QByteArray::fromStdString(region.box_text())));
    const RegionMarks expected =
        mark_outside(fixture.window->stop_table(), fixture.window->stop_details(), region);
    QCOMPARE(preview->marks().outside, expected.outside);
    QVERIFY(preview->marks().outside_count > 3);
    QVERIFY(!preview->marks().outside[cafe_lane] && !preview->marks().outside[ferry]);
    QCOMPARE(preview->canvas()->scene().region_box, region.box());
    // Imported again with the box: what the preview greyed is gone from the list.
    fixture.finish_import();
    QCOMPARE(fixture.window->stop_table().stopcount, in_area - expected.outside_count);
    // Settings > Region... shows the same box.
    QString shown_box;
    when_modal_shows([&shown_box](QWidget* modal) {
        auto* dialog = modal_as<RegionDialog>(modal);
        shown_box = dialog->bbox_box()->text();
        QTest::mouseClick(dialog->cancel_button(), Qt::LeftButton);
    });
    fixture.window->menu().mtl(MainMenu::region_entry)->trigger();
    QCOMPARE(shown_box, QString::fromStdString(region.box_text()));

    // With "Draw region" a plain drag draws a box, once.
    const std::string first = region.box_text();
    QTest::mouseClick(preview->draw_region_button(), Qt::LeftButton);
    QVERIFY(preview->draw_region_button()->isChecked());
    drag(canvas, pixel_of(*preview, airport) - QPoint(5, 5),
         pixel_of(*preview, airport) + QPoint(5, 5), Qt::NoModifier);
    QVERIFY(!preview->draw_region_button()->isChecked());
    QVERIFY(fixture.window->road_settings().region.box_text() != first);
    // Every stop the first box kept lies outside: the airport went with the first box.
    const RegionMarks second =
        mark_outside(fixture.window->stop_table(), fixture.window->stop_details(),
                     fixture.window->road_settings().region);
    QCOMPARE(preview->marks().outside, second.outside);
    QCOMPARE(second.outside_count, fixture.window->stop_table().stopcount);
    fixture.finish_import();
}

void PreviewWindowTest::save_image_writes_the_view_as_png() {
    WindowFixture fixture;
    PreviewWindow* preview = open_preview(fixture);
    QVERIFY(preview);
    const QString path = fixture.path(QStringLiteral("view.png"));
    fixture.seams.files.save_choices.push_back(path);
    QTest::mouseClick(preview->save_image_button(), Qt::LeftButton);
    QCOMPARE(fixture.seams.files.save_calls, 1);
    QCOMPARE(fixture.seams.files.last_save_filter, QStringLiteral("PNG images (*.png)"));
    const QImage saved(path, "PNG");
    QCOMPARE(saved.size(), preview->canvas()->size());
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
             preview->canvas()->picture().convertToFormat(QImage::Format_RGB32));
    // Cancelled, nothing is written.
    QFile::remove(path);
    QVERIFY(!preview->save_image());
    QVERIFY(!QFile::exists(path));
    // A path that cannot be written is said on the status line.
    fixture.seams.files.save_choices.push_back(fixture.home.path());
    QVERIFY(!preview->save_image());
    QVERIFY(preview->status_line()->text().startsWith(QStringLiteral("Could not write")));
}

void PreviewWindowTest::tiles_shows_the_tiles_of_the_next_build() {
    WindowFixture fixture;
    // The road settings cut every map into four tiles.
    fixture.write_file(QStringLiteral("corvane-road.dat"), "tiles=4\r\n");
    PreviewWindow* preview = open_preview(fixture);
    QVERIFY(preview);
    const std::vector<PreviewTile>& tiles = preview->canvas()->scene().tiles;
    QVERIFY(tiles.empty());
    QTest::mouseClick(preview->tiles_button(), Qt::LeftButton);
    QCOMPARE(tiles.size(), std::size_t(4));
    std::size_t stops = 0;
    for (const PreviewTile& tile : tiles)
        stops += tile.stops;
    QCOMPARE(stops, std::size_t(13)); // every stop with a position, in one tile each
    // Each tile's outline is drawn.
    const QImage picture = preview->canvas()->picture();
    const PreviewView& view = preview->canvas()->view();
    for (const PreviewTile& tile : tiles) {
        const WorldBox box = project(tile.box);
        const QPoint corner(static_cast<int>(std::floor(view.pixel_x(box.left))),
                            static_cast<int>(std::floor(view.pixel_y(box.bottom))));
        QCOMPARE(picture.pixel(corner + QPoint(0, -1)) & 0xffffffu, 0x147864u);
    }
    // The next import is cut again; released, no tiles are drawn.
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("five.xml"), naptan_xml(numbered_stops(5))));
    QCOMPARE(tiles.size(), std::size_t(4));
    QCOMPARE(tiles.front().stops + tiles.back().stops + tiles[1].stops + tiles[2].stops,
             std::size_t(5));
    QTest::mouseClick(preview->tiles_button(), Qt::LeftButton);
    QVERIFY(tiles.empty());
}

} // namespace corvane::app::testing

QTEST_MAIN(corvane::app::testing::PreviewWindowTest)
#include "preview_window_test.moc"
