/*
 * Puts the data-error warning in front of the player and turns its one button into a
 * resynchronisation. The mark in PlayerState drives both ends: open does nothing while it is
 * clear, and the button clears it. Because open first looks for a notice already under the view,
 * repeated calls refresh that one instead of stacking a second.
 */
#include "game/ui/ModuleNoticeLayer.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/hashName.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"
#include "game/ui/readCCBIFitted.h"

namespace {
// Where the notice stands under its view: among the ordinary popups.
constexpr int kNoticeZOrder = 2;
// The synchronisation mode that fetches the server time and the player data again.
constexpr int32_t kResynchronise = 2;
}  // namespace

ModuleNoticeLayer* ModuleNoticeLayer::create() {
    return UIFactory::createInitialised<ModuleNoticeLayer>();
}

ModuleNoticeLayer* ModuleNoticeLayer::open(CCNode* view) {
    if (!view || !PlayerState::instance()->dataErrorShown) return nullptr;
    if (auto* open = dynamic_cast<ModuleNoticeLayer*>(findPopup("ModuleNoticeLayer", view))) {
        open->setTexts();
        return open;
    }
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    // Both names must be registered before the read, since the reader builds a layout's custom
    // classes through the loader of that name; a root of another class fails the cast below and
    // counts as unreadable.
    library->registerCCNodeLoader("ModuleNoticeLayer", ModuleNoticeLayerLoader::loader());
    library->registerCCNodeLoader("CoverButton", CoverButtonLoader::loader());
    auto* reader = new CCBReader(library);
    reader->autorelease();
    auto* notice = dynamic_cast<ModuleNoticeLayer*>(
        readCCBIFitted(reader, "layout/interface/currency.ccbi", view, 1, 1, 0));
    if (!notice) {
        // The mark stays: the next entry of the village tries again.
        CCLog("ModuleNoticeLayer: layout/interface/currency.ccbi cannot be read; no notice");
        return nullptr;
    }
    view->addChild(notice, kNoticeZOrder, static_cast<int>(hashName("ModuleNoticeLayer")));
    notice->setTexts();
    // Comes after addChild because entering the scene sets the opacity to 0 and show has the last
    // word; 0 here means no dim.
    notice->show(0);
    return notice;
}

void ModuleNoticeLayer::setTexts() {
    if (!mTitle || !mContext) CC_TRAP("the data-error notice lacks its title or text");
    mTitle->setString(StringTable::shared().get("warning"));
    mContext->setString(StringTable::shared().get("warning_context"));
}

const LayoutButton<ModuleNoticeLayer> ModuleNoticeLayer::kButtons[] = {
    {"onModule", &ModuleNoticeLayer::onModule},
};

void ModuleNoticeLayer::onModule(CCObject* sender, CCControlEvent event) {
    // The notice does not close itself here; with the mark cleared, a later open returns null.
    PlayerState::instance()->dataErrorShown = 0;
    showSynchronization(kResynchronise, 0);
}
