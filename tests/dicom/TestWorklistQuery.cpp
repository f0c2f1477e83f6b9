/*
 * Starts one worklist provider for the whole test case and files seven entries for this station
 * and day: six patients in different character sets and one inpatient. It also files two entries
 * for another station and another day. initTestCase then queries once and keeps the result in
 * m_answer. Most tests only inspect that stored answer through item() and patientIds(). The
 * failure and echo tests build their own peers and call queryWorklist or echoPeer directly,
 * relying on initTestCase only for the running provider and its port.
 */
#include "dicom/Echo.h"
#include "dicom/WorklistQuery.h"
#include "tests/dicom/WorklistProvider.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

using namespace tavrik;
using namespace tavrik::test;

namespace {

// One patient per character set a provider may answer in. The department, the procedure and
// the referring doctor are written in the same set as the name.
struct CharacterSetCase
{
    // Row name for the data-driven test; patientId is also the key that item() looks the answer up
    // by.
    const char* row;
    const char16_t* patientId;
    const char16_t* characterSet; // (0008,0005) in the file; empty: left out
    // Byte encoding of the dump that dump2dcm converts; it can differ from characterSet, as in the
    // GBK row, where GBK is declared but GB18030 bytes are written.
    WorklistEncoding encoding;
    // Person name as filed, with ^ between components and = before an ideographic group; shownName
    // is what patientNameText() must give, with separators dropped and, in the grouped row, only
    // the Chinese group kept.
    const char16_t* dicomName;
    const char16_t* shownName;
};

// The two unnamed-set rows carry no (0008,0005) at all, yet the query must still return the same
// names for UTF-8 and for GB18030 bytes.
const CharacterSetCase kCharacterSets[] = {
    // 䶮 is two bytes in GB18030 and unknown to GBK; 𪚥 (outside the BMP) takes four bytes.
    {"GB18030, rare characters", u"P1001", u"GB18030", WorklistEncoding::Gb18030, u"王^𪚥䶮", u"王𪚥䶮"},
    {"GBK", u"P1002", u"GBK", WorklistEncoding::Gb18030, u"欧阳^娜娜", u"欧阳娜娜"},
    {"ISO 2022 IR 58 with groups", u"P1003", u"\\ISO 2022 IR 58", WorklistEncoding::Iso2022Ir58,
     u"Zhang^XiaoDong=张^小东", u"张小东"},
    {"UTF-8", u"P1004", u"ISO_IR 192", WorklistEncoding::Utf8, u"欧阳^𬱖", u"欧阳𬱖"},
    {"unnamed set, UTF-8 bytes", u"P1005", u"", WorklistEncoding::Utf8, u"周^芷若", u"周芷若"},
    {"unnamed set, GB18030 bytes", u"P1006", u"", WorklistEncoding::Gb18030, u"吴^𪚥", u"吴𪚥"},
};

} // namespace

// The worklist query and the connection test against a real provider, DCMTK's wlmscpfs, started
// here over worklist files written with dump2dcm from text dumps.
class TestWorklistQuery : public QObject
{
    Q_OBJECT

    const QString kStation = QStringLiteral("TAVRIK");
    // kStation and kDay equal WorklistEntry's default station and date, so an entry only falls
    // outside the query when its station or date is set otherwise, as for P2001 and P2002.
    const QDate kDay = QDate(2024, 5, 15);
    // One provider process for all tests; its destructor kills wlmscpfs when the test object goes
    // away.
    std::unique_ptr<WorklistProvider> m_provider;
    // The single answer queried in initTestCase; every test reading it shares these items.
    WorklistAnswer m_answer;

    // Derives accession number and study UID from the patient id: for P1001 they are AP1001 and
    // the fixed prefix followed by 1001, since mid(1) drops the leading letter.
    static WorklistEntry entry(const QString& patientId, const QString& time)
    {
        WorklistEntry e;
        e.patientId = patientId;
        e.time = time;
        e.accessionNumber = QStringLiteral("A") + patientId;
        e.studyInstanceUid = QStringLiteral("1.2.826.0.1.3680043.9.7433.1.") + patientId.mid(1);
        return e;
    }

    // Linear search by patient id; returns a pointer into m_answer.items, or null when the id is
    // absent.
    const WorklistItem* item(const QString& patientId) const
    {
        for (const WorklistItem& item : m_answer.items) {
            if (item.patientId == patientId)
                return &item;
        }
        return nullptr;
    }

