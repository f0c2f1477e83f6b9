/*
 * Drives OrganSelection through the calls that the organ boxes and the disease chooser make, and
 * checks its state after each step. Each organ has a tick, a selection text of disease markers in
 * the order lines were checked, and a box colour: red while any disease is chosen, black
 * otherwise, blue for a ticked effusion. At most one chooser is open at a time; checking a line
 * edits the selection at once, but only confirming the chooser ticks the organ. Ticks also exclude
 * one another within the pregnancy group and between ovulation and the adnexa, and quickRemarks
 * picks its wording from the ticks alone.
 */
#include "templates/OrganSelection.h"
#include "templates/QuickRemarks.h"

#include <QSignalSpy>
#include <QTest>

using namespace tavrik;

namespace {

// At most one of these five organs stays ticked; pregnancyGroupExcludes walks every ordered pair
// of them.
const std::array kPregnancyGroup{OrganId::Uterus, OrganId::VeryEarlyPregnancy, OrganId::EarlyPregnancy,
                                 OrganId::EarlyMidPregnancy, OrganId::MidLatePregnancy};

// Opens the chooser of an organ, checks the given lines and confirms, as the doctor would.
void chooseAndConfirm(OrganSelection& selection, OrganId id, std::initializer_list<int> positions)
{
    // A failed QVERIFY here only returns from this helper; the caller keeps running with the test
    // already marked failed. Lines are checked in the given order, which sets the order of the
    // markers.
    QVERIFY(selection.openChooser(id));
    for (int position : positions)
        selection.diseaseCheckChanged(position, true);
    selection.confirmChooser();
}

// The state of an untouched organ: unticked, no markers and a black box.
void verifyReset(const OrganSelection& selection, OrganId id)
{
    QVERIFY(!selection.ticked(id));
    QVERIFY(selection.selectionText(id).isEmpty());
    QCOMPARE(selection.colour(id), BoxColour::Black);
}

} // namespace

