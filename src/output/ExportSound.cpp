/*
 * Plays the export chime from a file in the accessory folder, writing the built-in MP3 there first
 * when no file exists. Each play gets its own player owned by this object. m_playing counts
 * players started and not yet ended, and finished is emitted once per play.
 */
#include "output/ExportSound.h"

#include "app/WholeFileWriter.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

namespace tavrik {

namespace {

// A play that the audio system never reports as ended is cleared after this.
constexpr int kLongestPlayMs = 10000;

} // namespace

ExportSound::ExportSound(const QString& accessoryFolder, QObject* parent)
    : QObject(parent), m_path(QDir(accessoryFolder).filePath(fileName()))
{
}

QString ExportSound::fileName()
{
    return QStringLiteral("导出.mp3");
}

QByteArray ExportSound::builtInSound()
{
    QFile resource(QStringLiteral(":/sound/export-sound.mp3"));
    // An unreadable resource gives empty bytes, which ensureFile treats as failure rather than
    // writing an empty file.
    return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
}

bool ExportSound::ensureFile() const
{
    // An existing file is never overwritten, so a sound the user put there is played instead.
    if (QFileInfo::exists(m_path))
        return true;
    const QByteArray sound = builtInSound();
    return !sound.isEmpty() && writeWholeFile(m_path, sound);
}

bool ExportSound::play()
{
    // Both checks run before a player exists, so a silent return leaves m_playing unchanged and
    // emits nothing.
    if (!ensureFile() || QMediaDevices::audioOutputs().isEmpty())
        return false;
    auto* player = new QMediaPlayer(this);
    auto* output = new QAudioOutput(player);
    player->setAudioOutput(output);
    ++m_playing;
    // Ends once, whichever comes first: the end, an error, or the guard.
    auto done = std::make_shared<bool>(false);
    // end is copied into two connections and the timer. The shared flag lets every copy see that
    // one of them has already run.
    const auto end = [this, player, done] {
        if (*done)
            return;
        *done = true;
        --m_playing;
        player->stop();
        // deleteLater is used because end can run inside one of the player's own signals.
        player->deleteLater();
        Q_EMIT finished();
    };
    connect(player, &QMediaPlayer::errorOccurred, this, end);
    connect(player, &QMediaPlayer::mediaStatusChanged, this, [end](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia)
            end();
    });
    // The timer's context is the player, so once the player is deleted the pending guard call is
    // dropped.
    QTimer::singleShot(kLongestPlayMs, player, end);
    player->setSource(QUrl::fromLocalFile(m_path));
    player->play();
    return true;
}

} // namespace tavrik
