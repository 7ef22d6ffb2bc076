/*
 * Drives the stage map of one chapter. showGroup puts the group's stage ids into the laid-out
 * items, shows the road up to the last of them and sets the chest behind it. Items and chest do
 * not call each other: they post to GameEventBus, and the map listens to two of those events to
 * drop a selection that another tap has replaced. Progress is read from InstanceManager again at
 * each fill and tap, so the nodes keep little more than their id. onLayoutBound has to run before
 * showGroup, since it finds the items and saves the chest's place.
 */
#include "game/battle/InstEntranceNode.h"

#include <cstring>

#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/battle/setBattleButtonBackground.h"
#include "game/data/ClientConfig.h"
#include "game/data/InstanceData.h"
#include "game/data/InstanceEvents.h"
#include "game/data/InstanceManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/PlayerState.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/readWithLoaders.h"

namespace {

constexpr char kChestLayout[] = "layout/common/zdss_storehouse.ccbi";
constexpr char kPlainMark[] = "layout/layoutpic/c_zdss_yuanhuang.png";
constexpr char kPlainMarkDisabled[] = "layout/layoutpic/c_zdss_yuanhuang1.png";
constexpr char kChestClosed[] = "layout/layoutpic/zdss_baoxiang1.png";
constexpr char kChestDue[] = "layout/layoutpic/zdss_baoxiang2.png";
constexpr char kChestTaken[] = "layout/layoutpic/zdss_baoxiang3.png";
// The fallback for "zdss_hero_scale"; the next one stands in for "zdss_star_offset" and, being
// negative, lowers the stars and title.
constexpr float kDefaultPictureScale = 0.6f;
constexpr float kDefaultStarOffset = -20.0f;
constexpr int kStars = 3;

void post(const GameEvent& event) {
    GameEventBus::instance()->post(event);
}

CCScale9Sprite* nineSlice(CCSpriteFrame* frame) {
    return frame ? CCScale9Sprite::createWithSpriteFrame(frame) : nullptr;
}

// Each state gets a sprite of its own, even normal and highlighted with the same frame, because a
// node can have only one parent. A null frame leaves that state's background as it was.
void setBackgrounds(CCControlButton* button, CCSpriteFrame* normal, CCSpriteFrame* disabled) {
    if (CCScale9Sprite* sprite = nineSlice(normal))
        button->setBackgroundSpriteForState(sprite, CCControlStateNormal);
    if (CCScale9Sprite* sprite = nineSlice(normal))
        button->setBackgroundSpriteForState(sprite, CCControlStateHighlighted);
    if (CCScale9Sprite* sprite = nineSlice(disabled))
        button->setBackgroundSpriteForState(sprite, CCControlStateDisabled);
}

CCSpriteFrame* frameNamed(const std::string& name) {
    return CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name.c_str());
}

// Traps on a missing entry, so that callers use the result without a null check.
const InstanceProgress& requiredProgress(int32_t id) {
    const InstanceProgress* progress = InstanceManager::instance()->progressOf(id);
    if (!progress) CC_TRAP("a stage without progress on the stage map");
    return *progress;
}

}  // namespace

// --- InstEnterItem ----------------------------------------------------------------------------

InstEnterItem* InstEnterItem::create() {
    return UIFactory::createInitialised<InstEnterItem>();
}

const LayoutButton<InstEnterItem> InstEnterItem::kButtons[] = {
    {"onClickedSel", &InstEnterItem::onClickedSel},
    {"onClickedEnter", &InstEnterItem::onClickedEnter},
};

void InstEnterItem::onLayoutBound() {
    // showPlainMark goes back to these places, so they are read before a fill can move anything.
    m_starRootAt = m_starRoot->getPosition();
    m_titleAt = m_title->getPosition();
    m_enterPadAt = m_enterPad->getPosition();
    setVisible(false);
}

