#pragma once
// A real archive for the tests: Orthanc (Debian package orthanc) started on free loopback ports
// with a configuration the test writes: its own storage folder, AE title "ARCHIVE", this station
// as the only modality it talks to (from 127.0.0.1 only: Orthanc listens on every interface),
// answers in UTF-8. What arrived is read back through its REST API on loopback and with dcmdump.
#include "dicom/DicomPeer.h"

#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace tavrik::test {

inline const QString kStationAe = QStringLiteral("TAVRIK");

// The Orthanc program: TAVRIK_ORTHANC, else on the path, else where Debian puts it; empty when
// there is none.
inline QString orthancProgram()
{
    const QString chosen = qEnvironmentVariable("TAVRIK_ORTHANC");
    if (!chosen.isEmpty())
        return QFileInfo(chosen).isExecutable() ? chosen : QString();
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("Orthanc"));
    if (!onPath.isEmpty())
        return onPath;
    return QStandardPaths::findExecutable(QStringLiteral("Orthanc"), {QStringLiteral("/usr/sbin")});
}

// Why the archive tests skip on a machine without Orthanc.
inline const char* const kNoOrthanc = "The archive tests need Orthanc (Debian package orthanc, program "
                                      "/usr/sbin/Orthanc); it is not installed.";

inline int freeLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

class OrthancServer
{
public:
    // Ports are chosen at once, so a test can point the station at an archive not started yet.
    explicit OrthancServer(const QString& folder)
        : m_folder(folder), m_dicomPort(freeLoopbackPort()), m_httpPort(freeLoopbackPort())
    {
    }
    ~OrthancServer() { stop(); }

    DicomPeer peer() const { return {QStringLiteral("ARCHIVE"), QStringLiteral("127.0.0.1"), m_dicomPort}; }
    QString storageFolder() const { return m_folder + QStringLiteral("/storage"); }

    bool start()
    {
        QDir().mkpath(storageFolder());
        const QJsonObject station{{QStringLiteral("AET"), kStationAe},
                                  {QStringLiteral("Host"), QStringLiteral("127.0.0.1")},
                                  {QStringLiteral("Port"), freeLoopbackPort()}};
        const QJsonObject config{
            {QStringLiteral("Name"), QStringLiteral("tavrik-test-archive")},
            {QStringLiteral("StorageDirectory"), storageFolder()},
            {QStringLiteral("IndexDirectory"), storageFolder()},
            {QStringLiteral("StorageCompression"), false},
            {QStringLiteral("HttpPort"), m_httpPort},
            {QStringLiteral("DicomPort"), m_dicomPort},
            {QStringLiteral("DicomAet"), QStringLiteral("ARCHIVE")},
            {QStringLiteral("DicomCheckCalledAet"), true},
            {QStringLiteral("DicomCheckModalityHost"), true},
            {QStringLiteral("DicomModalities"), QJsonObject{{QStringLiteral("station"), station}}},
            {QStringLiteral("DicomAlwaysAllowEcho"), false},
            {QStringLiteral("DicomAlwaysAllowStore"), false},
            {QStringLiteral("DicomAlwaysAllowFind"), false},
            {QStringLiteral("DicomAlwaysAllowGet"), false},
            {QStringLiteral("DicomAlwaysAllowMove"), false},
            {QStringLiteral("RemoteAccessAllowed"), false},
            {QStringLiteral("AuthenticationEnabled"), false},
            {QStringLiteral("DefaultEncoding"), QStringLiteral("Utf8")},
            {QStringLiteral("Plugins"), QJsonArray()},
        };
        const QString configPath = m_folder + QStringLiteral("/orthanc.json");
        QFile file(configPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(config).toJson()) < 0)
            return false;
        file.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(m_folder + QStringLiteral("/orthanc.log"), QIODevice::Append);
        m_process.start(orthancProgram(), {configPath});
        if (!m_process.waitForStarted(10000))
            return false;
        for (int i = 0; i < 200; ++i) {
            if (get(QStringLiteral("/system")).isObject() && dicomPortOpen())
                return true;
            if (m_process.state() != QProcess::Running)
                return false;
            QTest::qWait(100);
        }
        return false;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(15000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // A GET on the REST API; a null document when it failed.
    QJsonDocument get(const QString& path) const
    {
        QNetworkAccessManager network;
        QNetworkReply* reply = network.get(
            QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_httpPort).arg(path))));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonDocument answer = reply->error() == QNetworkReply::NoError
                                         ? QJsonDocument::fromJson(reply->readAll())
                                         : QJsonDocument();
        delete reply;
        return answer;
    }

    // Every instance with its tags, Orthanc's "simplified" form (names to values, UTF-8).
    QList<QJsonObject> instanceTags() const
    {
        QList<QJsonObject> tags;
        for (const QJsonValue id : get(QStringLiteral("/instances")).array())
            tags.append(get(QStringLiteral("/instances/%1/simplified-tags").arg(id.toString())).object());
        return tags;
    }

    int instanceCount() const { return int(get(QStringLiteral("/instances")).array().size()); }

    // The DICOM files Orthanc keeps (uncompressed, named by their attachment ids).
    QStringList storedFiles() const
    {
        QStringList files;
        QDirIterator it(storageFolder(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains(QStringLiteral("index")))
                files << path;
        }
        return files;
    }

private:
    bool dicomPortOpen() const
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(m_dicomPort));
        return socket.waitForConnected(500);
    }

    QString m_folder;
    int m_dicomPort;
    int m_httpPort;
    QProcess m_process;
};

// dcmdump of a file with its texts converted to UTF-8.
inline QString dcmdump(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("dcmdump"), {QStringLiteral("+U8"), path});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace tavrik::test
