/*
 * Checks the about and updates windows: their texts and colours, the ways to close them, and the
 * addresses they hand to the shell. Some tests make a window and drive it directly. Others call
 * show_about or show_updates, which return only when the window has closed, so these register a
 * when_modal_shows callback beforehand to press the button from inside. The scripted seams record
 * the addresses opened, and the tests read them after the call.
 */
#include "info/about_window.h"
#include "info/updates_window.h"
#include "layout/access_keys.h"

#include "build_info.h"
#include "install/installed_layout.h"
#include "seams/busy_pointer.h"
#include "support/modal.h"
#include "support/scripted_seams.h"

#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

using namespace corvane::app;
using corvane::app::testing::ScriptedSeams;
using corvane::app::testing::when_modal_shows;

namespace {
// One number, written differently by each window: 0.13 or 0,13 by the locale in the about window,
// .13 in the updates window.
constexpr float version = 0.13f;
const QColor blue(0, 0, 255);
const QColor magenta(255, 0, 255);

// The colour the widget's text is drawn in.
QColor text_colour(const QWidget* widget) {
    // Asks for the widget's own foreground role, so the answer stays right for a widget that draws
    // its text in another role than the usual one.
    return widget->palette().color(widget->foregroundRole());
}

// A move without buttons, as mouse tracking delivers it; sent through the application so
// widgets without tracking do not see it.
void move_over(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent returns after the event has been handled, so a colour can be checked on the very
    // next line.
    QApplication::sendEvent(widget, &move);
}

void move_over(QWidget* widget) {
    move_over(widget, widget->rect().center());
}
} // namespace

class InfoWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();

    void about_shows_name_version_and_beta_data();
    void about_shows_name_version_and_beta();
    void about_looks_the_same_when_opened_again();
    void about_closes_by_ok_the_close_button_or_escape_data();
    void about_closes_by_ok_the_close_button_or_escape();
    void show_about_returns_after_ok();

    void updates_shows_the_classic_version_and_the_blue_label();
    void updates_label_turns_magenta_only_over_itself();
    void visit_opens_the_project_page_and_closes_data();
    void visit_opens_the_project_page_and_closes();
    void cancel_and_close_box_open_nothing_data();
    void cancel_and_close_box_open_nothing();
    void load_manual_opens_the_manual();
};

// Qt Test calls this after each test function and data row, failed ones included. The default
// locale belongs to the whole process, and the German one would otherwise reach the tests that
// follow.
void InfoWindowsTest::cleanup() {
    QLocale::setDefault(QLocale::c());
}

// The number's decimal sign must follow the locale, so the same version is expected with a point
// and with a comma.
void InfoWindowsTest::about_shows_name_version_and_beta_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("number");
    QTest::newRow("point") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "0.13";
    QTest::newRow("comma") << QLocale(QLocale::German, QLocale::Germany) << "0,13";
}

void InfoWindowsTest::about_shows_name_version_and_beta() {
    QFETCH(QLocale, locale);
    QFETCH(QString, number);
    // Set before the window is made, so that a text put together in its constructor already
    // follows it.
    QLocale::setDefault(locale);
    AboutWindow window(version);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Information"));
    QCOMPARE(window.title_label()->text(), QStringLiteral("Corvane"));
    QCOMPARE(window.version_label()->text(), QStringLiteral("Version ") + number +
                                                 QLatin1Char(' ') +
                                                 QString::fromUtf8(author_credit));
    QCOMPARE(window.beta_label()->text(), QStringLiteral("Beta "));
    QCOMPARE(text_colour(window.beta_label()), QColor(255, 0, 0));
    QCOMPARE(window.band()->palette().color(QPalette::Window), QColor(196, 239, 254));
    // The palette only tells which colour is meant. The pixel in the middle of the picture shows
    // that the band is really painted with it.
    const QImage band = window.band()->grab().toImage();
    QCOMPARE(band.pixelColor(band.width() / 2, band.height() / 2), QColor(196, 239, 254));
    QCOMPARE(shown_text(window.ok_button()->text()), QStringLiteral("OK"));
    // Equal smallest and largest sizes mean that the user cannot resize the window.
    QCOMPARE(window.minimumSize(), window.maximumSize());
}

// Opens, reads and closes two windows one after the other, so anything the first leaves behind in
// shared state would show as a difference in the second.
void InfoWindowsTest::about_looks_the_same_when_opened_again() {
    QStringList first, second;
    for (QStringList* texts : {&first, &second}) {
        AboutWindow window(version);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        *texts << window.title_label()->text() << window.version_label()->text()
               << window.beta_label()->text()
               << window.band()->palette().color(QPalette::Window).name();
        QTest::mouseClick(window.ok_button(), Qt::LeftButton);
    }
    QCOMPARE(second, first);
}

