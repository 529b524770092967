// What Create IMG tells in the window: a map built is said in the band across the top, with
// its stops and the time on the program's clock; a table without stops to map is refused
// before any question; a failure's details unfold wide enough to read mkgmap's lines.
#include "window_fixture.h"

#include "installed_mkgmap.h"
#include "under_ci.h"

#include "seams/message_boxes.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTextEdit>
#include <QTimer>

using namespace corvane::app;
using namespace corvane::app::testing;

// Two of these tests press Create IMG in a WindowFixture and judge the outcome by the notice band,
// the message boxes the seams recorded and the files in the program folder. The third needs no
// window: it builds a bare QMessageBox and measures its details. Answers for questions are queued
// before the click, since the build asks while it runs, and finish_build() comes before the
// checks.
class WindowBuildFeedbackTest : public QObject {
    Q_OBJECT

  private slots:
    void a_built_map_is_said_in_the_band();
    void no_stops_to_map_are_refused_before_any_question();
    void failure_details_unfold_wide_enough_to_read();
};

void WindowBuildFeedbackTest::a_built_map_is_said_in_the_band() {
    if (!mkgmap_available())
        CORVANE_QSKIP_UNLESS_CI("needs Debian's mkgmap and java");
    WindowFixture fixture;
    fixture.load_for_a_build(5);
    if (QTest::currentTestFailed())
        return;
    // The clock moves on 2.44 s while mkgmap runs, whatever the machine takes.
    fixture.seams.clock.now = 1000;
    // Proves that the watcher caught the compiler at work. Without it a run the timer missed would
    // leave the clock at 1000 and fail below on the time, with no hint why.
    bool compiler_seen = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (fixture.window->compiler_running()) {
            compiler_seen = true;
            // Set outright rather than added to, because the timer may fire many times during one
            // run. However often it fires, the build lasts 1002.44 - 1000 = 2.44 s, which the band
            // rounds to 2.4 s.
            fixture.seams.clock.now = 1002.44;
        }
    });
    watcher.start(5);
    fixture.controls().command1->click();
    fixture.finish_build();
    watcher.stop();

    QVERIFY(compiler_seen);
    QVERIFY2(fixture.seams.messages.shown.isEmpty(),
             qPrintable(fixture.seams.messages.shown.join(QLatin1Char('\n'))));
    QCOMPARE(fixture.controls().notice->toolTip(),
             QStringLiteral("Map 11110001.img built: 5 stops in 2.4 s."));
    // The tooltip holds the whole sentence, so equal texts mean that the band shows it uncut.
    QCOMPARE(fixture.controls().notice->text(), fixture.controls().notice->toolTip());
    QVERIFY(fixture.controls().notice->isVisible());
    QVERIFY(texts_that_do_not_fit(*fixture.window).isEmpty());
}

void WindowBuildFeedbackTest::no_stops_to_map_are_refused_before_any_question() {
    WindowFixture fixture;
    // With a map of this ID in the folder, a build that got further would have a replacement to
    // ask about. That gives the empty list of questions below its meaning.
    fixture.write_file(QStringLiteral("11110001.img"), "old map");
    fixture.start();
    fixture.open_through_dialog(fixture.write_file(
        QStringLiteral("empty.xml"), "<?xml version=\"1.0\"?>\n<NaPTAN xmlns=\"http://"
                                     "www.naptan.org.uk/\"><StopPoints/></NaPTAN>\n"));
    fixture.window->settings().mkgmappath = debian_mkgmap.toStdString();
    // A ready Yes would let a question pass and the old map be replaced, so a check made too late
    // shows up in the file as well.
    fixture.seams.messages.answers = {corvane::Answer::Yes};

    fixture.controls().command1->click();
    fixture.finish_build();

    QCOMPARE(fixture.seams.messages.shown,
             QStringList{QStringLiteral("There are no stops to put on a map.")});
    QVERIFY(fixture.seams.messages.asked.isEmpty());
    // The refusal leaves no trace: the old map keeps its bytes and no run1.bat is written.
    QCOMPARE(fixture.read_file(QStringLiteral("11110001.img")), QByteArray("old map"));
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("run1.bat"))));
    QVERIFY(fixture.controls().command1->isEnabled());
}

void WindowBuildFeedbackTest::failure_details_unfold_wide_enough_to_read() {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Corvane"),
                    QStringLiteral("Attempt not successful."), QMessageBox::Ok);
    const QString log = QStringLiteral(
        "SEVERE (Main): /home/user/.local/share/Corvane/temp.mp: the map source holds no data\n"
        "Time started: Sun Jan 03 00:00:00 GMT 2027\n");
    set_readable_details(box, log);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The details unfold as the user unfolds them.
    for (QAbstractButton* button : box.buttons())
        if (box.buttonRole(button) == QMessageBox::ActionRole)
            button->click();
    // QMessageBox has no accessor for the widget that holds its detailed text, so it is looked up
    // among the children.
    auto* details = box.findChild<QTextEdit*>();
    QVERIFY(details);
    QTRY_VERIFY(details->isVisible());
    QCOMPARE(details->toPlainText(), log);
    // Section 0 to 0 is the text before the first line break, the longer of the two lines,
    // measured in the font the details use.
    const int line = details->fontMetrics().horizontalAdvance(log.section(QLatin1Char('\n'), 0, 0));
    // The viewport is what remains for text once the frame and a scroll bar have taken their room.
    QVERIFY2(details->viewport()->width() >= line,
             qPrintable(QStringLiteral("%1 pixels for a line of %2")
                            .arg(details->viewport()->width())
                            .arg(line)));
}

QTEST_MAIN(WindowBuildFeedbackTest)
#include "window_build_feedback_test.moc"
