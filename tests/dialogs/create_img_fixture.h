#pragma once

#include "mapbuild/create_img_controller.h"
#include "mapbuild/img_file_list.h"
#include "support/installed_mkgmap.h"
#include "support/scripted_seams.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace corvane::app::testing {

void write_file(const QString& path, const QByteArray& content);
QByteArray read_file(const QString& path);

// A program folder with the sample export opened in a session (so temp.mp holds
// the import's map source), an IMG list on the folder, scripted seams, and a record of the
// controller's calls back into the window.
class CreateImgFixture {
  public:
    void prepare(); // checks fail the current test when the folder cannot be set up

    QString path(const QString& name) const { return folder->filePath(name); }
    corvane::CreateImgRequest request(const QString& jar, const QString& id = "12345678",
                                      const QString& priority = "31") const;
    // One Create IMG click, and the wait for its end; while_running, when set, is called
    // every few milliseconds of it.
    corvane::CreateImgResult run(const corvane::CreateImgRequest& request);
    static constexpr int build_deadline_ms = 120000;

    std::unique_ptr<QTemporaryDir> folder;
    QString xml;
    std::unique_ptr<corvane::Session> session;
    QByteArray imported_mp;
    std::unique_ptr<ScriptedSeams> scripted;
    std::unique_ptr<ImgFileList> list;
    QList<bool> enabled; // each call to enable or disable Create IMG
    int refreshes = 0;
    std::function<void(CreateImgController&)> while_running;
};

} // namespace corvane::app::testing
