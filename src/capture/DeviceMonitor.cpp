/*
 * Takes one snapshot of the video sources on construction and holds a reference to each device
 * until destruction. If the monitor fails to start, the list stays empty.
 */
#include "capture/DeviceMonitor.h"

namespace tavrik {

DeviceMonitor::DeviceMonitor()
{
    ensureGstreamer();
    GstRef<GstDeviceMonitor> monitor(gst_device_monitor_new());
    gst_device_monitor_add_filter(monitor.get(), "Video/Source", nullptr);
    if (!gst_device_monitor_start(monitor.get()))
        return;
    GList* list = gst_device_monitor_get_devices(monitor.get());
    for (GList* item = list; item; item = item->next)
        m_devices.append(GST_DEVICE(item->data)); // the list's references become ours
    g_list_free(list);
    gst_device_monitor_stop(monitor.get());
}

DeviceMonitor::~DeviceMonitor()
{
    for (GstDevice* device : m_devices)
        gst_object_unref(device);
}

GstDevice* DeviceMonitor::find(const QString& id) const
{
    for (GstDevice* device : m_devices)
        if (idOf(device) == id)
            return device;
    // When no device matches, this falls back to the first one, or to null when the list is empty.
    return m_devices.value(0, nullptr);
}

QString DeviceMonitor::idOf(GstDevice* device)
{
    GstStructure* properties = gst_device_get_properties(device);
    QString id;
    if (properties) {
        // The first of these keys present wins; gst_device_get_properties hands back a copy, which
        // is freed below.
        for (const char* key : {"api.v4l2.path", "device.path", "object.path"}) {
            if (const char* path = gst_structure_get_string(properties, key)) {
                id = QString::fromUtf8(path);
                break;
            }
        }
        gst_structure_free(properties);
    }
    // Without any path the display name serves, so two such devices with the same name share one
    // id and find returns the earlier one.
    if (id.isEmpty()) {
        gchar* name = gst_device_get_display_name(device);
        id = QString::fromUtf8(name);
        g_free(name);
    }
    return id;
}

} // namespace tavrik
