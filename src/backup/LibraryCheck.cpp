/*
 * Scans the open library's two files for damage in three stages: SQLite's integrity check of each
 * file, then every key any structure names, read in runs of consecutive keys through both files,
 * then, only if nothing is damaged, a comparison of the search index with the table. run fills a
 * DatabaseCheck as it goes and reports progress along the way: 0 to 10 percent for the integrity
 * checks, 10 to 95 across the slices of keys, and 100 at the end. report turns a filled result
 * into the doctor's text. All reading goes through the library's one connection, and cancel is
 * checked once per slice.
 */
#include "backup/LibraryCheck.h"

#include "store/LibrarySchema.h"
#include "store/RecordDatabase.h"

#include <QImage>
#include <QMap>

#include <map>
#include <set>
#include <vector>

namespace tavrik {

namespace {

// Keys per slice. Cancel is checked and progress recomputed once per slice, so at most 500 keys
// are read between two checks.
constexpr int kSlice = 500;
// At most this many named examinations are listed one by one in the report; the rest are only
// counted.
constexpr int kListed = 30;

using Damage = DatabaseCheck::Damage;

struct RowFacts
{
    QString name;
    QDate date;
    bool examination = false;
};

// The schema-qualified, quoted name of the library table, for the "main" or the "edt" schema.
QString table(const QString& schema)
{
    return schema + u'.' + sql::quoteIdentifier(library::kTable);
}

// integrity_check(100) stops after 100 problem lines, and every line other than "ok" is kept. If
// the statement could not be prepared or ended with an error, the connection's last error is
// added, so a file too damaged to check still shows a problem.
QStringList integrityProblems(sql::Connection& connection, const QString& schema)
{
    sql::Statement check = connection.prepare(QStringLiteral("PRAGMA %1.integrity_check(100)").arg(schema));
    QStringList problems;
    while (check.step()) {
        const QString line = check.text(0);
        if (line != QLatin1String("ok"))
            problems << line;
    }
    if (!check.isValid() || check.failed())
        problems << connection.lastError();
    return problems;
}

// Every key any structure still names: the table itself, its index on "项目编号" and the
// companion's table. A damaged page stops one of these scans but rarely all.
std::vector<qint64> allKeys(sql::Connection& connection)
{
    // The set merges the keys the three scans share and yields them in ascending order. run relies
    // on that order to find runs of consecutive keys.
    std::set<qint64> keys;
    const QString number = sql::quoteIdentifier(library::kTable + QStringLiteral("_项目编号"));
    for (const QString& sqlText :
         {QStringLiteral("SELECT _key FROM %1").arg(table(QStringLiteral("main"))),
          QStringLiteral("SELECT _key FROM %1 INDEXED BY %2").arg(table(QStringLiteral("main")), number),
          QStringLiteral("SELECT _key FROM %1").arg(table(QStringLiteral("edt")))}) {
        // A scan that reaches a damaged page stops there, but the keys it collected before that
        // page are kept.
        sql::Statement scan = connection.prepare(sqlText);
        while (scan.step())
            keys.insert(scan.integer(0));
    }
    return {keys.begin(), keys.end()};
}

// The year and month an unreadable row was filed under: the search index names the month that
// owns each row, and the month row names its year.
QString filedUnder(sql::Connection& connection, qint64 key)
{
    using namespace library;
    const QString caption = sql::quoteIdentifier(field::caption);
    const QString parent = sql::quoteIdentifier(field::parentIndex);
    // The year row is the folder row whose parent index is -1, whose icon is at least
    // ClosedFolderIcon, and whose index equals the month row's parent index.
    sql::Statement month = connection.prepare(
        QStringLiteral("SELECT y.%1, m.%1 FROM main.search_docs AS d JOIN %2 AS m ON m._key = d.owner "
                       "JOIN %2 AS y ON y.%3 = -1 AND y.%4 >= %5 AND y.%6 = m.%3 WHERE d.key = ?1")
            .arg(caption, table(QStringLiteral("main")), parent, sql::quoteIdentifier(field::icon))
            .arg(int(ClosedFolderIcon))
            .arg(sql::quoteIdentifier(field::index)));
    month.bind(1, key);
    // Returns the year caption followed by the month caption. It is empty when the search index or
    // either folder row no longer leads to the key.
    return month.step() ? month.text(0) + month.text(1) : QString();
}

// Reads one file's rows by key range; a range holding a damaged page is read again key by key, so
// the rows it takes with it are told apart from those it does not.
class SliceReader
{
public:
    explicit SliceReader(sql::Connection& connection) : m_connection(connection)
    {
        using namespace library;
        // The key and the three columns the facts use come first, so they sit at positions 0 to 3
        // whatever the table's other columns are. The * that follows makes every column part of
        // the read.
        m_main = QStringLiteral("SELECT _key, %1, %2, %3, * FROM %4 WHERE _key BETWEEN ?1 AND ?2")
                     .arg(sql::quoteIdentifier(field::name), sql::quoteIdentifier(field::time),
                          sql::quoteIdentifier(field::icon), table(QStringLiteral("main")));
        m_companion = QStringLiteral("SELECT _key, %1, * FROM %2 WHERE _key BETWEEN ?1 AND ?2")
                          .arg(sql::quoteIdentifier(field::picture), table(QStringLiteral("edt")));
    }

