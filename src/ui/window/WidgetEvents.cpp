/*
 * Each hook is an event filter owned by its widget. It passes every event to a lambda and never
 * consumes it. onMouse, onEvent and onHover narrow that lambda to one event type, plus a button or
 * a position. Every call adds another hook, and earlier ones stay, so two calls for one event run
 * both actions.
 */
#include "ui/window/WidgetEvents.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

namespace tavrik {

namespace {

class EventHook : public QObject
{
public:
    using Action = std::function<void(QEvent*)>;

    EventHook(QWidget* widget, Action action) : QObject(widget), m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        m_action(event);
        return false;
    }

private:
    Action m_action;
};

} // namespace

void onMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button,
             std::function<void(const QMouseEvent&)> action)
{
    new EventHook(widget, [type, button, action = std::move(action)](QEvent* event) {
        if (event->type() != type)
            return;
        // The cast relies on type being a mouse event type such as press, release or double click.
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (mouse->button() == button)
            action(*mouse);
    });
}

void onEvent(QWidget* widget, QEvent::Type type, std::function<void()> action)
{
    new EventHook(widget, [type, action = std::move(action)](QEvent* event) {
        if (event->type() == type)
            action();
    });
}

void onHover(QWidget* widget, std::function<void(QPoint)> action)
{
    widget->setMouseTracking(true);
    // Tracking makes MouseMove arrive without a pressed button.
    new EventHook(widget, [action = std::move(action)](QEvent* event) {
        // Enter and MouseMove carry different event classes, and both give positions in widget
        // coordinates, truncated to whole points.
        if (event->type() == QEvent::Enter)
            action(static_cast<QEnterEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::MouseMove)
            action(static_cast<QMouseEvent*>(event)->position().toPoint());
    });
}

} // namespace tavrik
