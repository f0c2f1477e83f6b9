#pragma once

#include "capture/VideoDevices.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tavrik {

// One input of a capture device: a connector of a capture card (composite, S-Video, HDMI) that
// the device digitises when it is selected.
struct VideoInput
{
    int index = 0;
    QString name;
    friend bool operator==(const VideoInput&, const VideoInput&) = default;
};

// The inputs of the V4L2 capture device at devicePath, in the driver's order. Empty for anything
// else: a path outside /dev, no character device, a device that captures no video, or a system
// without V4L2.
QList<VideoInput> listVideoInputs(const QString& devicePath);
// The input the device digitises now; nullopt when there is none to tell.
std::optional<int> currentVideoInput(const QString& devicePath);
// Makes the device digitise input index (the choice stays with the device until changed);
// false when the device refuses it.
bool selectVideoInput(const QString& devicePath, int index);

// An entry of the "视频设备" list: a device, and one of its inputs when it has several to
// choose from.
struct DeviceChoice
{
    QString deviceId;
    std::optional<int> input;
    QString label;
};
// Every device once, or once per input when it has two or more.
QList<DeviceChoice> deviceChoices(const QList<VideoDevice>& devices,
                                  const std::function<QList<VideoInput>(const QString&)>& inputsOf);

} // namespace tavrik
