/*
 * Loads the stage tables into maps and answers lookups on them: stages and their groups, meat hill
 * hunts by lobby level, weekly opening hours, and titles and names for random players. The tables
 * build on each other, as stages are filed under groups already read and hunts must name a stage
 * already read. Call clear before loading again, because the stage count and the stage lists of
 * the groups otherwise go on growing. Pointers and references handed out point into the maps and
 * end with clear.
 */
#include "game/data/InstanceData.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "game/data/TableRow.h"
#include "game/foundation/DataTableRegistry.h"

namespace {

const DataTableRegistration<InstanceData> s_instanceDataRegistration("InstanceData");

constexpr char kGroupsPath[] = "config/table/InstanceGroupData.xml";
constexpr char kInstancesPath[] = "config/table/instanceData.xml";
constexpr char kMeatHillPath[] = "config/table/meat_hill.xml";
constexpr char kMeatHillHoursPath[] = "config/table/open_meat_hill.xml";
constexpr char kYinglingdianHoursPath[] = "config/table/open_yinglingdian.xml";
constexpr char kRandPlayerPath[] = "config/table/RandPlayer.xml";

// The army slots a stage row may name: "level1"/"num1" to "level12"/"num12".
constexpr int kArmySlots = 12;
// The pre-stage attributes: "pre_id1" to "pre_id3".
constexpr int kPreIds = 3;
// Stages from this id on are special and never among the ordinary ones.
constexpr int32_t kFirstSpecialId = 1000;
// Weekdays run from 0 to 6 and hours from 0 to 23; loadHours drops rows outside these ranges.
constexpr int32_t kLastWeekday = 6;
constexpr int32_t kLastHour = 23;

bool flag(const TableRow& row, const char* attribute) {
    return row.integer(attribute) == 1;
}

std::string indexed(const char* name, int k) {
    return name + std::to_string(k);
}

}  // namespace

void InstanceData::clear() {
    m_groups.clear();
    m_groupInstances.clear();
    m_rows.clear();
    m_meatHills.clear();
    m_meatHillHours.clear();
    m_yinglingdianHours.clear();
    m_randPlayerTitles.clear();
    m_randPlayerNames.clear();
    m_instanceCount = 0;
    m_ordinaryIds.clear();
}

// The order matters: loadInstances needs the group lists made by loadGroups, and loadMeatHills
// looks its stages up in the rows loadInstances filled. Read too early, every hunt would be
// skipped.
void InstanceData::load() {
    m_ordinaryIds.clear();
    loadGroups();
    loadInstances();
    loadMeatHills();
    loadHours(kMeatHillHoursPath, "open_hour", "end_hour", m_meatHillHours);
    loadHours(kYinglingdianHoursPath, "open_begin_hour", "open_end_hour", m_yinglingdianHours);
    loadRandPlayers();
}

void InstanceData::loadGroups() {
    readTableRows(kGroupsPath, "id", [this](const TableRow& row) {
        InstanceGroupRow group;
        group.id = row.integer("id");
        group.nextGroup = row.integer("next_group");
        group.openGroup = row.integer("open_group");
        group.openStar = row.integer("open_star");
        group.awardStar = row.integer("award_star");
        group.openClose = flag(row, "open_close");
        const char* resources[] = {"gold", "wood", "meat", "diamond"};
        // The place in the resources array is the reward type, so its order must not change. A
        // group with 100 gold and 50 meat gets {0, 0, 100} and {2, 0, 50}; zero amounts are left
        // out. Type 4, below, is an item and the only one to use the middle field.
        for (uint32_t type = 0; type < 4; ++type) {
            const int32_t amount = row.integer(resources[type]);
            if (amount != 0) group.rewards.push_back({type, 0, amount});
        }
        const int32_t items = row.integer("item_num");
        if (items != 0) group.rewards.push_back({4, row.integer("item_id", -1), items});
        addGroup(group);
    });
}

void InstanceData::loadInstances() {
    readTableRows(kInstancesPath, "id", [this](const TableRow& row) {
        InstanceRow stage;
        stage.id = row.integer("id");
        stage.title = row.text("title");
        stage.mapName = row.text("map_name");
        stage.heroImage = row.text("hero_image");
        stage.lobbyLevelCue = row.text("lobby_level_cue");
        stage.instanceGroup = row.integer("instance_group");
        stage.gold = row.integer("glod");
        stage.wood = row.integer("wood");
        stage.reputation = row.integer("reputation");
        stage.meat = row.integer("meat");
        stage.lobbyLevel = row.integer("lobby_level");
        stage.isMeatHill = flag(row, "meat_hill");
        stage.isYinglingdian = flag(row, "yinglingdian");
        // Empty places are dropped and the rest closes up: pre_id1 of 0 and pre_id2 of 7 give a
        // list holding just 7.
        for (int k = 1; k <= kPreIds; ++k) {
            const int32_t pre = row.integer(indexed("pre_id", k).c_str());
            if (pre != 0) stage.preIds.push_back(pre);
        }
        // Unlike the list above, each army entry keeps its slot, counted from 0: num3 of 5 with
        // level3 of 2 becomes {2, 2, 5}, even when slots 1 and 2 are empty.
        for (int k = 1; k <= kArmySlots; ++k) {
            const int32_t count = row.integer(indexed("num", k).c_str());
            if (count > 0)
                stage.army.push_back({k - 1, row.integer(indexed("level", k).c_str()), count});
        }
        // A stage naming an unknown group is moved to group 0. It is still kept and found by id,
        // but appears in a group list only if the table has a group 0.
        if (m_groupInstances.count(stage.instanceGroup) == 0) stage.instanceGroup = 0;
        addRow(stage);
    });
}

