#pragma once

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QWidget;

namespace corvane::app {

class ImgFileList;
class ProgressFrame;
class StopFindBar;
class TwipScale;

// The controls of the main window at their design places in the client area, stacked so that
// shapes and labels lie beneath the boxes, buttons, lists and the progress frame.
struct WindowControls {
    WindowControls(QWidget& client, const TwipScale& twips);

    QLabel* notice;        // in the band across the top: what the last import found, no box
    QLabel* label1_0;      // stop count
    ImgFileList* file1;    // IMG files of the program folder
    QPushButton* command3; // Delete IMG
    QComboBox* combo1;     // priority box
    QLineEdit* text1;      // type box
    QLineEdit* text2;      // ID box
    QPushButton* command1; // Create IMG
    QTreeView* lv1_0;      // stop list
    QTreeView* lv1_1;      // placeholder beneath the stop list
    ProgressFrame* frm1;
    StopFindBar* find; // in the band across the top, shown by Ctrl+F
};

} // namespace corvane::app
