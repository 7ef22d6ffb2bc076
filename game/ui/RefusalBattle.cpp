/*
 * Sells the defence shield from a store card that also acts as a countdown. Each update recomputes
 * the time text from the server clock and the player record, so no timer is kept here. The card
 * has three states: cooling down (grey, time remaining), defended (grey, the offered duration) and
 * for sale. A press in the last state goes to an opener supplied from outside through
 * setNoticeOpener, shared by all cards.
 */
#include "game/ui/RefusalBattle.h"

#include "engine/core/CCTrap.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/DefenceTimeManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/data/StoreData.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

namespace {

// A function-local static is built on first use, so an opener can be installed at any point of
// start-up.
RefusalBattle::NoticeOpener& noticeOpener() {
    static RefusalBattle::NoticeOpener opener;
    return opener;
}

}  // namespace

void RefusalBattle::setNoticeOpener(NoticeOpener opener) {
    noticeOpener() = std::move(opener);
}

RefusalBattle* RefusalBattle::create() {
    return UIFactory::createInitialised<RefusalBattle>();
}

// The bus is given this raw pointer, so the destructor must unsubscribe with the same event id and
// method.
RefusalBattle::RefusalBattle() {
    GameEventBus::instance()->subscribe(ResourceChangedEvent::kId, this,
                                        &RefusalBattle::onResourceChanged);
}

RefusalBattle::~RefusalBattle() {
    GameEventBus::instance()->unsubscribe(ResourceChangedEvent::kId, this,
                                          &RefusalBattle::onResourceChanged);
}

int32_t RefusalBattle::secondsSinceShield() {
    return tagDWORDTime::compare(
        ServerClock::instance()->now(),
        PlayerState::instance()->record().timeAt(DefenceTimeManager::kShieldBoughtAt));
}

bool RefusalBattle::shieldRuns() {
    // A purchase time ahead of the clock (-1) counts as long ago, as an unsigned number.
    return static_cast<uint32_t>(secondsSinceShield()) <
           PlayerState::instance()->record().u32At(DefenceTimeManager::kShieldCooldown);
}

void RefusalBattle::setGoods(int32_t goodsId) {
    // The card keeps the pointer to the table row, not a copy; later refreshes read the price and
    // duration through it.
    m_goods = StoreData::instance()->find(static_cast<uint32_t>(goodsId));
    if (!m_goods) CC_TRAP("a goods card of a goods the store table lacks");
    m_goodsId = goodsId;
    mTitle->setString(m_goods->name.c_str());
    fitTitle(mTitle);
    UIHelpers::showFrame(mIcon, m_goods->pic_name);
    mCost->setString(std::to_string(m_goods->cost).c_str());
    UIHelpers::showFrame(mCostType, UIHelpers::resourceIconPath(m_goods->cost_type, 2));
    refreshTime();
    mBack->setString(m_goods->desc.c_str());
    refreshCostColour();
    setVisible(true);
}

void RefusalBattle::update(float dt) {
    GoodsCard::update(dt);
    // Updates can run before setGoods, and refreshTime dereferences m_goods unchecked.
    if (m_goods) refreshTime();
}

void RefusalBattle::refreshCostColour() {
    if (!m_goods) return;
    mCost->setColor(
        priceColour(ResourceMgr::instance()->isEnough(m_goods->cost_type, m_goods->cost, false)));
}

// With a cooldown of 3600 seconds and a purchase 600 seconds ago, the card shows 3000 seconds in
// grey. Otherwise it shows param[1], grey only while a defence time is still running.
void RefusalBattle::refreshTime() {
    const int32_t offered = m_goods->param[1];
    if (shieldRuns()) {
        const uint32_t cooldown =
            PlayerState::instance()->record().u32At(DefenceTimeManager::kShieldCooldown);
        show(UIHelpers::formatDuration(
                 static_cast<int>(cooldown - static_cast<uint32_t>(secondsSinceShield()))),
             true);
        return;
    }
    show(UIHelpers::formatDuration(offered), DefenceTimeManager::instance()->secondsLeft() != 0);
}

// Runs every frame, so the grey state and the label are each touched only when they differ from
// what is shown; m_timeWrites counts the actual label writes.
void RefusalBattle::show(const std::string& time, bool gray) {
    if (gray != m_gray) {
        m_gray = gray;
        setGray(gray);
    }
    if (time == m_shownTime) return;
    m_shownTime = time;
    ++m_timeWrites;
    mCostTime->setString(time.c_str());
}

void RefusalBattle::onClickedBtn(CCObject* sender, CCControlEvent event) {
    // A press during the cooldown is dropped silently, since the card already counts it down; a
    // running defence time gets a notice instead.
    if (!m_goods || !pressReachesFront() || shieldRuns()) return;
    if (DefenceTimeManager::instance()->secondsLeft() != 0) {
        notice("in_defence_time");
        return;
    }
    // Without an installed opener the press does nothing. The card itself sends no purchase, it
    // only hands over the goods id.
    if (noticeOpener()) noticeOpener()(m_goodsId);
}

// ---- layout ----

void RefusalBattle::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    LayoutBindings<RefusalBattle>::onNodeLoaded(node, nodeLoader);
    GoodsCard::onNodeLoaded(node, nodeLoader);
}

void RefusalBattle::onLayoutBound() {
    // The front and back faces exist only once the layout is bound, so they are paired here and
    // not in the constructor.
    makeFlippable(mFront, mBack);
}

const LayoutButton<RefusalBattle> RefusalBattle::kButtons[] = {
    {"onClickedBtn", &RefusalBattle::onClickedBtn},
    {"onClickedInfo", &RefusalBattle::onClickedInfo},
};
