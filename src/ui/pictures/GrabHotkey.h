#pragma once

#include <QObject>

#include <memory>

class QWidget;

namespace tavrik {

// The grab key F4 without modifiers. Where the windowing system allows it (X11) the key is grabbed
// for the whole desktop, so it works while another program has the focus; otherwise (or when
// another program holds the key) it is an application-wide shortcut of the window.
class GrabHotkey : public QObject
{
    Q_OBJECT
public:
    explicit GrabHotkey(QWidget* window);
    ~GrabHotkey() override;

    bool systemWide() const { return m_systemWide != nullptr; }

Q_SIGNALS:
    void pressed();

private:
    class SystemWideGrab;
    std::unique_ptr<SystemWideGrab> m_systemWide;
};

} // namespace tavrik
