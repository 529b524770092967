/*
 * Tests the list of IMG files and the deletion of the selected one, on real files in a temporary
 * folder. init() makes a new folder with two files that belong in the list and several that do
 * not. The list holds what it read last, so the tests change the folder behind its back and use
 * the names it shows to tell whether a refresh took place. Questions go to ScriptedMessages, whose
 * answers are queued before delete_selected_img() is called.
 */
#include "mapbuild/img_file_list.h"

#include "support/scripted_seams.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane::app;
using corvane::app::testing::ScriptedMessages;

namespace {
void touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Expects exactly one entry with this full name. A failed check leaves only this helper, so the
// test then goes on without a selection.
void select(ImgFileList& list, const QString& name) {
    const QList<QListWidgetItem*> found = list.findItems(name, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    found.constFirst()->setSelected(true);
}
} // namespace

// Qt Test stores column values in QVariant, so the enum must be declared as a metatype before
// addColumn and QFETCH use it.
Q_DECLARE_METATYPE(corvane::Answer)

class ImgFileListTest : public QObject {
    Q_OBJECT
  private slots:
    void init();

    void lists_the_plain_img_files_by_name();
    void reads_the_folder_only_when_refreshed();
    void delete_asks_then_removes_and_refreshes();
    void delete_keeps_everything_unless_yes_data();
    void delete_keeps_everything_unless_yes();
    void delete_without_selection_asks_nothing();
    void a_file_that_cannot_be_deleted_is_not_reported();

  private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString path(const QString& name) const { return folder_->filePath(name); }
};

// Only the first two names should be listed. The others have another ending or are hidden, and
// folder.img is a directory with a matching name.
void ImgFileListTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    for (const char* name : {"87654321.img", "12345678.img", "temp.mp", "run1.bat", ".hidden.img"})
        touch(path(QString::fromLatin1(name)));
    QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("folder.img")));
}

void ImgFileListTest::lists_the_plain_img_files_by_name() {
    ImgFileList list;
    QCOMPARE(list.objectName(), QStringLiteral("File1"));
    QVERIFY(list.names().isEmpty());
    list.set_folder(folder_->path());
    // The files were created in the opposite order, so this also checks the sorting.
    QCOMPARE(list.names(), (QStringList{"12345678.img", "87654321.img"}));
    QCOMPARE(list.selected_name(), QString());
    QCOMPARE(list.selectionMode(), QAbstractItemView::SingleSelection);
}

// One file is added and one removed, so both kinds of change must stay unseen until refresh().
void ImgFileListTest::reads_the_folder_only_when_refreshed() {
    ImgFileList list;
    list.set_folder(folder_->path());
    touch(path(QStringLiteral("11111111.img")));
    QVERIFY(QFile::remove(path(QStringLiteral("87654321.img"))));
    QCOMPARE(list.names(), (QStringList{"12345678.img", "87654321.img"}));
    list.refresh();
    QCOMPARE(list.names(), (QStringList{"11111111.img", "12345678.img"}));
}

void ImgFileListTest::delete_asks_then_removes_and_refreshes() {
    ImgFileList list;
    list.set_folder(folder_->path());
    select(list, QStringLiteral("87654321.img"));
    touch(path(QStringLiteral("22222222.img"))); // shows only after the refresh
    ScriptedMessages messages;
    messages.answers.push_back(corvane::Answer::Yes);
    delete_selected_img(nullptr, list, messages);
    QCOMPARE(messages.asked, QStringList{"Are you sure you want to delete:87654321.img?"});
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(!QFile::exists(path(QStringLiteral("87654321.img"))));
    // The deleted name is gone and the file added meanwhile is there, which only a new reading of
    // the folder can give.
    QCOMPARE(list.names(), (QStringList{"12345678.img", "22222222.img"}));
}

void ImgFileListTest::delete_keeps_everything_unless_yes_data() {
    QTest::addColumn<corvane::Answer>("answer");
    QTest::newRow("No") << corvane::Answer::No;
    QTest::newRow("Cancel") << corvane::Answer::Cancel;
}

// After No or Cancel, the file, the list and the selection must all be as before.
void ImgFileListTest::delete_keeps_everything_unless_yes() {
    QFETCH(corvane::Answer, answer);
    ImgFileList list;
    list.set_folder(folder_->path());
    select(list, QStringLiteral("12345678.img"));
    touch(path(QStringLiteral("22222222.img")));
    ScriptedMessages messages;
    messages.answers.push_back(answer);
    delete_selected_img(nullptr, list, messages);
    QCOMPARE(messages.asked.size(), 1);
    QVERIFY(QFile::exists(path(QStringLiteral("12345678.img"))));
    // Not refreshed either: the file added meanwhile is not listed.
    QCOMPARE(list.names(), (QStringList{"12345678.img", "87654321.img"}));
    QCOMPARE(list.selected_name(), QStringLiteral("12345678.img"));
}

void ImgFileListTest::delete_without_selection_asks_nothing() {
    ImgFileList list;
    list.set_folder(folder_->path());
    ScriptedMessages messages;
    // Yes is ready on purpose: if a question were asked after all, it would show in asked and a
    // file could be lost.
    messages.answers.push_back(corvane::Answer::Yes);
    delete_selected_img(nullptr, list, messages);
    QCOMPARE(messages.shown, QStringList{"Please select IMG."});
    QVERIFY(messages.asked.isEmpty());
    // QDir::Files leaves out both the directory folder.img and, without QDir::Hidden, the file
    // .hidden.img, so two remain.
    QCOMPARE(QDir(folder_->path()).entryList({"*.img"}, QDir::Files).size(), 2);
}

// The file is already gone when Yes is given, so removing it fails. No message may appear, and the
// list is still refreshed, which drops the stale name.
void ImgFileListTest::a_file_that_cannot_be_deleted_is_not_reported() {
    ImgFileList list;
    list.set_folder(folder_->path());
    select(list, QStringLiteral("12345678.img"));
    QVERIFY(QFile::remove(path(QStringLiteral("12345678.img")))); // gone before the click
    ScriptedMessages messages;
    messages.answers.push_back(corvane::Answer::Yes);
    delete_selected_img(nullptr, list, messages);
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(list.names(), QStringList{"87654321.img"});
}

QTEST_MAIN(ImgFileListTest)
#include "img_file_list_test.moc"
