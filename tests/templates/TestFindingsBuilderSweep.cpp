// Properties the findings generator relies on, checked for every organ that has a builder and
// every single disease of it, in both report types. New builders are covered as soon as they
// are registered.

#include "templates/OrganFindingsBuilder.h"

#include <QRegularExpression>
#include <QTest>

using namespace tavrik;

namespace {

const QString kRight = QStringLiteral("右");
const QString kLeft = QStringLiteral("左");
const QString kBoth = QStringLiteral("双");

// Linear membership test over a braced list of organs, used to group organs by the output rules
// that singleDisease checks.
bool isOneOf(OrganId organ, std::initializer_list<OrganId> organs)
{
    return std::find(organs.begin(), organs.end(), organ) != organs.end();
}

// The side words the generator calls a builder with; empty for organs it calls without one.
QStringList sidesOf(OrganId organ)
{
    // The default case returns a list holding one empty string rather than an empty list, so
    // singleDisease_data still adds one row per position for organs without a side; an empty list
    // would drop those organs from the sweep.
    switch (organ) {
    case OrganId::RightEye:
    case OrganId::RightKidney:
    case OrganId::RightLegVessels:
        return {kRight};
    case OrganId::LeftEye:
    case OrganId::LeftKidney:
    case OrganId::LeftLegVessels:
    case OrganId::LeftTestis:
        return {kLeft};
    case OrganId::RightTestis:
        return {kRight, kBoth}; // identical selections on both sides are described once with "双"
    default:
        return {QString()};
    }
}

// Organs whose text must end with the full stop followed by CR LF; every other organ's text must
// end exactly on the full stop.
bool endsWithLineBreak(OrganId organ)
{
    return isOneOf(organ, {OrganId::Carotid, OrganId::RightLegVessels, OrganId::LeftLegVessels});
}

// Organs for which every single-disease text must set cdfiAttached, in either report type.
bool alwaysFlagged(OrganId organ)
{
    return isOneOf(organ, {OrganId::Heart, OrganId::RightEye, OrganId::LeftEye, OrganId::Carotid,
                           OrganId::Appendix, OrganId::RightLegVessels, OrganId::LeftLegVessels});
}

// Positions 3 and 4 of either adnexa are the only single diseases expected to set bothOvaries;
// singleDisease compares with equality, so every other organ and position must leave it false.
bool describesBothOvaries(OrganId organ, int position)
{
    return isOneOf(organ, {OrganId::RightAdnexa, OrganId::LeftAdnexa}) && (position == 3 || position == 4);
}

// Appends the marker of each position from 1 to the number of disease names, giving a selection
// with every disease ticked; an organ with no disease names gives an empty string.
QString everyMarker(OrganId organ)
{
    QString selection;
    for (int position = 1; position <= diseaseNames(organ).size(); ++position)
        selection += markerOf(position);
    return selection;
}

} // namespace

