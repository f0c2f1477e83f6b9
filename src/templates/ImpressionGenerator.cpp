/*
 * Builds the impression text from the organ selection in one fixed pass. Abnormal organs become
 * numbered lines in m_numbered, while normal organs add their names to m_list. closeNormalList
 * ends that list with 未见明显异常声像 and the remarks gathered in flags along the way. Normal pregnancy
 * stages are held apart in m_fetalNormal or m_earlyNormal, and assemble places them according to
 * what else is present. The ovulation sentence is appended last, unnumbered.
 */
#include "templates/ImpressionGenerator.h"

#include "templates/OrganImpressionBuilder.h"
#include "templates/OrganSelection.h"

namespace tavrik {

namespace {

// Side words given to builders, written before breast text, or, in the case of kBoth, used for a
// merged pair.
const QString kRight = QStringLiteral("右");
const QString kLeft = QStringLiteral("左");
const QString kBoth = QStringLiteral("双");

// Marker positions the generator tests itself.
constexpr int kUterusPouchFluid = 24;    // "子宫直肠窝积液"
constexpr int kUterusAdnexaUnclear = 25; // "子宫附件显示不清"
constexpr int kUterusPrimordial = 23;    // "始基子宫"
// When the marker at one of these positions is a stage's whole selection, earlyStage treats the
// stage as normal with pouch fluid.
constexpr int kVeryEarlyPouchFluid = 11;
constexpr int kEarlyPouchFluid = 9;

// The working state of one generation.
class ImpressionRun
{
public:
    explicit ImpressionRun(const OrganSelection& selection) : m_selection(selection) {}

    QString run()
    {
        // closeNormalList runs before afterList, so superficial and leg names added afterwards
        // stand after the list's closing 。 and carry their own sentence endings.
        sections();
        closeNormalList();
        afterList();
        return assemble() + ovulation();
    }

private:
    bool ticked(OrganId organ) const { return m_selection.ticked(organ); }
    QString selection(OrganId organ) const { return m_selection.selectionText(organ); }
    bool abnormal(OrganId organ) const { return !selection(organ).isEmpty(); }
    OrganImpression build(OrganId organ, const QString& side = {}) const
    {
        // Callers use this only for an organ with a non-empty selection.
        return impressionBuilderFor(organ)->build(selection(organ), side);
    }

    // A conclusion without text (a selection that names nothing to conclude) adds no line.
    void addLine(const QString& text)
    {
        if (text.isEmpty())
            return;
        // Numbering runs across the whole impression: with two lines already written, the next one
        // is 3、text followed by CR LF.
        ++m_count;
        m_numbered += QString::number(m_count) + u'、' + text + QStringLiteral("\r\n");
    }
    void list(QStringView name) { m_list += name; }

    // Runs a section of one organ: returns false when the organ is not ticked.
    bool enter(OrganId organ)
    {
        // Any ticked organ makes the impression maternal, even one that ends up adding neither a
        // line nor a name.
        if (!ticked(organ))
            return false;
        m_anyMaternal = true;
        return true;
    }

    void plain(OrganId organ, QStringView normalName)
    {
        if (!enter(organ))
            return;
        if (abnormal(organ))
            addLine(build(organ).text);
        else
            list(normalName);
    }

    // A built impression without flag adds no line; instead, the passed flag gives the organ its
    // not-shown remark in closeNormalList.
    void mayBeUnclear(OrganId organ, QStringView normalName, bool& unclear)
    {
        if (!enter(organ))
            return;
        if (!abnormal(organ)) {
            list(normalName);
            return;
        }
        const OrganImpression impression = build(organ);
        if (impression.flag)
            addLine(impression.text);
        else
            unclear = true;
    }

    void withNormalSide(OrganId organ, QStringView normalName)
    {
        if (!enter(organ))
            return;
        if (!abnormal(organ)) {
            list(normalName);
            return;
        }
        // The builder's normalSidePart, the part that stayed normal, joins the listed names.
        const OrganImpression impression = build(organ);
        addLine(impression.text);
        list(impression.normalSidePart);
    }

