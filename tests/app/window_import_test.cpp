/*
 * Drives the main window through File > Open with small export files and checks what an import
 * leaves behind: the stop list, the count label, temp.mp, the messages, the title and the
 * settings. Each test builds its own WindowFixture and calls start() before it touches the window,
 * which does not exist until then. open_through_dialog() queues the dialog's answer, triggers the
 * command and waits for the import to end, so the checks after it see a finished run. Tests that
 * must act during the run set up a zero timer or an event filter beforehand, which fires while
 * that wait handles events.
 */
#include "window_fixture.h"

#include "progress_frame.h"

#include "seams/busy_pointer.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeView>

using namespace corvane::app;
using namespace corvane::app::testing;

namespace {

// Counts the text wherever it stands, inside a label too. A stop that can go on the map gives
// three records, so the tests expect three times the number of such stops.
int poi_records(const QByteArray& map_source) {
    return static_cast<int>(map_source.count("[POI]"));
}

// Calls watch each time a widget is shown.
class ShowWatcher : public QObject {
  public:
    // The callable is kept by value, but what it captures by reference must outlive the watcher.
    // Installing the watcher on a widget does not hand over its ownership.
    explicit ShowWatcher(std::function<void()> watch) : watch_(std::move(watch)) {}
    // Runs before the widget itself gets the event. Qt has already marked the widget visible by
    // then, so isVisible() is true inside watch.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            watch_();
        // The base class answers false, which lets the event go on to the widget; true would
        // swallow it.
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> watch_;
};

} // namespace

// QtTest runs the private slots in the order of their declaration, and runs a slot once per row
// where a slot of the same name ending in _data supplies rows. The tests share no state, so one
// can be run alone or moved.
class WindowImportTest : public QObject {
    Q_OBJECT

  private slots:
    void import_lists_the_last_stop_first();
    void labels_split_at_the_first_comma_data();
    void labels_split_at_the_first_comma();
    void failing_fields_are_reported_and_the_stop_still_listed();
    void refused_type_leaves_everything_as_it_was_data();
    void refused_type_leaves_everything_as_it_was();
    void type_with_blanks_is_written_trimmed();
    void empty_file_counts_minus_one();
    void second_import_replaces_the_first();
    void progress_frame_shows_while_the_file_is_read();
    void no_second_import_while_one_runs();
    void closing_during_an_import_writes_the_settings_and_abandons_it();
    void stale_map_source_that_stays_ends_the_run();
    void decoded_names_are_listed_data();
    void decoded_names_are_listed();
};

// Stops are numbered from 1 in file order and listed backwards: the third stop of the file becomes
// row 0 with the number " 3".
void WindowImportTest::import_lists_the_last_stop_first() {
    WindowFixture fixture;
    fixture.start();
    const QString source =
        fixture.write_file(QStringLiteral("stops.xml"),
                           naptan_xml({{"Main Road", "Church", "55.8642", "-4.2518"},
                                       {"Station Road", "Halt", "55.8606", "-4.2571"},
                                       {"George Square", "Queen Street", "55.8611", "-4.2502"}}));
    fixture.open_through_dialog(source);

    QCOMPARE(fixture.seams.files.last_initial_name, QStringLiteral("*.xml"));
    // Compared as a whole, so the order of the filter's entries counts as well as their patterns.
    QCOMPARE(fixture.seams.files.last_filter,
             QStringLiteral("NaPTAN exports (*.xml *.csv *.zip *.gz *.xz);;OpenStreetMap files "
                            "(*.osm);;All files (*)"));
    QVERIFY(fixture.seams.messages.shown.isEmpty());
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 3);
    // The columns are number, latitude, longitude, street and common name. The number carries a
    // leading blank, and the count label below is written the same way.
    const QList<QStringList> rows = {{" 3", "55.8611", "-4.2502", "George Square", "Queen Street"},
                                     {" 2", "55.8606", "-4.2571", "Station Road", "Halt"},
                                     {" 1", "55.8642", "-4.2518", "Main Road", "Church"}};
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < 5; ++column)
            QCOMPARE(fixture.cell(row, column), rows.at(row).at(column));
    QCOMPARE(fixture.controls().label1_0->text(), QStringLiteral(" 3"));
    // Three stops with three records each make 9.
    QCOMPARE(poi_records(fixture.read_file(QStringLiteral("temp.mp"))), 9);
    QVERIFY(fixture.read_file(QStringLiteral("temp.mp")).contains("Label=Main Road,Church"));
    QCOMPARE(fixture.window->windowTitle(), QStringLiteral("Corvane 0.13 :") + source);
    // The file opened last heads the recent entries, with its full path as in the title.
    QCOMPARE(fixture.recent_captions().first(), source);
    QVERIFY(fixture.controls().lv1_0->isVisible());
    QVERIFY(!fixture.controls().frm1->isVisible());
    QVERIFY(!is_busy());
}

