#pragma once

#include "app/AppContext.h"
#include "store/RecordSearch.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeView;

namespace tavrik {

class HintLine;
class ReportLibrary;
class SearchResultModel;

// The search panel of the record page: patient name, referring and examining doctor, a keyword
// whose caption names its scope (changed with the spinner beside it), an exclusion word, the
// buttons "搜索" and "清空", and the list of hits. The search runs in slices while the window
// stays responsive; "清空" reads "停止搜索" meanwhile. Clicking a hit asks the page to open it.
class SearchPanel : public QWidget
{
    Q_OBJECT
public:
    enum Field
    {
        NameField,
        ReferringField,
        ExaminingField,
        KeywordField,
        ExclusionField,
        FieldCount
    };

    SearchPanel(AppContext& context, HintLine* hintLine, QWidget* parent = nullptr);
    ~SearchPanel() override;

    // The library searched (not owned); a new library or a reloaded tree stops a running search
    // and empties the list.
    void setLibrary(ReportLibrary* library);

    // "搜索": starts a search with the five fields and the scope the keyword caption names.
    void runSearch();
    // "清空": empties the list, or while searching asks the search to stop.
    void clearOrStop();
    // The spinner: the keyword caption moves to the next scope up or down.
    void stepScope(bool up);
    // A click on a result row: the page opens its node.
    void openHit(const QModelIndex& index);

    // Nodes deleted meanwhile: their hits go and the later ones follow the renumbering.
    void nodesRemoved(int first, int count);

    QLineEdit* field(Field which) const { return m_fields[which]; }
    QLabel* keywordCaption() const { return m_keywordCaption; }
    QLabel* exclusionCaption() const { return m_exclusionCaption; }
    QToolButton* scopeUpButton() const { return m_scopeUp; }
    QToolButton* scopeDownButton() const { return m_scopeDown; }
    QPushButton* searchButton() const { return m_searchButton; }
    QPushButton* clearButton() const { return m_clearButton; }
    QTreeView* resultList() const { return m_resultList; }
    // Below the list after a search that met rows it could not read; hidden otherwise.
    QLabel* unreadableNotice() const { return m_unreadableNotice; }
    SearchResultModel* results() const { return m_results; }
    RecordSearch& search() { return m_search; }

Q_SIGNALS:
    void hitChosen(int node);

protected:
    // Showing the record page puts the keyboard focus in the result list.
    void showEvent(QShowEvent* event) override;

private:
    void createFields();
    void createScopeSpinner(const QRect& rect);
    void createButtonsAndList();
    void attachHints();
    QString scopeHint(const char16_t* const* texts) const;
    void onFinished();
    void showUnreadable(int rows);
    void onTreeReset();

    AppContext& m_context;
    HintLine* m_hintLine;
    ReportLibrary* m_library = nullptr;
    QMetaObject::Connection m_treeReset;
    RecordSearch m_search;
    std::array<QLineEdit*, FieldCount> m_fields{};
    std::array<QLabel*, FieldCount> m_captions{};
    QLabel* m_keywordCaption = nullptr;
    QLabel* m_exclusionCaption = nullptr;
    QWidget* m_scopeSpinner = nullptr;
    QToolButton* m_scopeUp = nullptr;
    QToolButton* m_scopeDown = nullptr;
    QPushButton* m_searchButton = nullptr;
    QPushButton* m_clearButton = nullptr;
    QTreeView* m_resultList = nullptr;
    QLabel* m_unreadableNotice = nullptr;
    SearchResultModel* m_results = nullptr;
};

} // namespace tavrik
