/*
 * A hint line shows hover hints from controls and holds results against them. showResult starts a
 * single-shot timer and installs an application-wide event filter. While that timer runs,
 * showHoverHint is ignored, and the next click, double click, key press or wheel turn releases the
 * hold. setLine is the only writer of the text: it skips unchanged text and counts real rewrites.
 * attachHint gives a widget one HintFilter that pulls its text from a callback on Enter and mouse
 * moves, and attachEmptyHints fills uncovered controls with empty hints.
 */
#include "ui/window/HintLine.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QPointer>
#include <QTimer>

namespace tavrik {

HintLine::HintLine(QWidget* parent) : QLabel(parent), m_holdTimer(new QTimer(this))
{
    m_holdTimer->setSingleShot(true);
    // A running timer is what holdsResult() reports, so the hold ends when the timer stops or
    // times out.
    m_holdTimer->setInterval(kResultHoldMs);
    connect(m_holdTimer, &QTimer::timeout, this, &HintLine::releaseResult);
    setAttribute(Qt::WA_TranslucentBackground);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setStyleSheet(QStringLiteral("color: #0000a0;"));
    // The hint line keeps its own text as accessible name, so screen readers read the hint.
    setAccessibleName(QString());
}

void HintLine::showHint(const QString& text)
{
    // Releasing first lets later hover hints replace this text again.
    releaseResult();
    setLine(text);
}

void HintLine::showResult(const QString& text)
{
    setLine(text);
    // The filter is installed only at the start of a hold. A second result while held just
    // restarts the timer.
    if (!holdsResult())
        QCoreApplication::instance()->installEventFilter(this);
    // start() restarts a running timer: results shown 4 s apart stay 6 s after the second one.
    m_holdTimer->start();
}

bool HintLine::holdsResult() const
{
    return m_holdTimer->isActive();
}

void HintLine::showHoverHint(const QString& text)
{
    if (!holdsResult())
        setLine(text);
}

void HintLine::setLine(const QString& text)
{
    // Repeated mouse moves over one control resend the same text. Returning here leaves the label,
    // its accessible name and m_rewrites untouched.
    if (text == this->text())
        return;
    setText(text);
    setAccessibleName(text);
    ++m_rewrites;
}

void HintLine::releaseResult()
{
    m_holdTimer->stop();
    QCoreApplication::instance()->removeEventFilter(this);
}

// While a result is held: the doctor's next click or key press anywhere lets hints back in.
bool HintLine::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        // The press reaches this filter before its target, so a button that shows a new result
        // releases the old hold first and then starts a new one. The event itself is not consumed.
        releaseResult();
        break;
    default:
        break;
    }
    return QLabel::eventFilter(watched, event);
}

namespace {

class HintFilter : public QObject
{
    Q_OBJECT
public:
    HintFilter(QWidget* widget, HintLine* line, std::function<QString()> text)
        : QObject(widget), m_line(line), m_text(std::move(text))
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove ||
            event->type() == QEvent::HoverMove) {
            // The QPointer goes null if the hint line is destroyed first, so a widget outliving it
            // stays quiet.
            if (m_line)
                m_line->showHoverHint(m_text());
        }
        // Never consumes the event, so the control still gets its enter and move handling.
        return false;
    }

private:
    QPointer<HintLine> m_line;
    std::function<QString()> m_text;
};

} // namespace

void attachHint(QWidget* widget, HintLine* line, std::function<QString()> text)
{
    // Only direct-child filters are removed, so each widget keeps one hint while hints on nested
    // controls stay.
    for (HintFilter* earlier : widget->findChildren<HintFilter*>(Qt::FindDirectChildrenOnly))
        delete earlier;
    widget->setMouseTracking(true);
    // Labels and buttons ignore mouse moves; without this the move reaches the parent, whose
    // own hint would overwrite this control's.
    widget->setAttribute(Qt::WA_NoMousePropagation);
    // The widget owns the filter, and the filter is destroyed with it.
    widget->installEventFilter(new HintFilter(widget, line, std::move(text)));
}

void attachHint(QWidget* widget, HintLine* line, const QString& text)
{
    attachHint(widget, line, [text] { return text; });
}

void attachEmptyHints(QWidget* area, HintLine* line)
{
    const auto hinted = [](QWidget* widget) {
        return !widget->findChildren<HintFilter*>(Qt::FindDirectChildrenOnly).isEmpty();
    };
    if (!hinted(area))
        attachHint(area, line, QString());
    // The search is recursive, so nested controls get empty hints too; controls added after this
    // call get none.
    for (QWidget* control : area->findChildren<QWidget*>()) {
        if (!hinted(control))
            attachHint(control, line, QString());
    }
}

void nameControl(QWidget* widget, const QString& name)
{
    widget->setAccessibleName(name);
    // An existing object name is kept; only nameless controls take the accessible name as object
    // name.
    if (widget->objectName().isEmpty())
        widget->setObjectName(name);
}

void showCaption(QAbstractButton* button, const QString& caption)
{
    button->setText(caption);
    button->setAccessibleName(caption);
}

void showCaption(QGroupBox* group, const QString& title)
{
    group->setTitle(title);
    group->setAccessibleName(title);
}

} // namespace tavrik

#include "HintLine.moc"
