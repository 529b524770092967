#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace corvane::app {

// The text a caption shows: its access-key mark ("&" before the key's letter) gone and "&&"
// one "&". Captions are read back through this wherever their text is compared or measured.
QString shown_text(const QString& caption);

// A caption label whose access key moves the focus to the box it names.
void label_for(QLabel& label, QWidget& box);

} // namespace corvane::app
