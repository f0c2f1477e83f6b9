/*
 * Turns an examination into DICOM files for a send queue. archiveExaminationOf gathers patient,
 * study and station fields from a library item and a study, along with series and instance UIDs
 * for a picture and a report page. writeSecondaryCapture stores a picture as an RGB secondary
 * capture image, and writeEncapsulatedPdf stores a PDF report. Both first fill the shared patient,
 * study and series attributes through putCommon, then save with explicit little-endian transfer
 * syntax. The two objects share one study UID but sit in their own series, numbered 1 (US) and 2
 * (DOC).
 */
#include "dicom/ArchiveDocuments.h"

#include "app/TextCodec.h"
#include "store/LibraryItem.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <QDir>
#include <QFile>

namespace tavrik {

namespace {

// Declared as the Specific Character Set of every object and matching the encoding putText uses,
// so the two must change together.
const char* kGb18030 = "GB18030";

// "年龄单位" 0, 1, 2 are years, months, days.
constexpr char kAgeUnitLetters[] = {'Y', 'M', 'D'};

// Gives a zero-padded three-digit number followed by the unit letter: age "45" with unit 0 gives
// "045Y", and "7" with unit 1 gives "007M". Non-numbers, negatives, values above 999 and units
// outside 0 to 2 give an empty text, which putCommon then leaves out.
QString dicomAge(const QString& age, int unit)
{
    bool ok = false;
    const int number = age.toInt(&ok);
    if (!ok || number < 0 || number > 999 || unit < 0 || unit > 2)
        return {};
    return QStringLiteral("%1%2")
        .arg(number, 3, 10, QLatin1Char('0'))
        .arg(QLatin1Char(kAgeUnitLetters[unit]));
}

// Any text other than the two recognised values maps to O.
QString dicomSex(const QString& sex)
{
    if (sex == QStringLiteral("男"))
        return QStringLiteral("M");
    if (sex == QStringLiteral("女"))
        return QStringLiteral("F");
    return QStringLiteral("O");
}

// Texts go in as GB18030 bytes, the character set the objects declare.
void putText(DcmDataset& data, const DcmTagKey& tag, const QString& text)
{
    data.putAndInsertString(tag, encodeGb18030(text).constData());
}

// For values made of plain characters only: UIDs, dates, times and codes.
void putAscii(DcmDataset& data, const DcmTagKey& tag, const QString& text)
{
    data.putAndInsertString(tag, text.toLatin1().constData());
}

void putCommon(DcmDataset& data, const ArchiveExamination& exam, const char* sopClass,
               const QString& seriesUid, const QString& instanceUid, const char* modality, int seriesNumber)
{
    // Both values come from the examination time and serve as the study date and time as well as
    // the content date and time.
    const QString date = exam.examTime.toString(QStringLiteral("yyyyMMdd"));
    const QString time = exam.examTime.toString(QStringLiteral("HHmmss"));
    data.putAndInsertString(DCM_SpecificCharacterSet, kGb18030);
    data.putAndInsertString(DCM_SOPClassUID, sopClass);
    putAscii(data, DCM_SOPInstanceUID, instanceUid);
    putText(data, DCM_PatientName, exam.patientName);
    putText(data, DCM_PatientID, exam.study.patientId);
    // An invalid birth date still inserts the attribute, with an empty value.
    putAscii(data, DCM_PatientBirthDate,
             exam.study.birthDate.isValid() ? exam.study.birthDate.toString(QStringLiteral("yyyyMMdd"))
                                            : QString());
    putAscii(data, DCM_PatientSex, dicomSex(exam.sex));
    // The age attribute is left out entirely when dicomAge rejected the input.
    if (!exam.age.isEmpty())
        putAscii(data, DCM_PatientAge, exam.age);
    putAscii(data, DCM_StudyInstanceUID, exam.study.studyInstanceUid);
    putAscii(data, DCM_StudyDate, date);
    putAscii(data, DCM_StudyTime, time);
    putText(data, DCM_AccessionNumber, exam.study.accessionNumber);
    putText(data, DCM_ReferringPhysicianName, exam.referringDoctor);
    // Study ID and instance number are fixed at 1, since each series written here holds one
    // instance.
    data.putAndInsertString(DCM_StudyID, "1");
    putText(data, DCM_StudyDescription, exam.studyDescription());
    putAscii(data, DCM_SeriesInstanceUID, seriesUid);
    data.putAndInsertString(DCM_Modality, modality);
    data.putAndInsertString(DCM_SeriesNumber, QByteArray::number(seriesNumber).constData());
    putText(data, DCM_StationName, exam.stationAeTitle);
    data.putAndInsertString(DCM_Manufacturer, "Tavrik");
    data.putAndInsertString(DCM_InstanceNumber, "1");
    putAscii(data, DCM_ContentDate, date);
    putAscii(data, DCM_ContentTime, time);
}

bool save(DcmFileFormat& file, const QString& path, QString* problem)
{
    // Saved as explicit VR little endian. The path goes through QFile::encodeName so a non-ASCII
    // path reaches DCMTK in the local file-name encoding.
    const OFCondition written = file.saveFile(QFile::encodeName(path).constData(), EXS_LittleEndianExplicit);
    if (written.good())
        return true;
    // problem may be null; when it is given, it receives a message with the native-separator path
    // and DCMTK's condition text.
    if (problem)
        *problem = QStringLiteral("无法写入发送队列文件“%1”：%2")
                       .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(written.text()));
    return false;
}

} // namespace