void InfoWindowsTest::about_closes_by_ok_the_close_button_or_escape_data() {
    QTest::addColumn<int>("way"); // 0 OK, 1 the window manager's close, 2 Escape, 3 Enter
    QTest::newRow("OK") << 0;
    QTest::newRow("close button") << 1;
    QTest::newRow("Escape") << 2;
    QTest::newRow("Enter") << 3;
}

void InfoWindowsTest::about_closes_by_ok_the_close_button_or_escape() {
    QFETCH(int, way);
    AboutWindow window(version);
    // The window offers no close button, system menu or minimise and maximise buttons, yet a
    // window manager can still ask it to close, which is the second way below.
    QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(window.windowFlags() & Qt::WindowSystemMenuHint));
    QVERIFY(!(window.windowFlags() & Qt::WindowMinMaxButtonsHint));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Must watch before the window is closed, as a spy records only the signals sent after it was
    // made.
    QSignalSpy finished(&window, &QDialog::finished);
    if (way == 0)
        QTest::mouseClick(window.ok_button(), Qt::LeftButton);
    else if (way == 1)
        window.close();
    else
        QTest::keyClick(&window, way == 2 ? Qt::Key_Escape : Qt::Key_Return);
    QVERIFY(!window.isVisible());
    // Once and no more: a close that passes through two handlers must not report the end twice.
    QCOMPARE(finished.count(), 1);
    // As OK: the File menu command that showed it goes on.
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
}

void InfoWindowsTest::show_about_returns_after_ok() {
    // Longer than the window is wide: cut in the middle, whole in the tooltip.
    const QString folder = QStringLiteral("/home/someone/") + QString(120, QLatin1Char('f')) +
                           QStringLiteral("/.local/share/Corvane");
    // The callback copies texts and widths out here, because they are checked after show_about has
    // returned, when the window can no longer be asked.
    QString folder_text;
    QString folder_tip;
    int folder_text_width = 0;
    int folder_label_width = 0;
    // Registered first, since show_about blocks until the window closes. A QVERIFY that fails in
    // the callback leaves only the callback, not the test function.
    when_modal_shows([&](QWidget* modal) {
        auto* window = qobject_cast<AboutWindow*>(modal);
        QVERIFY(window);
        folder_text = window->folder_label()->text();
        folder_tip = window->folder_label()->toolTip();
        // Measured in the label's own font, so it can be compared with the label's width in
        // pixels.
        folder_text_width = window->folder_label()->fontMetrics().horizontalAdvance(folder_text);
        folder_label_width = window->folder_label()->width();
        QTest::mouseClick(window->ok_button(), Qt::LeftButton);
    });
    show_about(nullptr, version, folder);
    // The start and the end of the path must both survive, so the cut falls in the run of 120
    // letters between them.
    QVERIFY2(folder_text.startsWith(QStringLiteral("Program folder: /home/")),
             qPrintable(folder_text));
    QVERIFY2(folder_text.endsWith(QStringLiteral("/.local/share/Corvane")),
             qPrintable(folder_text));
    // Shortening alone is not enough: the text left over has to fit the label.
    QVERIFY(folder_text_width <= folder_label_width);
    QCOMPARE(folder_tip, folder);
}

// Looks at the window without showing it, so these texts and colours must be in place once it is
// constructed.
void InfoWindowsTest::updates_shows_the_classic_version_and_the_blue_label() {
    ScriptedSeams scripted;
    Seams seams = scripted.seams();
    UpdatesWindow window(version, seams);
    QCOMPARE(window.windowTitle(), QStringLiteral("Updates"));
    QCOMPARE(window.version_label()->text(), QStringLiteral("Current Version: .13"));
    QCOMPARE(window.link_label()->text(), QStringLiteral("Click here to check website"));
    QCOMPARE(text_colour(window.link_label()), blue);
    QCOMPARE(shown_text(window.download_button()->text()), QStringLiteral("Download"));
    QCOMPARE(shown_text(window.cancel_button()->text()), QStringLiteral("Cancel"));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!is_busy());
}

