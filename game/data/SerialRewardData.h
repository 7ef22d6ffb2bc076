#pragma once
#include <cstdint>
#include <map>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// A serial reward.
struct SerialRewardInfo {
    int32_t id = 0;
    int32_t reward_type = 0;
    int32_t param1 = -1;
    int32_t param2 = -1;
};

// The serial rewards by id. Records stay valid until the next clear.
class SerialRewardData : public f_data_base,
                         public f_singleton<SerialRewardData, static_instance_policy> {
public:
    void clear() override { m_rows.clear(); }
    void load() override;

    const SerialRewardInfo* find(int32_t id) const;

private:
    std::map<int32_t, SerialRewardInfo> m_rows;
};
