#pragma once
#include <cstdint>
#include <vector>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// The experience of each player level: entry L - 1 is the experience that fills level L.
class PlayerLevelUpData : public f_data_base,
                          public f_singleton<PlayerLevelUpData, static_instance_policy> {
public:
    void clear() override { m_experience.clear(); }
    void load() override;

    const std::vector<int32_t>& experience() const { return m_experience; }
    // Entry index (level - 1); 0 for an index outside the table.
    int32_t experienceAt(int32_t index) const;

private:
    std::vector<int32_t> m_experience;
};
