#pragma once

#include "preview/kind_colour.h"
#include "preview/stop_index.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvane {

// 32-bit pixels, 0xffRRGGBB, row after row (a QImage of Format_RGB32 holds its pixels so).
struct PixelCanvas {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0; // pixels from the start of one row to the next
};

// The side in pixels of a stop's square dot at the zoom of a view: a single pixel while a
// pixel covers more than about a kilometre, growing as the view zooms in.
int dot_size(const PreviewView& view);

// Draws each stop of the index that the view shows as a square dot of its kind's colour,
// straight into the pixels, kind after kind in kind_drawing_order. With outside given
// (indexed by stop number), the stops it marks are drawn first, in outside_colour, and the
// others over them. Nothing else of the canvas is touched.
void draw_stops(const PixelCanvas& canvas, const StopIndex& index, const PreviewView& view,
                const std::vector<bool>* outside = nullptr);

// The canvas filled with one colour.
void fill_canvas(const PixelCanvas& canvas, Rgb colour);

} // namespace corvane
