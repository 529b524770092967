/*
 * Each function hands its arguments, with paths as bytes, to the corvane function of the same name
 * and turns the answer back, so the rule itself is not decided here.
 */
#include "install/program_folder_rule.h"

#include <QFile>

namespace corvane::app {

namespace {

// Not plain toStdString on the path, which would give UTF-8 whatever encoding the file names use.
std::string bytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString text(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The problem is a message and not a path, so it crosses as UTF-8.
ProgramFolder shown(const corvane::ProgramFolder& folder) {
    return {text(folder.path), folder.kind, QString::fromStdString(folder.problem)};
}

corvane::ProgramFolder engine_folder(const ProgramFolder& folder) {
    return {bytes(folder.path), folder.kind, folder.problem.toStdString()};
}

} // namespace

QString absolute_folder(const QString& folder) {
    return text(corvane::absolute_folder(bytes(folder)));
}

ProgramFolder choose_program_folder(const ProgramFolderFacts& facts) {
    // The braces fill the engine's struct by position: two neighbouring flags in the wrong order
    // would still compile.
    return shown(corvane::choose_program_folder({bytes(facts.home), bytes(facts.executable_folder),
                                                 facts.executable_folder_writable, facts.installed,
                                                 bytes(facts.per_user_folder)}));
}

ProgramFolderFacts program_folder_facts(const QString& home, const QString& executable_folder) {
    const corvane::ProgramFolderFacts facts =
        corvane::program_folder_facts(bytes(home), bytes(executable_folder));
    // Filled by position too, in the field order of the window's struct.
    return {text(facts.home), text(facts.executable_folder), facts.executable_folder_writable,
            facts.installed, text(facts.per_user_folder)};
}

ProgramFolder locate_program_folder(const QString& home, const QString& executable_folder) {
    return shown(corvane::locate_program_folder(bytes(home), bytes(executable_folder)));
}

QString program_folder_description(const ProgramFolder& folder) {
    return text(corvane::program_folder_description(engine_folder(folder)));
}

} // namespace corvane::app
