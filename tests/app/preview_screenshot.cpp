// Opens an export in the window and saves a picture of its Map Preview, to look at on a real
// display (scripts/preview_screenshot.sh runs it under xvfb-run for docs/preview.png):
//   preview_screenshot EXPORT.xml OUTPUT.png
#include "main_menu.h"
#include "main_window.h"
#include "preview_canvas.h"
#include "preview_window.h"
#include "scripted_seams.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace corvane::app;
using namespace corvane::app::testing;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: preview_screenshot EXPORT.xml OUTPUT.png\n");
        return 2;
    }
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    ScriptedSeams scripted;
    MainWindow window(scripted.seams(), home.path());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    scripted.files.choices.push_back(arguments.at(1));
    window.menu().mf(2)->trigger();
    if (window.import_running()) {
        QSignalSpy ended(&window, &MainWindow::import_finished);
        if (!ended.wait(120000))
            return 1;
    }
    scripted.messages.shown.clear();
    window.menu().map_preview()->trigger();
    PreviewWindow& preview = *window.preview();
    preview.resize(1000, 1100);
    if (!QTest::qWaitForWindowExposed(&preview))
        return 1;
    QTest::qWait(200);
    preview.canvas()->fit();
    // A stop in the middle of London marked, as the stop list's current stop is, with its
    // label on the status line.
    if (const auto stop = preview.index().nearest(corvane::project(51.507, -0.128), 0.001))
        preview.mark_stop(*stop);
    QTest::qWait(100);
    return preview.grab().save(arguments.at(2)) ? 0 : 1;
}