void InstEnterItem::fill(int32_t instanceId) {
    m_instanceId = instanceId;
    setBattleButtonBackground(m_enterBtn);
    const InstanceProgress& stage = requiredProgress(instanceId);
    const InstanceRow& row = *stage.row;
    // A lobby at exactly the row's level is enough: level 7 greys a stage that asks for 8, level 8
    // does not.
    const bool tooLow = row.lobbyLevel > PlayerState::instance()->lobbyLevel();
    if (!row.heroImage.empty())
        showPicture(row.heroImage, !stage.open || tooLow);
    else if (m_laidOutWithPicture)
        showPlainMark();
    m_selBtn->setEnabled(true);
    m_starRoot->setVisible(stage.open);
    m_title->setVisible(stage.open);
    // A refill drops the selection without posting an event.
    m_selected = false;
    m_enterPad->setVisible(false);
    m_title->setString(row.title.c_str());
    // The star nodes have the tags 1 to 3: with 2 stars, tags 1 and 2 show and 3 is hidden.
    for (int k = 1; k <= kStars; ++k)
        if (CCNode* star = m_starRoot->getChildByTag(k)) star->setVisible(k <= stage.stars);
    setVisible(true);
}

void InstEnterItem::showPicture(const std::string& image, bool greyed) {
    CCSpriteFrame* frame = frameNamed(image);
    if (!frame) {
        CCLog("InstEnterItem: no picture \"%s\"", image.c_str());
        return;
    }
    // The disabled state gets the same frame, since a closed stage is told apart by the grey scale
    // set below.
    setBackgrounds(m_selBtn, frame, frame);
    m_selBtn->setPreferredSize(frame->getOriginalSize());
    const float scale = clientConfig().getFloat("zdss_hero_scale", nullptr, kDefaultPictureScale);
    m_selBtn->setScale(scale);
    // The shift is added to the current positions, so it is made once; without the flag each
    // refill with a picture would move the nodes further. showPlainMark clears the flag.
    if (!m_laidOutWithPicture) {
        // Half the difference between scaled picture height and button height, plus the offset.
        // Scale 0.6, picture height 200, content height 160 and offset -20 give (120 - 160) / 2 -
        // 20 = -40: stars and title go down 40, the enter pad up 20.
        const float rise =
            (scale * frame->getOriginalSize().height - m_selBtn->getContentSize().height) / 2 +
            clientConfig().getFloat("zdss_star_offset", nullptr, kDefaultStarOffset);
        m_starRoot->setPositionY(m_starRoot->getPositionY() + rise);
        m_title->setPositionY(m_title->getPositionY() + rise);
        m_enterPad->setPositionY(m_enterPad->getPositionY() - rise / 2);
        m_laidOutWithPicture = true;
    }
    m_selBtn->setGrayScale(greyed);
}

// Undoes all that showPicture changed: backgrounds, size, scale, grey and the three positions. A
// new change there needs its counterpart here, or it stays on when the item is refilled with a
// plain stage.
void InstEnterItem::showPlainMark() {
    CCSpriteFrame* disabled = frameNamed(kPlainMarkDisabled);
    setBackgrounds(m_selBtn, frameNamed(kPlainMark), disabled);
    if (disabled) m_selBtn->setPreferredSize(disabled->getOriginalSize());
    m_selBtn->setScale(1.0f);
    m_selBtn->setGrayScale(false);
    m_starRoot->setPosition(m_starRootAt);
    m_title->setPosition(m_titleAt);
    m_enterPad->setPosition(m_enterPadAt);
    m_laidOutWithPicture = false;
}

// Posts nothing, so the map can call it from its event handlers without setting off further
// events.
void InstEnterItem::deselect() {
    m_selected = false;
    m_enterPad->setVisible(false);
}

void InstEnterItem::onClickedSel(CCObject*, CCControlEvent) {
    const InstanceProgress& stage = requiredProgress(m_instanceId);
    // Only an open stage gets the cue; the return leaves the selection as it was and posts no
    // stage event.
    if (stage.open && stage.row->lobbyLevel > PlayerState::instance()->lobbyLevel()) {
        post(NoticeTextEvent(stage.row->lobbyLevelCue, 0));
        InstructionSystem::instance()->startScript("lets-PVP", 1);
        return;
    }
    // A second tap on the same stage takes the selection back.
    m_selected = !m_selected;
    m_enterPad->setVisible(m_selected);
    // Beside a picture the pad shows its enter button alone; its other direct children are hidden.
    if (m_laidOutWithPicture)
        if (CCArray* children = m_enterPad->getChildren())
            for (CCObject* child : *children)
                if (auto* node = dynamic_cast<CCNode*>(child)) node->setVisible(node == m_enterBtn);
    // The first event is posted only on selecting and makes the map deselect the other items; the
    // second reports both changes, with the new state in its flag.
    if (m_selected) post(InstanceStageSelectedEvent(m_instanceId));
    post(InstanceStageEnterEvent(m_selected, m_instanceId));
}

