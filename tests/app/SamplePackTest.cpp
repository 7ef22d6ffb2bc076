// The sample data pack as the game reads it: every layout with the loaders the game registers,
// the bitmap fonts against every text their labels may be given, every language of the
// language list with its tables and string tables, the language files beside their base files,
// the loopback player's store goods against the pack's store, and every object of the loopback
// player's village against the pack's unit tables and pictures.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/GameLoaderLibrary.h"
#include "tests/app/SampleRoadFaultLine.h"

#include "engine/CCDirector.h"
#include "engine/CCProtocols.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/http/CCHttpClient.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCBMFontConfiguration.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTextureCache.h"
#include "game/account/AccoutMenuLayer.h"
#include "game/account/BindAccountNode.h"
#include "game/account/ChangeNameLayer.h"
#include "game/account/GameSettingHelp.h"
#include "game/account/GameSettingLayer.h"
#include "game/account/GetBackByMobile.h"
#include "game/account/GetBackByMobileLayer.h"
#include "game/account/InBattleNoticeLayer.h"
#include "game/account/LanguageList.h"
#include "game/account/LanguageSettingLayer.h"
#include "game/account/LoginLayerForVietnam.h"
#include "game/account/ModifyPasswordNode.h"
#include "game/account/PopLoginLayer.h"
#include "game/account/RelocateLayer.h"
#include "game/account/SelectServerLayer.h"
#include "game/account/ServerBtn.h"
#include "game/account/ServerListLayer.h"
#include "game/account/SwitchAccountNode.h"
#include "game/account/SwitchWarningLayer.h"
#include "game/account/SynchronizationLayer.h"
#include "game/account/ZVBindAccountLayer.h"
#include "game/account/ZVLoginLayer.h"
#include "game/battle/BattleHeroBtn.h"
#include "game/battle/BattleHeroLayer.h"
#include "game/battle/BattleRecordLayer.h"
#include "game/battle/BattleResultLayer.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/BattleZeroLayer.h"
#include "game/battle/ChooseHeroLayer.h"
#include "game/battle/ContestMatchBtn.h"
#include "game/battle/ContestMatchPrize.h"
#include "game/battle/DelRecordMsgbox.h"
#include "game/battle/DispatchBtn.h"
#include "game/battle/FullMsgbox.h"
#include "game/battle/HeroBtn.h"
#include "game/battle/HeroElement.h"
#include "game/battle/HeroLoopItem.h"
#include "game/battle/HeroShortcut.h"
#include "game/battle/InstChapterNode.h"
#include "game/battle/InstEntranceNode.h"
#include "game/battle/InstGroupAward.h"
#include "game/battle/RecordPlayerLayer.h"
#include "game/battle/RecordSlot.h"
#include "game/battle/RefreshMatchNotice.h"
#include "game/battle/RefreshRouShanNotice.h"
#include "game/battle/SoldierIcon.h"
#include "game/battle/StoreHouseLayer.h"
#include "game/battle/TranscriptPrompt.h"
#include "game/battle/sharedBattleHub.h"
#include "game/buildings/AltarInfoLayer.h"
#include "game/buildings/AnimalInfoLayer.h"
#include "game/buildings/BarrackInfoLayer.h"
#include "game/buildings/BarrackInfoSoldierBtn.h"
#include "game/buildings/BuildPicture.h"
#include "game/buildings/CancelUpgradeMsgbox.h"
#include "game/buildings/FrozenThroneInfoLayer.h"
#include "game/buildings/GoldMineInfoLayer.h"
#include "game/buildings/HeroCampInfoLayer.h"
#include "game/buildings/LobbyInfoLayer.h"
#include "game/buildings/LobbyUpgradeLayer.h"
#include "game/buildings/LobbyUpgradeSuccessLayer.h"
#include "game/buildings/OrnamentFontBtn.h"
#include "game/buildings/OrnamentGoodsSelect.h"
#include "game/buildings/ResearchLabInfoLayer.h"
#include "game/buildings/SellOrnamentBuilding.h"
#include "game/buildings/SentryInfoLayer.h"
#include "game/buildings/SoldierCampInfoLayer.h"
#include "game/buildings/SoldierHead.h"
#include "game/buildings/SoldierInfoLayer.h"
#include "game/buildings/SoldierUpBtn.h"
#include "game/buildings/SoldierUpInfoLayer.h"
#include "game/buildings/SoldierUpgradeLayer.h"
#include "game/buildings/TowerInfoLayer.h"
#include "game/data/BuildingData.h"
#include "game/data/CombatUnitData.h"
#include "game/data/Config.h"
#include "game/data/GroundItemData.h"
#include "game/data/HeroData.h"
#include "game/data/InstanceManager.h"
#include "game/data/ItemManager.h"
#include "game/data/LanguageDirectory.h"
#include "game/data/LanguageSetting.h"
#include "game/data/OrnamentData.h"
#include "game/data/SoldierData.h"
#include "game/data/StoreData.h"
#include "game/data/StringTable.h"
#include "game/data/TableRow.h"
#include "game/data/TexturePackIndex.h"
#include "game/foundation/ClientStateRegistry.h"
#include "game/foundation/DataTableSet.h"
#include "game/foundation/IFS.h"
#include "game/foundation/f_std_fs.h"
#include "game/foundation/f_xml_load.h"
#include "game/guide/GuideLayerOne.h"
#include "game/guide/GuideLayerTwo.h"
#include "game/guide/InstructionLayer.h"
#include "game/heroes/BYHeroBtn.h"
#include "game/heroes/BeyondGodLayer.h"
#include "game/heroes/BeyondGodMainLayer.h"
#include "game/heroes/ConvertOneLayer.h"
#include "game/heroes/ConvertTwoLayer.h"
#include "game/heroes/GetItemConnectorLayer.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/HeroInfoLayer.h"
#include "game/heroes/HeroInfoPanel.h"
#include "game/heroes/HeroItemPanel.h"
#include "game/heroes/HeroTip.h"
#include "game/heroes/HeroUpGodLayer.h"
#include "game/heroes/HeroUpQuanlityLayer.h"
#include "game/heroes/HeroUpStarLayer.h"
#include "game/heroes/HeroUpStarMainLayer.h"
#include "game/heroes/HeroUpgradeEffectNode.h"
#include "game/heroes/HeroUpgradeStarLayer.h"
#include "game/heroes/ItemHeroSpiritLayer.h"
#include "game/heroes/ItemIcon.h"
#include "game/heroes/OpenBagNoticeLayer.h"
#include "game/heroes/PromoteLayer.h"
#include "game/heroes/ResetSkillInfoLayer.h"
#include "game/heroes/ResetSkillLayer.h"
#include "game/heroes/SkillInfoLayer.h"
#include "game/heroes/UpHeroBtn.h"
#include "game/heroes/YellowPointLayer.h"
#include "game/sim/cc_game.h"
#include "game/social/AchieveHortationBtn.h"
#include "game/social/AchieveHortationLayer.h"
#include "game/social/AchievementLayer.h"
#include "game/social/AchvItem.h"
#include "game/social/AddFriendButton.h"
#include "game/social/AddFriendLayer.h"
#include "game/social/ChatMenuLayer.h"
#include "game/social/EnterPrizeLayer.h"
#include "game/social/FreindChatLayer.h"
#include "game/social/FriendButton.h"
#include "game/social/FriendChatText.h"
#include "game/social/FriendGroupButton.h"
#include "game/social/FriendInfoButton.h"
#include "game/social/FriendMenuLayer.h"
#include "game/social/GainHeroLayer.h"
#include "game/social/GainItemLayer.h"
#include "game/social/GetGiftBagLayer.h"
#include "game/social/GiftBagLayer.h"
#include "game/social/GoodLuckPrizeLayer.h"
#include "game/social/GoodLuckPrizeNotice.h"
#include "game/social/NewFriendButton.h"
#include "game/social/NewFriendLayer.h"
#include "game/social/ScoreRanking.h"
#include "game/social/ScoreRankingRecord.h"
#include "game/social/SocialMainLayer.h"
#include "game/social/world_chat_text.h"
#include "game/store/GambleCard.h"
#include "game/store/GambleEffectNodeOne.h"
#include "game/store/GambleEffectNodeTen.h"
#include "game/store/GambleLayer.h"
#include "game/store/GambleMsgbox.h"
#include "game/store/NewGambleLayer.h"
#include "game/store/OpenTreasureLayer.h"
#include "game/store/RefusalBattleNotice.h"
#include "game/store/ResGambleEffectNode.h"
#include "game/store/ResGambleLayer.h"
#include "game/store/RewardIcon.h"
#include "game/ui/BubbleLayer.h"
#include "game/ui/CallboardLayer.h"
#include "game/ui/CenterNoticeLayer.h"
#include "game/ui/CloudMaskLayer.h"
#include "game/ui/CommonMsgbox.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/ui/ConfirmLayer.h"
#include "game/ui/ConsGoodsButton.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ExchangeMeatMsgBox.h"
#include "game/ui/ExchangeMsgbox.h"
#include "game/ui/FinishNowLayer.h"
#include "game/ui/GainSoulProbability.h"
#include "game/ui/GroundSkinGoodsBtn.h"
#include "game/ui/HeroDefenceBtn.h"
#include "game/ui/HeroHeadPic.h"
#include "game/ui/HeroReviveLayer.h"
#include "game/ui/HeroSkillOneLayer.h"
#include "game/ui/HeroSkillTwoLayer.h"
#include "game/ui/HeroStoreButton.h"
#include "game/ui/InputLayer.h"
#include "game/ui/ItemButton.h"
#include "game/ui/ItemNoticeLayer.h"
#include "game/ui/ModuleNoticeLayer.h"
#include "game/ui/PopLayer.h"
#include "game/ui/PopMenu.h"
#include "game/ui/PromotionGoodsButton.h"
#include "game/ui/RefusalBattle.h"
#include "game/ui/ResourceStoreButton.h"
#include "game/ui/ScreenMutexLayer.h"
#include "game/ui/ScrollTextBox.h"
#include "game/ui/ScrollTextFrame.h"
#include "game/ui/SlideControl.h"
#include "game/ui/SmallHeroHead.h"
#include "game/ui/SocialCueBox.h"
#include "game/ui/SoldierBtn.h"
#include "game/ui/SoulTip.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/StoreRewardBtn.h"
#include "game/ui/TouchesSwallower.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/WebBrowserLayer.h"
#include "game/ui/YellowMsgbox.h"
#include "game/ui/hero_revive_energy.h"
#include "game/village/BuildingMenuLayer.h"
#include "game/village/CreationTips.h"
#include "game/village/RemoteInfoLayer.h"
#include "game/village/SelectHeroLayer.h"
#include "game/village/VisitZeroLayer.h"
#include "game/village/ZeroLayer.h"
#include "game/world/UnitSprite.h"
#include "game/world/UnitSpriteEntryLoader.h"
#include "game/world/endsWith.h"
#include "game/world/hasPrefix.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/NumberCaptions.h"
#include "tests/support/RgbaImage.h"
#include "tests/support/ViewTest.h"
#include "tools/ccb_writer/LayoutText.h"
#include "tools/loopback/LoopbackPlayerFile.h"

