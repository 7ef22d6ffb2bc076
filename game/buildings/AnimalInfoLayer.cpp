/*
 * Shows a wild animal's details in a popup, split by how often they change. Binding the layout
 * builds the three bars and hides the popup; refresh then writes what is fixed for the animal, and
 * update rewrites the stock and the time that it stands for. Both look the animal up again by id
 * on each call and hold no pointer to it, so an animal that disappears between frames is simply
 * not found. The id must be set before refresh, which otherwise closes the popup.
 */
#include "game/buildings/AnimalInfoLayer.h"

#include <algorithm>
#include <string>

#include "engine/core/CCGeometry.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/buildings/BuildingPanel.h"
#include "game/data/AnimalData.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/TruncatedFloat.h"
#include "game/data/tagAnimal.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/addChildAligned.h"

namespace {

const char* const kGreenBar = "layout/layoutpic/c_shujutiao_lvsetiao_fangge.png";
constexpr float kSecondsPerHour = 3600.0f;

// The bar becomes a child of its background, which then owns it. A layout without that background
// yields null, which setPercentage passes over.
CCProgressTimer* addBar(CCNode* background) {
    if (!background) return nullptr;
    CCProgressTimer* bar = UIHelpers::makeProgressBar(kGreenBar, 0);
    if (bar) addChildAligned(background, bar, 1, 1, CCPoint());
    return bar;
}

void setPercentage(CCProgressTimer* bar, float percentage) {
    if (bar) bar->setPercentage(percentage);
}

// The whole seconds that an amount stands for at a rate per second: 0 for a rate of 0 or
// less, bounded to what a count of seconds holds.
int32_t secondsOf(float amount, float perSecond) {
    // Written as a negation so that a rate that is not a number also gives 0; a plain test for 0
    // or less would let it through to the division.
    if (!(perSecond > 0.0f)) return 0;
    return std::max(0, truncatedToInt32(amount / perSecond));
}

}  // namespace

AnimalInfoLayer* AnimalInfoLayer::create() {
    return UIFactory::createInitialised<AnimalInfoLayer>();
}

const LayoutButton<AnimalInfoLayer> AnimalInfoLayer::kButtons[] = {
    {"mOnClickedBattle", &AnimalInfoLayer::onClickedBattle},
};

void AnimalInfoLayer::onLayoutBound() {
    m_stockBar = addBar(mGoldBG);
    m_timeBar = addBar(mHPBG);
    m_rateBar = addBar(mGeneBG);
    // The popup starts hidden, so its unfilled labels are not seen before it is shown.
    setVisible(false);
}

void AnimalInfoLayer::onClickedBattle(CCObject*, CCControlEvent) {
    close();
}

void AnimalInfoLayer::refresh() {
    const tagAnimal* animal =
        m_animalId == -1 ? nullptr : PlayerState::instance()->findAnimal(m_animalId);
    const AnimalInfo* row = animal ? AnimalData::instance()->find(animal->kind) : nullptr;
    // A null row covers three cases at once: no id set (-1), an animal that is gone, and a kind
    // without a row.
    if (!row) {
        close();
        return;
    }
    BuildingPanel::setText(mTitle, row->name + BuildingPanel::textOf("level_title") + ":" +
                                       std::to_string(animal->kind));
    if (CCSpriteFrame* frame =
            CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(row->pic_name.c_str());
        frame && mIcon)
        mIcon->setDisplayFrame(frame);
    // The rate stands against itself: its bar is always full, a rate of 0 included.
    const int32_t rate = truncatedToInt32(row->output * kSecondsPerHour);
    setPercentage(m_rateBar, 100.0f);
    BuildingPanel::setText(mGene, std::to_string(rate) + "/h");
    if (mDesc) mDesc->setString(row->desc.c_str());
}

void AnimalInfoLayer::update(float) {
    const tagAnimal* animal =
        m_animalId == -1 ? nullptr : PlayerState::instance()->findAnimal(m_animalId);
    const AnimalInfo* row = animal ? AnimalData::instance()->find(animal->kind) : nullptr;
    // Here a missing animal only skips the frame, where refresh would close the popup.
    if (!row) return;
    // The stock is the animal's capacity less what has been produced from it so far, held at 0 or
    // above: a capacity of 500 with 120 produced leaves 380.
    const int64_t stock = std::max<int64_t>(
        0, int64_t{animal->capacity} - ResourceMgr::instance()->producedAmount(m_animalId, 1));
    setPercentage(m_stockBar, BuildingPanel::percentOf(static_cast<float>(stock),
                                                       static_cast<float>(row->max_reserve)));
    BuildingPanel::setText(mGold, BuildingPanel::ofText(stock, row->max_reserve));
    // Both times use the same rate: at 0.5 per second a stock of 380 lasts 760 s, and a reserve of
    // 1000 lasts 2000 s, the full length of the bar.
    const int32_t left = secondsOf(static_cast<float>(stock), row->output);
    const int32_t full = secondsOf(static_cast<float>(row->max_reserve), row->output);
    setPercentage(m_timeBar,
                  BuildingPanel::percentOf(static_cast<float>(left), static_cast<float>(full)));
    BuildingPanel::setText(mHP, UIHelpers::formatDuration(left));
}
