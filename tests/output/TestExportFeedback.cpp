#include "output/ExportAnimationPlan.h"
#include "output/ExportSound.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrik;

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestExportFeedback : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Frame numbers count from 1.
    void animationFrames_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("wholeAt");     // first frame at full height
        QTest::addColumn<int>("fadeFrom");    // first frame with lower opacity
        QTest::addColumn<int>("borderUntil"); // last frame with the border
        QTest::addColumn<int>("frames");
        QTest::newRow("video running: step 5") << 5 << 20 << 19 << 18 << 35;
        QTest::newRow("still: step 1") << 1 << 100 << 91 << 94 << 107;
    }
    void animationFrames()
    {
        QFETCH(int, step);
        QFETCH(int, wholeAt);
        QFETCH(int, fadeFrom);
        QFETCH(int, borderUntil);
        QFETCH(int, frames);
        ExportAnimationPlan plan(step);
        QList<ExportAnimationPlan::Frame> all;
        while (const std::optional<ExportAnimationPlan::Frame> frame = plan.next())
            all.append(*frame);
        QCOMPARE(all.size(), frames);
        QVERIFY(!plan.next());

        int sounds = 0;
        for (int i = 0; i < all.size(); ++i) {
            const ExportAnimationPlan::Frame& frame = all[i];
            const int number = i + 1;
            QCOMPARE(frame.height, std::min(number * step, 100));
            QCOMPARE(frame.border, number <= borderUntil);
            if (number < fadeFrom)
                QCOMPARE(frame.opacity, 255);
            else if (number < frames)
                QCOMPARE(frame.opacity, 255 - 15 * (number - fadeFrom + 1));
            sounds += frame.startSound;
            QCOMPARE(frame.startSound, number == 5);
        }
        QCOMPARE(sounds, 1);
        QCOMPARE(all[wholeAt - 2].height < 100, true);
        QCOMPARE(all[wholeAt - 1].height, 100);
        // 17 frames of fading; the last keeps the faintest opacity before the window goes.
        QCOMPARE(frames - fadeFrom + 1, 17);
        QCOMPARE(all.last().opacity, 15);
    }

    // The sound is written from the program's own copy when missing; a file that is there stays.
    void soundFileWrittenWhenMissing()
    {
        QTemporaryDir accessory;
        ExportSound sound(accessory.path());
        QCOMPARE(sound.filePath(), accessory.filePath(QStringLiteral("导出.mp3")));
        const QByteArray builtIn = ExportSound::builtInSound();
        QVERIFY(builtIn.size() > 1000 && builtIn.size() < 20000);
        // An MPEG audio frame header (11 set sync bits, layer III) or an ID3 tag.
        const auto* bytes = reinterpret_cast<const uchar*>(builtIn.constData());
        QVERIFY(builtIn.startsWith("ID3") || (bytes[0] == 0xFF && (bytes[1] & 0xE6) == 0xE2));

        QVERIFY(sound.ensureFile());
        QCOMPARE(readFile(sound.filePath()), builtIn);
        QFile own(sound.filePath());
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write("own sound");
        own.close();
        QVERIFY(sound.ensureFile());
        QCOMPARE(readFile(sound.filePath()), QByteArray("own sound"));
    }

    void noFolderMeansSilence()
    {
        QTemporaryDir home;
        ExportSound sound(home.filePath(QStringLiteral("no/such/folder")));
        QVERIFY(!sound.ensureFile());
        QVERIFY(!sound.play());
        QCOMPARE(sound.playing(), 0);
    }

    // Playing returns at once; with an audio device the play ends by itself, without one it is
    // silent. Neither way asks anything or hangs.
    void playingNeverWaits()
    {
        QTemporaryDir accessory;
        ExportSound sound(accessory.path());
        QSignalSpy finished(&sound, &ExportSound::finished);
        const bool sounding = sound.play();
        QVERIFY(QFile::exists(sound.filePath()));
        QCOMPARE(sounding, !QMediaDevices::audioOutputs().isEmpty());
        if (sounding) {
            QCOMPARE(sound.playing(), 1);
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 15000);
        }
        QCOMPARE(sound.playing(), 0);
    }
};

QTEST_MAIN(TestExportFeedback)
#include "TestExportFeedback.moc"
