#include "game/store/GambleMsgbox.h"

#include <string>

#include "engine/nodes/CCLabelBMFont.h"
#include "game/data/LotteryStore.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UIFactory.h"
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
    // The free button stands where the paid one does: one of the two shows.
    mFreeBtn->setVisible(!paid);
    mBtn->setVisible(paid);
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

const LayoutButton<GambleMsgbox> GambleMsgbox::kButtons[] = {
    {"onClose", &GambleMsgbox::onClose},
    {"onConfirm", &GambleMsgbox::onConfirm},
};

void GambleMsgbox::onLayoutBound() {
    setVisible(false);
}
