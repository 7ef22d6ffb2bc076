#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "game/data/BuildingData.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StoreData.h"
#include "game/data/StringTable.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/openPopup.h"
#include "game/ui/openStore.h"
#include "tests/game/ui/StoreLayouts.h"
#include "tests/game/ui/UITest.h"

// Every event of one type posted while the recorder lives.
template <class E>
struct Posted {
    Posted() { GameEventBus::instance()->subscribe(E::kId, this, &Posted::on); }
    ~Posted() { GameEventBus::instance()->unsubscribe(E::kId, this, &Posted::on); }
    void on(const GameEvent& event) { list.push_back(static_cast<const E&>(event)); }
    std::vector<E> list;
};

// The store's goods of the sample kinds. Category 0: three diamond packs of the other
// channels, the shop-change chain 10006..10009 (nothing, meat, a hero, items) and the meat
// offer; category 1: a gold mine, an armory, a workshop, a row of an unknown kind and a row
// that is not a building; category 3: a barracks; category 5: a kind-102 ornament and two
// ground skins, the plain ground among them.
inline const char* const kShopData = R"(<ShopData>
  <row id="11001" type="4" type_ex="60" param1="0" cost="6"/>
  <row id="11002" type="4" type_ex="300" param1="10" cost="30"/>
  <row id="11003" type="4" type_ex="1000" param1="20" cost="98"/>
  <row id="10006" type="8" type_ex="2" param1="0" param2="0" param3="0" cost="1" cost_type="3"/>
  <row id="10007" type="8" type_ex="3" param1="500" param2="0" param3="100" cost="1" cost_type="3"/>
  <row id="10008" type="8" type_ex="4" param1="7" param2="0" param3="0" cost="1" cost_type="3"/>
  <row id="10009" type="8" type_ex="5" param1="502" param2="1" param3="0" param5="2" cost="1" cost_type="3"/>
  <row id="20002" type="6" type_ex="2" cost="100" cost_type="0"/>
  <row id="20009" type="6" type_ex="9" cost="200" cost_type="0"/>
  <row id="20011" type="6" type_ex="11" cost="0" cost_type="3"/>
  <row id="20077" type="6" type_ex="77" cost="1"/>
  <row id="20005" type="5" type_ex="2" cost="1"/>
  <row id="20010" type="6" type_ex="10" cost="300" cost_type="1"/>
  <row id="30001" type="6" type_ex="102" param1="0" param2="1" param3="1" cost="50"/>
  <row id="80001" type="0" param1="0" param2="1" param3="1" cost="10" cost_type="3"/>
  <row id="80002" type="0" param1="0" param2="1" param3="1" cost="0" cost_type="3"/>
</ShopData>)";
inline const char* const kShopDataClient = R"(<ShopDataClient>
  <row id="11001" shop_class="1" btn_type="0" name="pack60" is_show_effect="1"/>
  <row id="11002" shop_class="1" btn_type="0" name="pack300" is_show_effect="1"/>
  <row id="11003" shop_class="1" btn_type="0" name="pack1000" is_show_effect="1"/>
  <row id="10006" shop_class="1" btn_type="0" name="c6"/>
  <row id="10007" shop_class="1" btn_type="0" name="c7"/>
  <row id="10008" shop_class="1" btn_type="0" name="c8" replace_item="501"/>
  <row id="10009" shop_class="1" btn_type="0" name="c9"/>
  <row id="20002" shop_class="2" btn_type="1" name="gold"/>
  <row id="20009" shop_class="2" btn_type="1" name="armory"/>
  <row id="20011" shop_class="2" btn_type="1" name="workshop"/>
  <row id="20077" shop_class="2" btn_type="1" name="unknown"/>
  <row id="20005" shop_class="2" btn_type="1" name="other"/>
  <row id="20010" shop_class="8" btn_type="1" name="barracks"/>
  <row id="30001" shop_class="32" btn_type="1" name="flag" unit_id_offset="3"/>
  <row id="80001" shop_class="32" btn_type="5" name="snow"/>
  <row id="80002" shop_class="32" btn_type="5" name="plain"/>
