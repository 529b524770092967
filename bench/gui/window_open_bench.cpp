// Opens a NaPTAN export through File > Open of the real main window and reports how long it
// takes until the stop list holds every stop and has been painted, next to the bare engine.
//
// usage: window_open_bench FILE [RUNS]

#include "main_menu.h"
#include "main_window.h"
#include "stop_find_bar.h"
#include "stop_list_model.h"
#include "window_controls.h"

#include "import/import_run.h"
#include "scripted_seams.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

using namespace corvane;
using namespace corvane::app;

namespace {

// Stands in for the message boxes so that nothing waits for a click. Messages are counted, and the
// first three go to stderr: shown is 0, 1 and 2 for those, and from the fourth on the count alone
// rises.
class CountingMessages : public MessageBoxes {
  public:
    void inform(QWidget*, const QString& text, const QString& = {}) override {
        if (shown++ < 3)
            std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    // Cancel is given at once, whatever the question, so a run cannot block here.
    Answer ask(QWidget*, const QString&) override { return Answer::Cancel; }
    int shown = 0;
};

// Gives the same path for every open request, so File > Open goes straight on to the import
// without a dialog.
class FixedChoice : public FileDialogs {
  public:
    explicit FixedChoice(QString path) : path_(std::move(path)) {}
    std::optional<QString> open_file(QWidget*, const QString&, const QString&,
                                     const QString&) override {
        return path_;
    }
    std::optional<QString> save_file(QWidget*, const QString&, const QString&) override {
        return std::nullopt;
    }

  private:
    QString path_;
};

// Times one import without any window. The table and the view are new for each call and are made
// before the timer starts; the result is computed before they are destroyed, so freeing the table
// is not counted either.
double engine_seconds(const std::string& source, const std::string& home) {
    StopTable table;
    SilentImportEvents view;
    QElapsedTimer timer;
    timer.start();
    get_busdata({source, home, "0200"}, table, view);
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Takes a copy, so the caller's run order survives the sort. Five values give index 2, the middle
// one; four also give index 2, the upper of the two middle ones. The list must not be empty, which
// the minimum of one run ensures.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin while it is constructed. A
    // platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: window_open_bench FILE [RUNS]\n");
        return 2;
    }
    const QString source = QFileInfo(arguments.at(1)).absoluteFilePath();
    // Text that is no number converts to 0 and is raised to 1, so "abc" gives one run; without the
    // argument there are five.
    const int runs = arguments.size() > 2 ? std::max(1, arguments.at(2).toInt()) : 5;
    // Declared before the window, so the folder is deleted only after the window is gone.
    QTemporaryDir home;

    // The first read brings the file into the page cache for every run after it.
    engine_seconds(source.toStdString(), home.path().toStdString());
    std::vector<double> engine;
    for (int run = 0; run < runs; ++run)
        engine.push_back(engine_seconds(source.toStdString(), home.path().toStdString()));

    CountingMessages messages;
    FixedChoice files(source);
    QtShellOpener shell;
    SteadyClock clock;
    testing::CountingPump events;
    testing::ScriptedDevices devices;
    MainWindow window(Seams{messages, files, shell, clock, events, devices}, home.path());
    window.show();
    // Lets the events of showing the empty window run now, so that they do not fall into the first
    // timed run.
    for (int k = 0; k < 10; ++k)
        QCoreApplication::processEvents();

    std::vector<double> open;
    int rows = 0;
    for (int run = 0; run < runs; ++run) {
        // Reset for each run, so the number printed at the end belongs to the last run.
        events.count = 0;
        QElapsedTimer timer;
        timer.start();
        // The import runs as a job: the window's event loop runs until it has ended.
        QSignalSpy ended(&window, &MainWindow::import_finished);
        window.menu().mf(2)->trigger();
        while (ended.count() == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        QCoreApplication::processEvents(); // paints the filled list
        // Unlike update(), repaint() paints before it returns, so the painting falls inside the
        // measured time.
        window.controls().lv1_0->viewport()->repaint();
        open.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        rows = window.stop_list_model().rowCount();
    }

    // A click on each column's title, to the painted list; then a search that finds nothing,
    // which reads every stop.
    QTreeView& list = *window.controls().lv1_0;
    // Pairs a column's title with the seconds its sort and repaint took.
    std::vector<std::pair<QString, double>> sorts;
    for (int column = 0; column < 5; ++column) {
        QElapsedTimer timer;
        timer.start();
        list.sortByColumn(column, Qt::AscendingOrder);
        QCoreApplication::processEvents();
        list.viewport()->repaint();
        sorts.emplace_back(window.stop_list_model().headerData(column, Qt::Horizontal).toString(),
                           static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    StopFindBar& find = *window.controls().find;
    // The text is set before the timer starts, so whatever the box does on a change is not counted
    // as searching.
    find.box()->setText(QStringLiteral("no such stop anywhere"));
    QElapsedTimer find_timer;
    find_timer.start();
    (void)find.find_next();
    const double find_seconds = static_cast<double>(find_timer.nsecsElapsed()) / 1e9;

    std::printf("file: %s (%.1f MB)\n", qPrintable(source),
                static_cast<double>(QFileInfo(source).size()) / 1e6);
    std::printf("stops listed: %d, messages: %d, event pumps per run: %d\n", rows,
                messages.shown / runs, events.count);
    std::printf("engine alone (get_busdata): median %.3f s, best %.3f s over %d runs\n",
                median(engine), *std::min_element(engine.begin(), engine.end()), runs);
    std::printf("window File > Open to painted list: median %.3f s, best %.3f s over %d runs\n",
                median(open), *std::min_element(open.begin(), open.end()), runs);
    for (const auto& [title, seconds] : sorts)
        std::printf("sort by \"%s\" to painted list: %.3f s\n", qPrintable(title.trimmed()),
                    seconds);
    std::printf("Find over every stop, none matching: %.3f s\n", find_seconds);
    window.close();
    // Succeeds only if the list shows as many rows as the table has stops and there is at least
    // one; an import that leaves both at 0 still ends with 1.
    return rows == window.stop_table().stopcount && rows > 0 ? 0 : 1;
}
