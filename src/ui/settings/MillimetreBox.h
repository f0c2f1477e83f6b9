#pragma once

#include <QAbstractSpinBox>

namespace tavrik {

// A number box in millimetres with a spinner: free text (anything may be typed; what is no
// number counts as 0), the spinner adds or takes 0.1 per step, no lower or upper limit.
class MillimetreBox : public QAbstractSpinBox
{
    Q_OBJECT
public:
    explicit MillimetreBox(QWidget* parent = nullptr);

    void setText(const QString& text);
    void stepBy(int steps) override;

Q_SIGNALS:
    // Typed or set: every change of the text.
    void textChanged(const QString& text);

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& position) const override;
};

} // namespace tavrik
