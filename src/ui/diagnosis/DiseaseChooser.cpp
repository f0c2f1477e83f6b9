/*
 * A floating framed check list that mirrors the OrganSelection's disease state for one organ and
 * sends every change back to it. showFor rebuilds the list for an organ with signals blocked, then
 * syncChecks copies each line's tick from the selection. A user toggle goes through onItemChanged
 * to the selection, whose organChanged signal resyncs the list while the chooser is shown for that
 * organ. The two buttons only call the selection, and the panel hides itself when the selection
 * reports chooserClosed.
 */
#include "ui/diagnosis/DiseaseChooser.h"

#include "templates/OrganSelection.h"
#include "ui/window/HintLine.h"
#include "ui/diagnosis/QuickTemplateGeometry.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace tavrik {

DiseaseChooser::DiseaseChooser(OrganSelection& selection, LayoutKind layout, HintLine* hintLine,
                               QWidget* parent)
    : QFrame(parent), m_selection(selection), m_layout(layout)
{
    const QuickTemplateGeometry& geometry = quickTemplateGeometry(layout);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    // Only the size is set here; the position is set later by showFor's move.
    resize(geometry.chooser);
    nameControl(this, QStringLiteral("疾病选择"));

    m_list = new QListWidget(this);
    m_list->setGeometry(geometry.chooserList);
    nameControl(m_list, QStringLiteral("疾病列表"));

    m_clear = new QPushButton(QStringLiteral("清空所有项"), this);
    m_clear->setGeometry(geometry.clearButton);
    nameControl(m_clear, m_clear->text());

    m_confirm = new QPushButton(QStringLiteral("确认并退出"), this);
    m_confirm->setGeometry(geometry.confirmButton);
    nameControl(m_confirm, m_confirm->text());

    // None of the chooser's controls has a hint of its own.
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_list), m_list->viewport(),
                            static_cast<QWidget*>(m_clear), static_cast<QWidget*>(m_confirm)})
        attachHint(widget, hintLine, QString());

    connect(m_list, &QListWidget::itemChanged, this, &DiseaseChooser::onItemChanged);
    connect(m_clear, &QPushButton::clicked, this, [this] { m_selection.clearChooser(); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { m_selection.confirmChooser(); });
    // Changes to other organs are ignored, because the list holds only the current organ's
    // diseases while it is shown.
    connect(&m_selection, &OrganSelection::organChanged, this, [this](OrganId id) {
        if (m_selection.chooserShown() && id == m_selection.currentOrgan())
            syncChecks();
    });
    connect(&m_selection, &OrganSelection::chooserClosed, this, &QWidget::hide);
    hide();
}

void DiseaseChooser::showFor(OrganId id, const QPoint& position)
{
    {
        // Blocked so that adding items and setting them unchecked raise no itemChanged, which
        // would send a false diseaseCheckChanged for every new line.
        const QSignalBlocker blocker(m_list);
        m_list->clear();
        for (const QString& name : diseaseNames(id, m_layout)) {
            auto* item = new QListWidgetItem(name, m_list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    // The items were created unchecked, so the real ticks are copied in after the list is
    // complete.
    syncChecks();
    move(position);
    show();
    // Raised so that it lies above the sibling widgets of the page it floats over.
    raise();
}

void DiseaseChooser::syncChecks()
{
    // Blocked so that mirroring the selection does not feed back through onItemChanged into the
    // selection.
    const QSignalBlocker blocker(m_list);
    for (int row = 0; row < m_list->count(); ++row)
        m_list->item(row)->setCheckState(m_selection.chooserLineChecked(row + 1) ? Qt::Checked
                                                                                 : Qt::Unchecked);
}

void DiseaseChooser::onItemChanged(QListWidgetItem* item)
{
    m_selection.diseaseCheckChanged(m_list->row(item) + 1, item->checkState() == Qt::Checked);
}

} // namespace tavrik
