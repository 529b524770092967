#pragma once

namespace corvane {

// The user's answer to a question; only Yes lets a command go on.
enum class Answer { Yes, No, Cancel };

} // namespace corvane
