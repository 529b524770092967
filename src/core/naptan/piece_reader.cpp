#include "naptan/piece_reader.h"

#include "naptan/packed_stops.h"
#include "naptan/stop_point_parser.h"
#include "naptan/stop_point_start.h"
#include "naptan/worker_pool.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <vector>

namespace corvane {

namespace {

// The bytes of up to three texts one after the other.
class MemorySource : public ByteSource {
  public:
    MemorySource(std::string_view a, std::string_view b, std::string_view c) : parts_{a, b, c} {}

    int read(char* out, int size) override {
        while (part_ < parts_.size() && parts_[part_].empty())
            ++part_;
        if (part_ == parts_.size())
            return 0;
        std::string_view& part = parts_[part_];
        const std::size_t count = std::min(static_cast<std::size_t>(size), part.size());
        std::memcpy(out, part.data(), count);
        part.remove_prefix(count);
        return static_cast<int>(count);
    }

  private:
    std::array<std::string_view, 3> parts_;
    std::size_t part_ = 0;
};

class CollectingHandler : public StopPointHandler {
  public:
    explicit CollectingHandler(PackedStops& stops) : stops_(stops) {}
    bool stop_point(StopPointRecord& stop) override {
        stops_.add(stop);
        return true;
    }

  private:
    PackedStops& stops_;
};

struct PieceResult {
    PackedStops stops;
    ParseOutcome outcome;
    std::int64_t lines = 0;
};

struct Frame {
    std::string prolog;
    std::string end_tags; // closing what the prolog opened
    DocumentEncoding encoding;
};

PieceResult parse_piece(const Frame& frame, std::string_view piece, bool last) {
    PieceResult result;
    result.lines = std::count(piece.begin(), piece.end(), '\n');
    MemorySource source(frame.prolog, piece, last ? std::string_view() : frame.end_tags);
    CollectingHandler handler(result.stops);
    StopPointParser parser(handler);
    result.outcome = parser.parse(source, frame.encoding);
    return result;
}

// The end tags for the elements open after the prolog, or empty when it opens none, does
// not end in element content or holds a Stop element (which every piece would count again).
// The second parse checks the content: a prolog cut inside a comment, CDATA section or
// instruction would put every piece in there too.
std::string end_tags_after(const std::string& prolog, const DocumentEncoding& encoding) {
    class Ignore : public StopPointHandler {
        bool stop_point(StopPointRecord&) override { return true; }
    } ignore;
    StopPointParser parser(ignore);
    parser.track_open_elements();
    MemorySource source(prolog, {}, {});
    if (parser.parse(source, encoding).stop_elements > 0)
        return {};
    std::string tags;
    const auto& open = parser.open_elements();
    for (auto name = open.rbegin(); name != open.rend(); ++name)
        tags.append("</").append(*name).append(">");
    MemorySource closed(prolog, tags, {});
    if (tags.empty() || !StopPointParser(ignore).parse(closed, encoding).well_formed)
        return {};
    return tags;
}

// Bytes of the input, in memory that is used again for later pieces.
class Bytes {
  public:
    explicit Bytes(std::size_t capacity) : data_(new char[capacity]), capacity_(capacity) {}

    std::string_view view() const { return {data_.get(), size_}; }
    std::size_t size() const { return size_; }
    std::size_t room() const { return capacity_ - size_; }
    std::size_t capacity() const { return capacity_; }
    void clear() { size_ = 0; }
    void truncate(std::size_t size) { size_ = std::min(size, size_); }
    void grow(std::size_t capacity) {
        if (capacity <= capacity_)
            return;
        std::unique_ptr<char[]> bigger(new char[capacity]);
        std::memcpy(bigger.get(), data_.get(), size_);
        data_ = std::move(bigger);
        capacity_ = capacity;
    }
    void append(std::string_view bytes) {
        grow(size_ + bytes.size());
        std::memcpy(data_.get() + size_, bytes.data(), bytes.size());
        size_ += bytes.size();
    }
    // Reads up to the free room; the count, 0 at the end, -1 on failure.
    long read_from(ChunkInput& input) {
        const long got = input.read(data_.get() + size_, room());
        if (got > 0)
            size_ += static_cast<std::size_t>(got);
        return got;
    }