    void sections()
    {
        plain(OrganId::Heart, u"心脏");
        withNormalSide(OrganId::Carotid, u"双侧颈动脉");
        eyes();
        plain(OrganId::Thyroid, u"甲状腺");
        breasts();
        plain(OrganId::Stomach, u"胃");
        plain(OrganId::Liver, u"肝");
        mayBeUnclear(OrganId::Gallbladder, u"胆", m_gallbladderUnclear);
        mayBeUnclear(OrganId::Pancreas, u"胰", m_pancreasUnclear);
        mayBeUnclear(OrganId::Spleen, u"脾", m_spleenUnclear);
        kidneys();
        mayBeUnclear(OrganId::Bladder, u"膀胱", m_bladderUnclear);
        mayBeUnclear(OrganId::Prostate, u"前列腺", m_prostateUnclear);
        withNormalSide(OrganId::SeminalVesicles, u"双侧精囊");
        testes();
        appendix();
        intestine();
        uterus();
        pregnancyStage();
        adnexa();
        // Pouch fluid gathered from the uterus and the early stages is concluded once, after the
        // adnexa.
        if (m_pouchFluid) {
            m_anyMaternal = true;
            addLine(QStringLiteral("子宫直肠窝积液。"));
        }
    }

    // Eyes, kidneys, testes, breasts and legs: one line for both sides (built once with "双"
    // when the selections are equal, unless the pair is never merged), or a line for the
    // abnormal side with the other side listed.
    struct SidedPair
    {
        OrganId right;
        OrganId left;
        QStringView bothNormal;
        QStringView rightNormalBeside;
        QStringView leftNormalBeside;
        QStringView rightNormalAlone;
        QStringView leftNormalAlone;
        bool sidePrefixed = false; // the builder writes no side: the line prefix carries it
        // False for legs, whose sides are always concluded separately.
        bool mergeEqual = true;
    };

    void sidedPair(const SidedPair& pair)
    {
        const bool right = ticked(pair.right);
        const bool left = ticked(pair.left);
        if (!right && !left)
            return;
        m_anyMaternal = true;
        const bool rightAbnormal = right && abnormal(pair.right);
        const bool leftAbnormal = left && abnormal(pair.left);
        if (right && left) {
            if (!rightAbnormal && !leftAbnormal) {
                list(pair.bothNormal);
            } else if (rightAbnormal && !leftAbnormal) {
                // With the right side described and the left normal, the left's beside name is
                // listed; for kidneys, its ureter is left for kidneys() to list.
                addLine(sideConclusion(pair, pair.right, kRight));
                list(pair.leftNormalBeside);
                m_ureterNormalLeft = true;
            } else if (!rightAbnormal) {
                addLine(sideConclusion(pair, pair.left, kLeft));
                list(pair.rightNormalBeside);
                m_ureterNormalRight = true;
            } else if (pair.mergeEqual && selection(pair.right) == selection(pair.left)) {
                // Equal selections are built once with 双; for kidneys, that one build sets both
                // ureter flags.
                addLine(sideConclusion(pair, pair.right, kBoth));
            } else {
                // The right side is built first and kept apart, so the two builds run in a fixed
                // order before being joined into one line.
                const QString rightText = sideConclusion(pair, pair.right, kRight);
                addLine(rightText + sideConclusion(pair, pair.left, kLeft));
            }
        } else if (right) {
            if (rightAbnormal)
                addLine(sideConclusion(pair, pair.right, kRight));
            else
                list(pair.rightNormalAlone);
        } else if (leftAbnormal) {
            addLine(sideConclusion(pair, pair.left, kLeft));
        } else {
            list(pair.leftNormalAlone);
        }
    }

    // Only the kidney builder reports its ureter; the flags are read right after the kidneys
    // (kidneys() clears them first, so other pairs setting them does no harm).
    QString sideConclusion(const SidedPair& pair, OrganId organ, const QString& side)
    {
        // A prefixed pair is built without a side word and writes the side in front of the text;
        // no ureter flag changes.
        if (pair.sidePrefixed)
            return side + build(organ).text;
        const OrganImpression impression = build(organ, side);
        // kRight sets only the right flag, kLeft only the left one, and kBoth sets both.
        if (side != kLeft)
            m_ureterNormalRight = impression.ureterNormal;
        if (side != kRight)
            m_ureterNormalLeft = impression.ureterNormal;
        return impression.text;
    }

    void eyes()
    {
        sidedPair({OrganId::RightEye, OrganId::LeftEye, u"双眼", u"右眼", u"左眼", u"右眼", u"左眼"});
    }

    void kidneys()
    {
        // Cleared before the pair, so flags that eyes() set earlier cannot list a ureter.
        m_ureterNormalRight = false;
        m_ureterNormalLeft = false;
        // Example: with the right kidney described with a normal ureter and the left normal, the
        // right build sets its flag. The beside name 左肾 is listed with its flag set, and 双输尿管
        // follows.
        sidedPair({OrganId::RightKidney, OrganId::LeftKidney, u"双肾双输尿管", u"右肾", u"左肾",
                   u"右肾右输尿管", u"左肾左输尿管"});
        // Normal kidneys name their ureters themselves; abnormal ones report theirs.
        if (m_ureterNormalRight && m_ureterNormalLeft)
            list(u"双输尿管");
        else if (m_ureterNormalRight)
            list(u"右输尿管");
        else if (m_ureterNormalLeft)
            list(u"左输尿管");
    }

