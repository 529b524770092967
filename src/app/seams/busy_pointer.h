#pragma once

namespace corvane::app {

// The wait pointer over every window of the program. Not counted: one busyoff ends it.
void busyon();
void busyoff();
bool is_busy();

} // namespace corvane::app
