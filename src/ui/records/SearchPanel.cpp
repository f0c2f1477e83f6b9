/*
 * Builds the record page's search form and runs a RecordSearch from it. The five line edits,
 * together with the scope held only as the keyword caption's text, become SearchCriteria. Hits
 * stream into SearchResultModel through hitsFound, and finished restores the button captions and
 * reports rows that could not be read. The clear button's caption doubles as state: while it reads
 * "停止搜索", a click asks the search to stop instead of emptying the list. setLibrary hands the
 * library to the search, the model and the tree-reset watch. Tree resets and node removals keep
 * the hits in step with the library.
 */
#include "ui/records/SearchPanel.h"

#include "store/LibraryDamage.h"
#include "store/ReportLibrary.h"
#include "ui/records/RecordTreeView.h"
#include "ui/records/SearchPanelGeometry.h"
#include "ui/records/SearchResultModel.h"
#include "ui/window/CaptionLabel.h"
#include "ui/window/HintLine.h"
#include "ui/window/WidgetEvents.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

namespace tavrik {

namespace {

// clearOrStop compares the clear button's text with these constants, so the captions shown must be
// exactly these strings.
const QString kSearchCaption = QStringLiteral("搜索");
const QString kSearchingCaption = QStringLiteral("正搜索中…");
const QString kClearCaption = QStringLiteral("清空");
const QString kStopCaption = QStringLiteral("停止搜索");

const QString kNameHint = QStringLiteral("双击搜索内容输入框可清空其文字。");
const QString kSpinnerHint =
    QStringLiteral("单击调节钮可使关键字搜索范围在全部项目、诊断内容、描述内容之间切换。");
const QString kSearchHint = QStringLiteral("搜索符合上述条件的超声报告单。");
const QString kClearHint = QStringLiteral("清空搜索列表框中的搜索结果。");

// Hints that name the scope, in the order all items, impression, findings (SearchScope).
constexpr const char16_t* kKeywordCaptionHints[] = {
    u"当前搜索范围为全部项目，可点击调节钮切换搜索范围。",
    u"当前搜索范围为诊断内容，可点击调节钮切换搜索范围。",
    u"当前搜索范围为描述内容，可点击调节钮切换搜索范围。",
};
// scopeHint indexes each of the four hint arrays by int(SearchScope), so all four must keep the
// same three-entry order.
constexpr const char16_t* kKeywordFieldHints[] = {
    u"搜索范围为全部项目，双击搜索内容输入框可清空其文字。",
    u"搜索范围为诊断内容，双击搜索内容输入框可清空其文字。",
    u"搜索范围为描述内容，双击搜索内容输入框可清空其文字。",
};
constexpr const char16_t* kExclusionCaptionHints[] = {
    u"搜索不含有后面关键字的报告单，当前搜索范围为全部项目。",
    u"搜索不含有后面关键字的报告单，当前搜索范围为诊断内容。",
    u"搜索不含有后面关键字的报告单，当前搜索范围为描述内容。",
};
constexpr const char16_t* kExclusionFieldHints[] = {
    u"当前搜索范围为全部项目，双击搜索内容输入框可清空其文字。",
    u"当前搜索范围为诊断内容，双击搜索内容输入框可清空其文字。",
    u"当前搜索范围为描述内容，双击搜索内容输入框可清空其文字。",
};

} // namespace

SearchPanel::SearchPanel(AppContext& context, HintLine* hintLine, QWidget* parent)
    : QWidget(parent), m_context(context), m_hintLine(hintLine), m_search(context.prompts)
{
    createFields();
    createButtonsAndList();
    attachHints();
    // The result model is created in createButtonsAndList, so these connections must come after
    // it.
    connect(&m_search, &RecordSearch::hitsFound, m_results, &SearchResultModel::append);
    connect(&m_search, &RecordSearch::finished, this, &SearchPanel::onFinished);
}

SearchPanel::~SearchPanel() = default;

void SearchPanel::createFields()
{
    const SearchPanelGeometry& g = searchPanelGeometry(m_context.layout);
    struct FieldPlace
    {
        Field field;
        QString caption;
        QRect captionRect;
        QRect fieldRect;
    };
    // m_captions and m_fields are indexed by Field. The keyword caption starts on the all-items
    // scope, and the exclusion caption's wording depends on the layout.
    const FieldPlace places[] = {
        {NameField, QStringLiteral("患者姓名"), g.nameCaption, g.nameField},
        {ReferringField, QStringLiteral("送检医师"), g.referringCaption, g.referringField},
        {ExaminingField, QStringLiteral("检查医师"), g.examiningCaption, g.examiningField},
        {KeywordField, scopeCaption(SearchScope::AllItems), g.keywordCaption, g.keywordField},
        {ExclusionField, QString::fromUtf16(g.exclusionText), g.exclusionCaption, g.exclusionField},
    };
    for (const FieldPlace& place : places) {
        m_captions[place.field] = makeCaption(place.caption, place.captionRect, this);
        auto* box = new QLineEdit(this);
        box->setGeometry(place.fieldRect);
        // Each box gets the same name as its caption.
        nameControl(box, place.caption);
        // A double click empties the field.
        onMouse(box, QEvent::MouseButtonDblClick, Qt::LeftButton,
                [box](const QMouseEvent&) { box->clear(); });
        m_fields[place.field] = box;
    }
    m_keywordCaption = m_captions[KeywordField];
    m_exclusionCaption = m_captions[ExclusionField];
    // The spinner is placed beside the keyword caption, whose label must exist before stepScope
    // reads it.
    createScopeSpinner(g.scopeSpinner);
}

// Two stacked arrows, like an up-down control.
void SearchPanel::createScopeSpinner(const QRect& rect)
{
    m_scopeSpinner = new QWidget(this);
    m_scopeSpinner->setGeometry(rect);
    nameControl(m_scopeSpinner, QStringLiteral("搜索范围调节钮"));
    // With an odd height the down arrow takes the extra pixel: a height of 23 gives 11 pixels up
    // and 12 down.
    const int half = rect.height() / 2;
    m_scopeUp = new QToolButton(m_scopeSpinner);
    m_scopeUp->setArrowType(Qt::UpArrow);
    m_scopeUp->setGeometry(0, 0, rect.width(), half);
    nameControl(m_scopeUp, QStringLiteral("搜索范围上调"));
    m_scopeDown = new QToolButton(m_scopeSpinner);
    m_scopeDown->setArrowType(Qt::DownArrow);
    m_scopeDown->setGeometry(0, half, rect.width(), rect.height() - half);
    nameControl(m_scopeDown, QStringLiteral("搜索范围下调"));
    // NoFocus arrows do not take the keyboard focus when clicked.
    for (QToolButton* arrow : {m_scopeUp, m_scopeDown})
        arrow->setFocusPolicy(Qt::NoFocus);
    connect(m_scopeUp, &QToolButton::clicked, this, [this] { stepScope(true); });
    connect(m_scopeDown, &QToolButton::clicked, this, [this] { stepScope(false); });
}

void SearchPanel::createButtonsAndList()
{
    const SearchPanelGeometry& g = searchPanelGeometry(m_context.layout);
    m_searchButton = new QPushButton(kSearchCaption, this);
    m_searchButton->setGeometry(g.searchButton);
    nameControl(m_searchButton, kSearchCaption);
    m_clearButton = new QPushButton(kClearCaption, this);
    m_clearButton->setGeometry(g.clearButton);
    nameControl(m_clearButton, kClearCaption);
    connect(m_searchButton, &QPushButton::clicked, this, &SearchPanel::runSearch);
    connect(m_clearButton, &QPushButton::clicked, this, &SearchPanel::clearOrStop);

    // The icons are the record tree's own, so hits show the same pictures as the tree.
    m_results = new SearchResultModel(RecordTreeView::iconPictures(), this);
    m_resultList = new QTreeView(this);
    m_resultList->setGeometry(g.resultList);
    m_resultList->setModel(m_results);
    m_resultList->setRootIsDecorated(false);
    m_resultList->setUniformRowHeights(true);
    m_resultList->setItemsExpandable(false);
    m_resultList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_resultList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_resultList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_resultList->setIconSize(QSize(16, 16));
    // The first three columns get 22%, 10% and 45%, and the last column stretches over the rest.
    // With the compact width of 460 that is 101, 46 and 207 pixels after integer division.
    const int width = g.resultList.width();
    m_resultList->setColumnWidth(SearchResultModel::NameColumn, width * 22 / 100);
    m_resultList->setColumnWidth(SearchResultModel::SexColumn, width * 10 / 100);
    m_resultList->setColumnWidth(SearchResultModel::PathColumn, width * 45 / 100);
    m_resultList->header()->setStretchLastSection(true);
    nameControl(m_resultList, QStringLiteral("搜索结果"));
    connect(m_resultList, &QTreeView::clicked, this, &SearchPanel::openHit);

    // Hidden until showUnreadable is given a positive count.
    m_unreadableNotice = new QLabel(this);
    m_unreadableNotice->setWordWrap(true);
    m_unreadableNotice->setStyleSheet(QStringLiteral("color: #c00000; background: #fff4d0;"));
    m_unreadableNotice->hide();
}

// Hits missing without a word would let the doctor believe a patient's earlier examinations do
// not exist: the list makes room for the notice below it, and the hint line says it too.
void SearchPanel::showUnreadable(int rows)
{
    // The list's full rectangle is taken from the geometry on every call, so repeated calls never
    // shrink it twice.
    const QRect list = searchPanelGeometry(m_context.layout).resultList;
    if (rows <= 0) {
        m_unreadableNotice->hide();
        m_resultList->setGeometry(list);
        return;
    }
    const QString text = unreadableRowsText(rows);
    // Room for two wrapped lines plus 4 pixels; a font height of 17 gives 38.
    const int height = 2 * m_unreadableNotice->fontMetrics().height() + 4;
    m_resultList->setGeometry(list.adjusted(0, 0, 0, -height));
    // bottom() is y + height − 1, so the notice ends where the full list ended. In the compact
    // layout the list spans y 54 to 311, so the notice starts at 274 and the list keeps 220
    // pixels.
    m_unreadableNotice->setGeometry(list.x(), list.bottom() + 1 - height, list.width(), height);
    m_unreadableNotice->setText(text);
    nameControl(m_unreadableNotice, text);
    m_unreadableNotice->show();
    // The hint line is optional.
    if (m_hintLine)
        m_hintLine->showResult(text);
}

// The current scope's hint; with a caption naming no scope the line keeps what it shows.
QString SearchPanel::scopeHint(const char16_t* const* texts) const
{
    // The caption text is the only record of the current scope.
    const std::optional<SearchScope> scope = scopeOfCaption(m_keywordCaption->text());
    if (!scope)
        return m_hintLine ? m_hintLine->text() : QString();
    return QString::fromUtf16(texts[int(*scope)]);
}

void SearchPanel::attachHints()
{
    // Without a hint line, no control gets a hint.
    if (!m_hintLine)
        return;
    // The panel's background and the result viewport get an empty hint.
    attachHint(this, m_hintLine, QString());
    for (Field field : {NameField, ReferringField, ExaminingField}) {
        attachHint(m_captions[field], m_hintLine, kNameHint);
        attachHint(m_fields[field], m_hintLine, kNameHint);
    }
    // Lambdas, so each hint follows the scope at hover time.
    attachHint(m_keywordCaption, m_hintLine, [this] { return scopeHint(kKeywordCaptionHints); });
    attachHint(m_fields[KeywordField], m_hintLine, [this] { return scopeHint(kKeywordFieldHints); });
    attachHint(m_exclusionCaption, m_hintLine, [this] { return scopeHint(kExclusionCaptionHints); });
    attachHint(m_fields[ExclusionField], m_hintLine, [this] { return scopeHint(kExclusionFieldHints); });
    for (QWidget* spinner :
         {m_scopeSpinner, static_cast<QWidget*>(m_scopeUp), static_cast<QWidget*>(m_scopeDown)})
        attachHint(spinner, m_hintLine, kSpinnerHint);
    attachHint(m_searchButton, m_hintLine, kSearchHint);
    attachHint(m_clearButton, m_hintLine, kClearHint);
    // The viewport, not the tree view, receives the mouse over the rows.
    attachHint(m_resultList->viewport(), m_hintLine, QString());
    attachHint(m_unreadableNotice, m_hintLine, [this] { return m_unreadableNotice->text(); });
}

void SearchPanel::setLibrary(ReportLibrary* library)
{
    // Drops the old library's tree connection, so a reset of that tree no longer clears this list.
    disconnect(m_treeReset);
    m_library = library;
    m_search.setLibrary(library);
    m_results->setLibrary(library);
    showUnreadable(0);
    if (library)
        m_treeReset =
            connect(&library->tree(), &QAbstractItemModel::modelReset, this, &SearchPanel::onTreeReset);
}

// Another database was opened (or the same one again): the hits name nodes of the old tree.
void SearchPanel::onTreeReset()
{
    // The hits hold node indices of the old tree, so the search is stopped and the list emptied.
    m_search.requestStop();
    m_results->clear();
    showUnreadable(0);
}

void SearchPanel::runSearch()
{
    // A caption that names no scope searches all items.
    const SearchScope scope = scopeOfCaption(m_keywordCaption->text()).value_or(SearchScope::AllItems);
    const SearchCriteria criteria = SearchCriteria::fromFields(
        m_fields[NameField]->text(), m_fields[ReferringField]->text(), m_fields[ExaminingField]->text(),
        m_fields[KeywordField]->text(), m_fields[ExclusionField]->text(), scope);
    switch (m_search.start(criteria)) {
    case RecordSearch::Start::Started:
        showCaption(m_searchButton, kSearchingCaption);
        showCaption(m_clearButton, kStopCaption);
        // The list is emptied only when a search really starts, so a refused search keeps the
        // previous hits.
        m_results->clear();
        showUnreadable(0);
        break;
    case RecordSearch::Start::NothingToSearch:
        showCaption(m_searchButton, kSearchCaption);
        break;
    case RecordSearch::Start::ExclusionOverlaps:
        // Only the exclusion word is cleared; the other fields stay as typed.
        m_fields[ExclusionField]->clear();
        break;
    case RecordSearch::Start::Busy:
    case RecordSearch::Start::NoLibrary:
        break;
    }
}

void SearchPanel::onFinished()
{
    showCaption(m_searchButton, kSearchCaption);
    showCaption(m_clearButton, kClearCaption);
    // The notice and the hint report the rows this search could not read; zero hides the notice.
    showUnreadable(m_search.unreadableRows());
}

void SearchPanel::clearOrStop()
{
    // Any other caption, such as during a caption change, makes a click do nothing.
    if (m_clearButton->text() == kClearCaption) {
        m_results->clear();
        showUnreadable(0);
    } else if (m_clearButton->text() == kStopCaption) {
        m_search.requestStop();
    }
}

void SearchPanel::stepScope(bool up)
{
    const QString next = stepScopeCaption(m_keywordCaption->text(), up);
    m_keywordCaption->setText(next);
    // The keyword box is named after the caption beside it.
    m_fields[KeywordField]->setAccessibleName(next);
}

void SearchPanel::openHit(const QModelIndex& index)
{
    const QVariant node = m_results->data(index, SearchResultModel::NodeRole);
    // An unfilled hit has no valid node, so no signal is sent for it.
    if (node.isValid())
        Q_EMIT hitChosen(node.toInt());
}

void SearchPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs after the base handler so the focus lands once the panel is shown.
    m_resultList->setFocus(Qt::OtherFocusReason);
}

void SearchPanel::nodesRemoved(int first, int count)
{
    // The model drops and renumbers its rows first; then the running search is told of the
    // removal.
    m_results->removeNodes(first, count);
    m_search.nodesRemoved();
}

} // namespace tavrik
