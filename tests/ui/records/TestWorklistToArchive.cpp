// A patient's way through the hospital connection in the whole window, against a real worklist
// provider (wlmscpfs) and a real archive (Orthanc), both started by the test: the doctor picks the
// scheduled examination with F6, files the report, and the archive receives the picture and the
// page under the worklist item's patient, accession number and study.
#include "dicom/DicomSettings.h"
#include "report/ReportForm.h"
#include "tests/dicom/OrthancServer.h"
#include "tests/dicom/WorklistProvider.h"
#include "tests/ui/window/LoggedInWindow.h"
#include "ui/diagnosis/DiagnosisPage.h"
#include "ui/diagnosis/RecordFiling.h"
#include "ui/diagnosis/ReportFormPanel.h"
#include "ui/diagnosis/WorklistWindow.h"

#include <QLineEdit>
#include <QTableWidget>

using namespace tavrik;
using namespace tavrik::test;

// Drives one scheduled examination from the worklist provider through the main window to the
// archive, checking the tags the archive stores for each received instance.
class TestWorklistToArchive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Without an Orthanc program the whole test case is skipped, since both test functions
        // need the archive.
        if (orthancProgram().isEmpty())
            QSKIP(kNoOrthanc);
    }

    void scheduledExaminationArrivesUnderItsStudy()
    {
        // birthDate is left at its default, and the archive check below expects that same value
        // back.
        WorklistEntry scheduled;
        scheduled.patientName = QStringLiteral("司马^𪚥");
        scheduled.patientId = QStringLiteral("MZ7001");
        scheduled.accessionNumber = QStringLiteral("ACC7001");
        scheduled.studyInstanceUid = QStringLiteral("1.2.826.0.1.3680043.9.7433.3.7001");
        WorklistProvider provider;
        // add and start must each return an empty message before the window is opened.
        QCOMPARE(provider.add(scheduled), QString());
        QCOMPARE(provider.start(), QString());

        LoggedInWindow w(LayoutKind::Compact);
        // The archive keeps its data inside the window's temporary home.
        OrthancServer archive(w.home.filePath(QStringLiteral("archive")));
        QVERIFY(archive.start());
        DicomSettings settings;
        settings.stationAeTitle = kStationAe;
        settings.worklist = provider.peer();
        settings.archive = archive.peer();
        settings.sendAfterFiling = true;
        // The settings must be in the store before filing, because sendAfterFiling is what makes
        // filing send to the archive.
        QVERIFY(settings.write(w.store));
        QImage composite(800, 312, QImage::Format_RGB32);
        composite.fill(QColor(40, 90, 160));
        // A fixed 800 by 312 picture replaces the capture, so filing sends known pixels.
        w.window->recordFiling()->setPictureSource([composite] { return composite; });

        // F6 in the name box, and a double click on the only scheduled examination.
        w.window->selectPage(MainWindow::DiagnosisIndex);
        ReportFormPanel* panel = w.window->diagnosisPage()->reportForm();
        QLineEdit* nameBox = nullptr;
        // If several boxes share the accessible name, the last one found is used.
        for (QLineEdit* box : panel->findChildren<QLineEdit*>())
            if (box->accessibleName() == QStringLiteral("姓名"))
                nameBox = box;
        QVERIFY(nameBox);
        // The key click only reaches the name box when the window is active and the box has focus;
        // the wait's result is ignored.
        w.window->activateWindow();
        (void)QTest::qWaitForWindowActive(w.window.get());
        nameBox->setFocus();
        QTest::keyClick(nameBox, Qt::Key_F6);
        QTableWidget* table = w.window->diagnosisPage()->worklistWindow()->controls().table;
        // The worklist query runs in the background, so the table is polled for up to five
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 1, 5000);
        const QRect cell = table->visualRect(table->model()->index(0, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        // The single click selects the row and the double click takes the entry into the form.
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        // The form shows the name without the '^' separator.
        QCOMPARE(nameBox->text(), QStringLiteral("司马𪚥"));

        panel->form()->setText(ReportField::Impression, QStringLiteral("肝脏未见明显异常。"));
        QTest::mouseClick(panel->recordButton(), Qt::LeftButton);
        // The picture and the report page give two instances; sending can take up to twenty
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(archive.instanceCount(), 2, 20000);
        QStringList modalities;
        for (const QJsonObject& tags : archive.instanceTags()) {
            QCOMPARE(tags.value(QStringLiteral("PatientName")).toString(), scheduled.patientName);
            QCOMPARE(tags.value(QStringLiteral("PatientID")).toString(), scheduled.patientId);
            QCOMPARE(tags.value(QStringLiteral("AccessionNumber")).toString(), scheduled.accessionNumber);
            QCOMPARE(tags.value(QStringLiteral("StudyInstanceUID")).toString(), scheduled.studyInstanceUid);
            QCOMPARE(tags.value(QStringLiteral("PatientBirthDate")).toString(), scheduled.birthDate);
            modalities << tags.value(QStringLiteral("Modality")).toString();
        }
        // Sorting makes the check independent of the order in which the instances arrived.
        modalities.sort();
        QCOMPARE(modalities, QStringList({QStringLiteral("DOC"), QStringLiteral("US")}));
    }
};

QTEST_MAIN(TestWorklistToArchive)
#include "TestWorklistToArchive.moc"
