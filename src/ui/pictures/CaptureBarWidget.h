#pragma once

#include "capture/CaptureArea.h"

#include <QWidget>

namespace tavrik {

// One of the four blue bars around the capture area. Dragging it with the left button moves the
// area's edge: the bar grabs the mouse at the press, so it follows the mouse anywhere on the
// screen until the release, when the area writes its keys.
class CaptureBarWidget : public QWidget
{
    Q_OBJECT
public:
    // origin: the video area's top-left corner in the parent's coordinates.
    CaptureBarWidget(CaptureBar bar, CaptureArea* area, QPoint origin, QWidget* parent);

    CaptureBar bar() const { return m_bar; }
    // Puts the bar where the area says it stands.
    void place();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool isVertical() const { return m_bar == CaptureBar::Left || m_bar == CaptureBar::Right; }
    int pointerOf(const QMouseEvent* event) const;

    CaptureBar m_bar;
    CaptureArea* m_area;
    QPoint m_origin;
};

} // namespace tavrik
