#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

namespace tavrik {

// One resolution and frame rate a capture device offers, as the format dialog lists it.
struct VideoFormat
{
    bool jpeg = false; // compressed frames ("image/jpeg") that need decoding
    QSize size;
    int rateNumerator = 0; // 0: whatever the device delivers
    int rateDenominator = 1;

    // GStreamer caps text that selects this format ("video/x-raw,width=720,height=576,...").
    QString caps() const;
    // What the format dialog shows for it.
    QString label() const;

    friend bool operator==(const VideoFormat&, const VideoFormat&) = default;
};

// The formats described by a caps text: every fixed size and rate, and for ranges the common
// capture sizes and rates inside them. Raw and JPEG entries only, without duplicates, sorted by
// size and then by falling rate.
QList<VideoFormat> formatsFromCapsText(const QString& capsText);

// A stored choice read back; nothing for an empty or unreadable text.
std::optional<VideoFormat> formatFromCapsText(const QString& capsText);

} // namespace tavrik
