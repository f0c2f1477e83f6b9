#pragma once

#include <QLabel>
#include <functional>

class QAbstractButton;
class QTimer;
class QGroupBox;

namespace tavrik {

// The single-line hint at the top of the window. It is rewritten only when the text changes,
// so moving the mouse over one control does not flicker the line.
class HintLine : public QLabel
{
    Q_OBJECT
public:
    // How long a result stays at most against the hints of the controls under the mouse.
    static constexpr int kResultHoldMs = 6000;

    explicit HintLine(QWidget* parent = nullptr);

    // Shows text at once, in place of anything shown before (a result included).
    void showHint(const QString& text);
    // The outcome of what the doctor just did ("报告已导出为PDF文件：…"): it stays until the
    // doctor's next click or key press, or kResultHoldMs, and the hints of the controls under the
    // mouse do not replace it meanwhile (the mouse usually rests on the button that did it).
    void showResult(const QString& text);
    // The hint of the control under the mouse: shown unless a result is held.
    void showHoverHint(const QString& text);
    bool holdsResult() const;
    int rewriteCount() const { return m_rewrites; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setLine(const QString& text);
    void releaseResult();

    QTimer* m_holdTimer;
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
