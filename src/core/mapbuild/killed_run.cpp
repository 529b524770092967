#include "mapbuild/killed_run.h"

#include "import/import_run.h"
#include "mapbuild/create_img.h"
#include "mapbuild/img_header.h"
#include "mapbuild/stop_symbols.h"

#include <cstdio>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace corvane {

namespace {

constexpr std::string_view previous_suffix = ".img.previous";
// The six characters mkstemp puts after a replaced file's name and a dot.
constexpr std::size_t temporary_tail = 7;

// temp.mp.XXXXXX, run1.bat.XXXXXX or corvane-stops.txt.XXXXXX: a file written beside its
// name, never renamed over it.
bool is_left_temporary(std::string_view name) {
    for (const char* file : {temp_mp_name, batch_file_name, stop_symbols_file_name}) {
        const std::string_view base = std::string_view(file).substr(1); // without its '/'
        if (name.size() == base.size() + temporary_tail && name.substr(0, base.size()) == base &&
            name[base.size()] == '.')
            return true;
    }
    return false;
}

// The map ID of <ID>.img.previous; empty for another name.
std::string previous_map_id(std::string_view name) {
    if (name.size() <= previous_suffix.size() ||
        name.substr(name.size() - previous_suffix.size()) != previous_suffix)
        return {};
    const std::string id(name.substr(0, name.size() - previous_suffix.size()));
    return is_map_id(id) ? id : std::string();
}

bool is_plain_file(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::string> entry_names(const std::string& folder) {
    std::vector<std::string> names;
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return names;
    while (const dirent* entry = ::readdir(listing))
        names.emplace_back(entry->d_name);
    ::closedir(listing);
    return names;
}

} // namespace

void tidy_after_killed_run(const std::string& apppath) {
    for (const std::string& name : entry_names(apppath)) {
        const std::string path = apppath + "/" + name;
        if (is_left_temporary(name) && is_plain_file(path)) {
            ::unlink(path.c_str());
            continue;
        }
        const std::string id = previous_map_id(name);
        if (id.empty())
            continue;
        const std::string map = apppath + "/" + id + ".img";
        // What a killed build left under the map's name is worth less than the old map.
        if (!is_garmin_img(map))
            std::rename(path.c_str(), map.c_str());
    }
}

} // namespace corvane
