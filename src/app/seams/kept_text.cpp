/*
 * Compares edited text with the text first shown, so that bytes lost in decoding survive an
 * unchanged box.
 */
#include "seams/kept_text.h"

#include <QByteArray>

namespace corvane::app {

// shown_ reads the member bytes_, since the parameter has been moved from; this needs bytes_
// declared before shown_.
KeptText::KeptText(std::string bytes)
    : bytes_(std::move(bytes)), shown_(QString::fromLocal8Bit(QByteArray::fromStdString(bytes_))) {}

std::string KeptText::after_edit(const QString& now) const {
    return now == shown_ ? bytes_ : now.toLocal8Bit().toStdString();
}

} // namespace corvane::app
