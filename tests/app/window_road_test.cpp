/*
 * Drives the main window through its menus and dialogs with scripted answers, to check the road
 * settings and the copying of a map to a device. Settings tests change a value through its dialog
 * or menu entry, then look at the window, the settings file and a second window started on the
 * same folder. Import tests set the region and the indicator before the file is opened, since they
 * look at the result of that one import. Copy tests put a map in the program folder, select it and
 * trigger the menu entry, with the devices and the answers queued beforehand. Questions and
 * messages collect in the fixture, so tests with several rounds clear them in between.
 */
#include "layout/access_keys.h"
#include "window_fixture.h"

#include "mapbuild/copy_to_device.h"
#include "settings/kind_types_dialog.h"

#include "installed_mkgmap.h"
#include "modal.h"

#include "settings/region_dialog.h"
#include "under_ci.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

// addColumn and QFETCH carry an Answer through Qt's metatype system, which has to know the type.
// The macro must stand outside every namespace and before the first use.
Q_DECLARE_METATYPE(corvane::Answer)

using namespace corvane::app;
using namespace corvane::app::testing;

namespace {

// The macro is a string literal that the compiler joins to the file name. The document holds
// eleven stops, and the row numbers and counts below depend on that.
const QString road_stops = QStringLiteral(CORVANE_NAPTAN2_DATA "/road_stops.xml");

// Both boxes are overwritten on each call, so an empty argument clears that part of the region
// instead of leaving it as it was.
void set_region(WindowFixture& fixture, const QString& codes, const QString& box) {
    // The handler is set up before the entry is triggered, because the dialog has to be filled in
    // and closed while it is open. It captures by value, so it holds its own copies of the two
    // texts.
    when_modal_shows([=](QWidget* modal) {
        auto* dialog = modal_as<RegionDialog>(modal);
        dialog->area_box()->setText(codes);
        dialog->bbox_box()->setText(box);
        QTest::mouseClick(dialog->ok_button(), Qt::LeftButton);
    });
    fixture.window->menu().mtl(MainMenu::region_entry)->trigger();
}

// A map in the program folder, as Create IMG leaves one.
void put_map(WindowFixture& fixture, const QString& name, const QByteArray& content) {
    fixture.write_file(name, content);
    // The list is read again after the file is written, so that select_map can find the new name
    // in it.
    fixture.controls().file1->refresh();
}

void select_map(WindowFixture& fixture, const QString& name) {
    ImgFileList& list = *fixture.controls().file1;
    const QList<QListWidgetItem*> found = list.findItems(name, Qt::MatchExactly);
    // A failed QVERIFY returns from this helper alone: the failure is recorded, constFirst is not
    // reached on an empty list, and the calling test goes on.
    QVERIFY(!found.isEmpty());
    list.setCurrentItem(found.constFirst());
}

} // namespace

class WindowRoadTest : public QObject {
    Q_OBJECT

  private slots:
    void the_list_shows_stop_type_and_indicator();
    void a_block_file_leaves_the_two_columns_empty();
    void a_stop_point_document_fills_the_two_columns();
    void a_stop_point_document_takes_the_region_and_the_indicator();
    void the_region_is_kept_shown_in_the_title_and_applied();
    void a_region_that_is_no_region_is_refused();
    void the_indicator_switch_is_kept();
    void kind_types_are_suggested_checked_and_kept();
    void kind_types_cancelled_change_nothing();
    void copy_to_device_waits_for_a_map();
    void copy_to_device_asks_which_device_and_before_replacing_data();
    void copy_to_device_asks_which_device_and_before_replacing();
    void copy_to_device_as_gmapsupp_data();
    void copy_to_device_as_gmapsupp();
    void copy_to_device_without_a_device_says_so();
    void copy_to_device_after_create_img();
};

