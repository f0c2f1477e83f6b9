#pragma once

#include "app/AppContext.h"
#include "templates/OrganCatalogue.h"
#include "templates/OrganSelection.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace tavrik {

class DiseaseChooser;
class HintLine;
class OrganBoxes;

// The quick templates of the diagnosis page: the organ boxes, the disease chooser and the four
// quick buttons. Compact: the group "快捷" with the two-page tab control "小模板高级选择夹";
// large: the template tab control whose page "快捷模板" holds all boxes. Owns the one
// OrganSelection of the window. The chooser is a child of the parent (diagnosis) page.
class QuickTemplatePanel : public QWidget
{
    Q_OBJECT
public:
    enum QuickButton
    {
        FindingsButton = 0,
        ImpressionButton,
        RemarksButton,
        ClearButton
    };

    QuickTemplatePanel(AppContext& context, HintLine* hintLine, QWidget* parent = nullptr);
    ~QuickTemplatePanel() override;

    OrganSelection& selection() { return m_selection; }
    const OrganSelection& selection() const { return m_selection; }

    QCheckBox* organBox(OrganId id) const;
    QCheckBox* effusionBox(Effusion which) const;
    DiseaseChooser* chooser() const { return m_chooser; }
    // "快速描述", "快速结论", "快速备注", "清空选择".
    QPushButton* quickButton(QuickButton which) const { return m_quickButtons[which]; }
    // Compact: "小模板高级选择夹"; large: the template tab control (later pages are added to it).
    QTabWidget* templateTabs() const { return m_tabs; }
    // Compact only: the picture buttons that turn to page 2 and back (null in the large layout).
    QToolButton* nextPageButton() const { return m_nextPage; }
    QToolButton* previousPageButton() const { return m_previousPage; }

public Q_SLOTS:
    // Resets the selection and the boxes and hides the chooser (also run by "新建" and after
    // saving a record).
    void clearSelection();

Q_SIGNALS:
    // "快速备注": the remarks box text is to be replaced by this text.
    void remarksGenerated(const QString& remarks);
    // "快速描述": append the generated findings.
    void findingsRequested();
    // "快速结论": append the generated impression.
    void impressionRequested();

private:
    void buildCompact();
    void buildLarge();
    QWidget* addTabPage(const QString& caption);
    void buildQuickButtons(QWidget* parent);
    void buildPageButtons();
    void turnPage(int index);
    void placeChooser(OrganId id);

    AppContext& m_context;
    HintLine* m_hintLine;
    OrganSelection m_selection;
    QGroupBox* m_group = nullptr;
    QTabWidget* m_tabs = nullptr;
    std::array<QWidget*, 2> m_pages{};
    QToolButton* m_nextPage = nullptr;
    QToolButton* m_previousPage = nullptr;
    std::array<QPushButton*, 4> m_quickButtons{};
    OrganBoxes* m_boxes = nullptr;
    DiseaseChooser* m_chooser = nullptr;
};

} // namespace tavrik
