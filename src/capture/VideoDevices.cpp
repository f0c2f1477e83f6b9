/*
 * Probes the system once through a DeviceMonitor and builds, for each device, its id, its display
 * name and the formats read from its caps; the monitor's references are released on return.
 */
#include "capture/VideoDevices.h"

#include "capture/DeviceMonitor.h"
#include "capture/GstreamerSupport.h"

namespace tavrik {

QList<VideoDevice> listVideoDevices()
{
    QList<VideoDevice> devices;
    DeviceMonitor monitor;
    for (GstDevice* device : monitor.devices()) {
        gchar* name = gst_device_get_display_name(device);
        const GstRef<GstCaps> caps(gst_device_get_caps(device));
        devices.append({DeviceMonitor::idOf(device), QString::fromUtf8(name), formatsFromCaps(caps.get())});
        g_free(name);
    }
    return devices;
}

} // namespace tavrik
