// The progress frame after an import: the bar and the time left.

#include "window_fixture.h"

#include "progress_frame.h"

#include <QLabel>

using namespace corvane::app;
using namespace corvane::app::testing;

class WindowProgressTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this function first, then calls the slot of the same name without the suffix
    // once for each row added here.
    void time_left_and_bar_after_the_run_data();
    void time_left_and_bar_after_the_run();
    void a_time_left_beyond_the_range_shows_no_message();
};

void WindowProgressTest::time_left_and_bar_after_the_run_data() {
    QTest::addColumn<int>("stops");
    QTest::addColumn<QString>("time_left");
    QTest::addColumn<double>("bar_share");
    // No time passes on the scripted clock: below 70 % the estimate is raised to a second.
    QTest::newRow("99 stops stay at 5 %") << 99 << "0:01" << 0.05;
    QTest::newRow("250 stops end at 80 %") << 250 << "0:00" << 0.8;
}

void WindowProgressTest::time_left_and_bar_after_the_run() {
    QFETCH(int, stops);
    QFETCH(QString, time_left);
    QFETCH(double, bar_share);
    WindowFixture fixture;
    fixture.start();
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("stops.xml"), naptan_xml(numbered_stops(stops))));
    const ProgressFrame& frame = *fixture.controls().frm1;
    QCOMPARE(frame.time_left_label()->text(), time_left);
    // The bar is measured as a share of its background, so the test holds at any frame size: over
    // a background 300 pixels wide, 0.05 gives 15 and 0.8 gives 240.
    QCOMPARE(frame.bar()->width(), qRound(frame.bar_background()->width() * bar_share));
    // isVisibleTo asks whether the bar would show if the frame did, so the check does not depend
    // on the frame itself being on screen once the import has ended.
    QVERIFY(frame.bar()->isVisibleTo(fixture.controls().frm1));
    QCOMPARE(frame.phase_label()->text(), QStringLiteral("Parsing data..."));
}

void WindowProgressTest::a_time_left_beyond_the_range_shows_no_message() {
    // A slow disk or a message box left open: each look at the clock finds days gone.
    class RushingClock : public Clock {
      public:
        // The first reading is 1000000 seconds and each later one is a further 11.6 days on, so
        // even two readings in a row give a huge elapsed time.
        double seconds() override { return now += 1e6; }
        double now = 0;
    } clock;
    WindowFixture fixture;
    // The window is built by hand so that this clock replaces the fixture's, while the other seams
    // stay the fixture's own. The clock is declared before the fixture and therefore outlives the
    // window that the fixture owns.
    Seams seams{fixture.seams.messages, fixture.seams.files,  fixture.seams.shell, clock,
                fixture.seams.events,   fixture.seams.devices};
    fixture.window = std::make_unique<MainWindow>(seams, fixture.home.path());
    fixture.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window.get()));
    fixture.open_through_dialog(
        fixture.write_file(QStringLiteral("stops.xml"), naptan_xml(numbered_stops(250))));

    QVERIFY2(fixture.seams.messages.shown.isEmpty(),
             qPrintable(fixture.seams.messages.shown.join(QLatin1Char('\n'))));
    QCOMPARE(fixture.controls().frm1->time_left_label()->text(), QStringLiteral("--:--"));
    // The unusable estimate must not cut the import short: all 250 stops still reach the list.
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 250);
}

QTEST_MAIN(WindowProgressTest)
#include "window_progress_test.moc"
