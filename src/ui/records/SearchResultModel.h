#pragma once

#include "store/RecordSearch.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>

namespace tavrik {

// The rows of the search result list: name (or a year's or month's caption) with its icon, sex,
// path and running number. Each row carries the node index of its hit.
class SearchResultModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        NameColumn,
        SexColumn,
        PathColumn,
        NumberColumn,
        ColumnCount
    };
    static constexpr int NodeRole = Qt::UserRole + 1;

    // pictures: the eight record tree pictures, indexed like the stored icons.
    explicit SearchResultModel(QList<QIcon> pictures, QObject* parent = nullptr);

    void clear();
    void append(const QList<SearchHit>& hits);
    // Nodes first..first + count - 1 were deleted: their rows go, later rows follow the renumbering.
    void removeNodes(int first, int count);
    const QList<SearchHit>& hits() const { return m_hits; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<QIcon> m_pictures;
    QList<SearchHit> m_hits;
};

} // namespace tavrik
