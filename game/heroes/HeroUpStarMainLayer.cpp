/*
 * Shows a scrollable list with one row for a hero, read from the row's own layout. Opening reads
 * the list's layout, which fills the rows while the list is still hidden, and then shows it. The
 * grid helper lays the rows out and finds them again by index, while makeButton supplies each one.
 */
#include "game/heroes/HeroUpStarMainLayer.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/extension/CCScrollView.h"
#include "game/heroes/UpHeroBtn.h"
#include "game/heroes/heroRowGrid.h"
#include "game/ui/SoulTip.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"
#include "game/ui/openPopupAs.h"

namespace {

// Where the list stands among the UI root's children.
constexpr int kListZ = 2;

}  // namespace

HeroUpStarMainLayer* HeroUpStarMainLayer::create() {
    return UIFactory::createInitialised<HeroUpStarMainLayer>();
}

HeroUpStarMainLayer* HeroUpStarMainLayer::open() {
    auto* list = openPopupAs<HeroUpStarMainLayer, HeroUpStarMainLayerLoader>(
        kLayout, "HeroUpStarMainLayer", getUIRoot(), kListZ);
    // Both ways of getting the list end in this one test, so the code below may use the pointer
    // freely.
    if (list == nullptr) {
        CCLog("HeroUpStarMainLayer: cannot be opened from %s", kLayout);
        return nullptr;
    }
    list->show(kDefaultDim);
    return list;
}

void HeroUpStarMainLayer::goHomeFrom(PopLayer* popup) {
    popup->close();
    open();
}

// Clearing first keeps rows from doubling if the scroll view already holds some. The list stays
// hidden after the fill until open calls show.
void HeroUpStarMainLayer::onLayoutBound() {
    clearList();
    fillList();
    setVisible(false);
}

void HeroUpStarMainLayer::clearList() {
    heroRowGrid::clear(mSV);
}

void HeroUpStarMainLayer::fillList() {
    heroRowGrid::fill(mSV, [this](int32_t type) -> CoverButton* { return makeButton(type); });
}

UpHeroBtn* HeroUpStarMainLayer::makeButton(int32_t type) {
    // The row's layout names two classes of the game which the default loaders do not cover, so
    // both are registered before the reader starts. A further custom class in that layout needs
    // its loader here as well.
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("UpHeroBtn", UpHeroBtnLoader::loader());
    library->registerCCNodeLoader("SoulTip", SoulTipLoader::loader());
    auto* reader = new CCBReader(library);
    reader->autorelease();
    // The cast gives null both when the layout cannot be read and when its root is of another
    // class, so one test covers the two cases.
    auto* row = dynamic_cast<UpHeroBtn*>(reader->readNodeGraphFromFile(UpHeroBtn::kLayout, this));
    if (row == nullptr) {
        CCLog("HeroUpStarMainLayer: no row from %s", UpHeroBtn::kLayout);
        return nullptr;
    }
    row->setHero(type);
    return row;
}

UpHeroBtn* HeroUpStarMainLayer::buttonAt(int index) const {
    return dynamic_cast<UpHeroBtn*>(heroRowGrid::rowAt(mSV, index));
}

void HeroUpStarMainLayer::mOnClickedClose(CCObject*, CCControlEvent) {
    close();
}

template <class F>
void HeroUpStarMainLayer::forEachMember(HeroUpStarMainLayer& o, F&& f) {
    f("mSV", o.mSV);
}

const LayoutButton<HeroUpStarMainLayer> HeroUpStarMainLayer::kButtons[] = {
    {"mOnClickedClose", &HeroUpStarMainLayer::mOnClickedClose},
};
