// Earlier examinations from a real archive (Orthanc started by the test): the studies of one
// patient found by patient ID or by name and birth date, the report PDF fetched with C-GET, and
// clear answers from an archive that is not there or does not know this station.
#include "dicom/ArchiveSendQueue.h"
#include "dicom/EarlierStudies.h"
#include "support/PdfTools.h"
#include "tests/dicom/ArchiveFixture.h"
#include "tests/dicom/OrthancServer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// Both of initTestCase's examinations of one patient carry this name, so every lookup by name has
// exactly these two studies to find.
const QString kPatient = QStringLiteral("欧阳䶮");

} // namespace

// One archive is started and filled once in initTestCase and shared by every test function.
// `m_home` is declared before `m_archive`, so the archive, whose destructor stops Orthanc, is
// destroyed before the folder holding its storage is removed.
class TestEarlierStudies : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Held by pointer because the server is built only after the check for Orthanc passes.
    std::unique_ptr<OrthancServer> m_archive;
    // The study UID of the December examination, the one whose report PDF is fetched.
    QString m_newestStudy;

private Q_SLOTS:
    // Two examinations of the patient on different days and one of somebody else, sent the
    // way "记录备案" sends them.
    void initTestCase()
    {
        // Skipping in initTestCase skips the whole class, so no later function uses the null
        // `m_archive`.
        if (orthancProgram().isEmpty())
            QSKIP(kNoOrthanc);
        m_archive = std::make_unique<OrthancServer>(m_home.filePath(QStringLiteral("archive")));
        QVERIFY(m_archive->start());
        ArchiveSendQueue queue(m_home.filePath(QStringLiteral("queue")));
        // The third examination has another ID and name and a date between the other two, so a
        // query that widens to other patients shows up as a third study.
        const QList<FiledExamination> filed = {
            filedExamination(1, kPatient, QStringLiteral("MZ0001"), QDateTime(QDate(2026, 3, 2), QTime(9, 0)),
                             QStringLiteral("甲状腺超声")),
            filedExamination(2, kPatient, QStringLiteral("MZ0001"),
                             QDateTime(QDate(2026, 12, 1), QTime(9, 0)), QStringLiteral("腹部超声")),
            filedExamination(3, QStringLiteral("张三"), QStringLiteral("MZ0002"),
                             QDateTime(QDate(2026, 6, 1), QTime(9, 0))),
        };
        for (const FiledExamination& examination : filed)
            QVERIFY(queueFiled(queue.outbox(), examination, kStationAe));
        // `filed[1]`, dated 1 December, is the newest of the patient's two examinations.
        m_newestStudy = filed[1].study.studyInstanceUid;
        QSignalSpy sent(&queue, &ArchiveSendQueue::objectSent);
        queue.setArchive(m_archive->peer(), kStationAe);
        queue.start();
        // Each examination is sent as two objects, a picture and a page, so three examinations
        // give 6 `objectSent` signals.
        QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 6, 30000);
    }

    void findsThePatientsStudiesNewestFirst_data()
    {
        QTest::addColumn<QString>("patientId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("birthDate");
        // Patient ID alone, name with birth date, and name alone must all find the same two
        // studies, never MZ0002's.
        QTest::newRow("patient ID") << QStringLiteral("MZ0001") << QString() << QDate();
        QTest::newRow("name and birth date") << QString() << kPatient << QDate(1981, 3, 7);
        QTest::newRow("name alone") << QString() << kPatient << QDate();
    }
    void findsThePatientsStudiesNewestFirst()
    {
        QFETCH(QString, patientId);
        QFETCH(QString, name);
        QFETCH(QDate, birthDate);
        const EarlierStudyListing listing =
            findEarlierStudies(m_archive->peer(), kStationAe, {patientId, name, birthDate}, 10);
        QVERIFY2(listing.ok, qPrintable(listing.problem));
        QCOMPARE(listing.studies.size(), 2);
        // Newest first: the December study comes before the March one.
        QCOMPARE(listing.studies[0].date, QDate(2026, 12, 1));
        QCOMPARE(listing.studies[0].description, QStringLiteral("腹部超声"));
        // The station recorded for each study is the AE title the queue sent it as.
        QCOMPARE(listing.studies[0].station, kStationAe);
        QCOMPARE(listing.studies[0].patientName, kPatient);
        QCOMPARE(listing.studies[1].date, QDate(2026, 3, 2));
        QCOMPARE(listing.studies[1].description, QStringLiteral("甲状腺超声"));
    }

    void aWrongBirthDateFindsNothing()
    {
        const EarlierStudyListing listing =
            findEarlierStudies(m_archive->peer(), kStationAe, {QString(), kPatient, QDate(1990, 1, 1)}, 10);
        // A birth date that matches nobody is a successful query with an empty answer, not a
        // failure.
        QVERIFY(listing.ok);
        QVERIFY(listing.studies.isEmpty());
    }

    // Wildcards typed into a name are taken literally, and nothing to go by finds nothing: never
    // every patient of the archive.
    void aQueryNeverWidensToOtherPatients_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");
        // A bare `*` and a blank name leave nothing to go by, so the query is refused. `欧阳*` is
        // accepted but finds nothing, because the asterisk is matched literally and no patient has
        // that name.
        QTest::newRow("wildcard name") << QStringLiteral("*") << false;
        QTest::newRow("blank name") << QStringLiteral("  ") << false;
        QTest::newRow("name with wildcard") << QStringLiteral("欧阳*") << true;
    }
    void aQueryNeverWidensToOtherPatients()
    {
        QFETCH(QString, name);
        QFETCH(bool, ok);
        const EarlierStudyListing listing =
            findEarlierStudies(m_archive->peer(), kStationAe, {{}, name, {}}, 10);
        QCOMPARE(listing.ok, ok);
        QVERIFY(listing.studies.isEmpty());
        // Only refused queries carry the explanation text.
        if (!ok)
            QCOMPARE(listing.problem,
                     QStringLiteral("这次检查没有患者ID，也没有姓名，无法在档案库中查找既往检查。"));
    }

    // The PDF that comes back is the printed page: one page with the patient's name on it.
    void retrievesTheReportPdf()
    {
        const RetrievedReport report = retrieveReportPdf(m_archive->peer(), kStationAe, m_newestStudy, 10);
        QVERIFY2(report.problem.isEmpty(), qPrintable(report.problem));
        // The PDF header is checked before the poppler check, so the fetch is tested even where
        // the text check is skipped.
        QVERIFY(report.pdf.startsWith("%PDF"));
        if (!popplerInstalled())
            QSKIP("poppler-utils are not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(report.pdf);
        file.close();
        // The `-` makes pdftotext write the text to standard output, which `runTool` returns.
        const QString text =
            QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}));
        QVERIFY2(text.contains(kPatient), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("肝脏未见明显异常")));
    }

    void aStudyWithoutReportSaysSo()
    {
        // A freshly made UID names a study that was never sent, so the archive has no report for
        // it.
        const RetrievedReport report = retrieveReportPdf(m_archive->peer(), kStationAe, newDicomUid(), 10);
        QVERIFY(report.pdf.isEmpty());
        QCOMPARE(report.problem, QStringLiteral("档案库中的这次检查没有报告PDF。"));
    }

    // Nobody listening, or an archive that does not know this station's title: a clear
    // answer within the timeout.
    void unreachableOrRefusingArchiveAnswersInTime_data()
    {
        QTest::addColumn<bool>("nobodyListens");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("problemStart");
        // Here the port is replaced by one nobody listens on, so the connection itself fails.
        QTest::newRow("nobody listens")
            << true << kStationAe << QStringLiteral("无法连接档案库ARCHIVE（127.0.0.1:");
        // This case uses the running archive, but under an AE title that is not among the
        // modalities its configuration lists, so the archive refuses.
        QTest::newRow("unknown station")
            << false << QStringLiteral("STRANGER") << QStringLiteral("档案库ARCHIVE（127.0.0.1:");
    }
    void unreachableOrRefusingArchiveAnswersInTime()
    {
        QFETCH(bool, nobodyListens);
        QFETCH(QString, station);
        QFETCH(QString, problemStart);
        // A copy, so that changing the port leaves the shared archive's peer untouched.
        DicomPeer peer = m_archive->peer();
        if (nobodyListens)
            peer.port = freeLoopbackPort();
        QElapsedTimer timer;
        timer.start();
        const EarlierStudyListing listing =
            findEarlierStudies(peer, station, {QStringLiteral("MZ0001"), {}, {}}, 3);
        QVERIFY(timer.elapsed() < 5000);
        QVERIFY(!listing.ok);
        QVERIFY2(listing.problem.startsWith(problemStart), qPrintable(listing.problem));
        // Only the refusal names the AE title as the thing to check.
        if (!nobodyListens)
            QVERIFY(listing.problem.contains(QStringLiteral("AE标题")));
    }
};

QTEST_MAIN(TestEarlierStudies)
#include "TestEarlierStudies.moc"
