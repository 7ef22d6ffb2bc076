// The static game tables together, as start-up and a language change run them: built by the
// table set in registry order from one fixture tree, loaded with the language files winning,
// then cleared and loaded again to the same contents.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/data/AchievementData.h"
#include "game/data/AnimalData.h"
#include "game/data/BuffData.h"
#include "game/data/BuildingData.h"
#include "game/data/ContestRewardData.h"
#include "game/data/EnterPrizeData.h"
#include "game/data/ItemData.h"
#include "game/data/LanguageData.h"
#include "game/data/LanguageDirectory.h"
#include "game/data/PlayerLevelUpData.h"
#include "game/data/RewardData.h"
#include "game/data/SerialRewardData.h"
#include "game/data/SoldierData.h"
#include "game/data/StoreData.h"
#include "game/data/f_filter_data.h"
#include "game/foundation/DataTableSet.h"
#include "tests/game/data/ConfigSandbox.h"

namespace {

// Every record of the tables, through their look-ups, as one text.
std::string describeTables() {
    // Reads through the tables' instance() objects, so it shows what the set loaded only because
    // the set holds those same objects, which the test checks before it loads.
    std::ostringstream out;
    std::vector<int32_t> ids;
    AchievementData::instance()->collectIds(ids);
    for (int32_t id : ids) {
        // Dereferenced without a check because the id has just come from the table itself. Steps 1
        // and 2 are read as well, so a fixture achievement must have them.
        const AchievementInfo& a = *AchievementData::instance()->find(id);
        out << "achievement " << id << " " << a.title << " " << a.steps[1].param << " "
            << a.steps[2].desc << "\n";
    }
    // This table is asked id by id over a fixed range, as are several below; an id without a
    // record adds no line. A fixture row outside the range would go unnoticed, so widen the range
    // when adding one.
    for (int kind = 0; kind < 4; ++kind)
        if (const AnimalInfo* a = AnimalData::instance()->find(kind))
            out << "animal " << kind << " " << a->output << " " << a->name << "\n";
    for (int id = 0; id < 8; ++id)
        if (const BuffInfo* b = BuffData::instance()->find(id))
            out << "buff " << id << " " << b->level << " " << b->name << "\n";
    for (int type = 0; type < 12; ++type) {
        const BuildingTypeInfo* b = BuildingData::instance()->find(type);
        if (b == nullptr) continue;
        // One line holds the whole building, for example "building 10 Barracks 3" followed by
        // hp/consume/output for each entry of its levels.
        out << "building " << type << " " << b->name << " " << b->levelCount();
        for (const BuildingLevelInfo& level : b->levels)
            out << " " << level.max_hp << "/" << level.consume << "/" << level.output;
        out << "\n";
    }
    // Samples three columns of each row, the last at index 23, so a row needs at least 24.
    for (const auto& row : BuildingData::instance()->numberLimits())
        out << "limits " << row[2] << " " << row[8] << " " << row[23] << "\n";
    for (int id = 0; id < 4; ++id)
        if (const ContestRewardInfo* c = ContestRewardData::instance()->find(id))
            out << "contest " << id << " " << c->meat << "\n";
    // Lists like this one are written in stored order, so a changed order shows up as a difference
    // just as a changed value does.
    for (const EnterPrizeDay& day : EnterPrizeData::instance()->days())
        out << "day " << day.id << " " << day.pic_path1 << " " << day.reward_type_num_1 << "\n";
    for (const std::string& word : f_filter_data::instance()->words())
        out << "word " << word << "\n";
    // A line reads id, name, colour and then the compose source, so "item 11 Ruby shard 2" in the
    // test ends with the colour.
    for (int id = 10; id < 16; ++id)
        if (const ItemInfo* item = ItemData::instance()->find(id))
            out << "item " << id << " " << item->name << " " << item->color << " "
                << ItemData::instance()->composeSource(id) << "\n";
    for (const auto& [id, language] : LanguageData::instance()->languages())
        out << "language " << id << " " << language.language_name << "\n";
    for (int32_t exp : PlayerLevelUpData::instance()->experience()) out << "exp " << exp << "\n";
    // Rewards, hero rewards and serial rewards are numbered separately, so one id can give up to
    // three lines.
    for (int id = 0; id < 4; ++id) {
        if (const RewardInfo* r = RewardData::instance()->find(id))
            out << "reward " << id << " " << r->name << " " << r->num << "\n";
        if (const HeroRewardInfo* h = RewardData::instance()->findHeroReward(id))
            out << "hero reward " << id << " " << h->hero_type << " " << h->elite << "\n";
        if (const SerialRewardInfo* s = SerialRewardData::instance()->find(id))
            out << "serial " << id << " " << s->param1 << "\n";
    }
    for (const auto& [type, soldier] : SoldierData::instance()->soldiers())
        out << "soldier " << type << " " << soldier.name << " " << soldier.levelCount() << "\n";
    // Goods that belong to several classes are written once under each, which covers the class
    // lists as well as the records.
    for (int c = 0; c < StoreData::kClassCount; ++c)
        for (const ShopGoods* goods : StoreData::instance()->classGoods(c))
            out << "class " << c << " goods " << goods->id << " " << goods->name << "\n";
    return out.str();
}

// The tables of the fixture tree, registered in an order that is not the registry's.
template <class T>
void add(DataTableRegistry& registry, const char* name) {
    // The registration object is a temporary: its constructor enters the table, and the entry must
    // outlast it because the set is built from the registry later.
    DataTableRegistration<T>(name, registry);
}

TEST_F(ConfigSandbox, TheStaticTablesLoadInRegistryOrderAndReloadToTheSameContents) {
    // A registry of the test's own, so the set holds just the tables added here, whatever else the
    // program registers.
    DataTableRegistry registry;
    // The calls run in exactly the reverse of the expected order, so a set that kept the order of
    // registration would fail.
    add<StoreData>(registry, "StoreData");
    add<SoldierData>(registry, "SoldierData");
    add<SerialRewardData>(registry, "SerialRewardData");
    add<RewardData>(registry, "RewardData");
    add<PlayerLevelUpData>(registry, "PlayerLevelUpData");
    add<LanguageData>(registry, "LanguageData");
    add<ItemData>(registry, "ItemData");
    add<f_filter_data>(registry, "f_filter_data");
    add<EnterPrizeData>(registry, "EnterPrizeData");
    add<ContestRewardData>(registry, "ContestRewardData");
    add<BuildingData>(registry, "BuildingData");
    add<BuffData>(registry, "BuffData");
    add<AnimalData>(registry, "AnimalData");
    add<AchievementData>(registry, "AchievementData");

    DataTableSet tables;
    tables.build(registry);
    // The order goes by name without regard to case: f_filter_data stands between EnterPrizeData
    // and ItemData, where plain byte order would put it last. Comparing pointers also shows that
    // the set uses the instance() objects.
    const std::vector<f_data_base*> expectedOrder = {
        AchievementData::instance(),   AnimalData::instance(),        BuffData::instance(),
        BuildingData::instance(),      ContestRewardData::instance(), EnterPrizeData::instance(),
        f_filter_data::instance(),     ItemData::instance(),          LanguageData::instance(),
        PlayerLevelUpData::instance(), RewardData::instance(),        SerialRewardData::instance(),
        SoldierData::instance(),       StoreData::instance(),
    };
    EXPECT_EQ(tables.tables(), expectedOrder);

    // Must come before loadAll(), because the tables look for the language's files while they
    // load. Language 2 is the English one, hence the English names expected below.
    setLanguageDirectory(languageDirectoryOf(2));
    tables.loadAll();
    const std::string loaded = describeTables();
    // Guards the comparison after the reload, which two empty texts would pass as well. On failure
    // the whole text is printed.
    for (const char* englishText : {"building 10 Barracks 3", "soldier 0 Barbarian 2",
                                    "item 11 Ruby shard 2", "achievement 20 Builder 50"})
        EXPECT_NE(loaded.find(englishText), std::string::npos) << englishText << "\n" << loaded;

    tables.reloadAll();
    // Rows left over from the first load would appear twice in lists such as the words, days or
    // experience, so equal texts show that clearing was complete.
    EXPECT_EQ(describeTables(), loaded);
}

}  // namespace
