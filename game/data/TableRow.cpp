#include "game/data/TableRow.h"

#include <vector>

bool readTableRows(const char* path, const char* keyAttribute,
                   const std::function<void(const TableRow&)>& visit) {
    Config store;
    std::vector<std::string> keys;
    if (!store.loadXml(path, keyAttribute, &keys)) return false;
    for (const std::string& key : keys) visit(TableRow(store, key));
    return true;
}
