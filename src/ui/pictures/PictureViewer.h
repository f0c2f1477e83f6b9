#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;

namespace tavrik {

// "图片": one grabbed picture at its full size, in a window without frame at the top left of the
// screen, below a 31-pixel strip with the caption "查看图片" and a close button. A picture larger
// than the screen scrolls, so the close button always stays on the screen.
class PictureViewer : public QWidget
{
    Q_OBJECT
public:
    explicit PictureViewer(QWidget* parent = nullptr);

    // Shows the picture at its size and comes to the front.
    void showPicture(const QImage& picture);
    QLabel* pictureBox() const { return m_picture; }
    QPushButton* closeButton() const { return m_close; }

private:
    QLabel* m_caption = nullptr;
    QPushButton* m_close = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_picture = nullptr;
};

} // namespace tavrik
