#pragma once

#include <QString>
#include <QStringList>

namespace corvane::app {

// corvane [--home DIR] [FILE]: the program folder and a NaPTAN file to open at start.
struct ProgramOptions {
    QString home; // empty: the folder of the executable
    QString file; // empty: nothing to open
    QString error;

    static ProgramOptions parse(const QStringList& arguments); // without the program name
    static QString usage();
};

// The program folder without a trailing separator.
QString program_folder(const ProgramOptions& options, const QString& executable_folder);

} // namespace corvane::app