    // Patient ids in answer order, so one comparison checks both which entries matched and how
    // they were sorted.
    QStringList patientIds() const
    {
        QStringList ids;
        for (const WorklistItem& item : m_answer.items)
            ids << item.patientId;
        return ids;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_provider = std::make_unique<WorklistProvider>();
        // Counts down, so the first row is filed at 085900, the second at 085800, down to 085400
        // for the sixth.
        int minute = 59;
        for (const CharacterSetCase& c : kCharacterSets) {
            // Filed in reverse time order: the answer must come back sorted.
            WorklistEntry e =
                entry(QString::fromUtf16(c.patientId), QStringLiteral("08%1").arg(minute--) + "00");
            // An empty set makes dumpOf leave (0008,0005) out of the dump.
            e.characterSet = QString::fromUtf16(c.characterSet);
            e.encoding = c.encoding;
            e.patientName = QString::fromUtf16(c.dicomName);
            // ISO 2022 IR 58 has no place in the first (alphabetic) group of a name.
            if (c.encoding == WorklistEncoding::Iso2022Ir58)
                e.referringPhysician = QStringLiteral("Li^Si=李^四");
            // add returns dump2dcm's complaint, so an empty string means the worklist file was
            // written.
            QCOMPARE(m_provider->add(e), QString());
        }
        // These two must be left out by the provider: one is for another station AE title, the
        // other for the following day.
        WorklistEntry otherStation = entry(QStringLiteral("P2001"), QStringLiteral("090000"));
        otherStation.station = QStringLiteral("OTHERUS");
        WorklistEntry otherDay = entry(QStringLiteral("P2002"), QStringLiteral("090000"));
        otherDay.date = kDay.addDays(1);
        // A four-digit time without seconds; born 2024-01-10 and given an admission id, this
        // patient is expected to come back as a four-month-old inpatient.
        WorklistEntry inpatient = entry(QStringLiteral("P3001"), QStringLiteral("1015"));
        inpatient.birthDate = QStringLiteral("20240110");
        inpatient.sex = QStringLiteral("F");
        inpatient.admissionId = QStringLiteral("Z778");
        for (const WorklistEntry& e : {otherStation, otherDay, inpatient})
            QCOMPARE(m_provider->add(e), QString());
        // Started only after every file exists; an empty result means the port already accepts
        // connections.
        QCOMPARE(m_provider->start(), QString());
        // One query for the whole test case; a failed outcome aborts initTestCase and shows its
        // message.
        m_answer = queryWorklist(kStation, m_provider->peer(), kDay);
        QVERIFY2(m_answer.outcome.ok, qPrintable(m_answer.outcome.message));
    }

    void namesAndTextsInEachCharacterSet_data()
    {
        QTest::addColumn<QString>("patientId");
        QTest::addColumn<QString>("dicomName");
        QTest::addColumn<QString>("shownName");
        for (const CharacterSetCase& c : kCharacterSets)
            QTest::newRow(c.row) << QString::fromUtf16(c.patientId) << QString::fromUtf16(c.dicomName)
                                 << QString::fromUtf16(c.shownName);
    }
    void namesAndTextsInEachCharacterSet()
    {
        QFETCH(QString, patientId);
        QFETCH(QString, dicomName);
        QFETCH(QString, shownName);
        const WorklistItem* found = item(patientId);
        QVERIFY(found);
        QCOMPARE(found->patientName, dicomName);
        QCOMPARE(found->patientNameText(), shownName);
        // Department, procedure and doctor keep their Chinese defaults but are encoded like the
        // name, so each row also checks that these texts decode; the ISO 2022 IR 58 row must
        // reduce its grouped doctor name to the same shown text.
        QCOMPARE(found->requestingService, QStringLiteral("消化内科"));
        QCOMPARE(found->procedureText(), QStringLiteral("腹部超声"));
        QCOMPARE(found->referringDoctorText(), QStringLiteral("李四"));
    }

    // The provider's own matching leaves out the other station and day; the order is the
    // scheduled time, whatever order the files came in.
    void onlyThisStationsDayInTimeOrder()
    {
        // Seven items: the six character-set patients in ascending time, P1006 at 085400 first,
        // then P3001 at 101500; P2001 and P2002 are absent.
        QCOMPARE(patientIds(), QStringList({"P1006", "P1005", "P1004", "P1003", "P1002", "P1001", "P3001"}));
        for (const WorklistItem& item : m_answer.items) {
            QCOMPARE(item.scheduledStationAeTitle, kStation);
            QCOMPARE(item.scheduledDate, kDay);
        }
        // The filed 1015 must be read as 10:15 with zero seconds.
        QCOMPARE(item(QStringLiteral("P3001"))->scheduledTime, QTime(10, 15));
    }

