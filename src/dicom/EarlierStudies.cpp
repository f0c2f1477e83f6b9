#include "dicom/EarlierStudies.h"

#include "dicom/DicomAssociation.h"

#include <dcmtk/dcmdata/dcdeftag.h>

#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace tavrik {

namespace {

// Queries go out in UTF-8, which every archive of this century reads.
void startQuery(DcmDataset& keys, const char* level)
{
    keys.putAndInsertString(DCM_SpecificCharacterSet, "ISO_IR 192");
    keys.putAndInsertString(DCM_QueryRetrieveLevel, level);
}

QString textOf(DcmItem& data, const DcmTagKey& tag)
{
    OFString value;
    data.findAndGetOFStringArray(tag, value);
    return QString::fromUtf8(value.c_str()).trimmed();
}

// A matching key taken literally: DICOM has no escape for its wildcards "*" and "?", and the
// backslash separates values, so a name typed with them would widen the query to other patients.
QByteArray literalKey(const QString& value)
{
    QString literal = value;
    literal.remove(QRegularExpression(QStringLiteral("[*?\\\\]")));
    return literal.trimmed().toUtf8();
}

// A patient name as the list shows it: the components of the first group without carets.
QString displayName(const QString& personName)
{
    return personName.section(u'=', 0, 0).split(u'^', Qt::SkipEmptyParts).join(u' ');
}

// Associations for one information model; owns what DcmSCU hands out.
struct Responses
{
    OFList<QRResponse*> list;
    ~Responses()
    {
        for (QRResponse* response : list)
            delete response;
    }
};

// An association for study-root queries, and for C-GET of report documents when asked: the
// archive then sends the documents back on it, this station acting as their storage SCP.
bool openQueries(DcmSCU& scu, const DicomPeer& archive, const QString& stationAeTitle, int timeoutSeconds,
                 bool retrieving, QString& problem)
{
    configureAssociation(scu, archive, stationAeTitle, timeoutSeconds);
    scu.addPresentationContext(UID_FINDStudyRootQueryRetrieveInformationModel, plainTransferSyntaxes());
    if (retrieving) {
        scu.addPresentationContext(UID_GETStudyRootQueryRetrieveInformationModel, plainTransferSyntaxes());
        scu.addPresentationContext(UID_EncapsulatedPDFStorage, plainTransferSyntaxes(), ASC_SC_ROLE_SCP);
    }
    if (!archive.isComplete()) {
        problem = notConfigured();
        return false;
    }
    OFCondition condition = scu.initNetwork();
    if (condition.good())
        condition = scu.negotiateAssociation();
    if (condition.bad())
        problem = associationProblem(archive, condition);
    return condition.good();
}

QString queryFailed(const DicomPeer& archive, const OFCondition& condition)
{
    return QStringLiteral("档案库%1查询失败：%2")
        .arg(peerName(archive), QString::fromLocal8Bit(condition.text()));
}

// C-FIND on an open association; the answers' data sets, converted to UTF-8.
bool find(DcmSCU& scu, DcmDataset& keys, Responses& responses, const DicomPeer& archive, QString& problem)
{
    const T_ASC_PresentationContextID context =
        scu.findPresentationContextID(UID_FINDStudyRootQueryRetrieveInformationModel, "");
    const OFCondition condition = scu.sendFINDRequest(context, &keys, &responses.list);
    if (condition.bad()) {
        problem = queryFailed(archive, condition);
        return false;
    }
    for (QRResponse* response : responses.list)
        if (response->m_dataset)
            response->m_dataset->convertToUTF8();
    return true;
}

// Keeps the encapsulated documents a C-GET brings instead of writing them to disk.
class ReportReceiver : public DcmSCU
{
public:
    QByteArray pdf;

    OFCondition handleSTORERequest(const T_ASC_PresentationContextID, DcmDataset* incoming,
                                   OFBool& continueSession, Uint16& status) override
    {
        std::unique_ptr<DcmDataset> object(incoming);
        const Uint8* bytes = nullptr;
        unsigned long length = 0;
        if (object && object->findAndGetUint8Array(DCM_EncapsulatedDocument, bytes, &length).good() &&
            pdf.isEmpty())
            pdf = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(length));
        continueSession = OFTrue;
        status = STATUS_Success;
        return EC_Normal;
    }
};

// PDF documents are padded to an even length; the padding byte after "%%EOF" goes.
QByteArray withoutPadding(QByteArray pdf)
{
    while (pdf.endsWith('\0'))
        pdf.chop(1);
    return pdf;
}

// The station is kept per series: the first series of the study that names one.
QString stationOf(DcmSCU& scu, const DicomPeer& archive, const QString& studyInstanceUid)
{
    DcmDataset keys;
    startQuery(keys, "SERIES");
    keys.putAndInsertString(DCM_StudyInstanceUID, studyInstanceUid.toLatin1().constData());
    keys.insertEmptyElement(DCM_SeriesInstanceUID);
    keys.insertEmptyElement(DCM_StationName);
    Responses series;
    QString ignored;
    if (find(scu, keys, series, archive, ignored))
        for (QRResponse* response : series.list)
            if (response->m_dataset)
                if (const QString station = textOf(*response->m_dataset, DCM_StationName); !station.isEmpty())
                    return station;
    return {};
}

} // namespace

