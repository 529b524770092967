/*
 * Puts the file-open dialog behind an abstract class, so that callers depend on the interface and
 * a substitute can answer without a window.
 */
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace corvane::app {

// The file-open dialog; nullopt when the user cancelled.
class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    // In the Qt version an empty filter or folder leaves the dialog's own default in place.
    virtual std::optional<QString> open_file(QWidget* parent, const QString& initial_name,
                                             const QString& filter, const QString& folder) = 0;
};

class QtFileDialogs : public FileDialogs {
  public:
    std::optional<QString> open_file(QWidget* parent, const QString& initial_name,
                                     const QString& filter, const QString& folder) override;
};

} // namespace corvane::app
