/*
 * Conclusion recipes for superficial structures and leg vessels. Each recipe goes to a
 * PhraseListImpressionBuilder that is created once in a function-local static. Both recipes use a
 * full-width comma as the joiner, and the leg recipe also asks for the side before each phrase. As
 * the existing notes say, entries are grouped by region or vessel kind rather than by position
 * number.
 */
#include "templates/impression/ImpressionBuilders.h"

namespace tavrik {

namespace {

// Glands first, then the neck, breast and groin, the knee, the lymph nodes and the soft tissue.
ConclusionRecipe superficialRecipe()
{
    // Positions run from 1 to 36 but are grouped by region, so the parotid entries 31 to 36 come
    // before the lymph node entries 1 to 7. Entry 8 holds backslash-separated alternatives inside
    // a single phrase. Each doubled backslash in the source is one backslash in the text, and
    // entry 9 uses slashes instead.
    return {
        .phrases = {{31, u"流行性腮腺炎急性期"},
                    {32, u"化脓性腮腺炎"},
                    {33, u"阻塞性腮腺炎"},
                    {34, u"腮腺炎恢复期"},
                    {35, u"急性下颌下腺炎"},
                    {36, u"慢性下颌下腺炎"},
                    {30, u"颈前舌骨水平正中囊性肿物（考虑甲状舌管囊肿）"},
                    {25, u"乳头后方低回声组织（考虑男性乳腺增生）"},
                    {26, u"乳头后方低回声组织（考虑乳腺腺体早发育）"},
                    {27, u"腹股沟区囊实混合性肿物（考虑腹股沟斜疝）"},
                    {28, u"腹股沟区囊实混合性肿物（考虑腹股沟直疝）"},
                    {29, u"腹股沟区囊实混合性肿物（考虑股疝）"},
                    {8, u"膝关节退行性变\\未见异常，关节腔、内侧隐窝、外侧隐窝积液，半月板突出\\撕裂\\囊肿"},
                    {9, u"髌上囊积液，伴滑膜增生/滑膜炎/游离体"},
                    {10, u"腘窝囊肿"},
                    {11, u"囊性占位（考虑滑膜囊肿/腱鞘囊肿）"},
                    {1, u"皮下椭圆形结节（考虑淋巴结反应性增生）"},
                    {2, u"皮下类圆形结节（考虑急性淋巴结炎）"},
                    {3, u"皮下椭圆形结节（考虑慢性淋巴结增生）"},
                    {4, u"皮下椭圆形结节（考虑淋巴结结核）"},
                    {5, u"皮下椭圆形结节（考虑霍奇金氏病）"},
                    {6, u"皮下椭圆形结节（考虑非霍奇金淋巴瘤）"},
                    {7, u"皮下形态不规整结节（考虑淋巴结转移Ca）"},
                    {12, u"皮下实质性占位（考虑脂肪瘤）"},
                    {13, u"皮下实质性占位（考虑血管瘤）"},
                    {14, u"皮下实质性占位（考虑纤维瘤）"},
                    {15, u"皮下实质性占位（考虑弹力纤维瘤）"},
                    {16, u"皮下实质性占位（考虑神经纤维瘤）"},
                    {17, u"皮下实质性占位（考虑神经鞘瘤）"},
                    {18, u"皮下实质性占位（考虑皮脂腺囊肿）"},
                    {19, u"皮下实质性占位（考虑表皮样囊肿）"},
                    {20, u"皮下博动性囊性回声（考虑假性动脉瘤）"},
                    {21, u"皮下软组织肿胀回声不均（考虑蜂窝组织炎）"},
                    {22, u"皮下不规则弱回声区（考虑皮下软组织脓肿）"},
                    {23, u"皮下不均质低回声区（考虑皮下软组织血肿）"},
                    {24, u"皮下组织增厚（考虑淋巴水肿）"}},
        .joiner = u"，"};
}

// Arteries in list order, then the veins (thrombosis and phlebitis before the valves).
ConclusionRecipe legVesselRecipe()
{
    // Vein positions 11 and 12 are placed before 8 to 10, so the thrombosis and phlebitis phrases
    // come first. Each phrase gets its own side, not one side shared by the whole sentence.
    return {.phrases = {{1, u"下肢动脉硬化闭塞症"},
                        {2, u"下肢血栓闭塞性脉管炎"},
                        {3, u"下肢急性动脉栓塞"},
                        {4, u"下肢真性动脉瘤"},
                        {5, u"下肢假性动脉瘤"},
                        {6, u"下肢夹层动脉瘤"},
                        {7, u"下肢动静脉瘘"},
                        {11, u"下肢深静脉血栓形成"},
                        {12, u"下肢血栓性静脉炎"},
                        {8, u"下肢深静脉瓣功能不全"},
                        {9, u"下肢穿静脉瓣功能不全"},
                        {10, u"下肢浅静脉瓣功能不全"}},
            .joiner = u"，",
            .sideBeforeEachPhrase = true};
}

} // namespace

// Both accessors return a static builder that is constructed on the first call and shared by all
// later callers.
const OrganImpressionBuilder& superficialImpressionBuilder()
{
    static const PhraseListImpressionBuilder builder(superficialRecipe());
    return builder;
}

const OrganImpressionBuilder& legVesselImpressionBuilder()
{
    static const PhraseListImpressionBuilder builder(legVesselRecipe());
    return builder;
}

} // namespace tavrik
