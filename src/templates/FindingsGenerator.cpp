/*
 * Builds the findings text in one pass over a fixed section order, collecting the fetal part and
 * the maternal part in separate strings. Each section checks whether its organs are ticked and
 * whether they have a selection. An organ with no selection gets a fixed normal phrase; otherwise
 * the organ's builder describes it. Two flags run across the sections: m_cdfiCovered and
 * m_cdfiStated. Together they decide whether the closing CDFI line is written, and assemble joins
 * the two parts.
 */
#include "templates/FindingsGenerator.h"

#include "templates/FindingsSections.h"
#include "templates/OrganSelection.h"

namespace tavrik {

using namespace findings;

namespace {

// Marker position of "子宫附件显示不清" in the uterus list: the adnexa cannot be described.
constexpr int kUterusAdnexaUnclear = 25;

// Side words handed to builders; kBoth is used only when a pair merges identical selections.
const QString kRight = QStringLiteral("右");
const QString kLeft = QStringLiteral("左");
const QString kBoth = QStringLiteral("双");

// The working state of one generation.
class FindingsRun
{
public:
    // Keeps a reference, so the selection must outlive the run.
    FindingsRun(const OrganSelection& selection, bool colour) : m_selection(selection), m_colour(colour) {}

    QString run()
    {
        // The fetal part goes first because a normal mid-late pregnancy sets m_cdfiStated, and
        // maternalSections reads that flag when deciding on the closing CDFI line.
        fetalPart();
        maternalSections();
        return assemble();
    }

private:
    bool ticked(OrganId organ) const { return m_selection.ticked(organ); }

    // The diseases the organ's builder describes. Empty means normal, and also stands for an
    // organ whose builder is not written yet: it keeps its normal sentence.
    QString abnormalSelection(OrganId organ) const
    {
        if (findingsBuilderFor(organ) == nullptr)
            return {};
        return m_selection.selectionText(organ);
    }

    OrganFindings build(OrganId organ, const QString& side) const
    {
        // Every caller reaches this only after abnormalSelection returned text for the organ, and
        // that needs a builder to exist.
        return findingsBuilderFor(organ)->build(m_selection.selectionText(organ), side, m_colour);
    }

    void append(const QString& text) { m_maternal += text; }
    // Besides writing the phrase, this records whether the phrase carries its own CDFI statement;
    // once set, m_cdfiStated stays true for the run.
    void appendNormal(const Phrase& normal, bool statesCdfi)
    {
        append(normal.render(m_colour));
        m_cdfiStated = m_cdfiStated || statesCdfi;
    }
    void noteFlag(const OrganFindings& findings) { m_cdfiStated = m_cdfiStated || findings.cdfiAttached; }

    void fetalPart()
    {
        // Only one fetal stage is written: early-mid wins when both are ticked, and with neither
        // ticked m_fetalPresent stays false.
        if (ticked(OrganId::EarlyMidPregnancy)) {
            m_fetalPresent = true;
            m_fetal = abnormalSelection(OrganId::EarlyMidPregnancy).isEmpty()
                          ? kEarlyMidNormal.toString()
                          : build(OrganId::EarlyMidPregnancy, {}).text;
        } else if (ticked(OrganId::MidLatePregnancy)) {
            m_fetalPresent = true;
            if (abnormalSelection(OrganId::MidLatePregnancy).isEmpty()) {
                m_fetal = midLateNormal(m_colour);
                // The normal mid-late text counts as stating CDFI, which keeps the closing CDFI
                // line out.
                m_cdfiStated = true;
            } else {
                m_fetal = build(OrganId::MidLatePregnancy, {}).text;
            }
        }
    }

    void maternalSections()
    {
        single(kHeart);
        single(kCarotid);
        pair(kEyes);
        single(kThyroid);
        pair(kBreasts);
        single(kStomach);
        single(kLiver);
        single(kGallbladder);
        single(kPancreas);
        single(kSpleen);
        pair(kKidneys);
        single(kBladder);
        single(kProstate);
        single(kSeminalVesicles);
        pair(kTestes);
        single(kAppendix);
        single(kIntestine);
        single(kUterus);
        // Only one early stage section runs: the very early one when its organ is ticked,
        // otherwise the early one.
        if (ticked(OrganId::VeryEarlyPregnancy))
            single(kVeryEarlyPregnancy);
        else
            single(kEarlyPregnancy);
        // Adnexa are written before the closing CDFI line and set m_cdfiCovered; effusions,
        // superficial and legs follow the line and never set it.
        adnexaAndOvulation();
        // The closing line needs a covered section, no CDFI statement so far and a colour report.
        // Example: only a normal liver ticked gives covered true and stated false, so the line is
        // written; a normal heart ticked as well states CDFI and drops it.
        if (m_cdfiCovered && !m_cdfiStated && m_colour)
            append(kClosingCdfiLine.toString());
        effusions();
        single(kSuperficial);
        legs();
    }