void InstEnterItem::onClickedEnter(CCObject*, CCControlEvent) {
    InstanceManager::instance()->tryEnterStage(m_instanceId, 0);
}

// --- RewardBtn --------------------------------------------------------------------------------

RewardBtn* RewardBtn::create() {
    return UIFactory::createInitialised<RewardBtn>();
}

const LayoutButton<RewardBtn> RewardBtn::kButtons[] = {
    {"onGetReward", &RewardBtn::onGetReward},
    {"onClickedThis", &RewardBtn::onClickedThis},
};

void RewardBtn::onNodeLoaded(CCNode* node, CCNodeLoader* loader) {
    // Both bases take part in loading, so this override calls each by name; leaving one out would
    // skip its share.
    CoverButton::onNodeLoaded(node, loader);
    LayoutBindings<RewardBtn>::onNodeLoaded(node, loader);
    getControl()->setTapOnly(true);
}

void RewardBtn::fill(int32_t group) {
    m_group = group;
    m_sfx->setVisible(false);
    const GroupProgress* progress = InstanceManager::instance()->groupOf(group);
    if (!progress) CC_TRAP("a chest of a group without progress");
    // An earlier fill may have hidden the icon in favour of the effect.
    m_icon->setVisible(true);
    // Awards are taken in group order. With awardGroupId 5, group 4 is taken, while group 5 or a
    // later one is due if its award is reached and closed if not.
    if (group < InstanceManager::instance()->awardGroupId()) {
        UIHelpers::showFrame(m_icon, kChestTaken);
    } else if (progress->awardReached) {
        UIHelpers::showFrame(m_icon, kChestDue);
        // The effect stands in for the icon while the award is due.
        m_icon->setVisible(false);
        m_sfx->setVisible(true);
    } else {
        UIHelpers::showFrame(m_icon, kChestClosed);
    }
    m_enter->setVisible(false);
}

void RewardBtn::hideEnter() {
    m_enter->setVisible(false);
}

// Decides by the same three cases as fill, but on the progress at the time of the tap. The detail
// event goes out in each case.
void RewardBtn::onClickedThis(CCObject*, CCControlEvent) {
    const InstanceManager* instances = InstanceManager::instance();
    const GroupProgress* progress = instances->groupOf(m_group);
    if (m_group < instances->awardGroupId()) {
        post(NoticeTextEvent("group_reward_empty", 0));
    } else if (progress && progress->awardReached) {
        m_enter->setVisible(true);
        // Makes the map deselect its stages, so that the chest's button and a stage's enter pad
        // are not open together.
        post(GroupRewardChangedEvent());
    } else {
        post(NoticeTextEvent("group_reward_lock", 0));
    }
    post(InstanceGroupDetailEvent(true, m_group));
}

void RewardBtn::onGetReward(CCObject*, CCControlEvent) {
    // A group below the award in turn has had its award, so no second claim is sent for it.
    if (m_group >= InstanceManager::instance()->awardGroupId())
        InstanceManager::instance()->claimGroupAward(m_group);
}

// --- InstEntranceNode -------------------------------------------------------------------------

InstEntranceNode* InstEntranceNode::create() {
    return UIFactory::createInitialised<InstEntranceNode>();
}

InstEntranceNode::InstEntranceNode() {
    GameEventBus* bus = GameEventBus::instance();
    bus->subscribe(InstanceStageSelectedEvent::kId, this, &InstEntranceNode::onStageSelected);
    bus->subscribe(GroupRewardChangedEvent::kId, this, &InstEntranceNode::onRewardChanged);
}

// Must undo each subscription of the constructor with the same id and method, or the bus would
// keep a handler of a destroyed node.
InstEntranceNode::~InstEntranceNode() {
    GameEventBus* bus = GameEventBus::instance();
    bus->unsubscribe(InstanceStageSelectedEvent::kId, this, &InstEntranceNode::onStageSelected);
    bus->unsubscribe(GroupRewardChangedEvent::kId, this, &InstEntranceNode::onRewardChanged);
    if (m_chestAnimations) m_chestAnimations->release();
}

