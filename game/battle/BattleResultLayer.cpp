/*
 * Fills the popup that ends an attack and handles its two buttons, the way home and the saving of
 * the replay. setup() binds the view, from which score, loot, items and opponent are then read;
 * with the contest flag set, showSpecialReward() afterwards replaces part of what fill() wrote.
 * updateButtons() holds the save button back until PlayerState reports the battle settled, and
 * onReturn() passes the settlement to the clouds, which wait for it.
 */
#include "game/battle/BattleResultLayer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/battle/BattleSettlement.h"
#include "game/battle/CombatView.h"
#include "game/battle/FullMsgbox.h"
#include "game/battle/HeroLoopItem.h"
#include "game/data/BattleRecordDownload.h"
#include "game/data/CombatRequests.h"
#include "game/data/ItemData.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/ui/CloudScene.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/VillageScene.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/readWithLoaders.h"

namespace {

// The opponent kinds whose battles the server keeps: a player, a contest opponent.
constexpr int32_t kPlayerKind = 1, kContestKind = 7;
// Against an opponent of kind 5 a player of this prestige or more wins or loses nothing.
constexpr int32_t kUnrankedKind = 5;
constexpr uint32_t kUnrankedFrom = 200;
const ccColor3B kLoseColour = {255, 65, 50};
const ccColor3B kWinColour = {255, 250, 95};
// Bounds the index into mHeroLoopItem, so it must not exceed kItemSlots.
constexpr int kHolders = 3;

std::string number(int64_t value) {
    return std::to_string(value);
}

}  // namespace

BattleResultLayer::BattleResultLayer() : PopLayer(false) {}

BattleResultLayer* BattleResultLayer::create() {
    return UIFactory::createInitialised<BattleResultLayer>();
}

// A win is scaled by the destruction, a loss by the part left undestroyed, and the result is cut
// toward zero. With v 1000 and u 1150 the scale is 300: a win at 80 percent gives (8 + 20) * 0.8,
// so 22; a loss at 40 percent gives (8 - 20) * 0.6, so -7.
int32_t BattleResultLayer::prestigeChange(uint32_t v, int32_t u, int32_t p, bool won,
                                          int32_t playerKind) {
    if (v >= kUnrankedFrom && playerKind == kUnrankedKind) return 0;
    // In float throughout: the player's prestige is unsigned and must never be subtracted as
    // such.
    const float mine = static_cast<float>(v);
    const float theirs = static_cast<float>(u);
    const float percent = static_cast<float>(p);
    // Grows with the player's own prestige, so the same gap weighs less higher up: 300 at 1000,
    // 500 at 3000. It is at least 200, so the divisions below cannot meet zero.
    const float scale = 0.1f * mine + 200.0f;
    float change;
    if (won) {
        const float x = std::clamp((theirs - mine) * 16.0f / scale + 20.0f, 4.0f, 36.0f);
        change = percent / 100.0f * x;
    } else {
        const float x = std::clamp(-16.0f * (mine - theirs) / scale - 20.0f, -36.0f, -4.0f);
        change = (100.0f - percent) / 100.0f * x;
    }
    return static_cast<int32_t>(change);
}

void BattleResultLayer::setup(CombatView* view) {
    if (!view || getParent() != view) CC_TRAP("the battle result is set up under another view");
    m_view = view;
    fill();
    // Must follow fill(), which would otherwise overwrite the reward's score and wood texts.
    if (PlayerState::instance()->contestFlag) showSpecialReward();
}

void BattleResultLayer::fill() {
    BattleScore& score = m_view->score();
    // Comes before stars and percent are read, since the outcome, the star row and the prestige
    // all rest on them.
    score.update();
    const bool won = score.stars >= 1;
    sz->setString(StringTable::shared().get(won ? "battle_win" : "battle_lose"));
    sz->setColor(won ? kWinColour : kLoseColour);
    for (int i = 0; i < 3; ++i) mStar[i]->setVisible(i < score.stars);
    mFUCK->setString((number(score.percent) + "%").c_str());

    const BattleLoot& loot = m_view->loot();
    // The cast makes the sum with the heroes' bonus 64 bits wide. Gold and wood get such a bonus,
    // meat is shown without one.
    mGold->setString(number(static_cast<int64_t>(loot.lootedTotal(BattleLoot::kGold)) +
                            m_view->heroLootBonus(BattleLoot::kGold))
                         .c_str());
    mWood->setString(number(static_cast<int64_t>(loot.lootedTotal(BattleLoot::kWood)) +
                            m_view->heroLootBonus(BattleLoot::kWood))
                         .c_str());
    mMeat->setString(number(loot.lootedTotal(BattleLoot::kMeat)).c_str());

    const OpponentData& opponent = m_view->opponent();
    if (opponent.isInstance) {
        mScore->setString("");
        mRepIcon->setVisible(false);
    } else {
        mScore->setString(
            number(prestigeChange(PlayerState::instance()->prestige(), opponent.longInfo,
                                  score.percent, won, opponent.playerKind))
                .c_str());
        mRepIcon->setVisible(true);
    }
    fillItems();
}

