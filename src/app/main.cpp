#include "window/main_window.h"
#include "window/program_options.h"
#include "window/termination_signals.h"

#include "common/version.h"
#include "seams/busy_pointer.h"

#include <QApplication>
#include <QFileInfo>
#include <QSessionManager>
#include <QTimer>

#include <cstdio>

using namespace corvane::app;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setApplicationVersion(QString::fromLatin1(corvane::program_version_text));

    const ProgramOptions options = ProgramOptions::parse(QApplication::arguments().mid(1));
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "corvane: %s\n\n%s", qPrintable(options.error),
                     qPrintable(ProgramOptions::usage()));
        return 2;
    }

    QtMessageBoxes messages;
    QtFileDialogs files;
    QtShellOpener shell;
    SteadyClock clock;
    QtEventPump events;
    MainWindow window(Seams{messages, files, shell, clock, events},
                      program_folder(options, QCoreApplication::applicationDirPath()));

    // A termination request or the end of the session closes the window like its close box,
    // so the settings are written before the program ends.
    TerminationSignals signals_;
    QObject::connect(&signals_, &TerminationSignals::termination_requested, &window,
                     &MainWindow::close);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.close(); });
    // However else the program is told to end, the settings are still written.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &window, [&window] {
        if (!window.closed())
            window.close();
    });
    QObject::connect(&window, &MainWindow::unloaded, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);

    window.show();
    if (!options.file.isEmpty()) {
        // As the file dialog would give it, so the recent entry works from anywhere.
        const QString path = QFileInfo(options.file).absoluteFilePath();
        QTimer::singleShot(0, &window, [&window, path] { window.open_path(path); });
    }
    const int code = QApplication::exec();
    busyoff();
    return code;
}
