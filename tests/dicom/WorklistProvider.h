#pragma once
// A real worklist provider for the tests and the benchmark: DCMTK's wlmscpfs on a free loopback
// port, over worklist files written with dump2dcm from text dumps. wlmscpfs listens on every
// interface and checks no calling AE title; it serves only the invented patients written here,
// for as long as one test runs.
#include "app/TextCodec.h"
#include "dicom/DicomPeer.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tavrik::test {

// How a worklist file spells its texts.
enum class WorklistEncoding
{
    Gb18030, // also the bytes of GBK for the characters GBK knows
    Utf8,
    Iso2022Ir58 // GB 2312 in GR, each run of Chinese introduced by ESC $ ) A
};

// One scheduled procedure step as the hospital's system would file it.
struct WorklistEntry
{
    QString characterSet = QStringLiteral("GB18030"); // (0008,0005); empty: left out
    WorklistEncoding encoding = WorklistEncoding::Gb18030;
    QString patientName = QStringLiteral("张^三");
    QString patientId = QStringLiteral("P0001");
    QString birthDate = QStringLiteral("19800101");
    QString sex = QStringLiteral("M");
    QString patientAge;
    QString accessionNumber = QStringLiteral("A0001");
    QString studyInstanceUid = QStringLiteral("1.2.826.0.1.3680043.9.7433.1.1");
    QString procedure = QStringLiteral("腹部超声");
    QString department = QStringLiteral("消化内科");
    QString referringPhysician = QStringLiteral("李^四");
    QString admissionId;
    QString institutionResidence;
    QString station = QStringLiteral("TAVRIK");
    QDate date = QDate(2024, 5, 15);
    QString time = QStringLiteral("083000");
};

// A port on 127.0.0.1 that nobody listens on at this moment.
inline int freeLoopbackPort()
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

// A loopback port that accepts connections in the kernel and never says a word: a provider
// that hangs before answering the association.
class SilentListener
{
public:
    SilentListener()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_socket, 8);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(m_socket); }
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

class WorklistProvider
{
public:
    explicit WorklistProvider(const QString& aeTitle = QStringLiteral("WLAE")) : m_aeTitle(aeTitle)
    {
        QDir(m_folder.path()).mkpath(aeTitle);
        QFile lock(database().filePath(QStringLiteral("lockfile")));
        lock.open(QIODevice::WriteOnly);
    }

    ~WorklistProvider()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    // Writes the entry as a text dump and turns it into a worklist file with dump2dcm.
    // Returns dump2dcm's complaint, empty on success.
    QString add(const WorklistEntry& entry)
    {
        const QString stem = database().filePath(QStringLiteral("item%1").arg(++m_count));
        QFile dump(stem + QStringLiteral(".dump"));
        if (!dump.open(QIODevice::WriteOnly) || dump.write(dumpOf(entry)) < 0)
            return QStringLiteral("cannot write %1").arg(dump.fileName());
        dump.close();
        QProcess convert;
        convert.start(QStringLiteral("dump2dcm"),
                      {QStringLiteral("-q"), dump.fileName(), stem + QStringLiteral(".wl")});
        if (!convert.waitForFinished(30000) || convert.exitCode() != 0)
            return QStringLiteral("dump2dcm failed: ") +
                   QString::fromLocal8Bit(convert.readAllStandardError());
        QFile::remove(dump.fileName());
        return QString();
    }

    // Starts wlmscpfs on a free port (keeping the files' character sets in its answers) and
    // waits until it accepts connections. Returns its complaint, empty on success.
    QString start()
    {
        m_port = freeLoopbackPort();
        // Into a file: a pipe nobody reads fills up and wlmscpfs stops in the middle of an answer.
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.setStandardOutputFile(m_folder.filePath(QStringLiteral("wlmscpfs.log")));
        m_server.start(QStringLiteral("wlmscpfs"),
                       {QStringLiteral("-csk"), QStringLiteral("-s"), QStringLiteral("-dhl"),
                        QStringLiteral("-dfp"), m_folder.path(), QString::number(m_port)});
        if (!m_server.waitForStarted(5000))
            return QStringLiteral("wlmscpfs does not start: ") + m_server.errorString();
        for (QDeadlineTimer deadline(10000); !deadline.hasExpired(); QThread::msleep(20)) {
            if (accepts())
                return QString();
            if (m_server.state() == QProcess::NotRunning)
                break;
        }
        QFile log(m_folder.filePath(QStringLiteral("wlmscpfs.log")));
        log.open(QIODevice::ReadOnly);
        return QStringLiteral("wlmscpfs does not listen: ") + QString::fromLocal8Bit(log.readAll());
    }

