#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// One day of the seven-day login award: its picture and texts, and its reward.
struct EnterPrizeDay {
    int32_t id = 0;
    std::string pic_path1;
    std::string desc1;
    std::string desc2;
    int32_t reward_type_1 = 0;
    int32_t reward_type_id_1 = 0;
    int32_t reward_type_num_1 = 0;
};

// The days of the seven-day login award in file order (day 1 first); a row listed twice gives
// two days. The days stay valid until the next clear.
class EnterPrizeData : public f_data_base,
                       public f_singleton<EnterPrizeData, static_instance_policy> {
public:
    void clear() override { m_days.clear(); }
    void load() override;

    const std::vector<EnterPrizeDay>& days() const { return m_days; }
    // Day n (1-based); null outside 1 to the number of days.
    const EnterPrizeDay* day(int32_t n) const;

private:
    std::vector<EnterPrizeDay> m_days;
};
