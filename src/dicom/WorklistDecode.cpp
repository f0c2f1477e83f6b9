/*
 * Builds the modality worklist C-FIND identifier and decodes each answer into a WorklistItem. The
 * query asks for fixed return keys at the top level and in one scheduled step item, matching this
 * station's AE title and one day. Each answer is converted to UTF-8 first, then every field is
 * read as cleaned text or a leniently parsed date or time.
 */
#include "dicom/WorklistDecode.h"

#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcelem.h"
#include "dcmtk/dcmdata/dcstack.h"

namespace tavrik {

namespace {

// Return keys asked for at the top level of the identifier.
const DcmTagKey kReturnKeys[] = {DCM_AccessionNumber,
                                 DCM_ReferringPhysicianName,
                                 DCM_PatientName,
                                 DCM_PatientID,
                                 DCM_IssuerOfPatientID,
                                 DCM_PatientBirthDate,
                                 DCM_PatientSex,
                                 DCM_PatientAge,
                                 DCM_StudyInstanceUID,
                                 DCM_RequestingPhysician,
                                 DCM_RequestingService,
                                 DCM_RequestedProcedureDescription,
                                 DCM_RequestedProcedureID,
                                 DCM_AdmissionID,
                                 DCM_PatientInstitutionResidence};

// Return keys inside the scheduled procedure step.
const DcmTagKey kStepReturnKeys[] = {DCM_ScheduledProcedureStepStartTime, DCM_Modality,
                                     DCM_ScheduledProcedureStepID, DCM_ScheduledProcedureStepDescription};

// Control characters have no place in a header field (ISO 2022 escapes are gone by now).
QString cleaned(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control)
            kept.append(c);
    }
    return kept.trimmed();
}

QString text(DcmItem& item, const DcmTagKey& tag)
{
    OFString value;
    // Only the first value of a multi-valued element is read; a missing element gives an empty
    // string.
    item.findAndGetOFString(tag, value);
    return cleaned(QString::fromUtf8(value.c_str(), qsizetype(value.length())));
}

// Dotted and plain forms both end as eight digits for yyyyMMdd; anything else gives an invalid
// date.
QDate date(DcmItem& item, const DcmTagKey& tag)
{
    // The old "yyyy.mm.dd" form still comes from some providers.
    return QDate::fromString(text(item, tag).remove(u'.'), QStringLiteral("yyyyMMdd"));
}

QTime time(DcmItem& item, const DcmTagKey& tag)
{
    // Colons go and any fraction after the dot is dropped, so "14:30" becomes "1430" and
    // "143015.25" becomes "143015"; the digit count then picks the format, and other lengths give
    // an invalid time.
    const QString digits = text(item, tag).remove(u':').section(u'.', 0, 0);
    switch (digits.size()) {
    case 2:
        return QTime::fromString(digits, QStringLiteral("HH"));
    case 4:
        return QTime::fromString(digits, QStringLiteral("HHmm"));
    case 6:
        return QTime::fromString(digits, QStringLiteral("HHmmss"));
    default:
        return {};
    }
}

// The encoding of an answer that names no character set: its non-ASCII bytes decide.
OFString guessedCharacterSet(DcmDataset& answer)
{
    bool nonAscii = false;
    bool utf8 = true;
    DcmStack stack;
    // nextObject with OFTrue walks depth-first into sequence items too, so values inside the step
    // item count.
    while (answer.nextObject(stack, OFTrue).good()) {
        auto* element = dynamic_cast<DcmElement*>(stack.top());
        char* value = nullptr;
        Uint32 length = 0;
        // Elements whose value representation ignores the character set, and those without a
        // string value, are skipped.
        if (!element || !element->isAffectedBySpecificCharacterSet() ||
            element->getString(value, length).bad() || !value)
            continue;
        // Each value is checked on its own; a single value that fails the UTF-8 round trip makes
        // the whole answer non-UTF-8.
        const QByteArray bytes(value, qsizetype(length));
        for (const char byte : bytes)
            nonAscii = nonAscii || (byte & 0x80);
        // Bytes that are not UTF-8 come back changed (as U+FFFD) from the round trip.
        utf8 = utf8 && QString::fromUtf8(bytes).toUtf8() == bytes;
    }
    // Pure ASCII needs no conversion, so an empty name tells the caller to leave the answer alone.
    if (!nonAscii)
        return OFString();
    // Valid UTF-8 is taken as ISO_IR 192; anything else is read as GB18030.
    return utf8 ? OFString("ISO_IR 192") : OFString("GB18030");
}

