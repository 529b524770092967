// A screen too small for the window's design: the fit rule, and the window drawn by it on a
// 1600 by 1000 screen at twice the scale (800 by 500 to the layout), as this test runs.
#include "window_fixture.h"

#include "layout/screen_fit.h"
#include "progress_frame.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

using namespace corvane::app;
using namespace corvane::app::testing;

// The rule is tested first as plain arithmetic, on sizes given in a table, and then through a
// whole window on a small screen. The second test relies on the screen this program is started
// with and checks that before anything else.
class WindowFitTest : public QObject {
    Q_OBJECT

  private slots:
    void fit_scale_data();
    void fit_scale();
    void the_window_fits_a_small_screen_whole();
};

void WindowFitTest::fit_scale_data() {
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("layout");
    QTest::addColumn<double>("scale");
    QTest::newRow("room to spare") << QSize(1920, 1160) << QSize(870, 633) << 1.0;
    QTest::newRow("just fits") << QSize(870, 633) << QSize(870, 633) << 1.0;
    QTest::newRow("never larger") << QSize(3840, 2160) << QSize(870, 633) << 1.0;
    // The smaller ratio wins: 800/1000 = 0.8 in width against 1000/500 = 2 in height.
    QTest::newRow("too wide") << QSize(800, 1000) << QSize(1000, 500) << 0.8;
    QTest::newRow("too tall") << QSize(1600, 500) << QSize(800, 1000) << 0.5;
    // 800/870 is about 0.92 and 500/625 is 0.8, so the height decides.
    QTest::newRow("both, the height decides") << QSize(800, 500) << QSize(870, 625) << 0.8;
    QTest::newRow("both, the width decides") << QSize(435, 600) << QSize(870, 625) << 0.5;
    // The scale is not rounded to a coarser step, even for one pixel.
    QTest::newRow("one pixel short") << QSize(869, 633) << QSize(870, 633) << 869.0 / 870.0;
    // A default QSize is -1 by -1, a different case from the 0 by 0 below.
    QTest::newRow("no screen yet") << QSize() << QSize(870, 633) << 1.0;
    QTest::newRow("an empty screen") << QSize(0, 0) << QSize(870, 633) << 1.0;
    // A layout of no size would mean a division by zero; the rule answers 1 instead.
    QTest::newRow("an empty layout") << QSize(800, 500) << QSize(0, 0) << 1.0;
}

void WindowFitTest::fit_scale() {
    QFETCH(QSize, available);
    QFETCH(QSize, layout);
    QFETCH(double, scale);
    // The full name is needed, since inside the class fit_scale means the test slot.
    QCOMPARE(corvane::app::fit_scale(available, layout), scale);
}

void WindowFitTest::the_window_fits_a_small_screen_whole() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QRect available = screen->availableGeometry();
    QCOMPARE(available.size(), QSize(800, 500));
    QCOMPARE(screen->devicePixelRatio(), 2.0);

    WindowFixture fixture;
    fixture.start();
    MainWindow& window = *fixture.window;
    QVERIFY2(window.layout_scale() < 1.0, qPrintable(QString::number(window.layout_scale())));
    // The frame's geometry counts the title bar and borders too, not just the client area.
    QVERIFY2(available.contains(window.frameGeometry()),
             qPrintable(QStringLiteral("%1x%2")
                            .arg(window.frameGeometry().width())
                            .arg(window.frameGeometry().height())));
    // The design's proportions, to a pixel.
    const QSize client = window.centralWidget()->size();
    // At 600 wide the design asks for 409.66, so heights of 409 and 410 both pass and 408 does
    // not.
    QVERIFY(qAbs(client.width() * 8910.0 / 13050.0 - client.height()) <= 1.0);
    // Create IMG, the lowest control, is on the screen.
    const QPushButton* create_img = fixture.controls().command1;
    // A widget's own coordinates start at its parent, so the corner is mapped to the screen before
    // comparing.
    const QRect button(create_img->mapToGlobal(QPoint(0, 0)), create_img->size());
    QVERIFY(available.contains(button));
    // The texts keep fitting their smaller places.
    fixture.controls().frm1->show();
    const QStringList cut = texts_that_do_not_fit(*window.centralWidget());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

QTEST_MAIN(WindowFitTest)
#include "window_fit_test.moc"
