// File > Open on NaPTAN 2.x StopPoint documents: the rows of the stop list, the count of stops
// kept, one summary message for the whole import, and the progress by bytes read.
#include "window_fixture.h"

#include "progress_frame.h"

#include <QLabel>

using namespace corvane::app;
using namespace corvane::app::testing;

namespace {

// The build must define the macro as a string literal: it is joined with the slash at compile
// time, and file names are appended directly.
const QString data = QStringLiteral(CORVANE_NAPTAN2_DATA "/");

} // namespace

// Each test opens one prepared document through the file dialog of a fresh window and reads the
// result after the import has returned.
class WindowNaptan2Test : public QObject {
    Q_OBJECT

  private slots:
    void lists_the_stops_kept_with_one_summary_data();
    void lists_the_stops_kept_with_one_summary();
    void a_truncated_file_keeps_the_stops_before_with_one_message();
    void progress_follows_the_bytes_read();
    void details_are_kept_beside_the_table();
};

// Each row is one document with the complete list it must give. The first cell is the number of
// the stop, with a leading space, counted from 1 in the order read, so the highest number stands
// at the top.
void WindowNaptan2Test::lists_the_stops_kept_with_one_summary_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<QStringList>>("rows"); // the list from the top: last stop first
    QTest::addColumn<QString>("summary");
    QTest::newRow("default namespace, entities, alternative names")
        << "default_namespace.xml"
        << QList<QStringList>{{" 3", "51.5", "-2.6", "Station Road", ""},
                              {" 2", "51.4", "-2.5", "Station Road \"Upper\"",
                               "Caf\u00e9 & Bar <East>"},
                              {" 1", "51.44902", "-2.58563", "Redcliffe Way",
                               "Temple Meads Station"}}
        << "3 stops read: 3 imported.";
    QTest::newRow("prefixed namespace, Location without Translation")
        << "prefixed_namespace.xml"
        << QList<QStringList>{{" 2", "51.25", "0.25", "High Street", "Smith & Sons"},
                              {" 1", "51.5", "-0.1", "Main Road", "Church"}}
        << "2 stops read: 2 imported.";
    // The curly quotes, the dash and the euro sign tell this encoding from Latin-1, which has
    // control characters at those byte values.
    QTest::newRow("Windows-1252")
        << "windows_1252.xml"
        << QList<QStringList>{{" 2", "52.5", "-1.5", "M ain Road", "Cr\u00e8me"},
                              {" 1", "52.5", "-1.5", "\u201cQ\u201d \u2013 \u20ac5", "Caf\u00e9"}}
        << "2 stops read: 2 imported.";
    QTest::newRow("UTF-16") << "utf16.xml"
                            << QList<QStringList>{{" 1", "52.5", "-1.5", "Stra\u00dfe \u0175",
                                                   "Caf\u00e9"}}
                            << "1 stop read: 1 imported.";
    // The parts of the summary add up to the stops read: 5 imported, 1 without coordinates and 2
    // with a bad reference make 8. Stops left out take no number, so the list runs from 1 to 5
    // without gaps.
    QTest::newRow("grid only")
        << "grid_only.xml"
        << QList<QStringList>{{" 5", "51.969982", "-8.786457", "Patrick Street", "Cork"},
                              {" 4", "53.349796", "-6.260249", "O'Connell Street", "Dublin"},
                              {" 3", "55.944167", "-3.202386", "Leith Walk", ""},
                              {" 2", "51.503991", "-0.128354", "Bridge Street", "Westminster"},
                              {" 1", "52.657979", "1.716052", "Caister Road", "Water Tower"}}
        << "8 stops read: 5 imported (5 with coordinates from their grid reference), 1 left "
           "out without coordinates (NONE1), 2 left out with an unusable grid reference (BAD1, "
           "BAD2).";
    // Here 2 imported and 3 inactive make 5. The kept stops are numbered 1 and 2, whatever was
    // left out between them.
    QTest::newRow("inactive left out")
        << "inactive.xml"
        << QList<QStringList>{{" 2", "52", "-1", "Road", "Four"}, {" 1", "52", "-1", "Road", "One"}}
        << "5 stops read: 2 imported, 3 left out inactive (I1, I2, I3).";
}

