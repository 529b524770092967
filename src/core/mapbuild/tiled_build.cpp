/*
 * Cuts a map into tiles, has mkgmap compile them in one run and moves the resulting file to the
 * map's path. The build folder is the state the steps share: it is emptied first, then filled with
 * the naming files, the symbols and one source per tile, so their order matters. The compiler's
 * output is searched for stops it left out, which decides whether the map is cut again. Failed
 * file work comes back as a Status, a failed compiler run through the run argument.
 */
#include "mapbuild/tiled_build.h"

#include "common/files.h"
#include "mapbuild/stop_symbols.h"
#include "mp/map_source_writer.h"
#include "mp/mp_text.h"
#include "tiling/tile_plan.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sched.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace corvane {

std::size_t tile_count_for(const TileChoice& choice, std::size_t mappable_stops,
                           std::size_t tile_stops, unsigned processors) {
    switch (choice.mode) {
    case TileChoice::Mode::Off:
        return 1;
    case TileChoice::Mode::Count:
        return std::max<std::size_t>(choice.count, 1);
    case TileChoice::Mode::Auto:
        break;
    }
    // Both this value and tile_stops serve as divisors below, so neither may be zero by then.
    processors = std::max(processors, 1U);
    if (tile_stops == 0 || mappable_stops <= tile_stops)
        return 1;
    const std::size_t count = (mappable_stops + tile_stops - 1) / tile_stops;
    // mkgmap builds one tile per processor at a time: a last round with a few tiles would
    // leave most processors idle.
    const std::size_t rounds = (count + processors - 1) / processors;
    // With 130000 stops at 25000 a tile, count is 6. On 4 processors that takes 2 rounds, so 8
    // tiles are made; on 8 processors the 6 stand.
    return count > processors ? rounds * processors : count;
}

std::string tile_map_id(const std::string& map_id, std::size_t t) {
    // The ID has to begin with digits, as std::stoull throws otherwise.
    const unsigned long long id = std::stoull(map_id) + t;
    if (id > 99999999ULL)
        return {};
    // The check above limits the number to eight digits, so the padding length cannot wrap below
    // zero. Leading zeros lost in the conversion come back: 00000012 with t = 1 gives 00000013.
    std::string text = std::to_string(id);
    return std::string(8 - text.size(), '0') + text;
}

// The description is never empty, so naming_options adds its whole set for a tiled build,
// --no-tdbfile included.
MapNaming map_naming(const std::string& map_id, const std::string& build_folder) {
    return MapNaming{"NaPTAN stops " + map_id, "Corvane NaPTAN stops", "Corvane NaPTAN stops",
                     build_folder + "/copyright.txt", build_folder + "/license.txt"};
}

// Counts a phrase that must match mkgmap's message word for word, because build_tiles takes a
// count of zero to mean that no stop is missing.
std::size_t points_left_out(const std::string& compiler_output) {
    std::size_t count = 0;
    for (std::size_t at = compiler_output.find("is outside of the map area");
         at != std::string::npos; at = compiler_output.find("is outside of the map area", at + 1))
        ++count;
    return count;
}

namespace {

// The build folder, empty: whatever a link placed there points to is never written through,
// and nothing of an earlier build can pass for this one's.

Status write_tile_source(const TiledBuild& build, const StopTable& table, const std::string& path,
                         const std::string& id, const std::vector<std::int32_t>& members) {
    // The tile's own ID goes into the header, but the name carries the ID of the whole map, so the
    // tiles share one name.
    const std::string header =
        map_source_header(id, "NaPTAN stops " + build.job.map_id, naptan_attribution);
    MapSourceWriter writer(path, table, build.type, create_img_set_level, header);
    if (build.kinds)
        writer.use_kind_types(*build.kinds);
    for (std::int32_t stop : members) {
        // Once the writer has failed, adding further stops is pointless; the result of close() is
        // what the caller gets.
        if (writer.failed())
            break;
        writer.add(stop);
    }
    return writer.close();
}

// The sources of the tiles of the plan, one map each: tile t has the ID tile_map_id(t). The
// tiles are written side by side on up to `processors` threads; the table is only read.
Result<std::vector<std::string>> write_tile_sources(const TiledBuild& build, const StopTable& table,
                                                    const std::string& folder,
                                                    const TilePlan& plan) {
    const std::size_t count = plan.members.size();
    std::vector<std::string> ids;
    std::vector<std::string> paths;
    // The IDs are worked out before a source is written, so a map ID too close to the limit fails
    // early. From 99999998, two tiles fit and a third does not.
    for (std::size_t t = 0; t < count; ++t) {
        ids.push_back(tile_map_id(build.job.map_id, t));
        if (ids.back().empty())
            return Error{ErrorKind::Invalid,
                         "The map ID " + build.job.map_id + " leaves no room for the IDs of " +
                             std::to_string(count) + " tiles (the last ID is 99999999)"};
        paths.push_back(folder + "/" + ids.back() + ".mp");
    }
    std::vector<Status> written(count);
    // The counter hands each index to a single thread. Since the vectors already have their full
    // size and each thread stores its result in a slot of its own, no lock is needed.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t t = next++; t < count; t = next++)
            written[t] = write_tile_source(build, table, paths[t], ids[t], plan.members[t]);
    };
    std::vector<std::thread> threads;
    const std::size_t helpers = std::min<std::size_t>(std::max(build.processors, 1U), count);
    // Counting starts at 1 because the calling thread does a share of the work itself.
    for (std::size_t k = 1; k < helpers; ++k)
        threads.emplace_back(work);
    work();
    // The results may be read only after the joins. When several tiles failed, the error of the
    // lowest-numbered one is returned.
    for (std::thread& thread : threads)
        thread.join();
    for (Status& status : written)
        if (!status)
            return status.error();
    return paths;
}

} // namespace

