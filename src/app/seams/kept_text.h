#pragma once

#include <QString>

#include <string>

namespace corvane::app {

// A setting's bytes (a script, a path) shown in a box for editing. The window shows text in
// the local encoding, which cannot show every byte (a Windows-1252 é is no UTF-8): while the
// user leaves the box as it was shown, the bytes are kept as they were.
class KeptText {
  public:
    KeptText() = default;
    explicit KeptText(std::string bytes);

    const std::string& bytes() const { return bytes_; }
    const QString& shown() const { return shown_; }
    // The bytes for what the box holds now: the kept ones when it still shows them, else the
    // box's text in the local encoding.
    std::string after_edit(const QString& now) const;

  private:
    std::string bytes_;
    QString shown_;
};

} // namespace corvane::app
