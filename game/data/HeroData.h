#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// One step of raising a hero: the item and count it takes and its meat cost.
struct HeroStepCost {
    int32_t item_id = -1;
    int32_t num = 0;
    int32_t cost = 0;
};

// One star step: its meat cost and the item and count it takes (item -1: none).
struct HeroStarCost {
    int32_t cost = 0;
    int32_t item = -1;
    int32_t num = 0;
};

struct HeroItemCount {
    int32_t item_id;
    int32_t num;
};

// A hero type: its texts and client figures and what raising it costs.
struct HeroInfo {
    int32_t id = 0;
    int32_t mana = 0;
    int32_t max_mana = 1;
    int32_t manarate = 0;
    int32_t interval = 1;
    int32_t item_yellow_num = 0;   // of the yellow-item file
    int32_t level_yellow_num = 0;  // of the level-up file
    std::string name;
    std::string pic_name;
    std::string desc;
    int32_t param1 = -1;
    int32_t param2 = -1;
    int32_t param3 = -1;
    int32_t item_id1 = 0;
    int32_t item_num1 = 0;
    int32_t item_id2 = 0;
    int32_t item_num2 = 0;
    // Level-up entries 1 to 3 at index 0 to 2.
    std::array<HeroStepCost, 3> levelUp;
    // Quality steps from quality 2, 3 and 4 at index 0 to 2, when the promotion table has a
    // row for the type.
    std::array<HeroStepCost, 3> quality;
    bool promotes = false;
    // Star steps 1 to 9 at index 0 to 8, and whether the star table has a row for the type
    // (without one the hero has no star steps at all).
    std::array<HeroStarCost, 9> stars;
    bool hasStarSteps = false;
};

// The costs of one yellow point. The key is the point's level for one kind and the level plus
// 1000 for the other.
struct HeroYellowLevel {
    int32_t id = 0;
    int32_t cost_type1 = 0;
    int32_t cost1 = 0;
    int32_t pro1 = 0;
    int32_t addpro1 = 0;
    int32_t cost_type2 = 0;
    int32_t cost2 = 0;
    int32_t pro2 = 0;
    int32_t addpro2 = 0;
};

// The hero table by hero type, and the yellow-point levels. Steps asked outside their range
// answer as for an absent hero. Records stay valid until the next clear.
class HeroData : public f_data_base, public f_singleton<HeroData, static_instance_policy> {
public:
    // Yellow-point levels of the second kind are kept under level + this.
    static constexpr int32_t kSecondKindLevels = 1000;

    void clear() override;
    void load() override;

    bool loaded() const { return m_loaded; }
    const HeroInfo* find(int32_t type) const;
    // The step from quality 2, 3 or 4.
    std::optional<HeroItemCount> eliteUpItem(int32_t type, int32_t quality) const;
    int32_t eliteUpCost(int32_t type, int32_t quality) const;
    // Star step 1 to 9; none (cost 0) for a hero without a row in the star table.
    std::optional<HeroItemCount> upStarItem(int32_t type, int32_t step) const;
    int32_t upStarCost(int32_t type, int32_t step) const;
    // The yellow level under level when firstKind is set, under level + 1000 when clear.
    const HeroYellowLevel* findLevelCost(int32_t level, bool firstKind) const;
    // Mana to fill over mana per hit, rounded up, of the hero's generated unit record; 0 for a
    // record that regains none, and 0, logged, when the unit tables cannot make it.
    int32_t skillFrequency(int32_t type, int32_t quality, int32_t level, bool elite) const;

    const std::map<int32_t, HeroInfo>& heroes() const { return m_heroes; }

private:
    void loadClient();
    void loadLevelUp();
    void loadQuality();
    void loadStars();
    void loadYellowItems();
    void loadYellowLevels();
    const HeroStepCost* qualityStep(int32_t type, int32_t quality) const;
    const HeroStarCost* starStep(int32_t type, int32_t step) const;

    bool m_loaded = false;
    std::map<int32_t, HeroInfo> m_heroes;
    std::map<int32_t, HeroYellowLevel> m_yellowLevels;
};