  private:
    std::unique_ptr<char[]> data_;
    std::size_t capacity_;
    std::size_t size_ = 0;
};

struct Piece {
    std::uint64_t offset = 0; // in the input
    std::unique_ptr<Bytes> bytes;
    std::future<PieceResult> result;
};

} // namespace

PieceRun read_in_pieces(ChunkInput& input, const DocumentEncoding& encoding,
                        const StopPointReadOptions& options, StopPointSink& sink,
                        StopPointReadSummary& summary, StopPointClassifier& classifier) {
    PieceRun run;
    const std::size_t piece_size = std::max<std::size_t>(options.piece_size, 64);
    // A piece grows past its size while no StopPoint begins in it; far past, the document is
    // not one to cut, and the rest is parsed in one go.
    const std::size_t largest_piece = options.largest_piece > 0
                                          ? std::max(options.largest_piece, piece_size)
                                          : std::max<std::size_t>(piece_size * 16, 64 << 20);
    std::vector<std::unique_ptr<Bytes>> spare;
    const auto new_bytes = [&]() {
        if (spare.empty())
            return std::make_unique<Bytes>(piece_size +
                                           std::min<std::size_t>(piece_size, 64 << 10));
        std::unique_ptr<Bytes> bytes = std::move(spare.back());
        spare.pop_back();
        bytes->clear();
        return bytes;
    };

    std::unique_ptr<Bytes> pending = new_bytes();
    if (!input.seek(0))
        return run; // the parse in one go meets and reports the failure
    bool at_end = false;
    while (!at_end && pending->size() < piece_size) {
        const long got = pending->read_from(input);
        if (got < 0)
            return run;
        at_end = got == 0;
    }
    const std::string_view head = pending->view();
    const std::size_t first = first_stop_point_start(head);
    if (first == std::string::npos || head.find("<!DOCTYPE") < first)
        return run;

    Frame frame{std::string(head.substr(0, first)), {}, encoding};
    frame.end_tags = end_tags_after(frame.prolog, encoding);
    if (frame.end_tags.empty())
        return run;
    run.prolog = frame.prolog;
    {
        std::unique_ptr<Bytes> rest = new_bytes();
        rest->append(head.substr(first));
        pending = std::move(rest);
    }
    std::uint64_t pending_offset = first;
    std::deque<Piece> in_flight;
    const std::size_t threads = std::max<std::size_t>(options.threads, 1);
    // A few pieces more than threads, so that the parsers need not wait while this thread
    // hands on stops. Declared after in_flight: on leaving, the pool first finishes every
    // piece it was given, then the pieces' bytes go.
    const std::size_t most_in_flight = threads + 2;
    WorkerPool<PieceResult> workers(threads);

    StopPointRecord stop; // reused for every stop, as the parser reuses its own
    // Hands on the stops of the oldest piece; false when the run ends there.
    const auto deliver = [&]() {
        Piece piece = std::move(in_flight.front());
        in_flight.pop_front();
        PieceResult result = piece.result.get();
        const std::uint64_t end = piece.offset + piece.bytes->size();
        spare.push_back(std::move(piece.bytes));
        if (!result.outcome.well_formed) {
            run.end = PieceRun::End::FallBack;
            run.resume_offset = piece.offset;
            return false;
        }
        PackedStops::Reader stops(result.stops);
        while (stops.next(stop))
            if (!classifier.stop_point(stop)) {
                run.end = PieceRun::End::Stopped;
                return false;
            }
        summary.stop_blocks += result.outcome.stop_elements;
        run.line_offset += result.lines;
        summary.bytes_read = std::max(summary.bytes_read, input.progress(end));
        sink.progress(summary.bytes_read, summary.file_size);
        if (!sink.keep_going()) {
            run.end = PieceRun::End::Stopped;
            return false;
        }
        return true;
    };

    // Whatever ends the run after the pieces in flight (a piece grown too large, a read
    // error) waits for them: they come first in the file.
    enum class After { Nothing, FallBack, FileError } after = After::Nothing;
    bool last = false;
    while (!last && after == After::Nothing) {
        std::size_t cut = std::string::npos;
        for (;;) {
            if (pending->size() >= piece_size || at_end) {
                const std::string_view bytes = pending->view();
                const std::size_t window = std::min<std::size_t>(bytes.size(), 256 << 10);
                cut = last_stop_point_start(bytes, std::max<std::size_t>(bytes.size() - window, 1));
                if (cut == std::string::npos)
                    cut = last_stop_point_start(bytes, 1);
                if (cut != std::string::npos || at_end)
                    break;
                if (bytes.size() > largest_piece) {
                    after = After::FallBack;
                    break;
                }
            }
            if (pending->room() == 0)
                pending->grow(2 * pending->capacity());
            const long got = pending->read_from(input);
            if (got < 0) {
                after = After::FileError;
                break;
            }
            at_end = got == 0;
        }
        if (after != After::Nothing)
            break;
        // At the end of the input the last StopPoint still gets a piece of its own, which
        // also holds the end of the document.
        Piece job;
        job.offset = pending_offset;
        job.bytes = std::move(pending);
        pending = new_bytes();
        if (cut != std::string::npos) {
            pending->append(job.bytes->view().substr(cut));
            job.bytes->truncate(cut);
        } else {
            last = true;
        }
        pending_offset += job.bytes->size();
        const Bytes* bytes = job.bytes.get();
        job.result = workers.submit(
            [&frame, bytes, last]() { return parse_piece(frame, bytes->view(), last); });
        in_flight.push_back(std::move(job));
        while (!in_flight.empty() && (in_flight.size() >= most_in_flight || last))
            if (!deliver())
                break;
        if (run.end != PieceRun::End::Unsuitable)
            break;
    }
    while (run.end == PieceRun::End::Unsuitable && after != After::Nothing && !in_flight.empty())
        deliver();
    // The whole StopPoints read before a failure (a packed file's damage) are the file's too.
    const std::size_t whole = after == After::FileError && run.end == PieceRun::End::Unsuitable
                                  ? last_stop_point_start(pending->view(), 1)
                                  : std::string::npos;
    if (whole != std::string::npos) {
        Piece job;
        job.offset = pending_offset;
        job.bytes = std::move(pending);
        job.bytes->truncate(whole);
        const Bytes* bytes = job.bytes.get();
        job.result =
            workers.submit([&frame, bytes]() { return parse_piece(frame, bytes->view(), false); });
        in_flight.push_back(std::move(job));
        deliver();
    }
    // Whatever is still being parsed after a piece that ended the run is dropped once the
    // pool has finished it.
    if (run.end != PieceRun::End::Unsuitable)
        return run;
    switch (after) {
    case After::Nothing:
        run.end = PieceRun::End::Completed;
        break;
    case After::FallBack:
        run.end = PieceRun::End::FallBack;
        run.resume_offset = pending_offset;
        break;
    case After::FileError:
        run.end = PieceRun::End::FileError;
        break;
    }
    return run;
}

} // namespace corvane
