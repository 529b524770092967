#include "mapbuild/qprocess_compiler_runner.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStringList>

namespace corvane::app {

namespace {
constexpr int killed_exit_status = 128 + 9; // as a shell reports a child ended by SIGKILL

QString native_text(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}
} // namespace

QProcessCompilerRunner::~QProcessCompilerRunner() {
    kill();
}

bool QProcessCompilerRunner::running() const {
    return process_ && process_->state() == QProcess::Running;
}

qint64 QProcessCompilerRunner::child_pid() const {
    return running() ? process_->processId() : 0;
}

void QProcessCompilerRunner::kill() {
    if (!process_)
        return;
    kill_requested_ = true;
    process_->kill();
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

    QByteArray output;
    QEventLoop loop;
    bool ended = false;
    bool failed_to_start = false;
    QObject::connect(&process, &QProcess::readyRead, &loop, [&] { output += process.readAll(); });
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

    process_ = &process;
    kill_requested_ = false;
    process.start();
    if (!ended)
        loop.exec();
    if (process.state() != QProcess::NotRunning) {
        // The loop was ended from outside: the compiler must not outlive the program.
        kill_requested_ = true;
        process.kill();
        process.waitForFinished(-1);
    }
    process_ = nullptr;
    output += process.readAll();
    result.output = output.toStdString();

    if (failed_to_start) {
        result.output += "Cannot start " + program + ": " + process.errorString().toStdString();
        return result;
    }
    result.started = true;
    if (process.exitStatus() == QProcess::NormalExit) {
        result.exit_status = process.exitCode();
    } else {
        result.exit_status = kill_requested_ ? killed_exit_status : -1;
        result.output +=
            kill_requested_ ? "\nThe map compiler was stopped.\n" : "\nThe map compiler crashed.\n";
    }
    return result;
}

} // namespace corvane::app
