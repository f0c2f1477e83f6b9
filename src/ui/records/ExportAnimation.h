#pragma once

#include "output/ExportAnimationPlan.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tavrik {

// The small borderless window that shows an export: a thumbnail of the exported page rises out
// of the print button and fades. It is driven by a timer on the window's thread, takes neither
// the focus nor the mouse, and deletes itself at its end. One exists at a time: a new export
// replaces a running animation.
class ExportAnimation : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 74;
    static constexpr int kTickMs = 1;

    // Starts the animation above button with the exported page; step 5 or 1 (see
    // ExportAnimationPlan). soundDue runs once, at the frame that starts the sound.
    static ExportAnimation* start(QWidget* button, const QImage& page, int step,
                                  std::function<void()> soundDue);
    // The running animation, if any.
    static ExportAnimation* current();

    // The exported page shrunk into the back canvas (74 x 100).
    const QImage& thumbnail() const { return m_thumbnail; }
    int step() const { return m_plan.step(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ExportAnimation(QWidget* button, const QImage& page, int step, std::function<void()> soundDue);
    void advance();
    void end();

    static QPointer<ExportAnimation> s_current;
    QPoint m_anchor; // the button's top-left corner on the screen
    QImage m_thumbnail;
    ExportAnimationPlan m_plan;
    std::function<void()> m_soundDue;
    QTimer m_timer;
    bool m_border = true;
};

} // namespace tavrik
