#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// An animal kind: the meat it produces and carries, and its texts.
struct AnimalInfo {
    int16_t id = 0;
    float output = 0.0f;      // meat per second
    int32_t max_reserve = 0;  // meat an animal carries
    std::string name;
    std::string pic_name;
    std::string desc;
};

// The animal table: every animal kind's production and texts. Records stay valid until the
// next clear.
class AnimalData : public f_data_base, public f_singleton<AnimalData, static_instance_policy> {
public:
    void clear() override;
    void load() override;

    bool loaded() const { return m_loaded; }
    const AnimalInfo* find(int32_t kind) const;
    // The kind's meat per second; 0 for a kind without a row.
    float output(int32_t kind) const;

private:
    bool m_loaded = false;
    std::map<int32_t, AnimalInfo> m_animals;
};
