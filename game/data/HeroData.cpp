/*
 * Loads the hero tables and answers what a hero's quality, star and level steps cost. The client
 * table creates the hero records; the level-up, quality, star and item tables only fill in records
 * that already exist, so it has to be read first. The yellow levels stand apart in their own map.
 * Lookups return pointers into these maps, or null, an empty optional or 0 when there is no such
 * step.
 */
#include "game/data/HeroData.h"

#include <cstdio>

#include "engine/core/CCCommon.h"
#include "game/data/CombatUnitData.h"
#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {

// Registers the table under its name during static initialisation, so no other code here has to
// call for it.
const DataTableRegistration<HeroData> s_heroDataRegistration("HeroData");

constexpr char kHeroDataClientPath[] = "config/HeroClient.xml";
constexpr char kLevelUpPath[] = "config/table/HeroUplevel.xml";
constexpr char kQualityPath[] = "config/table/HeroUpElite.xml";
constexpr char kStarsPath[] = "config/table/HeroUpstar.xml";
constexpr char kYellowItemsPath[] = "config/table/hero_yellow_item.xml";
constexpr char kYellowLevelsPath[] = "config/table/hero_yellow_level.xml";

// Qualities 2, 3 and 4 map to entries 0, 1 and 2.
constexpr int32_t kFirstQualityStep = 2;  // the step from quality 2 is the first entry

// The attribute name of step d: the format with %d replaced by d.
struct StepAttribute {
    // Used as a temporary within a call, so the name lives just until that call returns. The
    // longest name built here, such as "item_id3", fits the 32 bytes easily, and snprintf would
    // cut a longer one short.
    StepAttribute(const char* format, int d) { std::snprintf(name, sizeof name, format, d); }
    char name[32];
};

// Steps 1 to 3 of a level-up or quality row.
void readSteps(const TableRow& row, std::array<HeroStepCost, 3>& steps) {
    for (int d = 1; d <= 3; ++d) {
        // Attributes count from 1 and the array from 0: item_id2, num2 and cost2 land in steps[1].
        HeroStepCost& step = steps[d - 1];
        step.item_id = row.integer(StepAttribute("item_id%d", d).name);
        step.num = row.integer(StepAttribute("num%d", d).name);
        step.cost = row.integer(StepAttribute("cost%d", d).name);
    }
}

}  // namespace

// Pointers handed out earlier by the lookups dangle after this. It belongs before a repeated load,
// since emplace does not replace records that are still there.
void HeroData::clear() {
    m_loaded = false;
    m_heroes.clear();
    m_yellowLevels.clear();
}

void HeroData::load() {
    // Must come first: the next four loaders look their heroes up and pass over rows whose hero is
    // not there yet.
    loadClient();
    loadLevelUp();
    loadQuality();
    loadStars();
    loadYellowItems();
    loadYellowLevels();
    // Set last, after all six tables have been read.
    m_loaded = true;
}

void HeroData::loadClient() {
    readTableRows(kHeroDataClientPath, "id", [this](const TableRow& row) {
        HeroInfo hero;
        hero.id = row.integer("id");
        hero.mana = row.integer("mana");
        // The second argument is the fallback for a missing attribute, here 1 for max_mana and
        // interval and -1 for the three params.
        hero.max_mana = row.integer("max_mana", 1);
        hero.manarate = row.integer("manarate");
        hero.interval = row.integer("interval", 1);
        hero.name = row.text("name");
        hero.desc = row.text("desc");
        hero.pic_name = row.text("pic_name");
        hero.param1 = row.integer("param1", -1);
        hero.param2 = row.integer("param2", -1);
        hero.param3 = row.integer("param3", -1);
        // With two rows of the same id the first one stays.
        m_heroes.emplace(hero.id, std::move(hero));
    });
}

void HeroData::loadLevelUp() {
    readTableRows(kLevelUpPath, "id", [this](const TableRow& row) {
        const auto found = m_heroes.find(row.integer("id"));
        if (found == m_heroes.end()) {
            CCLog("%s: row %s names no hero of %s; passed over", kLevelUpPath, row.key().c_str(),
                  kHeroDataClientPath);
            return;
        }
        found->second.level_yellow_num = row.integer("yellow_num");
        readSteps(row, found->second.levelUp);
    });
}

void HeroData::loadQuality() {
    readTableRows(kQualityPath, "id", [this](const TableRow& row) {
        const auto found = m_heroes.find(row.integer("id"));
        // Rows without a hero are skipped silently here and in the star table, while the level-up
        // and yellow item tables log them.
        if (found == m_heroes.end()) return;
        readSteps(row, found->second.quality);
        // Marks that the steps come from a row. Without the flag, qualityStep could not tell a
        // hero lacking a quality row from one whose costs are all 0.
        found->second.promotes = true;
    });
}

