#include "game/store/GambleMsgbox.h"

#include <cstring>
#include <string>

#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/data/LotteryStore.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"
#include "game/ui/openPopupAs.h"

namespace {

constexpr int kBoxZ = 2;

}  // namespace

GambleMsgbox* GambleMsgbox::create() {
    return UIFactory::createInitialised<GambleMsgbox>();
}

GambleMsgbox* GambleMsgbox::open(CCNode* root, bool paid, int32_t price) {
    auto* box = openPopupAs<GambleMsgbox, GambleMsgboxLoader>(kLayout, "GambleMsgbox", root, kBoxZ);
    if (box) box->setup(paid, price);
    return box;
}

void GambleMsgbox::setup(bool paid, int32_t price) {
    m_paid = paid;
    if (paid) mCost->setString(std::to_string(price).c_str());
    mRefPad->setVisible(paid);
    mFreeBtn->setVisible(!paid);
    setVisible(true);
    show(kDefaultDim);
}

void GambleMsgbox::onClose(CCObject*, CCControlEvent) {
    close();
}

void GambleMsgbox::onConfirm(CCObject*, CCControlEvent) {
    LotteryStore::instance()->sendRefresh(m_paid);
    close();
}

SEL_CCControlHandler GambleMsgbox::onResolveCCBCCControlSelector(CCObject* target,
                                                                 const char* selectorName) {
    if (target != this) return nullptr;
    if (std::strcmp(selectorName, "onClose") == 0)
        return static_cast<SEL_CCControlHandler>(&GambleMsgbox::onClose);
    if (std::strcmp(selectorName, "onConfirm") == 0)
        return static_cast<SEL_CCControlHandler>(&GambleMsgbox::onConfirm);
    return nullptr;
}

bool GambleMsgbox::onAssignCCBMemberVariable(CCObject* target, CCString* name, CCNode* node) {
    if (target != this) return false;
    return bindMember(name, "mRefPad", node, mRefPad) ||
           bindMember(name, "mFreeBtn", node, mFreeBtn) || bindMember(name, "mBtn", node, mBtn) ||
           bindMember(name, "mCost", node, mCost);
}

void GambleMsgbox::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!mRefPad || !mFreeBtn || !mBtn || !mCost)
        CC_TRAP("the refresh box's layout lacks a member");
    setVisible(false);
}