namespace {

namespace fs = std::filesystem;

// Log lines of a layout, table or string file that the game could not read as written.
const std::regex kFaultLine(
    "cannot|failed|passed over|no corresponding|Unexpected property|Damaged|not found|WARNING|"
    "duplicate",
    std::regex::icase);

std::vector<std::string> faultLines(const std::string& log) {
    return logLinesMatching(log, kFaultLine);
}

// The pack's files under a folder, as paths relative to the pack's root.
std::vector<std::string> packFiles(const std::string& folder, const std::string& suffix) {
    const fs::path root = fs::path(SAMPLE_PACK_DIR) / "data";
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const std::string path = fs::relative(entry.path(), root).string();
        if (entry.is_regular_file() && path.size() > suffix.size() &&
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            found.push_back(path);
    }
    return found;
}

// A text some label of the pack may be given, and the file it comes from.
struct PackText {
    std::string source;
    std::string text;
};

// The attribute values and element texts of an XML element and its descendants.
void addXmlTexts(const TiXmlNode* node, const std::string& source, std::vector<PackText>& out) {
    for (; node; node = node->NextSibling()) {
        if (const TiXmlElement* element = node->ToElement()) {
            for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
                out.push_back({source, a->Value()});
            addXmlTexts(element->FirstChild(), source, out);
        } else if (const TiXmlText* text = node->ToText()) {
            out.push_back({source, text->Value()});
        }
    }
}

// The bitmap-font labels under a node, with the layout they come from.
void addBitmapLabels(CCNode* node, const std::string& layout,
                     std::vector<std::pair<CCLabelBMFont*, std::string>>& out) {
    if (auto* label = dynamic_cast<CCLabelBMFont*>(node)) out.emplace_back(label, layout);
    if (CCArray* children = node->getChildren())
        for (unsigned int i = 0; i < children->count(); ++i)
            addBitmapLabels(static_cast<CCNode*>(children->objectAtIndex(i)), layout, out);
}

// Every value of a layout's node and its descendants, properties and keyframes alike, with the
// property's type.
void forEachLayoutValue(const ccbwriter::Node& node,
                        const std::function<void(int, const ccbwriter::Value&)>& visit) {
    for (const auto* properties : {&node.properties, &node.extraProperties})
        for (const ccbwriter::Property& property : *properties)
            visit(property.type, property.value);
    for (const ccbwriter::Timeline& timeline : node.timelines)
        for (const ccbwriter::AnimatedProperty& property : timeline.properties)
            for (const ccbwriter::Keyframe& key : property.keyframes)
                visit(property.type, key.value);
    for (const ccbwriter::Node& child : node.children) forEachLayoutValue(child, visit);
}

class SamplePack : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        fs::copy(SAMPLE_PACK_DIR "/data", fs::path(sandbox.bundle().path()) / "data",
                 fs::copy_options::recursive);
        // Nothing answers the server choice's list download.
        sandbox.bundle().write("data/config/client.xml",
                               "<client><option name=\"client_version\" value=\"0.6.0.5\"/>"
                               "<option name=\"update_server\" value=\"127.0.0.1:1\"/></client>");
        CCFileUtils::sharedFileUtils()->setResourceDirectory("data");
        setDefaultFileSystem(f_std_fs::instance());
    }
    void TearDown() override {
        setLanguageDirectory(std::nullopt);
        // The server choice's download polls this test's director.
        CCHttpClient::destroyInstance();
        // The caches outlive the test's GL context: no test may find another's textures.
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
        CCLabelBMFont::purgeCachedData();
        ViewTest::TearDown();
    }

    FileSandbox sandbox;
};

// Every layout of the pack is read by a reader with the engine's loaders and every loader the
// game registers, each layout where the game reads it; none names a class or property the
// reader does not know, and each custom root finds the members it binds.
TEST_F(SamplePack, EveryLayoutReadsWithTheLoadersTheGameRegisters) {
    const std::vector<std::string> layouts = packFiles("", ".ccbi");
    ASSERT_FALSE(layouts.empty());
    for (const std::string& layout : layouts) {
        auto* reader = new CCBReader(gameLoaderLibrary());
        testing::internal::CaptureStdout();
        CCNode* root = reader->readNodeGraphFromFile(layout.c_str());
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(root, nullptr) << layout << "\n" << log;
        EXPECT_EQ(faultLines(log), std::vector<std::string>()) << layout;
        // As the game removes a layout it shows: its timelines' actions stop.
        if (root) root->cleanup();
        reader->release();
    }
    // The main HUD's load keeps the battle hub and record list for the next HUD, and its
    // layout's atlas frames stay cached without their atlas.
    releaseSharedBattleHub();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
    EXPECT_TRUE(sandbox.alerts().empty()) << sandbox.alerts().front().message;
}

