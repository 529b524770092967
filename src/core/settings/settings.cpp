/*
 * Converts the settings to a fixed sequence of twenty lines and back, and guards the file they
 * live in. Items have no keys, so read_items and settings_text must keep the same order and count;
 * an item added on one side alone shifts the ones after it. loaddata and savedata do not consult
 * check_settings_file, so a caller that wants to spare an unreadable file has to ask it first.
 */
#include "settings/settings.h"

#include "common/file_text.h"
#include "common/files.h"
#include "numtext/number_text.h"
#include "settings/item_reader.h"
#include "settings/priority_box.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

// Stops the reading at the first failure, as each item is stored right away.
#define CORVANE_TAKE(expression, target)                                                           \
    do {                                                                                           \
        auto item_ = (expression);                                                                 \
        if (!item_)                                                                                \
            return item_.error();                                                                  \
        target = std::move(item_).value();                                                         \
    } while (false)

// Fills s in place, so a failure halfway leaves a mix of new and old values. The macro returns
// from this function at the first item that fails.
Status read_items(ItemReader& in, Settings& s) {
    double number = 0;
    std::string ignored;
    CORVANE_TAKE(in.next_number(), number);
    // A version beyond the single-precision range cannot be stored: the reading ends there.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max()))
        return Error{ErrorKind::Overflow, "Overflow"};
    // The negated comparison above also turns away NaN, for which <= is false, so the cast gets a
    // value that float can hold.
    s.progver = static_cast<float>(number);
    for (auto& entry : s.recent)
        CORVANE_TAKE(in.next_text(), entry);
    // settings_text repeats the oldest recent file at this place; it must be consumed to keep the
    // later items aligned.
    CORVANE_TAKE(in.next_text(), ignored);
    CORVANE_TAKE(in.next_text(), s.editorpath);
    CORVANE_TAKE(in.next_text(), s.spare);
    CORVANE_TAKE(in.next_text(), s.mkgmappath);
    CORVANE_TAKE(in.next_number(), number);
    std::int16_t priority = 0;
    CORVANE_TAKE(round_to_int16(number), priority);
    s.drawprio = priority;
    // The box takes only 0 to 31, drawprio the full 16-bit range: a stored 40 gives drawprio 40
    // and the box text "31".
    s.priority_box = priority >= 0 && priority <= 31 ? std::to_string(priority) : "31";
    // The second repeat of the oldest recent file, again read only to move on.
    CORVANE_TAKE(in.next_text(), ignored);
    for (auto& script : s.scripts)
        CORVANE_TAKE(in.next_text(), script);
    // These four numbers are not kept, but they still have to be there and fit 32 bits, or the
    // reading ends with an error.
    for (int k = 0; k < 4; ++k) {
        CORVANE_TAKE(in.next_number(), number);
        std::int32_t dropped = 0;
        CORVANE_TAKE(round_to_int32(number), dropped);
        (void)dropped;
    }
    // Read without the macro, since a file that ends here is valid: a failed read just gives
    // false.
    auto mixed_case = in.next_number();
    s.mixed_case_labels = mixed_case && mixed_case.value() == 1;
    return {};
}

#undef CORVANE_TAKE

} // namespace

// When the file cannot be loaded, settings stays untouched.
Status loaddata(const std::string& path, Settings& settings) {
    auto text = loadtext(path);
    if (!text)
        return text.error();
    return read_settings_text(text.value().view(), settings);
}

Status read_settings_text(std::string_view text, Settings& settings) {
    ItemReader in(text);
    return read_items(in, settings);
}

// The box text is stored even when it gives no priority, so box and drawprio may differ: after
// "5", the text "99999" leaves drawprio at 5. The number is read before the text is moved away.
void take_priority_box(Settings& settings, std::string box_text) {
    // A box value beyond the 16-bit range cannot be a priority: the last one stays.
    if (const auto priority = read_priority_box(box_text).drawprio)
        settings.drawprio = priority.value();
    settings.priority_box = std::move(box_text);
}

// Free texts go through item, which quotes them where needed; numbers go through line as they are.
// The count is 1 version, 5 recent files, 1 repeat, 3 texts, the priority, 1 repeat, 3 scripts, 4
// zeros and the mixed-case flag: 20.
std::string settings_text(const Settings& s) {
    std::string out;
    const auto line = [&out](std::string_view text) { out.append(text).append("\r\n"); };
    const auto item = [&line](std::string_view text) { line(settings_item_text(text)); };
    line(classic_number_text_single(s.progver));
    for (const auto& entry : s.recent)
        item(entry);
    item(s.recent[4]);
    item(s.editorpath);
    item(s.spare);
    item(s.mkgmappath);
    // Written with line because settings_item_text would put quotes around a text that ends in a
    // blank.
    line(classic_number_text(s.drawprio) + " ");
    item(s.recent[4]);
    for (const auto& script : s.scripts)
        item(script);
    for (int k = 0; k < 4; ++k)
        line(" 0 ");
    line(s.mixed_case_labels ? " 1 " : " 0 ");
    return out;
}

Status savedata(const std::string& path, const Settings& settings) {
    return write_file_atomically(path, settings_text(settings));
}

SettingsFileCheck check_settings_file(const std::string& path) {
    const auto unreadable = [&path](const std::string& reason) {
        return SettingsFileCheck{SettingsFileState::Unreadable,
                                 "The settings in " + path + " could not be read (" + reason +
                                     "). Corvane starts with the default settings and will not "
                                     "save them."};
    };
    struct stat info {};
    // Only a path that does not exist counts as absent; another failure, such as a folder that may
    // not be searched, is reported as unreadable.
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT ? SettingsFileCheck{} : unreadable(std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return unreadable("not a plain file");
    // Opening the file tests the real access rights, which the mode bits alone do not settle.
    // O_NONBLOCK keeps the call from hanging should a pipe have taken the file's place since the
    // stat.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return unreadable(std::strerror(errno));
    ::close(fd);
    return {SettingsFileState::Readable, {}};
}

} // namespace corvane