    void testes()
    {
        sidedPair({OrganId::RightTestis, OrganId::LeftTestis, u"双侧睾丸", u"右睾丸", u"左睾丸", u"右睾丸",
                   u"左睾丸"});
    }

    void breasts()
    {
        sidedPair({OrganId::RightBreast, OrganId::LeftBreast, u"双侧乳房", u"右侧乳房", u"左侧乳房",
                   u"右乳房", u"左乳房", /*sidePrefixed=*/true});
    }

    void appendix()
    {
        if (!enter(OrganId::Appendix))
            return;
        if (abnormal(OrganId::Appendix))
            addLine(build(OrganId::Appendix).text);
        else
            m_appendixNormal = true;
    }

    void intestine()
    {
        if (!enter(OrganId::Intestine))
            return;
        if (!abnormal(OrganId::Intestine)) {
            m_intestineNormal = true;
            return;
        }
        const OrganImpression impression = build(OrganId::Intestine);
        // An impression without flag adds nothing at all.
        if (impression.flag)
            addLine(impression.text);
    }

    void uterus()
    {
        if (!enter(OrganId::Uterus))
            return;
        const QString text = selection(OrganId::Uterus);
        // A selection that is only the pouch-fluid marker still counts as a normal uterus, which
        // is listed by name. It records pouch fluid for the line in sections().
        if (text.isEmpty() || text == markerOf(kUterusPouchFluid)) {
            list(u"子宫");
            m_pouchFluid = m_pouchFluid || !text.isEmpty();
            return;
        }
        const OrganImpression impression = build(OrganId::Uterus);
        addLine(impression.text);
        m_pouchFluid = m_pouchFluid || impression.pouchFluid;
    }

    // The first ticked stage; stages count as maternal only when they add a line.
    void pregnancyStage()
    {
        // Stages are tested from earliest to latest, and only the first ticked one is concluded.
        if (ticked(OrganId::VeryEarlyPregnancy))
            earlyStage(OrganId::VeryEarlyPregnancy, kVeryEarlyPouchFluid, QStringLiteral("宫内早早孕。"));
        else if (ticked(OrganId::EarlyPregnancy))
            earlyStage(OrganId::EarlyPregnancy, kEarlyPouchFluid, QStringLiteral("宫内早孕。"));
        else if (ticked(OrganId::EarlyMidPregnancy))
            fetalStage(OrganId::EarlyMidPregnancy, QStringLiteral("单活胎头位中孕（相当于孕周天）。"));
        else if (ticked(OrganId::MidLatePregnancy))
            fetalStage(OrganId::MidLatePregnancy, QStringLiteral("单活胎头位中晚孕。"));
    }

    void earlyStage(OrganId stage, int pouchFluidPosition, const QString& normal)
    {
        const QString text = selection(stage);
        if (text.isEmpty() || text == markerOf(pouchFluidPosition)) {
            // A normal early stage is kept aside for assemble and does not by itself make the
            // impression maternal.
            m_earlyNormal = normal;
            m_pouchFluid = m_pouchFluid || !text.isEmpty();
            return;
        }
        const OrganImpression impression = build(stage);
        stageLine(impression.text);
        m_pouchFluid = m_pouchFluid || impression.pouchFluid;
    }

    void fetalStage(OrganId stage, const QString& normal)
    {
        if (abnormal(stage))
            stageLine(build(stage).text);
        else
            m_fetalNormal = normal;
    }

    void stageLine(const QString& text)
    {
        if (text.isEmpty())
            return;
        m_anyMaternal = true;
        addLine(text);
    }

