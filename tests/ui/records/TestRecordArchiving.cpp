// The record page and the hospital archive in the whole window, against a real archive
// (Orthanc started by the test): "记录备案" with sending on puts the examination into the queue
// and the page shows it waiting, then sent; a waiting examination deleted from the tree never
// arrives; "档案库中的既往检查" lists the patient's studies and shows the report PDF read only.
#include "dicom/ArchiveSendQueue.h"
#include "dicom/DicomSettings.h"
#include "report/ReportForm.h"
#include "tests/dicom/OrthancServer.h"
#include "tests/ui/window/LoggedInWindow.h"
#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/diagnosis/RecordFiling.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/records/EarlierStudiesWindow.h"
#include "ui/records/RecordArchiving.h"

#include <QLabel>
#include <QPdfDocument>
#include <QSignalSpy>
#include <QTableWidget>

using namespace tavrik;
using namespace tavrik::test;

namespace {

const QString kSent = QStringLiteral("档案库：已发送");
const QString kWaiting = QStringLiteral("档案库：等待发送");

struct ArchivingWorkstation : LoggedInWindow
{
    ArchivingWorkstation() : LoggedInWindow(LayoutKind::Compact)
    {
        QImage composite(800, 312, QImage::Format_RGB32);
        composite.fill(QColor(200, 60, 40));
        window->recordFiling()->setPictureSource([composite] { return composite; });
    }

    RecordArchiving* archiving() const { return page()->archiving(); }
    QString state() const { return archiving()->stateLabel()->text(); }

    void useArchive(const DicomPeer& archive, bool sendAfterFiling = true)
    {
        DicomSettings settings;
        settings.stationAeTitle = kStationAe;
        settings.archive = archive;
        settings.sendAfterFiling = sendAfterFiling;
        QVERIFY(settings.write(store));
    }

    void fileReport(const QString& name)
    {
        window->selectPage(MainWindow::DiagnosisIndex);
        ReportForm* form = window->diagnosisPage()->reportForm()->form();
        form->setText(ReportField::PatientName, name);
        form->setText(ReportField::Sex, QStringLiteral("女"));
        form->setText(ReportField::Age, QStringLiteral("32"));
        form->setText(ReportField::Impression, QStringLiteral("胆囊结石。"));
        QTest::mouseClick(window->diagnosisPage()->reportForm()->recordButton(), Qt::LeftButton);
        window->selectPage(MainWindow::RecordIndex);
    }

    ArchiveOutbox::State stateOf(int node) const
    {
        return archiving()->queue()->outbox().state(archiveKeyOf(*library().item(node, false)));
    }
};

} // namespace

