#include "game/store/GambleCard.h"

#include "engine/core/CCCommon.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/ItemData.h"
#include "game/ui/CardFliper.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/itemQualityFrames.h"

namespace {

// Shows the picture, or none for an empty name (a colour without a picture).
void showOrClear(CCSprite* sprite, const std::string& frameName) {
    if (frameName.empty())
        UIHelpers::clearFrame(sprite);
    else
        UIHelpers::showFrame(sprite, frameName);
}

}  // namespace

GambleCard* GambleCard::create() {
    return UIFactory::createUninitialised<GambleCard>();
}

GambleCard::GambleCard() : m_fliper(CardFliper::create()) {
    m_fliper->retain();
}

GambleCard::~GambleCard() {
    m_fliper->release();
}

void GambleCard::setItem(int32_t itemId) {
    m_itemId = itemId;
    if (itemId == -1) {
        setVisible(false);
        return;
    }
    const ItemInfo* item = ItemData::instance()->find(itemId);
    if (item == nullptr) {
        CCLog("GambleCard: item %d has no row; its card is hidden", itemId);
        setVisible(false);
        return;
    }
    setVisible(true);
    UIHelpers::showFrame(mIcon, item->icon);
    showOrClear(mQt, itemQualityFrame(item->color));
    mQt->setVisible(item->item_type == kGlowingItemType);
    showOrClear(mBG, itemAwardBackground(item->color));
}

void GambleCard::flip() {
    m_fliper->flip();
}

void GambleCard::onLayoutBound() {
    m_fliper->setFront(mCover);
    mCover->setVisible(false);
    m_fliper->setBack(mBack);
    mBack->setVisible(true);
    m_fliper->setDuration(kTurnSeconds);
}
