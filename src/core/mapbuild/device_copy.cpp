/*
 * Puts a finished map into a device's folder. Every check that needs no writing comes first, then
 * the source is read piece by piece into a ReplacingFile, which is finished and at last committed
 * under the target name. The helpers hand failures back as errno values, with ECANCELED standing
 * for a stop by the user, and copy_map_to_device turns the first one into an outcome and a
 * message. Nothing is thrown or asked here: for an existing map the caller gets the question and
 * calls again with overwrite set.
 */
#include "mapbuild/device_copy.h"

#include "common/files.h"
#include "common/replacing_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace corvane {

namespace {

// stat follows symbolic links, so a link to a folder counts as a folder.
bool is_folder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Writes all of a buffer; 0 or an errno.
int write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // write may take less than it was given: of 1048576 bytes with 4096 taken, the next round
        // starts 4096 further on with 1044480 left.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

// Copies the open source into the open target; 0, an errno, or ECANCELED once keep_going
// said no, and whether the source failed.
int copy_content(int source, int target, const DeviceCopyChecks& checks, bool& source_failed) {
    // Pieces of at most 1 MiB set how often keep_going is asked, once before each read. With full
    // reads, a map of 2.5 MiB takes four rounds, the last one finding the end.
    std::vector<char> buffer(1 << 20);
    for (;;) {
        if (checks.keep_going && !checks.keep_going())
            return ECANCELED;
        const ssize_t got = ::read(source, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // Read and write failures both come back as a bare errno; this flag lets the caller
            // name the right file in its message.
            source_failed = true;
            return errno;
        }
        if (got == 0)
            return 0;
        if (const int failure = write_all(target, buffer.data(), static_cast<std::size_t>(got)))
            return failure;
    }
}

DeviceCopy failed(std::string target, std::string message) {
    return {DeviceCopyOutcome::Failed, std::move(target), std::move(message)};
}

DeviceCopy stopped(std::string target) {
    return {DeviceCopyOutcome::Stopped, std::move(target),
            "The copy to the device was stopped; the device keeps what it had."};
}

DeviceCopy not_mounted(std::string target, const std::string& folder) {
    return failed(std::move(target),
                  "The device folder " + folder + " is no longer on the device. Was it unmounted?");
}

DeviceCopy exists(std::string target, bool single_map) {
    // The one map such a device shows may well be another one than this.
    const std::string other = single_map ? "\r\nIt may be another map: a device that reads "
                                           "only this name shows one map."
                                         : "";
    // Built before target is moved from in the return, as it still needs the text.
    std::string question =
        "File :" + target + " exists on the device." + other + "\r\nReplace this file?";
    return {DeviceCopyOutcome::Exists, std::move(target), std::move(question)};
}

} // namespace

std::string device_garmin_folder(const std::string& folder) {
    std::string base = folder;
    // A lone "/" keeps its slash, while "/media/gps//" becomes "/media/gps".
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    const std::string garmin = base + "/Garmin";
    return is_folder(garmin) ? garmin : base;
}

std::optional<dev_t> folder_device(const std::string& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return std::nullopt;
    return info.st_dev;
}

DeviceCopy copy_map_to_device(const std::string& map_path, const std::string& garmin_folder,
                              bool overwrite, const DeviceCopyChecks& checks,
                              const std::string& device_name) {
    const std::string name = device_name.empty() ? std::string(base_name(map_path)) : device_name;
    const bool single_map = name == single_map_name;
    const std::string target = garmin_folder + "/" + name;
    if (!plain_file_exists(map_path))
        return failed(target, "The map " + map_path + " is not there.");
    if (!is_folder(garmin_folder))
        return failed(target, "The device folder " + garmin_folder +
                                  (path_present(garmin_folder)
                                       ? " is not a folder."
                                       : " is not there. Is the device connected and mounted?"));
    // A folder that can no longer be looked at gives an empty value, which differs from a set
    // device too and so ends here as well.
    if (checks.device && folder_device(garmin_folder) != checks.device)
        return not_mounted(target, garmin_folder);
    // Spares a long copy that could not be put in place; a map that turns up later is caught by
    // the commit.
    if (!overwrite && path_present(target))
        return exists(target, single_map);

    const auto cannot_copy = [&target](const std::string& where, int error_number) {
        return failed(target, "Cannot copy the map to the device: " +
                                  system_error_text(where, error_number));
    };
    const int source = ::open(map_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return failed(target, "Cannot read " + system_error_text(map_path, errno));
    // Hidden while it is written, so a device's own map list never shows half a map.
    ReplacingFile copy(target, garmin_folder + "/." + name + ".XXXXXX", ReplacingFile::Sync::Yes);
    // The source is a plain descriptor, so each return from here until the copy ends must close it
    // first.
    if (copy.error() != 0) {
        ::close(source);
        return cannot_copy(garmin_folder, copy.error());
    }
    // The temporary file is where the copy really goes: unmounted between the look above
    // and its making, the folder is on another file system.
    struct stat made {};
    if (checks.device &&
        (::fstat(copy.descriptor(), &made) != 0 || made.st_dev != *checks.device)) {
        ::close(source);
        return not_mounted(target, garmin_folder);
    }
    bool source_failed = false;
    // The error is held in failure, not read from errno later, so the close that follows cannot
    // change it.
    int failure = copy_content(source, copy.descriptor(), checks, source_failed);
    ::close(source);
    if (failure == 0)
        failure = copy.finish();
    // Last chance to stop: after the commit the target name already holds the new map.
    if (failure == 0 && checks.keep_going && !checks.keep_going())
        failure = ECANCELED;
    if (failure == 0)
        failure = copy.commit(overwrite ? ReplacingFile::Existing::Replace
                                        : ReplacingFile::Existing::Keep);
    // Each step above ran only while failure was 0, so this is the first error. A stop and an
    // existing map have outcomes of their own and are sorted out before the general messages.
    if (failure != 0) {
        if (failure == ECANCELED)
            return stopped(target);
        if (failure == EEXIST)
            return exists(target, single_map);
        if (source_failed)
            return failed(target, "Cannot read " + system_error_text(map_path, failure));
        return cannot_copy(target, failure);
    }
    return {DeviceCopyOutcome::Copied, target, "The map was copied to " + target + "."};
}

} // namespace corvane
