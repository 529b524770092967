#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

namespace corvane::test_support {

// A QTemporaryDir that also goes when it holds files whose names are not UTF-8 (a Windows-1252
// "caf\xE9.xml", as the tests of byte-exact names write): Qt cannot name such a file, so its own
// removal leaves it, and the folder, in TMPDIR. The bytes of the names are removed here first.
class RemovableTemporaryDir : public QTemporaryDir {
  public:
    RemovableTemporaryDir() = default;
    RemovableTemporaryDir(const RemovableTemporaryDir&) = delete;
    RemovableTemporaryDir& operator=(const RemovableTemporaryDir&) = delete;
    ~RemovableTemporaryDir() {
        if (!isValid() || !autoRemove())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(path()).toStdString(), ignored);
    }
};

} // namespace corvane::test_support
