#include "cli_options.h"
#include "preview_command.h"
#include "terminal_build_view.h"
#include "terminal_import_view.h"

#include "common/files.h"
#include "common/termination_signal_pipe.h"
#include "common/version.h"
#include "common/version_text.h"
#include "import/import_run.h"
#include "mapbuild/build_report.h"
#include "mapbuild/create_img.h"
#include "mapbuild/device_copy.h"
#include "mapbuild/mkgmap_command.h"
#include "numtext/count_text.h"
#include "session/session.h"
#include "settings/program_folder.h"
#include "settings/settings.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;

namespace {

// The mkgmap.jar a build uses, and the words that tell where it came from.
struct JarChoice {
    std::string path;
    std::string missing_message; // when there is no mkgmap.jar at the path
};

// Looks at the command line first, then the settings file, then the Debian location. The first two
// are passed on without a look at the disk, together with a message that names their source in
// case the jar is not there.
JarChoice chosen_jar(const cli::Options& options, Session& session) {
    const std::string give = "; give the path of mkgmap.jar with --mkgmap JAR.";
    if (options.jar)
        return {*options.jar, "No mkgmap.jar at " + *options.jar + " (given with --mkgmap)" + give};
    const std::string path = session.settings_path();
    // A file that breaks off after the path still gives it.
    if (session.load_settings().state == SettingsFileState::Readable) {
        const std::string& jar = session.settings().mkgmappath;
        if (!jar.empty())
            return {jar, "No mkgmap.jar at " + jar + " (set in " + path + ")" + give};
    }
    // An empty path stands for no jar at all; the message then names both places that were tried.
    return {plain_file_exists(debian_mkgmap_jar) ? debian_mkgmap_jar : "",
            std::string("No mkgmap.jar: none is set in ") + path + " and there is none at " +
                debian_mkgmap_jar + give};
}

// The import as File > Open runs it; false when it did not complete.
bool run_import(const cli::Options& options, Session& session,
                const TerminationSignalPipe& interrupts) {
    if (!is_openable_source(options.file)) {
        struct stat info {};
        const bool present = ::stat(options.file.c_str(), &info) == 0;
        std::fprintf(stderr, "corvane-cli: %s: %s\n", options.file.c_str(),
                     present ? "not a plain file" : "no such file");
        return false;
    }
    cli::TerminalImportView view(stderr, ::isatty(STDERR_FILENO) == 1,
                                 [&interrupts] { return interrupts.interrupted(); });
    const ImportSummary summary = session.open(options.file, options.type, view, options.all_stops);
    if (summary.outcome != ImportOutcome::Completed)
        return false;
    if (summary.left_out > 0)
        std::fprintf(stderr, "%s\n", outside_region_message(summary.left_out).c_str());
    if (std::printf("%s\n", stops_text(summary.stopcount).c_str()) < 0 ||
        std::fflush(stdout) != 0) {
        std::fprintf(stderr, "corvane-cli: cannot write to standard output\n");
        return false;
    }
    if (!summary.source_read)
        return false;
    // An HTML error page saved as .xml, or a file cut before its root element, is no export.
    if (summary.holds_no_stops) {
        std::fprintf(stderr, "corvane-cli: %s\n", no_stops_message(options.file).c_str());
        return false;
    }
    return summary.map_source_written;
}

// The device of --install-to as it was when the build began. A device unmounted while mkgmap
// ran leaves its empty mount point behind, on the disk below: the copy must not land there.
struct InstallTarget {
    std::string garmin_folder;
    std::optional<dev_t> device;
};

// Call this before mkgmap runs. Taken afterwards, the device number would describe whatever is
// mounted by then, and the later comparison would prove nothing.
InstallTarget install_target(const std::string& folder) {
    InstallTarget target{device_garmin_folder(folder), std::nullopt};
    target.device = folder_device(target.garmin_folder);
    return target;
}

// --install-to: the map onto the device, replaced there only after a Yes (--yes). An
// interrupt stops the copy before it is in place: the device keeps its old map.
int install(const std::string& map_path, const InstallTarget& target, bool as_gmapsupp,
            CreateImgView& view, const TerminationSignalPipe& interrupts) {
    const std::string& garmin = target.garmin_folder;
    const std::string name = as_gmapsupp ? single_map_name : "";
    DeviceCopyChecks checks;
    checks.keep_going = [&interrupts] { return !interrupts.interrupted(); };
    checks.device = target.device;
    DeviceCopy copy = copy_map_to_device(map_path, garmin, false, checks, name);
    if (copy.outcome == DeviceCopyOutcome::Exists) {
        if (view.ask(copy.message) != Answer::Yes) {
            std::fprintf(stderr, "corvane-cli: the map was not copied; %s is left as it was.\n",
                         copy.target.c_str());
            return 1;
        }
        copy = copy_map_to_device(map_path, garmin, true, checks, name);
    }
    if (copy.outcome != DeviceCopyOutcome::Copied) {
        std::fprintf(stderr, "corvane-cli: %s\n", copy.message.c_str());
        return copy.outcome == DeviceCopyOutcome::Stopped ? interrupts.exit_status() : 1;
    }
    if (std::printf("%s\n", copy.target.c_str()) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "corvane-cli: cannot write to standard output\n");
        return 1;
    }
    return 0;
}

