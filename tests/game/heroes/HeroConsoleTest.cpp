/*
 * Builds the small world in which the hero console and its information page are tested. SetUp
 * writes layouts, tables, strings and images into the resource sandbox, then creates the data
 * objects that load them, so a table has to be written before its loader runs. The two open
 * functions read a layout with the loaders of its custom node classes, hang the result under the
 * UI root and run one frame. Stage progress arrives as a server message through the dispatcher.
 * TearDown removes the nodes first, then the data objects, and leaves the shared string table and
 * user defaults empty for the next test.
 */
#include "tests/game/heroes/HeroConsoleTest.h"

#include "engine/nodes/CCLabelTTF.h"
#include "game/foundation/NetDispatcher.h"
#include "game/heroes/HeroInfoPanel.h"
#include "game/heroes/HeroItemPanel.h"
#include "game/heroes/HeroTip.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SlideControl.h"
#include "game/ui/SoulTip.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/heroes/HeroPanelLayouts.h"
#include "tools/loopback/LoopbackInstances.h"

namespace {

// Sequence 0 chains to itself and so repeats, while sequence 1 has no successor. The sprite near
// the end tells them apart: its opacity falls from 255 to 100 over the second of sequence 0 and
// stays at 255 in sequence 1. Names after "root" are bound to members of the enclosing custom
// node, so renaming one here leaves that member unbound.
const char* const kConsoleLayout = R"(
sequence 0 go 1.0 chain 0
sequence 1 stop 0.1
autoplay 0
node HeroConsoleLayer {
  size contentSize 100 100 1
  node SlideControl root mHeroSV { size contentSize 96 64 0 integerChoice direction 0 }
  node CCLabelBMFont root mTitle { position position -100 0 0 fntFile fntFile "fonts/box.fnt" }
  node CCLabelBMFont root mRechargeTime {
    position position -100 0 0 fntFile fntFile "fonts/box.fnt"
  }
  node CCNode root mItemPad {
    position position -100 0 0
    node SoulTip root mSoulTip {
      node CCSprite { integer tag 1000 }
      node CCSprite { integer tag 2000 }
    }
    node CCLabelTTF root mItemNum { }
  }
  node CoverButton root mCostBtn {
    position position -100 0 0
    node CCControlButton { integer tag 1000 controlCallback ccControl "onFunc" 1 32 }
    node CCNode {
      integer tag 2000
      node CCLabelBMFont root mChange { fntFile fntFile "fonts/box.fnt" }
      node CCLabelBMFont root mCost { fntFile fntFile "fonts/box.fnt" }
    }
  }
  node CoverButton root mGetBtn {
    position position -100 0 0
    node CCControlButton root mGetHeroBtn {
      integer tag 1000 controlCallback ccControl "onGetBtn" 1 32
      spriteFrame backgroundSpriteFrame|1 "" "layout/layoutpic/c_xs2.png"
    }
    node CCNode { integer tag 2000 }
  }
  node CCNode root mCloseBtn { }
  node CCLabelTTF root mSkillDesc { position position -100 0 0 }
  node SlideControl root mInfoPageSV {
    position position -200 0 0 size contentSize 40 20 0 integerChoice direction 0
  }
  node CCNode root mTurner { }
  node CCSprite {
    position position -100 0 0
    timeline 0 { animate byte opacity { key 0 1 255  key 1.0 1 100 } }
    timeline 1 { animate byte opacity { key 0 1 255  key 0.1 1 255 } }
  }
  node CCNode root mInfoPage { }
  node CCNode root mItemPage { }
}
)";

// A card of 20 x 20 points whose button reports to the console.
const char* const kCardLayout = R"(
node HeroTip {
  size contentSize 20 20 0
  node CCControlButton {
    integer tag 1000 size preferedSize 20 20 0 point anchorPoint 0 0
    controlCallback ccControl "onSel" 2 32
  }
  node CCNode {
    integer tag 2000
    node CCSprite root mIcon { }
    node CCSprite root mQtBG { }
    node CCNode root mElite { }
    node CCNode root mSel { }
    node CCLabelBMFont root mStar { fntFile fntFile "fonts/box.fnt" }
    node CCLabelTTF root mHeroGetNotice { }
    node CCNode root mChargeShow {
      node CCSprite root mEnergy1 { }
      node CCSprite root mEnergy2 { }
      node CCSprite root mEnergy3 { }
      node CCSprite root mEnergy4 { }
    }
  }
}
)";

