// The block reader behind the reader interface: the count first, each block the region keeps
// as one record named by its block number, progress and keep_going at their places.
#include "blocks/block_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvane;

namespace {

// Every call in order, as one line each; keep_going answers false after keep_going_calls.
class RecordingStopSink : public StopSink {
  public:
    std::vector<std::string> calls;
    std::vector<StopRecord> stops;
    int keep_going_calls = 1 << 30;

    void counted(std::int32_t stops_) override {
        calls.push_back("counted " + std::to_string(stops_));
    }
    void stop(StopRecord& stop) override {
        calls.push_back("stop " + stop.name_in_messages());
        stops.push_back(stop);
    }
    void progress(std::uint64_t done, std::uint64_t total) override {
        calls.push_back("progress " + std::to_string(done) + "/" + std::to_string(total));
    }
    bool keep_going() override {
        calls.push_back("keep_going");
        return --keep_going_calls >= 0;
    }
};

std::string block(const std::string& atco, const std::string& name) {
    return "<Stop><AtcoCode>" + atco + "</AtcoCode><CommonName>" + name +
           "</CommonName><Street>Road</Street><Lat>51.5</Lat><Lon>-2.5</Lon></Stop>\n";
}

TEST(BlockReader, HandsOnTheBlocksTheRegionKeepsNamedByTheirNumber) {
    const std::string file = "<Stops>" + block("0641", "A") + block("1101", "B") +
                             "<Stop><AtcoCode>0642</AtcoCode><Lat>52</Lat></Stop>" + "</Stops>";
    RegionFilter region;
    ASSERT_TRUE(region.set_area_codes("064"));
    BlockReadOptions options;
    options.region = &region;
    RecordingStopSink sink;
    const BlockReadSummary read = read_stop_blocks(file, options, sink);
    EXPECT_EQ(read.count, 3);
    EXPECT_EQ(read.kept, 2);
    EXPECT_EQ(read.outside_region, 1);
    EXPECT_FALSE(read.stopped);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"counted 3", "stop 1", "keep_going", "stop 3",
                                                    "keep_going"}));
    ASSERT_EQ(sink.stops.size(), 2U);
    EXPECT_EQ(sink.stops[0].label, "Road,A");
    EXPECT_EQ(sink.stops[0].lat, "51.5");
    EXPECT_EQ(sink.stops[0].lon, "-2.5");
    EXPECT_TRUE(sink.stops[0].problems.empty());
    EXPECT_FALSE(sink.stops[0].has_details);
    // The third block's missing fields travel with it; the first block's name does not.
    EXPECT_EQ(sink.stops[1].label, ","); // the label rule on no street and no name
    EXPECT_EQ(sink.stops[1].lon, "");
    ASSERT_EQ(sink.stops[1].problems.size(), 3U); // <Lon>, <Street>, <CommonName>
    EXPECT_NE(sink.stops[1].problems[0].message.find("<Lon>"), std::string::npos);
}

TEST(BlockReader, WithoutARegionEveryBlockIsKeptAndAnEmptyTextCountsMinusOne) {
    RecordingStopSink sink;
    EXPECT_EQ(read_stop_blocks(block("1101", "B"), {}, sink).kept, 1);
    RecordingStopSink empty;
    const BlockReadSummary read = read_stop_blocks("", {}, empty);
    EXPECT_EQ(read.count, -1);
    EXPECT_EQ(empty.calls, std::vector<std::string>{"counted -1"});
}

// Every hundredth block the reader first asks whether to go on, then tells the progress.
TEST(BlockReader, AsksAndReportsEveryHundredBlocksAndStopsWhenTold) {
    std::string file;
    for (int i = 0; i < 250; ++i)
        file += block("1101", "B");
    RecordingStopSink sink;
    ASSERT_FALSE(read_stop_blocks(file, {}, sink).stopped);
    std::vector<std::string> reports;
    for (std::size_t c = 0; c < sink.calls.size(); ++c)
        if (sink.calls[c].starts_with("progress")) {
            reports.push_back(sink.calls[c]);
            EXPECT_EQ(sink.calls[c - 1], "keep_going");
            EXPECT_EQ(sink.calls[c + 1], "stop " + sink.calls[c].substr(9, 3));
        }
    EXPECT_EQ(reports, (std::vector<std::string>{"progress 100/250", "progress 200/250"}));

    RecordingStopSink stopping;
    stopping.keep_going_calls = 2;
    const BlockReadSummary read = read_stop_blocks(file, {}, stopping);
    EXPECT_TRUE(read.stopped);
    EXPECT_EQ(read.kept, 3);
    EXPECT_EQ(stopping.stops.size(), 3U);
}

} // namespace