// Works on a table and a model alone, without a window or an import, so a failure here points to
// the model rather than to the reading of a file.
void WindowRoadTest::the_list_shows_stop_type_and_indicator() {
    corvane::StopTable table;
    // The StopPoint details are asked for because the test fills stoptype and indicator. Stops are
    // numbered from 1, so the two entries are 1 and 2.
    QVERIFY(table.resize(2, corvane::StopTable::Details::StopPoint));
    // The count is set apart from the size. The model turns it into rows in reverse: with a count
    // of 2, row 0 is stop 2 and row 1 is stop 1.
    table.stopcount = 2;
    table.stopname[1] = "High Street,Church";
    table.stoptype[1] = "BCT";
    table.indicator[1] = "opp";
    table.stopname[2] = "Station Road";
    table.stoptype[2] = "RLY";
    StopListModel model(table);
    model.show_table();
    QCOMPARE(model.columnCount(), 8);
    QCOMPARE(model.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Stop type"));
    QCOMPARE(model.headerData(6, Qt::Horizontal).toString(), QStringLiteral("Indicator"));
    // Row 0 is the last stop read.
    QCOMPARE(model.data(model.index(1, 5)).toString(), QStringLiteral("BCT"));
    QCOMPARE(model.data(model.index(1, 6)).toString(), QStringLiteral("opp"));
    // The name is split at its comma: "High Street,Church" puts "Church" in column 4.
    QCOMPARE(model.data(model.index(1, 4)).toString(), QStringLiteral("Church"));
    QCOMPARE(model.data(model.index(0, 5)).toString(), QStringLiteral("RLY"));
    // Stop 2 was given no indicator, and the cell is then an empty string.
    QCOMPARE(model.data(model.index(0, 6)).toString(), QString());
}

void WindowRoadTest::a_block_file_leaves_the_two_columns_empty() {
    WindowFixture fixture;
    fixture.start();
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("stops.xml"), naptan_xml(numbered_stops(3))));
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        // Rows run against the order of the file: of three stops, row 0 shows "Street 3" and row 2
        // shows "Street 1".
        QCOMPARE(fixture.cell(row, 3), QStringLiteral("Street %1").arg(3 - row));
        QCOMPARE(fixture.cell(row, 5), QString());
        QCOMPARE(fixture.cell(row, 6), QString());
    }
    // Nothing of the road settings is written while none is changed.
    fixture.window->close();
    // Checked after the window has closed, so that a write made on closing would be noticed as
    // well.
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("corvane-road.dat"))));
}

void WindowRoadTest::a_stop_point_document_fills_the_two_columns() {
    WindowFixture fixture;
    fixture.start();
    fixture.open_through_dialog(road_stops);
    // Row 0 is the last stop of the file.
    const QStringList types{QStringLiteral("FBT"), QStringLiteral("RLY"), QStringLiteral("BCT"),
                            QStringLiteral("BCS"), QStringLiteral("ZZZ"), QStringLiteral("TXR"),
                            QStringLiteral("AIR"), QStringLiteral("FER"), QStringLiteral("TMU"),
                            QStringLiteral("RLY"), QStringLiteral("BCT")};
    const QStringList indicators{QStringLiteral("Berth 1"),
                                 QString(),
                                 QStringLiteral("Stop B"),
                                 QStringLiteral("Stop C"),
                                 QStringLiteral("N-bound"),
                                 QStringLiteral("adj"),
                                 QStringLiteral("Arrivals"),
                                 QStringLiteral("Pier 2"),
                                 QString(),
                                 QStringLiteral("Entrance"),
                                 QStringLiteral("opp")};
    // The count is compared before the loop, so that a short list fails here with its number and
    // not at some cell in the middle.
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 11);
    for (int row = 0; row < 11; ++row) {
        QCOMPARE(fixture.cell(row, 5), types.at(row));
        QCOMPARE(fixture.cell(row, 6), indicators.at(row));
    }
    // Without the setting the indicator is not in the label.
    QCOMPARE(fixture.cell(10, 4), QStringLiteral("Church"));
}

