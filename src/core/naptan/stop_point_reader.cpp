#include "naptan/stop_point_reader.h"

#include "naptan/document_head.h"
#include "naptan/grid_converter.h"
#include "naptan/stop_marker_scan.h"
#include "naptan/stop_point_parser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace corvane {

namespace {

std::string system_message(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// The file in chunks: between chunks it reports progress, asks the sink whether to go on and
// watches for the block reader's marker.
class FileSource : public ByteSource {
  public:
    FileSource(const std::string& path, const StopPointReadOptions& options, StopPointSink& sink,
               StopPointReadSummary& summary)
        : path_(path), sink_(sink), summary_(summary),
          buffer_(std::max<std::size_t>(options.chunk_size, 64)) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            fail(system_message("Cannot open", path));
            return;
        }
        struct stat info {};
        if (::fstat(fd_, &info) == 0)
            summary_.file_size = static_cast<std::uint64_t>(info.st_size);
        refill();
    }
    ~FileSource() override {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    bool opened() const { return fd_ >= 0 && error_.empty(); }
    std::string_view first_chunk() const { return {buffer_.data(), length_}; }
    bool marker_found() const { return scan_.found(); }
    const std::string& error() const { return error_; }

    bool keep_going() override { return going_; }

    int read(char* out, int size) override {
        if (offset_ == length_ && !at_end_)
            refill();
        if (!error_.empty())
            return -1;
        const std::size_t count = std::min(static_cast<std::size_t>(size), length_ - offset_);
        std::memcpy(out, buffer_.data() + offset_, count);
        offset_ += count;
        return static_cast<int>(count);
    }

  private:
    void fail(std::string message) {
        error_ = std::move(message);
        going_ = false;
    }

    void refill() {
        offset_ = 0;
        length_ = 0;
        if (summary_.bytes_read > 0) { // not before the first chunk: nothing has happened yet
            sink_.progress(summary_.bytes_read, summary_.file_size);
            if (!sink_.keep_going()) {
                going_ = false;
                return;
            }
        }
        ssize_t got = 0;
        do
            got = ::read(fd_, buffer_.data(), buffer_.size());
        while (got < 0 && errno == EINTR);
        if (got < 0) {
            fail(system_message("Cannot read", path_));
            return;
        }
        length_ = static_cast<std::size_t>(got);
        at_end_ = got == 0;
        summary_.bytes_read += length_;
        if (scan_.feed({buffer_.data(), length_}))
            going_ = false;
    }

    const std::string& path_;
    StopPointSink& sink_;
    StopPointReadSummary& summary_;
    int fd_ = -1;
    std::vector<char> buffer_;
    std::size_t offset_ = 0;
    std::size_t length_ = 0;
    bool at_end_ = false;
    bool going_ = true;
    std::string error_;
    StopMarkerScan scan_;
};

// Applies the status filter and the grid conversion, counts, and passes stops on.
class Classifier : public StopPointHandler {
  public:
    Classifier(const StopPointReadOptions& options, StopPointSink& sink,
               StopPointReadSummary& summary)
        : options_(options), sink_(sink), summary_(summary) {}

    bool stop_point(StopPointRecord& stop) override {
        ++summary_.read;
        try {
            if (stop.has_status && stop.status != "active" && !options_.all_stops)
                return leave_out(stop, LeftOutReason::Inactive, "Status \"" + stop.status + "\"");
            if (stop.longitude.empty() || stop.latitude.empty()) {
                if (stop.easting.empty() || stop.northing.empty())
                    return leave_out(stop, LeftOutReason::NoCoordinates,
                                     "neither longitude and latitude nor easting and northing");
                auto converted = grid_.to_lon_lat(stop.grid_type, stop.easting, stop.northing);
                if (!converted)
                    return leave_out(stop, LeftOutReason::UnusableGridReference,
                                     converted.error().message);
                stop.longitude = std::move(converted.value().longitude);
                stop.latitude = std::move(converted.value().latitude);
                stop.coordinates_from_grid = true;
                ++summary_.from_grid;
            }
            ++summary_.kept;
            sink_.stop(stop);
            return true;
        } catch (...) {
            summary_.outcome = StopPointReadOutcome::Stopped;
            return false;
        }
    }

  private:
    bool leave_out(const StopPointRecord& stop, LeftOutReason reason, const std::string& detail) {
        LeftOutStops& group = summary_.left_out[static_cast<std::size_t>(reason)];
        ++group.count;
        if (group.first_atco_codes.size() < left_out_examples)
            group.first_atco_codes.push_back(stop.atco_code);
        sink_.left_out(stop, reason, detail);
        return true;
    }

    const StopPointReadOptions& options_;
    StopPointSink& sink_;
    StopPointReadSummary& summary_;
    GridConverter grid_;
};

} // namespace

StopPointReadSummary read_stop_points(const std::string& path, const StopPointReadOptions& options,
                                      StopPointSink& sink) {
    StopPointReadSummary summary;
    FileSource source(path, options, sink, summary);
    if (!source.opened()) {
        summary.outcome = StopPointReadOutcome::FileError;
        summary.error = source.error();
        return summary;
    }
    const std::string encoding = options.declared_encoding.empty()
                                     ? read_document_head(source.first_chunk()).declared_encoding
                                     : options.declared_encoding;
    Classifier classifier(options, sink, summary);
    StopPointParser parser(classifier);
    const ParseOutcome parsed = parser.parse(source, encoding);
    if (summary.outcome == StopPointReadOutcome::Stopped)
        return summary; // the sink threw
    if (source.marker_found()) {
        summary.outcome = StopPointReadOutcome::StopMarkerFound;
    } else if (!source.error().empty()) {
        summary.outcome = StopPointReadOutcome::FileError;
        summary.error = source.error();
    } else if (parsed.stopped) {
        summary.outcome = StopPointReadOutcome::Stopped;
    } else if (!parsed.well_formed) {
        summary.outcome = StopPointReadOutcome::NotWellFormed;
        summary.error = parsed.message;
        summary.error_line = parsed.line;
    }
    return summary;
}

} // namespace corvane
