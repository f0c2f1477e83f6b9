#pragma once

#include "capture/GstreamerSupport.h"

#include <QList>
#include <QString>

namespace tavrik {

// The video capture devices present while this object lives (GStreamer's device monitor,
// started and stopped around one probe).
class DeviceMonitor
{
public:
    DeviceMonitor();
    ~DeviceMonitor();
    DeviceMonitor(const DeviceMonitor&) = delete;
    DeviceMonitor& operator=(const DeviceMonitor&) = delete;

    const QList<GstDevice*>& devices() const { return m_devices; }
    // The device with this id, else the first one, else null.
    GstDevice* find(const QString& id) const;

    static QString idOf(GstDevice* device);

private:
    QList<GstDevice*> m_devices;
};

} // namespace tavrik
