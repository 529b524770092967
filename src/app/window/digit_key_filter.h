#pragma once

#include <QObject>

namespace corvane::app {

// Key filter of the ID box: typed digits and control keys (backspace, paste and the other
// codes below 32) pass, every other typed character is dropped. Pasted text is not typing and
// is not filtered.
class DigitKeyFilter : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    static bool character_passes(QChar character);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace corvane::app
