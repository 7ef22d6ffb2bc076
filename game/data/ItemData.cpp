/*
 * Builds the item records from two tables and answers lookups by id, by relation group and by
 * compose target. The server's table creates the records; the client's table then adds texts, kind
 * and colour, but only to records that already exist, so load must run the two in that order. Both
 * passes also fill the indexes that relatedItem and composeSource read, and clear empties these
 * together with the records.
 */
#include "game/data/ItemData.h"

#include "engine/core/CCCommon.h"
#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {
const DataTableRegistration<ItemData> s_itemDataRegistration("ItemData");
constexpr char kItemDataServerPath[] = "config/table/ItemInfo.xml";
constexpr char kItemDataClientPath[] = "config/ItemData.xml";
constexpr int32_t kNoRelation = -1;
}  // namespace

void ItemData::clear() {
    m_items.clear();
    m_composeTargets.clear();
    m_relations.clear();
}

void ItemData::load() {
    loadServerRows();
    loadClientRows();
}

void ItemData::loadServerRows() {
    readTableRows(kItemDataServerPath, "id", [this](const TableRow& row) {
        ItemInfo item;
        item.id = row.integer("id");
        item.quality = row.integer("quality", 1);
        item.compose = row.integer("compose", -1);
        item.num = row.integer("num");
        item.cost = row.integer("cost");
        item.stuff_id = row.integer("stuff_id", -1);
        item.stuff_num = row.integer("stuff_num");
        // Zero and negative targets stay in the record but not in the index, so composeSource
        // never matches them.
        if (item.compose > 0) m_composeTargets.emplace(item.id, item.compose);
        // emplace leaves an existing record alone, so the first row of a repeated id wins.
        m_items.emplace(item.id, std::move(item));
    });
}

void ItemData::loadClientRows() {
    readTableRows(kItemDataClientPath, "id", [this](const TableRow& row) {
        const auto found = m_items.find(row.integer("id"));
        if (found == m_items.end()) return;
        const int32_t relationId = row.integer("relation_id", kNoRelation);
        const int32_t colour = row.integer("color", 1);
        // The relation index has a place for colours 1 to 4 only.
        if (relationId != kNoRelation && (colour < 1 || colour > kColourCount)) {
            // The item itself stays, with its server values and default texts; find still returns
            // it.
            CCLog("%s: item %s of relation %d has colour %d outside 1 to %d; passed over",
                  kItemDataClientPath, row.key().c_str(), relationId, colour, kColourCount);
            return;
        }
        ItemInfo& item = found->second;
        item.name = row.text("name");
        item.icon = row.text("icon");
        item.common_desc = row.text("common_desc");
        item.common_desc_replace = row.text("common_desc_replace");
        item.item_type = row.integer("item_type", 1);
        item.use_type = row.integer("use_type", -1);
        item.color = colour;
        item.relation_id = relationId;
        if (relationId == kNoRelation) return;
        Relation& relation = m_relations.try_emplace(relationId, Relation{}).first->second;
        // Slots run by type, then colour: type 2 with colour 3 gives (2 - 1) * 4 + 3 - 1 = 6. A
        // later row for the same slot replaces the earlier one, and an unfilled slot stays 0,
        // which relatedItem returns as no item.
        if (item.item_type == 1 || item.item_type == 2)
            relation[(item.item_type - 1) * kColourCount + colour - 1] = item.id;
    });
}

const ItemInfo* ItemData::find(int32_t id) const {
    const auto found = m_items.find(id);
    return found == m_items.end() ? nullptr : &found->second;
}

int32_t ItemData::relatedItem(int32_t relationId, int32_t colour, int32_t itemType) const {
    if (colour < 1 || colour > kColourCount || (itemType != 1 && itemType != 2)) return 0;
    const auto found = m_relations.find(relationId);
    if (found == m_relations.end()) return 0;
    return found->second[(itemType - 1) * kColourCount + colour - 1];
}

int32_t ItemData::composeSource(int32_t id) const {
    // A full scan, since the map is keyed by source; its ascending keys make the lowest matching
    // id the answer.
    for (const auto& [source, target] : m_composeTargets)
        if (target == id) return source;
    return 0;
}
