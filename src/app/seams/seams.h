#pragma once

#include "seams/clock.h"
#include "seams/device_folders.h"
#include "seams/event_pump.h"
#include "seams/file_dialogs.h"
#include "seams/message_boxes.h"
#include "seams/shell_opener.h"

namespace corvane::app {

// Where the program meets the user and the desktop; tests pass scripted ones.
struct Seams {
    MessageBoxes& messages;
    FileDialogs& files;
    ShellOpener& shell;
    Clock& clock;
    EventPump& events;
    DeviceFolders& devices;
};

} // namespace corvane::app
