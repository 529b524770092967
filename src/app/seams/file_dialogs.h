#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace corvane::app {

// The file-open and file-save dialogs; nullopt when the user cancelled.
class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    virtual std::optional<QString> open_file(QWidget* parent, const QString& initial_name,
                                             const QString& filter, const QString& folder) = 0;
    // The dialog asks before a file that is there is replaced.
    virtual std::optional<QString> save_file(QWidget* parent, const QString& initial_name,
                                             const QString& filter) = 0;
};

class QtFileDialogs : public FileDialogs {
  public:
    std::optional<QString> open_file(QWidget* parent, const QString& initial_name,
                                     const QString& filter, const QString& folder) override;
    std::optional<QString> save_file(QWidget* parent, const QString& initial_name,
                                     const QString& filter) override;
};

} // namespace corvane::app
