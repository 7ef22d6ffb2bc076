/*
 * Fills a popup with buttons for the free heroes and hands the one tapped to a building post or a
 * battle slot. openChooseHeroLayer sets the target and mode, empties the container and only then
 * calls fill, which reads both and appends to what the container holds. A tap goes through
 * onHeroChosen to choose, which clears the present assignment before making the new one. A choice,
 * the upgrade button and the close button end in close, which brings the companion back.
 */
#include "game/battle/ChooseHeroLayer.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroAssignments.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/data/SoundManager.h"
#include "game/ui/CoverButton.h"
#include "game/ui/HeroDefenceBtn.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/openPopupAs.h"
#include "game/ui/openStore.h"
#include "game/ui/readWithLoaders.h"

namespace {

// Where the choice stands among its parent's children.
constexpr int kChoiceZ = 2;
// Rows and margin on the widest screens.
constexpr float kChooseHeroLayerWideRowGap = 13;
constexpr float kChooseHeroLayerWideTopMargin = 16;

}  // namespace

ChooseHeroLayer* ChooseHeroLayer::create() {
    return UIFactory::createInitialised<ChooseHeroLayer>();
}

// Very wide screens replace the default margin 20 and gap 40: two rows then take 16 + 220 + 13 +
// 220 = 469 units instead of 500.
ChooseHeroLayer::ChooseHeroLayer() : PopLayer(true) {
    if (isVeryWideScreen()) {
        m_rowGap = kChooseHeroLayerWideRowGap;
        m_topMargin = kChooseHeroLayerWideTopMargin;
    }
}

ChooseHeroLayer::~ChooseHeroLayer() {
    // A layer destroyed without close still holds its companion; the reference is given back here,
    // but the companion is not made visible.
    if (m_companion) m_companion->release();
}

void ChooseHeroLayer::setCompanion(CCNode* companion) {
    // The new node is retained before the old one is released, so setting the same node again
    // cannot drop its last reference in between.
    if (companion) companion->retain();
    if (m_companion) m_companion->release();
    m_companion = companion;
    if (companion) companion->setVisible(false);
}

void ChooseHeroLayer::close() {
    if (m_companion) {
        m_companion->setVisible(true);
        m_companion->release();
        m_companion = nullptr;
    }
    PopLayer::close();
}

void ChooseHeroLayer::setTarget(int32_t targetId, int32_t mode) {
    m_targetId = targetId;
    m_mode = mode;
}

// The column is index / 2 and the row index % 2. With the default gap, index 3 gives x = 1 * 260 +
// 20 = 280 and y = 20 + 1 * (40 + 220) = 280.
CCPoint ChooseHeroLayer::buttonOffset(int index) const {
    return CCPoint(static_cast<float>(index / 2) * kColumnWidth + kLeftMargin,
                   m_topMargin + static_cast<float>(index % 2) * (m_rowGap + kButtonHeight));
}

void ChooseHeroLayer::place(CCNode* button, int index) {
    addChildAligned(mSV->getContainer(), button, 0, 0, buttonOffset(index));
}

// The content size must go back to the view's, since fill only widens it. m_remove is nulled
// because the button it pointed to was one of the children removed.
void ChooseHeroLayer::clear() {
    CCNode* container = mSV->getContainer();
    container->removeAllChildrenWithCleanup(true);
    container->setContentSize(mSV->getViewSize());
    container->setPosition(CCPointZero);
    m_remove = nullptr;
}

int32_t ChooseHeroLayer::defenderOf(int32_t post) {
    return post == -1 ? -1 : HeroManager::instance()->heroAtPost(post);
}

