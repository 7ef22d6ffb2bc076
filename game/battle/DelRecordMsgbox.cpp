/*
 * Asks for confirmation before an attack record is deleted, either over the normal screen or over
 * a battle. open() finds the root to stand on and remembers which case it was together with the
 * record's index; the confirm button uses both, while closing leaves the record alone.
 */
#include "game/battle/DelRecordMsgbox.h"

#include "engine/core/CCCommon.h"
#include "game/battle/BattleRecordLayer.h"
#include "game/battle/CombatScene.h"
#include "game/battle/CombatView.h"
#include "game/battle/RecordListEvents.h"
#include "game/foundation/GameEventBus.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"
#include "game/ui/openPopupUnder.h"

namespace {

// Over the record list, which stands at z-order 2.
constexpr int kBoxZOrder = 3;

}  // namespace

DelRecordMsgbox* DelRecordMsgbox::create() {
    return UIFactory::createInitialised<DelRecordMsgbox>();
}

// The index is stored unchecked and used only on confirmation, so it has to point at the same
// record until then.
DelRecordMsgbox* DelRecordMsgbox::open(int32_t index) {
    CCNode* root = getUIRoot();
    const bool overBattle = root == nullptr;
    // No normal UI root is taken to mean that a battle is on screen.
    if (overBattle) root = getCombatUIRoot();
    if (!root) {
        CCLog("DelRecordMsgbox: no screen to open over");
        return nullptr;
    }
    // The cast also turns a popup of another type into null, so one check covers both failures.
    auto* box = dynamic_cast<DelRecordMsgbox*>(openPopupUnder(kLayout, "DelRecordMsgbox",
                                                              DelRecordMsgboxLoader::loader(),
                                                              nullptr, root, 1, 1, 1, kBoxZOrder));
    if (!box) {
        CCLog("DelRecordMsgbox: %s cannot be opened", kLayout);
        return nullptr;
    }
    box->m_index = index;
    box->m_overBattle = overBattle;
    box->show(kDefaultDim);
    return box;
}

const LayoutButton<DelRecordMsgbox> DelRecordMsgbox::kButtons[] = {
    {"onClose", &DelRecordMsgbox::onClose},
    {"onConfirmDel", &DelRecordMsgbox::onConfirmDel},
};

void DelRecordMsgbox::onClose(CCObject*, CCControlEvent) {
    close();
}

void DelRecordMsgbox::onConfirmDel(CCObject*, CCControlEvent) {
    retain();  // the posts below may take the box's parent down
    // Only over a battle is the record list told to close, and that happens before the record
    // goes.
    if (m_overBattle) GameEventBus::instance()->post(CloseRecordListEvent());
    BattleRecordLayer::deleteAttackRecord(m_index);
    close();
    release();
}
