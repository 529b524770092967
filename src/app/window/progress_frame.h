#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace corvane::app {

class TwipScale;

// The progress frame frm1: the bar over its background, the time left (or the time so far)
// and the phase of an import or a map build, with the Cancel button that ends it. It only
// shows what it is told.
class ProgressFrame : public QFrame {
    Q_OBJECT

  public:
    enum class Clock { TimeLeft, TimeSoFar };

    ProgressFrame(const TwipScale& twips, QWidget* parent);

    // Shows the frame on top for a new run, its Cancel button enabled.
    void start(Clock clock);
    void set_cancel_enabled(bool enabled);
    bool cancel_enabled() const;

    // The filled part of the bar for a percentage above 0; others leave the bar as it is.
    void show_bar(double percent);
    void show_time_left(const QString& text);
    void barvis(bool visible);
    void set_phase(const QString& text);

    QWidget* bar() const { return progimage_; }
    QWidget* bar_background() const { return backprog_; }
    QLabel* time_left_label() const { return label6_; }
    QLabel* phase_label() const { return label9_; }
    QLabel* time_caption_label() const { return label7_; }
    QPushButton* cancel_button() const { return command2_; }

  signals:
    void cancel_clicked();

  private:
    QFrame* backprog_;
    QFrame* progimage_;
    QLabel* label6_;
    QLabel* label7_;
    QLabel* label9_;
    QPushButton* command2_;
};

} // namespace corvane::app