// The boxes that the battle hub, the building menu and the hero screens open, the resource
// shortage boxes, the first-hero choice, the signature page's hero head, the soul effects of
// the hub and the attack HUD, the village's cheer effects and what combat leaves on the map
// (graves, rubble, a fallen hero's flying soul, the treasure god's chest) are in the pack, each
// read as what the game opens it as: a box of its class (whose load stops when a member it
// binds is missing) with the members it shows, an effect with its picture.
TEST_F(SamplePack, TheBoxesAndSoulEffectsOfTheBattleBuildingAndHeroScreensAreInThePack) {
    using Check = bool (*)(CCNode*);
    const auto effect = [](CCNode* root) {
        CCArray* children = root->getChildren();
        return children && children->count() > 0 &&
               dynamic_cast<CCSprite*>(children->objectAtIndex(0)) != nullptr;
    };
    const struct {
        const char* layout;
        Check check;
    } cases[] = {
        {"layout/interface/jrfb.ccbi",
         [](CCNode* root) { return dynamic_cast<TranscriptPrompt*>(root) != nullptr; }},
        {"layout/interface/hyg.ccbi",
         [](CCNode* root) { return dynamic_cast<RefreshMatchNotice*>(root) != nullptr; }},
        {"layout/interface/unsealrefurbish.ccbi",
         [](CCNode* root) { return dynamic_cast<RefreshRouShanNotice*>(root) != nullptr; }},
        {"layout/interface/klbz.ccbi",
         [](CCNode* root) { return dynamic_cast<FinishNowLayer*>(root) != nullptr; }},
        {"layout/interface/klbz_01.ccbi",
         [](CCNode* root) { return dynamic_cast<cooly_not_enough*>(root) != nullptr; }},
        {"layout/interface/lookres.ccbi",
         [](CCNode* root) { return dynamic_cast<OpenBagNoticeLayer*>(root) != nullptr; }},
        {"layout/interface/composeclew_03.ccbi",
         [](CCNode* root) {
             auto* hint = dynamic_cast<ItemHeroSpiritLayer*>(root);
             return hint && hint->itemPad() && hint->searchNode() && hint->drawPrizeNode() &&
                    hint->titleLabel() && hint->noticeLabel() && hint->searchLabel();
         }},
        {"layout/interface/hero.ccbi",
         [](CCNode* root) {
             auto* choice = dynamic_cast<SelectHeroLayer*>(root);
             return choice && choice->jsButton() && choice->dkButton();
         }},
        {"layout/interface/zybz.ccbi",
         [](CCNode* root) {
             auto* box = dynamic_cast<ExchangeMsgbox*>(root);
             return box && box->needLabel() && box->costLabel() && box->costTypeIcon() &&
                    box->okButton();
         }},
        {"layout/interface/reslack.ccbi",
         [](CCNode* root) {
             auto* box = dynamic_cast<ExchangeMeatMsgBox*>(root);
             return box && box->needLabel() && box->searchButton() && box->hillButton() &&
                    box->bottomNoticeLabel() && box->hillCaption() && box->searchCaption();
         }},
        {"layout/common/intercalqte_btn.ccbi",
         [](CCNode* root) {
             auto* head = dynamic_cast<HeroHeadPic*>(root);
             return head && head->icon() && head->qualityFrame() && head->eliteMark() &&
                    head->starLabel() && head->selectionMark() && head->button();
         }},
        {"layout/interface/eff_heart_model.ccbi", effect},
        {"layout/interface/eff_weapons_model.ccbi", effect},
        {"sprit/building/mb_01_b.ccbi", effect},
        {"sprit/building/mb_02_b.ccbi", effect},
        {"sprit/building/rsfx_01_b.ccbi", effect},
        {"sprit/building/fx_02_b.ccbi", effect},
        {"sprit/building/fx_03_b.ccbi", effect},
        {"sprit/building/fx_04_b.ccbi", effect},
        {"sprit/building/fx_05_b.ccbi", effect},
        {"sprit/building/fx_06_b.ccbi", effect},
        {"eff/eff_herosoul_ui.ccbi",
         [](CCNode* root) { return dynamic_cast<CCSprite*>(root->getChildByTag(1)) != nullptr; }},
        {"eff/eff_herosoul_1.ccbi", effect},
        {"eff/eff_herosoul_2.ccbi", effect},
        {"eff/eff_herosoul_3.ccbi", effect},
        {"eff/eff_herosoul_4.ccbi", effect},
        {"eff/eff_bz_open.ccbi", effect},
        {"layout/interface/eff_icon_bluesoul.ccbi", effect},
        {"layout/interface/eff_icon_pureplesoul.ccbi", effect},
        {"layout/interface/eff_icon_bluesoul_boom.ccbi", effect},
        {"layout/interface/eff_icon_pureplesoul_boom.ccbi", effect},
    };
    for (const auto& c : cases) {
        auto* reader = new CCBReader(gameLoaderLibrary());
        testing::internal::CaptureStdout();
        CCNode* root = reader->readNodeGraphFromFile(c.layout);
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_NE(root, nullptr) << c.layout << "\n" << log;
        EXPECT_TRUE(c.check(root)) << c.layout;
        EXPECT_EQ(faultLines(log), std::vector<std::string>()) << c.layout;
        root->cleanup();
        reader->release();
    }
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
}

// The start-up's frame lists load with their atlases, and the bitmap fonts with theirs; a frame
// of the PVR atlas (premultiplied) draws in its colour: the gold icon's middle, #e9c46a at its
// own height's shade.
TEST_F(SamplePack, TheAtlasesAndFontsLoadAndDrawTheirFrames) {
    testing::internal::CaptureStdout();
    registerTexturePacks();
    for (const std::string& font : packFiles("", ".fnt"))
        EXPECT_NE(CCLabelBMFont::create("Village 0123", font.c_str()), nullptr) << font;
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(faultLines(log), std::vector<std::string>()) << log;
    CCSprite* icon = CCSprite::createWithSpriteFrameName("c_icon_gold.png");
    ASSERT_NE(icon, nullptr);
    CCScene* scene = CCScene::create();
    icon->setPosition(CCPoint(kWidth / 2, kHeight / 2));
    scene->addChild(icon);
    director->runWithScene(scene);
    director->drawScene();
    EXPECT_TRUE(RgbaNear(gl.readPixel(kWidth / 2, kHeight / 2), {233, 196, 106, 255}, 3));
}

// Every bitmap font that a layout's label draws with holds every character that label can be
// given: its layout's text, and any text of the tables and string tables of every language,
// which the game sets into such labels (the names of buildings, ground items and chests over
// the name plate, its level line, strings). Every font of the pack holds the printable ASCII,
// for what the game writes itself: numbers, "Level 3", "1d 2h".
TEST_F(SamplePack, EveryBitmapFontHoldsEveryCharacterItsLabelsAreGiven) {
    // The layouts are read as at start-up, before the tables and a session: the tables and the
    // client state that a road test of this program left behind would fill the hub's chapters
    // and the panels' heroes with texts of a string table this test does not load.
    for (f_data_base* table : DataTableSet::instance()->tables()) table->clear();
    ClientStateRegistry::instance()->resetAll();
    releaseSharedBattleHub();
    std::vector<PackText> texts;
    std::set<std::string> labelFonts;
    for (const std::string& layout : packFiles("", ".ccbi")) {
        auto* reader = new CCBReader(gameLoaderLibrary());
        testing::internal::CaptureStdout();
        CCNode* root = reader->readNodeGraphFromFile(layout.c_str());
        testing::internal::GetCapturedStdout();
        if (root) {
            std::vector<std::pair<CCLabelBMFont*, std::string>> labels;
            addBitmapLabels(root, layout, labels);
            for (const auto& [label, from] : labels) {
                labelFonts.insert(label->getFntFile());
                texts.push_back({from, label->getString()});
            }
            root->cleanup();
        }
        reader->release();
    }
    releaseSharedBattleHub();
    EXPECT_EQ(labelFonts.count("fonts/title.fnt"), 1u) << "the name plate's font";
    for (const char* folder : {"config", "local"})
        for (const std::string& file : packFiles(folder, ".xml")) {
            TiXmlDocument document;
            ASSERT_TRUE(
                f_xml_load(document, *f_std_fs::instance(), file.c_str(), TIXML_ENCODING_UTF8))
                << file;
            addXmlTexts(document.RootElement(), file, texts);
        }

    for (const std::string& font : labelFonts) {
        const CCBMFontConfiguration* configuration =
            CCBMFontConfiguration::loadCached(font.c_str());
        ASSERT_NE(configuration, nullptr) << font;
        std::map<std::string, std::vector<std::string>> lacking;  // texts by file
        for (const PackText& text : texts)
            for (char16_t code : CCLabelBMFont::decodeUTF8(text.text))
                if (code != u'\n' && !configuration->glyph(code)) {
                    lacking[text.source].push_back(text.text);
                    break;
                }
        for (const auto& [source, shown] : lacking)
            ADD_FAILURE() << font << " cannot draw " << shown.size() << " texts of " << source
                          << ", the first \"" << shown.front() << "\"";
    }
    for (const std::string& font : packFiles("", ".fnt")) {
        const CCBMFontConfiguration* configuration =
            CCBMFontConfiguration::loadCached(font.c_str());
        ASSERT_NE(configuration, nullptr) << font;
        for (uint32_t code = 0x20; code <= 0x7E; ++code)
            EXPECT_NE(configuration->glyph(code), nullptr) << font << " lacks " << code;
    }
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
    EXPECT_TRUE(sandbox.alerts().empty()) << sandbox.alerts().front().message;
}

// The notices that the client state, the hero manager, the bag and its item buttons post by
// their keys: each language must carry them, or the player reads a key in place of a text.
const char* const kClientStateNotices[] = {
    "gold_not_enough",
    "lumber_not_enough",
    "diam_not_enough",
    "build_res_gold_storage_not_enough",
    "build_res_wood_storage_not_enough",
    "build_res_lobby_storage_not_enough",
    "check_your_email",
    "hero_upgrading",
    "hero_notice_altar",
    "quanlity_notice2",
    "quanlity_notice3",
    "quanlity_notice4",
    "quanlity_notice_max",
    "hero_reach_top",
    "hero_add_point_succ",
    "hero_add_point_failed",
    "reset_skill_error",
    "item_soul_max",
    "item_btn_not_open_notice",
    "need_ft",
};