// The first two columns are what the export holds, the last two what the list must show. In the
// row with two commas, "Main Road,Church, North" is cut after "Main Road" only, so the second
// comma stays in the common name.
void WindowImportTest::labels_split_at_the_first_comma_data() {
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("common_name");
    QTest::addColumn<QString>("name_column");
    QTest::addColumn<QString>("common_column");
    QTest::newRow("street and name") << "Main Road"
                                     << "Church"
                                     << "Main Road"
                                     << "Church";
    // "Church" already occurs in "Church Lane", so the common name is left out and its column
    // stays empty.
    QTest::newRow("name inside street") << "Church Lane"
                                        << "Church"
                                        << "Church Lane"
                                        << "";
    QTest::newRow("two commas") << "Main Road"
                                << "Church, North"
                                << "Main Road"
                                << "Church, North";
    // With an empty street the common name must not slip into the street's column.
    QTest::newRow("no street") << ""
                               << "Church"
                               << ""
                               << "Church";
}

void WindowImportTest::labels_split_at_the_first_comma() {
    QFETCH(QString, street);
    QFETCH(QString, common_name);
    QFETCH(QString, name_column);
    QFETCH(QString, common_column);
    WindowFixture fixture;
    fixture.start();
    // The position is the same valid one for each row, so only the two names decide the outcome.
    fixture.open_through_dialog(fixture.write_file(
        QStringLiteral("one.xml"), naptan_xml({{street, common_name, "51.5", "-0.1"}})));
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 1);
    QCOMPARE(fixture.cell(0, 3), name_column);
    QCOMPARE(fixture.cell(0, 4), common_column);
}

// A stop with a missing field is reported but keeps its number and its row; only the map source
// goes without it.
void WindowImportTest::failing_fields_are_reported_and_the_stop_still_listed() {
    WindowFixture fixture;
    fixture.start();
    QByteArray xml = naptan_xml({{"Main Road", "Church", "55.8642", "-4.2518"},
                                 {"Station Road", "Station", "55.8606", "-4.2571"}});
    // Takes out the whole element, so the field is missing and not just empty. Only the second
    // stop has this latitude, so the first stays intact.
    xml.replace("<Lat>55.8606</Lat>", "");
    fixture.open_through_dialog(fixture.write_file(QStringLiteral("gap.xml"), xml));

    const QStringList& shown = fixture.seams.messages.shown;
    // Both messages belong to the second stop. The first must name the missing element; of the
    // second only the stop number is checked.
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.at(0).startsWith(QStringLiteral("Stop 2:")), qPrintable(shown.at(0)));
    QVERIFY2(shown.at(0).contains(QStringLiteral("<Lat>")), qPrintable(shown.at(0)));
    QVERIFY2(shown.at(1).startsWith(QStringLiteral("Stop 2:")), qPrintable(shown.at(1)));
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 2);
    QCOMPARE(fixture.cell(0, 0), QStringLiteral(" 2"));
    // A null QString equals an empty one, so this holds whether the model gives an empty text or
    // no value at all.
    QCOMPARE(fixture.cell(0, 1), QString());
    QCOMPARE(fixture.cell(0, 2), QStringLiteral("-4.2571"));
    QCOMPARE(fixture.controls().label1_0->text(), QStringLiteral(" 2"));
    // The stop without a latitude cannot go on the map; the other one does.
    QCOMPARE(poi_records(fixture.read_file(QStringLiteral("temp.mp"))), 3);
}

// Zero in any length gets the bare message, while a text that is not hexadecimal is repeated just
// as typed, blanks included. The last four rows each break a range the message names: 0101 does
// not end in 00, 2f20 is one past the 1F allowed for 2Axx to 30xx, 8040 is one past 3F, and ffff
// ends far above 3F.
void WindowImportTest::refused_type_leaves_everything_as_it_was_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("zero") << "0"
                          << "Invalid type.";
    QTest::newRow("four zeros") << "0000"
                                << "Invalid type.";
    QTest::newRow("not hexadecimal") << "zz"
                                     << "Invalid type:zz";
    QTest::newRow("untrimmed in the message") << " zz "
                                              << "Invalid type: zz ";
    // Hexadecimal, but a type mkgmap would fail on.
    for (const char* type : {"0101", "2f20", "8040", "ffff"})
        QTest::newRow(type) << type
                            << QStringLiteral("Invalid type: mkgmap builds no POI of type %1. It "
                                              "builds 01 to FF, 0100 to 1000 ending in 00, 1100 "
                                              "to FFFF ending in 00 to 3F (00 to 1F for 16xx to "
                                              "1Dxx, 2Axx to 30xx and 64xx to 66xx), and 10000 "
                                              "to 1FFFF ending in 00 to 1F.")
                                   .arg(QLatin1String(type));
}

