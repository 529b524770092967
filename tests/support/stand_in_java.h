#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace corvane::app::testing {

// A java that never ends and says which process it is: it writes its process ID to java.pid
// in the folder it runs in (the program folder), then sleeps. Found first on PATH while the
// object lives, so a build runs it in place of the real compiler.
class StandInJava {
  public:
    StandInJava() : old_path_(qgetenv("PATH")) {
        const QString java = bin_.filePath(QStringLiteral("java"));
        QFile script(java);
        if (!bin_.isValid() || !script.open(QIODevice::WriteOnly))
            return;
        script.write("#!/bin/sh\necho $$ > java.pid.part && mv java.pid.part java.pid\n"
                     "exec sleep 300\n");
        script.close();
        ready_ =
            QFile::setPermissions(java, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin_.path()) + ':' + old_path_);
    }
    ~StandInJava() { qputenv("PATH", old_path_); }
    StandInJava(const StandInJava&) = delete;
    StandInJava& operator=(const StandInJava&) = delete;

    bool ready() const { return ready_; }
    QString folder() const { return bin_.path(); }

  private:
    QTemporaryDir bin_;
    QByteArray old_path_;
    bool ready_ = false;
};

} // namespace corvane::app::testing
