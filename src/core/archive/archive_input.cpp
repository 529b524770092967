#include "archive/archive_input.h"

#include "common/ascii.h"
#include "common/files.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace corvane {

namespace {

constexpr std::size_t block_size = 256 << 10; // taken from the file at a time

bool ends_with_folded(std::string_view name, std::string_view end) {
    return name.size() >= end.size() &&
           equal_ignoring_ascii_case(name.substr(name.size() - end.size()), end);
}

std::string archive_message(::archive* archive) {
    const char* text = archive_error_string(archive);
    return text != nullptr ? std::string(text) : std::string("unknown error");
}

// A reader of the file's zip members, or of its one packed stream.
::archive* new_reader(Packing packing) {
    ::archive* archive = archive_read_new();
    if (archive == nullptr)
        return nullptr;
    if (packing == Packing::Zip) {
        archive_read_support_format_zip(archive);
    } else {
        archive_read_support_filter_gzip(archive);
        archive_read_support_filter_xz(archive);
        archive_read_support_filter_bzip2(archive);
        archive_read_support_format_raw(archive);
    }
    return archive;
}

// The unpacked size an entry states; 0 when it states none.
std::uint64_t entry_size(archive_entry* entry) {
    return archive_entry_size_is_set(entry) != 0
               ? static_cast<std::uint64_t>(std::max<la_int64_t>(archive_entry_size(entry), 0))
               : 0;
}

bool is_file_entry(archive_entry* entry) {
    const char* name = archive_entry_pathname(entry);
    return archive_entry_filetype(entry) == AE_IFREG && name != nullptr &&
           !std::string_view(name).ends_with('/');
}

// The packed bytes are at fault, not the reading of the file (whose failures libarchive gives
// with the system's error number).
bool is_damage(int code) {
    return code != EIO && code != ENOMEM && code != EBADF && code != EISDIR && code != ESTALE;
}

} // namespace

Result<std::vector<ArchiveMember>> zip_members(const std::string& path) {
    ::archive* archive = new_reader(Packing::Zip);
    if (archive == nullptr)
        return Error{ErrorKind::Io, "Cannot read " + path + ": out of memory"};
    std::vector<ArchiveMember> members;
    std::string failure;
    if (archive_read_open_filename(archive, path.c_str(), block_size) != ARCHIVE_OK) {
        failure = "Cannot open " + path + ": " + archive_message(archive);
    } else {
        for (;;) {
            archive_entry* entry = nullptr;
            const int got = archive_read_next_header(archive, &entry);
            if (got == ARCHIVE_EOF)
                break;
            if (got < ARCHIVE_WARN) {
                // The members before the damage are still there to be read.
                if (members.empty())
                    failure = path + " is damaged: " + archive_message(archive);
                break;
            }
            if (is_file_entry(entry))
                members.push_back({archive_entry_pathname(entry), entry_size(entry)});
        }
    }
    archive_read_free(archive);
    if (!failure.empty())
        return Error{ErrorKind::Io, failure};
    return members;
}

std::optional<std::size_t> stops_member(const std::vector<ArchiveMember>& members) {
    if (members.size() == 1)
        return 0;
    for (std::size_t i = 0; i < members.size(); ++i)
        if (equal_ignoring_ascii_case(base_name(members[i].name), "Stops.csv"))
            return i;
    std::optional<std::size_t> xml;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!ends_with_folded(members[i].name, ".xml"))
            continue;
        if (xml)
            return std::nullopt; // which of two documents is for the user to say
        xml = i;
    }
    return xml;
}

ArchiveInput::ArchiveInput(std::string path, Packing packing, std::string member)
    : PackedInput(std::move(path)), packing_(packing), member_(std::move(member)),
      size_(packed_size()) {
    set_opened(rewind());
}

ArchiveInput::~ArchiveInput() {
    close();
}

void ArchiveInput::close() {
    if (archive_ != nullptr)
        archive_read_free(archive_);
    archive_ = nullptr;
}

void ArchiveInput::fail_in_read() {
    fail(is_damage(archive_errno(archive_)), archive_message(archive_));
}

bool ArchiveInput::rewind() {
    close();
    block_ = {};
    at_end_ = false;
    damage_ahead_ = false;
    archive_ = new_reader(packing_);
    if (archive_ == nullptr) {
        fail(false, "out of memory");
        return false;
    }
    if (archive_read_open_filename(archive_, path().c_str(), block_size) != ARCHIVE_OK) {
        error_ = "Cannot open " + path() + ": " + archive_message(archive_);
        close();
        return false;
    }
    for (;;) {
        archive_entry* entry = nullptr;
        const int got = archive_read_next_header(archive_, &entry);
        if (got == ARCHIVE_EOF || got < ARCHIVE_WARN) {
            if (got == ARCHIVE_EOF)
                error_ = path() + " holds no member " + member_;
            else
                fail_in_read();
            close();
            return false;
        }
        if (packing_ != Packing::Zip ||
            (is_file_entry(entry) && member_ == archive_entry_pathname(entry))) {
            if (packing_ == Packing::Zip && archive_entry_size_is_set(entry) != 0)
                size_ = entry_size(entry);
            return true;
        }
    }
}

// Block by block as the unpacking gives them: a read across a failure would lose the bytes
// unpacked before it.
long ArchiveInput::unpack(char* buffer, std::size_t size) {
    while (block_.empty() && !at_end_) {
        if (damage_ahead_) {
            fail_in_read();
            return -1;
        }
        const void* data = nullptr;
        std::size_t length = 0;
        la_int64_t offset = 0;
        const int got = archive_read_data_block(archive_, &data, &length, &offset);
        if (got == ARCHIVE_EOF) {
            at_end_ = true;
            continue;
        }
        // A warning while unpacking is damage too: a zip member's CRC that does not match
        // comes as one, after its last bytes.
        if (got < ARCHIVE_WARN || (got == ARCHIVE_WARN && length == 0)) {
            fail_in_read();
            return -1;
        }
        damage_ahead_ = got == ARCHIVE_WARN;
        block_ = {static_cast<const char*>(data), length};
    }
    const std::size_t count = std::min(size, block_.size());
    if (count > 0) // an empty block may come without its memory
        std::memcpy(buffer, block_.data(), count);
    block_.remove_prefix(count);
    return static_cast<long>(count);
}

std::uint64_t ArchiveInput::progress(std::uint64_t) const {
    if (archive_ == nullptr)
        return 0;
    if (at_end_)
        return packed_size(); // a zip file's directory after the member is read too

    return static_cast<std::uint64_t>(std::max<la_int64_t>(archive_filter_bytes(archive_, -1), 0));
}

} // namespace corvane