void HeroData::loadStars() {
    readTableRows(kStarsPath, "id", [this](const TableRow& row) {
        const auto found = m_heroes.find(row.integer("id"));
        if (found == m_heroes.end()) return;
        for (int n = 1; n <= 9; ++n) {
            HeroStarCost& step = found->second.stars[n - 1];
            step.cost = row.integer(StepAttribute("cost%d", n).name);
            // The item falls back to -1, unlike the cost and the number, so a step naming no item
            // can be told from item 0.
            step.item = row.integer(StepAttribute("item%d", n).name, -1);
            step.num = row.integer(StepAttribute("num%d", n).name);
        }
        found->second.hasStarSteps = true;
    });
}

void HeroData::loadYellowItems() {
    readTableRows(kYellowItemsPath, "id", [this](const TableRow& row) {
        const auto found = m_heroes.find(row.integer("id"));
        if (found == m_heroes.end()) {
            CCLog("%s: row %s names no hero of %s; passed over", kYellowItemsPath,
                  row.key().c_str(), kHeroDataClientPath);
            return;
        }
        HeroInfo& hero = found->second;
        hero.item_yellow_num = row.integer("yellow_num");
        hero.item_id1 = row.integer("item_id1");
        hero.item_num1 = row.integer("item_num1");
        hero.item_id2 = row.integer("item_id2");
        hero.item_num2 = row.integer("item_num2");
    });
}

void HeroData::loadYellowLevels() {
    readTableRows(kYellowLevelsPath, "id", [this](const TableRow& row) {
        HeroYellowLevel level;
        level.id = row.integer("id");
        level.pro1 = row.integer("pro1");
        level.cost_type1 = row.integer("cost_type1");
        level.cost1 = row.integer("cost1");
        level.addpro1 = row.integer("addpro1");
        level.pro2 = row.integer("pro2");
        level.cost_type2 = row.integer("cost_type2");
        level.cost2 = row.integer("cost2");
        level.addpro2 = row.integer("addpro2");
        // Both kinds of level share this map; the second kind's ids are shifted by
        // kSecondKindLevels, as findLevelCost expects.
        m_yellowLevels.emplace(level.id, level);
    });
}

const HeroInfo* HeroData::find(int32_t type) const {
    const auto found = m_heroes.find(type);
    return found == m_heroes.end() ? nullptr : &found->second;
}

// The step that leads on from the given quality. Quality 3 gives quality[1], which was read from
// item_id2, num2 and cost2; 1 and 5 are outside the range and give null.
const HeroStepCost* HeroData::qualityStep(int32_t type, int32_t quality) const {
    const HeroInfo* hero = find(type);
    if (hero == nullptr || !hero->promotes || quality < kFirstQualityStep ||
        quality >= kFirstQualityStep + 3)
        return nullptr;
    return &hero->quality[quality - kFirstQualityStep];
}

const HeroStarCost* HeroData::starStep(int32_t type, int32_t step) const {
    const HeroInfo* hero = find(type);
    // Steps run from 1 to 9 and are stored at 0 to 8; the range is checked before the index is
    // formed.
    if (hero == nullptr || !hero->hasStarSteps || step < 1 || step > 9) return nullptr;
    return &hero->stars[step - 1];
}

std::optional<HeroItemCount> HeroData::eliteUpItem(int32_t type, int32_t quality) const {
    const HeroStepCost* step = qualityStep(type, quality);
    if (step == nullptr) return std::nullopt;
    return HeroItemCount{step->item_id, step->num};
}

int32_t HeroData::eliteUpCost(int32_t type, int32_t quality) const {
    const HeroStepCost* step = qualityStep(type, quality);
    // 0 also stands for a step that does not exist, so a caller who must tell it from a free step
    // should ask eliteUpItem, which is then empty. The star pair below works the same way.
    return step ? step->cost : 0;
}

std::optional<HeroItemCount> HeroData::upStarItem(int32_t type, int32_t step) const {
    const HeroStarCost* star = starStep(type, step);
    if (star == nullptr) return std::nullopt;
    return HeroItemCount{star->item, star->num};
}

int32_t HeroData::upStarCost(int32_t type, int32_t step) const {
    const HeroStarCost* star = starStep(type, step);
    return star ? star->cost : 0;
}

const HeroYellowLevel* HeroData::findLevelCost(int32_t level, bool firstKind) const {
    // Added in 64 bits, because a level near the top of int32_t would overflow with the offset. A
    // key beyond the range cannot be in the map and gives null.
    const int64_t key = firstKind ? int64_t{level} : int64_t{level} + kSecondKindLevels;
    if (key > INT32_MAX) return nullptr;
    const auto found = m_yellowLevels.find(static_cast<int32_t>(key));
    return found == m_yellowLevels.end() ? nullptr : &found->second;
}

int32_t HeroData::skillFrequency(int32_t type, int32_t quality, int32_t level, bool elite) const {
    return heroSkillFrequency(type, quality, level, elite);
}