// The texts the screens read by a key of their own (no table row names them): the dispatch
// refusals, the friends' answers, the meat box's advice and the build's channel caption of the
// battle search.
const char* const kScreenTexts[] = {
    "camp_cost_out",
    "money_cost_out",
    "disagree_friend_apply_string",
    "you_have_be_delete",
    "bottom_notice_change_meat_min",
    "bottom_notice_change_meat_min_replace",
    "bottom_notice_change_meat_max",
    "bottom_notice_change_meat_max_replace",
};

// Each language of the language list reads every table and string table without a fault: no
// row passed over, no key given twice, no file missing; the client state's notices and the
// screens' own texts are there, and the battle search's caption of the build's channel.
TEST_F(SamplePack, EveryListedLanguageReadsItsTablesAndStrings) {
    Config list;
    std::vector<std::string> languages;
    ASSERT_TRUE(list.loadXml("config/LanguageListClient.xml", "id", &languages));
    ASSERT_GE(languages.size(), 2u);
    buildDataTables();
    for (const std::string& language : languages) {
        CCUserDefault::sharedUserDefault()->setIntegerForKey(LanguageSetting::kLanguageIdKey,
                                                             std::stoi(language));
        testing::internal::CaptureStdout();
        EXPECT_EQ(LanguageSetting::load(), std::stoi(language));
        DataTableSet::instance()->reloadAll();
        // As the game's language switch does: the bag and the campaign keep rows of the tables
        // the reload replaced, and a later test's screens read them.
        ItemManager::instance()->refreshRows();
        InstanceManager::instance()->refreshRows();
        StringTable::shared().clear();
        const bool strings = StringTable::shared().load();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(strings) << "language " << language;
        EXPECT_EQ(faultLines(log), std::vector<std::string>()) << "language " << language;
        // Texts the social cues show as the server's answers and the chat's pace ask for them.
        for (const char* key : {"notice", "disagree_friend_apply_string", "you_have_be_delete",
                                "world_chat_time_limit"})
            EXPECT_NE(StringTable::shared().find(key), nullptr) << language << " " << key;
        for (const char* key : kClientStateNotices)
            EXPECT_NE(StringTable::shared().find(key), nullptr) << key << ", language " << language;
        for (const char* key : kScreenTexts)
            EXPECT_NE(StringTable::shared().find(key), nullptr) << key << ", language " << language;
        EXPECT_NE(UIHelpers::channelText("battle_search_battle_btn", -1), "")
            << "language " << language;
    }
    EXPECT_TRUE(sandbox.alerts().empty()) << sandbox.alerts().front().message;
}

// A language file is read only as the override of its base file: each has one.
TEST_F(SamplePack, EveryLanguageFileHasItsBaseFile) {
    const fs::path root = fs::path(SAMPLE_PACK_DIR) / "data";
    for (const std::string& file : packFiles("local", ".xml")) {
        // local/<language>/<path>
        const fs::path relative(file);
        fs::path base;
        int part = 0;
        for (const fs::path& piece : relative)
            if (part++ >= 2) base /= piece;
        EXPECT_TRUE(fs::exists(root / base)) << file << " has no base file " << base;
    }
}

// A language's string file replaces its base file whole, so it carries every key of the base:
// a key it lacks is shown to that language's players as the bare key.
TEST_F(SamplePack, EveryLanguageCarriesEveryStringOfItsBase) {
    const auto keysOf = [](const fs::path& file) {
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        static const std::regex row("<string name=\"([^\"]*)\"");
        std::set<std::string> keys;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), row);
             it != std::sregex_iterator(); ++it)
            keys.insert((*it)[1]);
        return keys;
    };
    const fs::path source(DATA_SOURCE_DIR);
    for (const auto& language : fs::directory_iterator(source / "local")) {
        for (const auto& base : fs::directory_iterator(source / "config/string")) {
            if (base.path().filename() == "_index.xml") continue;
            const fs::path translated = language.path() / "config/string" / base.path().filename();
            ASSERT_TRUE(fs::exists(translated)) << translated;
            const std::set<std::string> have = keysOf(translated);
            for (const std::string& key : keysOf(base.path()))
                EXPECT_TRUE(have.count(key)) << key << " missing from " << translated;
        }
    }
}

// The two heroes the first-hero choice gives have their row with the level-up, quality, star
// and yellow-point steps, their portrait, head and panel pictures, and a unit record to fight
// with.
TEST_F(SamplePack, TheHeroesOfTheFirstHeroChoiceHaveTheirRowsPicturesAndUnits) {
    HeroData heroes;
    CombatUnitData units;
    testing::internal::CaptureStdout();
    heroes.load();
    units.load();
    const fs::path root = fs::path(SAMPLE_PACK_DIR) / "data";
    for (const int32_t type : {1, 2}) {
        const HeroInfo* info = heroes.find(type);
        ASSERT_NE(info, nullptr) << "hero " << type;
        EXPECT_GT(info->levelUp[0].cost, 0) << "hero " << type;
        EXPECT_TRUE(info->promotes) << "hero " << type;
        EXPECT_GT(info->stars[0].cost, 0) << "hero " << type;
        EXPECT_GT(info->level_yellow_num, 0) << "hero " << type;
        EXPECT_GT(info->item_yellow_num, 0) << "hero " << type;
        for (const char* picture : {"0.png", "1.png", "2.png"})
            EXPECT_TRUE(fs::exists(root / (info->pic_name + picture))) << info->pic_name << picture;
        EXPECT_NE(units.unitInfo(units.heroUnitId(type, 1, 1, false, 0, 0)), nullptr)
            << "hero " << type;
    }
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(faultLines(log), std::vector<std::string>()) << log;
}

// Every hero of the pack has its nine star steps: a hero without a star row takes no star.
TEST_F(SamplePack, EveryHeroHasItsStarSteps) {
    HeroData heroes;
    heroes.load();
    ASSERT_FALSE(heroes.heroes().empty());
    for (const auto& [type, info] : heroes.heroes())
        for (int32_t step = 1; step <= 9; ++step)
            EXPECT_TRUE(heroes.upStarItem(type, step).has_value()) << info.name << " step " << step;
}

// The goods the loopback server builds each kind with are the pack's building goods of that
// kind, and every goods of the store that the game places (a building, an ornament, the
// beginners' workshop of the chain) is one of them.
TEST_F(SamplePack, TheLoopbackPlayersGoodsBuildTheKindsOfThePacksStore) {
    LoopbackPlayerFile player;
    ASSERT_TRUE(player.load(DATA_SOURCE_DIR "/loopback/player.txt"));
    ASSERT_FALSE(player.goodsKinds.empty());
    ASSERT_FALSE(player.buildings.empty());
    StoreData store;
    store.load();
    for (const auto& [goods, kind] : player.goodsKinds) {
        const ShopGoods* row = store.find(static_cast<uint32_t>(goods));
        ASSERT_NE(row, nullptr) << "goods " << goods;
        EXPECT_EQ(row->type_ex, kind) << "goods " << goods;
    }
    constexpr int16_t kBuildingGoods = 6, kChainGoods = 8, kChainWorkshop = 11;
    for (int storeClass = 0; storeClass <= 8; ++storeClass)
        for (const ShopGoods* row : store.classGoods(storeClass)) {
            const bool placed = row->type == kBuildingGoods ||
                                (row->type == kChainGoods && row->type_ex == kChainWorkshop);
            if (!placed) continue;
            const auto known = player.goodsKinds.find(static_cast<int32_t>(row->id));
            EXPECT_TRUE(known != player.goodsKinds.end() && known->second == row->type_ex)
                << "the server cannot build goods " << row->id;
        }
}

