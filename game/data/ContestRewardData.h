#pragma once
#include <cstdint>
#include <map>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// A contest reward.
struct ContestRewardInfo {
    int32_t id = 0;
    int32_t xisui = 0;
    int32_t meat = 0;
};

// The contest rewards by id. Records stay valid until the next clear.
class ContestRewardData : public f_data_base,
                          public f_singleton<ContestRewardData, static_instance_policy> {
public:
    void clear() override { m_rows.clear(); }
    // Empties the table first, then reads it.
    void load() override;

    const ContestRewardInfo* find(int32_t id) const;

private:
    std::map<int32_t, ContestRewardInfo> m_rows;
};
