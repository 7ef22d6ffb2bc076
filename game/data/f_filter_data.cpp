/*
 * Fills the forbidden word list from an XML table, one entry per row.
 */
#include "game/data/f_filter_data.h"

#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {
const DataTableRegistration<f_filter_data> s_filterDataRegistration("f_filter_data");
constexpr char kFilterDataPath[] = "config/ChatBan.xml";
}  // namespace

void f_filter_data::load() {
    // Rows are appended, so a reload needs clear() first or the words would be held twice.
    readTableRows(kFilterDataPath, "ID",
                  [this](const TableRow& row) { m_words.push_back(row.text("Name")); });
}