// Every object the village makes of the loopback player has a unit record whose body (and
// base, and a wall's end pieces) reads as a unit sprite: each building at its level, the
// animals and what is left of them, the heroes, the ground items of plant kinds, the chests of
// every box style, the soldier types the armory unlocks at their levels and every soldier type
// at each of its levels, the worker and both kinds of farmer, the lettered ornament at every
// letter; the resource buildings' bodies have their storage bar. No two kinds of building are
// drawn with one body.
TEST_F(SamplePack, EveryObjectOfTheLoopbackVillageHasItsUnitRecordAndPictures) {
    LoopbackPlayerFile player;
    ASSERT_TRUE(player.load(DATA_SOURCE_DIR "/loopback/player.txt"));
    CombatUnitData units;
    GroundItemData plants;
    OrnamentData ornaments;
    testing::internal::CaptureStdout();
    units.load();
    plants.load();
    ornaments.load();
    constexpr int16_t kLetteredOrnament = 100;
    constexpr int32_t kLetters = 26;
    // What the village asks for, by what it shows.
    std::vector<std::pair<std::string, int32_t>> wanted;
    int32_t soldierTypes = 0;
    for (const LoopbackPlayerFile::Building& b : player.buildings) {
        const std::string what = "building " + std::to_string(b.id);
        if (b.kind == kLetteredOrnament) {
            // An ornament's offset from its kind's record is its letter, not its level: the
            // record of its level is its first letter's, and every letter has its record and the
            // client and ornament rows that its menu and sale read.
            EXPECT_EQ(units.buildingUnitId(b.kind, b.level, 0), units.buildingUnitId(b.kind, 0, 0))
                << what;
            for (int32_t letter = 0; letter < kLetters; ++letter) {
                const int32_t unit = units.buildingUnitId(b.kind, 0, letter);
                const std::string shown = what + " letter " + std::to_string(letter);
                wanted.emplace_back(shown, unit);
                const OrnamentData::ClientRow* client = ornaments.clientRow(unit);
                ASSERT_NE(client, nullptr) << shown;
                EXPECT_NE(ornaments.find(client->id), nullptr) << shown;
            }
            continue;
        }
        // Both ways of asking find the same record.
        EXPECT_EQ(units.buildingUnitId(b.kind, b.level, 0),
                  units.buildingUnitId(b.kind, 0, b.level))
            << what;
        wanted.emplace_back(what, units.buildingUnitId(b.kind, b.level, 0));
        if (b.kind == 9) soldierTypes = std::max<int32_t>(soldierTypes, b.level);
    }
    for (const LoopbackPlayerFile::Animal& a : player.animals) {
        wanted.emplace_back("animal " + std::to_string(a.id), units.animalUnitId(a.kind));
        wanted.emplace_back("hunted animal " + std::to_string(a.id),
                            units.animalBodyUnitId(a.kind));
    }
    for (const LoopbackPlayerFile::Hero& h : player.heroes)
        wanted.emplace_back("hero " + std::to_string(h.type),
                            units.heroUnitId(h.type, h.quality, h.star, false, 0, 0));
    for (const LoopbackPlayerFile::Plant& p : player.plants) {
        const std::string what = "ground item " + std::to_string(p.id);
        EXPECT_NE(plants.find(p.kind), nullptr) << what;
        wanted.emplace_back(what, units.groundItemUnitId(p.kind));
    }
    for (int32_t style = 0; style < 3; ++style)
        wanted.emplace_back("chest style " + std::to_string(style), 70111 + style);
    ASSERT_GE(soldierTypes, 3) << "the armory unlocks three soldier types";
    for (int32_t type = 0; type < soldierTypes; ++type) {
        const auto level = player.soldierLevels.find(static_cast<int16_t>(type));
        wanted.emplace_back(
            "soldier type " + std::to_string(type),
            units.soldierUnitId(type, level == player.soldierLevels.end() ? 1 : level->second));
    }
    SoldierData soldiers;
    soldiers.load();
    for (const auto& [type, soldier] : soldiers.soldiers())
        for (int32_t level = 1; level <= soldier.levelCount(); ++level)
            wanted.emplace_back(
                "soldier type " + std::to_string(type) + " at level " + std::to_string(level),
                units.soldierUnitId(type, level));
    std::map<std::string, int16_t> kindDrawnAs;
    for (const LoopbackPlayerFile::Building& b : player.buildings) {
        const UnitInfoEntry* info = units.unitInfo(units.buildingUnitId(b.kind, b.level, 0));
        if (!info) continue;  // told below
        const auto [drawn, first] = kindDrawnAs.emplace(info->view, b.kind);
        EXPECT_TRUE(first || drawn->second == b.kind)
            << "kinds " << drawn->second << " and " << b.kind << " are both drawn as "
            << info->view;
    }
    wanted.emplace_back("worker", cc_engine::kWorkerInfoId);
    wanted.emplace_back("farmer of kind 0", cc_engine::kFarmerType0InfoId);
    wanted.emplace_back("farmer of kind 1", cc_engine::kFarmerType1InfoId);

    // A unit sprite's storage bars need their frames known beforehand, as at start-up.
    registerTexturePacks();
    const auto storageBars = [](const std::string& layout) {
        UnitSprite* sprite = UnitSprite::createFromLayout(layout.c_str(), nullptr);
        if (!sprite) return -1;
        const int bars = static_cast<int>(sprite->storageEntries().size());
        sprite->cleanup();
        return bars;
    };
    const auto readable = [&](const std::string& layout) { return storageBars(layout) >= 0; };
    for (const auto& [what, id] : wanted) {
        const UnitInfoEntry* info = units.unitInfo(id);
        ASSERT_NE(info, nullptr) << what << " has no unit record (" << id << ")";
        EXPECT_TRUE(readable(info->view)) << what << ": " << info->view;
        // Mines, camps and storages show how full they are.
        if (info->type == 2) EXPECT_EQ(storageBars(info->view), 1) << what;
        if (!info->baseView.empty()) EXPECT_TRUE(readable(info->baseView)) << what;
        if (info->type == 3) {
            for (const char* end : {"_l", "_r"}) {
                std::string piece = info->view;
                piece.insert(piece.rfind('.'), end);
                EXPECT_TRUE(readable(piece)) << what << ": " << piece;
            }
        }
    }
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(faultLines(log), std::vector<std::string>()) << log;
}

// The effects the map shows by names of its own: a landing soldier, the attack's target mark, a
// fallen soldier, a destroyed building's blast and debris, a sleeping unit, a building hit, a
// building set down.
const char* const kMapEffects[] = {
    "eff/eff_send.ccbi",        "eff/eff_targert.ccbi",  "eff/eff_death_soldier.ccbi",
    "eff/eff_bom.ccbi",         "eff/eff_explosion.xml", "eff/eff_sleep.ccbi",
    "eff/eff_building_sj.ccbi", "eff/eff_baifang.ccbi",
};
// The sizes in which the screens show a resource's icon, of each of the four resources.
constexpr int kResourceIconSizes[] = {1, 2, 4};
constexpr unsigned kResourceKinds = 4;
// The map's shake, read by an effect whose name asks for it ("-s") and by a bullet that shakes.
constexpr char kShakeLayout[] = "eff/eff_shake.ccbi";

// The child numbers, from the root, of the node a layout binds to the member; false when it
// binds none.
bool memberPath(const ccbwriter::Node& node, const std::string& member, std::vector<size_t>& path) {
    if (node.memberName == member) return true;
    for (size_t i = 0; i < node.children.size(); ++i) {
        path.push_back(i);
        if (memberPath(node.children[i], member, path)) return true;
        path.pop_back();
    }
    return false;
}

ccbwriter::Layout layoutOf(const std::string& layoutFile) {
    std::ifstream in(layoutFile, std::ios::binary);
    return ccbwriter::parseLayoutText(std::string((std::istreambuf_iterator<char>(in)), {}));
}

// The node that the layout read from the file binds to the member, or null.
CCNode* memberNode(CCNode* root, const std::string& layoutFile, const std::string& member) {
    std::vector<size_t> path;
    if (!memberPath(layoutOf(layoutFile).root, member, path)) return nullptr;
    CCNode* node = root;
    for (size_t index : path) {
        CCArray* children = node->getChildren();
        if (!children || index >= children->count()) return nullptr;
        node = static_cast<CCNode*>(children->objectAtIndex(static_cast<unsigned>(index)));
    }
    return node;
}

// The label that the layout read from the file binds to the member, or null.
CCLabelProtocol* memberLabel(CCNode* root, const std::string& layoutFile,
                             const std::string& member) {
    return dynamic_cast<CCLabelProtocol*>(memberNode(root, layoutFile, member));
}

