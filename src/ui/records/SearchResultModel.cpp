/*
 * Table model over a list of SearchHits that reads each hit lazily. A hit appended by the search
 * may hold only what the index decided. The first data() request for its row has the
 * SearchHitReader read the rest from the library, writing into the mutable list. setLibrary
 * replaces the reader and empties the list, and removeNodes prunes the hits and tells the reader.
 * Views get four text columns, an icon on the name column, and the node through NodeRole.
 */
#include "ui/records/SearchResultModel.h"

namespace tavrik {

namespace {

// The order matches the Column enum.
constexpr const char16_t* kHeaders[SearchResultModel::ColumnCount] = {u"姓名", u"性别", u"路径", u"序号"};

} // namespace

SearchResultModel::SearchResultModel(QList<QIcon> pictures, QObject* parent)
    : QAbstractTableModel(parent), m_pictures(std::move(pictures))
{
}

void SearchResultModel::setLibrary(ReportLibrary* library)
{
    beginResetModel();
    m_hits.clear();
    m_library = library;
    // The reader is bound to the library; without a library there is no reader, and hits stay as
    // they came.
    m_reader = library ? std::make_unique<SearchHitReader>(*library) : nullptr;
    endResetModel();
}

void SearchResultModel::clear()
{
    // An already empty list sends no reset, so the view keeps its state.
    if (m_hits.isEmpty())
        return;
    beginResetModel();
    m_hits.clear();
    endResetModel();
}

void SearchResultModel::append(const QList<SearchHit>& hits)
{
    if (hits.isEmpty())
        return;
    const int first = int(m_hits.size());
    // With 3 rows and 2 new hits, rows 3 to 4 are inserted.
    beginInsertRows({}, first, first + int(hits.size()) - 1);
    m_hits += hits;
    endInsertRows();
}

void SearchResultModel::removeNodes(int first, int count)
{
    // A full reset rather than row removals, because the rows after the deleted range change their
    // contents too.
    beginResetModel();
    if (m_library)
        removeHitsOfNodes(m_hits, first, count, *m_library);
    else
        removeHitsOfNodes(m_hits, first, count);
    if (m_reader)
        m_reader->nodesRemoved();
    endResetModel();
}

const SearchHit& SearchResultModel::filled(int row) const
{
    // A const method writes the fill back through the mutable list, so each hit is read at most
    // once.
    SearchHit& hit = m_hits[row];
    if (!hit.filled() && m_reader)
        m_reader->fill(hit);
    return hit;
}

const QList<SearchHit>& SearchResultModel::hits() const
{
    // Fills every row, reading the library for each hit not yet filled.
    for (int row = 0; row < int(m_hits.size()); ++row)
        filled(row);
    return m_hits;
}

int SearchResultModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_hits.size());
}

int SearchResultModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SearchResultModel::data(const QModelIndex& index, int role) const
{
    // Row bound check, since rows may go away between index creation and use.
    if (!index.isValid() || index.row() >= m_hits.size())
        return {};
    const SearchHit& hit = filled(index.row());
    if (role == NodeRole)
        return hit.filled() ? QVariant(hit.node) : QVariant();
    if (role == Qt::DecorationRole && index.column() == NameColumn)
        return m_pictures.value(hit.icon());
    // Accessible text is the same as the displayed text.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case NameColumn:
        return hit.label;
    case SexColumn:
        return hit.sexText();
    case PathColumn:
        return hit.path;
    case NumberColumn:
        return hit.number;
    default:
        return {};
    }
}

QVariant SearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers within the four columns are given.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return QString::fromUtf16(kHeaders[section]);
}

} // namespace tavrik
