/*
 * Checks the main window as it stands right after a start: start values, focus, sizes and places,
 * list columns, menus and the filter of the ID box. Each test starts a window of its own in a
 * WindowFixture, then reads its widgets through controls() or finds them by object name. Expected
 * places are given in twips and turned into pixels for the window's screen, so the checks hold at
 * different resolutions. The later tests trigger menu entries and press keys, and use the
 * fixture's seams to show that nothing was opened or reported.
 */
#include "layout/access_keys.h"
#include "window_fixture.h"

#include "progress_frame.h"
#include "stop_list_columns.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

using namespace corvane::app;
using namespace corvane::app::testing;

namespace {
// A twip is 1/1440 inch. At 96 dots per inch 15 twips make one pixel, so 225 twips give 15; at 120
// the same length is 18.75 and rounds to 19. The resolution comes from the widget's screen, so the
// window must already be on the screen it is measured for.
int twips_to_pixels(int twips, const QWidget& widget) {
    return qRound(twips * widget.screen()->logicalDotsPerInch() / 1440.0);
}
} // namespace

class WindowStartupTest : public QObject {
    Q_OBJECT

  private slots:
    void first_start_shows_the_design_values();
    void activation_gives_the_id_box_the_focus_and_moves_the_placeholder();
    void client_area_has_the_design_size_and_cannot_be_resized();
    void controls_sit_at_their_design_places_data();
    void controls_sit_at_their_design_places();
    void both_lists_carry_the_five_measured_columns();
    void texts_fit_their_places();
    void menu_tree_data();
    void menu_tree();
    void blank_entries_do_nothing();
    void id_box_takes_only_typed_digits_data();
    void id_box_takes_only_typed_digits();
    void pasted_text_reaches_the_id_box_unfiltered();
};

// The fixture's folder has no naptan.dat yet, so everything seen here comes from the built-in
// defaults.
void WindowStartupTest::first_start_shows_the_design_values() {
    WindowFixture fixture;
    fixture.start();
    const WindowControls& c = fixture.controls();

    QStringList priorities;
    for (int k = 0; k < c.combo1->count(); ++k)
        priorities.append(c.combo1->itemText(k));
    QStringList expected;
    // The box must hold exactly 0 to 31 in rising order, 32 entries; comparing whole lists also
    // catches a missing or doubled one.
    for (int k = 0; k <= 31; ++k)
        expected.append(QString::number(k));
    QCOMPARE(priorities, expected);
    QVERIFY(c.combo1->isEditable());
    QCOMPARE(c.combo1->currentText(), QStringLiteral("31"));

    QCOMPARE(c.text1->text(), QStringLiteral("0200"));
    QCOMPARE(c.text1->maxLength(), 4);
    QCOMPARE(c.text2->text(), QStringLiteral("11110001"));
    QCOMPARE(c.text2->maxLength(), 8);
    // Only the flag for horizontal centring is tested, since the alignment may carry a vertical
    // flag as well.
    QVERIFY(c.text2->alignment() & Qt::AlignHCenter);
    QCOMPARE(c.label1_0->text(), QStringLiteral("0"));
    QCOMPARE(fixture.window->windowTitle(), QStringLiteral("Corvane 0.13 :"));
    QCOMPARE(fixture.recent_captions(), QStringList(5, QString()));
    QVERIFY(!c.frm1->isVisible());
    QCOMPARE(c.frm1->time_left_label()->text(), QStringLiteral("0"));
    QCOMPARE(c.frm1->phase_label()->text(), QStringLiteral("Loading..."));
    QVERIFY(c.lv1_0->isVisible());
    QCOMPARE(fixture.window->stop_list_model().rowCount(), 0);
    QVERIFY(fixture.window->settings().mkgmappath.empty());
    QVERIFY(fixture.window->settings().editorpath.empty());
    QVERIFY(fixture.seams.messages.shown.isEmpty());
    // Starting alone leaves no settings file behind.
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("naptan.dat"))));
}

