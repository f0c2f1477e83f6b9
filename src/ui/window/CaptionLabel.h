#pragma once

#include <QLabel>

namespace tavrik {

// A caption beside a control, placed by a layout table: left-aligned and vertically centred,
// keeping its own text as accessible name.
QLabel* makeCaption(const QString& text, const QRect& rect, QWidget* parent);

} // namespace tavrik