void WindowRoadTest::a_stop_point_document_takes_the_region_and_the_indicator() {
    WindowFixture fixture;
    fixture.start();
    // Both settings are changed before the file is opened, so one import has to apply them
    // together.
    fixture.window->menu().mtl(MainMenu::indicator_entry)->trigger();
    set_region(fixture, QStringLiteral("110"), QString());
    fixture.open_through_dialog(road_stops);
    // Area 110 keeps 3 of the 11 stops. Row 2 is thus the first stop kept, not the third in the
    // file.
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 3);
    QCOMPARE(fixture.controls().label1_0->text(), QStringLiteral(" 3"));
    QCOMPARE(fixture.cell(2, 3), QStringLiteral("High Street"));
    QCOMPARE(fixture.cell(2, 4), QStringLiteral("Market (Stop B)"));
    QCOMPARE(fixture.cell(2, 5), QStringLiteral("BCT"));
    // The indicator goes into the label as an addition: its own column still holds the plain text.
    QCOMPARE(fixture.cell(2, 6), QStringLiteral("Stop B"));
    QCOMPARE(fixture.cell(1, 4), QStringLiteral("Temple Meads"));
    QCOMPARE(fixture.cell(0, 5), QStringLiteral("FBT"));
    // The two messages must agree with each other and with the list: 11 read less 3 imported
    // leaves 8 outside, in this order.
    QCOMPARE(fixture.seams.messages.shown,
             (QStringList{QStringLiteral("11 stops read: 3 imported."),
                          QStringLiteral("8 stops outside the region were left out.")}));
}

void WindowRoadTest::the_region_is_kept_shown_in_the_title_and_applied() {
    WindowFixture fixture;
    fixture.start();
    // Stops 1 to 5 lie at 51.0001 to 51.0005 north, 0.0001 to 0.0005 west.
    set_region(fixture, QString(), QStringLiteral(" 51.0002, -0.0004 ,51.0003,0"));
    // The box reads south, west, north, east. The stray spaces typed above are gone from both the
    // title and the settings file.
    QCOMPARE(fixture.window->windowTitle(),
             QStringLiteral("Corvane 0.13 :  [Region: box 51.0002,-0.0004,51.0003,0]"));
    QVERIFY(fixture.read_file(QStringLiteral("corvane-road.dat"))
                .contains("box=51.0002,-0.0004,51.0003,0\r\n"));

    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("stops.xml"), naptan_xml(numbered_stops(5))));
    // Stops 2 and 3 lie exactly on the south and north edges, 51.0002 and 51.0003, and are kept,
    // so the edges belong to the box. Stops 1, 4 and 5 fall outside by latitude, which gives the 3
    // in the message.
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 2);
    QCOMPARE(fixture.cell(0, 3), QStringLiteral("Street 3"));
    QCOMPARE(fixture.cell(1, 3), QStringLiteral("Street 2"));
    QCOMPARE(fixture.controls().label1_0->text(), QStringLiteral(" 2"));
    QCOMPARE(fixture.seams.messages.shown,
             QStringList{QStringLiteral("3 stops outside the region were left out.")});
    QVERIFY(fixture.window->windowTitle().endsWith(
        QStringLiteral("stops.xml  [Region: box 51.0002,-0.0004,51.0003,0]")));

    // A second start reads the region back; emptied, it shows no more.
    fixture.window->close();
    WindowFixture next;
    // The second window is built by hand on the first fixture's folder, since the settings file to
    // be read back lies there and not in the new fixture's own home.
    next.window = std::make_unique<MainWindow>(next.seams.seams(), fixture.home.path());
    next.window->show();
    QVERIFY(next.window->road_settings().region.box());
    set_region(next, QString(), QString());
    QCOMPARE(next.window->windowTitle(), QStringLiteral("Corvane 0.13 :"));
    QVERIFY(!next.window->road_settings().region.active());
}

