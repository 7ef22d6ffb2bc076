/*
 * Loads a table file into a local store and passes its rows on as views into that store and the
 * key list.
 */
#include "game/data/TableRow.h"

#include <vector>

#include "game/data/reportDamagedData.h"

bool readTableRows(const char* path, const char* keyAttribute,
                   const std::function<void(const TableRow&)>& visit) {
    Config store;
    std::vector<std::string> keys;
    if (!store.loadXml(path, keyAttribute, &keys)) {
        reportUnloadedData(path, kDamagedFigures);
        return false;
    }
    // A damaged override is only reported; the rows are still visited.
    if (!store.damagedOverride().empty())
        reportDamagedData(store.damagedOverride(), kDamagedFigures);
    for (const std::string& key : keys) visit(TableRow(store, key));
    return true;
}
