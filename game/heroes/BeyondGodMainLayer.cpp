#include "game/heroes/BeyondGodMainLayer.h"

#include <cstring>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/heroes/BYHeroBtn.h"
#include "game/heroes/heroRowGrid.h"
#include "game/ui/bindMember.h"

void BeyondGodMainLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (mSV == nullptr || mTitle == nullptr) CC_TRAP("the beyond-god list's layout lacks a node");
    clearList();
    fillList();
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
    library->registerCCNodeLoader("BYHeroBtn", BYHeroBtnLoader::loader());
    auto* reader = new CCBReader(library);
    reader->autorelease();
    auto* row = dynamic_cast<BYHeroBtn*>(reader->readNodeGraphFromFile(BYHeroBtn::kLayout, this));
    if (row == nullptr) {
        CCLog("BeyondGodMainLayer: no row from %s", BYHeroBtn::kLayout);
        return nullptr;
    }
    row->setHero(type);
    return row;
}

BYHeroBtn* BeyondGodMainLayer::buttonAt(int index) const {
    return dynamic_cast<BYHeroBtn*>(heroRowGrid::rowAt(mSV, index));
}

void BeyondGodMainLayer::mOnClickedClose(CCObject*, CCControlEvent) {
    close();
}

SEL_CCControlHandler BeyondGodMainLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                       const char* name) {
    if (target != this || std::strcmp(name, "mOnClickedClose") != 0) return nullptr;
    return cccontrol_selector(BeyondGodMainLayer::mOnClickedClose);
}

bool BeyondGodMainLayer::onAssignCCBMemberVariable(CCObject* target, CCString* name, CCNode* node) {
    if (target != this) return false;
    return bindMember(name, "mSV", node, mSV) || bindMember(name, "mTitle", node, mTitle);
}