    void single(const SingleSection& section)
    {
        if (!ticked(section.organ))
            return;
        m_maternalPresent = true;
        if (abnormalSelection(section.organ).isEmpty()) {
            // A normal organ marks coverage only where setsCovered holds; the heart, carotid,
            // appendix and superficial sections turn it off.
            appendNormal(section.normal, section.normalStatesCdfi);
            m_cdfiCovered = m_cdfiCovered || section.setsCovered;
            return;
        }
        const OrganFindings findings = build(section.organ, {});
        // The heart's suffix puts an empty line after its builder text; the other sections leave
        // the suffix empty.
        append(findings.text + section.abnormalSuffix.toString());
        if (section.builderFlagCounts)
            noteFlag(findings);
        // A builder text equal to notShownText leaves coverage unchanged. Sections without
        // notShownText never match, because the empty check comes first.
        const bool describesNothing =
            !section.notShownText.isEmpty() && findings.text == section.notShownText;
        m_cdfiCovered = m_cdfiCovered || (section.setsCovered && !describesNothing);
    }

    void pairSide(const PairSection& section, OrganId organ, const QString& side)
    {
        // Only the breasts set prefixes; for the other pairs the builder writes the side itself
        // from the side word.
        const QStringView prefix = organ == section.right ? section.rightPrefix : section.leftPrefix;
        const OrganFindings findings = build(organ, section.builderTakesSide ? side : QString());
        append(prefix.toString() + findings.text);
        noteFlag(findings);
    }

    void pair(const PairSection& section)
    {
        const bool right = ticked(section.right);
        const bool left = ticked(section.left);
        if (!right && !left)
            return;
        m_maternalPresent = true;
        // Any ticked pair counts as covered, whether its sides are normal or described.
        m_cdfiCovered = true;
        const bool rightAbnormal = right && !abnormalSelection(section.right).isEmpty();
        const bool leftAbnormal = left && !abnormalSelection(section.left).isEmpty();
        if (right && left) {
            if (!rightAbnormal && !leftAbnormal) {
                appendNormal(section.bothNormal, section.normalStatesCdfi);
            } else if (rightAbnormal && !leftAbnormal) {
                pairSide(section, section.right, kRight);
                appendNormal(section.leftNormalBeside, section.normalStatesCdfi);
            } else if (!rightAbnormal) {
                appendNormal(section.rightNormalBeside, section.normalStatesCdfi);
                pairSide(section, section.left, kLeft);
            } else if (section.mergeIdentical &&
                       m_selection.selectionText(section.right) == m_selection.selectionText(section.left)) {
                pairSide(section, section.right, kBoth);
            } else {
                pairSide(section, section.right, kRight);
                pairSide(section, section.left, kLeft);
            }
        } else if (right) {
            if (rightAbnormal)
                pairSide(section, section.right, kRight);
            else
                appendNormal(section.rightNormalAlone, section.normalStatesCdfi);
        } else if (leftAbnormal) {
            pairSide(section, section.left, kLeft);
        } else {
            appendNormal(section.leftNormalAlone, section.normalStatesCdfi);
        }
    }

    void adnexaAndOvulation()
    {
        // When hasDisease reports kUterusAdnexaUnclear for the uterus selection, adnexa and
        // ovulation are both left out, because the return comes before the ovulation check.
        if (hasDisease(m_selection.selectionText(OrganId::Uterus), kUterusAdnexaUnclear))
            return;
        if (ticked(OrganId::RightAdnexa) || ticked(OrganId::LeftAdnexa)) {
            m_maternalPresent = true;
            m_cdfiCovered = true;
            append(adnexa());
        }
        if (ticked(OrganId::Ovulation)) {
            m_maternalPresent = true;
            append(kOvulation.toString());
        }
    }

