#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/foundation/f_singleton.h"

// One soldier entry of a stage's fixed army.
struct InstanceArmyEntry {
    int32_t slot = 0;  // the soldier type
    int32_t level = 0;
    int32_t count = 0;
};

// One instance (stage) of the campaign.
struct InstanceRow {
    int32_t id = 0;
    int32_t instance_group = 0;  // the chapter group it belongs to
    std::string mapName;         // map of the stage's battle scene
    bool isMeatHill = false;
    bool isYinglingdian = false;
    std::vector<InstanceArmyEntry> army;  // what the player deploys in this stage, in order
    std::string title{};                  // the stage's name
};

// The campaign table by instance id, and the titles and names of the generated opponents. Until the
// campaign screens bring its files, it holds the rows it is given; a look-up of any other id
// finds nothing.
class InstanceData : public f_singleton<InstanceData, static_instance_policy> {
public:
    // The row of an instance id, or null.
    const InstanceRow* findInstance(int32_t id) const {
        const auto found = m_rows.find(id);
        return found == m_rows.end() ? nullptr : &found->second;
    }
    // The title of a generated opponent's id, empty when none.
    std::string randPlayerTitle(int32_t id) const {
        const auto found = m_randPlayerTitles.find(id);
        return found == m_randPlayerTitles.end() ? std::string() : found->second;
    }
    // The name of a generated opponent's id, empty when none.
    std::string randPlayerName(int32_t id) const {
        const auto found = m_randPlayerNames.find(id);
        return found == m_randPlayerNames.end() ? std::string() : found->second;
    }
    void addRow(const InstanceRow& row) { m_rows[row.id] = row; }
    void addRandPlayerName(int32_t id, const std::string& name) { m_randPlayerNames[id] = name; }
    void addRandPlayerTitle(int32_t id, const std::string& title) {
        m_randPlayerTitles[id] = title;
    }
    void clear() {
        m_rows.clear();
        m_randPlayerTitles.clear();
        m_randPlayerNames.clear();
    }

private:
    std::map<int32_t, InstanceRow> m_rows;
    std::map<int32_t, std::string> m_randPlayerTitles;
    std::map<int32_t, std::string> m_randPlayerNames;
};
