/*
 * Creates the organ and effusion check boxes of one layout and keeps them bound both ways to the
 * OrganSelection. Each box is placed on the page the pageOf callback returns. A left click
 * forwards the tick to the selection, and a right press on a box with a disease list asks the
 * selection to open the chooser. The selection's organChanged and effusionStateChanged signals
 * then set each box's tick and caption colour with its signals blocked.
 */
#include "ui/diagnosis/OrganBoxes.h"

#include "templates/OrganSelection.h"
#include "ui/window/HintLine.h"
#include "ui/diagnosis/OrganCheckBox.h"
#include "ui/diagnosis/QuickTemplateGeometry.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace tavrik {

namespace {

const char kOrganHint[] = "器官正常单击勾选；器官异常右击弹出疾病列表框，勾选疾病项后点击确定并退出。";

// Boxes without a disease list say what their tick means instead.
struct OwnHint
{
    const char* enumerator;
    const char* hint;
};
// Entries are matched by enumerator name; any entry not listed here gets the shared organ hint.
const OwnHint kOwnHints[] = {
    {"Ovulation", "勾选择测排卵选择框后描述双侧卵巢情况，故不用再勾选左右附件选择框。"},
    {"PleuralEffusion", "有胸腔积液直接勾选。"},
    {"Ascites", "有腹腔积液直接勾选。"},
};

int boxIndex(Effusion which)
{
    // The effusion boxes come after the organs in m_boxes: the pleural box at index kOrganCount,
    // the other at kOrganCount + 1.
    return kOrganCount + (which == Effusion::PleuralEffusion ? 0 : 1);
}

void paintText(QCheckBox* box, BoxColour colour)
{
    // Both text roles are set; OrganCheckBox paints its caption with WindowText.
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, boxRgb(colour));
    palette.setColor(QPalette::ButtonText, boxRgb(colour));
    box->setPalette(palette);
}

} // namespace

QString organHint()
{
    return QString::fromUtf8(kOrganHint);
}

QString organBoxHint(const OrganEntry& entry)
{
    for (const OwnHint& own : kOwnHints) {
        if (entry.enumerator == QLatin1String(own.enumerator))
            return QString::fromUtf8(own.hint);
    }
    return organHint();
}

OrganBoxes::OrganBoxes(OrganSelection& selection, LayoutKind layout, HintLine* hintLine,
                       const std::function<QWidget*(const OrganEntry&)>& pageOf, QObject* parent)
    : QObject(parent), m_selection(selection), m_layout(layout), m_hintLine(hintLine)
{
    const std::vector<OrganEntry>& boxes = quickBoxes();
    // Slot i receives the i-th quick box, so organBox (organ number minus 1) and boxIndex find a
    // box only if this order is organs by number, then the effusions.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        m_boxes[i] = createBox(boxes[i], pageOf(boxes[i]));

    // The handlers listen to clicked, which setChecked does not raise, so only user clicks reach
    // the selection; each box is then synced once to the selection's current state.
    for (OrganId id : allOrgans()) {
        connect(organBox(id), &QCheckBox::clicked, this,
                [this, id](bool checked) { m_selection.tickChanged(id, checked); });
        syncOrgan(id);
    }
    for (Effusion which : kEffusions) {
        connect(effusionBox(which), &QCheckBox::clicked, this,
                [this, which](bool checked) { m_selection.effusionChanged(which, checked); });
        syncEffusion(which);
    }
    connect(&m_selection, &OrganSelection::organChanged, this, &OrganBoxes::syncOrgan);
    connect(&m_selection, &OrganSelection::effusionStateChanged, this, &OrganBoxes::syncEffusion);
}

QCheckBox* OrganBoxes::effusionBox(Effusion which) const
{
    return m_boxes[boxIndex(which)];
}

QCheckBox* OrganBoxes::createBox(const OrganEntry& entry, QWidget* page)
{
    auto* box = new OrganCheckBox(entry.caption, page);
    box->setGeometry(boxRect(m_layout, entry));
    nameControl(box, entry.caption);
    attachHint(box, m_hintLine, organBoxHint(entry));
    // Only boxes with a disease list are filtered; right presses on the other boxes take their
    // normal course.
    if (entry.hasChooser)
        box->installEventFilter(this);
    return box;
}

// A right button press on an organ with a disease list opens the chooser, unless it is open.
bool OrganBoxes::eventFilter(QObject* watched, QEvent* event)
{
    // Double clicks are included so that a quick second right press also opens the chooser instead
    // of reaching the box.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
        return false;
    // A watched widget that is not an organ box falls through, and its press is handled normally.
    for (OrganId id : allOrgans()) {
        if (organBox(id) == watched) {
            m_selection.openChooser(id);
            // The press is consumed so the box neither ticks nor shows itself pressed.
            return true;
        }
    }
    return false;
}

void OrganBoxes::syncOrgan(OrganId id)
{
    QCheckBox* box = organBox(id);
    // Suppresses the box's toggled and state-change signals while it mirrors the selection.
    const QSignalBlocker blocker(box);
    box->setChecked(m_selection.ticked(id));
    paintText(box, m_selection.colour(id));
}

void OrganBoxes::syncEffusion(Effusion which)
{
    QCheckBox* box = effusionBox(which);
    const QSignalBlocker blocker(box);
    box->setChecked(m_selection.effusion(which));
    paintText(box, m_selection.effusionColour(which));
}

} // namespace tavrik
