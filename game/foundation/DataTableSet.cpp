/*
 * m_tables keeps the order for loading, and m_creators remembers which creator must destroy each
 * table. build fills both, so it has to run before loadAll or reloadAll, which otherwise find
 * nothing to walk.
 */
#include "game/foundation/DataTableSet.h"

#include "engine/core/CCTrap.h"

DataTableSet::~DataTableSet() {
    // The creators' map is ordered by table address, and that is the order of destruction.
    for (const auto& [table, creator] : m_creators) creator->destroy(table);
}

void DataTableSet::build(const DataTableRegistry& registry) {
    for (const auto& [className, creator] : registry.entries()) {
        f_data_base* table = creator->create();
        if (!table) CC_TRAP("a table creator that creates nothing");
        m_tables.push_back(table);
        m_creators[table] = creator;
    }
}

void DataTableSet::loadAll() {
    for (f_data_base* table : m_tables) table->load();
}

void DataTableSet::reloadAll() {
    for (f_data_base* table : m_tables) {
        // Cleared one at a time: while a table reloads, those after it are not yet cleared.
        table->clear();
        table->load();
    }
}

void buildDataTables() {
    DataTableSet::instance()->build(DataTableRegistry::shared());
}
