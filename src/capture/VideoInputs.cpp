#include "capture/VideoInputs.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace tavrik {

#ifdef Q_OS_LINUX
namespace {

// The device number class of every video4linux device node.
constexpr unsigned kVideoMajor = 81;

template <typename Stat, typename Target> bool isVideoNode(Stat statOf, Target target)
{
    struct stat status = {};
    return statOf(target, &status) == 0 && S_ISCHR(status.st_mode) && major(status.st_rdev) == kVideoMajor;
}

int retrying(int fd, unsigned long request, void* argument)
{
    int result = 0;
    do {
        result = ioctl(fd, request, argument);
    } while (result < 0 && errno == EINTR);
    return result;
}

// An open V4L2 video capture device, or nothing. The path comes from the settings file, so only
// a character device under /dev that answers as a video capture device is kept open.
class CaptureDevice
{
public:
    explicit CaptureDevice(const QString& path)
    {
        // Links are followed first, so that "/dev/../x" or a link out of /dev is no way out.
        const QString target = QFileInfo(path).canonicalFilePath();
        if (!target.startsWith(QLatin1String("/dev/")))
            return;
        const QByteArray name = QFile::encodeName(target);
        // Opening some devices does something by itself (a watchdog starts counting): only
        // video4linux device nodes are opened at all.
        if (!isVideoNode(::stat, name.constData()))
            return;
        m_fd = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        v4l2_capability capability{};
        if (m_fd >= 0 && (!isVideoNode(::fstat, m_fd) || retrying(m_fd, VIDIOC_QUERYCAP, &capability) != 0 ||
                          !capturesVideo(capability))) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~CaptureDevice()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CaptureDevice(const CaptureDevice&) = delete;
    CaptureDevice& operator=(const CaptureDevice&) = delete;

    int fd() const { return m_fd; }

private:
    static bool capturesVideo(const v4l2_capability& capability)
    {
        const quint32 caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps
                                                                              : capability.capabilities;
        return caps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE);
    }

    int m_fd = -1;
};

} // namespace

QList<VideoInput> listVideoInputs(const QString& devicePath)
{
    QList<VideoInput> inputs;
    const CaptureDevice device(devicePath);
    if (device.fd() < 0)
        return inputs;
    // Drivers number their inputs from 0 and answer EINVAL past the last one.
    for (quint32 index = 0; index < 64; ++index) {
        v4l2_input input{};
        input.index = index;
        if (retrying(device.fd(), VIDIOC_ENUMINPUT, &input) != 0)
            break;
        const auto* name = reinterpret_cast<const char*>(input.name);
        inputs.append({int(index), QString::fromUtf8(name, qsizetype(strnlen(name, sizeof input.name)))});
    }
    return inputs;
}

std::optional<int> currentVideoInput(const QString& devicePath)
{
    const CaptureDevice device(devicePath);
    int index = 0;
    if (device.fd() < 0 || retrying(device.fd(), VIDIOC_G_INPUT, &index) != 0)
        return std::nullopt;
    return index;
}

bool selectVideoInput(const QString& devicePath, int index)
{
    const CaptureDevice device(devicePath);
    return index >= 0 && device.fd() >= 0 && retrying(device.fd(), VIDIOC_S_INPUT, &index) == 0;
}

#else

// Other systems choose a card's input in the driver's own settings.
QList<VideoInput> listVideoInputs(const QString&)
{
    return {};
}

std::optional<int> currentVideoInput(const QString&)
{
    return std::nullopt;
}

bool selectVideoInput(const QString&, int)
{
    return false;
}

#endif

QList<DeviceChoice> deviceChoices(const QList<VideoDevice>& devices,
                                  const std::function<QList<VideoInput>(const QString&)>& inputsOf)
{
    QList<DeviceChoice> choices;
    for (const VideoDevice& device : devices) {
        const QString label =
            device.name == device.id ? device.name : QStringLiteral("%1（%2）").arg(device.name, device.id);
        const QList<VideoInput> inputs = inputsOf(device.id);
        if (inputs.size() < 2) {
            choices.append({device.id, std::nullopt, label});
            continue;
        }
        for (const VideoInput& input : inputs)
            choices.append({device.id, input.index, QStringLiteral("%1：%2").arg(label, input.name)});
    }
    return choices;
}

} // namespace tavrik
