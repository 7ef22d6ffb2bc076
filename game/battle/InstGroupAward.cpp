/*
 * Shows the award box of a group or of the hunt and sends its claim. open reads the layout, adds
 * the box to the parent and calls setup, which stores the id, hides the reward places and lets
 * fillGroup or fillHunt show those it has values for. The stored id decides again in onClickedOK
 * which of the two claims goes out, so the claim matches what was shown. The opening effect and
 * the pulse run on the root node from setup until the claim.
 */
#include "game/battle/InstGroupAward.h"

#include <cstring>
#include <string>

#include "engine/CCActionInterval.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/InstanceData.h"
#include "game/data/InstanceManager.h"
#include "game/data/ItemData.h"
#include "game/data/PlayerState.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/itemQualityFrames.h"
#include "game/ui/readCCBIFitted.h"
#include "game/ui/readWithLoaders.h"

namespace {

// Reward types 0 to 3 are resources and 4 is an item; fillGroup passes over other types.
constexpr uint32_t kInstGroupAwardItemReward = 4;
constexpr uint32_t kLastResource = 3;
constexpr int kIconSize = 2;
constexpr int32_t kInstGroupAwardCoveredItemType = 2;

std::string times(int32_t amount) {
    return "x " + std::to_string(amount);
}

// Null for an id that is no group in the progress; setup, isHunt and onClickedOK use this to tell
// a group from the hunt.
const InstanceGroupRow* groupRow(int32_t id) {
    const GroupProgress* progress = InstanceManager::instance()->groupOf(id);
    return progress ? progress->row : nullptr;
}

}  // namespace

InstGroupAward::InstGroupAward() : PopLayer(true) {}

InstGroupAward* InstGroupAward::create() {
    return UIFactory::createInitialised<InstGroupAward>();
}

InstGroupAward* InstGroupAward::open(CCNode* parent, int32_t group) {
    // A null parent gives null without a log line.
    if (!parent) return nullptr;
    auto* box = dynamic_cast<InstGroupAward*>(
        readWithLoaders({{"InstGroupAward", InstGroupAwardLoader::loader()}}, kLayout, nullptr, 0));
    if (!box) {
        CCLog("InstGroupAward: %s cannot be read", kLayout);
        return nullptr;
    }
    parent->addChild(box);
    box->setup(group);
    return box;
}

void InstGroupAward::setEffect(bool on) {
    if (!on) {
        // The effect is a child and the pulse an action of the root, so each is ended separately.
        m_rootNode->removeChildByTag(kEffectTag, true);
        m_rootNode->stopAllActions();
        return;
    }
    // An effect still in place means the pulse runs too; going on would add a second of each.
    if (m_rootNode->getChildByTag(kEffectTag)) return;
    if (CCNode* effect = loadCCBINode(kEffectLayout)) {
        const CCSize& size = m_rootNode->getContentSize();
        effect->setPosition(CCPoint(size.width / 2, size.height / 2));
        m_rootNode->addChild(effect, 0, kEffectTag);
    } else {
        CCLog("InstGroupAward: %s cannot be read", kEffectLayout);
    }
    // Fades to opacity 170 and back to 255, 1.1 seconds each way, so one pulse takes 2.2 seconds.
    // It runs even if the effect's layout could not be read.
    m_rootNode->runAction(CCRepeatForever::create(CCSequence::createWithTwoActions(
        CCFadeTo::create(kGlowSeconds, kGlowLow), CCFadeTo::create(kGlowSeconds, 255))));
}

bool InstGroupAward::isHunt() const {
    if (groupRow(m_group)) return false;
    const InstanceRow* stage = InstanceData::instance()->findInstance(m_group);
    return stage && stage->isMeatHill;
}

void InstGroupAward::setup(int32_t group) {
    setEffect(true);
    // Set before the filling, because isHunt and fillGroup read the member and not the parameter.
    m_group = group;
    // Each place starts hidden, so a reward that is absent or has no row shows nothing.
    for (CCNode* node : {static_cast<CCNode*>(m_resType), static_cast<CCNode*>(m_resNum),
                         m_itemNode, static_cast<CCNode*>(m_itemNum)})
        node->setVisible(false);
    if (const InstanceGroupRow* row = groupRow(group))
        fillGroup(*row);
    else if (isHunt())
        fillHunt();
    setVisible(true);
    show(kDefaultDim);
}

