// File > Open on a NaPTAN CSV export: the stop list, its kind and indicator columns, the
// message and the progress come out as for the same stops in a StopPoint document.
#include "window_fixture.h"

#include "progress_frame.h"

#include <QLabel>

using namespace corvane::app;
using namespace corvane::app::testing;

namespace {

const QString data = QStringLiteral(CORVANE_CSV_DATA "/");

// Every cell of the list, row by row from the top.
QList<QStringList> cells(const WindowFixture& fixture) {
    QList<QStringList> rows;
    const auto& model = fixture.window->stop_list_model();
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << fixture.cell(row, column);
        rows << cells;
    }
    return rows;
}

} // namespace

class WindowCsvTest : public QObject {
    Q_OBJECT

  private slots:
    void lists_the_stops_as_the_same_stop_point_document();
};

void WindowCsvTest::lists_the_stops_as_the_same_stop_point_document() {
    WindowFixture csv;
    csv.start();
    csv.open_through_dialog(data + QStringLiteral("map_stops.csv"));
    WindowFixture xml;
    xml.start();
    xml.open_through_dialog(data + QStringLiteral("map_stops.xml"));

    // The dialog offers CSV exports among the NaPTAN files.
    QVERIFY(csv.seams.files.last_filter.startsWith(QStringLiteral("NaPTAN exports (*.xml *.csv *.zip *.gz *.xz);;")));
    QCOMPARE(csv.controls().label1_0->text(), QStringLiteral(" 7"));
    const QList<QStringList> rows = cells(csv);
    QCOMPARE(rows.size(), 7);
    QVERIFY(rows.first().size() > 5); // the kind and indicator columns are there
    QCOMPARE(rows, cells(xml));
    QCOMPARE(csv.seams.messages.shown, xml.seams.messages.shown);
    QCOMPARE(csv.seams.messages.shown,
             QStringList{"8 stops read: 7 imported (2 with coordinates from their grid "
                         "reference), 1 left out inactive (6400A8)."});
    // The whole file was read by bytes: the bar stands at its full width.
    const ProgressFrame& frame = *csv.controls().frm1;
    QCOMPARE(frame.bar()->width(), frame.bar_background()->width());
    QCOMPARE(csv.read_file(QStringLiteral("temp.mp")), xml.read_file(QStringLiteral("temp.mp")));
}

QTEST_MAIN(WindowCsvTest)
#include "window_csv_test.moc"
