#pragma once
#include <map>
#include <vector>

#include "game/foundation/DataTableRegistry.h"
#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// The built configuration tables, in registry order, each with the creator that built it. It
// owns the tables: its destruction (at exit) deletes each through its creator.
class DataTableSet : public f_singleton<DataTableSet, static_instance_policy> {
public:
    DataTableSet() = default;
    ~DataTableSet();

    // Creates every table of the registry in its order; each new table becomes its class's
    // singleton instance. A creator that creates nothing stops the program.
    void build(const DataTableRegistry& registry);
    // load of every table, in build order (start-up).
    void loadAll();
    // clear then load of every table, in build order (language change).
    void reloadAll();

    const std::vector<f_data_base*>& tables() const { return m_tables; }

private:
    std::vector<f_data_base*> m_tables;
    std::map<f_data_base*, DataTableRegistry::Creator*> m_creators;
};

// Start-up's table build: every table of the shared registry into the DataTableSet instance.
void buildDataTables();