void InstanceData::addGroup(const InstanceGroupRow& row) {
    m_groups[row.id] = row;
    // Indexing the map creates an empty list for the group. Without it, stages of this group would
    // be taken for stages of an unknown one, and groupInstances would trap on a group that has no
    // stages.
    m_groupInstances[row.id];
}

void InstanceData::addRow(const InstanceRow& row) {
    const InstanceRow& stage = m_rows[row.id] = row;
    // This counts the rows added, not the distinct ids.
    ++m_instanceCount;
    // Stage 999 can be ordinary, stage 1000 cannot, and meat hill and yinglingdian stages are left
    // out whatever their id.
    if (!stage.isMeatHill && !stage.isYinglingdian && stage.id < kFirstSpecialId)
        m_ordinaryIds.push_back(stage.id);
    const auto list = m_groupInstances.find(stage.instanceGroup);
    if (list != m_groupInstances.end()) list->second.push_back(stage.id);
}

void InstanceData::loadMeatHills() {
    readTableRows(kMeatHillPath, "id", [this](const TableRow& row) {
        MeatHillRow hunt{row.integer("id"), row.integer("inst_id"), row.integer("reward_num")};
        if (m_rows.count(hunt.instanceId) == 0) {
            CCLog("InstanceData: the hunt of lobby level %d names no stage (%d); skipped",
                  hunt.lobbyLevel, hunt.instanceId);
            return;
        }
        m_meatHills[hunt.lobbyLevel] = hunt;
    });
}

// Reads one weekly timetable; the two tables differ just in path and attribute names. A day marked
// closed is stored as well, with open false, but its hours must still be in range.
void InstanceData::loadHours(const char* path, const char* startAttribute, const char* endAttribute,
                             std::map<int32_t, OpenHoursRow>& into) {
    readTableRows(path, "id", [&](const TableRow& row) {
        const int32_t weekday = row.integer("id");
        const OpenHoursRow hours{flag(row, "open"), row.integer(startAttribute),
                                 row.integer(endAttribute)};
        // An end hour of 24 is refused, so the latest closing time a row can give is 23.
        if (weekday < 0 || weekday > kLastWeekday || hours.startHour < 0 ||
            hours.startHour > kLastHour || hours.endHour < 0 || hours.endHour > kLastHour) {
            CCLog("InstanceData: %s row %d is outside the week's days and hours; skipped", path,
                  weekday);
            return;
        }
        into[weekday] = hours;
    });
}

void InstanceData::loadRandPlayers() {
    readTableRows(kRandPlayerPath, "id", [this](const TableRow& row) {
        const int32_t id = row.integer("id");
        m_randPlayerTitles[id] = row.text("title");
        m_randPlayerNames[id] = row.text("rand_name");
    });
}

const InstanceRow* InstanceData::findInstance(int32_t id) const {
    const auto found = m_rows.find(id);
    return found == m_rows.end() ? nullptr : &found->second;
}

const InstanceGroupRow* InstanceData::findGroup(int32_t id) const {
    const auto found = m_groups.find(id);
    return found == m_groups.end() ? nullptr : &found->second;
}

// The group must exist, so check with findGroup first if in doubt. A known group without stages
// gives an empty list.
const std::vector<int32_t>& InstanceData::groupInstances(int32_t group) const {
    const auto found = m_groupInstances.find(group);
    if (found == m_groupInstances.end()) CC_TRAP("the stages of a group the table lacks");
    return found->second;
}

// The lobby level must match a row exactly; there is no falling back to a lower level.
const MeatHillRow* InstanceData::meatHillFor(int32_t lobbyLevel) const {
    const auto found = m_meatHills.find(lobbyLevel);
    return found == m_meatHills.end() ? nullptr : &found->second;
}

std::optional<OpenWindow> InstanceData::meatHillWindow(const tagDWORDTime& time) const {
    return window(m_meatHillHours, time);
}

std::optional<OpenWindow> InstanceData::yinglingdianWindow(const tagDWORDTime& time) const {
    return window(m_yinglingdianHours, time);
}

// Turns the timetable row of the given day into a start and end on that same date. Hours 12 and 14
// give 12:00:00 to 14:00:00. There is no window when the weekday has no row or is marked closed.
// Whether the time lies inside the window is left to the caller.
std::optional<OpenWindow> InstanceData::window(const std::map<int32_t, OpenHoursRow>& hours,
                                               const tagDWORDTime& time) {
    const auto found = hours.find(tagDWORDTime::weekday(time));
    if (found == hours.end() || !found->second.open) return std::nullopt;
    // The time holds its year counted from 2000, while the constructor is given the full one: 24
    // becomes 2024.
    const int year = 2000 + time.year();
    return OpenWindow{tagDWORDTime(year, time.month(), time.day(), found->second.startHour, 0, 0),
                      tagDWORDTime(year, time.month(), time.day(), found->second.endHour, 0, 0)};
}

// An unknown id gives an empty string, the same as a row with an empty title, so the caller cannot
// tell them apart.
std::string InstanceData::randPlayerTitle(int32_t id) const {
    const auto found = m_randPlayerTitles.find(id);
    return found == m_randPlayerTitles.end() ? std::string() : found->second;
}

std::string InstanceData::randPlayerName(int32_t id) const {
    const auto found = m_randPlayerNames.find(id);
    return found == m_randPlayerNames.end() ? std::string() : found->second;
}
