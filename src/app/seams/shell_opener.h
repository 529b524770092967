#pragma once

#include <QString>

namespace corvane::app {

// The desktop's open action for web addresses.
class ShellOpener {
  public:
    virtual ~ShellOpener() = default;
    virtual bool open_url(const QString& address) = 0;
};

class QtShellOpener : public ShellOpener {
  public:
    bool open_url(const QString& address) override;
};

} // namespace corvane::app