void WindowRoadTest::a_region_that_is_no_region_is_refused() {
    WindowFixture fixture;
    fixture.start();
    // A valid region is set first, so that the refusal below has something to preserve.
    set_region(fixture, QStringLiteral("010"), QString());
    bool refused_and_open = false;
    fixture.seams.messages.on_inform = [&](const QString&) {
        // Runs while the refusal is being shown. A modal widget at that moment means the dialog
        // was still open behind the message, so the user can correct the entry.
        refused_and_open = QApplication::activeModalWidget() != nullptr;
    };
    when_modal_shows([&](QWidget* modal) {
        auto* dialog = modal_as<RegionDialog>(modal);
        QCOMPARE(dialog->area_box()->text(), QStringLiteral("010"));
        // A good area goes in together with a bad box, whose south edge 52 lies above its north
        // edge 51. The check on "010" further down shows that the good half is not taken by
        // itself.
        dialog->area_box()->setText(QStringLiteral("020"));
        dialog->bbox_box()->setText(QStringLiteral("52,0,51,1"));
        QTest::mouseClick(dialog->ok_button(), Qt::LeftButton);
        // The dialog survives the click on OK. It is then closed by Cancel, without which the menu
        // call would not come to an end.
        QVERIFY(dialog->isVisible());
        QTest::mouseClick(dialog->cancel_button(), Qt::LeftButton);
    });
    fixture.window->menu().mtl(MainMenu::region_entry)->trigger();
    QVERIFY(refused_and_open);
    QCOMPARE(fixture.seams.messages.shown,
             QStringList{QStringLiteral(
                 "The box \"52,0,51,1\" has its south edge north of its north edge.")});
    QCOMPARE(fixture.window->road_settings().region.area_text(), std::string("010"));
    QVERIFY(fixture.window->windowTitle().endsWith(QStringLiteral("  [Region: area 010]")));
}

void WindowRoadTest::the_indicator_switch_is_kept() {
    WindowFixture fixture;
    fixture.start();
    QAction* indicator = fixture.window->menu().mtl(MainMenu::indicator_entry);
    QCOMPARE(shown_text(indicator->text()), QStringLiteral("Indicator in labels"));
    indicator->trigger();
    QVERIFY(fixture.window->road_settings().indicator);
    // The switch is written at once, before the window closes, as the first line of the file and
    // with a CR LF ending.
    QVERIFY(fixture.read_file(QStringLiteral("corvane-road.dat")).startsWith("indicator=1\r\n"));
    fixture.window->close();
    WindowFixture next;
    next.window = std::make_unique<MainWindow>(next.seams.seams(), fixture.home.path());
    // The menu's check mark and the stored setting are tested separately, because either could be
    // restored without the other.
    QVERIFY(next.window->menu().mtl(MainMenu::indicator_entry)->isChecked());
    QVERIFY(next.window->road_settings().indicator);
}

void WindowRoadTest::kind_types_are_suggested_checked_and_kept() {
    WindowFixture fixture;
    fixture.start();
    QAction* entry = fixture.window->menu().mtl(MainMenu::kind_types_entry);
    QCOMPARE(shown_text(entry->text()), QStringLiteral("POI Types by Stop Kind..."));
    // These outlive the dialog: the handler fills them by reference, and they are compared once
    // the menu call has returned.
    QStringList suggested;
    bool refused_bad_entry = false;
    when_modal_shows([&](QWidget* modal) {
        auto* dialog = modal_as<KindTypesDialog>(modal);
        QTableWidget* table = dialog->table();
        QCOMPARE(table->rowCount(), 7);
        QTest::mouseClick(dialog->suggest_button(), Qt::LeftButton);
        // The table is read right after Suggest and before the edits below, so the list holds the
        // untouched suggestions as "kind=type".
        for (int row = 0; row < table->rowCount(); ++row)
            suggested.append(table->item(row, 0)->text() + QLatin1Char('=') +
                             table->item(row, 1)->text());
        // Nothing of a bad entry is taken: OK stays off and the line says why.
        table->item(6, 1)->setText(QStringLiteral("xyz"));
        // Row 6 is the kind "other", and the message has to begin with that name so the user can
        // find the bad row among the seven.
        refused_bad_entry = !dialog->ok_button()->isEnabled() &&
                            dialog->problem_label()->text().startsWith(QStringLiteral("other: "));
        // An empty type is a valid entry: OK comes back on, and "other" is accepted without a type
        // of its own.
        table->item(6, 1)->setText(QString());
        QVERIFY(dialog->ok_button()->isEnabled());
        QTest::mouseClick(dialog->ok_button(), Qt::LeftButton);
    });
    entry->trigger();

    QCOMPARE(suggested, (QStringList{"bus=2f17", "rail=2f08", "tram=2f18", "ferry=2f19", "air=2f04",
                                     "taxi=2f1a", "other=2f1b"}));
    QVERIFY(refused_bad_entry);
    // This is a reference into the first window. It stays usable for the comparison at the end
    // because close() does not destroy the window, which the fixture owns.
    const corvane::KindTypes& types = fixture.window->road_settings().kind_types;
    QCOMPARE(QString::fromStdString(types.type_of(corvane::StopKind::Rail)),
             QStringLiteral("2f08"));
    QVERIFY(fixture.read_file(QStringLiteral("corvane-road.dat")).contains("rail=2f08\r\n"));
    fixture.window->close();
    WindowFixture next;
    next.window = std::make_unique<MainWindow>(next.seams.seams(), fixture.home.path());
    QCOMPARE(next.window->road_settings().kind_types, types);
}

