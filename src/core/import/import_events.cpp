/*
 * Picks the caption by a switch that names each phase and has no default, so compilers can warn of
 * an unhandled one.
 */
#include "import/import_events.h"

namespace corvane {

std::string_view phase_caption(ImportPhase phase) {
    switch (phase) {
    case ImportPhase::Loading:
        return "Loading file...";
    case ImportPhase::Parsing:
        return "Parsing data...";
    case ImportPhase::Cleaning:
    case ImportPhase::Reading:
    case ImportPhase::Finished:
        break;
    }
    return {};
}

} // namespace corvane
