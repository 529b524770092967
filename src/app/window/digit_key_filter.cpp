#include "digit_key_filter.h"

#include <QKeyEvent>

namespace corvane::app {

bool DigitKeyFilter::character_passes(QChar character) {
    const char16_t code = character.unicode();
    // 127 is what some keyboards send for Delete, an editing key rather than a character.
    return code < 32 || code == 127 || (code >= u'0' && code <= u'9');
}

bool DigitKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A letter typed with Ctrl is a control code (Ctrl+V is 22), whatever text the
        // platform attaches to the event.
        if (key->modifiers() & Qt::ControlModifier)
            return QObject::eventFilter(watched, event);
        const QString typed = key->text();
        for (const QChar character : typed) {
            if (!character_passes(character))
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvane::app
