/*
 * Builds the scrolling list of hero rows as soon as the layout is bound. fillList hands makeButton
 * to heroRowGrid, which calls it with a hero type for each row it wants; makeButton reads the
 * row's layout and fills it. buttonAt finds a row again through the same grid.
 */
#include "game/heroes/BeyondGodMainLayer.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/heroes/BYHeroBtn.h"
#include "game/heroes/heroRowGrid.h"
#include "game/ui/UIFactory.h"

BeyondGodMainLayer* BeyondGodMainLayer::create() {
    return UIFactory::createInitialised<BeyondGodMainLayer>();
}

void BeyondGodMainLayer::onLayoutBound() {
    clearList();
    fillList();
    // The list starts hidden, so whoever opens it has to show it.
    setVisible(false);
}

void BeyondGodMainLayer::clearList() {
    heroRowGrid::clear(mSV);
}

void BeyondGodMainLayer::fillList() {
    heroRowGrid::fill(mSV, [this](int32_t type) -> CoverButton* { return makeButton(type); });
}

BYHeroBtn* BeyondGodMainLayer::makeButton(int32_t type) {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    // The reader can only make a BYHeroBtn node if its loader is registered under that class name
    // before the file is read.
    library->registerCCNodeLoader("BYHeroBtn", BYHeroBtnLoader::loader());
    auto* reader = new CCBReader(library);
    reader->autorelease();
    auto* row = dynamic_cast<BYHeroBtn*>(reader->readNodeGraphFromFile(BYHeroBtn::kLayout, this));
    if (row == nullptr) {
        CCLog("BeyondGodMainLayer: no row from %s", BYHeroBtn::kLayout);
        return nullptr;
    }
    // Must follow the reading, because setHero writes to the nodes the layout binds.
    row->setHero(type);
    return row;
}

BYHeroBtn* BeyondGodMainLayer::buttonAt(int index) const {
    return dynamic_cast<BYHeroBtn*>(heroRowGrid::rowAt(mSV, index));
}

void BeyondGodMainLayer::mOnClickedClose(CCObject*, CCControlEvent) {
    close();
}

template <class F>
void BeyondGodMainLayer::forEachMember(BeyondGodMainLayer& o, F&& f) {
    f("mSV", o.mSV);
    f("mTitle", o.mTitle);
}

const LayoutButton<BeyondGodMainLayer> BeyondGodMainLayer::kButtons[] = {
    {"mOnClickedClose", &BeyondGodMainLayer::mOnClickedClose},
};
