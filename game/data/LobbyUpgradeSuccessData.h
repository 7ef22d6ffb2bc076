#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// The pages that tell what a lobby level brings ("config/LobbyUpgradeSuccessData.xml"): per
// level up to fifteen pictures, each with two lines of text, rows kept in file order.
class LobbyUpgradeSuccessData
    : public f_data_base,
      public f_singleton<LobbyUpgradeSuccessData, static_instance_policy> {
public:
    static constexpr int kItems = 15;

    struct Row {
        int32_t id = 0;  // the lobby level
        std::array<std::string, kItems> picPath;
        std::array<std::string, kItems> describeOne;
        std::array<std::string, kItems> describeTwo;
    };

    void clear() override { m_rows.clear(); }
    void load() override;

    // The row of a level: the row at position level - 1 of the file, and only when its id is
    // that level; null otherwise.
    const Row* rowOf(int32_t level) const;
    // A row given outside the file (tests), appended as the loader appends its own.
    void addRow(const Row& row) { m_rows.push_back(row); }

private:
    std::vector<Row> m_rows;
};
