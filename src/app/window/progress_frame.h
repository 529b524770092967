#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace corvane::app {

class TwipScale;

// The progress frame frm1: the bar over its background, the time left and the phase of the
// import. It only shows what it is told.
class ProgressFrame : public QFrame {
    Q_OBJECT

  public:
    ProgressFrame(const TwipScale& twips, QWidget* parent);

    // The filled part of the bar for a percentage above 0; others leave the bar as it is.
    void show_bar(double percent);
    void show_time_left(const QString& text);
    void barvis(bool visible);
    void set_phase(const QString& text);

    QWidget* bar() const { return progimage_; }
    QWidget* bar_background() const { return backprog_; }
    QLabel* time_left_label() const { return label6_; }
    QLabel* phase_label() const { return label9_; }

  private:
    QFrame* backprog_;
    QFrame* progimage_;
    QLabel* label6_;
    QLabel* label9_;
    QPushButton* command2_;
};

} // namespace corvane::app
