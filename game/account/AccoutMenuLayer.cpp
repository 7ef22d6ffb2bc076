/*
 * Runs the account menu: it picks the caption and the grey state of the rename button, and routes
 * presses to the account forms or the rename dialog. No copy of the account's state is kept; the
 * bound flag, the rename flag and the lobby level are read from the player state whenever they are
 * needed. The first refresh comes once the layout's nodes are bound, later ones come with the
 * account event, which the object listens to from its constructor to its destructor.
 */
#include "game/account/AccoutMenuLayer.h"

#include "engine/nodes/CCLabelBMFont.h"
#include "game/account/ChangeNameLayer.h"
#include "game/account/accountNotice.h"
#include "game/account/openChangeNameLayer.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UIFactory.h"
#include "game/ui/createAccountNodes.h"
#include "game/ui/openPopup.h"

namespace {

constexpr int kPopupZ = 2;

bool accountBound() {
    return PlayerState::instance()->record().i32At(PlayerRecord::kAccountState) != 0;
}

bool nameChanged() {
    return PlayerState::instance()->record().i32At(PlayerRecord::kRenameUsed) != 0;
}

}  // namespace

AccoutMenuLayer* AccoutMenuLayer::open(CCObject* opener) {
    auto* menu = dynamic_cast<AccoutMenuLayer*>(openPopup(kLayout, "AccoutMenuLayer",
                                                          AccoutMenuLayerLoader::loader(), opener,
                                                          getUIRoot(), 1, 1, 1, kPopupZ, 0));
    // The cast also gives null when no popup came back, so show runs just on a menu that exists.
    if (menu) menu->show(kDefaultDim);
    return menu;
}

AccoutMenuLayer* AccoutMenuLayer::create() {
    return UIFactory::createInitialised<AccoutMenuLayer>();
}

AccoutMenuLayer::AccoutMenuLayer() {
    GameEventBus::instance()->subscribe(AccountInfoChangedEvent::kId, this,
                                        &AccoutMenuLayer::onAccountInfoChanged);
}

AccoutMenuLayer::~AccoutMenuLayer() {
    GameEventBus::instance()->unsubscribe(AccountInfoChangedEvent::kId, this,
                                          &AccoutMenuLayer::onAccountInfoChanged);
}

void AccoutMenuLayer::refresh() {
    // Grey for either reason: with the limit at 4, a player at level 3 sees it grey, and one at
    // level 4 sees it grey only after the rename is used.
    mChangeBtn->setGray(nameChanged() || PlayerState::instance()->lobbyLevel() < kRenameLobbyLevel);
    mBMString->setString(
        StringTable::shared().get(accountBound() ? "account_binded" : "account_bind"));
}

void AccoutMenuLayer::onAccountInfoChanged(const GameEvent&) {
    // The subscription starts in the constructor, before the layout's nodes are bound, so an event
    // that early finds no label and is dropped; onLayoutBound does the first refresh anyway.
    if (mBMString) refresh();
}

void AccoutMenuLayer::onBM(CCObject*, CCControlEvent) {
    openAccountForm(this, accountBound() ? AccountForm::ChangePassword : AccountForm::Bind);
}

void AccoutMenuLayer::onChangeName(CCObject*, CCControlEvent) {
    // The conditions behind the grey button are tested again here. A used rename ends without a
    // word, while a lobby level that is too low gets a notice.
    if (nameChanged()) return;
    if (PlayerState::instance()->lobbyLevel() < kRenameLobbyLevel) {
        accountNotice("can_not_change_name");
        return;
    }
    openChangeNameLayer(getUIRoot(), ChangeNameLayer::kRenameMode);
}

void AccoutMenuLayer::onLogout(CCObject*, CCControlEvent) {
    openAccountForm(this, AccountForm::Switch);
}

const LayoutButton<AccoutMenuLayer> AccoutMenuLayer::kButtons[] = {
    {"onBM", &AccoutMenuLayer::onBM},
    {"onChangeName", &AccoutMenuLayer::onChangeName},
    {"onLogout", &AccoutMenuLayer::onLogout},
    {"onClose", &AccoutMenuLayer::onClose},
};

void AccoutMenuLayer::onLayoutBound() {
    refresh();
}