const LayoutButton<InstEntranceNode> InstEntranceNode::kButtons[] = {
    {"onExit", &InstEntranceNode::onClickedExit},
};

void InstEntranceNode::onLayoutBound() {
    m_itemRoot = getChildByTag(kItemRootTag);
    if (!m_itemRoot) CC_TRAP("the stage map lacks its stages' root");
    // Index k holds the child with tag k + 1. A missing child or one of another class gives null,
    // which the loops over m_items check for.
    for (int k = 0; k < kItems; ++k)
        m_items[k] = dynamic_cast<InstEnterItem*>(m_itemRoot->getChildByTag(k + 1));
    // Saved before showGroup moves the root; it is the chest's place when no free item follows the
    // last stage.
    m_rewardRootAt = m_rewardRoot->getPosition();
    CCBAnimationManager* animations = nullptr;
    m_chest = dynamic_cast<RewardBtn*>(readWithLoaders({{"RewardBtn", RewardBtnLoader::loader()}},
                                                       kChestLayout, nullptr, 0, &animations));
    // The map works without a chest: m_chest stays null and its users test it.
    if (!m_chest) {
        CCLog("InstEntranceNode: the chest cannot be read from %s", kChestLayout);
        return;
    }
    m_rewardRoot->addChild(m_chest);
    m_chestAnimations = animations;
    // Held past the reading of the layout for showGroup; the destructor releases it.
    if (m_chestAnimations) m_chestAnimations->retain();
}

CCNode* InstEntranceNode::roadMark(int k) const {
    return m_itemRoot->getChildByTag(kFirstRoadMarkTag + k);
}

void InstEntranceNode::showGroup(int32_t group) {
    if (!InstanceManager::instance()->groupOf(group))
        CC_TRAP("a stage map of a group without progress");
    m_group = group;
    const std::vector<int32_t>& ids = InstanceData::instance()->groupInstances(group);
    int lastFilled = -1;
    for (int k = 0; k < kItems; ++k) {
        if (!m_items[k]) continue;
        // An id of -1 marks an empty place and may lie between stages, so lastFilled is an index
        // and not a count. Ids past the tenth are not shown.
        if (static_cast<size_t>(k) < ids.size() && ids[k] != -1) {
            m_items[k]->fill(ids[k]);
            lastFilled = k;
        } else {
            m_items[k]->setVisible(false);
        }
    }
    if (CCNode* mark = roadMark(0)) mark->setVisible(false);
    // With stages in items 0 to 4, lastFilled is 4: marks 1 to 5 show, 6 to 10 are hidden and the
    // chest takes the place of item 5. With no stage at all, no mark shows and the chest goes to
    // item 0.
    for (int k = 1; k <= kItems; ++k)
        if (CCNode* mark = roadMark(k)) mark->setVisible(k <= lastFilled + 1);
    const int next = lastFilled + 1;
    // With all ten items filled next is 10, past the array, so the bound is tested before the item
    // is read.
    m_rewardRoot->setPosition(next < kItems && m_items[next] ? m_items[next]->getPosition()
                                                             : m_rewardRootAt);
    if (!m_chest) return;
    m_chest->fill(group);
    if (m_chestAnimations) m_chestAnimations->runAnimations("play");
}

void InstEntranceNode::onClickedExit(CCObject*, CCControlEvent) {
    post(InstanceChapterClearedEvent());
}

void InstEntranceNode::onStageSelected(const GameEvent& event) {
    // The cast holds because this handler is subscribed under that event's id alone.
    const int32_t chosen = static_cast<const InstanceStageSelectedEvent&>(event).instanceId;
    for (InstEnterItem* item : m_items)
        if (item && item->instanceId() != chosen) item->deselect();
    if (m_chest) m_chest->hideEnter();
}

// Unlike onStageSelected this spares no item and leaves the chest's button alone, since the chest
// has just shown it.
void InstEntranceNode::onRewardChanged(const GameEvent&) {
    for (InstEnterItem* item : m_items)
        if (item) item->deselect();
}