// Imports three stops with the type the window starts with, then tries seven stops with a bad
// type. The bad type must be noticed before temp.mp or the list is touched, or the first import
// would be lost.
void WindowImportTest::refused_type_leaves_everything_as_it_was() {
    QFETCH(QString, type);
    QFETCH(QString, message);
    WindowFixture fixture;
    fixture.start();
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("first.xml"), naptan_xml(numbered_stops(3))));
    const QByteArray map_source = fixture.read_file(QStringLiteral("temp.mp"));
    // read_file() gives an empty array for a file it cannot open, so without this check two failed
    // reads would pass as equal below.
    QVERIFY(!map_source.isEmpty());

    fixture.controls().text1->setText(type);
    // Works whether or not a run begins, since finish_import() returns at once when none is
    // running.
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("second.xml"), naptan_xml(numbered_stops(7))));

    QCOMPARE(fixture.seams.messages.shown, QStringList{message});
    QCOMPARE(fixture.read_file(QStringLiteral("temp.mp")), map_source);
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 3);
    // "Street 3" is the last stop of the first file; the second file would have put "Street 7"
    // here.
    QCOMPARE(fixture.cell(0, 3), QStringLiteral("Street 3"));
    QCOMPARE(fixture.controls().label1_0->text(), QStringLiteral(" 3"));
    // The window's stop table keeps a count apart from the list model, and it must not move
    // either.
    QCOMPARE(fixture.window->stop_table().stopcount, 3);
    QVERIFY(!fixture.controls().frm1->isVisible());
}

void WindowImportTest::type_with_blanks_is_written_trimmed() {
    WindowFixture fixture;
    fixture.start();
    fixture.controls().text1->setText(QStringLiteral(" 2f "));
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("stops.xml"), naptan_xml(numbered_stops(2))));
    const QByteArray map_source = fixture.read_file(QStringLiteral("temp.mp"));
    // Two stops with three records each make 6. The line end is part of the search text, so a
    // blank left after the type would make the count 0.
    QCOMPARE(static_cast<int>(map_source.count("Type=0x2f\r\n")), 6);
}

// Four stops are imported first, so that the empty list at the end shows that the old rows were
// cleared and not merely that none were added.
void WindowImportTest::empty_file_counts_minus_one() {
    WindowFixture fixture;
    fixture.start();
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("stops.xml"), naptan_xml(numbered_stops(4))));
    fixture.open_through_dialog(fixture.write_file(QStringLiteral("empty.xml"), QByteArray()));

    QCOMPARE(fixture.seams.messages.shown.size(), 1);
    // Zero stops are shown as -1, with the sign in the place where other counts have their blank.
    QCOMPARE(fixture.controls().label1_0->text(), QStringLiteral("-1"));
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 0);
    const QByteArray map_source = fixture.read_file(QStringLiteral("temp.mp"));
    // The map source is still written anew with its header, but holds no record.
    QVERIFY(map_source.contains("[IMG ID]"));
    QCOMPARE(poi_records(map_source), 0);
    QVERIFY(fixture.controls().lv1_0->isVisible());
}

void WindowImportTest::second_import_replaces_the_first() {
    WindowFixture fixture;
    fixture.start();
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("big.xml"), naptan_xml(numbered_stops(6))));
    fixture.open_through_dialog(fixture.write_file(
        QStringLiteral("small.xml"), naptan_xml({{"Other Road", "Depot", "52.1", "-1.2"}})));
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 1);
    QCOMPARE(fixture.cell(0, 3), QStringLiteral("Other Road"));
    const QByteArray map_source = fixture.read_file(QStringLiteral("temp.mp"));
    // Had the second import been appended to the first, there would be two headers, and 18 + 3 =
    // 21 records instead of 3.
    QCOMPARE(static_cast<int>(map_source.count("[IMG ID]")), 1);
    QCOMPARE(poi_records(map_source), 3);
    QCOMPARE(fixture.controls().label1_0->text(), QStringLiteral(" 1"));
}

