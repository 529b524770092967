/*
 * Turns the command line into a ProgramOptions value in one pass from left to right, and builds
 * the --help text. Parsing prints nothing and opens nothing: a problem is returned as text in
 * error, and the caller acts on the fields.
 */
#include "program_options.h"

namespace corvane::app {

// Stops at the first error, with the fields read before it still set, so error has to be looked at
// first. Help and version do not end the loop: a bad argument after them is still reported.
ProgramOptions ProgramOptions::parse(const QStringList& arguments) {
    ProgramOptions options;
    bool options_ended = false;
    for (qsizetype k = 0; k < arguments.size(); ++k) {
        const QString& argument = arguments.at(k);
        if (!options_ended && argument == QLatin1String("--")) {
            // From here each argument counts as a file name, so "-- -a.xml" opens "-a.xml".
            options_ended = true;
        } else if (!options_ended && argument == QLatin1String("--home")) {
            if (k + 1 >= arguments.size()) {
                options.error = QStringLiteral("--home needs a folder");
                return options;
            }
            // The increment uses up the folder, or the next round would take it for the file. The
            // value is taken even when it begins with "-".
            options.home = arguments.at(++k);
        } else if (!options_ended && argument.startsWith(QLatin1String("--home="))) {
            // 7 is the length of "--home=": "--home=/tmp/x" gives "/tmp/x".
            options.home = argument.mid(7);
            if (options.home.isEmpty()) {
                options.error = QStringLiteral("--home needs a folder");
                return options;
            }
        } else if (!options_ended &&
                   (argument == QLatin1String("--help") || argument == QLatin1String("-h"))) {
            options.help = true;
        } else if (!options_ended && argument == QLatin1String("--version")) {
            // This test comes after the known options, which it would otherwise catch too. A lone
            // "-" passes the size check and is a file name.
            options.version = true;
        } else if (!options_ended && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            options.error = QStringLiteral("unknown option %1").arg(argument);
            return options;
        } else if (options.file.isEmpty()) {
            options.file = argument;
            // Counts options as well: for "--home d a.xml" it is 2.
            options.file_index = k;
        } else {
            options.error = QStringLiteral("only one file can be opened");
            return options;
        }
    }
    return options;
}

QString ProgramOptions::usage(const QString& folder_in_use) {
    // The folder line ends its own line, so the "\n" that opens the last part makes a blank one.
    return QStringLiteral(
               "Usage: corvane [OPTION]... [FILE]\n"
               "Turn a NaPTAN stop export into a Garmin map: list the stops of FILE (a NaPTAN\n"
               "XML export, opened at start as File > Open would), write the map source\n"
               "temp.mp and have mkgmap build ID.img with Create IMG.\n"
               "\n"
               "      --home DIR   keep naptan.dat, temp.mp, run1.bat and the maps in DIR\n"
               "  -h, --help       display this help and exit\n"
               "      --version    output version information and exit\n"
               "\n"
               "The program folder holds the settings (naptan.dat), temp.mp, run1.bat and the\n"
               "maps: DIR when --home is given; else the folder of the program when it is\n"
               "writable and not installed, as in its build folder; else the per-user folder\n"
               "$XDG_DATA_HOME/Corvane (~/.local/share/Corvane by default), made on first\n"
               "start.\n"
               "\n") +
           program_folder_line(folder_in_use) +
           QStringLiteral("\n"
                          "Set the path of mkgmap.jar with Settings > Locate mkgmap.jar.\n"
                          "The manual is in Help > Load Manual; see also corvane-cli(1).\n");
}

QString ProgramOptions::program_folder_line(const QString& folder_in_use) {
    return QStringLiteral("Program folder in use: ") + folder_in_use + QLatin1Char('\n');
}

} // namespace corvane::app
