#pragma once

#include <QRectF>
#include <array>
#include <optional>

namespace tavrik {

// Where the elements of one report page go. The printed page (hundredths of a millimetre from
// the margins) and the exported page picture (pixels) draw the same elements the same way and
// differ only in this table.
struct PagePosition
{
    int x;
    int y;
};

struct LineSpan
{
    int from;
    int to;
};

// A title size: x = ⌊centre − bytes × perByte⌋, bytes the title's GBK length.
struct TitleSize
{
    int points;
    double centre;
    double perByte;
};

// The mutual-recognition mark on the title's row, ending near right: x = right − bytes × perByte.
struct MarkPlace
{
    int points;
    int right;
    int perByte;
};

// The header columns that follow from the address caption's width in bytes; a caption of any
// other width shows neither the address nor the department.
struct AddressColumns
{
    int captionBytes;
    int departmentCaptionX;
    int addressX;
    LineSpan addressLine;
    LineSpan departmentLine;
};

// A wrapped text: its first line at the position, each further line at the same x, one line
// height lower.
struct WrappedPlace
{
    PagePosition at;
    int widthBytes;
};

// The built-in logo's square; the user's logo moves and grows from it by its four settings,
// which are hundredths of a millimetre of the printed page (1500 = the built-in side of 15 mm).
struct LogoPlace
{
    PagePosition origin;
    int side;
};
inline constexpr int kPrintedLogoSide = 1500;

struct PageGeometry
{
    double unitsPerPoint; // what one point of type measures on the surface

    TitleSize largeTitle; // up to kLargeTitleBytes
    TitleSize smallTitle;
    int titleY;
    std::optional<MarkPlace> mark;

    // Captions: the header's bold, the others regular, in one size.
    int captionPoints;
    int headerCaptionY;
    std::array<int, 4> headerCaptionX; // "姓名", "性别", "年龄", the address caption
    PagePosition findingsCaption;
    PagePosition impressionCaption;
    PagePosition remarksCaption;
    int footerCaptionY;
    std::array<int, 3> footerCaptionX; // "检查日期", "送检医师", "检查医师"

    // Values.
    int valuePoints;
    int headerValueY;
    std::array<int, 3> headerValueX; // name, sex, age with unit
    std::array<AddressColumns, 2> addressColumns;
    int departmentOffset; // department value right of the address value
    WrappedPlace findings;
    WrappedPlace impression;
    int footerValueY;
    std::array<int, 3> footerValueX; // date, referring doctor, examining doctor
    int notePoints;
    PagePosition note;         // "(仅供疾病诊断参考，不作证明用）"
    std::optional<int> auditX; // "审核：" on the note's row, when the page has an audit line
    int remarksPoints;
    WrappedPlace remarks;

    // Rules, picture and logo.
    double linePen;
    int headerLineY;
    std::array<LineSpan, 3> headerLines; // under name, sex and age
    int footerLineY;
    std::array<LineSpan, 3> footerLines;
    QRectF pictureBox;
    LogoPlace logo;
};

inline constexpr int kLargeTitleBytes = 26;

} // namespace tavrik