void WindowStartupTest::activation_gives_the_id_box_the_focus_and_moves_the_placeholder() {
    WindowFixture fixture;
    fixture.start();
    const WindowControls& c = fixture.controls();
    QCOMPARE(QApplication::focusWidget(), c.text2);
    // Position 8 is the end of the start value 11110001, so typing goes on behind it. With text
    // selected, the first key would replace the ID.
    QCOMPARE(c.text2->cursorPosition(), 8);
    QVERIFY(!c.text2->hasSelectedText());
    // The second list is moved to the very place of the first, so the two cover the same spot in
    // the window.
    QCOMPARE(c.lv1_1->pos(), c.lv1_0->pos());
    QCOMPARE(c.file1->palette().color(QPalette::Base), QColor(196, 239, 254));

    // Leaving and coming back, as after a dialog, runs the steps again.
    c.text1->setFocus();
    // Focus and cursor are put elsewhere first. Otherwise the checks at the end would pass even if
    // coming back did nothing.
    c.text2->setCursorPosition(2);
    QWidget other;
    other.show();
    other.activateWindow();
    // The window system makes a window active some time after it was asked to. Without this wait
    // the main window might not have lost its active state yet, and coming back to it would not
    // count as an activation.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    other.close();
    fixture.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fixture.window.get()));
    QCOMPARE(QApplication::focusWidget(), c.text2);
    QCOMPARE(c.text2->cursorPosition(), 8);
}

void WindowStartupTest::client_area_has_the_design_size_and_cannot_be_resized() {
    WindowFixture fixture;
    fixture.start();
    MainWindow& window = *fixture.window;
    const QWidget* client = window.centralWidget();
    // 13050 by 8910 twips is 870 by 594 pixels at 96 dots per inch.
    QCOMPARE(client->size(), QSize(twips_to_pixels(13050, window), twips_to_pixels(8910, window)));
    // The client area starts right under the menu bar, so the bar adds to the height of the window
    // and takes nothing from the design size.
    QCOMPARE(client->y(), window.menuBar()->height());
    // Equal limits are what fixes the size: they leave no other size to drag the window to.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
}

// The first text of a row is its label in the test output; name is the object name the widget is
// looked up by. At 96 dots per inch the stop list, for example, comes to 729 by 545 pixels at
// (129, 37).
void WindowStartupTest::controls_sit_at_their_design_places_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("count label") << "Label1_0" << QRect(825, 960, 885, 225);
    QTest::newRow("IMG list") << "File1" << QRect(120, 1545, 1650, 3930);
    QTest::newRow("Delete IMG") << "Command3" << QRect(405, 5535, 1215, 390);
    QTest::newRow("priority box") << "Combo1" << QRect(1155, 6360, 630, 315);
    QTest::newRow("type box") << "Text1" << QRect(1095, 6930, 555, 285);
    QTest::newRow("ID box") << "Text2" << QRect(750, 7470, 945, 285);
    QTest::newRow("Create IMG") << "Command1" << QRect(405, 8010, 1215, 390);
    QTest::newRow("stop list") << "lv1_0" << QRect(1935, 555, 10935, 8175);
    QTest::newRow("progress frame") << "frm1" << QRect(6210, 4455, 2115, 1485);
    QTest::newRow("white panel") << "Shape3" << QRect(105, 6225, 1785, 2415);
}

void WindowStartupTest::controls_sit_at_their_design_places() {
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    WindowFixture fixture;
    fixture.start();
    const QWidget* control = fixture.window->centralWidget()->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    const QWidget& window = *fixture.window;
    // Each of the four values is rounded by itself, so the width is not derived from rounded
    // edges. geometry() counts from the parent widget, and the twips are meant from there too.
    const QRect expected(twips_to_pixels(twips.x(), window), twips_to_pixels(twips.y(), window),
                         twips_to_pixels(twips.width(), window),
                         twips_to_pixels(twips.height(), window));
    QCOMPARE(control->geometry(), expected);
}

