/*
 * Turns GStreamer caps into a sorted list of concrete capture formats, and a format back into caps
 * text and a label. Only raw and MJPEG structures are read. Fixed values are taken as they are,
 * width, height and rate ranges are narrowed to the common values below, and lists are walked
 * element by element. The results are deduplicated and sorted smallest first, so the first format
 * is the one formatFromCapsText returns.
 */
#include "capture/VideoFormat.h"

#include "capture/GstreamerSupport.h"

#include <algorithm>
#include <mutex>

namespace tavrik {

namespace {

// Sizes and rates offered when a device describes a range rather than a list.
constexpr QSize kCommonSizes[] = {{640, 480},  {720, 480},  {720, 576},   {768, 576},  {800, 600},
                                  {1024, 768}, {1280, 720}, {1280, 1024}, {1920, 1080}};
// Rates are offered highest first; a fraction range keeps those lying inside it, in this order.
constexpr int kCommonRates[] = {60, 50, 30, 25, 15, 10, 5};

QList<int> intValues(const GValue* value, bool isWidth)
{
    QList<int> values;
    if (!value)
        return values;
    if (G_VALUE_HOLDS_INT(value)) {
        values.append(g_value_get_int(value));
    } else if (GST_VALUE_HOLDS_INT_RANGE(value)) {
        const int low = gst_value_get_int_range_min(value);
        const int high = gst_value_get_int_range_max(value);
        // A step reported as 0 counts as 1, so the modulo below stays defined.
        const int step = std::max(1, gst_value_get_int_range_step(value));
        for (QSize size : kCommonSizes) {
            const int v = isWidth ? size.width() : size.height();
            // Example: low 600 with step 100 keeps 800 but drops 640 and 1024; heights that
            // repeat, such as 480, are added once.
            if (v >= low && v <= high && (v - low) % step == 0 && !values.contains(v))
                values.append(v);
        }
    } else if (GST_VALUE_HOLDS_LIST(value)) {
        // Elements are joined as they come, so values may repeat across elements; repeated formats
        // are dropped when formats are assembled.
        for (guint i = 0; i < gst_value_list_get_size(value); ++i)
            values += intValues(gst_value_list_get_value(value, i), isWidth);
    }
    return values;
}

struct Rate
{
    int numerator;
    int denominator;
};

QList<Rate> rateValues(const GValue* value)
{
    QList<Rate> rates;
    if (!value) {
        // With no framerate field, a 0/1 rate stands for none, and caps() and label() then leave
        // the rate out.
        rates.append({0, 1});
    } else if (GST_VALUE_HOLDS_FRACTION(value)) {
        rates.append({gst_value_get_fraction_numerator(value), gst_value_get_fraction_denominator(value)});
    } else if (GST_VALUE_HOLDS_FRACTION_RANGE(value)) {
        const GValue* low = gst_value_get_fraction_range_min(value);
        const GValue* high = gst_value_get_fraction_range_max(value);
        for (int rate : kCommonRates) {
            GValue candidate = G_VALUE_INIT;
            g_value_init(&candidate, GST_TYPE_FRACTION);
            gst_value_set_fraction(&candidate, rate, 1);
            // Both ends count: with a 5/1 to 30/1 range this keeps 30, 25, 15, 10 and 5.
            if (gst_value_compare(&candidate, low) != GST_VALUE_LESS_THAN &&
                gst_value_compare(&candidate, high) != GST_VALUE_GREATER_THAN)
                rates.append({rate, 1});
            g_value_unset(&candidate);
        }
    } else if (GST_VALUE_HOLDS_LIST(value)) {
        for (guint i = 0; i < gst_value_list_get_size(value); ++i)
            rates += rateValues(gst_value_list_get_value(value, i));
    }
    return rates;
}

double rateOf(const VideoFormat& format)
{
    // A numerator of 0 means no rate; otherwise 30000/1001 gives about 29.97.
    return format.rateNumerator == 0 ? 0.0 : double(format.rateNumerator) / format.rateDenominator;
}

// Sizes of a structure: every width with every height for lists and ranges alike, except that
// common-size ranges pair each common width with its own height.
QList<QSize> sizesOf(const GstStructure* structure)
{
    const GValue* width = gst_structure_get_value(structure, "width");
    const GValue* height = gst_structure_get_value(structure, "height");
    QList<QSize> sizes;
    // Two ranges are matched pair by pair against the common sizes, so 1280 x 480 is never made
    // even when both values fit.
    if (width && height && GST_VALUE_HOLDS_INT_RANGE(width) && GST_VALUE_HOLDS_INT_RANGE(height)) {
        const QList<int> widths = intValues(width, true);
        const QList<int> heights = intValues(height, false);
        for (QSize size : kCommonSizes)
            if (widths.contains(size.width()) && heights.contains(size.height()))
                sizes.append(size);
        return sizes;
    }
    // A missing width or height yields no values, and hence no sizes.
    for (int w : intValues(width, true))
        for (int h : intValues(height, false))
            sizes.append(QSize(w, h));
    return sizes;
}

} // namespace

void ensureGstreamer()
{
    static std::once_flag once;
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

QString VideoFormat::caps() const
{
    QString text = jpeg ? QStringLiteral("image/jpeg") : QStringLiteral("video/x-raw");
    text += QStringLiteral(",width=%1,height=%2").arg(size.width()).arg(size.height());
    if (rateNumerator > 0)
        text += QStringLiteral(",framerate=%1/%2").arg(rateNumerator).arg(rateDenominator);
    return text;
}

QString VideoFormat::label() const
{
    QString text = QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
    // The rate prints with four significant digits, so 30000/1001 shows as 29.97.
    if (rateNumerator > 0)
        text += QStringLiteral("，%1 帧/秒").arg(rateOf(*this), 0, 'g', 4);
    if (jpeg)
        text += QStringLiteral("（MJPEG）");
    return text;
}

QList<VideoFormat> formatsFromCaps(const GstCaps* caps)
{
    QList<VideoFormat> formats;
    // Null or ANY caps name no concrete format, so the list is empty.
    if (!caps || gst_caps_is_any(caps))
        return formats;
    for (guint i = 0; i < gst_caps_get_size(caps); ++i) {
        const GstStructure* structure = gst_caps_get_structure(caps, i);
        const bool jpeg = gst_structure_has_name(structure, "image/jpeg");
        if (!jpeg && !gst_structure_has_name(structure, "video/x-raw"))
            continue;
        const QList<Rate> rates = rateValues(gst_structure_get_value(structure, "framerate"));
        for (QSize size : sizesOf(structure)) {
            for (Rate rate : rates) {
                const VideoFormat format{jpeg, size, rate.numerator, rate.denominator};
                // Zero sizes and non-positive denominators are dropped, and a format equal to one
                // already kept is skipped.
                if (size.width() > 0 && size.height() > 0 && rate.denominator > 0 &&
                    !formats.contains(format))
                    formats.append(format);
            }
        }
    }
    // The order is smaller area first, then the narrower of equal areas, then the higher rate,
    // then raw before MJPEG; the stable sort keeps caps order among remaining ties. Example: 640 x
    // 480 (307200) comes before 720 x 480 (345600).
    std::stable_sort(formats.begin(), formats.end(), [](const VideoFormat& a, const VideoFormat& b) {
        const qint64 areaA = qint64(a.size.width()) * a.size.height();
        const qint64 areaB = qint64(b.size.width()) * b.size.height();
        if (areaA != areaB)
            return areaA < areaB;
        if (a.size != b.size)
            return a.size.width() < b.size.width();
        if (rateOf(a) != rateOf(b))
            return rateOf(a) > rateOf(b);
        return !a.jpeg && b.jpeg;
    });
    return formats;
}

QList<VideoFormat> formatsFromCapsText(const QString& capsText)
{
    ensureGstreamer();
    // Text that GStreamer cannot parse gives null caps, and so an empty list.
    const GstRef<GstCaps> caps(gst_caps_from_string(capsText.toUtf8().constData()));
    return formatsFromCaps(caps.get());
}

std::optional<VideoFormat> formatFromCapsText(const QString& capsText)
{
    if (capsText.trimmed().isEmpty())
        return std::nullopt;
    const QList<VideoFormat> formats = formatsFromCapsText(capsText);
    if (formats.isEmpty())
        return std::nullopt;
    // The first format after sorting: the smallest size at its highest rate, with raw preferred.
    return formats.first();
}

} // namespace tavrik
