// The measurements behind the search index's design, on the report texts of the benchmark
// libraries (default 100,000 documents, or the number given as the first argument), each design in
// its own file, contentless, with SQLite's own full-text module:
//   pairs, no positions   two-character grams in six full-text columns (one per field group),
//                    positions not kept (detail=none), as the earlier index kept them; a word is
//                    looked up as all its pairs, and the rows read to confirm it
//   pairs, positions the index as built: the same grams with their positions (detail=full); a word
//                    is looked up as the phrase of its pairs, which is the word itself
//   trigrams         SQLite's trigram tokenizer with positions (detail=full), which answers words
//                    of three or more characters exactly, so words of two need a pair index beside
// For each: building time and size, then for words of two to six characters the query time and
// the candidates found against the rows that really hold the word, and the time to take 2,000
// documents out one by one (what deleting a single month would cost without a table per month).
// Usage: bench_indexdesign [documents]
#include "BenchFixture.h"
#include "ReportTexts.h"
#include "store/SearchGrams.h"
#include "store/Sqlite.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace tavrik;
using namespace tavrik::bench;

namespace {

struct Document
{
    QString name, referring, examining, findings, impression, other;
    bool holds(const QString& word) const
    {
        for (const QString* text : {&name, &referring, &examining, &findings, &impression, &other}) {
            if (text->contains(word))
                return true;
        }
        return false;
    }
};

std::vector<Document> documents(int count)
{
    const ReportTexts texts;
    QRandomGenerator random(5);
    std::vector<Document> result;
    result.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        Document d;
        d.name = patientName(random);
        d.referring = referringDoctor(random);
        d.examining = examiningDoctor(random);
        const ReportTexts::Report report = texts.next(random);
        d.findings = report.findings;
        d.impression = report.impression;
        d.other =
            QStringLiteral("%1\u2014%2\u001f%3\u001f%4\u001f%5\u001f2020年%6月%7日9时%8分")
                .arg(1 + random.bounded(28))
                .arg(d.name, department(random), QString::number(1 + random.bounded(90)), remarks(random))
                .arg(1 + random.bounded(12))
                .arg(1 + random.bounded(28))
                .arg(random.bounded(60));
        result.push_back(d);
    }
    return result;
}

struct Design
{
    const char* name;
    QString columns;
    QString options;
    // The values of one document, in column order.
    std::function<QStringList(const Document&)> values;
    // The match expression of a word, or empty when the design cannot answer it alone.
    std::function<QString(const QString&)> query;
};

std::vector<Design> designs()
{
    const QString tokenizer = QString::fromLatin1(grams::kTokenizerName);
    const QString columns = QStringLiteral("n, r, x, f, i, o");
    auto allColumns = [](const Document& d) {
        return QStringList{d.name, d.referring, d.examining, d.findings, d.impression, d.other};
    };
    return {
        {"pairs, no positions (the earlier index)", columns,
         QStringLiteral("tokenize='%1', content='', detail=none, columnsize=0").arg(tokenizer), allColumns,
         [](const QString& word) {
             return grams::phraseQuery(word, std::nullopt)
                 .replace(QStringLiteral(" + "), QStringLiteral(" AND "));
         }},
        {"pairs, positions (the index)", columns,
         QStringLiteral("tokenize='%1', content='', detail=full, columnsize=0").arg(tokenizer), allColumns,
         [](const QString& word) { return grams::phraseQuery(word, std::nullopt); }},
        {"trigrams", columns,
         QStringLiteral("tokenize='trigram case_sensitive 1', content='', detail=full, columnsize=0"),
         allColumns, [](const QString& word) { return word.size() < 3 ? QString() : u'"' + word + u'"'; }},
    };
}

void measure(const Design& design, const std::vector<Document>& docs, const QString& path)
{
    sql::Connection connection;
    connection.open(path, true);
    grams::registerTokenizer(connection.handle());
    connection.exec(
        QStringLiteral("CREATE VIRTUAL TABLE t USING fts5(%1, %2)").arg(design.columns, design.options));
    const int columns = int(design.columns.count(u',')) + 1;
    const QString placeholders = QStringLiteral(", ?").repeated(columns);
    auto bindAll = [&](sql::Statement& statement, int i) {
        statement.reset();
        statement.bind(1, qint64(i + 1));
        const QStringList values = design.values(docs[size_t(i)]);
        for (int c = 0; c < columns; ++c)
            statement.bind(c + 2, values[c]);
    };
    const Timing build = timeOf([&] {
        connection.exec(QStringLiteral("BEGIN"));
        sql::Statement insert = connection.prepare(
            QStringLiteral("INSERT INTO t(rowid, %1) VALUES (?%2)").arg(design.columns, placeholders));
        for (int i = 0; i < int(docs.size()); ++i) {
            bindAll(insert, i);
            insert.run();
        }
        connection.exec(QStringLiteral("COMMIT"));
    });
    std::printf("%s: built in %.2f s (cpu %.2f s), %.1f MB\n", design.name, build.wall, build.cpu,
                double(QFileInfo(path).size()) / 1e6);
    for (const char16_t* word : {u"囊肿", u"息肉", u"肾结石", u"胆囊息肉", u"未见明显异常"}) {
        const QString text = QString::fromUtf16(word);
        const QString expression = design.query(text);
        if (expression.isEmpty()) {
            std::printf("    %-8s needs the pair index beside\n", qPrintable(text));
            continue;
        }
        int candidates = 0;
        const Timing query = timeOf([&] {
            sql::Statement match = connection.prepare(
                QStringLiteral("SELECT rowid FROM t WHERE t MATCH ?1 ORDER BY rowid DESC"));
            match.bind(1, expression);
            while (match.step())
                ++candidates;
        });
        const int holding =
            int(std::count_if(docs.begin(), docs.end(), [&](const Document& d) { return d.holds(text); }));
        std::printf("    %-8s %7d candidates for %7d rows holding it, %.4f s\n", qPrintable(text), candidates,
                    holding, query.wall);
    }
    const Timing removal = timeOf([&] {
        connection.exec(QStringLiteral("BEGIN"));
        sql::Statement remove =
            connection.prepare(QStringLiteral("INSERT INTO t(t, rowid, %1) VALUES ('delete', ?%2)")
                                   .arg(design.columns, placeholders));
        for (int i = 0; i < 2000; ++i) {
            bindAll(remove, i);
            remove.run();
        }
        connection.exec(QStringLiteral("COMMIT"));
    });
    std::printf("    2,000 documents taken out one by one: %.3f s\n", removal.wall);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(2000, atoi(argv[1])) : 100'000;
    const std::vector<Document> docs = documents(count);
    std::printf("%d documents\n", count);
    QTemporaryDir dir;
    int n = 0;
    for (const Design& design : designs())
        measure(design, docs, dir.filePath(QStringLiteral("design%1.db").arg(n++)));
    return 0;
}