void WindowStartupTest::both_lists_carry_the_five_measured_columns() {
    WindowFixture fixture;
    fixture.start();
    // The columns are measured in the window font, Arial 12, and not in the smaller fonts of the
    // lists themselves (8 and 9.75 points, checked at the end). Measuring in a list's font would
    // give narrower columns.
    const QFontMetrics arial(fixture.window->window_font());
    QCOMPARE(fixture.window->window_font().family(), QStringLiteral("Arial"));
    QCOMPARE(fixture.window->window_font().pointSize(), 12);
    // One width per column, each the width of a sample text. The blanks at the end of a sample
    // count towards the width, so they must not be trimmed.
    const QList<int> widths = {arial.horizontalAdvance(QStringLiteral("AAAAAAA ")),
                               arial.horizontalAdvance(QStringLiteral("AAAAAAA ")),
                               arial.horizontalAdvance(QStringLiteral("AAAAAAA ")),
                               arial.horizontalAdvance(QString(10, QLatin1Char('W'))),
                               arial.horizontalAdvance(QString(20, QLatin1Char('W'))),
                               arial.horizontalAdvance(QStringLiteral("Stop type ")),
                               arial.horizontalAdvance(QString(8, QLatin1Char('W'))),
                               arial.horizontalAdvance(QStringLiteral("0000AAAAAAAA "))};
    // The blanks in the titles are part of the header text and are compared with it.
    const QStringList titles = {QStringLiteral("  ID"),        QStringLiteral("Latitude "),
                                QStringLiteral("Longitude"),   QStringLiteral("Name"),
                                QStringLiteral("Common Name"), QStringLiteral("Stop type"),
                                QStringLiteral("Indicator"),   QStringLiteral("ATCO code")};
    for (QTreeView* list : {fixture.controls().lv1_0, fixture.controls().lv1_1}) {
        QAbstractItemModel* model = list->model();
        QCOMPARE(model->columnCount(), 8);
        QCOMPARE(model->rowCount(), 0);
        for (int column = 0; column < 8; ++column) {
            QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), titles.at(column));
            QCOMPARE(list->header()->sectionSize(column), widths.at(column));
        }
        QVERIFY(!list->rootIsDecorated());
        QVERIFY(list->uniformRowHeights());
    }
    // The header's alignment may hold vertical flags as well; the mask leaves the horizontal part
    // to compare. The two lists differ here: ID is centred in the second and at the left in the
    // first.
    const auto alignment = [](QTreeView* list, int column) {
        return list->model()
                   ->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)
                   .value<Qt::Alignment>() &
               Qt::AlignHorizontal_Mask;
    };
    QCOMPARE(alignment(fixture.controls().lv1_1, 0), Qt::AlignHCenter);
    QCOMPARE(alignment(fixture.controls().lv1_0, 0), Qt::AlignLeft);
    QCOMPARE(fixture.controls().lv1_0->font().pointSizeF(), 8.0);
    QCOMPARE(fixture.controls().lv1_1->font().pointSizeF(), 9.75);
}

void WindowStartupTest::texts_fit_their_places() {
    WindowFixture fixture;
    fixture.start();
    // The progress frame is hidden until an import; its texts count too.
    fixture.controls().frm1->show();
    // An empty list means that each text fits. Otherwise its lines become the failure message and
    // name what is cut off.
    const QStringList cut = texts_that_do_not_fit(*fixture.window->centralWidget());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// Entries are listed in the order of the menu, as shown without their access key marks. A blank
// caption is either "" or " ", and the two are told apart. The five empty ones at the end of File
// are the places of the recent files, unused on a first start.
void WindowStartupTest::menu_tree_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("entries"); // "-" for a separator
    QTest::newRow("File") << 0 << "File"
                          << QStringList{"Open",
                                         "Copy to device",
                                         "Map Preview...",
                                         "-",
                                         "",
                                         "-",
                                         "About",
                                         "-",
                                         " ",
                                         "Exit",
                                         "-",
                                         "",
                                         "",
                                         "",
                                         "",
                                         ""};
    QTest::newRow("Settings") << 1 << "Settings" << QStringList{"Locate mkgmap.jar",
                                                                "-",
                                                                "Edit Script",
                                                                "-",
                                                                "Region...",
                                                                "Indicator in labels",
                                                                "POI Types by Stop Kind..."};
    QTest::newRow("Help") << 2 << "Help"
                          << QStringList{"Load Manual", "-", "", "-", "Check for Updates"};
}