void InstGroupAward::fillHunt() {
    const int32_t lobby = PlayerState::instance()->lobbyLevel();
    const MeatHillRow* hunt = InstanceData::instance()->meatHillFor(lobby);
    if (!hunt) {
        CCLog("InstGroupAward: no hunt for lobby level %d", lobby);
        return;
    }
    m_resType->setVisible(true);
    m_resNum->setVisible(true);
    // The amount is placed from the icon's new position, so the order matters: an icon at 100 goes
    // to 140 and the amount to 180.
    m_resType->setPositionX(m_resType->getPositionX() + kHuntShift);
    m_resNum->setPositionX(m_resType->getPositionX() + kHuntShift);
    m_resNum->setString(times(hunt->rewardNum).c_str());
    // Comes after the text is set, since the amount's width depends on its digits.
    keepAmountClearOfIcon();
}

void InstGroupAward::keepAmountClearOfIcon() {
    // The anchor's share of the width turns the wanted left edge into a position. With the icon's
    // right edge at 160, a width of 80 and an anchor of 0.5, least is 160 + 6 + 40 = 206: an
    // amount at 180 moves to 206, one at 220 stays.
    const float width = m_resNum->getContentSize().width * m_resNum->getScaleX();
    const float least =
        m_resType->boundingBox().getMaxX() + kFigureGap + width * m_resNum->getAnchorPoint().x;
    if (m_resNum->getPositionX() < least) m_resNum->setPositionX(least);
}

void InstGroupAward::fillGroup(const InstanceGroupRow& row) {
    // A group below the award in turn has had its award already.
    const bool taken = m_group < InstanceManager::instance()->awardGroupId();
    for (const GroupReward& reward : row.rewards) {
        // A box for a group whose award is taken still lists the rewards, each as "x 0".
        const int32_t amount = taken ? 0 : reward.amount;
        if (reward.type <= kLastResource) {
            // There is one resource place and one item place, so of several rewards for the same
            // place the last one shows.
            UIHelpers::showFrame(m_resType, UIHelpers::resourceIconPath(reward.type, kIconSize));
            m_resNum->setString(times(amount).c_str());
            keepAmountClearOfIcon();
            m_resType->setVisible(true);
            m_resNum->setVisible(true);
        } else if (reward.type == kInstGroupAwardItemReward) {
            setItem(reward.itemId, amount);
        }
    }
}

void InstGroupAward::setItem(int32_t itemId, int32_t count) {
    const ItemInfo* item = ItemData::instance()->find(itemId);
    if (!item) {
        CCLog("InstGroupAward: item %d has no row; its place stays hidden", itemId);
        return;
    }
    UIHelpers::showFrame(m_itemIcon, item->icon);
    const std::string cover = itemQualityFrame(item->color);
    // Without a quality frame for the colour, cover and background keep the frames they have.
    if (!cover.empty()) {
        UIHelpers::showFrame(m_itemCover, cover);
        UIHelpers::showFrame(m_itemBG, itemAwardBackground(item->color));
    }
    // The cover shows for items of type 2 only, whatever frame it was given above.
    m_itemCover->setVisible(item->item_type == kInstGroupAwardCoveredItemType);
    m_itemNum->setString(times(count).c_str());
    m_itemNode->setVisible(true);
    m_itemNum->setVisible(true);
}

// Tests for a group first, as setup does, so an id shared with a hunt stage claims the group's
// award. The box closes at once, without waiting for an answer.
void InstGroupAward::onClickedOK(CCObject*, CCControlEvent) {
    if (groupRow(m_group))
        InstanceManager::instance()->requestGroupAward(m_group);
    else if (isHunt())
        InstanceManager::instance()->requestMeatHillReward();
    setEffect(false);
    close();
}

const LayoutButton<InstGroupAward> InstGroupAward::kButtons[] = {
    {"onClickedOK", &InstGroupAward::onClickedOK},
};

void InstGroupAward::onLayoutBound() {
    setVisible(false);
}
