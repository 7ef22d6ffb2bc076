#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// The texts and icon of a buff.
struct BuffInfo {
    int32_t id = 0;
    int32_t level = 1;
    std::string name;
    std::string icon;
    std::string common_desc;
    std::string common_desc1;
};

// The buff table: every buff's texts and icon by id. Records stay valid until the next clear.
class BuffData : public f_data_base, public f_singleton<BuffData, static_instance_policy> {
public:
    void clear() override { m_buffs.clear(); }
    void load() override;

    const BuffInfo* find(int32_t id) const;

private:
    std::map<int32_t, BuffInfo> m_buffs;
};
