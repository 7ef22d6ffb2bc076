/*
 * Asks a yes or no question and reports the answer on the event bus. open reads the layout, adds
 * the box to the parent under the given tag and shows it; either button then goes through answer,
 * which posts 1 or 0 with that tag and closes the box.
 */
#include "game/buildings/CancelUpgradeMsgbox.h"

#include "engine/core/CCCommon.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UIFactory.h"
#include "game/ui/readWithLoaders.h"

CancelUpgradeMsgbox* CancelUpgradeMsgbox::create() {
    return UIFactory::createInitialised<CancelUpgradeMsgbox>();
}

CancelUpgradeMsgbox* CancelUpgradeMsgbox::open(CCNode* parent, int32_t tag) {
    if (!parent) return nullptr;
    // Null for a failed read and for a root of another class alike.
    auto* box = dynamic_cast<CancelUpgradeMsgbox*>(
        readWithLoaders({{"CancelUpgradeMsgbox", CancelUpgradeMsgboxLoader::loader()},
                         {"CoverButton", CoverButtonLoader::loader()}},
                        kLayout, nullptr, 0));
    if (!box) {
        CCLog("CancelUpgradeMsgbox: %s cannot be read", kLayout);
        return nullptr;
    }
    parent->addChild(box, 0, tag);
    box->show(kDefaultDim);
    return box;
}

void CancelUpgradeMsgbox::answer(uint8_t ok) {
    // Holds the box through the post and the close, either of which may drop its last other
    // reference.
    retain();
    GameEventBus::instance()->post(CancelUpgradeResultEvent(ok, getTag()));
    close();
    release();
}

void CancelUpgradeMsgbox::onClickedOK(CCObject*, CCControlEvent) {
    answer(1);
}

void CancelUpgradeMsgbox::onClickedCancel(CCObject*, CCControlEvent) {
    answer(0);
}

const LayoutButton<CancelUpgradeMsgbox> CancelUpgradeMsgbox::kButtons[] = {
    {"onClickedOK", &CancelUpgradeMsgbox::onClickedOK},
    {"onClickedCancel", &CancelUpgradeMsgbox::onClickedCancel},
};

void CancelUpgradeMsgbox::onLayoutBound() {
    // Stays hidden until open has added it to the parent and calls show.
    setVisible(false);
}
