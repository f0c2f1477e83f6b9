#pragma once

#include <QLabel>
#include <functional>

namespace tavrik {

// The single-line hint at the top of the window. It is rewritten only when the text changes,
// so moving the mouse over one control does not flicker the line.
class HintLine : public QLabel
{
    Q_OBJECT
public:
    explicit HintLine(QWidget* parent = nullptr);

    void showHint(const QString& text);
    int rewriteCount() const { return m_rewrites; }

private:
    int m_rewrites = 0;
};

// Shows text() in the hint line whenever the mouse enters or moves over the widget.
void attachHint(QWidget* widget, HintLine* line, std::function<QString()> text);
void attachHint(QWidget* widget, HintLine* line, const QString& text);

// Sets the accessible name assistive technology and black-box tests find the control by.
void nameControl(QWidget* widget, const QString& name);

} // namespace tavrik
