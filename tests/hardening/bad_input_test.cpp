// Damaged, odd and hostile NaPTAN files through the import, once in the engine and once
// through the command line: every case has one defined outcome and nothing crashes.

#include "bad_input_cases.h"
#include "cli_run.h"
#include "numtext/count_text.h"
#include "recording_import_events.h"
#include "scratch_folder.h"

#include "import/import_run.h"
#include "mp/mp_text.h"

#include <gtest/gtest.h>

namespace corvane::hardening {

using test_support::list_tree;
using test_support::RecordingImportEvents;
using test_support::ScratchFolder;
namespace {

// The command line writes control bytes of a message as \xNN, so each stays one line.
std::vector<std::string> as_printed(const std::vector<std::string>& messages) {
    std::vector<std::string> lines;
    for (std::string message : messages) {
        for (std::size_t at; (at = message.find('\0')) != std::string::npos;)
            message.replace(at, 1, "\\x00");
        lines.push_back(message);
    }
    return lines;
}

class BadInput : public ::testing::TestWithParam<BadInputCase> {
  protected:
    void SetUp() override {
        home_ = scratch_.folder("home");
        input_ = scratch_.file("stops.xml");
        scratch_.write("stops.xml", GetParam().content());
        // A stale map source from an earlier run must not survive.
        scratch_.write("home/temp.mp", "stale");
    }
    ScratchFolder scratch_;
    std::string home_;
    std::string input_;
};

TEST_P(BadInput, EngineImportHasTheDefinedOutcome) {
    const BadInputCase& c = GetParam();
    RecordingImportEvents view;
    StopTable table;
    const ImportSummary summary = get_busdata({input_, home_, "0200"}, table, view);

    EXPECT_EQ(summary.outcome, ImportOutcome::Completed);
    EXPECT_EQ(summary.stopcount, c.stopcount);
    EXPECT_EQ(table.stopcount, c.stopcount);
    EXPECT_EQ(view.stopcounts, std::vector<std::int32_t>{c.stopcount});
    EXPECT_EQ(summary.mapped, static_cast<std::int32_t>(c.mapped.size()));
    EXPECT_TRUE(summary.map_source_written);
    EXPECT_EQ(view.problems, c.failures());
    EXPECT_EQ(summary.failures, static_cast<std::int32_t>(view.problems.size()));
    EXPECT_TRUE(view.finished());
    EXPECT_EQ(scratch_.read("home/temp.mp"), expected_map_source(c.mapped));
}

TEST_P(BadInput, CommandLineImportHasTheDefinedOutcome) {
    const BadInputCase& c = GetParam();
    const CliRun run = run_cli({"import", input_, "--home", home_}, scratch_.path());

    ASSERT_FALSE(run.timed_out);
    // A file without a stop of either format is named and fails; its count is still printed.
    const bool holds_stops = c.stopcount > 0;
    EXPECT_EQ(run.exit_status, holds_stops ? 0 : 1) << run.err.substr(0, 2000);
    EXPECT_EQ(run.out, stops_text(c.stopcount) + "\n");
    std::vector<std::string> expected_err = as_printed(c.failures());
    if (!holds_stops)
        expected_err.push_back("corvane-cli: " + no_stops_message(input_));
    EXPECT_EQ(lines_of(run.err), expected_err);
    EXPECT_EQ(scratch_.read("home/temp.mp"), expected_map_source(c.mapped));
}

INSTANTIATE_TEST_SUITE_P(Files, BadInput, ::testing::ValuesIn(bad_input_cases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace corvane::hardening
