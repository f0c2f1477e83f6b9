#pragma once

#include <QDialog>

class QProgressBar;

namespace tavrik {

// The progress bar of a month's or a year's deletion: a small window over the record page, modal,
// without buttons. The deletion runs on the window's thread and nothing else may touch the
// library meanwhile, so the bar is painted directly as it moves, never through the event loop.
class DeletionProgressWindow : public QDialog
{
    Q_OBJECT
public:
    explicit DeletionProgressWindow(QWidget* parent);

    // Shows the window and lets it be drawn once, before the deletion starts.
    void open();
    // Moves the bar and paints it at once.
    void setPercent(int percent);
    QProgressBar* bar() const { return m_bar; }

private:
    QProgressBar* m_bar;
};

} // namespace tavrik
