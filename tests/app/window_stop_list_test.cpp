// The stop list: sorting by a column's title, Ctrl+F, the AtcoCode column, and a file dropped
// on the window.
#include "window_fixture.h"

#include "stop_find_bar.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTreeView>
#include <QUrl>

using namespace corvane::app;
using namespace corvane::app::testing;

namespace {

// The macro must expand to a string literal, because it is joined to the file name at compile time
// inside QStringLiteral.
const QString road_stops = QStringLiteral(CORVANE_NAPTAN2_DATA "/road_stops.xml");

// Twelve stops whose latitudes and longitudes sort otherwise as texts than as numbers.
QList<StopSpec> mixed_stops() {
    // As texts, "10.5" and "11.0" would come before "7.5", and "8.0" after "53.0"; as numbers, 7.5
    // comes first of these.
    const QStringList lats = {"51.5", "9.75",  "52.25", "10.5", "-1.5", "50.0",
                              "8.0",  "51.25", "49.5",  "7.5",  "53.0", "11.0"};
    // The minus signs are a second trap: as texts "-0.5" precedes "-11.0", while as numbers -11.0
    // is the smallest.
    const QStringList lons = {"-0.5", "-10.25", "1.5", "-2.0",  "0.25", "-0.75",
                              "2.5",  "-9.5",   "0.5", "-11.0", "3.0",  "-1.25"};
    // Two names start with a small letter, so a sort by character code would put "apple Lane"
    // after "Zetland Way".
    const QStringList names = {"Kings Road",  "apple Lane",  "Mill Hill", "Bridge Street",
                               "Zetland Way", "church Walk", "Dock Road", "Orchard Row",
                               "Elm Grove",   "Lower Road",  "Hay Lane",  "Fore Street"};
    QList<StopSpec> stops;
    // The length of lats alone bounds the loop, so the three lists must stay equally long. The
    // common name carries the reading position from 1, so k = 6 gives "Dock Road" as "Stop 7".
    for (qsizetype k = 0; k < lats.size(); ++k)
        stops.append({names.at(k), QStringLiteral("Stop %1").arg(k + 1), lats.at(k), lons.at(k)});
    return stops;
}

// Reads a column from the top row down, so comparing the result with a list checks order and row
// count at once. Spaces around a cell's text are dropped and do not matter to the comparison.
QStringList column_texts(const WindowFixture& fixture, int column) {
    QStringList texts;
    for (int row = 0; row < fixture.window->stop_list_model().rowCount(); ++row)
        texts.append(fixture.cell(row, column).trimmed());
    return texts;
}

// A click on the title of a column of the stop list.
void click_title(WindowFixture& fixture, int column) {
    QHeaderView* header = fixture.controls().lv1_0->header();
    // The position is taken in the viewport, so it allows for sideways scrolling, and the middle
    // of the section keeps the click off the edges, where a press would drag the column width
    // instead of sorting.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

} // namespace

// Qt Test runs the private slots in order, and a slot with a partner ending in _data runs once for
// each row that partner adds. Each test starts a WindowFixture of its own, so no sort order,
// selection or shown message carries over from one test to the next. Most load a file through the
// dialog, then drive the window by clicks and keys and read the result back from the cells.
class WindowStopListTest : public QObject {
    Q_OBJECT

  private slots:
    void a_title_click_sorts_by_its_column_data();
    void a_title_click_sorts_by_its_column();
    void clicks_turn_the_order_round_then_back_and_keep_the_selection();
    void a_new_import_keeps_the_order();
    void find_selects_the_next_stop_data();
    void find_selects_the_next_stop();
    void find_says_when_no_stop_matches();
    void the_atco_code_has_a_column_of_its_own();
    void a_dropped_file_is_opened();
    void a_drag_without_a_file_is_refused();
};

void WindowStopListTest::a_title_click_sorts_by_its_column_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("ID, as numbers")
        << 0 << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    QTest::newRow("latitude, as numbers")
        << 1 << QStringList{"-1.5", "7.5",  "8.0",   "9.75", "10.5",  "11.0",
                            "49.5", "50.0", "51.25", "51.5", "52.25", "53.0"};
    QTest::newRow("longitude, as numbers")
        << 2 << QStringList{"-11.0", "-10.25", "-9.5", "-2.0", "-1.25", "-0.75",
                            "-0.5",  "0.25",   "0.5",  "1.5",  "2.5",   "3.0"};
    QTest::newRow("name, letter case aside")
        << 3 << QStringList{"apple Lane", "Bridge Street", "church Walk", "Dock Road",
                            "Elm Grove",  "Fore Street",   "Hay Lane",    "Kings Road",
                            "Lower Road", "Mill Hill",     "Orchard Row", "Zetland Way"};
    // "Stop 10" before "Stop 2": a name is a text, whatever digits it holds.
    QTest::newRow("common name") << 4 << QStringList{"Stop 1", "Stop 10", "Stop 11", "Stop 12",
                                                     "Stop 2", "Stop 3",  "Stop 4",  "Stop 5",
                                                     "Stop 6", "Stop 7",  "Stop 8",  "Stop 9"};
}

