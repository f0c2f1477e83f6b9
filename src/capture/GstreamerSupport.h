#pragma once
// GStreamer helpers shared by the capture sources (not part of the library's interface).

#include <gst/gst.h>

#include <QList>
#include <QString>

#include <utility>

namespace tavrik {

struct VideoFormat;

// Initialises GStreamer once per process.
void ensureGstreamer();

QList<VideoFormat> formatsFromCaps(const GstCaps* caps);

inline void releaseGst(GstCaps* caps)
{
    gst_caps_unref(caps);
}
inline void releaseGst(GstSample* sample)
{
    gst_sample_unref(sample);
}
template <typename T> void releaseGst(T* object)
{
    gst_object_unref(object);
}

// An owned reference to a GStreamer object or caps, released when it goes out of scope.
template <typename T> class GstRef
{
public:
    GstRef() = default;
    explicit GstRef(T* object) : m_object(object) {}
    GstRef(const GstRef&) = delete;
    GstRef& operator=(const GstRef&) = delete;
    GstRef(GstRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    GstRef& operator=(GstRef&& other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~GstRef()
    {
        if (m_object)
            releaseGst(m_object);
    }
    T* get() const { return m_object; }
    T* release() { return std::exchange(m_object, nullptr); }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

} // namespace tavrik
