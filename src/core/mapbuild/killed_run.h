#pragma once

#include <string>

namespace corvane {

// Puts right what a run in the program folder leaves when it is killed part-way (SIGKILL,
// a power cut), for the next run to call once it holds the folder's lock, when nobody else
// can be writing there:
// - a map that was being replaced comes back from <ID>.img.previous when the map's name
//   holds no Garmin map (missing, empty, half-written); a new map that is whole is kept,
// - the temporary files of temp.mp, run1.bat and the stop symbols (temp.mp.XXXXXX,
//   run1.bat.XXXXXX, corvane-stops.txt.XXXXXX) go.
void tidy_after_killed_run(const std::string& apppath);

} // namespace corvane