void WindowImportTest::progress_frame_shows_while_the_file_is_read() {
    WindowFixture fixture;
    fixture.start();
    // What the frame shows as it appears, and whether the file is still being read then.
    QStringList seen;
    // Reads the frame at the moment it is shown; after open_through_dialog() has returned it is
    // hidden again and the run is over.
    ShowWatcher watcher([&] {
        const WindowControls& c = fixture.controls();
        seen.append(QStringLiteral("%1|%2|%3|%4")
                        .arg(c.frm1->isVisible())
                        .arg(c.frm1->phase_label()->text(), c.frm1->time_left_label()->text())
                        .arg(fixture.window->import_running()));
    });
    // Installed after start(), so nothing shown while the window opens is recorded.
    fixture.controls().frm1->installEventFilter(&watcher);
    const QString source =
        fixture.write_file(QStringLiteral("stops.xml"), naptan_xml(numbered_stops(150)));
    fixture.open_through_dialog(source);
    fixture.controls().frm1->removeEventFilter(&watcher);

    // A single entry means the frame was shown once. Its parts are visible (1), the phase, the
    // time left (0) and import running (1).
    QCOMPARE(seen, QStringList{QStringLiteral("1|Loading...|0|1")});
    QVERIFY(!fixture.controls().frm1->isVisible());
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 150);
}

void WindowImportTest::no_second_import_while_one_runs() {
    WindowFixture fixture;
    fixture.start();
    const QString first =
        fixture.write_file(QStringLiteral("first.xml"), naptan_xml(numbered_stops(2)));
    const QString second =
        fixture.write_file(QStringLiteral("second.xml"), naptan_xml(numbered_stops(120)));
    fixture.open_through_dialog(first);
    QCOMPARE(fixture.seams.files.calls, 1);

    // While the second file is read, Open and the recent entry of the first one are chosen.
    bool tried = false;
    // The timer is queued before the import starts and fires when finish_import() waits for
    // events. tried records whether the run was really under way, as the test would prove nothing
    // otherwise.
    QTimer::singleShot(0, fixture.window.get(), [&] {
        tried = fixture.window->import_running();
        // Gives the dialog an answer in case Open does go through, so that a second import would
        // really begin and be noticed.
        fixture.seams.files.choices.push_back(first);
        fixture.window->menu().mf(2)->trigger();
        fixture.window->menu().mf(11)->trigger();
    });
    fixture.open_through_dialog(second);

    QVERIFY(tried);
    // One call for each open_through_dialog(); the Open chosen during the run never got as far as
    // the dialog.
    QCOMPARE(fixture.seams.files.calls, 2);
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 120);
    QCOMPARE(fixture.controls().label1_0->text(), QStringLiteral(" 120"));
    // Opening the first file again would have moved it back to the top.
    QCOMPARE(fixture.recent_captions().mid(0, 2), (QStringList{second, first}));
    QCOMPARE(poi_records(fixture.read_file(QStringLiteral("temp.mp"))), 360);
    QVERIFY(!fixture.window->import_running());
}

void WindowImportTest::closing_during_an_import_writes_the_settings_and_abandons_it() {
    WindowFixture fixture;
    fixture.start();
    QSignalSpy unloaded(fixture.window.get(), &MainWindow::unloaded);
    // The window is the timer's context object, so the call is dropped if the window is destroyed
    // first. finish_import() waits for import_finished, so an abandoned run has to send that
    // signal too, or the wait fails at its deadline.
    QTimer::singleShot(0, fixture.window.get(), [&] { fixture.window->close(); });
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("stops.xml"), naptan_xml(numbered_stops(500))));

    QCOMPARE(unloaded.count(), 1);
    QVERIFY(!fixture.window->import_running());
    QVERIFY(!is_busy());
    // The run ended at its next chance to let events run, long before its last stop.
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 0);
    // No leading blank here, unlike the " 3" a finished import writes.
    QCOMPARE(fixture.controls().label1_0->text(), QStringLiteral("0"));
    const QByteArray settings = fixture.read_file(QStringLiteral("naptan.dat"));
    // Only the start of the file is compared; its lines end in CR LF.
    QVERIFY(settings.startsWith(" .13\r\n\r\n"));
}

