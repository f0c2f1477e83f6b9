#pragma once

#include <QImage>
#include <QWidget>

namespace tavrik {

// The white area between the patient header and the findings text where the report pictures
// are shown. It only paints what it is given and reports the mouse and what is dropped on it
// (once drops are accepted); the pictures themselves are kept by the report pictures model.
class ReportCanvasWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ReportCanvasWidget(QWidget* parent = nullptr);

    // Shown centred on white, shrunk to fit with its proportions kept, never enlarged.
    void setPicture(const QImage& picture);
    void clearPicture() { setPicture(QImage()); }
    const QImage& picture() const { return m_picture; }
    // Where the picture lands inside the canvas (empty without a picture).
    QRect pictureRect() const;

Q_SIGNALS:
    void doubleClicked(QPoint position);
    void rightPressed(QPoint position, QPoint globalPosition);
    // A thumbnail of the picture list was dropped at position.
    void pictureEntryDropped(const QString& path, QPoint position);
    // Files from outside the program were dropped at position.
    void filesDropped(const QStringList& paths, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QImage m_picture;
    QImage m_shown; // the picture at its on-screen size, scaled once
};

} // namespace tavrik