    // Conditions of both ovaries (polycystic ovaries, theca lutein cysts) are concluded as "双附件".
    void adnexa()
    {
        // When the uterus selection says the adnexa could not be shown, the adnexa are skipped
        // entirely, with no names and no remarks.
        if (hasDisease(selection(OrganId::Uterus), kUterusAdnexaUnclear))
            return;
        const bool right = ticked(OrganId::RightAdnexa);
        const bool left = ticked(OrganId::LeftAdnexa);
        if (!right && !left)
            return;
        m_anyMaternal = true;
        const bool rightAbnormal = right && abnormal(OrganId::RightAdnexa);
        const bool leftAbnormal = left && abnormal(OrganId::LeftAdnexa);
        if (right && left) {
            if (!rightAbnormal && !leftAbnormal)
                list(u"双侧附件");
            else if (rightAbnormal != leftAbnormal)
                oneAdnexaAbnormal(rightAbnormal);
            else
                bothAdnexaAbnormal();
        } else if (right ? rightAbnormal : leftAbnormal) {
            // With one side ticked and described, an impression without flag becomes that side's
            // not-shown remark. A both-ovaries text is concluded as 双附件 even though only one side
            // is ticked.
            const OrganId organ = right ? OrganId::RightAdnexa : OrganId::LeftAdnexa;
            const OrganImpression impression = build(organ);
            if (!impression.flag)
                (right ? m_rightAdnexaUnclear : m_leftAdnexaUnclear) = true;
            else if (impression.bothOvaries)
                addLine(QStringLiteral("双附件") + impression.text);
            else
                addLine((right ? QStringLiteral("右附件") : QStringLiteral("左附件")) + impression.text);
        } else {
            list(right ? u"右附件" : u"左附件");
        }
    }

    // One side abnormal, the other normal. A side that was not shown only gets its remark (a
    // not-shown side never makes a "双附件" line), and the normal side is listed.
    void oneAdnexaAbnormal(bool rightAbnormal)
    {
        const OrganId organ = rightAbnormal ? OrganId::RightAdnexa : OrganId::LeftAdnexa;
        const OrganImpression impression = build(organ);
        // A both-ovaries text speaks for the normal side too, so that side is not listed.
        if (impression.flag && impression.bothOvaries) {
            addLine(QStringLiteral("双附件") + impression.text);
            return;
        }
        if (impression.flag)
            addLine((rightAbnormal ? QStringLiteral("右附件") : QStringLiteral("左附件")) + impression.text);
        else
            (rightAbnormal ? m_rightAdnexaUnclear : m_leftAdnexaUnclear) = true;
        list(rightAbnormal ? u"左附件" : u"右附件");
    }

    void bothAdnexaAbnormal()
    {
        const OrganImpression r = build(OrganId::RightAdnexa);
        const OrganImpression l = build(OrganId::LeftAdnexa);
        // Equal selections are concluded once from the right impression, or else both sides are
        // marked not shown.
        if (selection(OrganId::RightAdnexa) == selection(OrganId::LeftAdnexa)) {
            if (r.flag) {
                addLine(QStringLiteral("双附件") + r.text);
            } else {
                m_rightAdnexaUnclear = true;
                m_leftAdnexaUnclear = true;
            }
            return;
        }
        // With different selections, each side without flag becomes not shown, and closeNormalList
        // turns two such sides into one combined remark.
        m_rightAdnexaUnclear = !r.flag;
        m_leftAdnexaUnclear = !l.flag;
        if (r.flag && l.flag) {
            // When the left text concerns both ovaries, the single 双附件 line uses the right text.
            if (l.bothOvaries)
                addLine(QStringLiteral("双附件") + r.text);
            else
                addLine(QStringLiteral("右附件") + r.text + QStringLiteral("左附件") + l.text);
        } else if (r.flag) {
            addLine(QStringLiteral("右附件") + r.text);
        } else if (l.flag) {
            addLine(QStringLiteral("左附件") + l.text);
        }
    }

    // The closing item: "未见明显异常声像" after the normal names, then the remarks.
    void closeNormalList()
    {
        // The suffix goes only after the names listed so far, and the remarks follow it. Example:
        // a normal liver and an unclear gallbladder give 肝未见明显异常声像，餐后胆囊显示不清。
        if (m_anyMaternal && !m_list.isEmpty())
            m_list += QStringLiteral("未见明显异常声像");
        remark(m_gallbladderUnclear, u"餐后胆囊显示不清");
        remark(m_pancreasUnclear, u"胰腺因胃肠气干扰显示不清");
        remark(m_spleenUnclear, u"脾因肺下界掩盖显示不清");
        remark(m_bladderUnclear, u"膀胱无尿显示不清");
        remark(m_prostateUnclear, u"因膀胱不充盈，前列腺显示不清");
        remark(m_appendixNormal, u"右下腹未见典型阑尾肿大声像");
        // After other text, the intestine remark uses its own wording in place of a comma plus the
        // lone form.
        remark(m_intestineNormal, u"肠区扫查未见明显异常声像", u"，肠区扫查未发现明显异常声像");
        if (m_rightAdnexaUnclear && m_leftAdnexaUnclear)
            remark(true, u"膀胱不充盈，双附件显示不清");
        else if (m_rightAdnexaUnclear)
            remark(true, u"右附件显示不清");
        else
            remark(m_leftAdnexaUnclear, u"左附件显示不清");
        // The final 。 also closes a list made only of remarks, since each remark sets
        // m_anyMaternal.
        if (m_anyMaternal && !m_list.isEmpty())
            m_list += u'。';
    }

