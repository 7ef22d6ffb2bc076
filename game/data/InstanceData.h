#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"
#include "game/foundation/tagDWORDTime.h"

// One soldier entry of a stage's fixed army.
struct InstanceArmyEntry {
    int32_t slot = 0;  // the soldier type
    int32_t level = 0;
    int32_t count = 0;
};

// One instance (stage) of the campaign.
struct InstanceRow {
    int32_t id = 0;
    int32_t instanceGroup = 0;  // the chapter group it belongs to; 0 when its group has no row
    std::string mapName;        // map of the stage's battle scene
    bool isMeatHill = false;
    bool isYinglingdian = false;
    std::vector<InstanceArmyEntry> army;  // what the player deploys in this stage, in order
    std::string title{};                  // the stage's name
    std::string heroImage{};              // the stage's picture, empty for the plain mark
    std::string lobbyLevelCue{};          // shown when the lobby is too low for the stage
    int32_t gold = 0;
    int32_t wood = 0;
    int32_t reputation = 0;
    int32_t meat = 0;
    int32_t lobbyLevel = 0;         // lobby level the stage needs
    std::vector<int32_t> preIds{};  // stages of which one opens this one; none: always open
};

// One reward of a group award: type 0 gold, 1 wood, 2 meat, 3 diamonds, 4 an item.
struct GroupReward {
    uint32_t type = 0;
    int32_t itemId = 0;
    int32_t amount = 0;
};

// One instance group (chapter).
struct InstanceGroupRow {
    int32_t id = 0;
    int32_t nextGroup = 0;
    int32_t openGroup = 0;  // the group whose stars open this one; 0: always open
    int32_t openStar = 0;   // stars needed in openGroup
    int32_t awardStar = 0;  // stars needed in this group for its award
    bool openClose = false;
    std::vector<GroupReward> rewards;
};

// The meat hill hunt of one lobby level.
struct MeatHillRow {
    int32_t lobbyLevel = 0;
    int32_t instanceId = 0;
    int32_t rewardNum = 0;
};

// The opening hours of one weekday.
struct OpenHoursRow {
    bool open = false;
    int32_t startHour = 0;
    int32_t endHour = 0;
};

// A day's opening window: both of the day's date, on the hour.
struct OpenWindow {
    tagDWORDTime start;
    tagDWORDTime end;
};

// The campaign table: the groups (chapters) with their rewards, the instances (stages) with
// their map, loot, requirements and fixed army, the meat hill hunt of each lobby level, the
// weekly hours of the meat hill and the yinglingdian mode, and the generated opponents' titles
// and names. Rows stay valid until the next clear.
class InstanceData : public f_data_base, public f_singleton<InstanceData, static_instance_policy> {
public:
    void clear() override;
    void load() override;

    const InstanceRow* findInstance(int32_t id) const;
    const InstanceGroupRow* findGroup(int32_t id) const;
    // The stages of a group in file order; a group without a row is a programming error and
    // traps (callers pass ids from the table).
    const std::vector<int32_t>& groupInstances(int32_t group) const;
    // Whether the group has a row (and so a list of stages).
    bool hasGroup(int32_t group) const { return m_groupInstances.count(group) != 0; }
    const std::map<int32_t, InstanceGroupRow>& groups() const { return m_groups; }
    // The hunt of a lobby level, or null when the table has none for it.
    const MeatHillRow* meatHillFor(int32_t lobbyLevel) const;
    // The meat hill's or the yinglingdian's window on the day of the time, or none.
    std::optional<OpenWindow> meatHillWindow(const tagDWORDTime& time) const;
    std::optional<OpenWindow> yinglingdianWindow(const tagDWORDTime& time) const;
    // The title or name of a generated opponent's id, empty when none.
    std::string randPlayerTitle(int32_t id) const;
    std::string randPlayerName(int32_t id) const;

    // Every stage read, whatever its kind.
    int32_t instanceCount() const { return m_instanceCount; }
    // The stages that are neither hunts nor yinglingdian and below id 1000, in file order.
    const std::vector<int32_t>& ordinaryIds() const { return m_ordinaryIds; }

    // Rows given outside the files (tools and tests), kept as the loader keeps its own.
    void addGroup(const InstanceGroupRow& row);
    void addRow(const InstanceRow& row);
    void addRandPlayerName(int32_t id, const std::string& name) { m_randPlayerNames[id] = name; }
    void addRandPlayerTitle(int32_t id, const std::string& title) {
        m_randPlayerTitles[id] = title;
    }

private:
    void loadGroups();
    void loadInstances();
    void loadMeatHills();
    void loadHours(const char* path, const char* startAttribute, const char* endAttribute,
                   std::map<int32_t, OpenHoursRow>& into);
    void loadRandPlayers();
    static std::optional<OpenWindow> window(const std::map<int32_t, OpenHoursRow>& hours,
                                            const tagDWORDTime& time);

    std::map<int32_t, InstanceGroupRow> m_groups;
    std::map<int32_t, std::vector<int32_t>> m_groupInstances;
    std::map<int32_t, InstanceRow> m_rows;
    std::map<int32_t, MeatHillRow> m_meatHills;
    std::map<int32_t, OpenHoursRow> m_meatHillHours;      // by weekday, 0 Sunday
    std::map<int32_t, OpenHoursRow> m_yinglingdianHours;  // by weekday, 0 Sunday
    std::map<int32_t, std::string> m_randPlayerTitles;
    std::map<int32_t, std::string> m_randPlayerNames;
    int32_t m_instanceCount = 0;
    std::vector<int32_t> m_ordinaryIds;
};
