#pragma once

#include "store/RecordSearch.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>

#include <memory>

namespace tavrik {

// The rows of the search result list: name (or a year's or month's caption) with its icon, sex,
// path and running number. Each row carries the node index of its hit. Hits the index decided
// alone are read from the library only when a line of theirs is asked for (the lines shown).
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

    // The library the hits are read from (not owned); empties the list.
    void setLibrary(ReportLibrary* library);
    void clear();
    void append(const QList<SearchHit>& hits);
    // Nodes first..first + count - 1 were deleted: their rows go, later rows follow the renumbering.
    void removeNodes(int first, int count);
    // Every hit, each read in full (tests).
    const QList<SearchHit>& hits() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const SearchHit& filled(int row) const;

    QList<QIcon> m_pictures;
    ReportLibrary* m_library = nullptr;
    std::unique_ptr<SearchHitReader> m_reader;
    mutable QList<SearchHit> m_hits;
};

} // namespace tavrik
