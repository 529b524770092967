// The picture of the stops, drawn as the Map Preview window and corvane-cli preview draw it,
// compared pixel for pixel with the pictures kept in tests/data/preview (no text in them).
// CORVANE_WRITE_GOLDEN=1 writes the pictures instead, to be looked at before they are kept.
#include "preview_picture.h"
#include "removable_temporary_dir.h"

#include "import/import_run.h"
#include "preview/kind_colour.h"
#include "preview/stop_raster.h"
#include "tiling/tile_plan.h"

#include <QTest>

namespace corvane::app {
namespace {

class SilentImport : public ImportEvents {
  public:
    void phase(ImportPhase, std::int32_t) override {}
    void progress(double) override {}
    void problem(const std::string&) override {}
    bool keep_going() override { return true; }
};

QString golden(const char* name) {
    return QStringLiteral(CORVANE_PREVIEW_DATA "/") + QLatin1String(name);
}

// The first pixels where the pictures differ, for the failure message.
QString differences(const QImage& got, const QImage& want) {
    if (got.size() != want.size())
        return QStringLiteral("size %1x%2, want %3x%4")
            .arg(got.width())
            .arg(got.height())
            .arg(want.width())
            .arg(want.height());
    QStringList found;
    int count = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y) && ++count <= 5)
                found.append(QStringLiteral("(%1,%2): %3 not %4")
                                 .arg(x)
                                 .arg(y)
                                 .arg(got.pixel(x, y), 8, 16)
                                 .arg(want.pixel(x, y), 8, 16));
    return count == 0
               ? QString()
               : QStringLiteral("%1 pixels differ: ").arg(count) + found.join(QStringLiteral("; "));
}

void compare_with_golden(const QImage& got, const char* name) {
    if (qEnvironmentVariableIntValue("CORVANE_WRITE_GOLDEN") == 1) {
        QVERIFY(got.save(golden(name), "PNG"));
        return;
    }
    QImage want(golden(name));
    QVERIFY2(!want.isNull(), qPrintable(golden(name)));
    want = want.convertToFormat(QImage::Format_RGB32);
    const QString diff = differences(got.convertToFormat(QImage::Format_RGB32), want);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

} // namespace

class PreviewPictureTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        QVERIFY(home_.isValid());
        table_ = StopTable{};
        details_ = StopDetails{};
        SilentImport events;
        const ImportSummary summary =
            get_busdata({CORVANE_PREVIEW_DATA "/stops.xml",
                         QFile::encodeName(home_.path()).toStdString(), "0200"},
                        table_, details_, events);
        QCOMPARE(summary.stopcount, 14);
        index_ = StopIndex(table_);
    }

    // What corvane-cli preview --plain draws of the fixture: the stops only.
    void stops_alone() {
        QCOMPARE(index_.placed(), 13);
        QCOMPARE(index_.off_map(), 1);
        PreviewScene scene;
        scene.index = &index_;
        scene.texts = false;
        const QImage picture = render_preview(fit_view(index_.bounds(), 160, 120, 16), scene);
        QCOMPARE(picture.size(), QSize(160, 120));
        // Every kind of the fixture shows.
        for (StopKind kind : all_stop_kinds)
            QVERIFY2(picture_holds(picture, kind_colour(kind)), qPrintable(legend_kind_name(kind)));
        compare_with_golden(picture, "stops.png");
    }

    // A region of one area and a box: its box dashed, the stops outside it grey; one stop
    // ringed as the stop list's current stop.
    void region_and_marked_stop() {
        RegionFilter region;
        QVERIFY(region.set_area_codes("290"));
        QVERIFY(region.set_box("52.62,1.27,52.645,1.31"));
        const RegionMarks marks = mark_outside(table_, details_, region);
        QCOMPARE(marks.outside_count, 5); // the three of area 291, the airport, the depot
        PreviewScene scene;
        scene.index = &index_;
        scene.marks = &marks;
        scene.region_box = region.box();
        scene.marked = stop_position(table_, 3); // Café Lane
        scene.texts = false;
        const QImage picture = render_preview(fit_view(index_.bounds(), 200, 150, 16), scene);
        QVERIFY(picture_holds(picture, outside_colour));
        compare_with_golden(picture, "region.png");
    }

    // The tiles of a build cut in three, drawn over the stops (what corvane-cli preview
    // --tiles 3 --plain draws).
    void tiles_of_a_tiled_build() {
        PreviewScene scene;
        scene.index = &index_;
        scene.texts = false;
        std::size_t stops = 0;
        for (const TileArea& area : plan_tiles(table_, 3)) {
            scene.tiles.push_back(
                {GeoBox{area.min_lat, area.min_lon, area.max_lat, area.max_lon}, area.stop_count});
            stops += area.stop_count;
        }
        QCOMPARE(scene.tiles.size(), std::size_t(3));
        QCOMPARE(stops, std::size_t(13));
        const QImage picture = render_preview(fit_view(index_.bounds(), 160, 120, 16), scene);
        QVERIFY(picture_holds(picture, 0x147864));
        compare_with_golden(picture, "tiles.png");
    }

    // With texts the legend and the count of stops without a position are drawn too.
    void texts_on_the_picture() {
        PreviewScene scene;
        scene.index = &index_;
        const PreviewView view = fit_view(index_.bounds(), 400, 300, 16);
        const QImage with = render_preview(view, scene);
        scene.texts = false;
        const QImage without = render_preview(view, scene);
        QVERIFY(with != without);
        QCOMPARE(off_map_text(1), QStringLiteral("1 stop without a position"));
        QCOMPARE(outside_text(3021), QStringLiteral("3,021 stops outside the region"));
    }

  private:
    static bool picture_holds(const QImage& picture, Rgb colour) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if ((picture.pixel(x, y) & 0xffffffu) == colour)
                    return true;
        return false;
    }

    test_support::RemovableTemporaryDir home_;
    StopTable table_;
    StopDetails details_;
    StopIndex index_;
};

} // namespace corvane::app

QTEST_MAIN(corvane::app::PreviewPictureTest)
#include "preview_picture_test.moc"
