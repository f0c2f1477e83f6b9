#pragma once
// Report texts that have gone wrong on the page before.
//
// A report page holding what a PDF's text layer has lost before, and the check that a reader
// gets all of it back: digits right after Latin letters (a face's alternate digit forms had no
// character), and ideographs that some faces draw with the glyph of a look-alike radical (the
// text layer named the radical).
#include "output/ReportPage.h"
#include "support/PdfTools.h"

#include <QStringList>
#include <QTest>

namespace tavrik::test {

inline ReportPage textLayerPage(const QString& name)
{
    ReportPage page;
    page.title = QStringLiteral("超声影像报告单");
    page.name = name;
    page.sex = QStringLiteral("女");
    page.age = QStringLiteral("45岁");
    page.addressCaption = QStringLiteral("住院号");
    page.address = QStringLiteral("ZY1234");
    page.department = QStringLiteral("内科");
    page.findings = QStringLiteral("右肾见一无回声区，大小约12.5mmX10.3mm，内未示血流信号。");
    page.impression = QStringLiteral("右肾囊肿（门诊号MZ20241001）。");
    page.remarks = QStringLiteral("请用药后一月复查。");
    page.date = QStringLiteral("2024年10月1日");
    return page;
}

// What is wrong with the text a reader got from that page; empty when every text reads as itself.
inline QStringList textLayerFaults(const ReportPage& page, const QString& readText)
{
    QStringList faults;
    for (const QString& expected :
         {page.sex, page.address, page.findings, page.impression, page.remarks, page.date}) {
        if (!readText.contains(readerText(expected)))
            faults.append(QStringLiteral("missing: ") + expected);
    }
    for (const QChar c : readText) {
        if (c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF)
            faults.append(QStringLiteral("radical: ") + c);
    }
    if (!faults.isEmpty())
        faults.append(QStringLiteral("read: ") + readText);
    return faults;
}

// Findings lines full of Latin letters and digits, which overran the text width in a face
// whose ASCII is wider than half an ideograph.
inline void addWideTextRows()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("measurements") << QStringLiteral(
        "右肾内见多个无回声区，较大者约12.5mmX10.3mmX9.8mm，其余约8.2mmX6.1mm、7.5mmX5.0mm、"
        "6.6mmX4.4mm、5.9mmX3.3mm，边界清，后方回声增强。CDFI：周边见少许血流信号，PSV 23.5cm/s，RI 0.68。");
    QTest::newRow("Latin and digits without blanks") << QStringLiteral("MW12.5mmX10.3mm").repeated(12);
    QTest::newRow("Latin words") << QStringLiteral(
        "Liver size normal, echotexture homogeneous. CBD 5.2mm, PV 11.3mm, GB 65mmX28mm, "
        "wall 2.1mm. Spleen thickness 38mm, length 102mm. Kidneys: L 108mmX52mm, R 104mmX49mm. ");
}

} // namespace tavrik::test
