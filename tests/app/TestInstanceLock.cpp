/*
 * Tests single-instance locking. Two tests start the real executable offscreen with a shared
 * temporary folder and separate homes, waiting for its shown line on standard output. Two others
 * call InstanceLock directly on the marker file tavrikws.txt. A second start must end with code 0
 * and print nothing while the first runs, and a marker left by a killed process must not block a
 * later start.
 */
#include "app/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;

namespace {

// The line the workstation prints on standard output once its main window is shown; waitUntilShown
// looks for it.
const QByteArray kShownLine = "tavrik: main window shown";

// Starts the real workstation with its own temporary folder (where the marker lives), home
// folder and desktop, offscreen.
class Workstation
{
public:
    Workstation(const QString& tempFolder, const QString& home, const QString& probe)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // On Unix, TMPDIR sets QDir::tempPath, so processes given the same tempFolder share one
        // marker.
        env.insert(QStringLiteral("TMPDIR"), tempFolder);
        env.insert(QStringLiteral("TAVRIK_HOME"), home);
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The probe is report or exit; with exit the process ends by itself after showing the
        // window, as markerLeftByACrashDoesNotBlock waits for.
        env.insert(QStringLiteral("TAVRIK_STARTUP_PROBE"), probe);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(TAVRIK_EXECUTABLE), {});
    }

    bool waitUntilShown()
    {
        QByteArray output;
        while (!output.contains(kShownLine)) {
            // Gives up after 20 seconds without new output, and also when the process ends before
            // printing the line.
            if (!process.waitForReadyRead(20000))
                return false;
            output += process.readAllStandardOutput();
        }
        return true;
    }

    QProcess process;
};

} // namespace

class TestInstanceLock : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondStartEndsAtOnceShowingNothing()
    {
        QTemporaryDir temp;
        QTemporaryDir firstHome;
        QTemporaryDir secondHome;
        Workstation first(temp.path(), firstHome.path(), QStringLiteral("report"));
        QVERIFY(first.waitUntilShown());

        Workstation second(temp.path(), secondHome.path(), QStringLiteral("report"));
        QVERIFY(second.process.waitForFinished(20000));
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 0);
        QCOMPARE(second.process.readAllStandardOutput(), QByteArray()); // no window was shown
        QCOMPARE(second.process.readAllStandardError(), QByteArray());
        // It stopped before the working files: nothing was created in its home.
        QVERIFY(QDir(secondHome.path()).isEmpty());

        QCOMPARE(first.process.state(), QProcess::Running);
        first.process.kill();
        QVERIFY(first.process.waitForFinished(20000));
    }

    void markerLeftByACrashDoesNotBlock()
    {
        QTemporaryDir temp;
        QTemporaryDir home;
        {
            Workstation crashed(temp.path(), home.path(), QStringLiteral("report"));
            QVERIFY(crashed.waitUntilShown());
            // kill ends the process with no chance to clean up, so the marker stays behind, as the
            // check after the block shows.
            crashed.process.kill();
            QVERIFY(crashed.process.waitForFinished(20000));
        }
        QVERIFY(QFile::exists(temp.filePath(QStringLiteral("tavrikws.txt"))));

        Workstation next(temp.path(), home.path(), QStringLiteral("exit"));
        QVERIFY(next.waitUntilShown());
        QVERIFY(next.process.waitForFinished(20000));
        QCOMPARE(next.process.exitCode(), 0);
    }

    void lockIsHeldUntilReleased()
    {
        QTemporaryDir temp;
        const QString marker = temp.filePath(QStringLiteral("tavrikws.txt"));
        {
            QFile stale(marker);
            QVERIFY(stale.open(QIODevice::WriteOnly));
            stale.write("left over");
        }
        {
            // acquire succeeds over a marker with leftover content and empties it, so an existing
            // file alone does not mean another copy runs.
            const InstanceLock held = InstanceLock::acquire(marker);
            QCOMPARE(held.state(), InstanceLock::State::Acquired);
            QCOMPARE(QFileInfo(marker).size(), 0); // an empty marker
            // A second acquire while the first is held reports that another copy runs.
            QVERIFY(InstanceLock::acquire(marker).anotherCopyRuns());
        }
        // When held leaves its scope the lock is released and can be acquired again.
        QCOMPARE(InstanceLock::acquire(marker).state(), InstanceLock::State::Acquired);
    }

    void markerLivesInTheTemporaryFolder()
    {
        QCOMPARE(InstanceLock::defaultMarkerPath(),
                 QDir(QDir::tempPath()).filePath(QStringLiteral("tavrikws.txt")));
    }
};

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "TestInstanceLock.moc"