void WindowStopListTest::a_title_click_sorts_by_its_column() {
    QFETCH(int, column);
    QFETCH(QStringList, sorted);
    WindowFixture fixture;
    fixture.start();
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("mixed.xml"), naptan_xml(mixed_stops())));
    // The count is checked before the click, so a failed import shows up here and not as a wrong
    // order.
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 12);
    // The import's order first: the last stop read at the top.
    QCOMPARE(fixture.cell(0, 3), QStringLiteral("Fore Street"));
    click_title(fixture, column);
    QCOMPARE(column_texts(fixture, column), sorted);
    // The header must also mark the clicked column as the sorted one.
    QCOMPARE(fixture.controls().lv1_0->header()->sortIndicatorSection(), column);
}

void WindowStopListTest::clicks_turn_the_order_round_then_back_and_keep_the_selection() {
    WindowFixture fixture;
    fixture.start();
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("mixed.xml"), naptan_xml(mixed_stops())));
    // Kept for the third click, which must restore this order exactly; it is neither ascending nor
    // descending by latitude.
    const QStringList import_order = column_texts(fixture, 1);
    QTreeView& list = *fixture.controls().lv1_0;
    // "Dock Road", stop 7, is selected.
    list.setCurrentIndex(list.model()->index(5, 0));
    QCOMPARE(fixture.cell(5, 3), QStringLiteral("Dock Road"));

    // The first click sorts ascending, the second descending, so the largest latitude ends up on
    // top.
    click_title(fixture, 1);
    click_title(fixture, 1);
    QCOMPARE(column_texts(fixture, 1).first(), QStringLiteral("53.0"));
    QCOMPARE(column_texts(fixture, 1).last(), QStringLiteral("-1.5"));
    // The selection follows the stop and not the row number: with latitude 8.0, "Dock Road" has
    // moved from row 5 to row 9.
    QCOMPARE(fixture.cell(list.currentIndex().row(), 3), QStringLiteral("Dock Road"));
    // Current row and selection are separate states in Qt, so both are checked: one selected row,
    // and it is the current one.
    QCOMPARE(list.selectionModel()->selectedRows().size(), 1);
    QCOMPARE(list.selectionModel()->selectedRows().first().row(), list.currentIndex().row());
    click_title(fixture, 1);
    QCOMPARE(column_texts(fixture, 1), import_order);
    QCOMPARE(list.currentIndex().row(), 5);
}

void WindowStopListTest::a_new_import_keeps_the_order() {
    WindowFixture fixture;
    fixture.start();
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("mixed.xml"), naptan_xml(mixed_stops())));
    // Ascending by ID, the opposite of the import's order. Had the second import dropped the sort,
    // "Street 3" would be on top.
    click_title(fixture, 0);
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("three.xml"), naptan_xml(numbered_stops(3))));
    QCOMPARE(column_texts(fixture, 3), (QStringList{"Street 1", "Street 2", "Street 3"}));
}

void WindowStopListTest::find_selects_the_next_stop_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found"); // names, one per Enter
    // Only one stop matches, so the second Enter goes round the whole list and lands on it again.
    // The small k also shows that letter case is ignored.
    QTest::newRow("a name") << "kings" << QStringList{"Kings Road", "Kings Road"};
    // Part of a name is enough: "STOP 1" matches stops 12, 11, 10 and 1, which stand in rows 0, 1,
    // 2 and 11. The fifth Enter wraps from row 11 to row 0.
    QTest::newRow("a common name, then the next, round past the end")
        << "STOP 1"
        << QStringList{"Fore Street", "Hay Lane", "Lower Road", "Kings Road", "Fore Street"};
}

void WindowStopListTest::find_selects_the_next_stop() {
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    WindowFixture fixture;
    fixture.start();
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("mixed.xml"), naptan_xml(mixed_stops())));
    StopFindBar& bar = *fixture.controls().find;
    QVERIFY(!bar.isVisible());
    // The keys go to another control than the list, so the shortcut has to work from elsewhere in
    // the window.
    QTest::keyClick(fixture.controls().text2, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar.isVisible());
    // The box must take the focus by itself, so that a user can type straight after Ctrl+F.
    QCOMPARE(QApplication::focusWidget(), bar.box());
    QTest::keyClicks(bar.box(), text);
    QTreeView& list = *fixture.controls().lv1_0;
    QStringList selected;
    for (qsizetype k = 0; k < found.size(); ++k) {
        QTest::keyClick(bar.box(), Qt::Key_Return);
        const QModelIndexList rows = list.selectionModel()->selectedRows();
        // QCOMPARE leaves the test when it fails, which keeps first() below from being called on
        // an empty list.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().row(), list.currentIndex().row());
        selected.append(fixture.cell(rows.first().row(), 3));
    }
    QCOMPARE(selected, found);
    // Going round past the end is silent; a message is for a text that matches nothing.
    QVERIFY(fixture.seams.messages.shown.isEmpty());
    // Escape puts the box away and hands the keys back to the list.
    QTest::keyClick(bar.box(), Qt::Key_Escape);
    QVERIFY(!bar.isVisible());
    QCOMPARE(QApplication::focusWidget(), &list);
}