void WindowRoadTest::kind_types_cancelled_change_nothing() {
    WindowFixture fixture;
    fixture.start();
    when_modal_shows([&](QWidget* modal) {
        auto* dialog = modal_as<KindTypesDialog>(modal);
        QTest::mouseClick(dialog->suggest_button(), Qt::LeftButton);
        // Leaves by reject() after the table has been filled, so the suggestions exist in the
        // dialog alone and must reach neither the settings nor the file.
        dialog->reject();
    });
    fixture.window->menu().mtl(MainMenu::kind_types_entry)->trigger();
    QVERIFY(fixture.window->road_settings().kind_types.empty());
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("corvane-road.dat"))));
}

void WindowRoadTest::copy_to_device_waits_for_a_map() {
    WindowFixture fixture;
    fixture.start();
    QAction* copy = fixture.window->menu().copy_to_device();
    QVERIFY(!copy->isEnabled());
    put_map(fixture, QStringLiteral("11110001.img"), "a map");
    QVERIFY(!copy->isEnabled()); // nothing selected, nothing built
    select_map(fixture, QStringLiteral("11110001.img"));
    QVERIFY(copy->isEnabled());
    // The entry follows the selection both ways: clearing it disables the copy again, as no map
    // has been built in this session.
    fixture.controls().file1->clearSelection();
    QVERIFY(!copy->isEnabled());
}

// The answer goes to the second question, whether to replace the file. No and Cancel are expected
// to have the same effect there.
void WindowRoadTest::copy_to_device_asks_which_device_and_before_replacing_data() {
    QTest::addColumn<corvane::Answer>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("Yes") << corvane::Answer::Yes << true;
    QTest::newRow("No") << corvane::Answer::No << false;
    QTest::newRow("Cancel") << corvane::Answer::Cancel << false;
}

void WindowRoadTest::copy_to_device_asks_which_device_and_before_replacing() {
    QFETCH(corvane::Answer, answer);
    QFETCH(bool, replaced);
    QTemporaryDir mounts;
    QVERIFY(QDir(mounts.path()).mkpath(QStringLiteral("a/Garmin")));
    QVERIFY(QDir(mounts.path()).mkpath(QStringLiteral("b/Garmin")));
    const QString a = mounts.filePath(QStringLiteral("a/Garmin"));
    const QString b = mounts.filePath(QStringLiteral("b/Garmin"));
    WindowFixture fixture;
    fixture.seams.devices.folders = {a, b};
    // The pick is an index into the folders offered, so 1 stands for b. The test also checks that
    // a receives nothing.
    fixture.seams.devices.pick = 1;
    fixture.start();
    put_map(fixture, QStringLiteral("11110001.img"), "the new map");
    select_map(fixture, QStringLiteral("11110001.img"));

    const QString as_gmapsupp = QStringLiteral("Copy the map as gmapsupp.img, the one name that "
                                               "older devices read?\r\nNo copies it as "
                                               "11110001.img.");
    // Answers are used in the order of the questions. One is enough here, since the device holds
    // no file of that name yet and nothing has to be replaced.
    fixture.seams.messages.answers = {corvane::Answer::No}; // under its own name
    fixture.window->menu().copy_to_device()->trigger();
    QCOMPARE(fixture.seams.devices.offered, (QStringList{a, b}));
    QCOMPARE(fixture.seams.messages.asked, QStringList{as_gmapsupp});
    const QString target = b + QStringLiteral("/11110001.img");
    QCOMPARE(fixture.seams.messages.shown,
             QStringList{QStringLiteral("The map was copied to %1.").arg(target)});
    QVERIFY(!QFile::exists(a + QStringLiteral("/11110001.img")));
    QFile copied(target);
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), QByteArray("the new map"));
    // Closed so that the same QFile can be opened again after the second copy and read from the
    // start.
    copied.close();

    // The second round writes other content under the same name, so the bytes on the device tell
    // which of the two maps is there. The refreshed list needs its selection made again.
    put_map(fixture, QStringLiteral("11110001.img"), "a newer map");
    select_map(fixture, QStringLiteral("11110001.img"));
    fixture.seams.messages.shown.clear();
    fixture.seams.messages.asked.clear();
    fixture.seams.messages.answers = {corvane::Answer::No, answer};
    fixture.window->menu().copy_to_device()->trigger();
    QCOMPARE(fixture.seams.messages.asked,
             (QStringList{as_gmapsupp, QStringLiteral("File :%1 exists on the device.\r\nReplace "
                                                      "this file?")
                                           .arg(target)}));
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), replaced ? QByteArray("a newer map") : QByteArray("the new map"));
    // A copy that was declined ends without a message: 1 is expected after Yes and 0 after No or
    // Cancel.
    QCOMPARE(fixture.seams.messages.shown.size(), replaced ? 1 : 0);

    // The user can also call the copy off at the choice of device.
    fixture.seams.devices.pick = -1;
    fixture.seams.messages.shown.clear();
    fixture.seams.messages.asked.clear();
    fixture.window->menu().copy_to_device()->trigger();
    QVERIFY(fixture.seams.messages.shown.isEmpty());
    // The device is chosen before the name is asked for, so calling off there means that no
    // question appears at all.
    QVERIFY(fixture.seams.messages.asked.isEmpty());
}

