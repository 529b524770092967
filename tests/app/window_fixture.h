#pragma once

#include "installed_mkgmap.h"
#include "layout/access_keys.h"
#include "main_menu.h"
#include "main_window.h"
#include "mapbuild/img_file_list.h"
#include "removable_temporary_dir.h"
#include "scripted_seams.h"
#include "stop_list_model.h"
#include "window_controls.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace corvane::app::testing {

struct StopSpec {
    QString street;
    QString common_name;
    QString lat;
    QString lon;
};

// A NaPTAN export with one <Stop> block per stop, in the layout of the real exports.
inline QByteArray naptan_xml(const QList<StopSpec>& stops) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NaPTAN>\n <StopPoints>\n";
    for (const StopSpec& stop : stops) {
        xml += "  <Stop>\n   <CommonName>" + stop.common_name.toUtf8() + "</CommonName>\n";
        xml += "   <Street>" + stop.street.toUtf8() + "</Street>\n";
        xml += "   <Lon>" + stop.lon.toUtf8() + "</Lon>\n   <Lat>" + stop.lat.toUtf8() +
               "</Lat>\n  </Stop>\n";
    }
    return xml + " </StopPoints>\n</NaPTAN>\n";
}

inline QList<StopSpec> numbered_stops(int count) {
    QList<StopSpec> stops;
    for (int k = 1; k <= count; ++k)
        stops.append({QStringLiteral("Street %1").arg(k), QStringLiteral("Stop %1").arg(k),
                      QStringLiteral("51.%1").arg(k, 4, 10, QLatin1Char('0')),
                      QStringLiteral("-0.%1").arg(k, 4, 10, QLatin1Char('0'))});
    return stops;
}

// The captions of the labels, buttons and check boxes below root, and the texts of its one-line
// boxes, that are wider than the room their control gives them: texts the user would see cut off.
inline QStringList texts_that_do_not_fit(const QWidget& root) {
    QStringList cut;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        // A trailing blank that is cut off shows nothing.
        QString shown = shown_text(label->text());
        while (shown.endsWith(QLatin1Char(' ')))
            shown.chop(1);
        const int width = label->fontMetrics().horizontalAdvance(shown);
        if (label->isVisibleTo(&root) && width > label->contentsRect().width())
            cut.append(QStringLiteral("%1: \"%2\" needs %3 pixels, has %4")
                           .arg(label->objectName(), label->text())
                           .arg(width)
                           .arg(label->contentsRect().width()));
    }
    for (const QPushButton* button : root.findChildren<QPushButton*>()) {
        if (button->isVisibleTo(&root) && button->fontMetrics().horizontalAdvance(
                                              shown_text(button->text())) > button->width() - 4)
            cut.append(QStringLiteral("%1: \"%2\"").arg(button->objectName(), button->text()));
    }
    for (const QCheckBox* box : root.findChildren<QCheckBox*>()) {
        QStyleOptionButton option;
        option.initFrom(box);
        const int room =
            box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
        const int width = box->fontMetrics().horizontalAdvance(shown_text(box->text()));
        if (box->isVisibleTo(&root) && width > room)
            cut.append(QStringLiteral("%1: \"%2\" needs %3 pixels, has %4")
                           .arg(box->objectName(), box->text())
                           .arg(width)
                           .arg(room));
    }
    for (QLineEdit* box : root.findChildren<QLineEdit*>()) {
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth =
            box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box)
                            : 0;
        // The box keeps two pixels free on either side of its text, and the margins a style
        // may give it.
        const QMargins margins = box->textMargins();
        const int room =
            box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width() - 4 -
            margins.left() - margins.right();
        const int width = box->fontMetrics().horizontalAdvance(box->text());
        if (box->isVisibleTo(&root) && width > room)
            cut.append(QStringLiteral("%1: \"%2\" needs %3 pixels, has %4")
                           .arg(box->objectName(), box->text())
                           .arg(width)
                           .arg(room));
    }
    return cut;
}

// A main window over a fresh program folder, answering its dialogs from a script.
class WindowFixture {
  public:
    WindowFixture() { QVERIFY(home.isValid()); }

    void start() {
        window = std::make_unique<MainWindow>(seams.seams(), home.path());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    QString path(const QString& name) const { return home.filePath(name); }

    QString write_file(const QString& name, const QByteArray& content) const {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(content);
        return file.fileName();
    }

    QByteArray read_file(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // File > Open with the dialog answering path.
    // Started, with that many stops imported through File > Open and Debian's mkgmap set.
    void load_for_a_build(int stops) {
        start();
        open_through_dialog(
            write_file(QStringLiteral("stops.xml"), naptan_xml(numbered_stops(stops))));
        QCOMPARE(window->stop_list_model().rowCount(), stops);
        window->settings().mkgmappath = debian_mkgmap.toStdString();
    }

    void open_through_dialog(const QString& chosen) {
        seams.files.choices.push_back(chosen);
        window->menu().mf(2)->trigger();
        finish_import();
    }

    // An import runs on a thread of its own: this waits for its end, with what follows it.
    void finish_import() { finish_import_of(*window); }
    static void finish_import_of(MainWindow& running) {
        if (!running.import_running())
            return;
        QSignalSpy ended(&running, &MainWindow::import_finished);
        QVERIFY2(ended.wait(import_deadline_ms), "the import did not end in time");
    }
    static constexpr int import_deadline_ms = 60000;

    // Create IMG runs on a thread of its own: this waits for its end.
    void finish_build() {
        if (!window->map_build_running())
            return;
        QSignalSpy ended(window.get(), &MainWindow::build_finished);
        QVERIFY2(ended.wait(build_deadline_ms), "the build did not end in time");
    }
    static constexpr int build_deadline_ms = 120000;

    QString cell(int row, int column) const {
        const StopListModel& model = window->stop_list_model();
        return model.data(model.index(row, column)).toString();
    }

    QStringList recent_captions() const {
        QStringList captions;
        for (int index = MainMenu::first_recent; index <= MainMenu::last_recent; ++index)
            captions.append(window->menu().mf(index)->text());
        return captions;
    }

    const WindowControls& controls() const { return window->controls(); }

    test_support::RemovableTemporaryDir home;
    ScriptedSeams seams;
    std::unique_ptr<MainWindow> window;
};

} // namespace corvane::app::testing