    // The facts of the readable main rows among keys first..last.
    void readMain(qint64 first, qint64 last, std::map<qint64, RowFacts>& found)
    {
        readEach(m_main, first, last, [&](const sql::Statement& row) {
            // operator[] creates the entry. A key read again in the key-by-key retry only
            // overwrites the same facts.
            RowFacts& facts = found[row.integer(0)];
            facts.name = row.text(1);
            // A time that does not parse gives an invalid date, which report shows as "date cannot
            // be read".
            facts.date = QDateTime::fromString(row.text(2), Qt::ISODate).date();
            // Rows with an icon below ClosedFolderIcon are examinations. The rest are folder rows,
            // which run skips.
            facts.examination = row.integer(3) < ClosedFolderIcon;
        });
    }

    // The pictures of the readable companion rows among keys first..last.
    void readCompanion(qint64 first, qint64 last, std::map<qint64, QByteArray>& found)
    {
        readEach(m_companion, first, last,
                 [&](const sql::Statement& row) { found[row.integer(0)] = row.blob(1); });
    }

private:
    template <typename Take>
    void readEach(const QString& sqlText, qint64 first, qint64 last, const Take& take)
    {
        // If the whole range reads without error, one query is enough. Otherwise, rows delivered
        // before the damaged page stay in found, and each key is then tried on its own. A key that
        // yields no row stays absent from found, and run reports it as damaged.
        if (readRange(sqlText, first, last, take))
            return;
        for (qint64 key = first; key <= last; ++key)
            readRange(sqlText, key, key, take);
    }

    // Every column of every row is read, so a damaged overflow page of a text shows too.
    template <typename Take>
    bool readRange(const QString& sqlText, qint64 first, qint64 last, const Take& take)
    {
        sql::Statement statement = m_connection.prepare(sqlText);
        statement.bind(1, first).bind(2, last);
        while (statement.step()) {
            for (int column = 0; column < statement.columnCount(); ++column)
                statement.value(column);
            take(statement);
        }
        // False when the statement could not be prepared or stopped with an error, not when it
        // only ran out of rows.
        return statement.isValid() && !statement.failed();
    }

