// "检查数据库": a damaged page and a picture that does not decode are reported by the examinations
// they affect, with the patient's name, the date and what to do; a sound library is reported sound.
#include "BackupFixture.h"
#include "backup/LibraryCheck.h"

#include <QFile>
#include <QTest>

using namespace tavrik;
using namespace tavrik::test;

namespace {

DatabaseCheck checkOf(ReportLibrary& library)
{
    std::atomic_bool cancel{false};
    return DatabaseCheck::run(library.database(), {}, cancel);
}

// Overwrites the page of file that holds needle with bytes no page can hold.
bool damagePageHolding(const QString& file, const QByteArray& needle, int pageSize = 4096)
{
    QFile data(file);
    if (!data.open(QIODevice::ReadWrite))
        return false;
    const qint64 at = data.readAll().indexOf(needle);
    if (at < pageSize)
        return false;
    data.seek(at / pageSize * pageSize);
    return data.write(QByteArray(pageSize, '\x5a')) == pageSize;
}

} // namespace

class TestLibraryCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void soundLibraryIsReportedSound()
    {
        PictureLibrary fixture(120);
        QVERIFY(fixture.opened);
        const DatabaseCheck check = checkOf(fixture.library);
        QVERIFY(check.clean());
        QCOMPARE(check.examinations, 120);
        QVERIFY(check.report(false).contains(QStringLiteral("未发现问题")));
    }

    // One page of the companion file damaged: the examinations whose texts and pictures lay on it
    // are named, the others are not, and the advice is to restore.
    void damagedPageNamesItsExaminations()
    {
        PictureLibrary fixture(300);
        QVERIFY(fixture.opened);
        fixture.library.close();
        QVERIFY(damagePageHolding(RecordDatabase::companionPath(fixture.path), jpegPicture(150)));
        QVERIFY(fixture.open());

        const DatabaseCheck check = checkOf(fixture.library);
        QVERIFY(!check.clean());
        QVERIFY(!check.companionProblems.isEmpty());
        QVERIFY(check.mainProblems.isEmpty());
        QVERIFY(!check.damaged.isEmpty());
        QVERIFY(check.damaged.size() < 10);
        bool named = false;
        for (const auto& exam : check.damaged) {
            QCOMPARE(exam.damage, DatabaseCheck::Damage::CompanionDamaged);
            named = named || exam.name == QStringLiteral("患者150");
        }
        QVERIFY(named);
        const QString report = check.report(false);
        QVERIFY2(report.contains(QStringLiteral("患者150　2024-05-11：报告文字或图片无法读出")),
                 qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("从备份恢复")));
    }

    // One page of the ".edb" file damaged: its examinations are named by what is left of them.
    void damagedMainPageIsReported()
    {
        PictureLibrary fixture(300);
        QVERIFY(fixture.opened);
        fixture.library.close();
        QVERIFY(damagePageHolding(fixture.path, QStringLiteral("11\u2014患者150").toUtf8()));
        QVERIFY(fixture.open());
        const DatabaseCheck check = checkOf(fixture.library);
        QVERIFY(!check.mainProblems.isEmpty());
        QVERIFY(!check.damaged.isEmpty());
        QVERIFY(check.damaged.size() < 300);
        for (const auto& exam : check.damaged) {
            QCOMPARE(exam.damage, DatabaseCheck::Damage::RowUnreadable);
            QCOMPARE(exam.filedUnder, QStringLiteral("2024年5月"));
        }
        QVERIFY(!check.indexDisagrees);
        const QString report = check.report(false);
        QVERIFY2(
            report.contains(QStringLiteral("（姓名和日期无法读出）　2024年5月，共 %1 例：整条记录无法读出")
                                .arg(check.damaged.size())),
            qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("从备份恢复")));
    }

    // A picture whose bytes are stored whole but are no picture.
    void brokenPictureIsNamed()
    {
        PictureLibrary fixture(20);
        QVERIFY(fixture.opened);
        QList<LibraryItem> rows{pictureExamination(
            QStringLiteral("坏图"), 7, fixture.library.latestNodes().monthIndex, QDate(2024, 5, 30))};
        rows[0].picture = jpegPicture(7).left(200);
        QVERIFY(fixture.library.appendItems(rows) >= 0);
        const DatabaseCheck check = checkOf(fixture.library);
        QCOMPARE(check.damaged.size(), 1);
        QCOMPARE(check.damaged[0].name, QStringLiteral("坏图7"));
        QCOMPARE(check.damaged[0].damage, DatabaseCheck::Damage::PictureBroken);
        QVERIFY(check.report(false).contains(QStringLiteral("坏图7　2024-05-30：图片已损坏，无法显示")));
    }

    // Rows written behind the search index's back (as a version without it would).
    void searchIndexOutOfStepIsFound()
    {
        PictureLibrary fixture(20);
        QVERIFY(fixture.opened);
        QVERIFY(fixture.library.database().connection().exec(QStringLiteral(
            "DELETE FROM main.search_docs WHERE key IN (SELECT key FROM main.search_docs LIMIT 3)")));
        DatabaseCheck check = checkOf(fixture.library);
        QVERIFY(check.indexDisagrees);
        QVERIFY(check.damaged.isEmpty());
        QVERIFY(fixture.library.searchIndex().rebuild());
        QVERIFY(check.report(true).contains(QStringLiteral("已重建搜索索引")));
        QVERIFY(checkOf(fixture.library).clean());
    }
};

QTEST_GUILESS_MAIN(TestLibraryCheck)
#include "TestLibraryCheck.moc"
