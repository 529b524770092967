#include "preview/stop_raster.h"

#include "preview/kind_colour.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

struct DotPlan {
    const PixelCanvas& canvas;
    const PreviewView& view;
    int size;
    // The dot of a stop at pixel (px, py) covers px - before .. px - before + size - 1.
    int before;
};

inline void put_dot(const DotPlan& plan, std::uint32_t pixel, double fx, double fy) {
    const PixelCanvas& c = plan.canvas;
    // Truncation toward zero would give two columns the pixel 0: floor is wanted, and a
    // point far off the picture must not overflow an int.
    if (!(fx >= -plan.size && fx < c.width + plan.size && fy >= -plan.size &&
          fy < c.height + plan.size))
        return;
    const int x0 = static_cast<int>(std::floor(fx)) - plan.before;
    const int y0 = static_cast<int>(std::floor(fy)) - plan.before;
    if (plan.size == 1) {
        if (x0 >= 0 && x0 < c.width && y0 >= 0 && y0 < c.height)
            c.pixels[y0 * c.stride + x0] = pixel;
        return;
    }
    const int x_first = std::max(x0, 0);
    const int x_end = std::min(x0 + plan.size, c.width);
    const int y_first = std::max(y0, 0);
    const int y_end = std::min(y0 + plan.size, c.height);
    for (int y = y_first; y < y_end; ++y) {
        std::uint32_t* row = c.pixels + y * c.stride;
        for (int x = x_first; x < x_end; ++x)
            row[x] = pixel;
    }
}

// Draws the entries of one kind; which = 0 all, 1 only those marked outside, 2 only the others.
void draw_kind(const DotPlan& plan, const StopIndex& index, StopKind kind, std::uint32_t pixel,
               const std::vector<bool>* outside, int which) {
    const PreviewView& view = plan.view;
    // The box the view shows, widened by a dot, so that dots cut by the edge are drawn too.
    WorldBox box = view.world_box();
    const double margin = plan.size / view.scale;
    box = {box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
    const double scale = view.scale;
    const double offset_x = view.width / 2.0 - view.centre.x * scale;
    const double offset_y = view.height / 2.0 - view.centre.y * scale;
    const double unit = StopIndex::fixed_unit * scale;
    index.visit(kind, box, [&](std::span<const StopIndex::Entry> entries) {
        for (const StopIndex::Entry& entry : entries) {
            if (which != 0) {
                const auto stop = static_cast<std::size_t>(entry.stop);
                const bool out = stop < outside->size() && (*outside)[stop];
                if (out != (which == 1))
                    continue;
            }
            put_dot(plan, pixel, entry.x * unit + offset_x, entry.y * unit + offset_y);
        }
    });
}

} // namespace

int dot_size(const PreviewView& view) {
    // World units a pixel covers; one world unit is about 40,000 km at the equator and
    // 25,000 km across Britain.
    const double metres_per_pixel = 25'000'000.0 / view.scale;
    if (metres_per_pixel > 1000)
        return 1;
    if (metres_per_pixel > 150)
        return 2;
    if (metres_per_pixel > 30)
        return 3;
    return 5;
}

void draw_stops(const PixelCanvas& canvas, const StopIndex& index, const PreviewView& view,
                const std::vector<bool>* outside) {
    if (!canvas.pixels || canvas.width <= 0 || canvas.height <= 0 || view.scale <= 0)
        return;
    const int size = dot_size(view);
    const DotPlan plan{canvas, view, size, (size - 1) / 2};
    if (outside) {
        const std::uint32_t grey = 0xff000000u | outside_colour;
        for (StopKind kind : kind_drawing_order)
            draw_kind(plan, index, kind, grey, outside, 1);
    }
    for (StopKind kind : kind_drawing_order)
        draw_kind(plan, index, kind, 0xff000000u | kind_colour(kind), outside, outside ? 2 : 0);
}

void fill_canvas(const PixelCanvas& canvas, Rgb colour) {
    for (int y = 0; y < canvas.height; ++y)
        std::fill_n(canvas.pixels + y * canvas.stride, canvas.width, 0xff000000u | colour);
}

} // namespace corvane