class TestRecordArchiving : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (orthancProgram().isEmpty())
            QSKIP(kNoOrthanc);
    }

    // Filed, shown as sent once the archive acknowledged, and found again as an earlier
    // examination whose PDF the workstation shows.
    void filedExaminationIsSentAndComesBackAsEarlierStudy()
    {
        ArchivingWorkstation w;
        OrthancServer archive(w.home.filePath(QStringLiteral("archive")));
        QVERIFY(archive.start());
        w.useArchive(archive.peer());
        w.fileReport(QStringLiteral("欧阳䶮"));
        QVERIFY(w.state() == kWaiting || w.state() == kSent);
        QTRY_COMPARE_WITH_TIMEOUT(w.state(), kSent, 20000);
        QTRY_COMPARE(archive.instanceCount(), 2);
        for (const QJsonObject& tags : archive.instanceTags())
            QCOMPARE(tags.value(QStringLiteral("PatientName")).toString(), QStringLiteral("欧阳䶮"));
        // Another record shown, then this one again: the state belongs to the examination.
        w.clickNode(1);
        QCOMPARE(w.state(), QString());
        w.clickNode(2);
        QCOMPARE(w.state(), kSent);

        QCOMPARE(w.archiving()->earlierStudiesButton()->text(), QStringLiteral("档案库中的既往检查"));
        QTest::mouseClick(w.archiving()->earlierStudiesButton(), Qt::LeftButton);
        EarlierStudiesWindow* earlier = w.archiving()->earlierStudiesWindow();
        QVERIFY(earlier);
        QSignalSpy listed(earlier, &EarlierStudiesWindow::studiesListed);
        QVERIFY(listed.wait(15000));
        QVERIFY2(listed.first().first().toBool(), qPrintable(earlier->statusText()));
        QCOMPARE(earlier->studyTable()->rowCount(), 1);
        QCOMPARE(earlier->studyTable()->item(0, 0)->text(), QStringLiteral("2024-05-15"));
        QCOMPARE(earlier->studyTable()->item(0, 1)->text(), QStringLiteral("超声检查"));
        QCOMPARE(earlier->studyTable()->item(0, 2)->text(), kStationAe);

        QSignalSpy opened(earlier, &EarlierStudiesWindow::reportOpened);
        QPushButton* open = nullptr;
        for (QPushButton* button : earlier->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("打开报告"))
                open = button;
        QVERIFY(open && open->isEnabled());
        QTest::mouseClick(open, Qt::LeftButton);
        QVERIFY(opened.wait(15000));
        QVERIFY2(opened.first().first().toBool(), qPrintable(earlier->statusText()));
        QCOMPARE(earlier->document()->status(), QPdfDocument::Status::Ready);
        QCOMPARE(earlier->document()->pageCount(), 1);
        QVERIFY(earlier->document()->getAllText(0).text().contains(QStringLiteral("胆囊结石")));
    }

    // The archive is down: the examination waits. Deleted from the tree, it leaves the queue
    // and never arrives once the archive is back; the other one does.
    void deletedWaitingExaminationNeverArrives()
    {
        ArchivingWorkstation w;
        OrthancServer archive(w.home.filePath(QStringLiteral("archive")));
        w.useArchive(archive.peer());
        w.fileReport(QStringLiteral("张三"));
        w.fileReport(QStringLiteral("李四"));
        QCOMPARE(w.stateOf(2), ArchiveOutbox::State::Waiting);
        QCOMPARE(w.stateOf(3), ArchiveOutbox::State::Waiting);
        const QString deletedKey = archiveKeyOf(*w.library().item(2, false));
        QVERIFY(w.chooseNodeCommand(2, QStringLiteral("删除此项")));
        QCOMPARE(w.archiving()->queue()->outbox().state(deletedKey), ArchiveOutbox::State::NotQueued);
        QCOMPARE(w.library().item(2, false)->name, QStringLiteral("李四"));
        QCOMPARE(w.stateOf(2), ArchiveOutbox::State::Waiting);
        QCOMPARE(w.state(), kWaiting);

        QVERIFY(archive.start());
        w.archiving()->queue()->sendSoon();
        QTRY_COMPARE_WITH_TIMEOUT(w.stateOf(2), ArchiveOutbox::State::Sent, 20000);
        QTest::qWait(500);
        QCOMPARE(archive.instanceCount(), 2);
        for (const QJsonObject& tags : archive.instanceTags())
            QCOMPARE(tags.value(QStringLiteral("PatientName")).toString(), QStringLiteral("李四"));
    }

    // Examinations filed before the archive was set up wait; once it is set, they go.
    void waitingExaminationsGoOnceTheArchiveIsSet()
    {
        ArchivingWorkstation w;
        w.useArchive({}, true);
        w.fileReport(QStringLiteral("孙七"));
        QCOMPARE(w.state(), kWaiting);
        OrthancServer archive(w.home.filePath(QStringLiteral("archive")));
        QVERIFY(archive.start());
        w.useArchive(archive.peer());
        w.clickNode(2);
        QTRY_COMPARE_WITH_TIMEOUT(w.state(), kSent, 10000);
        QCOMPARE(archive.instanceCount(), 2);
    }

    // A report without pictures sends its page alone.
    void reportWithoutPicturesSendsItsPage()
    {
        ArchivingWorkstation w;
        w.window->recordFiling()->setPictureSource([] { return QImage(); });
        OrthancServer archive(w.home.filePath(QStringLiteral("archive")));
        QVERIFY(archive.start());
        w.useArchive(archive.peer());
        w.fileReport(QStringLiteral("赵六"));
        QTRY_COMPARE_WITH_TIMEOUT(w.state(), kSent, 20000);
        const QList<QJsonObject> arrived = archive.instanceTags();
        QCOMPARE(arrived.size(), 1);
        QCOMPARE(arrived.first().value(QStringLiteral("Modality")).toString(), QStringLiteral("DOC"));
    }

    // With sending off nothing is queued and the page shows no archive state.
    void sendingOffQueuesNothing()
    {
        ArchivingWorkstation w;
        w.useArchive({QStringLiteral("ARCHIVE"), QStringLiteral("127.0.0.1"), freeLoopbackPort()}, false);
        w.fileReport(QStringLiteral("王五"));
        QCOMPARE(w.stateOf(2), ArchiveOutbox::State::NotQueued);
        QCOMPARE(w.state(), QString());
    }

    // Nothing shown: the earlier examinations need a patient first.
    void earlierStudiesNeedAShownExamination()
    {
        ArchivingWorkstation w;
        w.window->selectPage(MainWindow::RecordIndex);
        QTest::mouseClick(w.archiving()->earlierStudiesButton(), Qt::LeftButton);
        QVERIFY(!w.archiving()->earlierStudiesWindow());
        QCOMPARE(w.prompts.messages(),
                 QStringList{
                     QStringLiteral("记录页当前没有显示检查记录：请先在记录树中单击这位患者的一次检查。")});
    }
};

QTEST_MAIN(TestRecordArchiving)
#include "TestRecordArchiving.moc"
