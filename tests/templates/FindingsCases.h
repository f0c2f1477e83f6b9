#pragma once

// A table of findings-builder cases for the organ tests: an organ built from a marker text in one
// report type, and either its whole expected text or the parts it must hold (in this order) and
// must not hold, with the expected flag.

#include "templates/OrganFindingsBuilder.h"

#include <QStringList>
#include <QTest>

namespace tavrik::test {

struct FindingsCase
{
    OrganId organ;
    QString selection; // markers, in ticking order
    bool colour;
    bool flag;
    QString side = {};
};

inline void addFindingsColumns()
{
    QTest::addColumn<OrganId>("organ");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("colour");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("whole"); // empty: check the parts instead
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QStringList>("absent");
}

inline void addWhole(const char* name, const FindingsCase& c, const QString& whole)
{
    QTest::newRow(name) << c.organ << c.selection << c.colour << c.flag << c.side << whole << QStringList()
                        << QStringList();
}

inline void addParts(const char* name, const FindingsCase& c, const QStringList& parts,
                     const QStringList& absent = {})
{
    QTest::newRow(name) << c.organ << c.selection << c.colour << c.flag << c.side << QString() << parts
                        << absent;
}

// The body of a test over such a table.
inline void verifyFindingsCase()
{
    QFETCH(OrganId, organ);
    QFETCH(QString, selection);
    QFETCH(bool, colour);
    QFETCH(bool, flag);
    QFETCH(QString, side);
    QFETCH(QString, whole);
    QFETCH(QStringList, parts);
    QFETCH(QStringList, absent);
    const OrganFindingsBuilder* builder = findingsBuilderFor(organ);
    QVERIFY(builder != nullptr);
    const OrganFindings findings = builder->build(selection, side, colour);
    const QString& text = findings.text;
    if (!whole.isEmpty())
        QCOMPARE(text, whole);
    qsizetype from = 0;
    for (const QString& part : parts) {
        const qsizetype at = text.indexOf(part, from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing or out of order: %1\nin: %2").arg(part, text)));
        from = at + part.size();
    }
    for (const QString& part : absent)
        QVERIFY2(!text.contains(part),
                 qPrintable(QStringLiteral("should be absent: %1\nin: %2").arg(part, text)));
    QCOMPARE(findings.cdfiAttached, flag);
}

} // namespace tavrik::test
