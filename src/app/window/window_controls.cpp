/*
 * Creates the main window's controls as children of the client area, placed in twips that the
 * scale turns into pixels. Siblings created later lie above earlier ones, so the order of
 * construction is the stacking order, and it is also Qt's default tab order. The client owns the
 * widgets; the struct keeps plain pointers that are valid only while they live. Captions, colours
 * and styles are applied once the boxes they refer to exist.
 */
#include "window_controls.h"

#include "digit_key_filter.h"
#include "program_icon.h"
#include "progress_frame.h"
#include "stop_find_bar.h"

#include "layout/access_keys.h"
#include "layout/readable_colours.h"
#include "layout/twips.h"
#include "layout/widget_style.h"
#include "mapbuild/img_file_list.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace corvane::app {

namespace {

QWidget* filled_rectangle(QWidget& client, const QRect& place, const QColor& colour,
                          const QString& name) {
    auto* shape = new QWidget(&client);
    shape->setObjectName(name);
    shape->setGeometry(place);
    fill_background(*shape, colour);
    return shape;
}

QLabel* caption_label(QWidget& client, const QString& caption, const QRect& place,
                      const QString& name) {
    auto* label = new QLabel(caption, &client);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

QLineEdit* text_box(QWidget& client, const QString& text, int max_length, const QRect& place,
                    const QString& name) {
    auto* box = new QLineEdit(&client);
    box->setObjectName(name);
    // The limit comes before the text, so a starting text longer than max_length would be cut to
    // fit.
    box->setMaxLength(max_length);
    box->setText(text);
    box->setGeometry(place);
    return box;
}

QPushButton* button(QWidget& client, const QString& caption, const QRect& place,
                    const QString& name) {
    auto* push = new QPushButton(caption, &client);
    push->setObjectName(name);
    push->setGeometry(place);
    return push;
}

// The tree view is set up as a flat table: no expanding, whole rows selected, no editing in place.
// Uniform row heights let Qt measure one row instead of every one, which matters for a long list.
QTreeView* list_view(QWidget& client, const QRect& place, const QString& name) {
    auto* view = new QTreeView(&client);
    view->setObjectName(name);
    view->setGeometry(place);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setItemsExpandable(false);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return view;
}

} // namespace

WindowControls::WindowControls(QWidget& client, const TwipScale& twips) {
    const QColor white(255, 255, 255);
    const QColor grey(224, 224, 224);
    // At 96 DPI a pixel is 15 twips, so this band starts 2 pixels left of the client area and is
    // 1006 pixels wide and 29 high.
    filled_rectangle(client, twips.rect(-30, 0, 15090, 435), white, QStringLiteral("Shape1"));
    filled_rectangle(client, twips.rect(15, 480, 13065, 8430), grey, QStringLiteral("Shape2_1"));
    filled_rectangle(client, twips.rect(105, 6225, 1785, 2415), white, QStringLiteral("Shape3"));

    const QRect image_place = twips.rect(255, 825, 480, 480);
    auto* image1 = new QLabel(&client);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(image_place);
    // The shorter side sets the picture's size, so it fits even if rounding makes the place not
    // quite square; at 96 DPI it is 32 pixels.
    image1->setPixmap(program_picture(std::min(image_place.width(), image_place.height())));

    notice =
        caption_label(client, QString(), twips.rect(120, 60, 12810, 315), QStringLiteral("Notice"));
    keep_text_readable_on(*notice, white);
    label1_0 = caption_label(client, QStringLiteral("0"), twips.rect(825, 960, 885, 225),
                             QStringLiteral("Label1_0"));
    keep_text_readable_on(*label1_0, grey);
    QLabel* label4 = caption_label(client, QStringLiteral("&Priority"),
                                   twips.rect(480, 6405, 780, 300), QStringLiteral("Label4"));
    QLabel* label2 = caption_label(client, QStringLiteral("&Type: 0 x "),
                                   twips.rect(345, 6960, 780, 300), QStringLiteral("Label2"));
    QLabel* label3 = caption_label(client, QStringLiteral("&ID"), twips.rect(435, 7500, 330, 300),
                                   QStringLiteral("Label3"));

    file1 = new ImgFileList(&client);
    file1->setGeometry(twips.rect(120, 1545, 1650, 3930));
    command3 = button(client, QStringLiteral("&Delete IMG"), twips.rect(405, 5535, 1215, 390),
                      QStringLiteral("Command3"));

    combo1 = new QComboBox(&client);
    combo1->setObjectName(QStringLiteral("Combo1"));
    // The combo box has a line edit only once it is editable, and the code below uses lineEdit()
    // without a check. NoInsert keeps typed text from being added to the choices on Enter.
    combo1->setEditable(true);
    combo1->setInsertPolicy(QComboBox::NoInsert);
    combo1->setGeometry(twips.rect(1155, 6360, 630, 315));

    text1 = text_box(client, QStringLiteral("0200"), 4, twips.rect(1095, 6930, 555, 285),
                     QStringLiteral("Text1"));
    text2 = text_box(client, QStringLiteral("11110001"), 8, twips.rect(750, 7470, 945, 285),
                     QStringLiteral("Text2"));
    text2->setAlignment(Qt::AlignCenter);
    // Installing a filter does not hand over ownership, so the box is made the filter's parent and
    // deletes it.
    text2->installEventFilter(new DigitKeyFilter(text2));
    // Text committed by an input method would pass the key filter unseen.
    text2->setAttribute(Qt::WA_InputMethodEnabled, false);

    command1 = button(client, QStringLiteral("&Create IMG"), twips.rect(405, 8010, 1215, 390),
                      QStringLiteral("Command1"));

    // The white panel and its captions, and the boxes on it, read alike under any palette.
    for (QWidget* on_panel : std::initializer_list<QWidget*>{label4, label2, label3, combo1,
                                                             combo1->lineEdit(), text1, text2})
        keep_text_readable_on(*on_panel, white);
    // The boxes are too small for the frames of most desktop styles: "11110001" would show
    // as ".10001", "31" not at all.
    if (QStyle* compact = compact_style()) {
        // A style set on a widget does not reach its children, so the combo box's line edit is
        // listed separately. Without a compact style the boxes keep the one they have.
        for (QWidget* box :
             std::initializer_list<QWidget*>{combo1, combo1->lineEdit(), text1, text2})
            box->setStyle(compact);
        // Some styles widen the margins of a combo box's text and keep them on a change of style.
        combo1->lineEdit()->setTextMargins(0, 0, 0, 0);
    }
    // A label takes no focus itself, so its access key needs a box to lead to.
    label_for(*label4, *combo1);
    label_for(*label2, *text1);
    label_for(*label3, *text2);

    // The placeholder goes in first so that the stop list lies over it.
    lv1_1 = list_view(client, twips.rect(2010, 570, 10935, 8175), QStringLiteral("lv1_1"));
    // Both lists are the same size, but this one sits 75 twips further left and 15 higher. At 96
    // DPI that leaves a strip of the placeholder 5 pixels wide on the right and 1 pixel high at
    // the bottom.
    lv1_0 = list_view(client, twips.rect(1935, 555, 10935, 8175), QStringLiteral("lv1_0"));

    // The frame is created after both lists so that it lies above them when shown.
    frm1 = new ProgressFrame(twips, &client);
    // The bar covers the right part of the notice: both end at 12930 twips (8400 + 4530 and 120 +
    // 12810).
    find = new StopFindBar(client, twips.rect(8400, 60, 4530, 315));
    // A file dropped on a box opens, as one dropped anywhere else, rather than typing its name.
    for (QWidget* box : std::initializer_list<QWidget*>{combo1, text1, text2})
        box->setAcceptDrops(false);
    // The inner line edit accepts drops on its own account, so refusing them on the combo box is
    // not enough.
    combo1->lineEdit()->setAcceptDrops(false);
}

} // namespace corvane::app