void WindowRoadTest::copy_to_device_as_gmapsupp_data() {
    QTest::addColumn<bool>("gmapsupp_there");
    QTest::addColumn<corvane::Answer>("replace");
    QTest::addColumn<bool>("copied");
    // With no file to replace, the second question is not asked. The Cancel in this row therefore
    // goes unused and the map is still copied.
    QTest::newRow("no gmapsupp.img there") << false << corvane::Answer::Cancel << true;
    QTest::newRow("another map's: Yes") << true << corvane::Answer::Yes << true;
    QTest::newRow("another map's: No") << true << corvane::Answer::No << false;
    QTest::newRow("another map's: Cancel") << true << corvane::Answer::Cancel << false;
}

// Yes to the first question: the map goes onto the device as gmapsupp.img, which may be
// another map there; that one is replaced only after a Yes. Cancel copies nothing.
void WindowRoadTest::copy_to_device_as_gmapsupp() {
    QFETCH(bool, gmapsupp_there);
    QFETCH(corvane::Answer, replace);
    QFETCH(bool, copied);
    QTemporaryDir mount;
    QVERIFY(QDir(mount.path()).mkpath(QStringLiteral("Garmin")));
    const QString garmin = mount.filePath(QStringLiteral("Garmin"));
    const QString target = garmin + QStringLiteral("/gmapsupp.img");
    if (gmapsupp_there) {
        QFile other(target);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("another map");
    }
    WindowFixture fixture;
    fixture.seams.devices.folders = {garmin};
    fixture.start();
    put_map(fixture, QStringLiteral("11110001.img"), "the map");
    select_map(fixture, QStringLiteral("11110001.img"));

    // The first round cancels at the question about the name. The device must then be just as it
    // was, whether or not it already had a gmapsupp.img.
    fixture.seams.messages.answers = {corvane::Answer::Cancel};
    fixture.window->menu().copy_to_device()->trigger();
    QVERIFY(fixture.seams.messages.shown.isEmpty());
    // Hidden files are listed too, so a leftover temporary file with a leading dot would be found.
    QCOMPARE(QDir(garmin).entryList(QDir::Files | QDir::Hidden),
             gmapsupp_there ? QStringList{QStringLiteral("gmapsupp.img")} : QStringList{});

    fixture.seams.messages.asked.clear();
    fixture.seams.messages.answers = {corvane::Answer::Yes, replace};
    fixture.window->menu().copy_to_device()->trigger();
    QStringList questions{single_map_question(fixture.path(QStringLiteral("11110001.img")))};
    // This question differs from the one for a map under its own name: it warns that the file may
    // be another map. It is expected only when the file was there beforehand.
    if (gmapsupp_there)
        questions.append(QStringLiteral("File :%1 exists on the device.\r\nIt may be another "
                                        "map: a device that reads only this name shows one "
                                        "map.\r\nReplace this file?")
                             .arg(target));
    QCOMPARE(fixture.seams.messages.asked, questions);
    QFile on_device(target);
    // The file exists afterwards if it was copied or had been there before. Its content, compared
    // below, tells the two cases apart.
    QCOMPARE(on_device.exists(), copied || gmapsupp_there);
    if (on_device.exists()) {
        QVERIFY(on_device.open(QIODevice::ReadOnly));
        QCOMPARE(on_device.readAll(), copied ? QByteArray("the map") : QByteArray("another map"));
    }
    QCOMPARE(fixture.seams.messages.shown,
             copied ? QStringList{QStringLiteral("The map was copied to %1.").arg(target)}
                    : QStringList{});
    QCOMPARE(QDir(garmin).entryList(QDir::Files | QDir::Hidden),
             copied || gmapsupp_there ? QStringList{QStringLiteral("gmapsupp.img")}
                                      : QStringList{});
}

