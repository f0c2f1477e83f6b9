/*
 * Builds the "图片列表" group box from the layout's geometry, then mirrors the PictureList model in a
 * PictureListView. entryAdded appends one item, and entriesRemoved rebuilds every item so that row
 * i stays entry i. The buttons, the context-menu table and double clicks send commands back to the
 * model, and moves first ask for a patient name through a modal PatientFolderDialog. The
 * constructor's order matters: the view must exist before createMenu and connectControls use it,
 * and rebuild then shows the entries already in the list.
 */
#include "ui/pictures/PicturePanel.h"

#include "app/PictureFile.h"
#include "capture/PictureList.h"
#include "ui/pictures/PatientFolderDialog.h"
#include "ui/pictures/PictureListView.h"
#include "ui/pictures/PicturePanelGeometry.h"
#include "ui/pictures/PictureViewer.h"
#include "ui/window/HintLine.h"

#include <QMenu>
#include <QPushButton>

namespace tavrik {

namespace {

const QString kSelectionHint =
    QStringLiteral("图片列表中的图片可以直接拖放到诊断图片框中。双击图片列表框中某图片，可展开查看该图片。");

// Index i of kButtons matches Button value i and geometry rect i.
struct ButtonText
{
    const char16_t* caption;
    const char16_t* hint;
};

constexpr ButtonText kButtons[] = {
    {u"清空不删除图片",
     u"点击<清空不删除图片>按钮可清空图片列表项目但不删除桌面<超声检查图片>文件夹中的相应图片文件。"},
    {u"清空且删除图片",
     u"点击<清空且删除图片>按钮可清空图片列表项目同时删除桌面<超声检查图片>文件夹中的相应图片文件。"},
    {u"移至患者文件夹", u"如不能及时发报告，点击<移至患者文件夹>按钮可把列表图片移至桌面<超声检查图片>"
                        u"文件夹内指定患者文件夹中。"},
};

// The commands of "图片列表右键", acting on the selected item k; a null caption is the separator.
struct MenuCommand
{
    const char16_t* caption;
    void (*run)(PicturePanel& panel, PictureList& list, int k);
};

// For a current row k = 2 in a list of 5 entries, the first command moves entries 0 to 2, and the
// second moves entries 2 to 4.
const MenuCommand kMenuCommands[] = {
    {u"此图及之前图片移至患者文件夹",
     [](PicturePanel& panel, PictureList&, int k) { panel.moveToPatientFolder(0, k); }},
    {u"此图及之后图片移至患者文件夹",
     [](PicturePanel& panel, PictureList& list, int k) { panel.moveToPatientFolder(k, list.count() - 1); }},
    {nullptr, nullptr},
    {u"删此项不删文件",
     [](PicturePanel&, PictureList& list, int k) { list.removeEntry(k, PictureFileAction::KeepFile); }},
    {u"删此项且删文件",
     [](PicturePanel&, PictureList& list, int k) { list.removeEntry(k, PictureFileAction::DeleteFile); }},
    {u"删此项及之前项不删文件",
     [](PicturePanel&, PictureList& list, int k) { list.removeThrough(k, PictureFileAction::KeepFile); }},
    {u"删此项及之前项且删文件",
     [](PicturePanel&, PictureList& list, int k) { list.removeThrough(k, PictureFileAction::DeleteFile); }},
};

} // namespace

PicturePanel::PicturePanel(PictureList& list, Prompts& prompts, HintLine* hintLine, LayoutKind layout,
                           QWidget* parent)
    : QGroupBox(QStringLiteral("图片列表"), parent), m_list(list), m_prompts(prompts), m_hintLine(hintLine)
{
    const PicturePanelGeometry& g = picturePanelGeometry(layout);
    setGeometry(g.panel);
    nameControl(this, title());
    attachHint(this, hintLine, QString());
    m_view = new PictureListView(list.thumbnailSize(), this);
    m_view->setGeometry(g.list);
    nameControl(m_view, title());
    // m_buttons, kButtons and the geometry's buttons all have three elements, so the loop covers
    // each button once.
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        m_buttons[i] = new QPushButton(QString::fromUtf16(kButtons[i].caption), this);
        m_buttons[i]->setGeometry(g.buttons[i]);
        nameControl(m_buttons[i], m_buttons[i]->text());
        attachHint(m_buttons[i], hintLine, QString::fromUtf16(kButtons[i].hint));
    }
    createMenu();
    connectControls();
    rebuild();
}

