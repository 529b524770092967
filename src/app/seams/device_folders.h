#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace corvane::app {

// The devices a map can go onto, and the user's pick among several.
class DeviceFolders {
  public:
    virtual ~DeviceFolders() = default;
    // The Garmin folders of the mounted volumes that hold one.
    virtual QStringList garmin_folders() = 0;
    // The folder the user picks from several; nullopt when the user cancelled.
    virtual std::optional<QString> choose(QWidget* parent, const QStringList& folders) = 0;
};

class QtDeviceFolders : public DeviceFolders {
  public:
    QStringList garmin_folders() override;
    std::optional<QString> choose(QWidget* parent, const QStringList& folders) override;
};

} // namespace corvane::app
