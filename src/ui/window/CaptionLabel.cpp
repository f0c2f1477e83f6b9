/*
 * Creates a caption label owned by parent at a given rectangle, its text left-aligned and
 * vertically centred.
 */
#include "ui/window/CaptionLabel.h"

namespace tavrik {

QLabel* makeCaption(const QString& text, const QRect& rect, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

} // namespace tavrik
