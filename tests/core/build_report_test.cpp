/*
 * Checks three texts shown around a map build: counts with commas, the sentence that reports a
 * built map, and compiler output with its error lines moved to the front. The tests walk tables of
 * inputs and expected texts with EXPECT_EQ, so a wrong row is reported by its input and the rows
 * after it still run.
 */
#include "mapbuild/build_report.h"
#include "numtext/count_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace corvane;

// The singular belongs to 1 alone: 0 and -1 both read "stops". The least int64_t has no positive
// counterpart, so grouping that first negates the count would overflow on the last row.
TEST(CountText, GroupsOfThreeDigitsAreSetOffByCommas) {
    const struct {
        std::int64_t count;
        const char* grouped;
        const char* stops;
    } cases[] = {
        {0, "0", "0 stops"},
        {1, "1", "1 stop"},
        {5, "5", "5 stops"},
        {999, "999", "999 stops"},
        {1000, "1,000", "1,000 stops"},
        {19500, "19,500", "19,500 stops"},
        {435000, "435,000", "435,000 stops"},
        {1234567, "1,234,567", "1,234,567 stops"},
        {-1, "-1", "-1 stops"},
        {-12345, "-12,345", "-12,345 stops"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808",
         "-9,223,372,036,854,775,808 stops"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(grouped_count_text(c.count), c.grouped) << c.count;
        EXPECT_EQ(stops_text(c.count), c.stops) << c.count;
    }
}

// The message keeps just the last part of the path. 61.25 is exact in binary and so a true tie,
// which must go up to 61.3; printf's "%.1f" rounds such a tie to even and gives 61.2.
TEST(MapBuiltMessage, NamesTheMapTheStopsAndTheTimeToATenth) {
    const struct {
        const char* map_path;
        std::int64_t stops;
        double seconds;
        const char* message;
    } cases[] = {
        {"/home/u/.local/share/Corvane/11110001.img", 19500, 2.4,
         "Map 11110001.img built: 19,500 stops in 2.4 s."},
        {"/tmp/a/63240001.img", 1, 12.04, "Map 63240001.img built: 1 stop in 12.0 s."},
        {"/tmp/a/63240001.img", 5, 0.96, "Map 63240001.img built: 5 stops in 1.0 s."},
        {"/tmp/a/63240001.img", 5, 0.04, "Map 63240001.img built: 5 stops in 0.0 s."},
        {"11110001.img", 435000, 61.25, "Map 11110001.img built: 435,000 stops in 61.3 s."},
        // A clock set back meanwhile gives no negative time.
        {"/m/11110001.img", 2, -3.0, "Map 11110001.img built: 2 stops in 0.0 s."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(map_built_message(c.map_path, c.stops, c.seconds), c.message) << c.map_path;
}

// Both groups of lines keep their own order. "Number of MapFailedExceptions: 0" holds the word
// Exception and yet stays with the rest, as do the "\tat" lines of a stack trace. A last line
// without a line end gets one when it moves forward, or it would run into the line put after it.
TEST(ErrorsFirst, TheLinesThatTellOfAnErrorComeFirstEachPartInItsOrder) {
    const struct {
        const char* name;
        const char* output;
        const char* shown;
    } cases[] = {
        {"none", "", ""},
        {"no error lines", "Time started: x\nTime finished: y\n",
         "Time started: x\nTime finished: y\n"},
        {"severe after the rest",
         "Time started: x\nNumber of MapFailedExceptions: 0\nSEVERE (Main): temp.mp: no data\n"
         "Time finished: y\n",
         "SEVERE (Main): temp.mp: no data\nTime started: x\nNumber of MapFailedExceptions: 0\n"
         "Time finished: y\n"},
        {"java's exception and its cause",
         "Processing temp.mp\nException in thread \"main\" java.lang.OutOfMemoryError\n"
         "\tat uk.me.parabola.mkgmap.main.Main.main(Main.java:1)\n"
         "Caused by: java.io.IOException: disk full\n",
         "Exception in thread \"main\" java.lang.OutOfMemoryError\n"
         "Caused by: java.io.IOException: disk full\n"
         "Processing temp.mp\n\tat uk.me.parabola.mkgmap.main.Main.main(Main.java:1)\n"},
        {"a last line without its line end",
         "line one\nError: Unable to access jarfile /x/mkgmap.jar",
         "Error: Unable to access jarfile /x/mkgmap.jar\nline one\n"},
        {"upper-case words", "ok\nERROR: bad\nFATAL: worse\n", "ERROR: bad\nFATAL: worse\nok\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errors_first(c.output), c.shown) << c.name;
}
