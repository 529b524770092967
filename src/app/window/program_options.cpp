#include "program_options.h"

#include <QDir>
#include <QFileInfo>

namespace corvane::app {

ProgramOptions ProgramOptions::parse(const QStringList& arguments) {
    ProgramOptions options;
    bool options_ended = false;
    for (qsizetype k = 0; k < arguments.size(); ++k) {
        const QString& argument = arguments.at(k);
        if (!options_ended && argument == QLatin1String("--")) {
            options_ended = true;
        } else if (!options_ended && argument == QLatin1String("--home")) {
            if (k + 1 >= arguments.size()) {
                options.error = QStringLiteral("--home needs a folder");
                return options;
            }
            options.home = arguments.at(++k);
        } else if (!options_ended && argument.startsWith(QLatin1String("--home="))) {
            options.home = argument.mid(7);
            if (options.home.isEmpty()) {
                options.error = QStringLiteral("--home needs a folder");
                return options;
            }
        } else if (!options_ended && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            options.error = QStringLiteral("unknown option %1").arg(argument);
            return options;
        } else if (options.file.isEmpty()) {
            options.file = argument;
        } else {
            options.error = QStringLiteral("only one file can be opened");
            return options;
        }
    }
    return options;
}

QString ProgramOptions::usage() {
    return QStringLiteral("usage: corvane [--home DIR] [FILE]\n"
                          "  --home DIR  keep naptan.dat, temp.mp and the maps in DIR\n"
                          "              instead of the program's own folder\n"
                          "  FILE        a NaPTAN XML file to open at start\n");
}

QString program_folder(const ProgramOptions& options, const QString& executable_folder) {
    QString folder = options.home.isEmpty()
                         ? executable_folder
                         : QDir::cleanPath(QFileInfo(options.home).absoluteFilePath());
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace corvane::app
