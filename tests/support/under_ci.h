#pragma once

#include <cstdlib>
#include <string_view>

namespace corvane::test_support {

// True under CI (CI=true). There every tool a test needs is installed, and the tests run as
// root on a machine of their own, so a test that cannot be arranged there has found a fault
// of the machine or of the test: it fails instead of skipping, so that no check goes missing
// unseen.
inline bool under_ci() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

} // namespace corvane::test_support

// GTEST_SKIP() with its reason, except under CI, where it is a failure with that reason.
#define CORVANE_SKIP_UNLESS_CI(reason)                                                             \
    do {                                                                                           \
        if (::corvane::test_support::under_ci())                                                   \
            FAIL() << "cannot be arranged under CI: " << (reason);                                 \
        else                                                                                       \
            GTEST_SKIP() << (reason);                                                              \
    } while (false)

// QSKIP() with its reason, except under CI, where it is a failure with that reason.
#define CORVANE_QSKIP_UNLESS_CI(reason)                                                            \
    do {                                                                                           \
        if (::corvane::test_support::under_ci())                                                   \
            QFAIL(QByteArray("cannot be arranged under CI: ").append(reason).constData());         \
        else                                                                                       \
            QSKIP(QByteArray(reason).constData());                                                 \
    } while (false)
