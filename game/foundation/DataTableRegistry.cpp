#include "game/foundation/DataTableRegistry.h"

#include <algorithm>
#include <cctype>

bool DataTableRegistry::NameOrder::operator()(const std::string& a, const std::string& b) const {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Names that differ only in case are still two classes: keep both, in a fixed order.
    return a < b;
}

DataTableRegistry& DataTableRegistry::shared() {
    static DataTableRegistry registry;
    return registry;
}