void WindowStartupTest::menu_tree() {
    QFETCH(int, position);
    QFETCH(QString, title);
    QFETCH(QStringList, entries);
    WindowFixture fixture;
    fixture.start();
    const QList<QAction*> menus = fixture.window->menuBar()->actions();
    QCOMPARE(menus.size(), 3);
    QAction* top = menus.at(position);
    QCOMPARE(shown_text(top->text()), title);
    QList<QAction*> actions = top->menu()->actions();
    QStringList shown;
    // Collects the access keys seen so far in this menu, in lower case, to find one that is used
    // twice.
    QString keys;
    for (QAction* action : actions) {
        const QString caption = shown_text(action->text());
        shown.append(action->isSeparator() ? QStringLiteral("-") : caption);
        // Copy to device waits for a map; the indicator is a switch, off at first.
        QCOMPARE(action->isEnabled(), caption != QLatin1String("Copy to device"));
        QVERIFY(action->isVisible());
        QCOMPARE(action->isCheckable(), caption == QLatin1String("Indicator in labels"));
        QVERIFY(!action->isChecked());
        if (shown_text(action->text()) == QLatin1String("Map Preview..."))
            QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
        // Every entry with a caption has one access key of its own in its menu; the blank
        // entries and the recent files (paths) have none.
        const QString text = action->text();
        const qsizetype mark = text.indexOf(QLatin1Char('&'));
        // Separators and blank captions must have no mark at all, and they leave the loop here
        // because the key checks below need one.
        if (caption.trimmed().isEmpty() || action->isSeparator()) {
            QCOMPARE(mark, qsizetype(-1));
            continue;
        }
        // A mark needs a character behind it; without the second condition a text ending in &
        // would be read past its end.
        QVERIFY2(mark >= 0 && mark + 1 < text.size(), qPrintable(text));
        // Qt takes access keys without regard to letter case, so O and o would clash and are
        // compared as one.
        const QChar key = text.at(mark + 1).toLower();
        QVERIFY2(!keys.contains(key), qPrintable(text));
        keys.append(key);
    }
    QCOMPARE(shown, entries);
    QVERIFY(top->text().startsWith(QLatin1Char('&')));
    // A blank entry still takes a line of its own in the menu.
    top->menu()->popup(QPoint(0, 0));
    // The heights are read while the menu is showing, when its entries have been laid out. popup()
    // returns at once, unlike exec(), which would wait for the menu to close.
    for (QAction* action : actions) {
        if (!action->isSeparator())
            QVERIFY(top->menu()->actionGeometry(action).height() > 0);
    }
    top->menu()->hide();
}

