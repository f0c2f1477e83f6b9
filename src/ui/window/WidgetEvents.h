#pragma once

#include <QEvent>
#include <QPoint>
#include <functional>

class QMouseEvent;
class QWidget;

namespace tavrik {

// Small event hooks for controls whose handlers react to presses, double clicks or hovering
// rather than to the control's own signals. The event still reaches the control afterwards.

// Runs action for a mouse event of the given type (press, release, double click) and button.
void onMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button,
             std::function<void(const QMouseEvent&)> action);

// Runs action for any event of the given type (for example FocusIn).
void onEvent(QWidget* widget, QEvent::Type type, std::function<void()> action);

// Runs action with the mouse position (widget coordinates) when the mouse enters or moves over
// the widget; turns on mouse tracking.
void onHover(QWidget* widget, std::function<void(QPoint)> action);

} // namespace tavrik
