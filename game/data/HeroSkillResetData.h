#pragma once
#include <cstdint>
#include <map>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// The ranges and prices of one hero skill reset: in skill pills ("xisui") or in diamonds.
struct HeroSkillResetRow {
    int32_t id = 0;
    int32_t freeMin = 0;
    int32_t freeMax = 0;
    int32_t min = 0;
    int32_t max = 0;
    int32_t xisui = 0;
    int32_t diamond = 0;
};

// The skill reset prices by row id. Records stay valid until the next clear.
class HeroSkillResetData : public f_data_base,
                           public f_singleton<HeroSkillResetData, static_instance_policy> {
public:
    void clear() override;
    void load() override;

    const HeroSkillResetRow* find(int32_t id) const;

private:
    std::map<int32_t, HeroSkillResetRow> m_rows;
};
