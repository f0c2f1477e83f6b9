#pragma once

// Helpers for the findings builder tests: selections from list positions, one build through the
// registry, and the checks every table of cases ends in (the whole text, or parts that must
// occur in order and parts that must not, and the CDFI flag). Two table shapes use them: cases
// named by marker text (FindingsCase) and cases named by list positions (combinations, exact).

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

// The checks a case ends in: the whole text when one is given, then the parts in order, the
// absent parts and the flag.
inline void verifyFindings(const OrganFindings& findings, const QString& whole, const QStringList& parts,
                           const QStringList& absent, bool flag)
{
    if (!whole.isEmpty())
        QCOMPARE(findings.text, whole);
    const QString missing = missingInOrder(findings.text, parts);
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("missing or out of order: %1\nin: %2").arg(missing, findings.text)));
    const QString present = presentOf(findings.text, absent);
    QVERIFY2(present.isEmpty(),
             qPrintable(QStringLiteral("should be absent: %1\nin: %2").arg(present, findings.text)));
    QCOMPARE(findings.cdfiAttached, flag);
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
    verifyFindings(buildFindings(*organFromNumber(organ), selection, colour, side), {}, parts, absent, flag);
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
    verifyFindings(buildFindings(*organFromNumber(organ), selection, colour, side), expected, {}, {}, flag);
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

// A case named by marker text: an organ built from the markers in one report type, with either
// its whole expected text or the parts it must hold (in this order) and must not hold, and the
// expected flag.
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

// The body of a test over a table of FindingsCase rows.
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
    QVERIFY(findingsBuilderFor(organ) != nullptr);
    verifyFindings(buildFindings(organ, selection, colour, side), whole, parts, absent, flag);
}

} // namespace tavrik::test
