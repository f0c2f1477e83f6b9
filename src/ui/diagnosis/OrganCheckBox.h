#pragma once

#include <QCheckBox>

namespace tavrik {

// A check box whose caption breaks into two short lines when it is wider than the box, so the
// compact layout's narrow organ boxes (48 x 24) still show "右腿血管" or "前列腺" in full.
// The whole box is the click target.
class OrganCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tavrik
