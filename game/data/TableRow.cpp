#include "game/data/TableRow.h"

#include <vector>

#include "game/data/PopupNotifySuspension.h"
#include "game/data/reportDamagedData.h"

namespace {
// Whether the file is there to be read: a missing file has had its box from the file utilities
// already, so only a file that is there and does not load is reported as damaged.
bool fileIsThere(const char* path) {
    PopupNotifySuspension quiet;
    return defaultFileSystem()->size(path) >= 0;
}
}  // namespace

bool readTableRows(const char* path, const char* keyAttribute,
                   const std::function<void(const TableRow&)>& visit) {
    Config store;
    std::vector<std::string> keys;
    if (!store.loadXml(path, keyAttribute, &keys)) {
        if (fileIsThere(path)) reportDamagedData(path, kDamagedFigures);
        return false;
    }
    for (const std::string& key : keys) visit(TableRow(store, key));
    return true;
}