EarlierStudyListing findEarlierStudies(const DicomPeer& archive, const QString& stationAeTitle,
                                       const EarlierStudyQuery& query, int timeoutSeconds)
{
    EarlierStudyListing listing;
    // Without an ID or a name the query would match every patient of the archive.
    const QByteArray patientId = literalKey(query.patientId);
    const QByteArray patientName = patientId.isEmpty() ? literalKey(query.patientName) : QByteArray();
    if (patientId.isEmpty() && patientName.isEmpty()) {
        listing.problem = QStringLiteral("这次检查没有患者ID，也没有姓名，无法在档案库中查找既往检查。");
        return listing;
    }
    DcmSCU scu;
    if (!openQueries(scu, archive, stationAeTitle, timeoutSeconds, false, listing.problem))
        return listing;
    DcmDataset keys;
    startQuery(keys, "STUDY");
    keys.putAndInsertString(DCM_PatientID, patientId.constData());
    keys.putAndInsertString(DCM_PatientName, patientName.constData());
    const bool byBirthDate = patientId.isEmpty() && query.birthDate.isValid();
    keys.putAndInsertString(
        DCM_PatientBirthDate,
        byBirthDate ? query.birthDate.toString(QStringLiteral("yyyyMMdd")).toLatin1().constData() : "");
    for (const DcmTagKey& tag :
         {DCM_StudyInstanceUID, DCM_StudyDate, DCM_StudyDescription, DCM_AccessionNumber})
        keys.insertEmptyElement(tag);
    Responses responses;
    if (find(scu, keys, responses, archive, listing.problem)) {
        for (QRResponse* response : responses.list) {
            if (!response->m_dataset)
                continue;
            DcmDataset& data = *response->m_dataset;
            listing.studies.append(
                {textOf(data, DCM_StudyInstanceUID),
                 QDate::fromString(textOf(data, DCM_StudyDate), QStringLiteral("yyyyMMdd")),
                 textOf(data, DCM_StudyDescription), QString(), textOf(data, DCM_AccessionNumber),
                 displayName(textOf(data, DCM_PatientName))});
        }
        for (EarlierStudy& study : listing.studies)
            study.station = stationOf(scu, archive, study.studyInstanceUid);
        std::stable_sort(listing.studies.begin(), listing.studies.end(),
                         [](const EarlierStudy& a, const EarlierStudy& b) { return a.date > b.date; });
        listing.ok = true;
    }
    scu.releaseAssociation();
    return listing;
}

RetrievedReport retrieveReportPdf(const DicomPeer& archive, const QString& stationAeTitle,
                                  const QString& studyInstanceUid, int timeoutSeconds)
{
    RetrievedReport report;
    ReportReceiver scu;
    if (!openQueries(scu, archive, stationAeTitle, timeoutSeconds, true, report.problem))
        return report;
    DcmDataset keys;
    startQuery(keys, "SERIES");
    keys.putAndInsertString(DCM_StudyInstanceUID, studyInstanceUid.toLatin1().constData());
    keys.putAndInsertString(DCM_Modality, "DOC");
    keys.insertEmptyElement(DCM_SeriesInstanceUID);
    Responses series;
    QString seriesUid;
    if (find(scu, keys, series, archive, report.problem)) {
        for (QRResponse* response : series.list)
            if (response->m_dataset && seriesUid.isEmpty())
                seriesUid = textOf(*response->m_dataset, DCM_SeriesInstanceUID);
        if (seriesUid.isEmpty())
            report.problem = QStringLiteral("档案库中的这次检查没有报告PDF。");
    }
    if (!seriesUid.isEmpty()) {
        DcmDataset get;
        get.putAndInsertString(DCM_QueryRetrieveLevel, "SERIES");
        get.putAndInsertString(DCM_StudyInstanceUID, studyInstanceUid.toLatin1().constData());
        get.putAndInsertString(DCM_SeriesInstanceUID, seriesUid.toLatin1().constData());
        const T_ASC_PresentationContextID context =
            scu.findPresentationContextID(UID_GETStudyRootQueryRetrieveInformationModel, "");
        OFList<RetrieveResponse*> responses;
        const OFCondition condition = scu.sendCGETRequest(context, &get, &responses);
        for (RetrieveResponse* response : responses)
            delete response;
        if (condition.bad())
            report.problem = queryFailed(archive, condition);
        else if (scu.pdf.isEmpty())
            report.problem = QStringLiteral("档案库没有送回这次检查的报告PDF。");
        report.pdf = withoutPadding(scu.pdf);
    }
    scu.releaseAssociation();
    return report;
}

} // namespace tavrik