int run_build(const cli::Options& options, Session& session,
              const TerminationSignalPipe& interrupts) {
    CreateImgRequest request = session.build_request();
    const JarChoice jar = chosen_jar(options, session);
    request.mkgmappath = jar.path;
    request.locate_jar_message = jar.missing_message;
    request.map_id_box = options.id;
    request.priority_box = options.priority;
    request.type_box = options.type;
    request.mixed_case_labels = options.mixed_case;
    cli::TerminalBuildView view(stderr, options.yes);
    const std::optional<InstallTarget> target =
        options.install_to ? std::optional(install_target(*options.install_to)) : std::nullopt;
    PosixCompilerRunner runner(interrupts.fd(), session.compiler_timeout());
    const CreateImgResult result = session.build(request, view, runner);
    if (interrupts.interrupted()) {
        session.build_interrupted(result);
        return interrupts.exit_status();
    }
    if (result.outcome != CreateImgOutcome::Built)
        return 1;
    const std::string built =
        map_built_message(result.map_path, result.map_stops, view.seconds_since_start());
    if (std::printf("%s\n%s\n", built.c_str(), result.map_path.c_str()) < 0 ||
        std::fflush(stdout) != 0) {
        std::fprintf(stderr, "corvane-cli: cannot write to standard output\n");
        return 1;
    }
    if (!target)
        return 0;
    return install(result.map_path, *target, options.as_gmapsupp, view, interrupts);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const cli::ParsedOptions parsed = cli::parse_options(arguments);
    if (!parsed.options) {
        std::fprintf(stderr, "corvane-cli: %s\nTry 'corvane-cli --help' for more information.\n",
                     parsed.error.c_str());
        return 2;
    }
    const cli::Options& options = *parsed.options;
    switch (options.command) {
    case cli::Command::Help: {
        // Only tells: the per-user folder is made by an import or a build. A text longer than
        // the stream's buffer is written in part before the flush: a failure of that write
        // shows only in the stream's error flag.
        const bool written =
            std::fputs(cli::usage_text(program_folder_description(choose_program_folder(
                                           program_folder_facts(options.home,
                                                                running_executable_folder()))))
                           .c_str(),
                       stdout) != EOF;
        return written && std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    case cli::Command::Version:
        std::fputs(version_text("corvane-cli", program_version_text).c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case cli::Command::Preview:
        return cli::run_preview(options, argc, argv);
    case cli::Command::Import:
    case cli::Command::Build:
        break;
    }
    // The window's folder: --home (as typed, so that messages name it so), else the
    // per-user folder of an installed program (made now), else the folder of this program.
    std::string apppath = options.home;
    if (apppath.empty()) {
        const ProgramFolder folder = locate_program_folder({}, running_executable_folder());
        if (!folder.problem.empty()) {
            std::fprintf(stderr, "corvane-cli: %s\n", folder.problem.c_str());
            return 1;
        }
        apppath = folder.path;
    }
    while (apppath.size() > 1 && apppath.back() == '/')
        apppath.pop_back();
    // Said at once: otherwise the first file written there names the folder's absence.
    if (struct stat info{}; ::stat(apppath.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        std::fprintf(stderr, "corvane-cli: the program folder %s is not there.\n", apppath.c_str());
        return 1;
    }
    Session session(apppath);
    session.road() = options.road;
    session.set_compiler_timeout(std::chrono::seconds(options.timeout_seconds));
    const TerminationSignalPipe interrupts;
    const auto lock = session.take_folder_lock();
    if (!lock) {
        std::fprintf(stderr, "corvane-cli: %s\n", lock.error().message.c_str());
        return 1;
    }
    const bool imported = run_import(options, session, interrupts);
    if (interrupts.interrupted()) {
        session.discard_map_source();
        return interrupts.exit_status();
    }
    if (!imported)
        return 1;
    if (options.command == cli::Command::Import)
        return 0;
    return run_build(options, session, interrupts);
}
