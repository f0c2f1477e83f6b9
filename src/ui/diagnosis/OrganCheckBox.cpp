/*
 * A check box that draws its indicator itself, then its caption either on one line or, when the
 * caption is wider than the space left, as two halves in a smaller font. The whole widget counts
 * as the click target.
 */
#include "ui/diagnosis/OrganCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace tavrik {

namespace {

constexpr int kIndicatorGap = 3;
constexpr int kTwoLinePixelSize = 11; // two lines of this size fill a 24 pixel box

} // namespace

bool OrganCheckBox::hitButton(const QPoint& pos) const
{
    // Any point of the widget rectangle toggles, not only the indicator and caption.
    return rect().contains(pos);
}

void OrganCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    QStyleOptionButton indicatorOption = option;
    indicatorOption.rect = indicator;
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicatorOption);

    // The caption starts three pixels past the indicator's right edge.
    const QRect textArea = rect().adjusted(indicator.right() + 1 + kIndicatorGap, 0, 0, 0);
    painter.setPen(palette().color(QPalette::WindowText));
    const QString caption = text();
    if (fontMetrics().horizontalAdvance(caption) <= textArea.width()) {
        painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, caption);
    } else {
        QFont small = font();
        small.setPixelSize(kTwoLinePixelSize);
        painter.setFont(small);
        // On odd lengths the first line takes the longer half: "前列腺" has 3 characters, so
        // firstLength is 2 and the lines are "前列" and "腺".
        const int firstLength = (caption.size() + 1) / 2;
        const int lineHeight = kTwoLinePixelSize + 1;
        // Two lines of 12 pixels are centred vertically: in a 24 pixel box, top = (24 - 24) / 2 =
        // 0.
        const int top = (height() - 2 * lineHeight) / 2;
        const QRect first(textArea.left(), top, textArea.width(), lineHeight);
        painter.drawText(first, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                         caption.left(firstLength));
        painter.drawText(first.translated(0, lineHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                         caption.mid(firstLength));
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame surrounds only the text area, not the indicator.
        focus.rect = textArea;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace tavrik
