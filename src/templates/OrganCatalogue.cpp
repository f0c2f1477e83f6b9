/*
 * Builds the fixed catalogue of quick-template boxes from constant tables. Each table row gives a
 * box's code name, caption, compact grid cell and disease list, and buildBoxes turns the rows into
 * OrganEntry values on the first call to quickBoxes. Row order fixes the organ number, so
 * organEntry and effusionEntry index the cached vector directly. A chosen disease is stored as the
 * one-character marker of its 1-based list position; markerOf, positionOfMarker and hasDisease
 * translate between positions and markers. diseaseNames copies an organ's list and, for the large
 * layout, swaps in the names from kLargeCaptions.
 */
#include "templates/OrganCatalogue.h"

#include <initializer_list>

namespace tavrik {

namespace {

using Names = std::initializer_list<const char*>;

// Disease lists in chooser order; the position in the list is the disease code.
const Names kEyeDiseases{"白内障",           "晶状体半脱位",     "晶状体完全脱位",   "玻璃体出血",
                         "玻璃体机化膜",     "玻璃体部分后脱离", "玻璃体完全后脱离", "玻璃体脓肿",
                         "部分性视网膜脱离", "完全性视网膜脱离", "脉络膜脱离",       "视网膜母细胞瘤",
                         "脉络膜黑色素瘤"};
// Right-side names come first, then left, with the vertebral plaques and subclavian steal placed
// after both sides. Because the position is the stored code, reordering any list changes the
// meaning of saved selections, so a new name keeps old codes only when added at the end.
const Names kCarotidDiseases{"右颈动脉IMT增厚",  "右颈A内膜粗糙",    "右颈总动脉斑块", "右颈内动脉斑块",
                             "右颈外动脉斑块",   "右椎动脉发育细小", "右椎动脉扭曲",   "左颈动脉IMT增厚",
                             "左颈A内膜粗糙",    "左颈总动脉斑块",   "左颈内动脉斑块", "左颈外动脉斑块",
                             "左椎动脉发育细小", "左椎动脉扭曲",     "右椎动脉斑块",   "左椎动脉斑块",
                             "右锁骨下动脉盗血", "左锁骨下动脉盗血"};
const Names kThyroidDiseases{"甲状腺囊肿",         "甲状腺胶质囊肿", "甲状腺腺瘤",         "甲状腺腺瘤囊性变",
                             "单纯性甲状腺肿",     "结节性甲状腺肿", "毒性弥漫性甲状腺肿", "亚急性甲状腺炎",
                             "慢性淋巴性甲状腺炎", "甲状腺癌"};
const Names kBreastDiseases{"乳腺小叶增生", "纤维腺病型增生", "硬化腺病型增生", "乳腺囊性增生",
                            "乳腺实性结节", "乳腺炎",         "浆细胞乳腺炎",   "乳腺脓肿",
                            "乳腺囊肿",     "积乳囊肿",       "乳腺纤维腺瘤",   "乳腺淋巴瘤",
                            "乳腺癌",       "炎性乳癌"};
// A single entry, so the heart's chooser offers one item with marker "a".
const Names kHeartDiseases{"心脏疾病通用模板"};
const Names kLiverDiseases{
    "肝增大",         "脂肪肝",       "非均匀性脂肪肝", "肝淤血",       "肝囊肿",
    "血管瘤",         "肝内钙化",     "肝内胆管结石",   "左右肝管结石", "肝外胆管结石",
    "肝外胆管蛔虫",   "肝内胆管扩张", "肝外胆管扩张",   "肝脓肿早期",   "肝脓肿不全液化",
    "肝脓肿完全液化", "肝炎性假瘤",   "局灶性增生",     "慢性肝病",     "肝硬化",
    "肝腺瘤",         "肝细胞癌",     "肝胆管癌",       "肝转移癌",     "壶腹部癌"};
const Names kGallbladderDiseases{"胆囊增大",   "囊壁水肿",     "急性胆囊炎",     "慢性胆囊炎",
                                 "胆囊沉积物", "胆囊结石",     "泥沙样结石",     "胆囊充满结石",
                                 "胆囊壁结石", "胆囊息肉",     "胆囊腺肌增生症", "胆囊腺瘤",
                                 "胆囊癌",     "餐后胆囊不清", "胆囊未探及"};
const Names kPancreasDiseases{"水肿型胰腺炎", "坏死型胰腺炎", "慢性胰腺炎", "局限性胰腺炎", "胰腺结石",
                              "胰腺真性囊肿", "胰腺假性囊肿", "胰腺癌",     "胰岛素瘤",     "胰腺显示不清"};
const Names kSpleenDiseases{"脾肿大",     "脾静脉扩张", "脾钙化",  "脾囊肿",       "脾实质性占位",
                            "副脾",       "异位脾",     "脾梗死",  "包膜下脾破裂", "中央型脾破裂",
                            "真性脾破裂", "脾显示不清", "脾未探及"};
// Both kidney lists carry "急性肾衰竭" at position 22, so it has the same marker "v" on either side.
const Names kRightKidneyDiseases{
    "右输尿管结石", "右输尿管末端结石", "右输尿管扩张", "右肾轻度积液", "右肾中度积液", "右肾重度积液",
    "右肾结石",     "右肾囊肿",         "右肾盂旁囊肿", "右肾多囊肾",   "右肾钙化灶",   "右肾钙乳症",
    "右肾海绵肾",   "右肾错构瘤",       "右肾细胞癌",   "右肾盂癌",     "右肾结核",     "右肾实质挫伤",
    "右肾部分裂伤", "右肾全层裂伤",     "右肾重复肾",   "急性肾衰竭",   "右肾萎缩",     "右肾未探及"};
const Names kLeftKidneyDiseases{
    "左输尿管结石", "左输尿管末端结石", "左输尿管扩张", "左肾轻度积液", "左肾中度积液", "左肾重度积液",
    "左肾结石",     "左肾囊肿",         "左肾盂旁囊肿", "左肾多囊肾",   "左肾钙化灶",   "左肾钙乳症",
    "左肾海绵肾",   "左肾错构瘤",       "左肾细胞癌",   "左肾盂癌",     "左肾结核",     "左肾实质挫伤",
    "左肾部分裂伤", "左肾全层裂伤",     "左肾重复肾",   "急性肾衰竭",   "左肾萎缩",     "左肾未探及"};
const Names kBladderDiseases{"膀胱高度充盈", "膀胱结石",   "输尿管末端囊肿", "膀胱憩室", "膀胱血凝块",
                             "膀胱小梁形成", "膀胱颈肥厚", "腺性膀胱炎",     "膀胱癌",   "膀胱显示不清"};
const Names kProstateDiseases{"急性前列腺炎",     "慢性前列腺炎", "前列腺增生", "前列腺钙化灶",  "前列腺结石",
                              "尿道前列腺部结石", "前列腺囊肿",   "前列腺癌",   "前列腺显示不清"};
const Names kSeminalVesicleDiseases{"急性右精囊炎",   "慢性右精囊炎",   "右精囊结石",   "右精囊囊肿",
                                    "右精囊肿瘤",     "右精囊发育不良", "右精囊未探及", "急性左精囊炎",
                                    "慢性左精囊炎",   "左精囊结石",     "左精囊囊肿",   "左精囊肿瘤",
                                    "左精囊发育不良", "左精囊未探及"};
const Names kTestisDiseases{"睾丸炎", "睾丸鞘膜积液", "睾丸扭转", "附睾丸炎", "精索静脉曲张"};
const Names kStomachDiseases{"胃下垂",         "急性糜烂性胃炎", "慢性浅表性胃炎", "慢性萎缩性胃炎",
                             "慢性肥厚性胃炎", "十二指肠球炎",   "胃溃疡",         "十二指肠溃疡",
                             "胃息肉",         "贲门癌",         "胃体癌",         "幽门管癌",
                             "胃间质瘤",       "胃底静脉曲张"};
const Names kIntestineDiseases{"空肠梗阻", "回肠梗阻", "结肠梗阻", "肠套叠", "大肠癌", "系膜淋巴结肿大"};
const Names kAppendixDiseases{"单纯性阑尾炎", "化脓性阑尾炎", "坏疽性阑尾炎", "阑尾周围脓肿", "阑尾粪石"};
const Names kUterusDiseases{
    "双子宫",       "双角子宫",     "纵隔子宫",     "宫内节育环",     "节育环下移",
    "节育环嵌顿",   "宫颈囊肿",     "浆膜下肌瘤",   "肌壁间肌瘤",     "粘膜下肌瘤",
    "子宫多发肌瘤", "子宫腺肌症",   "子宫内膜增厚", "子宫内膜息肉",   "子宫内膜癌",
    "完全性葡萄胎", "侵袭性葡萄胎", "绒毛膜癌",     "宫颈癌",         "宫颈残端",
    "子宫全切术后", "幼稚子宫",     "始基子宫",     "子宫直肠窝积液", "子宫附件显示不清"};
const Names kAdnexaDiseases{"卵泡囊肿",     "黄体囊肿",     "多囊卵巢",     "黄素囊肿",
                            "巧克力囊肿",   "卵巢冠囊肿",   "浆液性囊腺瘤", "浆液性乳头状囊腺瘤",
                            "浆液性囊腺癌", "粘液性囊腺瘤", "粘液性囊腺癌", "囊性畸胎瘤",
                            "实质性肿瘤",   "未破裂宫外孕", "已破裂宫外孕", "显示不清"};
// The pregnancy lists reuse uterus names at other positions. For example, "浆膜下肌瘤" is position 8
// ("h") for Uterus but position 4 ("d") here, so a marker only has meaning together with its
// organ.
const Names kVeryEarlyPregnancyDiseases{"双子宫",     "双角子宫",   "纵隔子宫",      "浆膜下肌瘤",
                                        "肌壁间肌瘤", "宫颈囊肿",   "宫内节育环",    "节育环下移",
                                        "双孕囊",     "孕囊旁积液", "子宫直肠窝积液"};
const Names kEarlyPregnancyDiseases{"双子宫",         "双角子宫",   "纵隔子宫",     "浆膜下肌瘤",
                                    "肌壁间肌瘤",     "宫颈囊肿",   "宫内节育环",   "节育环下移",
                                    "子宫直肠窝积液", "双孕囊双胎", "单孕囊双胎",   "孕囊旁积液",
                                    "难免流产",       "不全流产",   "胚胎停止发育", "过期流产"};
const Names kEarlyMidPregnancyDiseases{"脐带绕颈", "单脐动脉", "胎盘前置状态", "胎盘早剥",
                                       "轮状胎盘", "脑膨出",   "无脑儿",       "单腔心",
                                       "脊柱裂",   "腹裂",     "胎死宫内"};
// The dash in "Dandy－Walker综合征" is the full-width "－" (U+FF0D).
const Names kMidLatePregnancyDiseases{"脐带绕颈",       "单脐动脉",
                                      "右肾窦分离",     "左肾窦分离",
                                      "低置胎盘",       "边缘性前置胎盘",
                                      "部分性前置胎盘", "中央性前置胎盘",
                                      "轮状胎盘",       "胎盘植入",
                                      "胎盘早剥",       "唇裂",
                                      "脑积液",         "Dandy\xEF\xBC\x8DWalker综合征",
                                      "脑膨出",         "无脑儿",
                                      "单腔心",         "脊柱裂",
                                      "腹裂",           "十二指肠闭锁",
                                      "结肠扩张",       "致死性软骨发育不全",
                                      "胎死宫内"};
const Names kLegVesselDiseases{"动脉硬化闭塞症",   "闭塞性脉管炎",     "急性动脉栓塞",   "真性动脉瘤",
                               "假性动脉瘤",       "夹层动脉瘤",       "动静脉瘘",       "深静脉瓣功能不全",
                               "穿静脉瓣功能不全", "浅静脉瓣功能不全", "深静脉血栓形成", "血栓性静脉炎"};
// This is the longest list, with 36 names, which matches kLongestDiseaseList. It stays within the
// 63 markers.
const Names kSuperficialDiseases{
    "淋巴结反应性增生", "急性淋巴结炎", "慢性淋巴结增生", "淋巴结结核",   "霍奇金氏病",    "非霍奇金淋巴瘤",
    "淋巴结转移癌",     "膝关节病变",   "髌上囊积液",     "腘窝囊肿",     "滑膜/腱鞘囊肿", "软组织脂肪瘤",
    "软组织血管瘤",     "软组织纤维瘤", "弹力纤维瘤",     "神经纤维瘤",   "神经鞘瘤",      "皮脂腺囊肿",
    "表皮样囊肿",       "假性动脉瘤",   "蜂窝组织炎",     "软组织脓肿",   "软组织血肿",    "软组织淋巴水肿",
    "男性乳腺增生",     "女童乳腺发育", "腹股沟斜疝",     "腹股沟直疝",   "股疝",          "甲状舌管囊肿",
    "腮腺炎急性期",     "化脓性腮腺炎", "阻塞性腮腺炎",   "腮腺炎恢复期", "急性颌下腺炎",  "慢性颌下腺炎"};
// Used for Ovulation and the two effusion boxes; an empty list makes hasChooser false in
// buildBoxes.
const Names kNoDiseases{};

// One row of the box table. It is turned into an OrganEntry by buildBoxes.
struct BoxRow
{
    const char* enumerator;
    const char* caption;
    // The cell on the compact tab control; the large-layout cell is derived from it by largePlace.
    GridPlace compact;
    // A reference to a shared list, so the paired organs (eyes, breasts, testes, adnexa, leg
    // vessels) share one set of names and codes.
    const Names& diseases;
};

// The 32 organs in numbering order, then the two effusion boxes.
const BoxRow kBoxRows[] = {
    {"RightEye", "右眼", {2, 1, 5}, kEyeDiseases},
    {"LeftEye", "左眼", {2, 1, 6}, kEyeDiseases},
    {"Carotid", "颈动脉", {2, 2, 1}, kCarotidDiseases},
    {"Thyroid", "甲状腺", {1, 2, 5}, kThyroidDiseases},
    {"RightBreast", "右乳房", {1, 3, 5}, kBreastDiseases},
    {"LeftBreast", "左乳房", {1, 3, 6}, kBreastDiseases},
    {"Heart", "心脏", {1, 2, 6}, kHeartDiseases},
    {"Liver", "肝脏", {1, 1, 1}, kLiverDiseases},
    {"Gallbladder", "胆囊", {1, 1, 2}, kGallbladderDiseases},
    {"Pancreas", "胰腺", {1, 1, 3}, kPancreasDiseases},
    {"Spleen", "脾脏", {1, 1, 4}, kSpleenDiseases},
    {"RightKidney", "右肾", {1, 1, 5}, kRightKidneyDiseases},
    {"LeftKidney", "左肾", {1, 1, 6}, kLeftKidneyDiseases},
    {"Bladder", "膀胱", {1, 2, 1}, kBladderDiseases},
    {"Prostate", "前列腺", {1, 2, 2}, kProstateDiseases},
    {"SeminalVesicles", "精囊", {2, 1, 2}, kSeminalVesicleDiseases},
    {"RightTestis", "右睾丸", {2, 1, 3}, kTestisDiseases},
    {"LeftTestis", "左睾丸", {2, 1, 4}, kTestisDiseases},
    {"Stomach", "胃", {1, 2, 3}, kStomachDiseases},
    {"Intestine", "肠", {2, 1, 1}, kIntestineDiseases},
    {"Appendix", "阑尾", {1, 2, 4}, kAppendixDiseases},
    {"Uterus", "子宫", {1, 3, 1}, kUterusDiseases},
    {"RightAdnexa", "右附件", {1, 3, 2}, kAdnexaDiseases},
    {"LeftAdnexa", "左附件", {1, 3, 3}, kAdnexaDiseases},
    {"Ovulation", "测排卵", {1, 3, 4}, kNoDiseases},
    {"VeryEarlyPregnancy", "早早孕", {1, 4, 1}, kVeryEarlyPregnancyDiseases},
    {"EarlyPregnancy", "早孕", {1, 4, 2}, kEarlyPregnancyDiseases},
    {"EarlyMidPregnancy", "早中孕", {1, 4, 3}, kEarlyMidPregnancyDiseases},
    {"MidLatePregnancy", "中晚孕", {1, 4, 4}, kMidLatePregnancyDiseases},
    {"RightLegVessels", "右腿血管", {2, 2, 2}, kLegVesselDiseases},
    {"LeftLegVessels", "左腿血管", {2, 2, 3}, kLegVesselDiseases},
    {"Superficial", "体表检查", {2, 2, 4}, kSuperficialDiseases},
    {"PleuralEffusion", "胸腔积液", {2, 2, 5}, kNoDiseases},
    {"Ascites", "腹腔积液", {2, 2, 6}, kNoDiseases},
};
// 32 organs plus the two effusion boxes make 34 rows. A missing or extra row would shift every
// organ number that buildBoxes assigns from the row count.
static_assert(std::size(kBoxRows) == kOrganCount + 2);

// Names the large layout's chooser shows differently from the compact one.
struct LargeCaption
{
    OrganId organ;
    // 1-based position in the organ's disease list; it is the position whose marker the selection
    // stores.
    int position;
    const char* caption;
};
// Only LeftBreast position 4 ("乳腺囊性增生") is renamed. The marker "d" is unchanged.
const LargeCaption kLargeCaptions[] = {
    {OrganId::LeftBreast, 4, "左乳腺囊性增生"},
};

// Greek markers follow the 53 single-byte ones; they never clash with ASCII in a marker text.
const char* const kMarkerTexts[kMarkerCount] = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k",  "l", "m", "n", "o", "p", "q", "r", "s", "t", "u",
    "v", "w", "x", "y", "z", "0", "1", "2", "3", "4", "5",  "6", "7", "8", "9", "~", "!", "@", "#", "$", "%",
    "^", "&", "*", "-", "=", "_", "+", "<", ">", "/", "\\", "α", "β", "γ", "δ", "ε", "ζ", "η", "θ", "λ", "μ"};

// The large page stacks the compact pages: page 2's rows follow page 1's four rows.
GridPlace largePlace(GridPlace compact)
{
    // Compact page 2 row 2 column 5 (胸腔积液) becomes large row 6 column 5; page 1 cells keep their
    // row, e.g. {1,4,4} stays {1,4,4}.
    return {1, compact.page == 1 ? compact.row : compact.row + 4, compact.column};
}

std::vector<OrganEntry> buildBoxes()
{
    std::vector<OrganEntry> boxes;
    boxes.reserve(std::size(kBoxRows));
    // Counts rows from 1. Rows 1..32 become the OrganId of the same value, which is why the table
    // must follow the enum's order.
    int number = 0;
    for (const BoxRow& row : kBoxRows) {
        ++number;
        OrganEntry entry;
        if (number <= kOrganCount)
            entry.id = static_cast<OrganId>(number);
        else
            entry.effusion = kEffusions[number - kOrganCount - 1];
        entry.enumerator = QString::fromUtf8(row.enumerator);
        entry.caption = QString::fromUtf8(row.caption);
        for (const char* name : row.diseases)
            entry.diseases.append(QString::fromUtf8(name));
        entry.hasChooser = !entry.diseases.isEmpty();
        entry.compact = row.compact;
        entry.large = largePlace(row.compact);
        boxes.push_back(std::move(entry));
    }
    return boxes;
}

} // namespace