void WindowStartupTest::blank_entries_do_nothing() {
    WindowFixture fixture;
    fixture.start();
    const MainMenu& menu = fixture.window->menu();
    // Any window one of them opened would be noted and closed again.
    QStringList opened;
    QTimer watcher;
    // A modal dialog runs an event loop of its own inside trigger(), and the timer goes on firing
    // there. Every 10 ms it looks for such a dialog, notes its name and rejects it, so an unwanted
    // dialog fails the test below and does not block it.
    QObject::connect(&watcher, &QTimer::timeout, [&opened] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened.append(dialog->objectName());
            dialog->done(QDialog::Rejected);
        }
    });
    watcher.start(10);
    // The recent entries are still empty; "Check for Updates" is not the Updates entry.
    for (int index : {3, 4, 5, 7, 8, 10, 11, 12, 13, 14, 15})
        menu.mf(index)->trigger();
    menu.mtl(3)->trigger();
    for (int index : {1, 3, 4})
        menu.mhlp(index)->trigger();
    QVERIFY(opened.isEmpty());
    QVERIFY(fixture.seams.shell.opened.isEmpty());
    // Cancel is found by object name inside the progress frame, which is hidden while no import
    // runs. click() works on a hidden button too, and with nothing to cancel it must leave the
    // window open.
    auto* cancel = fixture.controls().frm1->findChild<QPushButton*>(QStringLiteral("Command2"));
    QVERIFY(cancel);
    QCOMPARE(shown_text(cancel->text()), QStringLiteral("Cancel"));
    cancel->click();
    QVERIFY(fixture.window->isVisible());
    // File choices, messages and shell calls go through the seams and open no real window, so the
    // watcher would miss them; they are checked one by one.
    QCOMPARE(fixture.seams.files.calls, 0);
    QVERIFY(fixture.seams.messages.shown.isEmpty());
    QCOMPARE(fixture.window->windowTitle(), QStringLiteral("Corvane 0.13 :"));
    QCOMPARE(fixture.recent_captions(), QStringList(5, QString()));
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("temp.mp"))));
}

// start is put in as a whole, then backspaces are pressed and after them typed is keyed in.
// "1x2y3" gives "123", as each refused key is dropped alone and the rest still arrive. The ninth
// digit is lost to the length limit of 8 and not to the digit filter.
void WindowStartupTest::id_box_takes_only_typed_digits_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("backspaces");
    QTest::addColumn<QString>("result");
    QTest::newRow("letter") << "1234"
                            << "a" << 0 << "1234";
    QTest::newRow("blank and minus") << "1234"
                                     << " -" << 0 << "1234";
    QTest::newRow("digits between letters") << ""
                                            << "1x2y3" << 0 << "123";
    QTest::newRow("ninth digit") << "12345678"
                                 << "9" << 0 << "12345678";
    QTest::newRow("backspace") << "11110001"
                               << "" << 2 << "111100";
    QTest::newRow("backspace then digits") << "11110001"
                                           << "42" << 2 << "11110042";
    QTest::newRow("punctuation") << ""
                                 << "1.5,e+" << 0 << "15";
}

void WindowStartupTest::id_box_takes_only_typed_digits() {
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(int, backspaces);
    QFETCH(QString, result);
    WindowFixture fixture;
    fixture.start();
    QLineEdit* id_box = fixture.controls().text2;
    id_box->setText(start);
    id_box->setFocus();
    // Moves the cursor to the end without selecting. With a selection, the first backspace would
    // delete all of it and not one character.
    id_box->end(false);
    for (int k = 0; k < backspaces; ++k)
        QTest::keyClick(id_box, Qt::Key_Backspace);
    // Typing must come after the backspaces: 11110001 loses 01, then takes 42 and reads 11110042.
    // The other way round the full box would refuse 42 and end as 111100.
    QTest::keyClicks(id_box, typed);
    QCOMPARE(id_box->text(), result);
}

// The digit filter works on typed keys and not on the text as a whole. A validator on the box
// would also turn away pasted text and so change this behaviour.
void WindowStartupTest::pasted_text_reaches_the_id_box_unfiltered() {
    WindowFixture fixture;
    fixture.start();
    QLineEdit* id_box = fixture.controls().text2;
    id_box->clear();
    id_box->setFocus();
    // Five characters, below the limit of 8, so nothing is cut off and the comparison shows the
    // pasted text as it is.
    QApplication::clipboard()->setText(QStringLiteral("ab-12"));
    QTest::keyClick(id_box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(id_box->text(), QStringLiteral("ab-12"));
}

// Makes the QApplication that widgets, focus and clipboard need, and runs the class above with it.
QTEST_MAIN(WindowStartupTest)
#include "window_startup_test.moc"
