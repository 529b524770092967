#include "preview_command.h"

#include "terminal_import_view.h"

#include "common/files.h"
#include "common/termination_signal_pipe.h"
#include "import/import_run.h"
#include "preview_picture.h"
#include "session/session.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace corvane::cli {

namespace {

// A folder under TMPDIR for the import's temp.mp, removed with everything in it.
class ScratchFolder {
  public:
    ScratchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvane-preview-XXXXXX";
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ScratchFolder() {
        if (path_.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// The box around the stops the region keeps; all placed stops without a region.
WorldBox kept_bounds(const StopTable& table, const StopIndex& index, const RegionMarks& marks) {
    if (marks.outside.empty())
        return index.bounds();
    WorldBox box{1, 1, 0, 0};
    for (std::int32_t stop = 1; stop <= std::min(table.stopcount, table.capacity()); ++stop) {
        const auto entry = static_cast<std::size_t>(stop);
        if (entry < marks.outside.size() && marks.outside[entry])
            continue;
        const std::optional<WorldPoint> p = stop_position(table, stop);
        if (!p)
            continue;
        box = box.empty() ? WorldBox{p->x, p->y, p->x, p->y}
                          : WorldBox{std::min(box.left, p->x), std::min(box.top, p->y),
                                     std::max(box.right, p->x), std::max(box.bottom, p->y)};
    }
    return box.empty() ? index.bounds() : box;
}

} // namespace

int run_preview(const Options& options, int argc, char** argv) {
    if (!is_openable_source(options.file)) {
        std::fprintf(stderr, "corvane-cli: %s: %s\n", options.file.c_str(),
                     plain_file_exists(options.file) ? "not a plain file" : "no such file");
        return 1;
    }
    const TerminationSignalPipe interrupts;
    const ScratchFolder folder;
    if (folder.path().empty()) {
        std::fprintf(stderr, "corvane-cli: cannot make a folder for the import\n");
        return 1;
    }
    Session session(folder.path());
    // The whole file is read; the region greys what it leaves out, as in the window.
    session.road() = options.road;
    session.road().region = RegionFilter();
    TerminalImportView view(stderr, ::isatty(STDERR_FILENO) == 1,
                            [&interrupts] { return interrupts.interrupted(); });
    const ImportSummary summary = session.open(options.file, options.type, view, options.all_stops);
    session.discard_map_source();
    if (interrupts.interrupted())
        return interrupts.exit_status();
    if (summary.outcome != ImportOutcome::Completed)
        return 1;
    if (summary.holds_no_stops) {
        std::fprintf(stderr, "corvane-cli: %s\n", no_stops_message(options.file).c_str());
        return 1;
    }

    // No display is needed: the picture is drawn in memory, with fontconfig's fonts. Qt
    // wants a runtime folder; without one of the session it would make one in TMPDIR and
    // leave it there, so it gets the import's, which goes with it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder.path()));
    QGuiApplication application(argc, argv);
    const StopTable& table = session.table();
    const StopIndex index(table);
    const RegionMarks marks = mark_outside(table, session.details(), options.road.region);
    app::PreviewScene scene;
    scene.index = &index;
    scene.marks = &marks;
    scene.region_box = options.road.region.box();
    scene.texts = !options.plain;
    if (options.draw_tiles)
        scene.tiles = app::preview_tiles(table, index.placed(), options.road.tiles);
    scene.kind_notes = app::kind_notes(options.road.kind_types, options.type);
    // The picture shows the stops the region keeps, and its box whole.
    WorldBox shown = kept_bounds(table, index, marks);
    if (const std::optional<GeoBox>& box = options.road.region.box()) {
        const WorldBox region = project(*box);
        shown = shown.empty()
                    ? region
                    : WorldBox{std::min(shown.left, region.left), std::min(shown.top, region.top),
                               std::max(shown.right, region.right),
                               std::max(shown.bottom, region.bottom)};
    }
    const PreviewView picture_view = fit_view(shown, options.width, options.height, 16);
    const QImage image = app::render_preview(picture_view, scene);
    if (!image.save(QString::fromLocal8Bit(options.out.c_str()), "PNG")) {
        std::fprintf(stderr, "corvane-cli: cannot write the picture %s\n", options.out.c_str());
        return 1;
    }
    if (std::printf("%s\n", options.out.c_str()) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "corvane-cli: cannot write to standard output\n");
        return 1;
    }
    return 0;
}

} // namespace corvane::cli