// Every figure that the profile, an achievement row, the main HUD, the battle result, the
// building panels, the soldier information and research screens, the battle hub and the battle
// records show stands after its caption on its line, in each language: the figure given a wide
// value, the texts as the layout's labels show them in the language.
TEST_F(SamplePack, EveryFigureOfTheProfileHudResultAndPanelsStandsAfterItsCaption) {
    const std::vector<std::string> panelFigures = {
        "mGold", "mHP",         "mHPNum",    "mGene",      "mHeroNum",
        "mHero", "mLobbyLevel", "mCostTime", "mHeroLevel", "mPlayerLevel"};
    const struct {
        const char* layout;
        std::vector<std::string> figures;
    } cases[] = {
        {"layout/interface/dallyinfo",
         {"mLevel", "mRank", "mRep", "mHeroNum", "mMaxHeroStar", "mInstTotalStar", "mInstProgress",
          "mWin", "mDefence"}},
        {"layout/interface/cj_01", {"mMeat", "mCost"}},
        {"layout/interface/zjm", {"mExp", "mAchiv"}},
        {"layout/interface/zdjs_new", {"mFUCK", "mScore"}},
        {"layout/interface/dt", panelFigures},
        {"layout/interface/dtsj", panelFigures},
        {"layout/interface/jingkuang", panelFigures},
        {"layout/interface/jingkuangsj", panelFigures},
        {"layout/interface/jk", panelFigures},
        {"layout/interface/jksj", panelFigures},
        {"layout/interface/fmc", panelFigures},
        {"layout/interface/fmcsj", panelFigures},
        {"layout/interface/mc", panelFigures},
        {"layout/interface/mcsj", panelFigures},
        {"layout/interface/cq", panelFigures},
        {"layout/interface/cqsj", panelFigures},
        {"layout/interface/by", panelFigures},
        {"layout/interface/bysj_xg", panelFigures},
        {"layout/interface/sbyd", panelFigures},
        {"layout/interface/sbydsj", panelFigures},
        {"layout/interface/klf", panelFigures},
        {"layout/interface/jt", panelFigures},
        {"layout/interface/jtsj", panelFigures},
        {"layout/interface/yjzx", panelFigures},
        {"layout/interface/yjzxsj", panelFigures},
        {"layout/interface/yxyd_xg", panelFigures},
        {"layout/interface/yxydsj", panelFigures},
        {"layout/interface/yxjt_xg", panelFigures},
        {"layout/interface/yxjtsj_xg", panelFigures},
        {"layout/interface/bfwz", panelFigures},
        {"layout/interface/bfwzsj", panelFigures},
        {"layout/interface/sbxx", {"mGold", "mHP", "mPrice", "mWT", "mTTime", "mSpeed"}},
        {"layout/interface/sbsx_02_xg",
         {"mGold", "mHP", "mPrice", "mWT", "mTTime", "mSpeed", "mCostTime", "mCost"}},
        {"layout/interface/sbsx_01", {"mLeftTime", "mCostDiam"}},
        {"layout/common/sbsx_Bat_xg", {"mLevel", "mCost"}},
        {"layout/interface/zdss_xg01",
         {"mLeftCnt", "mLeftSec", "mRepNow", "mRep", "mReWood", "mReGold"}},
        {"layout/interface/kinescope", {"mAtkNum"}},
        {"layout/interface/kinescope_01",
         {"mRep", "mDmg", "mGold", "mWood", "mMeat", "mGainRep", "mTime"}},
    };
    for (const int32_t language : {1, 2}) {
        CCUserDefault::sharedUserDefault()->setIntegerForKey(LanguageSetting::kLanguageIdKey,
                                                             language);
        ASSERT_EQ(LanguageSetting::load(), language);
        for (const auto& c : cases) {
            const std::string layoutFile = std::string(DATA_SOURCE_DIR "/") + c.layout + ".layout";
            auto* reader = new CCBReader(gameLoaderLibrary());
            testing::internal::CaptureStdout();
            CCNode* root = reader->readNodeGraphFromFile((std::string(c.layout) + ".ccbi").c_str());
            testing::internal::GetCapturedStdout();
            ASSERT_NE(root, nullptr) << c.layout;
            root->retain();
            reader->release();
            std::vector<std::pair<std::string, CCLabelProtocol*>> figures;
            for (const std::string& member : c.figures)
                if (CCLabelProtocol* label = memberLabel(root, layoutFile, member)) {
                    label->setString("88888+8888");
                    figures.emplace_back(member, label);
                }
            EXPECT_FALSE(figures.empty()) << c.layout;
            // As the screens show them: some hide their panel, or a figure's pad, once read.
            for (const auto& figure : figures)
                for (auto* node = dynamic_cast<CCNode*>(figure.second); node;
                     node = node->getParent())
                    node->setVisible(true);
            std::vector<nodeBoxes::ShownText> texts;
            nodeBoxes::collectTexts(root, texts);
            for (const auto& [member, label] : figures) {
                const CCRect box = nodeBoxes::worldBox(dynamic_cast<CCNode*>(label));
                EXPECT_NE(numberCaptions::captionOf(box, texts), nullptr)
                    << c.layout << ", language " << language << ": " << member << " stands bare";
            }
            root->cleanup();
            root->release();
        }
    }
    // Back to the first language, whose layouts replace no label text.
    CCUserDefault::sharedUserDefault()->setIntegerForKey(LanguageSetting::kLanguageIdKey, 1);
    LanguageSetting::load();
    releaseSharedBattleHub();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
}

// The buttons under the node drawn with the picture.
int buttonsDrawnWith(CCNode* node, const CCTexture2D* picture) {
    int count = 0;
    if (auto* button = dynamic_cast<CCControlButton*>(node)) {
        CCScale9Sprite* background = button->getBackgroundSprite();
        if (background && background->getBatchNode() &&
            background->getBatchNode()->getTexture() == picture)
            ++count;
    }
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children)
            count += buttonsDrawnWith(static_cast<CCNode*>(child), picture);
    return count;
}

// The soldier information and research screens, the battle hub, the record list and the
// account forms' popup each show one close button.
TEST_F(SamplePack, TheSoldierResearchHubRecordsAndFormScreensShowOneCloseButton) {
    const char* const layouts[] = {
        "layout/interface/sbxx.ccbi",      "layout/interface/sbsx_02_xg.ccbi",
        "layout/interface/sbsx_01.ccbi",   "layout/interface/zdss_xg01.ccbi",
        "layout/interface/kinescope.ccbi", "layout/interface/glideinterface.ccbi",
    };
    const CCTexture2D* close =
        CCTextureCache::sharedTextureCache()->addImage("layout/layoutpic/c_close.png");
    ASSERT_NE(close, nullptr);
    for (const char* layout : layouts) {
        auto* reader = new CCBReader(gameLoaderLibrary());
        testing::internal::CaptureStdout();
        CCNode* root = reader->readNodeGraphFromFile(layout);
        testing::internal::GetCapturedStdout();
        reader->release();
        ASSERT_NE(root, nullptr) << layout;
        root->retain();
        EXPECT_EQ(buttonsDrawnWith(root, close), 1) << layout;
        root->cleanup();
        root->release();
    }
    releaseSharedBattleHub();
}

// The building menu's title stands on a plate of its own, drawn under it and opaque wherever a
// long title reaches: neither the map nor the selected object's name plate shows through it.
TEST_F(SamplePack, TheBuildingMenusTitleStandsOnAnOpaquePlate) {
    constexpr char kPlate[] = "layout/layoutpic/c_menu_title.png";
    auto* reader = new CCBReader(gameLoaderLibrary());
    CCNode* menu = reader->readNodeGraphFromFile("layout/common/centermenu.ccbi");
    reader->release();
    ASSERT_NE(menu, nullptr);
    auto* title = dynamic_cast<CCLabelTTF*>(
        memberLabel(menu, DATA_SOURCE_DIR "/layout/common/centermenu.layout", "mTitle"));
    ASSERT_NE(title, nullptr);
    title->setString("Frozen throne (Level 10)");
    const CCRect box = nodeBoxes::worldBox(title);
    RgbaImage plate;
    ASSERT_TRUE(RgbaImage::readPng(SAMPLE_PACK_DIR "/data/" + std::string(kPlate), plate));
    CCSprite* under = nullptr;  // the plate's sprite, drawn before the title
    for (CCObject* child : *menu->getChildren()) {
        if (child == title) break;
        auto* sprite = dynamic_cast<CCSprite*>(child);
        const CCRect spriteBox = sprite ? nodeBoxes::worldBox(sprite) : CCRect();
        if (sprite && spriteBox.size.width == plate.width() &&
            spriteBox.containsPoint(box.origin) &&
            spriteBox.containsPoint(CCPoint(box.getMaxX(), box.getMaxY())))
            under = sprite;
    }
    ASSERT_NE(under, nullptr) << "no plate under the title";
    const CCRect plateBox = nodeBoxes::worldBox(under);
    int clear = 0;  // pixels of the plate under the title that are not fully opaque
    for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x)
        for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
            if (plate
                    .at(x - static_cast<int>(plateBox.getMinX()),
                        static_cast<int>(plateBox.getMaxY()) - 1 - y)
                    .a != 255)
                ++clear;
    EXPECT_EQ(clear, 0);
}

