// Shows the window after an import of the bundled sample and a map build, and saves a picture
// of it, to look at the layout on a real display (for example under xvfb-run):
//   window_screenshot OUTPUT.png [MKGMAP_JAR]
// Pictures of the four menu windows go beside it, as OUTPUT-Info.png and so on.
#include "main_menu.h"
#include "main_window.h"
#include "mapbuild/img_file_list.h"
#include "mapbuild/mkgmap_command.h"
#include "scripted_seams.h"
#include "window_controls.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace corvane::app;
using namespace corvane::app::testing;

namespace {

// Opens a menu window, saves its picture as soon as it shows and closes it by its button.
void save_menu_window(QAction* entry, const QString& output, const QString& closing_button) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        QTest::qWait(100);
        const QFileInfo base(output);
        dialog->grab().save(base.path() + QLatin1Char('/') + base.completeBaseName() +
                            QLatin1Char('-') + dialog->objectName() + QStringLiteral(".png"));
        if (auto* button = dialog->findChild<QPushButton*>(closing_button))
            button->click();
    });
    poll.start(20);
    entry->trigger();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // A steady text cursor: a blinking one would be caught at either phase.
    QApplication::setCursorFlashTime(0);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: window_screenshot OUTPUT.png [MKGMAP_JAR]\n");
        return 2;
    }
    const QString jar =
        arguments.size() > 2 ? arguments.at(2) : QString::fromLatin1(corvane::debian_mkgmap_jar);
    QTemporaryDir home;
    const QString sample = home.filePath(QStringLiteral("sample.xml"));
    if (!home.isValid() || !QFile::copy(QStringLiteral(CORVANE_EXAMPLES "/sample.xml"), sample))
        return 1;

    ScriptedSeams scripted;
    MainWindow window(scripted.seams(), home.path());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
    scripted.files.choices.push_back(sample);
    window.menu().mf(2)->trigger();
    // The import runs on a thread of its own.
    if (window.import_running()) {
        QSignalSpy ended(&window, &MainWindow::import_finished);
        if (!ended.wait(60000))
            return 1;
    }
    window.settings().mkgmappath = jar.toStdString();
    // The band tells the time the build took on the window's clock: the same in every picture.
    QTimer clock_hand;
    QObject::connect(&clock_hand, &QTimer::timeout, [&] {
        if (window.compiler_running())
            scripted.clock.now = 1001.2;
    });
    clock_hand.start(5);
    window.controls().command1->click();
    if (window.map_build_running()) {
        QSignalSpy built(&window, &MainWindow::build_finished);
        if (!built.wait(120000))
            return 1;
    }
    window.controls().file1->setCurrentRow(0);
    QTest::qWait(200);

    for (const QString& message : scripted.messages.shown)
        std::fprintf(stderr, "message: %s\n", qPrintable(message));
    if (!window.grab().save(arguments.at(1)))
        return 1;
    std::printf("%s\n", qPrintable(window.controls().file1->names().join(QLatin1Char(' '))));
    const MainMenu& menu = window.menu();
    save_menu_window(menu.mf(6), arguments.at(1), QStringLiteral("Command1"));
    save_menu_window(menu.mtl(2), arguments.at(1), QStringLiteral("Command3"));
    save_menu_window(menu.mtl(4), arguments.at(1), QStringLiteral("Command1_1"));
    save_menu_window(menu.mhlp(2), arguments.at(1), QStringLiteral("Command2"));
    window.close();
    return 0;
}
