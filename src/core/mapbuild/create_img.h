#pragma once

#include "common/answer.h"
#include "import/stop_table.h"
#include "mapbuild/compiler_runner.h"

#include <cstdint>
#include <string>

namespace corvane {

// What Create IMG shows and asks of the program around it.
class CreateImgView {
  public:
    virtual ~CreateImgView() = default;
    virtual void inform(const std::string& message) = 0; // a message with OK
    virtual Answer ask(const std::string& question) = 0; // Yes, No or Cancel
    // The build failed: the message and what the compiler printed.
    virtual void report_failure(const std::string& message, const std::string& details) = 0;
    virtual void set_busy(bool busy) = 0;
    virtual void set_create_enabled(bool enabled) = 0;
    virtual void pump_events() = 0;
    virtual void refresh_img_list() = 0;
};

struct CreateImgRequest {
    std::string srcfile;
    std::string mkgmappath;
    std::string apppath;
    std::string map_id_box;
    std::string priority_box;
    std::string type_box;
    std::string java = "java";
};

enum class CreateImgOutcome {
    Stopped, // a check or a question ended the command before anything was written
    Failed,
    Built,
};

struct CreateImgResult {
    CreateImgOutcome outcome = CreateImgOutcome::Stopped;
    bool drawprio_set = false;
    std::int16_t drawprio = 0;
    std::string map_path;
    CompilerRun compiler;
};

inline constexpr const char* batch_file_name = "/run1.bat";
inline constexpr const char* attempt_failed_message = "Attempt not successful.";

// True for exactly eight ASCII digits.
bool is_map_id(const std::string& id);

// Checks the loaded file, the mkgmap path, the map ID and the priority, writes the map
// source and run1.bat and runs mkgmap in the program folder until it ends.
CreateImgResult create_img(const CreateImgRequest& request, const StopTable& table,
                           CreateImgView& view, CompilerRunner& runner);

} // namespace corvane