// The battle hub's search band lies on the hub's panel to its corners: the door halves closed
// over it and the hunt's and the hall's countdown plates in it cover no pixel where the panel's
// picture is clear (a rounded corner), so no square corner of theirs stands out beyond the hub.
TEST_F(SamplePack, TheBattleHubsSearchBandLiesOnItsPanel) {
    constexpr char kLayout[] = "layout/interface/zdss_xg01.ccbi";
    const std::string layoutFile = DATA_SOURCE_DIR "/layout/interface/zdss_xg01.layout";
    auto* reader = new CCBReader(gameLoaderLibrary());
    testing::internal::CaptureStdout();
    CCNode* hub = reader->readNodeGraphFromFile(kLayout);
    testing::internal::GetCapturedStdout();
    reader->release();
    ASSERT_NE(hub, nullptr);
    hub->retain();
    // The panel: the root's first child, drawn from the picture its layout names.
    auto* panel = dynamic_cast<CCSprite*>(hub->getChildByTag(PopLayer::kPanelTag));
    ASSERT_NE(panel, nullptr);
    const ccbwriter::Layout layout = layoutOf(layoutFile);
    ASSERT_FALSE(layout.root.children.empty());
    std::string picturePath;
    for (const ccbwriter::Property& property : layout.root.children.front().properties)
        if (property.name == "displayFrame" && !property.value.texts.empty())
            picturePath = property.value.texts.back();
    RgbaImage picture;
    ASSERT_TRUE(RgbaImage::readPng(SAMPLE_PACK_DIR "/data/" + picturePath, picture)) << picturePath;
    const CCRect panelBox = nodeBoxes::worldBox(panel);
    ASSERT_EQ(panelBox.size.width, picture.width());
    // A point of the screen on the panel's picture: not where its corners are clear.
    const auto onPanel = [&](float x, float y) {
        const int px = static_cast<int>(x - panelBox.getMinX());
        const int py = static_cast<int>(panelBox.getMaxY() - y);
        return px >= 0 && py >= 0 && px < picture.width() && py < picture.height() &&
               picture.at(px, py).a != 0;
    };
    std::vector<std::pair<std::string, CCNode*>> band;
    for (const char* member : {"mLeftDoor", "mRightDoor"})
        band.emplace_back(member, memberNode(hub, layoutFile, member));
    for (const char* member : {"mNoticeRoot", "mSPPad"}) {
        CCNode* root = memberNode(hub, layoutFile, member);
        ASSERT_NE(root, nullptr) << member;
        ASSERT_NE(root->getChildren(), nullptr) << member;
        band.emplace_back(std::string(member) + "'s plate",
                          static_cast<CCNode*>(root->getChildren()->objectAtIndex(0)));
    }
    for (const auto& [name, node] : band) {
        ASSERT_NE(node, nullptr) << name;
        const CCRect box = nodeBoxes::worldBox(node);
        // Each corner, half a point inside the node.
        for (const float x : {box.getMinX() + 0.5f, box.getMaxX() - 0.5f})
            for (const float y : {box.getMinY() + 0.5f, box.getMaxY() - 0.5f})
                EXPECT_TRUE(onPanel(x, y)) << name << "'s corner at " << x << ", " << y;
    }
    hub->cleanup();
    hub->release();
    releaseSharedBattleHub();
}

// The buttons whose text the game sets hold their longest text in each language: the hero
// console's function button its function's name and a five-digit meat cost, the building menu's
// function buttons (the frozen throne's lotteries among them) their function's name.
TEST_F(SamplePack, TheFunctionButtonsHoldTheirLongestTextsInEachLanguage) {
    const char* const consoleFunctions[] = {"func_star", "func_beyong", "func_promote"};
    const char* const menuFunctions[] = {
        "hav_func_btn",     "hunt_func_btn",    "research_func_btn",   "hero_func_btn",
        "quat_func_btn",    "heroup_func_btn",  "ten_func_btn",        "destroy_func_btn",
        "lumber_func_btn",  "rebuild_func_btn", "res_gamble_func_btn", "gamble_func_btn",
        "sel_col_func_btn", "rotate_func_btn"};
    // Whether the box lies within the holder's, naming the text when it does not.
    const auto within = [](const CCRect& box, const CCRect& holder, const std::string& text) {
        return ::testing::AssertionResult(box.getMinX() >= holder.getMinX() &&
                                          box.getMaxX() <= holder.getMaxX())
               << "\"" << text << "\" spans " << box.getMinX() << " to " << box.getMaxX()
               << ", its button " << holder.getMinX() << " to " << holder.getMaxX();
    };
    for (const int32_t language : {1, 2}) {
        SCOPED_TRACE(language);
        CCUserDefault::sharedUserDefault()->setIntegerForKey(LanguageSetting::kLanguageIdKey,
                                                             language);
        ASSERT_EQ(LanguageSetting::load(), language);
        StringTable::shared().clear();
        ASSERT_TRUE(StringTable::shared().load());

        auto* reader = new CCBReader(gameLoaderLibrary());
        CCNode* console = reader->readNodeGraphFromFile("layout/interface/heroconsole.ccbi");
        reader->release();
        ASSERT_NE(console, nullptr);
        const std::string consoleFile = DATA_SOURCE_DIR "/layout/interface/heroconsole.layout";
        auto* name = dynamic_cast<CCLabelBMFont*>(memberLabel(console, consoleFile, "mChange"));
        auto* cost = dynamic_cast<CCLabelBMFont*>(memberLabel(console, consoleFile, "mCost"));
        ASSERT_TRUE(name && cost);
        auto* button = dynamic_cast<CoverButton*>(cost->getParent()->getParent());
        ASSERT_NE(button, nullptr);
        const CCRect holder = nodeBoxes::worldBox(button->getControl());
        cost->setString("10000");
        EXPECT_TRUE(within(nodeBoxes::worldBox(cost), holder, "10000"));
        for (const char* key : consoleFunctions) {
            name->setString(StringTable::shared().get(key));
            EXPECT_TRUE(within(nodeBoxes::worldBox(name), holder, name->getString()));
            EXPECT_FALSE(nodeBoxes::overlap(nodeBoxes::worldBox(name), nodeBoxes::worldBox(cost)));
        }
        console->cleanup();

        reader = new CCBReader(gameLoaderLibrary());
        CCNode* content = reader->readNodeGraphFromFile("layout/common/collect.ccbi");
        reader->release();
        ASSERT_NE(content, nullptr);
        auto* text = dynamic_cast<CCLabelTTF*>(content->getChildByTag(1));
        ASSERT_NE(text, nullptr);
        for (const char* key : menuFunctions) {
            text->setString(StringTable::shared().get(key));
            EXPECT_TRUE(
                within(nodeBoxes::worldBox(text), nodeBoxes::worldBox(content), text->getString()));
        }
    }
    CCUserDefault::sharedUserDefault()->setIntegerForKey(LanguageSetting::kLanguageIdKey, 1);
    LanguageSetting::load();
    StringTable::shared().clear();
    releaseSharedBattleHub();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
}