    void itemCarriesPatientAndStudy()
    {
        const WorklistItem* infant = item(QStringLiteral("P3001"));
        QVERIFY(infant);
        QCOMPARE(infant->sexText(), QStringLiteral("女"));
        // Born 2024-01-10, the patient is four months old on 2024-05-15, so the age is given in
        // months.
        QCOMPARE(infant->ageOn(kDay), (PatientAge{4, AgeUnit::Months}));
        QVERIFY(infant->isInpatient());
        QVERIFY(!item(QStringLiteral("P1001"))->isInpatient());

        // Apart from name, id, accession, UID, time and character set, P1001 kept WorklistEntry's
        // defaults, so the remaining fields are those defaults and the fixed RP1 and SPS1 that
        // dumpOf writes.
        const StudyIdentity study = item(QStringLiteral("P1001"))->identity();
        QCOMPARE(study.studyInstanceUid, QStringLiteral("1.2.826.0.1.3680043.9.7433.1.1001"));
        QCOMPARE(study.accessionNumber, QStringLiteral("AP1001"));
        QCOMPARE(study.patientId, QStringLiteral("P1001"));
        QCOMPARE(study.patientName, QStringLiteral("王^𪚥䶮"));
        QCOMPARE(study.patientSex, QStringLiteral("M"));
        QCOMPARE(study.birthDate, QDate(1980, 1, 1));
        QCOMPARE(study.requestedProcedureId, QStringLiteral("RP1"));
        QCOMPARE(study.requestedProcedureDescription, QStringLiteral("腹部超声"));
        QCOMPARE(study.scheduledStepId, QStringLiteral("SPS1"));
        // The identity keeps the ^ separator, unlike referringDoctorText().
        QCOMPARE(study.referringPhysician, QStringLiteral("李^四"));
    }

    void failuresAreToldWithinFiveSeconds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nobody listens") << "closed"
                                        << "无法连接工作列表服务器“WLAE”（127.0.0.1:%1）";
        QTest::newRow("never answers") << "silent"
                                       << "工作列表服务器“WLAE”（127.0.0.1:%1）在4秒内没有应答";
        QTest::newRow("unknown called AE") << "ae"
                                           << "拒绝了连接：对方没有名为“NOPE”的AE";
        QTest::newRow("unknown host") << "host"
                                      << "找不到主机“no-such-host.invalid”";
        QTest::newRow("not set") << "unset"
                                 << "尚未设置工作列表服务器：请在“设置”页的“医院网络”中填写";
    }
    void failuresAreToldWithinFiveSeconds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        // Listens throughout each row so the silent case can connect and then wait for an answer
        // that never comes.
        SilentListener silent;
        // Default target: a loopback port nobody listens on, used as-is by the closed row and
        // edited by the others.
        DicomPeer peer{QStringLiteral("WLAE"), QStringLiteral("127.0.0.1"), freeLoopbackPort()};
        if (kind == u"silent")
            peer.port = silent.port();
        // A reachable provider under a wrong called AE title, so the association itself is
        // refused.
        if (kind == u"ae")
            peer = {QStringLiteral("NOPE"), QStringLiteral("127.0.0.1"), m_provider->port()};
        if (kind == u"host")
            peer.host = QStringLiteral("no-such-host.invalid");
        if (kind == u"unset")
            peer.host.clear();

        QElapsedTimer clock;
        clock.start();
        const WorklistAnswer answer = queryWorklist(kStation, peer, kDay);
        // The bound lies one second above the four-second timeout named in the silent row's
        // message.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!answer.outcome.ok);
        QVERIFY(answer.items.empty());
        // replace fills in the port for rows that carry %1 and leaves other rows unchanged.
        QVERIFY2(answer.outcome.message.contains(
                     expected.replace(QStringLiteral("%1"), QString::number(peer.port))),
                 qPrintable(answer.outcome.message));
    }

    void echoTellsWhetherThePeerAnswers()
    {
        const DicomPeer provider = m_provider->peer();
        // The success message names the worklist role, the provider's AE title and its port.
        QCOMPARE(echoPeer(DicomPeerRole::Worklist, kStation, provider).message,
                 QStringLiteral("连接成功：工作列表服务器“WLAE”（127.0.0.1:%1）已应答。").arg(provider.port));

        const DicomPeer closed{QStringLiteral("PACS"), QStringLiteral("127.0.0.1"), freeLoopbackPort()};
        // The role picks how the peer is named in the message: 档案库 for the archive, where the
        // worklist role gives 工作列表服务器.
        const PeerOutcome failed = echoPeer(DicomPeerRole::Archive, kStation, closed);
        QVERIFY(!failed.ok);
        QVERIFY2(failed.message.startsWith(
                     QStringLiteral("无法连接档案库“PACS”（127.0.0.1:%1）").arg(closed.port)),
                 qPrintable(failed.message));
    }
};

QTEST_GUILESS_MAIN(TestWorklistQuery)
#include "TestWorklistQuery.moc"