class TestFindingsBuilderSweep : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A builder must be registered exactly when the organ entry has a chooser, in both directions;
    // the enumerator is the failure message so the failing organ is named.
    void everyOrganWithDiseasesHasABuilder()
    {
        for (OrganId organ : allOrgans()) {
            const bool needed = organEntry(organ).hasChooser;
            QVERIFY2((findingsBuilderFor(organ) != nullptr) == needed,
                     qPrintable(organEntry(organ).enumerator));
        }
    }

    // One row per organ with a builder, per position, per side word and per report type; an organ
    // with 5 disease names and two side words, for example, gives 5 × 2 × 2 = 20 rows.
    void singleDisease_data()
    {
        QTest::addColumn<OrganId>("organ");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("side");
        QTest::addColumn<bool>("colour");
        for (OrganId organ : allOrgans()) {
            if (findingsBuilderFor(organ) == nullptr)
                continue;
            const QByteArray name = organEntry(organ).enumerator.toUtf8();
            for (int position = 1; position <= diseaseNames(organ).size(); ++position) {
                for (const QString& side : sidesOf(organ)) {
                    for (bool colour : {true, false}) {
                        // The side part of the row name is empty, " both" or " sided", so a left
                        // kidney row for position 2 in B-mode reads "<enumerator> 2 sided B-mode"
                        // and row names stay unique.
                        QTest::addRow("%s %d%s %s", name.constData(), position,
                                      side.isEmpty() ? "" : (side == kBoth ? " both" : " sided"),
                                      colour ? "colour" : "B-mode")
                            << organ << position << side << colour;
                    }
                }
            }
        }
    }

    void singleDisease()
    {
        QFETCH(OrganId, organ);
        QFETCH(int, position);
        QFETCH(QString, side);
        QFETCH(bool, colour);
        // Dereferenced without a check because singleDisease_data only adds rows for organs that
        // have a builder.
        const OrganFindingsBuilder& builder = *findingsBuilderFor(organ);
        const OrganFindings findings = builder.build(markerOf(position), side, colour);
        const QString& text = findings.text;
        const QByteArray shown = text.toUtf8();

        QVERIFY(!text.isEmpty());
        if (endsWithLineBreak(organ))
            QVERIFY2(text.endsWith(QStringLiteral("。\r\n")), shown);
        else
            QVERIFY2(text.endsWith(u'。'), shown);
        // Rejects two punctuation marks in a row, such as a comma followed by a full stop; the
        // second class leaves out the colon, so a mark directly before a colon passes. Static, so
        // it is built once for all rows.
        static const QRegularExpression doubled(QStringLiteral("[，。；、：][，。；、]"));
        QVERIFY2(!text.contains(doubled), shown);
        if (alwaysFlagged(organ))
            QVERIFY(findings.cdfiAttached);
        // A flagged phrase sets the flag whatever the report type.
        QCOMPARE(builder.build(markerOf(position), side, !colour).cdfiAttached, findings.cdfiAttached);
        QCOMPARE(findings.bothOvaries, describesBothOvaries(organ, position));

        // Trimmed first, so leading whitespace such as an indent may come before the side word.
        if (!side.isEmpty())
            QVERIFY2(text.trimmed().startsWith(side), shown);
        // Testis text must begin with the side word followed by the character 侧, including for the
        // both side word.
        if (isOneOf(organ, {OrganId::RightTestis, OrganId::LeftTestis}))
            QVERIFY2(text.startsWith(side + u'侧'), shown);
        // Breast builders must not write a side themselves; breastSidesAreWrittenByTheGenerator in
        // the generator tests expects the generator to prefix it.
        if (isOneOf(organ, {OrganId::RightBreast, OrganId::LeftBreast}))
            QVERIFY2(!text.startsWith(kRight) && !text.startsWith(kLeft), shown);
    }

    // The not-shown and not-found entries give a fixed text and no flag, whatever else is chosen.
    void fixedTexts_data()
    {
        QTest::addColumn<OrganId>("organ");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("expected");
        struct Row
        {
            const char* name;
            OrganId organ;
            int position;
            QString side;
            QString expected;
        };
        // Each position is the not-shown or not-found entry of that organ's disease list.
        const Row rows[] = {
            {"pancreas not shown", OrganId::Pancreas, 10, {}, QStringLiteral("胰腺因胃肠气干扰显示不清。")},
            {"bladder not shown", OrganId::Bladder, 10, {}, QStringLiteral("膀胱无尿显示不清。")},
            {"gallbladder after a meal", OrganId::Gallbladder, 14, {}, QStringLiteral("餐后胆囊显示不清。")},
            {"spleen not shown", OrganId::Spleen, 12, {}, QStringLiteral("脾被肺下界掩盖显示不清。")},
            {"right kidney not found", OrganId::RightKidney, 24, kRight, QStringLiteral("右肾未探及。")},
            {"left kidney not found", OrganId::LeftKidney, 24, kLeft, QStringLiteral("左肾未探及。")},
            {"prostate not shown", OrganId::Prostate, 9, {}, QStringLiteral("因膀胱无尿，前列腺显示不清。")},
            {"uterus and adnexa not shown",
             OrganId::Uterus,
             25,
             {},
             QStringLiteral("膀胱不充盈，子宫及双附件图象模糊难辨，建议充盈膀胱后复查。")},
            {"adnexa not shown", OrganId::RightAdnexa, 16, {}, QStringLiteral("附件显示不清。")},
        };
        // Each row is added twice; the second form appends every marker, including the row's own
        // one again, and must still give the same text.
        for (const Row& row : rows) {
            QTest::addRow("%s, alone", row.name)
                << row.organ << markerOf(row.position) << row.side << row.expected;
            QTest::addRow("%s, with every other disease", row.name)
                << row.organ << markerOf(row.position) + everyMarker(row.organ) << row.side << row.expected;
        }
        // These entries are checked only alone; for the seminal vesicles the row ticks every
        // marker and still expects the fixed not-found text.
        QTest::newRow("spleen not found")
            << OrganId::Spleen << markerOf(13) << QString() << QStringLiteral("脾未探及。");
        QTest::newRow("gallbladder not found")
            << OrganId::Gallbladder << markerOf(15) << QString() << QStringLiteral("胆囊未探及。");
        QTest::newRow("neither seminal vesicle found")
            << OrganId::SeminalVesicles << everyMarker(OrganId::SeminalVesicles) << QString()
            << QStringLiteral("前列腺基底部后外侧、膀胱后方扫查未探及精囊声像。");
    }

    void fixedTexts()
    {
        QFETCH(OrganId, organ);
        QFETCH(QString, selection);
        QFETCH(QString, side);
        QFETCH(QString, expected);
        const OrganFindingsBuilder* builder = findingsBuilderFor(organ);
        // QSKIP ends this row without failing, so organs whose builder is not registered yet do
        // not break the sweep.
        if (builder == nullptr)
            QSKIP("no builder registered for this organ yet");
        // The fixed text and the cleared flag must not depend on the report type.
        for (bool colour : {true, false}) {
            const OrganFindings findings = builder->build(selection, side, colour);
            QCOMPARE(findings.text, expected);
            QVERIFY(!findings.cdfiAttached);
        }
    }
};

QTEST_APPLESS_MAIN(TestFindingsBuilderSweep)
#include "TestFindingsBuilderSweep.moc"
