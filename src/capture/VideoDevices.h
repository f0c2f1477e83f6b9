#pragma once

#include "capture/VideoFormat.h"

#include <QList>
#include <QString>

namespace tavrik {

// A video capture device as the system's device monitor reports it.
struct VideoDevice
{
    QString id;   // stable identity remembered in the settings (the device path where there is one)
    QString name; // what the device dialog shows
    QList<VideoFormat> formats;
};

// Every video capture device present now, in the monitor's order (the first is the default).
QList<VideoDevice> listVideoDevices();

} // namespace tavrik