    // Conditions of both ovaries (polycystic ovaries, theca lutein cysts) are written once.
    QString adnexa()
    {
        const bool right = ticked(OrganId::RightAdnexa);
        const bool left = ticked(OrganId::LeftAdnexa);
        const bool rightAbnormal = right && !abnormalSelection(OrganId::RightAdnexa).isEmpty();
        const bool leftAbnormal = left && !abnormalSelection(OrganId::LeftAdnexa).isEmpty();
        if (right && left) {
            if (!rightAbnormal && !leftAbnormal)
                return kBothAdnexaNormal.toString();
            if (rightAbnormal && !leftAbnormal) {
                const OrganFindings r = build(OrganId::RightAdnexa, {});
                noteFlag(r);
                // A bothOvaries text already covers both sides, so the normal phrase for the other
                // side is not added.
                return r.bothOvaries ? r.text : kRight + r.text + kLeftAdnexaNormal.toString();
            }
            if (!rightAbnormal) {
                const OrganFindings l = build(OrganId::LeftAdnexa, {});
                noteFlag(l);
                return l.bothOvaries ? l.text : kRightAdnexaNormal.toString() + kLeft + l.text;
            }
            const OrganFindings r = build(OrganId::RightAdnexa, {});
            const OrganFindings l = build(OrganId::LeftAdnexa, {});
            noteFlag(r);
            noteFlag(l);
            // With both sides described and a left text about both ovaries, only one text is kept.
            // That is the left text when it carried CDFI, otherwise the right text.
            if (l.bothOvaries)
                return l.cdfiAttached ? l.text : r.text;
            return kRight + r.text + kLeft + l.text;
        }
        if (right) {
            if (!rightAbnormal)
                return kRightAdnexaNormal.toString();
            const OrganFindings r = build(OrganId::RightAdnexa, {});
            noteFlag(r);
            return kRight + r.text;
        }
        if (!leftAbnormal)
            return kLeftAdnexaNormal.toString();
        const OrganFindings l = build(OrganId::LeftAdnexa, {});
        noteFlag(l);
        return kLeft + l.text;
    }

    void effusions()
    {
        // Effusions come from selection flags, not from ticked organs.
        if (m_selection.pleuralEffusion()) {
            m_maternalPresent = true;
            append(kPleuralEffusion.toString());
        }
        if (m_selection.ascites()) {
            m_maternalPresent = true;
            append(kAscites.toString());
        }
    }

    QString legSide(OrganId organ, const QString& side)
    {
        const OrganFindings findings = build(organ, side);
        noteFlag(findings);
        return findings.text;
    }

    // Leg texts start on a line of their own; a leg builder text ends with a line break, so a
    // leg text after it is separated by an empty line.
    void legs()
    {
        const bool right = ticked(OrganId::RightLegVessels);
        const bool left = ticked(OrganId::LeftLegVessels);
        if (!right && !left)
            return;
        m_maternalPresent = true;
        const bool rightAbnormal = right && !abnormalSelection(OrganId::RightLegVessels).isEmpty();
        const bool leftAbnormal = left && !abnormalSelection(OrganId::LeftLegVessels).isEmpty();
        // No line break goes in front when nothing maternal precedes, so the findings never open
        // with an empty line.
        const QString separator = m_maternal.isEmpty() ? QString() : QStringLiteral("\r\n");
        const QString rightNormal = legVesselsNormal(u"右侧");
        const QString leftNormal = legVesselsNormal(u"左侧");
        QString text;
        // With both sides ticked and one or both described, each side is either its builder text
        // or its normal phrase, joined by CR LF. For example, a described right side and a normal
        // left side give the right builder text, CR LF, then the left artery and vein lines.
        if (right && left) {
            if (!rightAbnormal && !leftAbnormal)
                text = legVesselsNormal(u"双侧");
            else
                text = (rightAbnormal ? legSide(OrganId::RightLegVessels, kRight) : rightNormal) +
                       QStringLiteral("\r\n") +
                       (leftAbnormal ? legSide(OrganId::LeftLegVessels, kLeft) : leftNormal);
        } else if (right) {
            text = rightAbnormal ? legSide(OrganId::RightLegVessels, kRight) : rightNormal;
        } else {
            text = leftAbnormal ? legSide(OrganId::LeftLegVessels, kLeft) : leftNormal;
        }
        append(separator + text);
    }

    QString assemble() const
    {
        // Headings appear only when both parts exist: 胎儿, the fetal text, an empty line, then 母体
        // and the maternal text. A single part is returned bare, and nothing present gives an
        // empty string.
        if (m_fetalPresent && m_maternalPresent)
            return QStringLiteral("胎儿：\r\n") + m_fetal + QStringLiteral("\r\n\r\n母体：\r\n") + m_maternal;
        if (m_maternalPresent)
            return m_maternal;
        if (m_fetalPresent)
            return m_fetal;
        return {};
    }

    const OrganSelection& m_selection;
    const bool m_colour;
    QString m_fetal;
    bool m_fetalPresent = false;
    QString m_maternal;
    bool m_maternalPresent = false;
    bool m_cdfiCovered = false;
    bool m_cdfiStated = false;
};

} // namespace

QString generateFindings(const OrganSelection& selection, bool reportTypeColour)
{
    // Each call makes a fresh run, so no flags or text carry over between generations.
    return FindingsRun(selection, reportTypeColour).run();
}

} // namespace tavrik
