/*
 * Maps the report enums to their captions and stored codes by indexing fixed tables with each
 * enumerator's number. It finds the menu entry of a font size by a linear search.
 */
#include "report/ReportTypes.h"

namespace tavrik {

namespace {

constexpr const char16_t* kAgeUnitCaptions[] = {u"岁", u"月", u"天"};
constexpr const char16_t* kAddressCaptions[] = {u"地址", u"住院号", u"门诊号", u"床号", u"部位"};

} // namespace

QString ageUnitCaption(AgeUnit unit)
{
    // The table follows the enum numbers 0, 1, 2, so Days (2) gives the third caption.
    return QString::fromUtf16(kAgeUnitCaptions[static_cast<int>(unit)]);
}

QString addressKindCaption(AddressKind kind)
{
    return QString::fromUtf16(kAddressCaptions[static_cast<int>(kind)]);
}

std::optional<AddressKind> addressKindFromCode(const QString& code)
{
    for (AddressKind kind : kAddressKinds) {
        // The whole text is compared, so " 1" or "01" gives no kind.
        if (code == QString::number(static_cast<int>(kind)))
            return kind;
    }
    return std::nullopt;
}

QString addressCaption(std::optional<AddressKind> kind)
{
    return kind ? addressKindCaption(*kind) : QString();
}

QString saveStateCaption(SaveState state)
{
    return state == SaveState::Saved ? QStringLiteral("记录成功！") : QStringLiteral("记录备案");
}

int textFontSizeEntry(int points)
{
    for (int entry = 0; entry < int(std::size(kTextFontSizes)); ++entry) {
        if (kTextFontSizes[entry] == points)
            return entry;
    }
    return -1;
}

} // namespace tavrik
