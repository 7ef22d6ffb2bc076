#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroData.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "tests/game/ui/StoreTest.h"
#include "tools/loopback/LoopbackAchievements.h"
#include "tools/loopback/LoopbackGameWorld.h"

// The store's goods of the hero, promotion, daily and shield cards. Category 2: a hero paid
// with 10 souls (item 701), one needing lobby 4 and a cleared instance, one needing player
// level 9 and an instance without record, one not for sale (text 2) with popup_notice, and one
// without hero data; category 4: the packs 12003 (channel 1) and 12009, 12010 of the other
// channels (12010 holds an item without a row); category 7: the month card 12001; category
// 8: the daily meat 12016 and two shields, 50001 priced in diamonds and 50002 in gold.
inline const char* const kCardsShopData = R"(<ShopData>
  <row id="12001" type="9" type_ex="300" cost="25" cost_type="3"/>
  <row id="12003" type="10" param1="201" param2="3" cost="6"/>
  <row id="12009" type="10" param1="201" param2="3" cost="6"/>
  <row id="12010" type="10" param1="999" param2="3" cost="6"/>
  <row id="12016" type="11" param1="5000" cost="20" cost_type="3"/>
  <row id="40007" type="2" type_ex="7" param4="701" param5="10" param6="3" cost_type="4"/>
  <row id="40008" type="2" type_ex="8" param1="2" param3="4" cost="500" cost_type="2"/>
  <row id="40009" type="2" type_ex="9" param1="2" param2="9" cost="500" cost_type="2"/>
  <row id="40010" type="2" type_ex="10" cost="1" cost_type="2"/>
  <row id="40077" type="2" type_ex="77" cost="1" cost_type="2"/>
  <row id="50001" type="3" param1="3600" param2="259200" cost="100" cost_type="3"/>
  <row id="50002" type="3" param1="7200" param2="86400" cost="300" cost_type="0"/>
</ShopData>)";
inline const char* const kCardsShopDataClient = R"(<ShopDataClient>
  <row id="12001" shop_class="128" btn_type="0" name="month"/>
  <row id="12003" shop_class="16" btn_type="4" name="p3"/>
  <row id="12009" shop_class="16" btn_type="4" name="p9"/>
  <row id="12010" shop_class="16" btn_type="4" name="p10"/>
  <row id="40007" shop_class="4" btn_type="2" name="h7"/>
  <row id="40008" shop_class="4" btn_type="2" name="h8"/>
  <row id="40009" shop_class="4" btn_type="2" name="h9"/>
  <row id="40010" shop_class="4" btn_type="2" name="h10" cannot_sell="2" popup_notice="1"/>
  <row id="40077" shop_class="4" btn_type="2" name="h77"/>
  <row id="12016" shop_class="256" btn_type="4" name="meat" pic_name="meat.png"/>
  <row id="50001" shop_class="256" btn_type="3" name="shield3d" desc="three days"/>
  <row id="50002" shop_class="256" btn_type="3" name="shield1d"/>
</ShopDataClient>)";

// The store on the card tables, with their heroes and items.
class StoreCardsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        resources.write("config/table/ShopData.xml", kCardsShopData);
        resources.write("config/ShopDataClient.xml", kCardsShopDataClient);
        resources.write("config/HeroClient.xml",
                        "<heroes><hero id='7' name='seven' pic_name='hero'/>"
                        "<hero id='8' name='eight' pic_name='hero'/>"
                        "<hero id='9' name='nine' pic_name='hero'/>"
                        "<hero id='10' name='ten' pic_name='hero'/></heroes>");
        resources.write("config/table/ItemInfo.xml",
                        "<ItemInfo><row id='201' quality='2'/><row id='701' quality='3'/>"
                        "</ItemInfo>");
        resources.write("config/ItemData.xml",
                        "<ItemData><row id='201' name='badge' color='2' item_type='2'/>"
                        "<row id='701' name='soul7' color='3' relation_id='7' item_type='2'/>"
                        "</ItemData>");
        StoreData::instance()->load();
        HeroData::instance()->load();
        ItemData::instance()->load();
        ItemManager::instance();  // takes the packs' deliveries, as from the program's start
    }
    void TearDown() override {
        HeroData::instance()->clear();
        ItemData::instance()->clear();
        for (int32_t item : {201, 701})
            if (const int32_t held = ItemManager::instance()->itemCount(item))
                ItemManager::instance()->removeItem(item, held);
        state->meatBoughtToday = 0;
        StoreTest::TearDown();
    }
    static void press(CoverButton* card) {
        card->getControl()->sendActionsForControlEvents(CCControlEventTouchUpInside);
    }
};

// The same with the game session connected to a loopback game server.
class StoreCardsAtTheServer : public StoreCardsTest {
protected:
    void SetUp() override {
        StoreCardsTest::SetUp();
        ASSERT_TRUE(world.ok());
        connectGameSession(world.port());
        ASSERT_TRUE(world.server().waitForClient(5000));
    }
    void TearDown() override {
        SimpleNetSession::instance()->close();
        StoreCardsTest::TearDown();
    }
    // Waits until the server has read count requests of the name.
    bool waitForRequests(const char* name, size_t count) {
        return frames->stepUntil(
            [&] { return world.server().requestsNamed(name).size() >= count; });
    }

    // The server's player: the goods achievement at 4 of its first 10.
    static LoopbackPlayerFile serverPlayer() {
        LoopbackPlayerFile player;
        player.achievements = {{kGoodsAchievement, 0, 4}};
        return player;
    }

    LoopbackGameWorld world{serverPlayer()};
};