    sql::Connection& m_connection;
    QString m_main;
    QString m_companion;
};

} // namespace

DatabaseCheck DatabaseCheck::run(RecordDatabase& library, const std::function<void(int)>& progress,
                                 const std::atomic_bool& cancel)
{
    DatabaseCheck check;
    sql::Connection& connection = library.connection();
    const auto report = [&](int percent) {
        if (progress)
            progress(percent);
    };
    report(0);
    check.mainProblems = integrityProblems(connection, QStringLiteral("main"));
    check.companionProblems = integrityProblems(connection, QStringLiteral("edt"));
    report(10);

    // An empty library gives no keys. The slice loop is then skipped and only the index comparison
    // can find anything.
    const std::vector<qint64> keys = allKeys(connection);
    SliceReader reader(connection);
    int shown = 10;
    for (size_t begin = 0; begin < keys.size(); begin += kSlice) {
        // A cancelled check returns what the earlier slices found, with cancelled set and no index
        // comparison.
        if (cancel) {
            check.cancelled = true;
            return check;
        }
        const size_t end = std::min(keys.size(), begin + kSlice);
        std::map<qint64, RowFacts> rows;
        std::map<qint64, QByteArray> pictures;
        // Only keys some structure names are read one by one; a gap in the keys is no damage.
        for (size_t i = begin; i < end; ++i) {
            // A read starts only at a slice's first key or after a gap, and j extends to the end
            // of that run of consecutive keys. For example, keys 7, 8, 9, 12 read 7..9 and then
            // 12..12, so keys no structure names are never asked for.
            if (i == begin || keys[i] != keys[i - 1] + 1) {
                size_t j = i;
                while (j + 1 < end && keys[j + 1] == keys[j] + 1)
                    ++j;
                reader.readMain(keys[i], keys[j], rows);
                reader.readCompanion(keys[i], keys[j], pictures);
            }
        }
        for (size_t i = begin; i < end; ++i) {
            const qint64 key = keys[i];
            const auto row = rows.find(key);
            if (row == rows.end()) {
                // With no readable main row, the name and date are lost, so the month from the
                // search index stands in for them.
                check.damaged.append({key, {}, {}, filedUnder(connection, key), Damage::RowUnreadable});
                continue;
            }
            if (!row->second.examination)
                continue;
            ++check.examinations;
            const auto picture = pictures.find(key);
            // No readable companion row for an examination counts as damage. A companion row with
            // an empty picture is accepted; only a non-empty picture that fails to decode as JPEG
            // is reported.
            if (picture == pictures.end())
                check.damaged.append({key, row->second.name, row->second.date, {}, Damage::CompanionDamaged});
            else if (!picture->second.isEmpty() && QImage::fromData(picture->second, "JPEG").isNull())
                check.damaged.append({key, row->second.name, row->second.date, {}, Damage::PictureBroken});
        }
        // For example, with 1,200 keys the first slice ends at 500, giving 10 + int(85 × 500 /
        // 1200) = 10 + 35 = 45. The last slice gives 95, and 100 is reported only after the index
        // comparison.
        const int percent = 10 + int(85 * double(end) / double(keys.size()));
        if (percent != shown)
            report(shown = percent);
    }

    // The search index names each row it holds in its documents table. Against a table with
    // rows that cannot be read, the comparison says nothing new.
    const QString docs = QStringLiteral("main.search_docs");
    // indexDisagrees stays false unless there is no damage, the main file passed its integrity
    // check, and the search_docs table exists.
    if (check.damaged.isEmpty() && check.mainProblems.isEmpty() &&
        connection.scalar(QStringLiteral("SELECT 1 FROM main.sqlite_schema WHERE name = 'search_docs'"))) {
        // Counts keys that are in either the table or the index but not in the other. A query that
        // yields no value counts as disagreement.
        const auto missing = connection.scalar(
            QStringLiteral("SELECT (SELECT count(*) FROM %1 WHERE _key NOT IN (SELECT key FROM %2)) + "
                           "(SELECT count(*) FROM %2 WHERE key NOT IN (SELECT _key FROM %1))")
                .arg(table(QStringLiteral("main")), docs));
        check.indexDisagrees = !missing || missing->toLongLong() != 0;
    }
    report(100);
    return check;
}

QString DatabaseCheck::progressText(int percent)
{
    return QStringLiteral("正在检查数据库：已完成 %1%").arg(percent);
}

// Every result that is not clean yields at least one line: the damaged examinations or else the
// integrity problems, then the index line if the index disagrees. The lines are joined with CRLF.
QString DatabaseCheck::report(bool indexRebuilt) const
{
    if (clean())
        return QStringLiteral(
                   "数据库检查完毕，未发现问题：共 %1 例检查，两个数据库文件完好，每例检查都能读出，"
                   "图片都能显示，搜索索引与记录一致。")
            .arg(examinations);
    QStringList lines;
    if (!damaged.isEmpty()) {
        lines << QStringLiteral("数据库检查发现 %1 例检查受损：").arg(damaged.size());
        // Indexed by the Damage value, so this array's order must follow the enum's order.
        static const QString what[] = {QStringLiteral("整条记录无法读出"),
                                       QStringLiteral("报告文字或图片无法读出"),
                                       QStringLiteral("图片已损坏，无法显示")};
        // Rows that lost their name and date are told by the month they were filed under.
        QMap<QString, int> lostByMonth;
        int listed = 0;
        for (const DamagedExamination& exam : damaged) {
            // Entries with no name are grouped by the month they were filed under, and those group
            // lines follow the named entries in the QMap's key order. Every group line uses the
            // RowUnreadable wording.
            if (exam.name.isEmpty()) {
                ++lostByMonth[exam.filedUnder];
                continue;
            }
            // listed keeps counting past kListed, so the overflow line can say how many were left
            // out. For example, 45 named entries list 30 and add a line for the other 15.
            if (++listed > kListed)
                continue;
            const QString when = exam.date.isValid() ? exam.date.toString(QStringLiteral("yyyy-MM-dd"))
                                                     : QStringLiteral("（日期无法读出）");
            lines << QStringLiteral("%1　%2：%3").arg(exam.name, when, what[int(exam.damage)]);
        }
        if (listed > kListed)
            lines << QStringLiteral("……另有 %1 例未列出。").arg(listed - kListed);
        // An empty month key sorts first in the map and is shown as "month unknown".
        for (auto it = lostByMonth.cbegin(); it != lostByMonth.cend(); ++it)
            lines << QStringLiteral("（姓名和日期无法读出）　%1共 %2 例：%3")
                         .arg(it.key().isEmpty() ? QStringLiteral("月份不明，")
                                                 : it.key() + QStringLiteral("，"))
                         .arg(it.value())
                         .arg(what[int(Damage::RowUnreadable)]);
        lines << QStringLiteral("处理办法：请在设置页点击“从备份恢复”，选择最近一次验证通过的备份；"
                                "当前数据库会改名保留在原处，不会删除。恢复后请补录备份之后的检查。");
    } else if (!mainProblems.isEmpty() || !companionProblems.isEmpty()) {
        lines << QStringLiteral("数据库文件的内部结构有损坏，但每例检查仍能读出。")
              << QStringLiteral("处理办法：请先不要删除任何记录，从最近一次验证通过的备份恢复，"
                                "或联系技术支持修复。");
    }
    if (indexDisagrees)
        lines << (indexRebuilt ? QStringLiteral("搜索索引与记录不一致（记录本身无损），已重建搜索索引。")
                               : QStringLiteral("搜索索引与记录不一致（记录本身无损），重建搜索索引未成功，"
                                                "请重新登录后再检查一次。"));
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace tavrik
