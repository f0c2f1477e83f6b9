/*
 * Builds the quick-template area for the current layout and owns the OrganSelection that all its
 * children work on. The constructor builds either the compact controls (a group with a two-page
 * control whose tabs are hidden, turned by arrow buttons) or the large single page. Both paths
 * create the OrganBoxes and the four quick buttons. The DiseaseChooser is created last, on the
 * parent widget. The selection drives the display: chooserOpened runs placeChooser, which
 * positions and fills the chooser. The findings and impression buttons emit requests for the page
 * to act on the report. The remarks button emits text made from the selection.
 */
#include "ui/diagnosis/QuickTemplatePanel.h"

#include "templates/QuickRemarks.h"
#include "ui/diagnosis/DiagnosisLayout.h"
#include "ui/diagnosis/DiseaseChooser.h"
#include "ui/window/HintLine.h"
#include "ui/diagnosis/OrganBoxes.h"
#include "ui/diagnosis/QuickTemplateGeometry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace tavrik {

namespace {

struct QuickButtonText
{
    const char* caption;
    const char* hint;
};
const QuickButtonText kQuickButtons[] = {
    {"快速描述", "勾选完所有正常和异常选项后，快捷模板据此生成超声所见。"},
    {"快速结论", "勾选完所有正常和异常选项后，快捷模板据此生成超声提示。"},
    {"快速备注", "勾选完所有正常和异常选项后，快捷模板据此生成备注。"},
    {"清空选择", "清空快捷模板当前所有选项。"},
};

struct PageButtonText
{
    const char* name;
    const char* hint;
    Qt::ArrowType arrow;
    int fromPage;
    int toPage;
};
const PageButtonText kPageButtons[] = {
    {"下一页", "点击翻到下一页。", Qt::RightArrow, 0, 1},
    {"上一页", "点击回到上一页。", Qt::LeftArrow, 1, 0},
};

} // namespace

QuickTemplatePanel::QuickTemplatePanel(AppContext& context, HintLine* hintLine, QWidget* parent)
    : QWidget(parent), m_context(context), m_hintLine(hintLine)
{
    // The size comes from the diagnosis layout's quick group; both builders size their top control
    // from rect().
    resize(diagnosisLayout(context.layout).quickGroup.size());
    if (context.layout == LayoutKind::Compact)
        buildCompact();
    else
        buildLarge();

    // The chooser floats over the diagnosis page, above the box it belongs to.
    QWidget* chooserParent = parentWidget() ? parentWidget() : this;
    // With no parent widget the chooser falls back to this panel, and placeChooser then measures
    // from the panel's own origin.
    m_chooser = new DiseaseChooser(m_selection, context.layout, hintLine, chooserParent);
    connect(&m_selection, &OrganSelection::chooserOpened, this, &QuickTemplatePanel::placeChooser);
}

QuickTemplatePanel::~QuickTemplatePanel() = default;

QCheckBox* QuickTemplatePanel::organBox(OrganId id) const
{
    return m_boxes->organBox(id);
}

QCheckBox* QuickTemplatePanel::effusionBox(Effusion which) const
{
    return m_boxes->effusionBox(which);
}

void QuickTemplatePanel::clearSelection()
{
    m_selection.clearSelection();
}

void QuickTemplatePanel::buildCompact()
{
    const QuickTemplateGeometry& geometry = quickTemplateGeometry(LayoutKind::Compact);
    m_group = new QGroupBox(QStringLiteral("快捷"), this);
    // The group fills the whole panel.
    m_group->setGeometry(rect());
    nameControl(m_group, QStringLiteral("快捷"));
    attachHint(m_group, m_hintLine, QString());

    m_tabs = new QTabWidget(m_group);
    m_tabs->setGeometry(geometry.tabControl);
    // The pages are turned by the picture buttons; without tabs and pane frame a page fills the
    // whole control, so the fourth row (y 112 to 136) fits.
    m_tabs->tabBar()->hide();
    // Document mode drops the pane frame, so a page uses the full tab control.
    m_tabs->setDocumentMode(true);
    nameControl(m_tabs, QStringLiteral("小模板高级选择夹"));
    attachHint(m_tabs, m_hintLine, organHint());
    m_pages[0] = addTabPage(QStringLiteral("第一页"));
    m_pages[1] = addTabPage(QStringLiteral("第二页"));
    for (QWidget* page : m_pages)
        attachHint(page, m_hintLine, organHint());

    // Boxes go to page 1 or 2 by their compact page number, so m_pages must be filled before this
    // call.
    m_boxes = new OrganBoxes(
        m_selection, LayoutKind::Compact, m_hintLine,
        [this](const OrganEntry& entry) { return m_pages[entry.compact.page - 1]; }, this);
    buildPageButtons();
    buildQuickButtons(m_group);
}

