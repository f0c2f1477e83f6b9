#pragma once

#include <QLabel>
#include <functional>

class QAbstractButton;
class QGroupBox;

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

// Shows text() in the hint line whenever the mouse enters or moves over the widget. A later call
// for the same widget replaces the earlier hint.
void attachHint(QWidget* widget, HintLine* line, std::function<QString()> text);
void attachHint(QWidget* widget, HintLine* line, const QString& text);
// Gives area and every control inside it that has no hint of its own the empty hint: the mouse
// over a control without a hint empties the line instead of leaving another control's text.
void attachEmptyHints(QWidget* area, HintLine* line);

// Sets the accessible name assistive technology and black-box tests find the control by.
void nameControl(QWidget* widget, const QString& name);

// Changes a button's caption and its accessible name together, so a screen reader says what the
// button shows ("记录成功！", "正搜索中…"). Every caption that changes goes through here.
void showCaption(QAbstractButton* button, const QString& caption);
void showCaption(QGroupBox* group, const QString& title);

} // namespace tavrik