void convertToUnicode(DcmDataset& answer)
{
    OFString named;
    // The whole value is read, so a multi-valued set keeps all its terms for the conversion.
    answer.findAndGetOFStringArray(DCM_SpecificCharacterSet, named);
    const OFString source = named.empty() ? guessedCharacterSet(answer) : named;
    if (source.empty())
        return;
    // A byte the set does not know is dropped rather than losing the whole item.
    if (answer.convertCharacterSet(source, "ISO_IR 192").bad())
        answer.convertCharacterSet(source, "ISO_IR 192", DCMTypes::CF_discardIllegal);
}

} // namespace

void buildWorklistQuery(DcmDataset& query, const QString& stationAeTitle, QDate day)
{
    // An empty character set element asks the peer to state the set its answer uses.
    query.insertEmptyElement(DCM_SpecificCharacterSet);
    for (const DcmTagKey& key : kReturnKeys)
        query.insertEmptyElement(key);
    DcmItem* step = nullptr;
    // Position -2 makes DCMTK create and append a new item, which then receives the step's
    // matching and return keys.
    query.findOrCreateSequenceItem(DCM_ScheduledProcedureStepSequence, step, -2);
    // Matching keys: only steps scheduled for this station's AE title on the given day.
    step->putAndInsertString(DCM_ScheduledStationAETitle, stationAeTitle.toLatin1().constData());
    step->putAndInsertString(DCM_ScheduledProcedureStepStartDate,
                             day.toString(QStringLiteral("yyyyMMdd")).toLatin1().constData());
    for (const DcmTagKey& key : kStepReturnKeys)
        step->insertEmptyElement(key);
}

WorklistItem decodeWorklistItem(DcmDataset& answer)
{
    // Conversion comes first, so every text read below decodes the bytes as UTF-8.
    convertToUnicode(answer);
    WorklistItem item;
    DcmItem* step = nullptr;
    // Only the first step item is read; without one the schedule fields stay empty and the date
    // and time invalid.
    if (answer.findAndGetSequenceItem(DCM_ScheduledProcedureStepSequence, step, 0).good() && step) {
        item.scheduledDate = date(*step, DCM_ScheduledProcedureStepStartDate);
        item.scheduledTime = time(*step, DCM_ScheduledProcedureStepStartTime);
        item.scheduledStationAeTitle = text(*step, DCM_ScheduledStationAETitle);
        item.modality = text(*step, DCM_Modality);
        item.scheduledStepId = text(*step, DCM_ScheduledProcedureStepID);
        item.scheduledStepDescription = text(*step, DCM_ScheduledProcedureStepDescription);
    }
    item.patientName = text(answer, DCM_PatientName);
    item.patientId = text(answer, DCM_PatientID);
    item.issuerOfPatientId = text(answer, DCM_IssuerOfPatientID);
    item.birthDate = date(answer, DCM_PatientBirthDate);
    item.patientAge = text(answer, DCM_PatientAge);
    item.sex = text(answer, DCM_PatientSex);
    item.accessionNumber = text(answer, DCM_AccessionNumber);
    item.studyInstanceUid = text(answer, DCM_StudyInstanceUID);
    item.requestedProcedureId = text(answer, DCM_RequestedProcedureID);
    item.requestedProcedureDescription = text(answer, DCM_RequestedProcedureDescription);
    item.referringPhysician = text(answer, DCM_ReferringPhysicianName);
    item.requestingPhysician = text(answer, DCM_RequestingPhysician);
    item.requestingService = text(answer, DCM_RequestingService);
    item.admissionId = text(answer, DCM_AdmissionID);
    item.institutionResidence = text(answer, DCM_PatientInstitutionResidence);
    return item;
}

} // namespace tavrik