class TestOrganSelection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsEmpty()
    {
        OrganSelection selection;
        // Every organ and both effusions start cleared, and no chooser is open.
        for (OrganId id : allOrgans())
            verifyReset(selection, id);
        QVERIFY(!selection.pleuralEffusion());
        QVERIFY(!selection.ascites());
        QVERIFY(!selection.chooserShown());
    }

    void liverChooserSequence()
    {
        OrganSelection selection;
        // chooserOpened fires once for the accepted openChooser.
        QSignalSpy opened(&selection, &OrganSelection::chooserOpened);
        QVERIFY(selection.openChooser(OrganId::Liver));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(selection.currentOrgan(), OrganId::Liver);

        // Positions 2 and 5 map to markers b and e, so the text is "be" and the box turns red
        // before confirmation, while the tick waits for confirmChooser.
        selection.diseaseCheckChanged(2, true); // 脂肪肝
        selection.diseaseCheckChanged(5, true); // 肝囊肿
        QCOMPARE(selection.selectionText(OrganId::Liver), QStringLiteral("be"));
        QCOMPARE(selection.colour(OrganId::Liver), BoxColour::Red);
        QVERIFY(!selection.ticked(OrganId::Liver));

        selection.confirmChooser();
        QVERIFY(selection.ticked(OrganId::Liver));
        QVERIFY(!selection.chooserShown());
        QCOMPARE(selection.colour(OrganId::Liver), BoxColour::Red);

        QVERIFY(selection.openChooser(OrganId::Liver));
        for (int line = 1; line <= diseaseNames(OrganId::Liver).size(); ++line)
            QCOMPARE(selection.chooserLineChecked(line), line == 2 || line == 5);
    }

    void markersKeepTickingOrder()
    {
        OrganSelection selection;
        selection.openChooser(OrganId::Liver);
        selection.diseaseCheckChanged(2, true);
        selection.diseaseCheckChanged(5, true);
        // Unchecking removes only that marker; checking it again appends it at the end, so "e"
        // becomes "eb" rather than "be".
        selection.diseaseCheckChanged(2, false);
        QCOMPARE(selection.selectionText(OrganId::Liver), QStringLiteral("e"));
        QCOMPARE(selection.colour(OrganId::Liver), BoxColour::Red);
        selection.diseaseCheckChanged(2, true);
        QCOMPARE(selection.selectionText(OrganId::Liver), QStringLiteral("eb"));
        // A repeated check adds nothing; removing the last disease turns the box black.
        selection.diseaseCheckChanged(2, true);
        QCOMPARE(selection.selectionText(OrganId::Liver), QStringLiteral("eb"));
        selection.diseaseCheckChanged(5, false);
        selection.diseaseCheckChanged(2, false);
        QVERIFY(selection.selectionText(OrganId::Liver).isEmpty());
        QCOMPARE(selection.colour(OrganId::Liver), BoxColour::Black);
    }

    void superficialDigitMarkers()
    {
        OrganSelection selection;
        // Worked: 36 gives 9, 27 gives 0 and 1 gives a, joined in checking order as "90a".
        chooseAndConfirm(selection, OrganId::Superficial, {36, 27, 1});
        QCOMPARE(selection.selectionText(OrganId::Superficial), QStringLiteral("90a"));
    }

    void confirmWithNothingChosenKeepsTheTick_data()
    {
        QTest::addColumn<bool>("tickedBefore");
        QTest::newRow("unticked organ stays unticked") << false;
        QTest::newRow("ticked organ stays ticked") << true;
    }
    void confirmWithNothingChosenKeepsTheTick()
    {
        QFETCH(bool, tickedBefore);
        OrganSelection selection;
        if (tickedBefore)
            selection.tickChanged(OrganId::Gallbladder, true);
        QSignalSpy closed(&selection, &OrganSelection::chooserClosed);
        selection.openChooser(OrganId::Gallbladder);
        selection.diseaseCheckChanged(3, true);
        selection.diseaseCheckChanged(3, false);
        selection.confirmChooser();
        QVERIFY(!selection.chooserShown());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(selection.ticked(OrganId::Gallbladder), tickedBefore);
        QCOMPARE(selection.colour(OrganId::Gallbladder), BoxColour::Black);
    }

    void clearChooserKeepsTheTick()
    {
        OrganSelection selection;
        chooseAndConfirm(selection, OrganId::Spleen, {1, 4});
        QVERIFY(selection.openChooser(OrganId::Spleen));
        // Clearing empties the selection and the lines but neither closes the chooser nor removes
        // the tick.
        selection.clearChooser();
        QVERIFY(selection.chooserShown());
        QVERIFY(selection.ticked(OrganId::Spleen));
        QVERIFY(selection.selectionText(OrganId::Spleen).isEmpty());
        QCOMPARE(selection.colour(OrganId::Spleen), BoxColour::Black);
        QVERIFY(!selection.chooserLineChecked(1));
        QVERIFY(!selection.chooserLineChecked(4));
    }

    void untickingDiscardsDiseases()
    {
        OrganSelection selection;
        chooseAndConfirm(selection, OrganId::Thyroid, {6});
        // Unticking wipes the chosen markers; ticking again starts from an empty text rather than
        // restoring marker f.
        selection.tickChanged(OrganId::Thyroid, false);
        verifyReset(selection, OrganId::Thyroid);
        selection.tickChanged(OrganId::Thyroid, true);
        QVERIFY(selection.ticked(OrganId::Thyroid));
        QVERIFY(selection.selectionText(OrganId::Thyroid).isEmpty());
    }

    // Unticking the organ whose list is open unchecks every line; the chooser stays.
    void untickingTheChooserOrganKeepsTheChooserOpen()
    {
        OrganSelection selection;
        selection.tickChanged(OrganId::Pancreas, true);
        selection.openChooser(OrganId::Pancreas);
        selection.diseaseCheckChanged(3, true);
        selection.tickChanged(OrganId::Pancreas, false);
        QVERIFY(selection.chooserShown());
        QVERIFY(!selection.chooserLineChecked(3));
        verifyReset(selection, OrganId::Pancreas);
    }

    // Chosen and never confirmed: the organ stays unticked, so the generators ignore it.
    void tickingKeepsEarlierDiseasesAndColour()
    {
        OrganSelection selection;
        selection.openChooser(OrganId::Stomach);
        selection.diseaseCheckChanged(7, true);
        QVERIFY(!selection.ticked(OrganId::Stomach));
        // The unconfirmed choice survives: a later plain tick keeps marker g (position 7) and the
        // red box.
        selection.tickChanged(OrganId::Stomach, true);
        QCOMPARE(selection.selectionText(OrganId::Stomach), QStringLiteral("g"));
        QCOMPARE(selection.colour(OrganId::Stomach), BoxColour::Red);
    }

    void openChooserRefusals()
    {
        OrganSelection selection;
        // Ovulation has no diseases, so its chooser is refused; while Heart's chooser is open a
        // second open is refused, currentOrgan stays Heart, and opening alone never ticks.
        QVERIFY(!selection.openChooser(OrganId::Ovulation));
        QVERIFY(!selection.chooserShown());
        QVERIFY(selection.openChooser(OrganId::Heart));
        QVERIFY(!selection.openChooser(OrganId::Liver));
        QCOMPARE(selection.currentOrgan(), OrganId::Heart);
        QVERIFY(!selection.ticked(OrganId::Heart));
    }

    // After the chooser closed, late calls from its buttons or lines change nothing.
    void chooserOperationsNeedTheChooser()
    {
        OrganSelection selection;
        chooseAndConfirm(selection, OrganId::Bladder, {2});
        selection.tickChanged(OrganId::Bladder, false);
        // The chooser closed when it was confirmed, so these late calls after the untick are
        // ignored and Bladder stays reset.
        selection.diseaseCheckChanged(4, true);
        selection.confirmChooser();
        verifyReset(selection, OrganId::Bladder);
        chooseAndConfirm(selection, OrganId::Bladder, {2});
        // Clearing with no chooser open leaves the confirmed "b" in place.
        selection.clearChooser();
        QCOMPARE(selection.selectionText(OrganId::Bladder), QStringLiteral("b"));
    }

    void effusions_data()
    {
        QTest::addColumn<Effusion>("which");
        QTest::newRow("胸腔积液") << Effusion::PleuralEffusion;
        QTest::newRow("腹腔积液") << Effusion::Ascites;
    }
    void effusions()
    {
        QFETCH(Effusion, which);
        OrganSelection selection;
        QSignalSpy changed(&selection, &OrganSelection::effusionStateChanged);
        selection.effusionChanged(which, true);
        QVERIFY(selection.effusion(which));
        QCOMPARE(selection.pleuralEffusion(), which == Effusion::PleuralEffusion);
        QCOMPARE(selection.ascites(), which == Effusion::Ascites);
        QCOMPARE(selection.effusionColour(which), BoxColour::Blue);
        selection.effusionChanged(which, false);
        QVERIFY(!selection.effusion(which));
        QCOMPARE(selection.effusionColour(which), BoxColour::Black);
        // Each change fires effusionStateChanged once, hence two; the other effusion stays
        // unticked throughout.
        QCOMPARE(changed.count(), 2);
    }

    void boxColoursAreTheRgbValues()
    {
        QCOMPARE(boxRgb(BoxColour::Red), QColor(255, 0, 0));
        QCOMPARE(boxRgb(BoxColour::Blue), QColor(0, 0, 255));
        QCOMPARE(boxRgb(BoxColour::Black), QColor(0, 0, 0));
    }

    // Every ordered pair of the pregnancy group, ticked by a left click and by a confirmed chooser.
    void pregnancyGroupExcludes_data()
    {
        QTest::addColumn<OrganId>("earlier");
        QTest::addColumn<OrganId>("later");
        QTest::addColumn<bool>("byChooser");
        // Five members give 20 ordered pairs, each tried by click and by chooser: 40 rows, named
        // from the captions so each row tag differs.
        for (OrganId earlier : kPregnancyGroup) {
            for (OrganId later : kPregnancyGroup) {
                if (earlier == later)
                    continue;
                for (bool byChooser : {false, true}) {
                    const QString name =
                        organEntry(earlier).caption + QStringLiteral(" then ") + organEntry(later).caption +
                        (byChooser ? QStringLiteral(" by chooser") : QStringLiteral(" by click"));
                    QTest::newRow(qPrintable(name)) << earlier << later << byChooser;
                }
            }
        }
    }
    void pregnancyGroupExcludes()
    {
        QFETCH(OrganId, earlier);
        QFETCH(OrganId, later);
        QFETCH(bool, byChooser);
        OrganSelection selection;
        // Liver is ticked first as a bystander: the exclusion must not reach outside the group.
        selection.tickChanged(OrganId::Liver, true);
        // The earlier member is ticked through a confirmed chooser with two diseases, so its reset
        // must also clear markers and colour.
        chooseAndConfirm(selection, earlier, {1, 2});
        QVERIFY(selection.ticked(earlier));
        if (byChooser)
            chooseAndConfirm(selection, later, {3});
        else
            selection.tickChanged(later, true);
        QVERIFY(selection.ticked(later));
        for (OrganId other : kPregnancyGroup) {
            if (other != later)
                verifyReset(selection, other);
        }
        QVERIFY(selection.ticked(OrganId::Liver));
    }

    // The chooser open for a member that is reset by a left click on another member closes.
    void pregnancyGroupClosesTheChooserOfAResetMember()
    {
        OrganSelection selection;
        QSignalSpy closed(&selection, &OrganSelection::chooserClosed);
        selection.openChooser(OrganId::Uterus);
        selection.diseaseCheckChanged(4, true);
        // Ticking EarlyPregnancy resets Uterus, whose chooser was open with an unconfirmed line,
        // so that chooser closes with a single chooserClosed.
        selection.tickChanged(OrganId::EarlyPregnancy, true);
        QVERIFY(!selection.chooserShown());
        QCOMPARE(closed.count(), 1);
        verifyReset(selection, OrganId::Uterus);

        // A chooser open for an organ outside the group is left alone.
        selection.openChooser(OrganId::Liver);
        // The tick still unticks EarlyPregnancy, but the Liver chooser stays open.
        selection.tickChanged(OrganId::MidLatePregnancy, true);
        QVERIFY(selection.chooserShown());
        QVERIFY(!selection.ticked(OrganId::EarlyPregnancy));
    }

    void ovulationAgainstTheAdnexa()
    {
        OrganSelection selection;
        chooseAndConfirm(selection, OrganId::RightAdnexa, {1});
        chooseAndConfirm(selection, OrganId::LeftAdnexa, {5});
        QVERIFY(selection.ticked(OrganId::RightAdnexa) && selection.ticked(OrganId::LeftAdnexa));

        // Ovulation unticks both adnexa and clears their diseases.
        selection.tickChanged(OrganId::Ovulation, true);
        verifyReset(selection, OrganId::RightAdnexa);
        verifyReset(selection, OrganId::LeftAdnexa);

        selection.tickChanged(OrganId::LeftAdnexa, true);
        selection.tickChanged(OrganId::Ovulation, true);
        QVERIFY(!selection.ticked(OrganId::LeftAdnexa));

        // The reverse holds too: an adnexa tick unticks ovulation, and ticking the left afterwards
        // keeps the right ticked.
        selection.tickChanged(OrganId::RightAdnexa, true);
        QVERIFY(!selection.ticked(OrganId::Ovulation));
        QVERIFY(!selection.ticked(OrganId::LeftAdnexa));
        selection.tickChanged(OrganId::LeftAdnexa, true);
        QVERIFY(selection.ticked(OrganId::RightAdnexa)); // the adnexa go together

        // Confirming an adnexa's chooser unticks ovulation as well.
        selection.tickChanged(OrganId::Ovulation, true);
        chooseAndConfirm(selection, OrganId::LeftAdnexa, {14});
        QVERIFY(!selection.ticked(OrganId::Ovulation));
        QVERIFY(!selection.ticked(OrganId::RightAdnexa));
        QVERIFY(selection.ticked(OrganId::LeftAdnexa));
    }

    void ovulationClosesAnAdnexaChooser()
    {
        OrganSelection selection;
        selection.openChooser(OrganId::RightAdnexa);
        selection.diseaseCheckChanged(2, true);
        // Ovulation resets the right adnexa, which owns the open chooser, so the chooser closes.
        selection.tickChanged(OrganId::Ovulation, true);
        QVERIFY(!selection.chooserShown());
        verifyReset(selection, OrganId::RightAdnexa);
    }

    void clearSelectionResetsEverything()
    {
        OrganSelection selection;
        // Before clearing, the state mixes plain ticks, confirmed choices, both effusions and an
        // open Carotid chooser with an unconfirmed line.
        for (OrganId id : allOrgans())
            selection.tickChanged(id, true);
        chooseAndConfirm(selection, OrganId::Liver, {1, 2});
        chooseAndConfirm(selection, OrganId::MidLatePregnancy, {14});
        selection.effusionChanged(Effusion::PleuralEffusion, true);
        selection.effusionChanged(Effusion::Ascites, true);
        selection.openChooser(OrganId::Carotid);
        selection.diseaseCheckChanged(3, true);

        // The spies start only now, so they count the clearing's signals alone.
        QSignalSpy organs(&selection, &OrganSelection::organChanged);
        QSignalSpy effusions(&selection, &OrganSelection::effusionStateChanged);
        QSignalSpy closed(&selection, &OrganSelection::chooserClosed);
        selection.clearSelection();

        for (OrganId id : allOrgans())
            verifyReset(selection, id);
        for (Effusion which : kEffusions) {
            QVERIFY(!selection.effusion(which));
            QCOMPARE(selection.effusionColour(which), BoxColour::Black);
        }
        QVERIFY(!selection.chooserShown());
        // One chooserClosed for the Carotid chooser, kOrganCount organChanged signals and one
        // effusionStateChanged per effusion; currentOrgan still names Carotid after the close.
        QCOMPARE(closed.count(), 1);
        QCOMPARE(selection.currentOrgan(), OrganId::Carotid);
        QCOMPARE(organs.count(), kOrganCount);
        QCOMPARE(effusions.count(), 2);
    }

    void quickRemarksChoice_data()
    {
        QTest::addColumn<QList<OrganId>>("ticks");
        QTest::addColumn<bool>("fetal");
        // Only 早中孕 and 中晚孕 switch to the fetal remarks; no tick, 早孕 and 早早孕 with liver keep the
        // general text.
        QTest::newRow("nothing ticked") << QList<OrganId>{} << false;
        QTest::newRow("早中孕") << QList<OrganId>{OrganId::EarlyMidPregnancy} << true;
        QTest::newRow("中晚孕") << QList<OrganId>{OrganId::MidLatePregnancy} << true;
        QTest::newRow("早孕") << QList<OrganId>{OrganId::EarlyPregnancy} << false;
        QTest::newRow("早早孕 and liver")
            << QList<OrganId>{OrganId::VeryEarlyPregnancy, OrganId::Liver} << false;
    }
    void quickRemarksChoice()
    {
        QFETCH(QList<OrganId>, ticks);
        QFETCH(bool, fetal);
        OrganSelection selection;
        for (OrganId id : ticks)
            selection.tickChanged(id, true);
        const QString remarks = quickRemarks(selection);
        // Only the opening and closing sentences are checked here; quickRemarksFullTexts compares
        // whole texts.
        if (fetal) {
            QVERIFY(remarks.startsWith(QStringLiteral("胎方位、胎心、脐带绕颈、羊水量仅反映探查时的情况。")));
            QVERIFY(remarks.endsWith(QStringLiteral(
                "孕30周后因宫内拥挤等因素，未能保证完整探查到四肢情况。心脏畸形不能完全排出。")));
        } else {
            QVERIFY(
                remarks.startsWith(QStringLiteral("肥胖者及部分老年人组织透声性差可能明显影响图象清晰度。")));
            QVERIFY(remarks.endsWith(
                QStringLiteral("胆囊、胰腺建议空腹检查。膀胱、前列腺、子宫附件建议充盈膀胱后检查。")));
        }
    }

    // The disease choice alone never selects the fetal text: only the tick does.
    void quickRemarksIgnoreUnconfirmedFetalDiseases()
    {
        OrganSelection selection;
        selection.openChooser(OrganId::EarlyMidPregnancy);
        selection.diseaseCheckChanged(1, true);
        QVERIFY(quickRemarks(selection).startsWith(QStringLiteral("肥胖者")));
        selection.confirmChooser();
        QVERIFY(quickRemarks(selection).startsWith(QStringLiteral("胎方位")));
    }

    void quickRemarksFullTexts()
    {
        OrganSelection selection;
        // With nothing ticked the general remarks come back in full, and the single tick
        // afterwards switches to the fetal text.
        QCOMPARE(quickRemarks(selection),
                 QStringLiteral(
                     "肥胖者及部分老年人组织透声性差可能明显影响图象清晰度。消瘦、畸形、胃肠胀气、腹肌紧张"
                     "、行动不便、不配合等可增加超声扫查盲区。某些脏器如胆囊管、输尿管、输卵管、阑尾通常不能"
                     "显示，仅明显肿大扩张时方可能显示。含气空腔脏器如胃肠多不能显示，填充液体排空气体后方可"
                     "显示。胆囊、胰腺建议空腹检查。膀胱、前列腺、子宫附件建议充盈膀胱后检查。"));
        selection.tickChanged(OrganId::EarlyMidPregnancy, true);
        QCOMPARE(quickRemarks(selection),
                 QStringLiteral(
                     "胎方位、胎心、脐带绕颈、羊水量仅反映探查时的情况。受胎儿体位、透声条件等因素限制未能完"
                     "全探查到胎儿颅内细微结构及五官（双眼、双耳、鼻、口唇）、手指、脚指等小器官细微结构情况"
                     "。胆脾胰尚未能清楚显示。双肾受体位、遮挡等因素影响不能保证同时探及。孕18周后因各种影响"
                     "因素不能保证所检查项目均能完整检查到。孕30周后因宫内拥挤等因素，未能保证完整探查到四肢"
                     "情况。心脏畸形不能完全排出。"));
    }
};

QTEST_MAIN(TestOrganSelection)
#include "TestOrganSelection.moc"