void WindowStopListTest::find_says_when_no_stop_matches() {
    WindowFixture fixture;
    fixture.start();
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("mixed.xml"), naptan_xml(mixed_stops())));
    QTreeView& list = *fixture.controls().lv1_0;
    // A row other than 0, so that a selection thrown back to the top would be noticed.
    list.setCurrentIndex(list.model()->index(3, 0));
    StopFindBar& bar = *fixture.controls().find;
    bar.open();
    QTest::keyClicks(bar.box(), QStringLiteral("Penzance"));
    QTest::keyClick(bar.box(), Qt::Key_Return);
    // Comparing the whole list also demands that the message is shown exactly once.
    QCOMPARE(fixture.seams.messages.shown,
             QStringList{QStringLiteral("No stop matches \"Penzance\".")});
    // The selection stays where it was.
    QCOMPARE(list.currentIndex().row(), 3);
}

void WindowStopListTest::the_atco_code_has_a_column_of_its_own() {
    WindowFixture fixture;
    fixture.start();
    fixture.open_through_dialog(road_stops);
    QCOMPARE(fixture.window->stop_list_model().headerData(7, Qt::Horizontal).toString(),
             QStringLiteral("ATCO code"));
    // Row 0 is the last stop of the file.
    QCOMPARE(fixture.cell(0, 7), QStringLiteral("0640X9"));
    // Row 10 is read before the sort as well as after it, to show that the click moves rows.
    QCOMPARE(fixture.cell(10, 7), QStringLiteral("6400A1"));
    QCOMPARE(fixture.cell(10, 4), QStringLiteral("Church"));
    // Sorted by it, and found by it.
    click_title(fixture, 7);
    // Row 0 holds the same code before and after the sort, so rows 1 and 10 are the ones that
    // prove it. Codes compare as texts: "0640X9" precedes "064Z1" because the digit 0 sorts before
    // Z.
    QCOMPARE(fixture.cell(0, 7), QStringLiteral("0640X9"));
    QCOMPARE(fixture.cell(1, 7), QStringLiteral("064Z1"));
    QCOMPARE(fixture.cell(10, 7), QStringLiteral("6400A7"));
    StopFindBar& bar = *fixture.controls().find;
    bar.open();
    QTest::keyClicks(bar.box(), QStringLiteral("1100b2"));
    // Called directly instead of through Enter, so that its return value can be checked as well.
    QVERIFY(bar.find_next());
    QCOMPARE(fixture.cell(fixture.controls().lv1_0->currentIndex().row(), 4),
             QStringLiteral("Temple Meads"));

    // A file of <Stop> blocks has no AtcoCode to show.
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("three.xml"), naptan_xml(numbered_stops(3))));
    // Three empty texts: the codes of the file opened before must be gone, and the row count must
    // be that of the new file.
    QCOMPARE(column_texts(fixture, 7), QStringList(3, QString()));
}

void WindowStopListTest::a_dropped_file_is_opened() {
    WindowFixture fixture;
    fixture.start();
    const QString file =
        fixture.write_file(QStringLiteral("dropped.xml"), naptan_xml(numbered_stops(4)));
    // The events keep only a pointer to this object, so it has to outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    MainWindow& window = *fixture.window;
    // Over the stop list.
    const QPoint over_list = fixture.controls().lv1_0->geometry().center();
    QDragEnterEvent enter(over_list, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    // The spy is connected before the drop so that it covers the whole import. Its wait() counts
    // only signals that arrive while it waits, so the import has to end after the drop event has
    // been handled.
    QSignalSpy ended(&window, &MainWindow::import_finished);
    QDropEvent drop(QPointF(over_list), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    QVERIFY(drop.isAccepted());
    QVERIFY(ended.wait(WindowFixture::import_deadline_ms));
    QCOMPARE(window.stop_list_model().rowCount(), 4);
    QCOMPARE(fixture.recent_captions().first(), file);
    QVERIFY(window.windowTitle().endsWith(file));
    // As File > Open: no file dialog was shown.
    QCOMPARE(fixture.seams.files.calls, 0);
}

void WindowStopListTest::a_drag_without_a_file_is_refused() {
    WindowFixture fixture;
    fixture.start();
    QMimeData data;
    // Neither entry names a local file as a URL: one is a path given as plain text, the other a
    // web address.
    data.setText(QStringLiteral("/tmp/not-a-url.xml"));
    data.setUrls({QUrl(QStringLiteral("https://example.org/stops.xml"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Sets the starting state explicitly, so that an accepted event could only be the window's
    // doing.
    enter.setAccepted(false);
    QApplication::sendEvent(fixture.window.get(), &enter);
    QVERIFY(!enter.isAccepted());
    QVERIFY(!fixture.window->import_running());
}

// Creates the application object before the test object, which the widgets of the fixture depend
// on.
QTEST_MAIN(WindowStopListTest)
#include "window_stop_list_test.moc"
