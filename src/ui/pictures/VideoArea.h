#pragma once

#include <QImage>
#include <QWidget>

namespace tavrik {

// The 458 x 343 area on the diagnosis page that shows the live video. It paints the newest
// preview frame it was given (already scaled to its size) and keeps it when the video stops.
class VideoArea : public QWidget
{
    Q_OBJECT
public:
    explicit VideoArea(QWidget* parent = nullptr);

    void showFrame(const QImage& frame);
    const QImage& frame() const { return m_frame; }
    quint64 framesPainted() const { return m_painted; }
    // What the area shows, as the screen has it (the video-box grab).
    QImage picture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_frame;
    quint64 m_painted = 0;
};

} // namespace tavrik
