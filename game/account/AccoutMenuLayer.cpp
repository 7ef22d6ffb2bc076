#include "game/account/AccoutMenuLayer.h"

#include <cstring>

#include "engine/core/CCTrap.h"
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
#include "game/ui/bindMember.h"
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
    mChangeBtn->setGray(nameChanged() || PlayerState::instance()->lobbyLevel() < kRenameLobbyLevel);
    mBMString->setString(
        StringTable::shared().get(accountBound() ? "account_binded" : "account_bind"));
}

void AccoutMenuLayer::onAccountInfoChanged(const GameEvent&) {
    if (mBMString) refresh();
}

void AccoutMenuLayer::onBM(CCObject*, CCControlEvent) {
    openAccountForm(this, accountBound() ? AccountForm::ChangePassword : AccountForm::Bind);
}

void AccoutMenuLayer::onChangeName(CCObject*, CCControlEvent) {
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

SEL_CCControlHandler AccoutMenuLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                    const char* selectorName) {
    if (target != this) return nullptr;
    struct Row {
        const char* name;
        void (AccoutMenuLayer::*handler)(CCObject*, CCControlEvent);
    };
    static const Row rows[] = {
        {"onBM", &AccoutMenuLayer::onBM},
        {"onChangeName", &AccoutMenuLayer::onChangeName},
        {"onLogout", &AccoutMenuLayer::onLogout},
        {"onClose", &AccoutMenuLayer::onClose},
    };
    for (const Row& row : rows)
        if (std::strcmp(selectorName, row.name) == 0)
            return static_cast<SEL_CCControlHandler>(row.handler);
    return nullptr;
}

bool AccoutMenuLayer::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                                CCNode* node) {
    if (target != this) return false;
    return bindMember(memberVariableName, "mBMString", node, mBMString) ||
           bindMember(memberVariableName, "mBMBtn", node, mBMBtn) ||
           bindMember(memberVariableName, "mChangeBtn", node, mChangeBtn);
}

void AccoutMenuLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!mBMString || !mBMBtn || !mChangeBtn) CC_TRAP("the account menu's layout lacks a member");
    refresh();
}
