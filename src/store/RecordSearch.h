#pragma once

#include "store/SearchCriteria.h"
#include "store/SearchIndex.h"
#include "store/Sqlite.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QTimer;

namespace tavrik {

class Prompts;
class ReportLibrary;
struct ScanColumn;

// One line of the result list. A hit the index decided alone knows only its row's key and its
// number until the list shows it (SearchHitReader fills in the rest).
struct SearchHit
{
    int node = -1;  // node index of the row found; -1 while only the key is known
    int number = 0; // running number, 1 for the first hit of a search
    bool examination = false;
    int sex = 0;    // "性别" code of an examination
    QString label;  // the patient name, or a year's or month's caption
    QString path;   // captions from the year down, each followed by "\"
    qint64 key = 0; // the row's hidden key

    bool filled() const { return node >= 0; }
    // Icon 0 male, 2 any other patient, 4 a year or month.
    int icon() const;
    // "男", "女" or empty (a year or month, or an unknown code).
    QString sexText() const;

    friend bool operator==(const SearchHit&, const SearchHit&) = default;
};

// Nodes first..first + count - 1 were removed and the later ones renumbered: hits of removed
// nodes go, later hits follow their renumbered nodes.
void removeHitsOfNodes(QList<SearchHit>& hits, int first, int count);
// The same after the library removed them: hits that know only their keys go when the key lies
// between those of the nodes now on either side of the removed ones.
void removeHitsOfNodes(QList<SearchHit>& hits, int first, int count, ReportLibrary& library);

// Path of a node: following "父项索引" up to the year, each caption followed by "\" in front of
// what was built, for example 2023年\5月\15—张三\. Years and months are looked up once and kept.
class NodePaths
{
public:
    explicit NodePaths(ReportLibrary& library) : m_library(library) {}
    QString pathOf(int node, int parentIndex, const QString& caption);
    QString pathOf(int node);
    void forget()
    {
        m_nodes.clear();
        m_paths.clear();
    }

private:
    struct Node
    {
        int parentIndex = -1;
        QString caption;
    };
    const Node* lookUp(int node);
    const QString& ancestorsOf(int node);

    ReportLibrary& m_library;
    QHash<int, Node> m_nodes;
    QHash<int, QString> m_paths;
};

// Reads the rows of hits that know only their keys, for the lines the result list shows.
class SearchHitReader
{
public:
    explicit SearchHitReader(ReportLibrary& library) : m_library(library), m_paths(library) {}
    // Fills in what the list shows of the hit; false when its row is gone.
    bool fill(SearchHit& hit);
    // Nodes were removed and the later ones renumbered: the paths looked up so far are stale.
    void nodesRemoved() { m_paths.forget(); }

private:
    ReportLibrary& m_library;
    NodePaths m_paths;
};

// Tests the rows of the library from the last to the first in slices: each slice is one
// finished query, so between slices the window can run anything, saving and deleting included.
// The position is kept by the rows' hidden key, which deletions and renumbering leave alone;
// rows appended after the start are not tested.
//
// When the search index decides every criterion alone (words of two or more characters, names
// without letters), its tables are asked newest first and their rows listed by key without being
// read. When it can only narrow the search (a name, doctor or keyword of two or more characters)
// to at most a quarter of the rows, only the rows it names are read and tested, newest first as
// well. Either way the hits are the same as those of reading every row.
class RecordScan
{
public:
    enum class Method
    {
        Indexed,  // the index's candidates when it can narrow the search, else every row
        FullScan, // every row (for comparison)
    };
    RecordScan(ReportLibrary& library, const SearchCriteria& criteria, Method method = Method::Indexed);
    // Whether the scan reads only the index's candidates.
    bool usesIndex() const { return m_candidates.has_value() || m_decided; }
    // Whether the index alone decides the hits (then they know only their keys).
    bool decidedByIndex() const { return m_decided; }