void PicturePanel::createMenu()
{
    m_menu = new QMenu(QStringLiteral("图片列表右键"), this);
    m_menu->setObjectName(m_menu->title());
    m_menu->setAccessibleName(m_menu->title());
    for (const MenuCommand& command : kMenuCommands) {
        if (!command.caption) {
            m_menu->addSeparator();
            continue;
        }
        // The function pointer is copied into the lambda. The row is read when the action fires,
        // not when the menu is built, and it is bounds-checked because the list may have changed
        // in between.
        const auto run = command.run;
        m_menu->addAction(QString::fromUtf16(command.caption), this, [this, run] {
            const int k = m_view->currentRow();
            if (k >= 0 && k < m_list.count())
                run(*this, m_list, k);
        });
    }
}

void PicturePanel::connectControls()
{
    connect(&m_list, &PictureList::entryAdded, this, &PicturePanel::appendItem);
    connect(&m_list, &PictureList::entriesRemoved, this, &PicturePanel::rebuild);
    connect(&m_list, &PictureList::grabNotFiled, this,
            [this] { m_hintLine->showHint(PictureList::notFiledHint()); });
    // The row becomes -1 when the view is cleared, for example by rebuild; no hint is shown then.
    connect(m_view, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            m_hintLine->showHint(kSelectionHint);
    });
    connect(m_view, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { viewPicture(m_view->row(item)); });
    connect(m_view, &QWidget::customContextMenuRequested, this, &PicturePanel::popupMenu);
    connect(m_buttons[ClearKeepFilesButton], &QPushButton::clicked, this,
            [this] { m_list.clear(PictureFileAction::KeepFile); });
    connect(m_buttons[ClearDeleteFilesButton], &QPushButton::clicked, this,
            [this] { m_list.clear(PictureFileAction::DeleteFile); });
    connect(m_buttons[MoveButton], &QPushButton::clicked, this, [this] {
        // With an empty list, no patient dialog opens.
        if (m_list.count() > 0)
            moveToPatientFolder(0, m_list.count() - 1);
    });
}

// Removals rebuild the whole view from the remaining entries: item i shows entry i.
void PicturePanel::rebuild()
{
    // Clearing the view and appending every entry keeps the rows aligned with the model after any
    // removal. Each append also scrolls, so the view ends at the last item.
    m_view->clear();
    for (int i = 0; i < m_list.count(); ++i)
        appendItem(i);
}

void PicturePanel::appendItem(int index)
{
    auto* item =
        new QListWidgetItem(QIcon(QPixmap::fromImage(m_list.thumbnail(index))), m_list.caption(index));
    // This path is what PictureListView::mimeData puts into a drag and what viewPicture rereads.
    item->setData(Qt::UserRole, m_list.entryPath(index));
    m_view->addItem(item);
    m_view->scrollToItem(item);
}

void PicturePanel::popupMenu(QPoint position)
{
    // The menu commands act on the current row, so without one the menu is not shown.
    if (m_view->currentRow() < 0)
        return;
    // customContextMenuRequested reports viewport coordinates, hence the mapping from the viewport
    // rather than the view.
    m_menu->popup(m_view->viewport()->mapToGlobal(position));
    m_view->setFocus(Qt::PopupFocusReason);
}

PictureViewer* PicturePanel::viewer() const
{
    return m_viewer;
}

void PicturePanel::viewPicture(int index)
{
    // Out-of-range indices are ignored.
    if (index < 0 || index >= m_list.count())
        return;
    // A file changed or cut short since its grab (by a copy elsewhere) is refused, not shown.
    const LoadedPicture loaded = readPictureFile(m_list.entryPath(index));
    if (loaded.fault != PictureFault::None) {
        m_hintLine->showHint(pictureFaultHint(loaded.fault, m_list.entryPath(index)));
        return;
    }
    // The viewer deletes itself on close and QPointer then reads null, so a closed viewer is
    // created anew and an open one is reused.
    if (!m_viewer)
        m_viewer = new PictureViewer(window());
    m_viewer->showPicture(loaded.image);
}

void PicturePanel::moveToPatientFolder(int first, int last)
{
    // The dialog lives on the stack for its modal run; a rejected dialog moves nothing.
    PatientFolderDialog dialog(m_prompts, this);
    if (dialog.exec() == QDialog::Accepted)
        m_list.moveToPatientFolder(dialog.patientName(), first, last);
}

} // namespace tavrik