std::optional<OrganId> organFromNumber(int number)
{
    // Range check first, so 0 or 33 give nothing instead of an OrganId outside the enumerators.
    if (number < 1 || number > kOrganCount)
        return std::nullopt;
    return static_cast<OrganId>(number);
}

const std::array<OrganId, kOrganCount>& allOrgans()
{
    // Initialised once on first call, with thread-safe initialisation of a function-local static;
    // the array holds 1..32 in order.
    static const std::array<OrganId, kOrganCount> organs = [] {
        std::array<OrganId, kOrganCount> all{};
        for (int i = 0; i < kOrganCount; ++i)
            all[i] = static_cast<OrganId>(i + 1);
        return all;
    }();
    return organs;
}

const std::vector<OrganEntry>& quickBoxes()
{
    // Built on the first call and kept for the program's lifetime, so references returned by
    // organEntry and effusionEntry stay valid.
    static const std::vector<OrganEntry> boxes = buildBoxes();
    return boxes;
}

const OrganEntry& organEntry(OrganId id)
{
    // Organ numbers are 1-based and the vector is 0-based, e.g. Liver 8 reads index 7. at() throws
    // std::out_of_range for a value outside 1..32 forced into OrganId.
    return quickBoxes().at(organNumber(id) - 1);
}

const OrganEntry& effusionEntry(Effusion effusion)
{
    // The effusion rows sit after the 32 organs: PleuralEffusion at index 32, Ascites at index 33.
    return quickBoxes().at(kOrganCount + (effusion == Effusion::PleuralEffusion ? 0 : 1));
}