    // Tests up to rowCount further rows and appends their hits; false once every row is tested.
    bool step(int rowCount, QList<SearchHit>& hits);
    bool finished() const { return m_finished; }
    int hitCount() const { return m_hitCount; }
    // Rows that could not be read (damaged pages): they are not among the hits, and the rows
    // around them are read and tested all the same.
    int unreadableRows() const { return m_unreadable; }
    // Nodes were removed and the later ones renumbered: the paths looked up so far are stale,
    // and rows found but not yet listed may be gone.
    void nodesRemoved();

private:
    bool startDecided(const SearchCriteria& criteria);
    void readEveryRowBelow(qint64 key);
    bool stepDecided(int rowCount, QList<SearchHit>& hits);
    int listFoundAbove(qint64 key, QList<SearchHit>& hits);
    QString selectSql(bool byKey) const;
    void bindNames(sql::Statement& select) const;
    void test(const sql::Statement& select, QList<SearchHit>& hits);
    void readRow(sql::Statement& byKey, qint64 key, QList<SearchHit>& hits);
    void readOneByOne(qint64 highKey, qint64 lowKey, QList<SearchHit>& hits);
    bool stepCandidates(int rowCount, QList<SearchHit>& hits);
    std::array<std::pair<const QString*, const QString*>, 3> nameCriteria() const;

    ReportLibrary& m_library;
    SearchCriteria m_criteria;
    SearchMatcher m_matcher;
    NodePaths m_paths;
    std::vector<const ScanColumn*> m_columns; // what the slices read, in order
    qint64 m_lowestKey = 0;
    qint64 m_belowKey = 0;                           // the next slice reads rows whose key is below this
    std::optional<std::vector<qint64>> m_candidates; // keys newest first, when indexed
    size_t m_nextCandidate = 0;
    // Decided by the index: its tables by highest key first, the next one to ask, and the keys
    // found but not yet listed (highest first) because a later table may hold higher ones.
    bool m_decided = false;
    QString m_expression;
    std::vector<SearchIndex::Part> m_parts;
    size_t m_nextPart = 0;
    qint64 m_partBelow = std::numeric_limits<qint64>::max(); // the next table's rest: keys below this
    bool m_screenAsked = false;
    std::vector<qint64> m_found;
    qint64 m_highestKey = 0;
    qint64 m_listedAbove = 0; // every hit whose key is above this is listed
    bool m_finished = false;
    int m_hitCount = 0;
    int m_unreadable = 0;
};

// The search of the record page: checks the criteria (telling the user about empty or
// overlapping ones), then scans the library in slices driven by a zero-interval timer on the
// thread it lives on, delivering hits as they are found, until every row is tested or a stop is
// requested. A start while a search runs does nothing.
class RecordSearch : public QObject
{
    Q_OBJECT
public:
    enum class Start
    {
        Started,
        Busy,              // a search is already running
        NothingToSearch,   // all five criteria empty ("您还没有输入要搜索的内容呢~")
        ExclusionOverlaps, // "排除字与搜索内容有重叠！"; the exclusion field is to be emptied
        NoLibrary,
    };

    explicit RecordSearch(Prompts& prompts, QObject* parent = nullptr);
    ~RecordSearch() override;

    void setLibrary(ReportLibrary* library);
    // Rows tested per slice; a few thousand keep the window responsive and the scan quick.
    void setSliceRows(int rows) { m_sliceRows = std::max(rows, 1); }

    Start start(const SearchCriteria& criteria);
    // The running search ends before its next slice and keeps the hits found so far.
    void requestStop();
    bool isRunning() const { return m_running; }
    bool stopRequested() const { return m_stopRequested; }
    // Runs the remaining slices at once (benchmarks, tests).
    void finishNow();
    // Rows the last search could not read (damaged pages); 0 while none was met.
    int unreadableRows() const { return m_unreadable; }
    // Nodes were removed from the library (and later ones renumbered) while a search may run.
    void nodesRemoved();

Q_SIGNALS:
    void hitsFound(const QList<SearchHit>& hits);
    // The search ended: every row tested, or stopped.
    void finished(bool stopped);

private:
    void runSlice();
    void end();

    Prompts& m_prompts;
    ReportLibrary* m_library = nullptr;
    std::unique_ptr<RecordScan> m_scan;
    QTimer* m_timer = nullptr;
    int m_sliceRows = 4000;
    int m_unreadable = 0;
    bool m_running = false;
    bool m_stopRequested = false;
};

} // namespace tavrik
