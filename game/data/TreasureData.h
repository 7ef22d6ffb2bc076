#pragma once
#include <cstdint>
#include <map>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// What a treasure chest gives: type 2 the item type_ex; type 1 the hero type type_ex with the
// quality, star level and elite flag param1 to param3.
struct TreasureInfo {
    static constexpr int32_t kHero = 1;
    static constexpr int32_t kItem = 2;
    int32_t id = 0;
    int32_t type = 1;
    int32_t type_ex = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
    int32_t param3 = -1;
};

// The treasure table ("config/table/Treasure.xml", rows by "id"). Records stay valid until the
// next clear.
class TreasureData : public f_data_base, public f_singleton<TreasureData, static_instance_policy> {
public:
    void clear() override;
    void load() override;

    const TreasureInfo* find(int32_t id) const;

private:
    std::map<int32_t, TreasureInfo> m_rows;
};