void InfoWindowsTest::updates_label_turns_magenta_only_over_itself() {
    ScriptedSeams scripted;
    Seams seams = scripted.seams();
    UpdatesWindow window(version, seams);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The label turns magenta when the pointer comes over it and turns back only when the window
    // itself sees a move. Going from the label straight to another control therefore leaves it
    // magenta.
    move_over(window.link_label());
    QCOMPARE(text_colour(window.link_label()), magenta);
    // Other controls leave the colour as it was.
    move_over(window.version_label());
    move_over(window.download_button());
    QCOMPARE(text_colour(window.link_label()), magenta);
    // The free area inside the outline belongs to the window.
    auto* outline = window.findChild<QFrame*>(QStringLiteral("Shape4"));
    QVERIFY(outline);
    // Four pixels in from the outline's corner, which is inside the frame but clear of the
    // controls in it.
    const QPoint inside_outline = outline->geometry().topLeft() + QPoint(4, 4);
    // No child at this point means that the outline lets the mouse through. If it took the move
    // itself, the window would not see it and the label would stay magenta.
    QVERIFY(window.childAt(inside_outline) == nullptr);
    move_over(&window, inside_outline);
    QCOMPARE(text_colour(window.link_label()), blue);
    // Moving over the label only changes its colour; opening the page takes a press.
    QVERIFY(scripted.shell.opened.isEmpty());
}

// Any of the three mouse buttons works on the label, and Download does the same as the label.
void InfoWindowsTest::visit_opens_the_project_page_and_closes_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("left press on the label") << "left";
    QTest::newRow("right press on the label") << "right";
    QTest::newRow("middle press on the label") << "middle";
    QTest::newRow("Download") << "download";
}

void InfoWindowsTest::visit_opens_the_project_page_and_closes() {
    QFETCH(QString, how);
    ScriptedSeams scripted;
    Seams seams = scripted.seams();
    when_modal_shows([how](QWidget* modal) {
        auto* window = qobject_cast<UpdatesWindow*>(modal);
        QVERIFY(window);
        if (how == QLatin1String("download"))
            QTest::mouseClick(window->download_button(), Qt::LeftButton);
        else
            QTest::mousePress(window->link_label(), how == QLatin1String("left") ? Qt::LeftButton
                                                    : how == QLatin1String("right")
                                                        ? Qt::RightButton
                                                        : Qt::MiddleButton);
    });
    show_updates(nullptr, version, seams);
    // The list has exactly one entry, so the page is opened once and not again while the window
    // closes.
    QCOMPARE(scripted.shell.opened, QStringList{QString::fromUtf8(project_url)});
    QCOMPARE(scripted.events.count, 3);
    QVERIFY(!is_busy());
}

// Both ways of leaving must return from show_updates without handing the shell an address.
void InfoWindowsTest::cancel_and_close_box_open_nothing_data() {
    QTest::addColumn<bool>("by_cancel");
    QTest::newRow("Cancel") << true;
    QTest::newRow("close box") << false;
}

void InfoWindowsTest::cancel_and_close_box_open_nothing() {
    QFETCH(bool, by_cancel);
    ScriptedSeams scripted;
    Seams seams = scripted.seams();
    // The flag is captured by value, so the callback needs nothing from the test's locals when it
    // runs later.
    when_modal_shows([by_cancel](QWidget* modal) {
        auto* window = qobject_cast<UpdatesWindow*>(modal);
        QVERIFY(window);
        if (by_cancel)
            QTest::mouseClick(window->cancel_button(), Qt::LeftButton);
        else
            modal->close();
    });
    show_updates(nullptr, version, seams);
    QVERIFY(scripted.shell.opened.isEmpty());
}

void InfoWindowsTest::load_manual_opens_the_manual() {
    ScriptedSeams scripted;
    Seams seams = scripted.seams();
    load_manual(seams);
    // The expected address comes from the same function, given the folder of the test program, so
    // the check is that load_manual passes on the built-in address and that folder, and opens one
    // thing.
    QCOMPARE(scripted.shell.opened,
             QStringList{manual_address(QString::fromUtf8(manual_url),
                                        QCoreApplication::applicationDirPath())});
    // The manual must not lead to the page that the updates window opens.
    QVERIFY(QString::fromUtf8(manual_url) != QString::fromUtf8(project_url));
    if (QString::fromUtf8(manual_url).isEmpty()) {
        // Built without a web address: a manual that is there, as a file.
        const QUrl opened(scripted.shell.opened.value(0));
        QVERIFY(opened.isLocalFile());
        QVERIFY2(QFileInfo(opened.toLocalFile()).isFile(), qPrintable(opened.toString()));
    }
}

QTEST_MAIN(InfoWindowsTest)
#include "info_windows_test.moc"
