// A change of a road setting (Settings > Region..., Indicator in labels, POI Types by Stop
// Kind...) with an export open imports it again, as File > Open would, so that the list and
// the next map hold what the setting now gives.
#include "window_fixture.h"

#include "modal.h"
#include "progress_frame.h"
#include "settings/kind_types_dialog.h"
#include "settings/region_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace corvane::app;
using namespace corvane::app::testing;

namespace {

const QString road_stops = QStringLiteral(CORVANE_NAPTAN2_DATA "/road_stops.xml");

void set_region(WindowFixture& fixture, const QString& codes) {
    when_modal_shows([=](QWidget* modal) {
        auto* dialog = modal_as<RegionDialog>(modal);
        dialog->area_box()->setText(codes);
        QTest::mouseClick(dialog->ok_button(), Qt::LeftButton);
    });
    fixture.window->menu().mtl(MainMenu::region_entry)->trigger();
}

// Rail stops take 2f0f; the others keep their types.
void give_rail_a_type(WindowFixture& fixture) {
    when_modal_shows([](QWidget* modal) {
        auto* dialog = modal_as<KindTypesDialog>(modal);
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("types"));
        for (int row = 0; table && row < table->rowCount(); ++row)
            if (table->item(row, 0) && table->item(row, 0)->text() == QLatin1String("rail"))
                table->item(row, 1)->setText(QStringLiteral("2f0f"));
        QTest::mouseClick(dialog->ok_button(), Qt::LeftButton);
    });
    fixture.window->menu().mtl(MainMenu::kind_types_entry)->trigger();
}

void change(WindowFixture& fixture, const QString& setting) {
    if (setting == QLatin1String("region"))
        set_region(fixture, QStringLiteral("110"));
    else if (setting == QLatin1String("indicator"))
        fixture.window->menu().mtl(MainMenu::indicator_entry)->trigger();
    else
        give_rail_a_type(fixture);
}

} // namespace

class WindowReimportTest : public QObject {
    Q_OBJECT

  private slots:
    void a_road_change_imports_the_open_export_again_data();
    void a_road_change_imports_the_open_export_again();
    void without_an_open_export_nothing_is_imported();
    void a_change_during_an_import_is_imported_after_it();
};

void WindowReimportTest::a_road_change_imports_the_open_export_again_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("last_common_name"); // of the file's first stop, the last row
    QTest::addColumn<QByteArray>("in_map_source");
    QTest::newRow("region") << "region" << 3 << "Market" << QByteArray("Type=0x2f19");
    QTest::newRow("indicator") << "indicator" << 11 << "Church (opp)" << QByteArray("Church (opp)");
    QTest::newRow("kind types") << "kind types" << 11 << "Church" << QByteArray("Type=0x2f0f");
}

void WindowReimportTest::a_road_change_imports_the_open_export_again() {
    QFETCH(QString, setting);
    QFETCH(int, rows);
    QFETCH(QString, last_common_name);
    QFETCH(QByteArray, in_map_source);
    WindowFixture fixture;
    fixture.start();
    fixture.open_through_dialog(road_stops);
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 11);
    QVERIFY(!fixture.read_file(QStringLiteral("temp.mp")).contains("Type=0x2f0f"));
    fixture.seams.messages.shown.clear();

    change(fixture, setting);
    // A job, as File > Open runs: the progress frame shows it and Create IMG waits.
    QVERIFY(fixture.window->import_running());
    QVERIFY(!fixture.controls().command1->isEnabled());
    fixture.finish_import();
    QVERIFY(fixture.controls().command1->isEnabled());
    QVERIFY(!fixture.controls().frm1->isVisible());

    QCOMPARE(fixture.window->stop_list_model().rowCount(), rows);
    QCOMPARE(fixture.controls().label1_0->text(), QStringLiteral(" %1").arg(rows));
    QCOMPARE(fixture.cell(rows - 1, 4), last_common_name);
    QVERIFY(fixture.read_file(QStringLiteral("temp.mp")).contains(in_map_source));
    // The same export, still first of the recent files, in the title.
    QCOMPARE(fixture.recent_captions(),
             QStringList({road_stops, QString(), QString(), QString(), QString()}));
    QVERIFY(fixture.window->windowTitle().contains(road_stops));
    // Opened by the change: no file dialog.
    QCOMPARE(fixture.seams.files.calls, 1);
}

void WindowReimportTest::without_an_open_export_nothing_is_imported() {
    WindowFixture fixture;
    fixture.start();
    for (const QString& setting :
         {QStringLiteral("region"), QStringLiteral("indicator"), QStringLiteral("kind types")}) {
        change(fixture, setting);
        QVERIFY(!fixture.window->import_running());
    }
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("temp.mp"))));
    QCOMPARE(fixture.recent_captions(), QStringList(5, QString()));
    QVERIFY(fixture.seams.messages.shown.isEmpty());
}

void WindowReimportTest::a_change_during_an_import_is_imported_after_it() {
    WindowFixture fixture;
    fixture.start();
    set_region(fixture, QStringLiteral("110"));
    QVERIFY(!fixture.window->import_running());
    // The indicator is switched on while the import's summary shows, the run waiting for it.
    bool switched_during_the_import = false;
    fixture.seams.messages.on_inform = [&](const QString&) {
        if (switched_during_the_import)
            return;
        switched_during_the_import = fixture.window->import_running();
        fixture.window->menu().mtl(MainMenu::indicator_entry)->trigger();
    };
    fixture.open_through_dialog(road_stops);
    fixture.seams.messages.on_inform = nullptr;
    QVERIFY(switched_during_the_import);
    // The import that follows it.
    QVERIFY(fixture.window->import_running());
    fixture.finish_import();
    QVERIFY(!fixture.window->import_running());
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 3);
    QCOMPARE(fixture.cell(2, 4), QStringLiteral("Market (Stop B)"));
}

QTEST_MAIN(WindowReimportTest)
#include "window_reimport_test.moc"