void WindowNaptan2Test::lists_the_stops_kept_with_one_summary() {
    QFETCH(QString, file);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, summary);
    WindowFixture fixture;
    fixture.start();
    fixture.open_through_dialog(data + file);

    // The whole list of messages is compared, so an extra message for a single stop would fail
    // here.
    QCOMPARE(fixture.seams.messages.shown, QStringList{summary});
    // The label shows the stops kept, not those read: the grid document gives " 5" although it
    // holds 8 stops.
    QCOMPARE(fixture.controls().label1_0->text(), QStringLiteral(" %1").arg(rows.size()));
    QCOMPARE(fixture.window->stop_list_model().rowCount(), rows.size());
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < 5; ++column)
            QCOMPARE(fixture.cell(row, column), rows.at(row).at(column));
    // The map source must match the list. Three blocks belong to each stop kept, so the grid
    // document gives 15 and stops left out add nothing.
    QCOMPARE(static_cast<int>(fixture.read_file(QStringLiteral("temp.mp")).count("[POI]")),
             3 * rows.size());
    // The progress display is put away once the import ends.
    QVERIFY(!fixture.controls().frm1->isVisible());
    QCOMPARE(fixture.recent_captions().first(), data + file);
}

void WindowNaptan2Test::a_truncated_file_keeps_the_stops_before_with_one_message() {
    WindowFixture fixture;
    fixture.start();
    fixture.open_through_dialog(data + QStringLiteral("truncated.xml"));

    // The error and the summary share one message, so the user is not stopped twice for the same
    // file.
    QCOMPARE(fixture.seams.messages.shown.size(), 1);
    const QString message = fixture.seams.messages.shown.first();
    // The beginning, the line number and the ending are checked separately, which leaves the
    // parser's own wording of the error between them open.
    QVERIFY2(message.startsWith(QStringLiteral("The file is not well-formed XML: ")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("(line 43)")), qPrintable(message));
    QVERIFY2(message.endsWith(QStringLiteral("the 1 stop read before was kept: 1 imported.")),
             qPrintable(message));
    // The stop completed before the break reaches the label, the list and the map source alike, as
    // if the file had ended there.
    QCOMPARE(fixture.controls().label1_0->text(), QStringLiteral(" 1"));
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 1);
    QCOMPARE(fixture.cell(0, 3), QStringLiteral("Redcliffe Way"));
    QCOMPARE(static_cast<int>(fixture.read_file(QStringLiteral("temp.mp")).count("[POI]")), 3);
}

void WindowNaptan2Test::progress_follows_the_bytes_read() {
    WindowFixture fixture;
    fixture.start();
    fixture.open_through_dialog(data + QStringLiteral("default_namespace.xml"));

    // The whole file was read, so the bar stands at its full width and no time is left; a file
    // of three <Stop> blocks would leave it at 5 %.
    const ProgressFrame& frame = *fixture.controls().frm1;
    // The bar is compared with its background rather than with a number of pixels, so the check
    // holds for any size of the frame. The frame keeps its last values after it is hidden, which
    // is why they can be read now.
    QCOMPARE(frame.bar()->width(), frame.bar_background()->width());
    QCOMPARE(frame.time_left_label()->text(), QStringLiteral("0:00"));
    QCOMPARE(frame.phase_label()->text(), QStringLiteral("Parsing data..."));
}

void WindowNaptan2Test::details_are_kept_beside_the_table() {
    WindowFixture fixture;
    fixture.start();
    fixture.open_through_dialog(data + QStringLiteral("default_namespace.xml"));
    const corvane::StopDetails& details = fixture.window->stop_details();
    // Three stops give a size of 4: index 0 does not belong to a stop, and the stops start at 1.
    QCOMPARE(details.size(), std::size_t{4});
    // Index 1 is the first stop read, which the list shows in its bottom row because the newest
    // stop comes first.
    QCOMPARE(details.atco_code[1], std::string_view("0100BRP90310"));
    const corvane::StopTable& table = fixture.window->stop_table();
    // The table uses the same index as the details, so 1 is the same stop in both. An index into
    // one stays valid for the other.
    QCOMPARE(table.stop_type_code(1), std::string_view("BCT"));
    QCOMPARE(table.indicator_of(2), std::string_view("opp"));
}

QTEST_MAIN(WindowNaptan2Test)
#include "window_naptan2_test.moc"
