#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// The stages of an import run, in the order in which they come.
enum class ImportPhase {
    Cleaning, // the last import's map source is gone; its stops are dropped
    Loading,  // the export is about to be read: the run's progress starts
    Reading,  // the export is there and is being read: time left counts from here
    Parsing,  // the export is read, the stop count known, and the stops are taken out
    Finished, // the stop table and the map source are complete
};

// Where the progress stands while the export is read.
inline constexpr double loading_percent = 5;

// The caption the user sees for a phase; empty for phases that have none.
std::string_view phase_caption(ImportPhase phase);

// What an import run tells the program around it. The desktop program and the command line
// each decide how to show it.
class ImportEvents {
  public:
    virtual ~ImportEvents() = default;
    // stopcount: the count of the export for Parsing and Finished, 0 before it is known.
    virtual void phase(ImportPhase phase, std::int32_t stopcount) = 0;
    virtual void progress(double percent) = 0;
    virtual void problem(const std::string& message) = 0; // one message to the user
    // What the run says of the file that is no problem: which member of a zip file it reads.
    // A listener that has no quieter place for it shows it as a problem.
    virtual void notice(const std::string& message) { problem(message); }
    // One stop of a StopPoint document that is not imported or not mapped, as one line. The
    // run sums these up in one problem at its end; a listener that logs lines lists them.
    virtual void left_out(const std::string& /*line*/) {}
    // Lets pending events of the program run; false once the program is ending, and the run
    // stops there.
    virtual bool keep_going() = 0;
};

// Import events that nobody watches; listeners that need only some events override those.
class SilentImportEvents : public ImportEvents {
  public:
    void phase(ImportPhase, std::int32_t) override {}
    void progress(double) override {}
    void problem(const std::string&) override {}
    bool keep_going() override { return true; }
};

} // namespace corvane
