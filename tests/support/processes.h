#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QTest>

namespace corvane::app::testing {

// True while a process of that ID exists and has not ended (a zombie has ended).
inline bool process_alive(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (pid <= 0 || !status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("State:"))
            return !line.contains("zombie");
    return true;
}

// Waits, letting events run, until the process has ended; false when the deadline passes.
inline bool wait_until_gone(qint64 pid, int milliseconds = 15000) {
    QDeadlineTimer deadline(milliseconds);
    while (process_alive(pid)) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

// Waits, letting events run, until a file holds a process ID; 0 when the deadline passes.
inline qint64 wait_for_pid_file(const QString& path, int milliseconds = 30000) {
    QDeadlineTimer deadline(milliseconds);
    for (;;) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            bool number = false;
            const qint64 pid = file.readAll().trimmed().toLongLong(&number);
            if (number && pid > 0)
                return pid;
        }
        if (deadline.hasExpired())
            return 0;
        QTest::qWait(10);
    }
}

} // namespace corvane::app::testing
