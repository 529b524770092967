#pragma once

#include "common/answer.h"

#include <QString>

class QMessageBox;
class QWidget;

namespace corvane::app {

// Modal messages. Texts may hold CR LF between lines, as the engine words them.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // A message with OK; details, when given, can be unfolded by the user.
    virtual void inform(QWidget* parent, const QString& text, const QString& details = {}) = 0;
    // A question with Yes, No and Cancel.
    virtual Answer ask(QWidget* parent, const QString& text) = 0;
};

// Puts details into a message box that unfold in a text area wide enough for a line of a
// compiler's log (some 90 characters), and the box around it as wide.
void set_readable_details(QMessageBox& box, const QString& details);

class QtMessageBoxes : public MessageBoxes {
  public:
    void inform(QWidget* parent, const QString& text, const QString& details = {}) override;
    Answer ask(QWidget* parent, const QString& text) override;
};

} // namespace corvane::app
