#pragma once

#include <QString>

namespace tavrik {

// One DICOM node this station talks to: the worklist provider or the archive.
struct DicomPeer
{
    QString aeTitle;
    QString host;
    int port = 0;

    // A peer is usable once it has a title, a host and a port in range.
    bool isComplete() const { return !aeTitle.isEmpty() && !host.isEmpty() && port > 0 && port <= 65535; }
};

} // namespace tavrik
