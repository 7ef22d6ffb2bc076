#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/hashName.h"
#include "game/heroes/installHeroScreens.h"
#include "game/ui/VillageScene.h"
#include "tests/game/heroes/HeroPanelLayouts.h"
#include "tests/game/ui/UITest.h"

// The village as the popups see it: a scene whose UI root is a layer of its own.
class VillageStandIn : public CCScene, public VillageScene {
public:
    static VillageStandIn* create() {
        auto* scene = new VillageStandIn();
        scene->init();
        scene->m_root = CCLayer::create();
        scene->addChild(scene->m_root);
        scene->autorelease();
        return scene;
    }
    CCLayer* uiRoot() const override { return m_root; }

private:
    CCLayer* m_root = nullptr;
};

inline std::string popupLayout(const std::string& className) {
    return "node " + className + " {\n  size contentSize 100 100 1\n}\n";
}

// The texts of the notices posted while it lives, in order.
class NoticeLog {
public:
    NoticeLog() { GameEventBus::instance()->subscribe(NoticeTextEvent::kId, this, &NoticeLog::on); }
    ~NoticeLog() {
        GameEventBus::instance()->unsubscribe(NoticeTextEvent::kId, this, &NoticeLog::on);
    }
    NoticeLog(const NoticeLog&) = delete;
    NoticeLog& operator=(const NoticeLog&) = delete;
    void on(const GameEvent& event) {
        texts.push_back(static_cast<const NoticeTextEvent&>(event).key);
    }
    std::vector<std::string> texts;
};

// The village running, the item and hero tables of a few rows, fresh managers with the hero
// screens installed, the compose, get-item, item cell, arrow and bag-notice layouts and a
// bitmap font ("fonts/box.fnt").
// Items: 5001 a star item; 7001 and 7003 compose into 7002 and 7004 (7003 with a stuff); the
// spirits 8014 (of hero 14, colour 2, number 3, no replacement text) and 8020 (with one); the
// souls 8103 (locked), 8104 (of hero 14, colour 4), 8201 (relation 20, colour 3), 8300 (nothing
// composes into it) and 7002 (made from 7001).
class HeroScreensTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        village = VillageStandIn::create();
        director->replaceScene(village);
        frames->step();
        resources.write("config/table/ItemInfo.xml",
                        "<ItemInfo><row id='5001'/><row id='7001' compose='7002'/>"
                        "<row id='7002'/><row id='7003' compose='7004' stuff_id='7005'/>"
                        "<row id='7004'/><row id='7005'/>"
                        "<row id='8014' num='3'/><row id='8020'/><row id='8103'/><row id='8201'/>"
                        "<row id='8300'/><row id='8104'/></ItemInfo>");
        resources.write("config/ItemData.xml",
                        "<ItemData>"
                        "<row id='7002' item_type='2' relation_id='7' color='2'/>"
                        "<row id='8014' name='Spirit' item_type='1' relation_id='14' color='2' "
                        "common_desc='From raids' common_desc_replace=''/>"
                        "<row id='8020' name='Other' item_type='1' relation_id='5' color='1' "
                        "common_desc='From raids' common_desc_replace='From the shop'/>"
                        "<row id='8103' item_type='2' relation_id='14' color='3'/>"
                        "<row id='8201' item_type='2' relation_id='20' color='3'/>"
                        "<row id='8300' item_type='2' relation_id='7' color='1'/>"
                        "<row id='8104' item_type='2' relation_id='14' color='4'/>"
                        "</ItemData>");
        resources.write("config/HeroClient.xml", "<HeroClient><row id='101'/></HeroClient>");
        resources.write("config/table/HeroUpstar.xml",
                        "<HeroUpstar><row id='101' item1='5001' num1='1'/></HeroUpstar>");
        writeLayout("layout/interface/composeclew_01.ccbi", heroPanelLayouts::composeOne());
        writeLayout("layout/interface/composeclew_02.ccbi", heroPanelLayouts::composeTwo());
        writeLayout("layout/interface/composeclew_04.ccbi", heroPanelLayouts::itemConnector());
        writeLayout("layout/common/composeclew_btn.ccbi", heroPanelLayouts::itemCell());
        writeLayout("layout/common/jt_y.ccbi", "node CCSprite { }\n");
        writeLayout("layout/interface/lookres.ccbi", popupLayout("OpenBagNoticeLayer"));
        std::string font =
            "common lineHeight=8 base=8 scaleW=4 scaleH=8 pages=1\n"
            "page id=0 file=\"box.png\"\n";
        for (int c = 32; c < 127; ++c)
            font += "char id=" + std::to_string(c) +
                    " x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4 page=0\n";
        resources.write("fonts/box.fnt", font);
        writeImage("fonts/box.png", 4, 8, kWhite);
        itemData.emplace();
        itemData->load();
        heroData.emplace();
        heroData->load();
        player.emplace();
        items.emplace();
        heroes.emplace();
        guide.emplace();  // the hero screens give it their names
        installHeroScreens();
        notices.emplace();
    }

    void TearDown() override {
        notices.reset();
        guide.reset();
        heroes.reset();
        items.reset();
        player.reset();
        heroData.reset();
        itemData.reset();
        UITest::TearDown();
    }

    template <class T>
    T* popup(const char* className) const {
        return dynamic_cast<T*>(
            village->uiRoot()->getChildByTag(static_cast<int>(hashName(className))));
    }

    // Adds a king building (kind 23) of the level.
    void addKing(int16_t level) {
        s_building_info king;
        king.kind = PlayerState::kKing;
        king.level = level;
        player->buildings()[7] = king;
    }

    VillageStandIn* village = nullptr;
    std::optional<ItemData> itemData;
    std::optional<HeroData> heroData;
    std::optional<PlayerState> player;
    std::optional<ItemManager> items;
    std::optional<HeroManager> heroes;
    std::optional<InstructionSystem> guide;
    std::optional<NoticeLog> notices;
};
