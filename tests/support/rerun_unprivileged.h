#pragma once

#include "removable_temporary_dir.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/stat.h>
#include <unistd.h>

namespace corvane::test_support {

// Root reads a file whatever its permission bits say, so a QtTest row about a file without
// read permission proves nothing as root (as under CI). This runs the row again in a copy of
// the test program as the unprivileged user nobody: the copy, its TMPDIR and its runtime
// folder lie in a folder of nobody's own, so neither a checkout closed to others nor the
// caller's folders stand in the way, and that folder goes afterwards. True when that run
// passed the row (function:tag); output gets what it printed.
inline bool passes_unprivileged(const QString& function, const QString& tag, QByteArray* output) {
    // A copy that is still root (setpriv did not switch) must not start copies in turn.
    if (qEnvironmentVariableIsSet("CORVANE_UNPRIVILEGED_RUN")) {
        *output = "the unprivileged run is still root";
        return false;
    }
    RemovableTemporaryDir own;
    const QString program = own.filePath(QStringLiteral("test-program"));
    if (!own.isValid() || !QFile::copy(QCoreApplication::applicationFilePath(), program) ||
        ::chmod(QFile::encodeName(program).constData(), 0755) != 0 ||
        ::chown(QFile::encodeName(own.path()).constData(), 65534, 65534) != 0) {
        *output = "cannot make the folder of the unprivileged run";
        return false;
    }
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CORVANE_UNPRIVILEGED_RUN"), QStringLiteral("1"));
    environment.insert(QStringLiteral("TMPDIR"), own.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), own.path());
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.setWorkingDirectory(own.path());
    run.start(QStringLiteral("setpriv"),
              {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
               QStringLiteral("--clear-groups"), QStringLiteral("--"), program,
               function + QLatin1Char(':') + tag});
    const bool finished = run.waitForFinished(60000);
    if (!finished)
        run.kill(), run.waitForFinished();
    *output = run.readAll();
    const QByteArray passed = "::" + function.toUtf8() + '(' + tag.toUtf8() + ')';
    return finished && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0 &&
           output->contains("PASS   : ") && output->contains(passed);
}

} // namespace corvane::test_support