void BattleResultLayer::fillItems() {
    const std::vector<tagHeroLoopItem>& items = m_view->lootedItems();
    if (items.empty()) mResultNotice->setVisible(false);
    // Centres a short list: one item starts at slot 1, two or three at slot 0. Five items give -1,
    // which is raised to 0, and the loop stops after the last slot.
    int holder = std::max(0, (kHolders - static_cast<int>(items.size())) / 2);
    for (const tagHeroLoopItem& item : items) {
        if (holder >= kHolders) break;
        if (item.heroType <= 0) continue;
        const ItemInfo* row = ItemData::instance()->find(item.itemId);
        // An unknown item is passed over without using up a slot; an unreadable layout ends the
        // filling, since the next item would need the same file.
        if (!row) {
            CCLog("BattleResultLayer: item %d has no row; not shown", item.itemId);
            continue;
        }
        auto* shown = dynamic_cast<HeroLoopItem*>(readWithLoaders(
            {{"HeroLoopItem", HeroLoopItemLoader::loader()}}, HeroLoopItem::kLayout, nullptr, 0));
        if (!shown) {
            CCLog("BattleResultLayer: %s cannot be read", HeroLoopItem::kLayout);
            return;
        }
        shown->fill(*row);
        addChildAligned(mHeroLoopItem[holder], shown, 1, 1, CCPointZero);
        ++holder;
    }
}

void BattleResultLayer::showSpecialReward() {
    const PlayerState* state = PlayerState::instance();
    const int32_t stars = m_view->score().stars;
    mResultRes1->setVisible(false);
    UIHelpers::showFrame(mDan, "layout/layoutpic/c_xisuidan2.png");
    mDan->setVisible(true);
    UIHelpers::showFrame(mRepIcon, "layout/layoutpic/c_xunzhang2.png");
    // Medals come only for more stars than the best so far. Multiplying first keeps the remainder:
    // 2 stars of 20 medals give 40 / 3 = 13, while dividing first would give 12.
    mScore->setString(
        number(stars > state->battleBestStars ? stars * state->battleRewardMedals / 3 : 0).c_str());
    mScore->setVisible(true);
    // The wood label now carries the item reward, which takes at least one star.
    mWood->setString(number(stars >= 1 ? state->battleRewardItems : 0).c_str());
}

bool BattleResultLayer::keepsReplay() const {
    const int32_t kind = m_view->opponent().playerKind;
    return kind == kPlayerKind || kind == kContestKind;
}

void BattleResultLayer::updateButtons() {
    if (!m_view) return;
    const bool keeps = keepsReplay();
    const bool settled = PlayerState::instance()->settled != 0;
    mWait->setVisible(keeps && !settled);
    mSaveBtn->setVisible(keeps && settled);
}

const LayoutButton<BattleResultLayer> BattleResultLayer::kButtons[] = {
    {"c_Btn_xinglvse1", &BattleResultLayer::onReturn},
    {"onSave", &BattleResultLayer::onSave},
};

void BattleResultLayer::onReturn(CCObject*, CCControlEvent) {
    if (!m_view || m_view->phase() != CombatView::kEnded) return;
    // The clouds keep the wait: the screen goes once they have closed over it.
    std::shared_ptr<BattleSettlement> settlement = m_view->settlement();
    // The wait captures the settlement itself and not the popup, which may be gone while the
    // clouds still ask. A null settlement counts as over, or the wait would not end.
    CloudScene::enter(
        [] { return VillageScene::make(); },
        CloudScene::kCleanupOld | CloudScene::kThroughCloud | CloudScene::kNoReturnButton,
        [settlement] { return !settlement || settlement->over(); });
}

void BattleResultLayer::onSave(CCObject*, CCControlEvent) {
    if (!m_view) return;
    // Tested before m_saved, so a full list opens the box even after this replay was saved.
    if (BattleRecordDownload::instance()->attackRecords().size() >= kMaxSavedReplays) {
        FullMsgbox::open(m_view);
        return;
    }
    if (m_saved) return;
    // A request that did not go out leaves m_saved false and the button as it was, so the player
    // can press again.
    if (!CombatRequests::saveReplay(m_view->opponent().infoTime)) return;
    mSaveBtn->setGray(true);
    mBtnText->setString(StringTable::shared().get("save_btn2"));
    m_saved = true;
    BattleRecordDownload::instance()->markAttackRefresh();
}