void WindowImportTest::stale_map_source_that_stays_ends_the_run() {
    WindowFixture fixture;
    fixture.start();
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("first.xml"), naptan_xml(numbered_stops(2))));
    // A folder in the place of temp.mp cannot be deleted as a file; appending to whatever
    // stays there would mix two imports.
    QVERIFY(QFile::remove(fixture.path(QStringLiteral("temp.mp"))));
    // The inner folder keeps temp.mp from being empty, so a call that removes empty folders cannot
    // clear it away either.
    QVERIFY(QDir(fixture.home.path()).mkpath(QStringLiteral("temp.mp/inside")));
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("second.xml"), naptan_xml(numbered_stops(5))));

    QCOMPARE(fixture.seams.messages.shown.size(), 1);
    QVERIFY2(fixture.seams.messages.shown.first().contains(QStringLiteral("temp.mp")),
             qPrintable(fixture.seams.messages.shown.first()));
    // The run stops before it touches the list, so the two stops of the first file remain.
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 2);
    QCOMPARE(fixture.controls().label1_0->text(), QStringLiteral(" 2"));
    QVERIFY(!fixture.controls().frm1->isVisible());
    QVERIFY(!is_busy());
    // A run that ends early must also hide the frame, restore the pointer and clear its running
    // state, or no further import could start.
    QVERIFY(!fixture.window->import_running());
}

void WindowImportTest::decoded_names_are_listed_data() {
    QTest::addColumn<QByteArray>("xml");
    // Written as raw bytes so that the source file's own encoding does not matter. The stops bring
    // together two-byte letters, an entity, a numeric character reference, line breaks around a
    // latitude, and a street whose lines look like records of the map source.
    const QByteArray stops =
        "<NaPTAN><Stop><CommonName>Cr\xC3\xA8me &amp; Co</CommonName><Street>Caf\xC3\xA9 Lane"
        "</Street><Lat>\n  51.48\n</Lat><Lon>-3.17</Lon></Stop>"
        "<Stop><CommonName>T&#x175;r</CommonName><Street>Main\r\n[END]\r\n\r\n[POI]\r\n"
        "Type=0x2f00\r\nLabel=Injected</Street><Lat>51.49</Lat><Lon>-3.18</Lon>"
        "</Stop></NaPTAN>";
    QTest::newRow("UTF-8") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + stops;
    QByteArray single_byte = stops;
    // Turns the two-byte letters into their single Windows-1252 bytes. The reference &#x175; is
    // plain ASCII and stays as it is, which lets it name a letter that Windows-1252 lacks.
    single_byte.replace("\xC3\xA8", "\xE8").replace("\xC3\xA9", "\xE9");
    QTest::newRow("Windows-1252") << QByteArray(
                                         "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n") +
                                         single_byte;
}

void WindowImportTest::decoded_names_are_listed() {
    QFETCH(QByteArray, xml);
    WindowFixture fixture;
    fixture.start();
    fixture.open_through_dialog(fixture.write_file(QStringLiteral("stops.xml"), xml));
    QVERIFY(fixture.seams.messages.shown.isEmpty());
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 2);
    // The last stop is listed first.
    const QList<QStringList> rows = {{" 2", "51.49", "-3.18",
                                      "Main [END] [POI] Type=0x2f00 Label=Injected",
                                      QString::fromUtf8("T\u0175r")},
                                     {" 1", "51.48", "-3.17", QString::fromUtf8("Caf\u00e9 Lane"),
                                      QString::fromUtf8("Cr\u00e8me & Co")}};
    // Both encodings must give the same cells. Each run of line breaks in the street has become
    // one blank, even the double one before [POI], and the latitude has lost the breaks around it.
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < 5; ++column)
            QCOMPARE(fixture.cell(row, column), rows.at(row).at(column));
    // poi_records() is no use here, as it would also count the [POI] inside the first label.
    // Asking for the line breaks on both sides finds real record headers only.
    const QByteArray map_source = fixture.read_file(QStringLiteral("temp.mp"));
    // The names' text stays inside the label lines: two stops, three records each.
    QCOMPARE(map_source.count("\r\n[POI]\r\n"), 6);
    // The letter of the character reference appears in the map source as a plain w, although the
    // list shows it unchanged.
    QVERIFY(map_source.contains("\r\nLabel=Main [END] [POI] Type=0x2f00 Label=Injected,Tw"));
    // Accented letters are written as single bytes whichever encoding the export had.
    QVERIFY(map_source.contains("\r\nLabel=Caf\xE9 Lane,Cr\xE8me & Co\r\n"));
}

// QTEST_MAIN supplies main() with a QApplication. The moc output is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(WindowImportTest)
#include "window_import_test.moc"
