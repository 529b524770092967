#pragma once

#include <QString>

namespace corvane::app {

// Where the data folder of an installed tree is, as seen from the folder of its executable.
QString data_folder_beside(const QString& executable_folder);

// The data folder of an installed program (share/corvane beside its bin folder), or an empty
// text when the executable does not sit in an installed tree, as in its build folder.
QString installed_data_folder(const QString& executable_folder);

// The manual's file in the installed tree of the program, whether it is there or not.
QString installed_manual(const QString& executable_folder);

// What Help > Load Manual opens: the web address fixed at build time when there is one;
// else the installed manual, or the one in the source tree for a program run from its build
// folder, as a file URL.
QString manual_address(const QString& built_in_url, const QString& executable_folder);

} // namespace corvane::app
