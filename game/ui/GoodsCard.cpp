/*
 * Gives the store's cards their common look and their turn between two faces. A derived card fills
 * itself in setGoods and stores m_goodsId, which flip checks, so an empty card does not turn. A
 * two-faced card calls makeFlippable once its layout nodes exist; from then on its buy handler
 * asks pressReachesFront before acting. The fliper swaps the faces while the control's camera
 * action draws the turn, both over kFlipSeconds.
 */
#include "game/ui/GoodsCard.h"

#include <algorithm>

#include "engine/CCActionCamera.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/CardFliper.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/itemQualityFrames.h"

namespace {

constexpr float kFlipSeconds = 0.5f;
// Room a card's title leaves between itself and its parent's side, in points. The troops and
// buildings cards centre their title 16 points left of the middle, and their turn button stands
// from 43 points before the right side: at this margin a long title stops 6 points short of the
// button, a gap a player still sees at 800 x 600, where a point is drawn at 0.78 pixels.
constexpr float kTitleMargin = 17;

bool isQuality(int quality) {
    return quality >= 1 && quality <= 4;
}

}  // namespace

GoodsCard::~GoodsCard() {
    if (m_fliper) m_fliper->release();
}

void GoodsCard::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    CoverButton::onNodeLoaded(node, nodeLoader);
    setVisible(false);
}

void GoodsCard::styleCardLabel(CCLabelTTF* label) {
    label->enableShadow(CCSize(0, -3), 1.0f, 0);
    label->enableStroke(ccc3(0, 0, 0), 2);
    label->setColor(ccc3(255, 255, 255));
}

// The scale goes back to 1 first, so a short name set after a long one regains its full size. The
// room is twice the distance from the title's centre to the nearer side, less the margin. In a
// parent 200 wide with the title at x 84 that is 2 * (84 - 17) = 134, so a title 268 wide is
// scaled to 0.5. With no room at all the scale stays 1, as a zero or negative scale would hide or
// mirror the text.
void GoodsCard::fitTitle(CCNode* title) {
    title->setScale(1);
    const CCNode* parent = title->getParent();
    const float width = title->getContentSize().width;
    if (!parent || width <= 0) return;
    const float x = title->getPositionX();
    const float room = 2 * (std::min(x, parent->getContentSize().width - x) - kTitleMargin);
    if (width > room && room > 0) title->setScale(room / width);
}

// Walks the whole subtree, the node itself included, while setGrayChildren stops at the direct
// children.
void GoodsCard::styleLabelsBelow(CCNode* node) {
    if (auto* label = dynamic_cast<CCLabelTTF*>(node)) styleCardLabel(label);
    CCArray* children = node->getChildren();
    if (!children) return;
    for (CCObject* child : *children)
        if (auto* n = dynamic_cast<CCNode*>(child)) styleLabelsBelow(n);
}

void GoodsCard::setGrayChildren(CCNode* node, bool gray) {
    CCArray* children = node->getChildren();
    if (!children) return;
    for (CCObject* child : *children)
        if (auto* greyable = dynamic_cast<CCGrayScaleProtocol*>(child))
            greyable->setGrayScale(gray);
}

ccColor3B GoodsCard::priceColour(bool canPay) {
    return canPay ? ccc3(255, 255, 255) : ccc3(255, 0, 0);
}

void GoodsCard::setBackground(const char* frameName) {
    CCSpriteFrame* frame =
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    // A frame missing from the cache leaves the former background in place.
    if (!frame) return;
    getControl()->setBackgroundSpriteFrameForState(frame, CCControlStateNormal);
    getControl()->setBackgroundSpriteFrameForState(frame, CCControlStateHighlighted);
}

void GoodsCard::setQualityBackground(int quality) {
    if (isQuality(quality)) setBackground(itemQualityBackground(quality).c_str());
}

void GoodsCard::setQualityBox(int quality) {
    if (isQuality(quality)) setBackground(UIHelpers::qualityBoxPath(quality).c_str());
}

void GoodsCard::setGlow(CCSprite* glow, int quality) {
    // The quality is tested first, so no frame name is built for a value outside 1 to 4; the glow
    // is also hidden when showFrame returns false.
    const bool shown = isQuality(quality) && UIHelpers::showFrame(glow, itemQualityFrame(quality));
    glow->setVisible(shown);
}

// Call it once per card: the retain here is paired with the single release in the destructor.
void GoodsCard::makeFlippable(CCNode* front, CCNode* back) {
    m_fliper = CardFliper::create();
    m_fliper->retain();
    m_fliper->setFront(front);
    m_fliper->setBack(back);
    m_fliper->setDuration(kFlipSeconds);
    front->setVisible(true);
    back->setVisible(false);
}

void GoodsCard::flip() {
    if (m_goodsId < 0 || !m_fliper || m_fliper->isFlipping()) return;
    // Orbits from 0 to 180 degrees at radius 1, in step with the fliper's own duration.
    getControl()->runAction(CCOrbitCamera::create(kFlipSeconds, 1, 0, 0, 180, 0, 0));
    m_fliper->flip();
}

// A press on the back is used up by turning the card, and one during a turn is dropped, so buying
// from the back takes a second press once the turn has ended. A card without a fliper lets each
// press through.
bool GoodsCard::pressReachesFront() {
    if (!m_fliper) return true;
    if (m_fliper->isFlipping()) return false;
    if (m_fliper->isFrontShown()) return true;
    flip();
    return false;
}

void GoodsCard::notice(const char* key) {
    GameEventBus::instance()->post(NoticeTextEvent(StringTable::shared().get(key), 0));
}

void GoodsCard::closeStore() {
    // Stops at the first StoreLayer among the ancestors; a card outside a store closes nothing.
    for (CCNode* node = getParent(); node; node = node->getParent()) {
        if (auto* store = dynamic_cast<StoreLayer*>(node)) {
            store->close();
            return;
        }
    }
}