    void remark(bool condition, QStringView alone, QStringView afterComma = {})
    {
        if (!condition)
            return;
        m_anyMaternal = true;
        // The first item in an empty list is written bare; later ones take a comma.
        if (m_list.isEmpty())
            m_list += alone;
        else if (afterComma.isEmpty())
            m_list += u'，' + alone.toString();
        else
            m_list += afterComma;
    }

    void afterList()
    {
        if (m_selection.pleuralEffusion()) {
            m_anyMaternal = true;
            addLine(QStringLiteral("胸腔积液。"));
        }
        if (m_selection.ascites()) {
            m_anyMaternal = true;
            addLine(QStringLiteral("腹腔积液。"));
        }
        if (enter(OrganId::Superficial)) {
            if (!abnormal(OrganId::Superficial)) {
                list(u"肿胀处扫查未见明显异常声像。");
            } else {
                const OrganImpression impression = build(OrganId::Superficial);
                if (impression.flag)
                    addLine(impression.text);
            }
        }
        legs();
    }

    // Legs are concluded side by side, never merged.
    void legs()
    {
        // Leg names are whole sentences, so they stand after the list's 。 without a closing
        // phrase.
        sidedPair({OrganId::RightLegVessels, OrganId::LeftLegVessels, u"双下肢血管扫查未见明显异常声像。",
                   u"右下肢血管扫查未见明显异常声像。", u"左下肢血管扫查未见明显异常声像。",
                   u"右下肢血管扫查未见明显异常声像。", u"左下肢血管扫查未见明显异常声像。",
                   /*sidePrefixed=*/false, /*mergeEqual=*/false});
    }

    QString assemble() const
    {
        // The number the next item would take, used when list or stage text follows numbered
        // lines.
        const QString next = QString::number(m_count + 1) + u'、';
        const QString mother = m_list.isEmpty() ? QString() : QStringLiteral("母体") + m_list;
        // A normal fetal stage with maternal content gives the numbered lines, then the next
        // number unless there are no lines, then the stage text, then 母体 with the list.
        if (!m_fetalNormal.isEmpty() && m_anyMaternal)
            return m_numbered + (m_count == 0 ? QString() : next) + m_fetalNormal + mother;
        if (m_fetalNormal.isEmpty() && m_earlyNormal.isEmpty() && m_anyMaternal) {
            // With no stage text, the list stands alone and unnumbered when there are no lines;
            // otherwise it becomes the last numbered item.
            if (m_count == 0)
                return m_list;
            return m_numbered + (m_list.isEmpty() ? QString() : next + m_list);
        }
        if (!m_fetalNormal.isEmpty())
            return m_fetalNormal;
        // A normal early stage takes the list right after it, without 母体. With neither stage text
        // nor maternal content, the result is empty.
        if (!m_earlyNormal.isEmpty() && m_anyMaternal)
            return m_count == 0 ? m_earlyNormal + m_list : m_numbered + next + m_earlyNormal + m_list;
        return m_earlyNormal;
    }

    // The doctor writes the side in front.
    QString ovulation() const
    {
        // Left out when hasDisease reports kUterusPrimordial for the uterus selection.
        if (ticked(OrganId::Ovulation) && !hasDisease(selection(OrganId::Uterus), kUterusPrimordial))
            return QStringLiteral("侧卵巢见发展/优势/成熟卵泡。");
        return {};
    }

    const OrganSelection& m_selection;
    QString m_numbered;
    int m_count = 0;
    QString m_list;
    // Set by every ticked organ and by every written line or remark; closeNormalList and assemble
    // both read it.
    bool m_anyMaternal = false;
    bool m_gallbladderUnclear = false;
    bool m_pancreasUnclear = false;
    bool m_spleenUnclear = false;
    bool m_bladderUnclear = false;
    bool m_prostateUnclear = false;
    bool m_rightAdnexaUnclear = false;
    bool m_leftAdnexaUnclear = false;
    bool m_appendixNormal = false;
    bool m_intestineNormal = false;
    bool m_pouchFluid = false;
    // Read by kidneys() right after its pair; a true flag adds that ureter to the list.
    bool m_ureterNormalRight = false;
    bool m_ureterNormalLeft = false;
    QString m_fetalNormal;
    QString m_earlyNormal;
};

} // namespace

QString generateImpression(const OrganSelection& selection)
{
    // Each call makes a fresh run, so no state carries over between generations.
    return ImpressionRun(selection).run();
}

} // namespace tavrik
