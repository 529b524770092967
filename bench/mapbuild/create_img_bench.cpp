// Create IMG through CreateImgController, as the window runs it, on an imported export.
// Usage: create_img_bench EXPORT.xml PROGRAM_FOLDER [RUNS] [MKGMAP_JAR]
// Prints the import time once, then the seconds of each Create IMG and their mean.

#include "mapbuild/create_img_controller.h"
#include "mapbuild/mkgmap_command.h"

#include "import/import_run.h"
#include "mp/create_mp.h"
#include "session/session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

using namespace corvane;

namespace {

// Sends import problems to stderr, which keeps stdout to the timings.
class SilentImport : public SilentImportEvents {
  public:
    void problem(const std::string& message) override {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
};

// Answers Yes (replace the map of the previous run) and prints what would be shown.
class YesMessages : public app::MessageBoxes {
  public:
    void inform(QWidget*, const QString& text, const QString& details) override {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(text), qPrintable(details));
        ++shown;
    }
    Answer ask(QWidget*, const QString&) override { return Answer::Yes; }
    int shown = 0;
};

// Answers each request for a file as if the user had chosen none, so no dialog can hold up a run.
class NoFiles : public app::FileDialogs {
  public:
    std::optional<QString> open_file(QWidget*, const QString&, const QString&,
                                     const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> save_file(QWidget*, const QString&, const QString&) override {
        return std::nullopt;
    }
};

// Reports that the address was not opened, and starts no other program.
class NoShell : public app::ShellOpener {
  public:
    bool open_url(const QString&) override { return false; }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr,
                     "usage: create_img_bench EXPORT.xml PROGRAM_FOLDER [RUNS] [MKGMAP_JAR]\n");
        return 2;
    }
    const std::string xml = arguments[1].toStdString();
    const std::string folder = arguments[2].toStdString();
    // The count is not raised to a minimum: 0, or text that is no number, skips the Create IMG
    // runs and leaves the import and create_mp timings.
    const int runs = arguments.size() > 3 ? arguments[3].toInt() : 5;
    const std::string jar =
        arguments.size() > 4 ? arguments[4].toStdString() : std::string(debian_mkgmap_jar);

    Session session(folder);
    SilentImport import_view;
    QElapsedTimer clock;
    // Started after the session is made, so setting it up is not part of the import time.
    clock.start();
    const ImportSummary imported = session.open(xml, "0200", import_view);
    // A reference to the session's own table, not a copy; it is used once the import is known to
    // have completed.
    const StopTable& table = session.table();
    if (imported.outcome != ImportOutcome::Completed) {
        std::fprintf(stderr, "import failed\n");
        return 1;
    }
    std::printf("import: %d stops in %.3f s\n", imported.stopcount,
                static_cast<double>(clock.nsecsElapsed()) / 1e9);

    // The map source writing alone: the part of Create IMG that the compiler run does not hold.
    clock.restart();
    if (!create_mp(folder + "/create_mp_only.mp", "0200", table)) {
        std::fprintf(stderr, "create_mp failed\n");
        return 1;
    }
    // Printed before the file is removed, so the deletion is not in the time.
    std::printf("create_mp alone: %.3f s\n", static_cast<double>(clock.nsecsElapsed()) / 1e9);
    std::remove((folder + "/create_mp_only.mp").c_str());

    YesMessages messages;
    NoFiles files;
    NoShell shell;
    app::SteadyClock steady;
    app::QtEventPump events;
    app::QtDeviceFolders devices;
    app::Seams seams{messages, files, shell, steady, events, devices};
    // There is no parent widget, and both callbacks do nothing, as no window has to follow the
    // progress.
    app::CreateImgController controller(
        nullptr, seams, [](bool) {}, [] {});

    // One request serves all runs. The box fields are text, as a user would type them.
    CreateImgRequest request;
    request.srcfile = xml;
    request.mkgmappath = jar;
    request.apppath = folder;
    request.map_id_box = "12345678";
    request.priority_box = "31";
    request.type_box = "0200";

    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        clock.restart();
        // Doubles as the sign that the run has ended: it is empty until the callback fills it. The
        // callback holds a reference to it, so this scope must not be left before then.
        std::optional<CreateImgResult> ended;
        controller.run(request, session,
                       [&ended](const CreateImgResult& result) { ended = result; });
        // Handles events until the result is there. If the callback has already been called within
        // run(), the loop is not entered.
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        const CreateImgResult& result = *ended;
        seconds.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        // One failed run ends the program with 1 and without a mean, so a mean never mixes built
        // and failed maps.
        if (result.outcome != CreateImgOutcome::Built) {
            std::fprintf(stderr, "Create IMG failed\n");
            return 1;
        }
        std::printf("create img run %d: %.3f s\n", run + 1, seconds.back());
        // Shows each run as it ends even when stdout goes to a pipe or a file, where it would
        // otherwise be buffered.
        std::fflush(stdout);
    }
    // With no runs there is nothing to average, and the mean below would divide by zero.
    if (seconds.empty())
        return 0;
    double sum = 0, squares = 0;
    for (double s : seconds)
        sum += s;
    const double mean = sum / static_cast<double>(seconds.size());
    // Sums the squared distances for the sample standard deviation, which divides by one less than
    // the number of runs. Times of 2, 4 and 6 s have the mean 4 and the sum 8; 8 / 2 = 4, so the
    // spread is 2 s. A single run would divide by zero and prints 0 instead.
    for (double s : seconds)
        squares += (s - mean) * (s - mean);
    std::printf("create img mean: %.3f s +- %.3f s over %zu runs\n", mean,
                seconds.size() > 1 ? std::sqrt(squares / static_cast<double>(seconds.size() - 1))
                                   : 0.0,
                seconds.size());
    return 0;
}
