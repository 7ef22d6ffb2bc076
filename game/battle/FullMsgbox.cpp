/*
 * Tells the player that the replay list is full and leads on to deleting. open() builds the box
 * under the attack screen and dims what lies behind it; from there either button ends in close().
 * The delete button first brings the shared record list onto the box's own parent, so the box must
 * still be attached when it is pressed.
 */
#include "game/battle/FullMsgbox.h"

#include "engine/core/CCCommon.h"
#include "game/battle/BattleRecordLayer.h"
#include "game/battle/sharedBattleHub.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"

namespace {

constexpr int kFullMsgboxBoxZOrder = 1000;
constexpr int kListZOrder = 2;

}  // namespace

FullMsgbox* FullMsgbox::create() {
    return UIFactory::createInitialised<FullMsgbox>();
}

FullMsgbox* FullMsgbox::open(CCNode* attackScreen) {
    auto* box = dynamic_cast<FullMsgbox*>(
        openPopup(kLayout, "FullMsgbox", FullMsgboxLoader::loader(), attackScreen, attackScreen, 1,
                  1, 1, kFullMsgboxBoxZOrder, 0));
    // A failed cast and a popup that was not made both arrive here as null.
    if (!box) {
        CCLog("FullMsgbox: %s cannot be opened", kLayout);
        return nullptr;
    }
    box->show(kDefaultDim);
    return box;
}

const LayoutButton<FullMsgbox> FullMsgbox::kButtons[] = {
    {"onClose", &FullMsgbox::onClose},
    {"onGotoDel", &FullMsgbox::onGotoDel},
};

void FullMsgbox::onClose(CCObject*, CCControlEvent) {
    close();
}

void FullMsgbox::onGotoDel(CCObject*, CCControlEvent) {
    CCNode* screen = getParent();
    // The HUD makes the list when the village is first shown; a battle may come before that.
    BattleRecordLayer* list = sharedBattleRecordLayer();
    if (screen && list) {
        if (!list->isRunning()) {
            // A node can have one parent only, so a list still attached to a tree that is not
            // running is detached before it joins this screen. A running list stays where it is
            // and is just opened in delete mode.
            if (list->getParent()) list->removeFromParentAndCleanup(true);
            screen->addChild(list, kListZOrder);
        }
        list->open(true);
    }
    close();
}
