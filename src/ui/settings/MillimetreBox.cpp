/*
 * A spin box whose value lives only in its text: validate accepts any input, both arrows always
 * stay enabled, and each step rewrites the text through steppedMillimetreText, while every text
 * change is passed on as textChanged.
 */
#include "ui/settings/MillimetreBox.h"

#include "settings/LogoNumbers.h"

#include <QLineEdit>

namespace tavrik {

MillimetreBox::MillimetreBox(QWidget* parent) : QAbstractSpinBox(parent)
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    connect(lineEdit(), &QLineEdit::textChanged, this, &MillimetreBox::textChanged);
}

void MillimetreBox::setText(const QString& text)
{
    lineEdit()->setText(text);
}

void MillimetreBox::stepBy(int steps)
{
    // One step is 0.1, so three steps up add 0.3 and two steps down take 0.2 from whatever the
    // text holds.
    setText(steppedMillimetreText(text(), 0.1 * steps));
}

QAbstractSpinBox::StepEnabled MillimetreBox::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State MillimetreBox::validate(QString&, int&) const
{
    return QValidator::Acceptable;
}

} // namespace tavrik
