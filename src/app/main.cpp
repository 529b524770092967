#include "window/main_window.h"
#include "window/program_identity.h"
#include "window/program_options.h"
#include "window/termination_signals.h"

#include "common/version.h"
#include "common/version_text.h"
#include "install/program_folder_rule.h"
#include "seams/busy_pointer.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <string>

using namespace corvane::app;

namespace {

// --help and --version print and end the program; anything else is left to the window.
bool print_information(const ProgramOptions& options) {
    if (options.version) {
        std::fputs(
            corvane::version_text("corvane", qPrintable(QCoreApplication::applicationVersion()))
                .c_str(),
            stdout);
        return true;
    }
    if (options.help) {
        // Only tells: the per-user folder is made by a start of the window.
        const ProgramFolder folder = choose_program_folder(
            program_folder_facts(options.home, QCoreApplication::applicationDirPath()));
        std::fputs(qPrintable(ProgramOptions::usage(program_folder_description(folder))), stdout);
        return true;
    }
    return false;
}

std::string absolute_path(const char* path) {
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    return failed ? std::string(path) : absolute.lexically_normal().string();
}

QStringList raw_arguments(int argc, char** argv) {
    QStringList arguments;
    for (int k = 1; k < argc; ++k)
        arguments.append(QString::fromLocal8Bit(argv[k]));
    return arguments;
}

} // namespace

int main(int argc, char** argv) {
    set_program_identity();
    // Help and version need no display, so they are answered before the window system starts.
    if (const ProgramOptions early = ProgramOptions::parse(raw_arguments(argc, argv));
        early.error.isEmpty() && (early.help || early.version)) {
        QCoreApplication core(argc, argv);
        print_information(early);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    QApplication application(argc, argv);

    // argv as QApplication left it, without the window system's own options.
    const ProgramOptions options = ProgramOptions::parse(raw_arguments(argc, argv));
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "corvane: %s\nTry 'corvane --help' for more information.\n",
                     qPrintable(options.error));
        return 2;
    }
    if (print_information(options))
        return std::fflush(stdout) == 0 ? 0 : 1;

    QtMessageBoxes messages;
    QtFileDialogs files;
    QtShellOpener shell;
    SteadyClock clock;
    QtEventPump events;
    QtDeviceFolders devices;
    const ProgramFolder folder =
        locate_program_folder(options.home, QCoreApplication::applicationDirPath());
    MainWindow window(Seams{messages, files, shell, clock, events, devices}, folder.path);
    if (!folder.problem.isEmpty()) {
        std::fprintf(stderr, "corvane: %s\n", qPrintable(folder.problem));
        window.set_program_folder_problem(folder.problem);
    }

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
    if (options.file_index >= 0) {
        // The bytes as given, which the local encoding may not hold; the full path, as the
        // file dialog would give it, so that the recent entry works from anywhere.
        const std::string path = absolute_path(argv[options.file_index + 1]);
        QTimer::singleShot(0, &window, [&window, path] { window.open_path(path); });
    }
    const int code = QApplication::exec();
    busyoff();
    return code;
}
