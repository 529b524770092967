// Times the Map Preview's drawing of a national-size export (Google Benchmark): one full
// redraw of every stop at 1600 x 1000, a redraw zoomed in on a city, a pan step, the stops a
// region greys, and the building of the index; reports what the index holds against the table.
// Usage: QT_QPA_PLATFORM=offscreen preview_draw_bench EXPORT.xml [benchmark options]
#include "import/import_run.h"
#include "preview/region_marks.h"
#include "preview/stop_index.h"
#include "preview/stop_raster.h"
#include "preview_picture.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace corvane;

namespace {

// Drops all reports of the import and never asks it to stop.
class QuietImport : public ImportEvents {
  public:
    void phase(ImportPhase, std::int32_t) override {}
    void progress(double) override {}
    void problem(const std::string&) override {}
    bool keep_going() override { return true; }
};

// Shared by the benchmark functions, which get nothing but their State. main fills the table and
// the details and sets the pointer before any benchmark runs; after that they are only read.
StopTable table;
StopDetails details;
StopIndex* stop_index = nullptr;

constexpr int width = 1600, height = 1000;

PreviewView fitted() {
    return fit_view(stop_index->bounds(), width, height, 16);
}

// About 25 km across, on central London.
PreviewView city() {
    PreviewView view = fitted();
    view.centre = project(51.507, -0.128);
    // Pixels per projected unit, so that the picture's width covers 0.36 degrees of longitude,
    // from -0.31 to 0.05. Only the x values count here; at latitude 51.5 this is about 25 km.
    view.scale = width / (project(51.5, 0.05).x - project(51.5, -0.31).x);
    return view;
}

// The scene and the view are made outside the timed loop. Each pass makes a new picture, so its
// allocation is part of the time, and DoNotOptimize keeps the compiler from dropping the drawing.
void full_redraw(benchmark::State& state) {
    app::PreviewScene scene;
    scene.index = stop_index;
    const PreviewView view = fitted();
    for (auto _ : state) {
        QImage picture = app::render_preview(view, scene);
        benchmark::DoNotOptimize(picture.bits());
    }
    state.counters["stops"] = stop_index->placed();
}

void zoomed_redraw(benchmark::State& state) {
    app::PreviewScene scene;
    scene.index = stop_index;
    const PreviewView view = city();
    for (auto _ : state) {
        QImage picture = app::render_preview(view, scene);
        benchmark::DoNotOptimize(picture.bits());
    }
}

// The dots alone into a picture that is there already, as a pan step redraws them.
void dots_only(benchmark::State& state) {
    QImage picture(width, height, QImage::Format_RGB32);
    // The canvas writes straight into the picture's memory, so the picture must stay alive and
    // keep its buffer while the canvas is used. RGB32 has four bytes a pixel, so the division
    // turns the line length into pixels: 6400 bytes are 1600.
    const PixelCanvas canvas{reinterpret_cast<std::uint32_t*>(picture.bits()), width, height,
                             picture.bytesPerLine() / 4};
    // The argument given at registration picks the view: 0 is the whole export, 1 the city.
    const PreviewView view = state.range(0) == 0 ? fitted() : city();
    for (auto _ : state) {
        // Clearing the old dots is timed too, as each pass draws over the picture of the one
        // before.
        fill_canvas(canvas, preview_background);
        draw_stops(canvas, *stop_index, view);
        benchmark::DoNotOptimize(picture.bits());
    }
}

void full_redraw_with_region(benchmark::State& state) {
    RegionFilter region;
    (void)region.set_box("51.2,-0.6,51.8,0.4");
    // Worked out once before the loop, so this measures the drawing with marks alone; region_marks
    // times the marking. The scene keeps a pointer to the marks, which live until the function
    // ends.
    const RegionMarks marks = mark_outside(table, details, region);
    app::PreviewScene scene;
    scene.index = stop_index;
    scene.marks = &marks;
    scene.region_box = region.box();
    const PreviewView view = fitted();
    for (auto _ : state) {
        QImage picture = app::render_preview(view, scene);
        benchmark::DoNotOptimize(picture.bits());
    }
}

// What a box drawn on the preview costs before the next redraw: the stops it leaves out.
void region_marks(benchmark::State& state) {
    RegionFilter region;
    (void)region.set_box("51.2,-0.6,51.8,0.4");
    for (auto _ : state) {
        RegionMarks marks = mark_outside(table, details, region);
        benchmark::DoNotOptimize(marks.outside_count);
    }
}

// Each pass also destroys the index it built, so freeing it is part of the time.
void index_build(benchmark::State& state) {
    for (auto _ : state) {
        StopIndex built(table);
        benchmark::DoNotOptimize(built.placed());
    }
}

// Estimates the memory of five text columns. A capacity of up to 15 is taken to fit inside the
// string object, as in libstdc++, and adds nothing; a capacity of 30 adds 30 bytes to the object's
// size.
std::size_t table_bytes() {
    std::size_t bytes = 0;
    for (const auto* column :
         {&table.stoplat, &table.stoplon, &table.stopname, &table.stoptype, &table.indicator})
        for (const std::string& text : *column)
            bytes += sizeof(std::string) + (text.capacity() > 15 ? text.capacity() : 0);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    // The export must come first; a leading '-' means that an option stands where the file
    // belongs.
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: preview_draw_bench EXPORT.xml [benchmark options]\n");
        return 2;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvane-preview-bench-XXXXXX";
    // mkdtemp replaces the six X in the string itself, so it needs the writable buffer.
    if (!::mkdtemp(folder.data()))
        return 1;
    QuietImport events;
    const ImportSummary summary = get_busdata({argv[1], folder, "0200"}, table, details, events);
    // Removed before the outcome is tested, so a failed import leaves no folder behind either.
    std::filesystem::remove_all(folder);
    if (summary.outcome != ImportOutcome::Completed || summary.stopcount == 0) {
        std::fprintf(stderr, "%s: no stops imported\n", argv[1]);
        return 1;
    }
    StopIndex index(table);
    // Points at a local of main, which stays valid because the benchmarks run before main returns.
    stop_index = &index;
    std::printf("%d stops, %d placed; index %.1f MB (%.1f bytes a stop), table %.1f MB\n",
                summary.stopcount, index.placed(), static_cast<double>(index.bytes()) / 1e6,
                static_cast<double>(index.bytes()) / index.placed(),
                static_cast<double>(table_bytes()) / 1e6);

    // Qt is told of the program name alone, so it leaves the benchmark options untouched. It keeps
    // a reference to this count, which therefore has to outlive the application.
    int qt_argc = 1;
    QGuiApplication application(qt_argc, argv);
    benchmark::RegisterBenchmark("full_redraw_1600x1000", full_redraw)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("zoomed_redraw_1600x1000", zoomed_redraw)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("dots_only", dots_only)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("full_redraw_with_region", full_redraw_with_region)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("region_marks", region_marks)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("index_build", index_build)->Unit(benchmark::kMillisecond);
    int bench_argc = argc - 1;
    // Skips the program name, so the export's path takes its place, which the library does not
    // read as an option. With "EXPORT.xml --benchmark_filter=dots" the count is 2 and the filter
    // is the first option.
    benchmark::Initialize(&bench_argc, argv + 1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