Status prepare_build_folder(const std::string& folder) {
    struct stat info {};
    // lstat looks at the name itself, so a link to a directory is removed here like a plain file
    // and a real folder is made in its place.
    if (::lstat(folder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) &&
        ::unlink(folder.c_str()) != 0)
        return Error{ErrorKind::Io, system_error_text(folder, errno)};
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        return Error{ErrorKind::Io, system_error_text(folder, errno)};
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
        // Real subdirectories stay with their contents, as unlink could not remove them. A link to
        // a directory goes, and its target is left alone.
        if (entry.is_directory(failed) && !entry.is_symlink(failed))
            continue;
        if (::unlink(entry.path().c_str()) != 0)
            return Error{ErrorKind::Io, system_error_text(entry.path().string(), errno)};
    }
    if (failed)
        return Error{ErrorKind::Io, folder + ": " + failed.message()};
    return {};
}

Status write_naming_files(const MapNaming& naming) {
    if (Status written =
            write_file_atomically(naming.copyright_file, std::string(naptan_attribution) + "\n");
        !written)
        return written;
    return write_file_atomically(naming.license_file,
                                 "NaPTAN stop data. " + std::string(naptan_attribution) +
                                     " https://www.nationalarchives.gov.uk/doc/"
                                     "open-government-licence/version/3/\n");
}

unsigned usable_processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The call can fail where the kernel's processor mask is larger than cpu_set_t; one processor
    // is the fallback.
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    const int count = CPU_COUNT(&set);
    return count > 0 ? static_cast<unsigned>(count) : 1;
}

namespace {

constexpr int most_cuts = 3; // builds in all, each with one tile more

} // namespace

Status build_tiles(const TiledBuild& build, const StopTable& table, CompilerRunner& runner,
                   CompilerRun& run) {
    const std::string folder = build.apppath + build_folder_name;
    TiledMkgmapJob tiled;
    tiled.job = build.job;
    // The symbols are read from the build folder, whatever typ_path the job came with.
    tiled.job.typ_path = stop_symbols_path(folder);
    // Measured (bench/mapbuild/): the parallel collector suits mkgmap's many threads; a run
    // of tiles alone is short, so the JVM's first compiler alone ends soonest, while the
    // search index is one long step on one thread, which the optimising compiler speeds up.
    tiled.jvm_options = {"-XX:+UseParallelGC"};
    if (!build.index)
        tiled.jvm_options.emplace_back("-XX:TieredStopAtLevel=1");
    tiled.output_dir = folder;
    tiled.naming = map_naming(build.job.map_id, folder);
    tiled.index = build.index;
    tiled.max_jobs = build.processors;
    std::size_t tile_count = build.tile_count;
    // Each pass starts over from an emptied folder, so the naming files, symbols and sources are
    // written again. A build that begins with 8 tiles tries 8, then 9, then 10.
    for (int attempt = 1;; ++attempt, ++tile_count) {
        if (Status prepared = prepare_build_folder(folder); !prepared)
            return prepared;
        if (Status written = write_naming_files(tiled.naming); !written)
            return written;
        if (Status symbols = write_stop_symbols(folder); !symbols)
            return symbols;
        auto sources =
            write_tile_sources(build, table, folder, plan_tile_members(table, tile_count));
        if (!sources)
            return sources.error();
        tiled.inputs = sources.value();
        // The caller must have set write_batch, since calling an empty std::function throws. It
        // runs before the compiler, so run1.bat holds the command even when that run fails.
        if (Status batch = build.write_batch(tiled_mkgmap_command_line(tiled)); !batch)
            return batch;
        run = runner.run(build.java, tiled_mkgmap_arguments(tiled), build.apppath);
        const bool ended_well = run.started && run.exit_status == 0;
        const std::size_t left_out = points_left_out(run.output);
        // A good Status here says nothing about the compiler: the caller has to look at
        // run.started and run.exit_status as well.
        if (!ended_well)
            return {};
        if (left_out == 0)
            break;
        // mkgmap itself ended well, so the exit status is overwritten to make the caller see a
        // failure, and the reason is added to the output. The map at map_path is not replaced.
        if (attempt == most_cuts) {
            run.exit_status = 1;
            run.output += "\nmkgmap left " + std::to_string(left_out) +
                          " stops out of the map, cut into " + std::to_string(tile_count) +
                          " tiles.";
            return {};
        }
    }
    const std::string gmapsupp = folder + "/gmapsupp.img";
    // The rename replaces the old map in one step, which requires both paths to be on the same
    // file system. Without a gmapsupp.img, map_path stays as it was and the Status is still good.
    if (plain_file_exists(gmapsupp) && std::rename(gmapsupp.c_str(), build.map_path.c_str()) != 0)
        return Error{ErrorKind::Io, system_error_text(build.map_path, errno)};
    return {};
}

} // namespace corvane