void ChooseHeroLayer::fill() {
    HeroManager* heroes = HeroManager::instance();
    std::vector<int32_t> free;
    for (const auto& entry : heroes->heroes())
        if (entry.second.assignment == HeroAssignments::kFree) free.push_back(entry.first);
    // The modes keep the assignment differently: in defence the target is a post whose hero has to
    // be looked up, in dispatch the target is itself the hero, so -1 already means nobody is
    // assigned.
    const bool assigned = (m_mode == kDefence && defenderOf(m_targetId) != -1) ||
                          (m_mode == kDispatch && m_targetId != -1);
    if (ZT) ZT->setVisible(free.empty() && !assigned);
    const int count = static_cast<int>(free.size());
    if (count > 0) {
        CCNode* container = mSV->getContainer();
        // One cell more than the free heroes is reserved for the remove button. Three heroes give
        // ceil(4 / 2) = 2 columns and a width of 540; four give ceil(2.5) = 3 columns and 800,
        // where integer division would lose the half column.
        const float wide =
            std::ceil(static_cast<float>(count + 1) / 2) * kColumnWidth + kLeftMargin;
        const CCSize size = container->getContentSize();
        if (size.width < wide) container->setContentSize(CCSize(wide, size.height));
    }
    for (int i = 0; i < count; ++i) {
        auto* button = dynamic_cast<HeroDefenceBtn*>(
            readWithLoaders({{"HeroDefenceBtn", HeroDefenceBtnLoader::loader()}},
                            HeroDefenceBtn::kLayout, this, 0));
        if (!button) {
            CCLog("ChooseHeroLayer: a hero button cannot be read from %s", HeroDefenceBtn::kLayout);
            continue;
        }
        const int32_t type = free[static_cast<size_t>(i)];
        const tagHero* hero = heroes->findHero(type);
        const HeroInfo* row = HeroData::instance()->find(type);
        // Without both the hero and its table row the button keeps the look of its layout, but it
        // still gets its type and can be chosen.
        if (hero && row) {
            UIHelpers::showFrame(button->icon(), row->pic_name + "2.png");
            button->titleLabel()->setString(row->name.c_str());
            button->setQuality(hero->quality);
            button->setLevel(hero->starLevel);
            button->eliteMark()->setVisible(hero->elite != 0);
        }
        button->setHeroType(type);
        if (CCControlButton* control = button->getControl()) {
            control->setTapOnly(true);
            control->addTarget(this, cccontrol_selector(ChooseHeroLayer::onHeroChosen),
                               CCControlEventTouchUpInside);
        }
        button->setHiddenWhileInfo(this);
        place(button, i);
    }
    if (!assigned) return;
    m_remove = dynamic_cast<CoverButton*>(
        readWithLoaders({{"CoverButton", CoverButtonLoader::loader()}}, kRemoveLayout, this, 0));
    if (!m_remove) {
        CCLog("ChooseHeroLayer: the remove button cannot be read from %s", kRemoveLayout);
        return;
    }
    if (CCControlButton* control = m_remove->getControl()) {
        control->setTapOnly(true);
        control->addTarget(this, cccontrol_selector(ChooseHeroLayer::onRemove),
                           CCControlEventTouchUpInside);
    }
    // The index after the last hero: the button takes the reserved cell, or the first cell when no
    // hero is free.
    place(m_remove, count);
}

HeroDefenceBtn* ChooseHeroLayer::buttonAt(int index) const {
    CCArray* children = mSV ? mSV->getContainer()->getChildren() : nullptr;
    if (!children || index < 0 || static_cast<unsigned>(index) >= children->count()) return nullptr;
    return dynamic_cast<HeroDefenceBtn*>(children->objectAtIndex(static_cast<unsigned>(index)));
}

void ChooseHeroLayer::choose(int32_t heroId) {
    if (m_mode == kDispatch) {
        // The slot's present hero is withdrawn before the new one is sent, and the sound plays
        // only when dispatch reports success.
        if (m_targetId != -1) HeroAssignments::cancelDispatch(m_targetId);
        if (HeroAssignments::dispatch(heroId))
            SoundManager::instance()->play("set_hero", std::to_string(heroId));
    } else if (m_mode == kDefence) {
        const int32_t present = defenderOf(m_targetId);
        // The present defender goes first, which may free the hero chosen.
        if (present != -1) HeroManager::instance()->cancelDefend(present);
        HeroAssignments::defend(m_targetId, heroId);
    }
    close();
}

// The event comes from the inner control, so the hero type is read from its parent, the
// HeroDefenceBtn; a sender of another kind is ignored.
void ChooseHeroLayer::onHeroChosen(CCObject* sender, CCControlEvent) {
    auto* control = dynamic_cast<CCNode*>(sender);
    auto* button = control ? dynamic_cast<HeroDefenceBtn*>(control->getParent()) : nullptr;
    if (button) choose(button->heroType());
}

void ChooseHeroLayer::onRemove(CCObject*, CCControlEvent) {
    if (m_mode == kDispatch) {
        if (m_targetId != -1) HeroAssignments::cancelDispatch(m_targetId);
    } else if (m_mode == kDefence) {
        const int32_t present = defenderOf(m_targetId);
        if (present != -1) HeroManager::instance()->cancelDefend(present);
    } else {
        // Without a mode there is nothing to remove and the layer stays open, whereas choose
        // closes it in that case too.
        return;
    }
    close();
}

void ChooseHeroLayer::mOnClickedClose(CCObject*, CCControlEvent) {
    close();
}

void ChooseHeroLayer::mOnClickedUpgrade(CCObject*, CCControlEvent) {
    if (StoreLayer* store = openStore(getUIRoot())) store->showPage(kHeroGoodsPage);
    close();
}

const LayoutButton<ChooseHeroLayer> ChooseHeroLayer::kButtons[] = {
    {"mOnClickedClose", &ChooseHeroLayer::mOnClickedClose},
    {"mOnClickedUpgrade", &ChooseHeroLayer::mOnClickedUpgrade},
};

ChooseHeroLayer* openChooseHeroLayer(CCNode* parent, int32_t targetId, int32_t mode,
                                     CCNode* companion) {
    auto* choice = openPopupAs<ChooseHeroLayer, ChooseHeroLayerLayerLoader>(
        ChooseHeroLayer::kLayout, "ChooseHeroLayer", parent, kChoiceZ);
    if (!choice) {
        CCLog("openChooseHeroLayer: no choice under the parent from %s", ChooseHeroLayer::kLayout);
        return nullptr;
    }
    choice->setTarget(targetId, mode);
    choice->setCompanion(companion);
    choice->clear();
    choice->fill();
    choice->show(PopLayer::kDefaultDim);
    return choice;
}
