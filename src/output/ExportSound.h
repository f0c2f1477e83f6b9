#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace tavrik {

// The short chime of the report export. It is kept inside the program, written as "导出.mp3"
// into the accessory folder when that file is missing, and played from there through the
// system's default audio output. Without an audio device, or without the file, it stays
// silent: a sound never brings a message or a wait.
class ExportSound : public QObject
{
    Q_OBJECT
public:
    explicit ExportSound(const QString& accessoryFolder, QObject* parent = nullptr);

    static QString fileName(); // "导出.mp3"
    // The MP3 kept inside the program.
    static QByteArray builtInSound();
    QString filePath() const { return m_path; }

    // Writes the built-in sound to filePath when no file is there (a file the user put there
    // stays). False when it is missing and cannot be written.
    bool ensureFile() const;
    // Starts playing the file once and returns at once; false when it stays silent.
    bool play();
    // Plays still sounding.
    int playing() const { return m_playing; }

Q_SIGNALS:
    // A play ended, by its end or by an error of the audio system.
    void finished();

private:
    QString m_path;
    int m_playing = 0;
};

} // namespace tavrik