void QuickTemplatePanel::buildLarge()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setGeometry(rect()); // the panel is the template tab control
    nameControl(m_tabs, QStringLiteral("模板选择夹"));
    attachHint(m_tabs->tabBar(), m_hintLine, organHint());
    m_pages[0] = addTabPage(QStringLiteral("快捷模板"));
    attachHint(m_pages[0], m_hintLine, QString());

    m_boxes = new OrganBoxes(
        m_selection, LayoutKind::Large, m_hintLine, [this](const OrganEntry&) { return m_pages[0]; }, this);
    buildQuickButtons(m_pages[0]);
}

QWidget* QuickTemplatePanel::addTabPage(const QString& caption)
{
    // Created without a parent; addTab reparents it into the tab control.
    auto* page = new QWidget;
    nameControl(page, caption);
    m_tabs->addTab(page, caption);
    return page;
}

void QuickTemplatePanel::buildQuickButtons(QWidget* parent)
{
    const QuickTemplateGeometry& geometry = quickTemplateGeometry(m_context.layout);
    // Index i matches both kQuickButtons and the QuickButton enum (FindingsButton is 0,
    // ClearButton is 3).
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(kQuickButtons[i].caption), parent);
        button->setGeometry(geometry.quickButtons[i]);
        // A click leaves the keyboard focus where it was (in the report texts), not on the button.
        button->setFocusPolicy(Qt::TabFocus);
        nameControl(button, button->text());
        attachHint(button, m_hintLine, QString::fromUtf8(kQuickButtons[i].hint));
        m_quickButtons[i] = button;
    }
    connect(m_quickButtons[FindingsButton], &QPushButton::clicked, this,
            &QuickTemplatePanel::findingsRequested);
    connect(m_quickButtons[ImpressionButton], &QPushButton::clicked, this,
            &QuickTemplatePanel::impressionRequested);
    // Remarks are built here from the selection. Findings and impression only emit a signal,
    // because the page merges them with the report's existing text.
    connect(m_quickButtons[RemarksButton], &QPushButton::clicked, this,
            [this] { emit remarksGenerated(quickRemarks(m_selection)); });
    connect(m_quickButtons[ClearButton], &QPushButton::clicked, this, &QuickTemplatePanel::clearSelection);
}

void QuickTemplatePanel::buildPageButtons()
{
    const QuickTemplateGeometry& geometry = quickTemplateGeometry(LayoutKind::Compact);
    // Button 0 sits on page 0 and turns to page 1; button 1 sits on page 1 and turns back. Both
    // use the same rectangle, each on its own page, so only one shows at a time.
    QToolButton* created[2] = {};
    for (int i = 0; i < 2; ++i) {
        const PageButtonText& text = kPageButtons[i];
        auto* button = new QToolButton(m_pages[text.fromPage]);
        button->setGeometry(geometry.pageButton);
        button->setArrowType(text.arrow);
        button->setAutoRaise(true);
        nameControl(button, QString::fromUtf8(text.name));
        attachHint(button, m_hintLine, QString::fromUtf8(text.hint));
        const int target = text.toPage;
        connect(button, &QToolButton::clicked, this, [this, target] { turnPage(target); });
        created[i] = button;
    }
    m_nextPage = created[0];
    m_previousPage = created[1];
}

// The page buttons do nothing while the chooser is shown: it belongs to a box of this page.
void QuickTemplatePanel::turnPage(int index)
{
    if (m_selection.chooserShown())
        return;
    m_tabs->setCurrentIndex(index);
}

void QuickTemplatePanel::placeChooser(OrganId id)
{
    const LayoutKind layout = m_context.layout;
    const QRect box = boxRect(layout, organEntry(id));
    // geometry() is in the parent's coordinates, which are the chooser's own coordinates when the
    // chooser is a child of the parent page. Compact example with the box at (24, 12): left =
    // panel.left + 6 + 24 − 10 and top = panel.top + 12 − 240 + 5, i.e. 223 above the panel's top.
    QRect panel = geometry();
    if (m_chooser->parentWidget() == this)
        panel.moveTopLeft(QPoint(0, 0));
    m_chooser->showFor(id, chooserPosition(layout, panel, box));
}

} // namespace tavrik
