#pragma once

#include <string>

namespace corvane {

// Where naptan.dat, temp.mp, run1.bat and the maps are kept: one rule for the window and the
// command line.
enum class ProgramFolderKind {
    Home,      // named by --home
    OwnFolder, // the folder of the executable, as for a program run from its build folder
    PerUser,   // the per-user data folder of an installed program
};

struct ProgramFolder {
    std::string path; // absolute, without a trailing separator
    ProgramFolderKind kind = ProgramFolderKind::OwnFolder;
    // Why the per-user folder could not be made, naming it; empty when it is there.
    std::string problem;
};

// What the rule looks at.
struct ProgramFolderFacts {
    std::string home;              // --home as given; empty when not given
    std::string executable_folder; // absolute
    bool executable_folder_writable = false;
    bool installed = false; // the executable sits in an installed tree
    std::string per_user_folder;
};

// --home wins; an installed program, or one whose folder takes no files, uses the per-user
// folder; any other keeps the folder of its executable.
ProgramFolder choose_program_folder(const ProgramFolderFacts& facts);

// The folder of the running program's executable, absolute; empty when it cannot be told.
std::string running_executable_folder();

// The data folder of an installed tree (share/corvane beside its bin folder), whether it is
// there or not.
std::string data_folder_beside(const std::string& executable_folder);

// The per-user folder of the program: $XDG_DATA_HOME/Corvane when XDG_DATA_HOME is an
// absolute path, else ~/.local/share/Corvane.
std::string per_user_program_folder();

// What the rule looks at on this system.
ProgramFolderFacts program_folder_facts(const std::string& home,
                                        const std::string& executable_folder);

// The rule applied to this system; the per-user folder is made when it is chosen and not
// there yet, and the reason kept when that fails (a HOME that cannot be written).
ProgramFolder locate_program_folder(const std::string& home, const std::string& executable_folder);

// A folder as typed: absolute, clean, without a trailing separator.
std::string absolute_folder(const std::string& folder);

// One line for the About window and --help, such as "per-user folder /home/a/.local/share/X".
std::string program_folder_description(const ProgramFolder& folder);

} // namespace corvane
