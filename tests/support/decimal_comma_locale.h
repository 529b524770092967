#pragma once

#include "scratch_folder.h"

#include <clocale>
#include <cstdlib>
#include <string>

namespace corvane::test_support {

// LC_NUMERIC set to a German locale, whose decimal separator is a comma, for as long as the
// object lives; a desktop session in Germany runs the program so. The locale is built into a
// scratch folder with localedef (Debian's package locales), so the machine needs none made.
class DecimalCommaLocale {
  public:
    DecimalCommaLocale() {
        const std::string build =
            "localedef -i de_DE -f UTF-8 '" + folder_.file("de_DE.UTF-8") + "' >/dev/null 2>&1";
        if (std::system(build.c_str()) != 0)
            return;
        ::setenv("LOCPATH", folder_.path().c_str(), 1);
        active_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr &&
                  std::string(std::localeconv()->decimal_point) == ",";
    }
    ~DecimalCommaLocale() {
        std::setlocale(LC_NUMERIC, "C");
        ::unsetenv("LOCPATH");
    }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    // False when localedef could not build it (the package locales is missing).
    bool active() const { return active_; }

  private:
    ScratchFolder folder_;
    bool active_ = false;
};

} // namespace corvane::test_support