// The label is bound with "owner", not "root": it goes to the object passed as owner when the box
// is read, not to the box itself.
const char* const kYellowBoxLayout = R"(
node YellowMsgbox {
  size contentSize 100 100 1
  node CCLabelTTF owner nNumNotice { }
}
)";

}  // namespace

// The base fixture comes first because it provides the sandbox, player, village and item and hero
// data used below.
void HeroConsoleTest::SetUp() {
    HeroScreensTest::SetUp();
    // The user defaults are a process-wide singleton, so values saved by an earlier test would
    // otherwise still be there.
    CCUserDefault::purgeSharedUserDefault();
    // The conditions sit in separate columns: param1 names a stage, param2 a lobby level, param3 a
    // sale restriction. Hero 105 asks for lobby level 5 and the lobby built below has 4, so it
    // starts one level short.
    resources.write("config/HeroClient.xml",
                    "<HeroClient><row id='101' name='Ranger' pic_name='a'/>"
                    "<row id='102' name='Knight' pic_name='b' param1='1'/>"
                    "<row id='103' name='Monk' pic_name='c'/>"
                    "<row id='104' name='Druid' pic_name='d' param3='2'/>"
                    "<row id='105' name='Giant' pic_name='e' param2='5'/>"
                    "<row id='14' name='Fourteen' pic_name='f'/>"
                    "<row id='51' name='Fiftyone' pic_name='g'/>"
                    "<row id='20' name='Twenty' pic_name='t'/></HeroClient>");
    // The three steps cover three forms of requirement: a real item with a count, item -1 with a
    // count of 1 that asks for no item, and a real item with a count of 0.
    resources.write("config/table/HeroUpstar.xml",
                    "<HeroUpstar><row id='101' item1='5001' num1='2' cost1='100' item2='-1' "
                    "num2='1' cost2='150' item3='5001' num3='0' cost3='170'/></HeroUpstar>");
    // Column 1 here is the step from quality 2, and column 2 the step from quality 3. HeroUplevel
    // below counts differently: its column 1 is the step from quality 1.
    resources.write("config/table/HeroUpElite.xml",
                    "<HeroUpElite><row id='101' item_id1='5201' num1='1' cost1='300' "
                    "item_id2='-1' num2='1' cost2='400'/></HeroUpElite>");
    // Rows 14 and 51 do name item 5101 in their second column. When a test finds no step from
    // quality 2 for these heroes, the cause is therefore not an empty table.
    resources.write("config/table/HeroUplevel.xml",
                    "<HeroUplevel><row id='101' yellow_num='5' item_id1='5101' num1='1' "
                    "cost1='200'/><row id='14' yellow_num='5' item_id2='5101' num2='1'/>"
                    "<row id='51' yellow_num='5' item_id2='5101' num2='1'/></HeroUplevel>");
    resources.write("config/table/hero_yellow_item.xml",
                    "<rows><row id='101' yellow_num='3' item_id1='5301' item_num1='2' "
                    "item_id2='5302' item_num2='3'/></rows>");
    // The rows form two series a thousand apart with different costs: level 1 costs 100 in row 1
    // and 150 in row 1001, level 5 costs 555 or 1555. A lookup in the wrong series shows up as a
    // wrong price.
    resources.write("config/table/hero_yellow_level.xml",
                    "<rows><row id='1' cost_type1='1' cost1='100' pro1='2500' cost_type2='3' "
                    "cost2='7' pro2='5000'/><row id='5' cost1='555'/>"
                    "<row id='1001' cost1='150' pro1='2500' cost2='8' pro2='5000'/>"
                    "<row id='1005' cost1='1555'/></rows>");
    // Every id listed here also has a row in ItemData below. Keep the two in step when adding an
    // item.
    resources.write("config/table/ItemInfo.xml",
                    "<ItemInfo><row id='5001'/><row id='5101'/><row id='5201'/>"
                    "<row id='5301'/><row id='5302'/><row id='5303' compose='5302' num='2'/>"
                    "<row id='8103'/><row id='8104'/><row id='8105'/><row id='8201'/>"
                    "</ItemInfo>");
    // relation_id ties an item to a hero: 8103, 8104, 8105 and 8201 belong to heroes 103, 104, 105
    // and 102. The materials use 90 to 95, which match no hero row, so they can't pass for a
    // hero's items. Item 8104 belongs to hero 104 here, but to hero 14 in the tests that use the
    // base fixture alone.
    resources.write("config/ItemData.xml",
                    "<ItemData><row id='5001' item_type='2' relation_id='90' color='1'/>"
                    "<row id='5101' item_type='2' relation_id='91' color='2'/>"
                    "<row id='5201' item_type='2' relation_id='92' color='3'/>"
                    "<row id='8103' item_type='2' relation_id='103' color='4'/>"
                    "<row id='8104' item_type='2' relation_id='104' color='4'/>"
                    "<row id='8105' item_type='2' relation_id='105' color='4'/>"
                    "<row id='8201' item_type='2' relation_id='102' color='4'/>"
                    "<row id='5301' item_type='1' relation_id='93' color='2'/>"
                    "<row id='5302' item_type='2' relation_id='94' color='3'/>"
                    "<row id='5303' item_type='2' relation_id='95' color='2'/></ItemData>");
    // Stage 1 is the one hero 102 asks for; setStageStars(1, 3) supplies the progress it needs.
    resources.write("config/table/instanceData.xml",
                    "<rows><row id='1' instance_group='1' title='Fortress'/></rows>");
    resources.write("config/table/InstanceGroupData.xml", "<rows><row id='1'/></rows>");
    // The index names the string files to load, so console.xml has to be listed here as well as
    // written.
    resources.write("config/string/_index.xml", "<files><file name='console'/></files>");
    // Skill texts exist for hero 101 alone. The information panel test relies on skill_103_name
    // being absent, since it expects the table's not-found text.
    resources.write("config/string/console.xml",
                    "<strings>"
                    "<string name='func_star' value='Star'/>"
                    "<string name='func_beyong' value='Beyond'/>"
                    "<string name='func_promote' value='Promote'/>"
                    "<string name='hero_console_page_text0' value='Hero'/>"
                    "<string name='hero_console_page_text1' value='Souls'/>"
                    "<string name='tongguan' value='Win %s first'/>"
                    "<string name='lobby_limit_buy_hero' value='Lobby %d first'/>"
                    "<string name='cannot_sell_text2' value='Not sold'/>"
                    "<string name='qt_title_1' value='Green'/>"
                    "<string name='qt_title_2' value='Blue'/>"
                    "<string name='qt_title_3' value='Purple'/>"
                    "<string name='level_short' value='Lv.'/>"
                    "<string name='skill_101_name' value='Volley'/>"
                    "<string name='skill_101_icon' value='volley.png'/>"
                    "<string name='skill_101_desc' value='Many arrows'/>"
                    "<string name='skill_101_1' value='Three arrows'/>"
                    "<string name='skill_101_2' value='Four arrows'/>"
                    "<string name='skill_101_3' value='Five arrows'/>"
                    "<string name='skill_101_4' value='Six arrows'/>"
                    "<string name='skill_notice_1' value='Rise to blue'/>"
                    "<string name='skill_notice_3' value='Rise to orange'/>"
                    "<string name='skill_notice_max' value='Top skill'/>"
                    "<string name='buff_notice_max' value='Top buff'/>"
                    "<string name='buff_rand_1' value='A buff at random'/>"
                    "<string name='none' value='None'/>"
                    "<string name='skill_frequency' value='Every %d hits'/>"
                    "<string name='add_yp_level' value='+%d%%'/>"
                    "</strings>");
    // The string table is shared by the whole process, so strings of an earlier test are dropped
    // before loading. If the load fails, the assertion leaves SetUp at once and the test body is
    // skipped; TearDown still runs, and resetting the empty optionals does nothing.
    StringTable::shared().clear();
    ASSERT_TRUE(StringTable::shared().load());
    // The base fixture's item and hero data are built anew so that they hold the tables written
    // above.
    itemData.reset();
    itemData.emplace();
    itemData->load();
    heroData.reset();
    heroData.emplace();
    heroData->load();
    // The console layout names this image as the background of mGetHeroBtn, so it has to exist
    // before the layout is read.
    writeImage("layout/layoutpic/c_xs2.png", 4, 4, kWhite);
    writeLayout(HeroConsoleLayer::kLayout, kConsoleLayout);
    writeLayout(HeroConsoleLayer::kCardLayout, kCardLayout);
    writeLayout(HeroConsoleLayer::kYellowBoxLayout, kYellowBoxLayout);
    writeLayout(HeroInfoPanel::kLayout, heroPanelLayouts::infoPage());
    writeLayout(HeroItemPanel::kLayout, heroPanelLayouts::itemPage());
    writeLayout(HeroItemPanel::kButtonLayout, heroPanelLayouts::itemButton());
    writeLayout("layout/interface/heroconsole_herogod.ccbi", heroPanelLayouts::starPanel());
    writeLayout("layout/interface/heroconsole_character.ccbi", heroPanelLayouts::qualityPanel());
    writeLayout("layout/interface/heroconsole_remove.ccbi", heroPanelLayouts::promotionPanel());
    writeLayout(HeroInfoPanel::kSkillLayout, heroPanelLayouts::skillPopup());
    writeLayout(HeroInfoPanel::kResetLayout, heroPanelLayouts::resetPopup());
    writeLayout(HeroInfoPanel::kArrowLayout, heroPanelLayouts::arrow());
    writeLayout("layout/interface/heroconsole_swell.ccbi", heroPanelLayouts::yellowPointPopup());
    writeLayout("layout/interface/yxxx_xg.ccbi", heroPanelLayouts::heroInfoPopup());
    writeImage("layout/layoutpic/yxt_lv1.png", 4, 4, kWhite);
    writeImage("layout/layoutpic/c_shujutiao_lvsetiao_fangge.png", 4, 4, kWhite);
    // Unit 505 hits for 2000000000, close below the largest signed 32-bit value, 2147483647. A
    // percentage added to such a figure goes past that limit, which the damage label test uses.
    resources.write("config/CombatUnitDataClient.xml",
                    "<units>"
                    "<unit id='501' type='2' hp_max='1000' attack_damage='122' "
                    "attack_interval='1000'/>"
                    "<unit id='502' type='2' hp_max='2000' attack_damage='200' "
                    "attack_interval='1000' mp_max='30' mp_regain='7'/>"
                    "<unit id='503' type='2' hp_max='2500' attack_damage='250' "
                    "attack_interval='1000' mp_max='30' mp_regain='10'/>"
                    "<unit id='504' type='2' hp_max='3000' attack_damage='300' "
                    "attack_interval='1000'/>"
                    "<unit id='505' type='2' hp_max='1000' attack_damage='2000000000' "
                    "attack_interval='1000'/>"
                    "</units>");
    // A row is found by type, level and elite together: hero 101 at level 2 gives unit 502, or 503
    // when elite is 1. Heroes 20 and 102 have a row for level 1 alone, so a higher form of them
    // has no unit.
    resources.write("config/HeroUnit.xml",
                    "<rows>"
                    "<row id='1' type='101' level='1' elite='0' unit_type_id='501'/>"
                    "<row id='2' type='101' level='2' elite='0' unit_type_id='502'/>"
                    "<row id='3' type='101' level='2' elite='1' unit_type_id='503'/>"
                    "<row id='4' type='101' level='3' elite='0' unit_type_id='504'/>"
                    "<row id='5' type='20' level='1' elite='0' unit_type_id='501'/>"
                    "<row id='6' type='101' level='4' elite='1' unit_type_id='503'/>"
                    "<row id='7' type='102' level='1' elite='0' unit_type_id='505'/>"
                    "</rows>");
    // The two descriptions differ on purpose: the information page is expected to show
    // common_desc1, "Lifts all by 5", and not the shorter common_desc.
    resources.write("config/BuffData.xml",
                    "<BuffData><row id='7' level='2' name='Aura' icon='aura.png' "
                    "common_desc='Lifts all' common_desc1='Lifts all by 5'/>"
                    "<row id='8' level='1' name='Ward' icon='ward.png' common_desc='Guards' "
                    "common_desc1='Guards a little'/></BuffData>");
    resources.write("config/table/hero_skill_reset.xml",
                    "<rows><row id='2' free_min='1' free_max='3' min='2' max='4' xisui='5' "
                    "diamond='40'/></rows>");
    units.emplace();
    units->load();
    buffs.emplace();
    buffs->load();
    resets.emplace();
    resets->load();
    // The lobby goes into slot 1 of the player's buildings. A test that needs another level
    // overwrites the same slot.
    s_building_info lobby;
    lobby.kind = PlayerState::kLobby;
    lobby.level = 4;
    player->buildings()[1] = lobby;
    clock.emplace();
    // The local clock is frozen at 12:00:00 and the server clock is then set to 14:59:30, so the
    // run time of a test doesn't shift a countdown. At step 1 of the recruit rule, 3630 seconds
    // are left from that moment.
    const tagDWORDTime local(2013, 5, 10, 12, 0, 0);
    clock->setLocalClock([local] { return local; });
    clock->set(tagDWORDTime(2013, 5, 10, 14, 59, 30));
    stock.emplace();
    // The stage table is created and loaded before the manager of stage progress, and TearDown
    // removes them the other way round.
    instanceData.emplace();
    instanceData->load();
    instances.emplace();
    guide.emplace();
}

