#pragma once

#include "settings/program_folder.h"

#include <QString>

namespace corvane::app {

// The engine's program-folder rule (settings/program_folder.h), which corvane-cli follows
// too, with the window's texts: paths as QString, turned to and from the file system's bytes.
using corvane::ProgramFolderKind;

struct ProgramFolder {
    QString path; // absolute, without a trailing separator
    ProgramFolderKind kind = ProgramFolderKind::OwnFolder;
    // Why the per-user folder could not be made, naming it; empty when it is there.
    QString problem;
};

struct ProgramFolderFacts {
    QString home;              // --home as given; empty when not given
    QString executable_folder; // absolute
    bool executable_folder_writable = false;
    bool installed = false; // the executable sits in an installed tree
    QString per_user_folder;
};

// --home wins; an installed program, or one whose folder takes no files, uses the per-user
// folder; any other keeps the folder of its executable.
ProgramFolder choose_program_folder(const ProgramFolderFacts& facts);

// What the rule looks at on this system.
ProgramFolderFacts program_folder_facts(const QString& home, const QString& executable_folder);

// The rule applied to this system; the per-user folder ($XDG_DATA_HOME/Corvane) is made when
// it is chosen and not there yet, and the reason kept when that fails (a HOME that cannot be
// written).
ProgramFolder locate_program_folder(const QString& home, const QString& executable_folder);

// A folder as typed: absolute, clean, without a trailing separator.
QString absolute_folder(const QString& folder);

// One line for the About window and --help, such as "per-user folder /home/a/.local/share/X".
QString program_folder_description(const ProgramFolder& folder);

} // namespace corvane::app