    DicomPeer peer() const { return {m_aeTitle, QStringLiteral("127.0.0.1"), m_port}; }
    int port() const { return m_port; }

private:
    QDir database() const { return QDir(m_folder.filePath(m_aeTitle)); }

    bool accepts() const
    {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(m_port));
        const bool connected = ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(socket);
        return connected;
    }

    static QByteArray encoded(const QString& text, WorklistEncoding encoding)
    {
        if (encoding == WorklistEncoding::Utf8)
            return text.toUtf8();
        if (encoding == WorklistEncoding::Gb18030)
            return encodeGb18030(text);
        // ISO 2022 IR 58: every run of Chinese opens with the designation of GB 2312 to G1.
        QByteArray bytes;
        bool chinese = false;
        for (const QChar c : text) {
            const bool wide = c.unicode() > 0x7f;
            if (wide && !chinese)
                bytes += "\x1b$)A";
            chinese = wide;
            bytes += encodeGb18030(QString(c));
        }
        return bytes;
    }

    static QByteArray dumpOf(const WorklistEntry& e)
    {
        const std::pair<const char*, QString> top[] = {{"(0008,0005) CS", e.characterSet},
                                                       {"(0008,0050) SH", e.accessionNumber},
                                                       {"(0008,0090) PN", e.referringPhysician},
                                                       {"(0010,0010) PN", e.patientName},
                                                       {"(0010,0020) LO", e.patientId},
                                                       {"(0010,0030) DA", e.birthDate},
                                                       {"(0010,0040) CS", e.sex},
                                                       {"(0010,1010) AS", e.patientAge},
                                                       {"(0020,000d) UI", e.studyInstanceUid},
                                                       {"(0032,1032) PN", QString()},
                                                       {"(0032,1033) LO", e.department},
                                                       {"(0032,1060) LO", e.procedure},
                                                       {"(0038,0010) LO", e.admissionId},
                                                       {"(0038,0400) LO", e.institutionResidence},
                                                       {"(0040,1001) SH", QStringLiteral("RP1")},
                                                       {"(0040,1003) SH", QString()}};
        const std::pair<const char*, QString> step[] = {
            {"(0008,0060) CS", QStringLiteral("US")},
            {"(0040,0001) AE", e.station},
            {"(0040,0002) DA", e.date.toString(QStringLiteral("yyyyMMdd"))},
            {"(0040,0003) TM", e.time},
            {"(0040,0006) PN", QString()},
            {"(0040,0007) LO", e.procedure},
            {"(0040,0009) SH", QStringLiteral("SPS1")},
            {"(0040,0010) SH", QString()},
            {"(0040,0011) SH", QString()}};
        QByteArray dump;
        auto line = [&](const char* tag, const QString& value) {
            if (QByteArray(tag).startsWith("(0008,0005)") && value.isEmpty())
                return;
            dump += QByteArray(tag) + " [" + encoded(value, e.encoding) + "]\n";
        };
        for (const auto& [tag, value] : top) {
            line(tag, value);
            if (QByteArray(tag).startsWith("(0038,0400)")) {
                dump += "(0040,0100) SQ\n(fffe,e000) -\n";
                for (const auto& [stepTag, stepValue] : step)
                    line(stepTag, stepValue);
                dump += "(fffe,e00d) -\n(fffe,e0dd) -\n";
            }
        }
        return dump;
    }

    QString m_aeTitle;
    QTemporaryDir m_folder;
    QProcess m_server;
    int m_port = 0;
    int m_count = 0;
};

} // namespace tavrik::test