QString ArchiveExamination::studyDescription() const
{
    return study.requestedProcedure.isEmpty() ? QStringLiteral("超声检查") : study.requestedProcedure;
}

ArchiveExamination archiveExaminationOf(const LibraryItem& examination, const ArchiveStudy& study,
                                        const QString& stationAeTitle)
{
    ArchiveExamination exam;
    exam.study = study;
    // The hospital's own spelling of a worklist patient (family and given name apart) files the
    // report with the right patient; the header gives the name otherwise.
    exam.patientName = study.patientName.isEmpty() ? examination.name : study.patientName;
    // Sex 1 maps to 男 and every other value maps to 女, so an examination built here never gets O
    // from dicomSex.
    exam.sex = examination.sex == 1 ? QStringLiteral("男") : QStringLiteral("女");
    exam.age = dicomAge(examination.age, examination.ageUnit);
    exam.examTime = examination.time;
    exam.referringDoctor = examination.referringDoctor;
    exam.stationAeTitle = stationAeTitle;
    // Four UIDs: the picture and the page each get their own series and instance UID fields under
    // the shared study UID.
    exam.pictureSeriesUid = newDicomUid();
    exam.pictureInstanceUid = newDicomUid();
    exam.pageSeriesUid = newDicomUid();
    exam.pageInstanceUid = newDicomUid();
    return exam;
}

bool writeSecondaryCapture(const ArchiveExamination& exam, const QImage& picture, const QString& path,
                           QString* problem)
{
    // RGB888 gives three bytes per pixel in R, G, B order, matching the RGB interpretation and the
    // interleaved planar configuration 0 below.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    DcmFileFormat file;
    DcmDataset& data = *file.getDataset();
    putCommon(data, exam, UID_SecondaryCaptureImageStorage, exam.pictureSeriesUid, exam.pictureInstanceUid,
              "US", 1);
    data.putAndInsertString(DCM_ConversionType, "WSD");
    data.putAndInsertString(DCM_ImageType, "DERIVED\\SECONDARY");
    data.putAndInsertUint16(DCM_SamplesPerPixel, 3);
    data.putAndInsertString(DCM_PhotometricInterpretation, "RGB");
    data.putAndInsertUint16(DCM_PlanarConfiguration, 0);
    data.putAndInsertUint16(DCM_Rows, Uint16(rgb.height()));
    data.putAndInsertUint16(DCM_Columns, Uint16(rgb.width()));
    data.putAndInsertUint16(DCM_BitsAllocated, 8);
    data.putAndInsertUint16(DCM_BitsStored, 8);
    data.putAndInsertUint16(DCM_HighBit, 7);
    data.putAndInsertUint16(DCM_PixelRepresentation, 0);
    // QImage lines are padded to 4 bytes; the pixel data has none.
    const qsizetype lineBytes = qsizetype(rgb.width()) * 3;
    QByteArray pixels;
    // Reserves one extra byte for the padding added when the total is odd.
    pixels.reserve(lineBytes * rgb.height() + 1);
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), lineBytes);
    // For example, a 3x3 picture gives 9 bytes per line and 27 in all, which is padded to 28 for
    // an even value length.
    if (pixels.size() % 2)
        pixels.append('\0');
    data.putAndInsertUint8Array(DCM_PixelData, reinterpret_cast<const Uint8*>(pixels.constData()),
                                static_cast<unsigned long>(pixels.size()));
    return save(file, path, problem);
}

bool writeEncapsulatedPdf(const ArchiveExamination& exam, const QByteArray& pdf, const QString& path,
                          QString* problem)
{
    DcmFileFormat file;
    DcmDataset& data = *file.getDataset();
    putCommon(data, exam, UID_EncapsulatedPDFStorage, exam.pageSeriesUid, exam.pageInstanceUid, "DOC", 2);
    data.putAndInsertString(DCM_ConversionType, "WSD");
    putText(data, DCM_DocumentTitle, QStringLiteral("超声检查报告"));
    data.putAndInsertString(DCM_MIMETypeOfEncapsulatedDocument, "application/pdf");
    data.putAndInsertString(DCM_BurnedInAnnotation, "YES");
    // These attributes are inserted with empty values, so they are present without content.
    data.insertEmptyElement(DCM_ConceptNameCodeSequence);
    data.insertEmptyElement(DCM_AcquisitionDateTime);
    // Copied so that the padding never touches the caller's PDF.
    QByteArray document = pdf;
    if (document.size() % 2)
        document.append('\0'); // OB values have even length
    data.putAndInsertUint8Array(DCM_EncapsulatedDocument,
                                reinterpret_cast<const Uint8*>(document.constData()),
                                static_cast<unsigned long>(document.size()));
    return save(file, path, problem);
}

} // namespace tavrik
