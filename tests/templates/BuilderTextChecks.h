#pragma once

// Small helpers for the findings builder tests: selections from list positions, one build
// through the registry, and an ordered containment check that shows where a text goes wrong.

#include "templates/OrganFindingsBuilder.h"

#include <QStringList>
#include <QTest>
#include <initializer_list>

namespace tavrik::test {

inline QString markers(std::initializer_list<int> positions)
{
    QString selection;
    for (int position : positions)
        selection += markerOf(position);
    return selection;
}

inline OrganFindings buildFindings(OrganId organ, const QString& selection, bool colour,
                                   const QString& side = {})
{
    const OrganFindingsBuilder* builder = findingsBuilderFor(organ);
    return builder ? builder->build(selection, side, colour) : OrganFindings{};
}

// Empty when every part occurs in the text, each after the one before; otherwise the first
// part that is missing or out of place.
inline QString missingInOrder(const QString& text, const QStringList& parts)
{
    qsizetype from = 0;
    for (const QString& part : parts) {
        const qsizetype at = text.indexOf(part, from);
        if (at < 0)
            return part;
        from = at + part.size();
    }
    return {};
}

// Empty when none of the parts occurs; otherwise the first one found.
inline QString presentOf(const QString& text, const QStringList& parts)
{
    for (const QString& part : parts) {
        if (text.contains(part))
            return part;
    }
    return {};
}

// The columns of a combination table: an organ built with a selection in one report mode, the
// parts its text must hold in this order, the parts it must not hold, and the expected flag.
inline void addCombinationColumns()
{
    QTest::addColumn<int>("organ");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("colour");
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<bool>("flag");
}

inline void addCombination(const char* name, OrganId organ, std::initializer_list<int> positions, bool colour,
                           const QStringList& parts, const QStringList& absent, bool flag,
                           const QString& side = {})
{
    QTest::newRow(name) << organNumber(organ) << side << markers(positions) << colour << parts << absent
                        << flag;
}

// The body of a test over a combination table.
inline void verifyCombination()
{
    QFETCH(int, organ);
    QFETCH(QString, side);
    QFETCH(QString, selection);
    QFETCH(bool, colour);
    QFETCH(QStringList, parts);
    QFETCH(QStringList, absent);
    QFETCH(bool, flag);
    const OrganFindings findings = buildFindings(*organFromNumber(organ), selection, colour, side);
    const QString missing = missingInOrder(findings.text, parts);
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("missing or out of order: %1\nin: %2").arg(missing, findings.text)));
    const QString present = presentOf(findings.text, absent);
    QVERIFY2(present.isEmpty(),
             qPrintable(QStringLiteral("should be absent: %1\nin: %2").arg(present, findings.text)));
    QCOMPARE(findings.cdfiAttached, flag);
}

// The columns of a table of whole texts.
inline void addExactColumns()
{
    QTest::addColumn<int>("organ");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("colour");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("flag");
}

inline void addExact(const char* name, OrganId organ, std::initializer_list<int> positions, bool colour,
                     const QString& expected, bool flag, const QString& side = {})
{
    QTest::newRow(name) << organNumber(organ) << side << markers(positions) << colour << expected << flag;
}

inline void verifyExact()
{
    QFETCH(int, organ);
    QFETCH(QString, side);
    QFETCH(QString, selection);
    QFETCH(bool, colour);
    QFETCH(QString, expected);
    QFETCH(bool, flag);
    const OrganFindings findings = buildFindings(*organFromNumber(organ), selection, colour, side);
    QCOMPARE(findings.text, expected);
    QCOMPARE(findings.cdfiAttached, flag);
}

// The columns of a table of which entries of an organ carry a CDFI clause of their own.
inline void addFlagColumns()
{
    QTest::addColumn<int>("organ");
    QTest::addColumn<QList<int>>("flagged");
}

// Every single entry of the organ, in both report modes: the flag is set exactly for the
// flagged positions.
inline void verifySingleEntryFlags()
{
    QFETCH(int, organ);
    QFETCH(QList<int>, flagged);
    const OrganId id = *organFromNumber(organ);
    for (int position = 1; position <= diseaseNames(id).size(); ++position) {
        for (bool colour : {true, false}) {
            const OrganFindings findings =
                buildFindings(id, markerOf(position), colour, QStringLiteral("右"));
            QVERIFY2(findings.cdfiAttached == flagged.contains(position),
                     qPrintable(QStringLiteral("position %1, colour %2").arg(position).arg(colour)));
        }
    }
}

} // namespace tavrik::test
