/*
 * Watches a window for its first paint through one-shot event filters owned by the window.
 * ShownProbe prints and flushes a marker line, removes itself, and on request queues a close.
 * FirstPaint removes itself, queues the work on a zero-delay timer so it runs after the paint,
 * then deletes itself.
 */
#include "ui/window/StartupProbe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace tavrik {

namespace {

class ShownProbe : public QObject
{
public:
    ShownProbe(QWidget* window, bool exitAfter) : QObject(window), m_window(window), m_exitAfter(exitAfter) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint) {
            std::fputs("tavrik: main window shown\n", stdout);
            std::fflush(stdout);
            // Removing the filter makes the probe fire once; the object itself stays a child of
            // the window.
            m_window->removeEventFilter(this);
            if (m_exitAfter)
                QTimer::singleShot(0, m_window, &QWidget::close);
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_exitAfter;
};

class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget* window, std::function<void()> work)
        : QObject(window), m_window(window), m_work(std::move(work))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint) {
            m_window->removeEventFilter(this);
            // this is the timer's context: if the window and its FirstPaint go before the timer
            // fires, work never runs.
            QTimer::singleShot(0, this, [this] {
                m_work();
                deleteLater();
            });
        }
        return false;
    }

private:
    QWidget* m_window;
    std::function<void()> m_work;
};

} // namespace

void whenFirstPainted(QWidget* window, std::function<void()> work)
{
    window->installEventFilter(new FirstPaint(window, std::move(work)));
}

void installStartupProbe(QWidget* window)
{
    if (!qEnvironmentVariableIsSet("TAVRIK_STARTUP_PROBE"))
        return;
    // Any value other than "exit" only prints; an unset variable installs nothing.
    const bool exitAfter = qEnvironmentVariable("TAVRIK_STARTUP_PROBE") == u"exit";
    window->installEventFilter(new ShownProbe(window, exitAfter));
}

} // namespace tavrik