// No folders are given to the scripted devices, so the search finds none. The single expected
// message also proves that no success is reported.
void WindowRoadTest::copy_to_device_without_a_device_says_so() {
    WindowFixture fixture;
    fixture.start();
    put_map(fixture, QStringLiteral("11110001.img"), "a map");
    select_map(fixture, QStringLiteral("11110001.img"));
    fixture.window->menu().copy_to_device()->trigger();
    QCOMPARE(fixture.seams.messages.shown,
             QStringList{QStringLiteral("No device is mounted with a Garmin folder. Connect the "
                                        "device and try again.")});
}

// Runs the real compiler from import to copy, where the other copy tests write a few bytes in
// place of a map.
void WindowRoadTest::copy_to_device_after_create_img() {
    if (!mkgmap_available())
        CORVANE_QSKIP_UNLESS_CI("needs Debian's mkgmap and java");
    QTemporaryDir mount;
    QVERIFY(QDir(mount.path()).mkpath(QStringLiteral("Garmin")));
    WindowFixture fixture;
    fixture.seams.devices.folders = {mount.filePath(QStringLiteral("Garmin"))};
    fixture.start();
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("stops.xml"), naptan_xml(numbered_stops(3))));
    fixture.window->settings().mkgmappath = debian_mkgmap.toStdString();
    fixture.controls().text2->setText(QStringLiteral("11110001"));
    // The import alone does not enable the copy. Checking this before the build makes the later
    // check meaningful.
    QVERIFY(!fixture.window->menu().copy_to_device()->isEnabled());
    QTest::mouseClick(fixture.controls().command1, Qt::LeftButton);
    fixture.finish_build();
    QVERIFY2(fixture.seams.messages.shown.isEmpty(),
             qPrintable(fixture.seams.messages.shown.join(QLatin1Char('\n'))));
    // Nothing is selected in the list, so the entry can be enabled only by the map just built, and
    // map_to_copy has to name that file.
    QVERIFY(fixture.controls().file1->selected_name().isEmpty());
    QVERIFY(fixture.window->menu().copy_to_device()->isEnabled());
    QCOMPARE(fixture.window->map_to_copy(), fixture.path(QStringLiteral("11110001.img")));
    fixture.seams.messages.answers = {corvane::Answer::No}; // under its own name
    fixture.window->menu().copy_to_device()->trigger();
    const QString target = mount.filePath(QStringLiteral("Garmin/11110001.img"));
    QCOMPARE(fixture.seams.messages.shown,
             QStringList{QStringLiteral("The map was copied to %1.").arg(target)});
    // The real map is compared by size; the tests with small made-up maps compare the bytes.
    QCOMPARE(QFileInfo(target).size(),
             QFileInfo(fixture.path(QStringLiteral("11110001.img"))).size());
}

// Supplies main() with an application object and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(WindowRoadTest)
#include "window_road_test.moc"
