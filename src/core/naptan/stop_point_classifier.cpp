/*
 * Passes each parsed stop to the sorter; once that throws, every later stop is refused.
 */
#include "naptan/stop_point_classifier.h"

namespace corvane {

bool StopPointClassifier::stop_point(StopPointRecord& stop) {
    if (sink_failed_)
        return false;
    try {
        sorter_.sort(stop);
        return true;
    } catch (...) {
        sink_failed_ = true;
        return false;
    }
}

} // namespace corvane