// Every file the game opens by a name the pack gives it is in the pack, found where the game
// looks: the bullets' pictures (frames of the start-up atlases, else files) and hit effects;
// the units' bodies, bases, markers, wall ends and effects; the skills' effects; the glow of
// each elite hero quality; every file of the effect list; the maps' pictures and ruins and the
// sounds of their lists; the pictures of the building, soldier, hero and animal rows and those
// other tables name; the map's own effects; the resources' icons; and the frames, frame lists,
// textures, fonts and layouts that the layouts name. One failure names every file the pack lacks,
// with what names it.
TEST_F(SamplePack, EveryFileTheTablesListsAndLayoutsNameIsInThePack) {
    testing::internal::CaptureStdout();
    registerTexturePacks();
    Config effectList;
    std::vector<std::string> listed;
    ASSERT_TRUE(effectList.loadXml("config/effect_list.xml", "name", &listed));
    std::map<std::string, std::set<std::string>> lacking;  // the file, what names it
    const auto need = [&](bool held, const std::string& name, const std::string& from) {
        if (!held) lacking[name].insert(from);
    };
    const auto file = [](const std::string& name) {
        return !name.empty() &&
               fs::is_regular_file(CCFileUtils::sharedFileUtils()->fullPathFromRelativePath(name));
    };
    // A frame known by name (with its atlas's texture), else a picture file of that name.
    const auto frame = [&](const std::string& name) {
        const CCSpriteFrame* known =
            CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name.c_str(), false);
        if (!known) return file(name);
        return known->getTextureFilename().empty() ||
               fs::is_regular_file(known->getTextureFilename());
    };
    // As the effect manager finds it: a name without extension makes none; one under "eff/" is
    // shown only in a variant the effect list names (itself, a direction's or the under part);
    // any other is read as it stands.
    const auto effectHeld = [&](const std::string& name) {
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos) return false;
        if (!hasPrefix(name.c_str(), "eff/", 1)) return file(name);
        if (name.find('@') != std::string::npos)
            return std::count(listed.begin(), listed.end(), name) > 0 && file(name);
        const std::string variants = name.substr(0, dot) + "@";
        return std::any_of(listed.begin(), listed.end(), [&](const std::string& entry) {
            return (entry == name || (hasPrefix(entry.c_str(), variants.c_str(), 1) &&
                                      endsWith(entry, name.substr(dot), true))) &&
                   file(entry);
        });
    };
    // A name asking for the shake reads the shake's layout too.
    const auto effect = [&](const std::string& name, const std::string& from) {
        if (name.find("-s") != std::string::npos) need(file(kShakeLayout), kShakeLayout, from);
        need(effectHeld(name), name, from);
    };
    const auto rows = [](const char* table, const char* key,
                         const std::function<void(const TableRow&, const std::string&)>& visit) {
        EXPECT_TRUE(readTableRows(table, key, [&](const TableRow& row) {
            visit(row, std::string(table) + " " + key + " " + row.key());
        })) << table;
    };

    rows("config/CombatBulletInfo.xml", "id", [&](const TableRow& row, const std::string& from) {
        const std::string view = row.text("view");
        need(endsWith(view, ".ccbi", true) ? file(view) : frame(view), view, from);
        if (!row.text("hit_effect").empty()) effect(row.text("hit_effect"), from);
        if (row.integer("shake") != 0) need(file(kShakeLayout), kShakeLayout, from);
    });
    rows("config/CombatSkillInfo.xml", "id", [&](const TableRow& row, const std::string& from) {
        for (const char* column : {"effect", "beattack_effect", "state_effect_1", "state_effect_2",
                                   "state_effect_3", "link_effect"})
            if (!row.text(column).empty()) effect(row.text(column), from);
    });
    rows("config/CombatUnitDataClient.xml", "id",
         [&](const TableRow& row, const std::string& from) {
             for (const char* column : {"view", "base_view", "red_view", "green_view"})
                 if (!row.text(column).empty())
                     need(file(row.text(column)), row.text(column), from);
             const std::string view = row.text("view");
             if (row.integer("type") == 3 && view.rfind('.') != std::string::npos)
                 for (const char* end : {"_l", "_r"}) {
                     std::string piece = view;
                     piece.insert(piece.rfind('.'), end);
                     need(file(piece), piece, from);
                 }
             for (const char* column : {"explode_effect", "attack_hit_effect", "mammon_effect"})
                 if (!row.text(column).empty()) effect(row.text(column), from);
         });
    rows("config/HeroUnit.xml", "id", [&](const TableRow& row, const std::string& from) {
        if (row.integer("elite") == 0) return;
        const std::string glow =
            "eff/eff_elitehero_" + std::to_string(row.integer("level")) + ".ccbi";
        need(file(glow), glow, from);
    });
    for (const std::string& name : listed) need(file(name), name, "config/effect_list.xml");
    rows("config/maps.xml", "name", [&](const TableRow& row, const std::string& from) {
        for (const char* column : {"ground", "deco", "water", "mask"})
            if (!row.text(column).empty()) need(file(row.text(column)), row.text(column), from);
        // The ruin of a building as wide as 2 to 6 cells.
        const std::string ruins = row.text("fx_format");
        for (int width = 2; !ruins.empty() && width <= 6; ++width) {
            char ruin[256];
            std::snprintf(ruin, sizeof ruin, ruins.c_str(), width);
            effect(ruin, from);
        }
    });
    rows("config/audios.xml", "name", [&](const TableRow& row, const std::string& from) {
        need(file(row.text("file")), row.text("file"), from);
    });

    // The building's picture on the build list (its first level's) and on its panels (each
    // level's); the soldiers' and heroes' pictures by their numbers; the animals' as named.
    BuildingData buildings;
    buildings.load();
    rows("config/BuildClientInfo.xml", "type", [&](const TableRow& row, const std::string& from) {
        const BuildingTypeInfo* type = buildings.find(row.integer("type"));
        const int32_t levels = type ? std::max(type->levelCount(), 1) : 1;
        for (int32_t level = 1; level <= levels; ++level)
            need(frame(row.text("pic_name") + std::to_string(level) + ".png"),
                 row.text("pic_name") + std::to_string(level) + ".png", from);
    });
    rows("config/PrivatesClientInfo.xml", "type",
         [&](const TableRow& row, const std::string& from) {
             for (const char* number : {"1.png", "2.png"})
                 need(frame(row.text("pic_name") + number), row.text("pic_name") + number, from);
         });
    rows("config/HeroClient.xml", "id", [&](const TableRow& row, const std::string& from) {
        for (const char* number : {"0.png", "1.png", "2.png"})
            need(frame(row.text("pic_name") + number), row.text("pic_name") + number, from);
    });
    rows("config/AnimalClient.xml", "id", [&](const TableRow& row, const std::string& from) {
        need(frame(row.text("pic_name")), row.text("pic_name"), from);
    });
    // The pictures other tables name by frame: the items', buffs' and rewards' icons, the
    // store's goods, the daily prizes, what a lobby level brings, the stages' heroes and the
    // languages.
    const struct {
        const char* table;
        std::vector<const char*> columns;
    } framed[] = {
        {"config/ItemData.xml", {"icon"}},
        {"config/BuffData.xml", {"icon"}},
        {"config/RewardData.xml", {"icon"}},
        {"config/ShopDataClient.xml", {"pic_name"}},
        {"config/EnterPrize.xml", {"pic_path1"}},
        {"config/LobbyUpgradeSuccessData.xml",
         {"pic_path1", "pic_path2", "pic_path3", "pic_path4", "pic_path5"}},
        {"config/table/instanceData.xml", {"hero_image"}},
        {"config/LanguageListClient.xml", {"pic_name"}},
    };
    for (const auto& table : framed)
        rows(table.table, "id", [&](const TableRow& row, const std::string& from) {
            for (const char* column : table.columns)
                if (!row.text(column).empty())
                    need(frame(row.text(column)), row.text(column), from);
        });
    for (const char* name : kMapEffects) effect(name, "the map");
    for (unsigned kind = 0; kind < kResourceKinds; ++kind)
        for (int size : kResourceIconSizes) {
            const std::string icon = UIHelpers::resourceIconPath(kind, size);
            need(frame(icon), icon, "the screens' resource icons");
        }

    // The layouts, from their descriptions: a frame of a frame list the layout names is looked
    // for in that list, loaded as the reader loads it.
    const int spriteFrame = ccbwriter::propertyTypeNamed("spriteFrame");
    const int texture = ccbwriter::propertyTypeNamed("texture");
    const int fntFile = ccbwriter::propertyTypeNamed("fntFile");
    const int ccbFile = ccbwriter::propertyTypeNamed("ccbFile");
    const fs::path sources(DATA_SOURCE_DIR);
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        if (entry.path().extension() != ".layout") continue;
        const std::string from = entry.path().lexically_relative(sources).generic_string();
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        ccbwriter::Layout layout;
        try {
            layout = ccbwriter::parseLayoutText(text);
        } catch (const ccbwriter::WriteError& error) {
            ADD_FAILURE() << from << ": " << error.what();
            continue;
        }
        forEachLayoutValue(layout.root, [&](int type, const ccbwriter::Value& value) {
            const std::vector<std::string>& texts = value.texts;
            if (type == spriteFrame && texts.size() == 2 && !texts[1].empty()) {
                if (!texts[0].empty()) {
                    need(file(texts[0]), texts[0], from);
                    if (file(texts[0]))
                        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
                            texts[0].c_str());
                }
                need(frame(texts[1]), texts[1], from);
            } else if (type == texture && texts.size() == 1 && !texts[0].empty()) {
                need(file(texts[0]), texts[0], from);
            } else if (type == ccbFile && texts.size() == 1 && !texts[0].empty()) {
                // Read as the compiled layout of that name, whatever its extension.
                const std::string nested = texts[0].substr(0, texts[0].rfind('.')) + ".ccbi";
                need(file(nested), nested, from);
            } else if (type == fntFile && texts.size() == 1 && !texts[0].empty()) {
                need(file(texts[0]), texts[0], from);
                const CCBMFontConfiguration* font =
                    file(texts[0]) ? CCBMFontConfiguration::loadCached(texts[0].c_str()) : nullptr;
                if (font)
                    need(fs::is_regular_file(font->getAtlasName()), font->getAtlasName(), from);
            }
        });
    }
    testing::internal::GetCapturedStdout();

    std::ostringstream report;
    for (const auto& [name, from] : lacking) {
        report << "\n  " << name << " (named by";
        for (const std::string& source : from) report << " " << source << ";";
        report << ")";
    }
    EXPECT_TRUE(lacking.empty()) << "the pack lacks " << lacking.size()
                                 << " files:" << report.str();
}

}  // namespace
