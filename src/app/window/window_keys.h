#pragma once

namespace corvane::app {

struct WindowControls;

// The keys of the main window beside its menus' shortcuts: Delete in the IMG list presses
// Delete IMG, Enter in the ID box presses Create IMG while it can be pressed, and Tab runs
// through the controls as they lie on the screen, top to bottom on the left, then the stop
// list.
void bind_window_keys(WindowControls& controls);

} // namespace corvane::app