// The nodes go while the data objects still exist, because a screen being cleaned up may still
// reach for them. The base fixture is torn down last, since it holds the village and the sandbox.
void HeroConsoleTest::TearDown() {
    village->uiRoot()->removeAllChildrenWithCleanup(true);
    resets.reset();
    buffs.reset();
    units.reset();
    guide.reset();
    instances.reset();
    instanceData.reset();
    stock.reset();
    clock.reset();
    StringTable::shared().clear();
    CCUserDefault::purgeSharedUserDefault();
    HeroScreensTest::TearDown();
}

// The loader list has to cover the custom classes named in kConsoleLayout. A root of another type,
// or a failed read, ends as null through the cast, which callers assert on.
HeroConsoleLayer* HeroConsoleTest::openConsole() {
    CCBAnimationManager* animations = nullptr;
    auto* console = dynamic_cast<HeroConsoleLayer*>(
        readWithLoaders({{"HeroConsoleLayer", HeroConsoleLayerLoader::loader()},
                         {"CoverButton", CoverButtonLoader::loader()},
                         {"SoulTip", SoulTipLoader::loader()},
                         {"SlideControl", SlideControlLoader::loader()}},
                        HeroConsoleLayer::kLayout, village->uiRoot(), 0, &animations));
    if (console == nullptr) return nullptr;
    // The tag is the hash of the class name, by which the console can be found among the children
    // of the root.
    village->uiRoot()->addChild(console, 2, static_cast<int>(hashName("HeroConsoleLayer")));
    // The animation manager comes out of the read, not out of the console, and is handed over
    // before the first frame so that the sequences can be run from then on.
    console->setClockAnimation(animations);
    frames->step();
    return console;
}

// The page is read without an owner and outside a console, so its own behaviour can be tested
// alone. With a failed read nothing is added and the caller gets null.
HeroInfoPanel* HeroConsoleTest::openInfoPage() {
    auto* page = dynamic_cast<HeroInfoPanel*>(
        readWithLoaders({{"HeroInfoPanel", HeroInfoPanelLoader::loader()},
                         {"CoverButton", CoverButtonLoader::loader()}},
                        HeroInfoPanel::kLayout, nullptr, 0));
    if (page) village->uiRoot()->addChild(page);
    frames->step();
    return page;
}

// The message is encoded by the loopback server's own function and sent through the dispatcher, so
// the progress takes the same way in as in play. It carries this one stage, and it has to be sent
// after SetUp has created the stage manager.
void HeroConsoleTest::setStageStars(int16_t stage, uint8_t stars) {
    LoopbackStage progress;
    progress.id = stage;
    progress.stars = stars;
    const Bytes message = instanceDataMessage({progress});
    NetDispatcher::instance()->dispatch(message.data(), static_cast<uint32_t>(message.size()), 0);
}