QStringList diseaseNames(OrganId id, LayoutKind layout)
{
    // A copy, so the large-layout rename below never changes the shared catalogue list.
    QStringList names = organEntry(id).diseases;
    if (layout == LayoutKind::Large) {
        for (const LargeCaption& large : kLargeCaptions) {
            if (large.organ == id)
                names[large.position - 1] = QString::fromUtf8(large.caption);
        }
    }
    return names;
}

const std::array<DiseaseMarker, kMarkerCount>& diseaseMarkers()
{
    static const std::array<DiseaseMarker, kMarkerCount> markers = [] {
        std::array<DiseaseMarker, kMarkerCount> all;
        for (int i = 0; i < kMarkerCount; ++i)
            all[i] = QString::fromUtf8(kMarkerTexts[i]);
        return all;
    }();
    return markers;
}

DiseaseMarker markerOf(int position)
{
    if (position < 1 || position > kMarkerCount)
        return {};
    // Positions 0 or 64 return the empty text above; 1 gives "a", 27 gives "0" and 54 gives "α".
    return diseaseMarkers()[position - 1];
}

int positionOfMarker(const QString& marker)
{
    // Linear scan over the 63 markers. The whole text must equal a marker, so "ab" or "" gives 0.
    const auto& markers = diseaseMarkers();
    for (int i = 0; i < kMarkerCount; ++i) {
        if (markers[i] == marker)
            return i + 1;
    }
    return 0;
}

bool hasDisease(const QString& selectionText, int position)
{
    const DiseaseMarker marker = markerOf(position);
    // QString::contains finds an empty text in any string, so without the isEmpty test an
    // out-of-range position would count as chosen. Every marker is a single UTF-16 unit, Greek
    // letters included, so the substring test checks individual characters.
    return !marker.isEmpty() && selectionText.contains(marker);
}

} // namespace tavrik
