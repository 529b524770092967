#include "mapbuild/qprocess_compiler_runner.h"

#include <QEventLoop>
#include <QFile>
#include <QMetaObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace corvane::app {

namespace {
QString native_text(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}
} // namespace

QProcessCompilerRunner::~QProcessCompilerRunner() {
    stop();
}

bool QProcessCompilerRunner::running() const {
    return group_.load() > 0;
}

qint64 QProcessCompilerRunner::child_pid() const {
    return group_.load();
}

void QProcessCompilerRunner::signal_group(int number) const {
    if (group_ > 0)
        ::kill(-static_cast<pid_t>(group_), number);
}

void QProcessCompilerRunner::stop() {
    if (stop_requested_.exchange(true))
        return;
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!process_ || !running())
        return; // run() stops the child once it has started
    signal_group(SIGTERM);
    // The loop in run() sees the end; a child that ignores SIGTERM gets SIGKILL in time.
    QMetaObject::invokeMethod(
        process_, [this] { kill_after_grace(); }, Qt::QueuedConnection);
}

void QProcessCompilerRunner::kill_after_grace() {
    QTimer::singleShot(grace_, process_, [this] { signal_group(SIGKILL); });
}

void QProcessCompilerRunner::finish_stopping(QProcess& process) {
    if (process.state() != QProcess::NotRunning) {
        stop_requested_ = true; // the loop was ended from outside: the program is ending
        signal_group(SIGTERM);
        if (!process.waitForFinished(static_cast<int>(grace_.count())))
            signal_group(SIGKILL);
        process.waitForFinished(-1);
    }
    // Whatever the compiler started goes with it, though the compiler itself has ended.
    if (stop_requested_)
        signal_group(SIGKILL);
}

corvane::CompilerRun QProcessCompilerRunner::run(const std::string& program,
                                                 const std::vector<std::string>& arguments,
                                                 const std::string& working_folder) {
    corvane::CompilerRun result;
    QStringList argument_list;
    for (const std::string& argument : arguments)
        argument_list.append(native_text(argument));

    QProcess process;
    process.setProgram(native_text(program));
    process.setArguments(argument_list);
    process.setWorkingDirectory(native_text(working_folder));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // The compiler ends with the program, however the program ends (a SIGKILL included):
    // one left running would write a map into a folder that nobody holds any more. The
    // program may have ended before the prctl; then the child ends at once.
    const pid_t parent = ::getpid();
    // PR_SET_PDEATHSIG follows the thread that starts the child: the build's thread, which
    // waits for the child's end before it ends itself.
    process.setChildProcessModifier([parent] {
        ::setpgid(0, 0);
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
            ::_exit(127);
    });

    QByteArray output;
    QEventLoop loop;
    bool ended = false;
    bool failed_to_start = false;
    QObject::connect(&process, &QProcess::readyRead, &loop, [&] { output += process.readAll(); });
    QObject::connect(&process, &QProcess::started, &loop, [&] {
        group_ = process.processId();
        if (stop_requested_) {
            signal_group(SIGTERM);
            kill_after_grace();
        }
    });
    QObject::connect(&process, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        failed_to_start = true;
        ended = true;
        loop.quit();
    });

    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [this] {
        timed_out_ = running() && !stop_requested_;
        stop();
    });

    {
        const std::lock_guard<std::mutex> lock(mutex_);
        process_ = &process;
        group_ = 0;
    }
    timed_out_ = false;
    process.start();
    if (timeout_.count() > 0)
        limit.start(timeout_);
    if (!ended)
        loop.exec();
    limit.stop();
    finish_stopping(process);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        process_ = nullptr;
        group_ = 0;
    }
    output += process.readAll();
    result.output = output.toStdString();

    if (failed_to_start) {
        result.output += "Cannot start " + program + ": " + process.errorString().toStdString();
        return result;
    }
    result.started = true;
    // On a crash, QProcess gives the number of the signal as the exit code.
    const bool exited = process.exitStatus() == QProcess::NormalExit;
    result.exit_status = corvane::compiler_exit_status(exited, process.exitCode());
    if (timed_out_)
        result.end = corvane::CompilerEnd::TimedOut;
    else if (stop_requested_)
        result.end = corvane::CompilerEnd::Interrupted;
    corvane::note_compiler_end(result, timeout_);
    // The window's failure details have always said so; the command line's stay as they were.
    if (result.end == corvane::CompilerEnd::Exited && !exited)
        result.output += "\nThe map compiler crashed.\n";
    return result;
}

} // namespace corvane::app
