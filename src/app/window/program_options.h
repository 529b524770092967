#pragma once

#include <QString>
#include <QStringList>

namespace corvane::app {

// corvane [--home DIR] [FILE]: the program folder and a NaPTAN file to open at start.
struct ProgramOptions {
    QString home;              // empty: the program folder rule decides
    QString file;              // empty: nothing to open
    qsizetype file_index = -1; // where file stands in the arguments, for its bytes
    bool help = false;
    bool version = false;
    QString error;

    static ProgramOptions parse(const QStringList& arguments); // without the program name
    // The --help text; folder_in_use describes the program folder this run would use.
    static QString usage(const QString& folder_in_use);
    // The line of usage() that names the folder in use; the manual page leaves it out.
    static QString program_folder_line(const QString& folder_in_use);
};

} // namespace corvane::app
