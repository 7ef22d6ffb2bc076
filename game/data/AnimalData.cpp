/*
 * Loads animal kinds from two XML tables joined by id: the first creates each record with its
 * production figures, the second adds texts to records already there. The loaded flag is raised
 * after both passes and lowered by clear().
 */
#include "game/data/AnimalData.h"

#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {
const DataTableRegistration<AnimalData> s_animalDataRegistration("AnimalData");
constexpr char kAnimalsPath[] = "config/table/AnimalData.xml";
constexpr char kTextsPath[] = "config/AnimalClient.xml";
}  // namespace

void AnimalData::clear() {
    m_loaded = false;
    m_animals.clear();
}

void AnimalData::load() {
    readTableRows(kAnimalsPath, "id", [this](const TableRow& row) {
        const int32_t id = row.integer("id");
        AnimalInfo animal;
        animal.id = static_cast<int16_t>(id);
        animal.output = row.real("output");
        animal.max_reserve = row.integer("max_reserve");
        // The key keeps the full 32-bit id, while the record's own id is narrowed to 16 bits. A
        // repeated id keeps its first row.
        m_animals.emplace(id, std::move(animal));
    });
    readTableRows(kTextsPath, "id", [this](const TableRow& row) {
        const auto found = m_animals.find(row.integer("id"));
        // Texts for a kind without production figures are ignored.
        if (found == m_animals.end()) return;
        found->second.name = row.text("name");
        found->second.pic_name = row.text("pic_name");
        found->second.desc = row.text("desc");
    });
    m_loaded = true;
}

const AnimalInfo* AnimalData::find(int32_t kind) const {
    const auto found = m_animals.find(kind);
    return found == m_animals.end() ? nullptr : &found->second;
}

float AnimalData::output(int32_t kind) const {
    const AnimalInfo* animal = find(kind);
    return animal ? animal->output : 0.0f;
}