</ShopDataClient>)";
// Kinds 1 (lobby), 2 (gold mine), 9 (armory), 10 (barracks), 11 (workshop), 102 (ornament).
inline const char* const kStoreBuildInfo = R"(<BuildInfo>
  <row id="101" type="1" max_reserve="1000"/><row id="102" type="1" max_reserve="1000"/>
  <row id="103" type="1" max_reserve="1000"/><row id="104" type="1" max_reserve="1000"/>
  <row id="105" type="1" max_reserve="1000"/>
  <row id="201" type="2"/><row id="901" type="9"/><row id="1001" type="10"/>
  <row id="1101" type="11"/><row id="10201" type="102"/>
</BuildInfo>)";
inline const char* const kStoreBuildUpLevel = R"(<BuildUpLevel>
  <row id="201" type="2" level="1" lobby_level="1" uplevel_time="60"/>
  <row id="901" type="9" level="1" lobby_level="2" uplevel_time="60"/>
  <row id="1001" type="10" level="1" lobby_level="1" uplevel_time="60"/>
  <row id="1101" type="11" level="1" operate_money_type="3" lobby_level="1" uplevel_time="0"/>
</BuildUpLevel>)";
// Lobby 1: one gold mine, one armory, one barracks, one workshop; lobby 2 the same; lobby 3:
// two gold mines, three workshops.
inline const char* const kStoreNumberLimits = R"(<BuildNumLimit>
  <row id="1" build_gold_ore="1" armory="1" barracks="1" workshop="1"/>
  <row id="2" build_gold_ore="1" armory="1" barracks="1" workshop="1"/>
  <row id="3" build_gold_ore="2" armory="1" barracks="1" workshop="3"/>
</BuildNumLimit>)";

// A store under the scene on the tables above, for a player at lobby level `lobby` with a
// session that is not connected. Every singleton it touches is emptied again afterwards.
class StoreTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        writeStoreLayouts([this](const std::string& path, const std::string& bytes) {
            resources.write(path, bytes);
        });
        resources.write("config/table/ShopData.xml", kShopData);
        resources.write("config/ShopDataClient.xml", kShopDataClient);
        resources.write("config/table/BuildInfo.xml", kStoreBuildInfo);
        resources.write("config/table/BuildUpLevel.xml", kStoreBuildUpLevel);
        resources.write("config/table/BuildNumLimit.xml", kStoreNumberLimits);
        StoreData::instance()->load();
        BuildingData::instance()->load();
        state = PlayerState::instance();
        state->record().setI32At(PlayerRecord::kShopId, -1);
        state->setLandGoodsId(0);
        setLobby(3);
        ResourceMgr::instance()->setMeat(0);
    }
    void TearDown() override {
        if (CCNode* store = findPopup("StoreLayer", scene)) store->removeFromParentAndCleanup(true);
        StoreData::instance()->clear();
        BuildingData::instance()->clear();
        HeroManager::instance()->reset();
        ResourceMgr::instance()->reset();
        state->reset();
        state->record() = PlayerRecord();
        state->buildableA = state->buildableB = 0;
        state->storeOfferMark = state->dayCardTaken = state->monthCardTaken = 0;
        state->monthCardUsedUp = 0;
        state->setMonthCardDays(0);
        state->setLandGoodsId(0);
        state->setLandBoughtAt(tagDWORDTime());
        AccountPlatform::instance()->purchaseFinished();
        AccountPlatform::instance()->clearOnceBought();
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        UITest::TearDown();
    }

    // The lobby (id 1) at the level.
    void setLobby(int level) { addBuilding(1, 1, level); }
    void addBuilding(uint32_t id, int16_t kind, int16_t level, int16_t variant = 0) {
        s_building_info& b = state->buildings()[id];
        b.id = id;
        b.kind = kind;
        b.level = level;
        b.variant = variant;
        if (kind == 1) state->lobbyId = static_cast<int32_t>(id);
    }
    // The store opened on the page and shown.
    StoreLayer* open(int page) {
        StoreLayer* store = openStore(scene);
        if (store) store->showPage(page);
        return store;
    }
    template <class Card>
    Card* card(StoreLayer* store, int32_t goods) {
        return dynamic_cast<Card*>(store->cardOf(goods));
    }
    static std::vector<int32_t> goodsShown(const StoreLayer* store) {
        std::vector<int32_t> ids;
        for (const auto& entry : store->cards()) ids.push_back(entry.first);
        return ids;
    }
    StoreLayer* openedStore() const {
        return dynamic_cast<StoreLayer*>(findPopup("StoreLayer", scene));
    }

    // The notice text of a string-table key.
    static std::string text(const char* key) { return StringTable::shared().get(key); }

    PlayerState* state = nullptr;
};
