/*
 * Keeps one row of the star list in step with the game data and passes its taps on to the hero
 * screens. The row subscribes to the event bus when constructed and unsubscribes when destroyed;
 * in between, each event reruns setHero with the stored hero id, so first fill and refresh share
 * one path. setHero reads the hero, its table row and the kind of its next step, then shows the
 * cost, the item or the top-quality text. The tap handlers use the same stored id.
 */
#include "game/heroes/UpHeroBtn.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroData.h"
#include "game/data/HeroEvents.h"
#include "game/data/HeroManager.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/VillageEvents.h"
#include "game/heroes/HeroUpStarMainLayer.h"
#include "game/heroes/heroRowGrid.h"
#include "game/heroes/heroStepLine.h"
#include "game/ui/SoulTip.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"

namespace {

// The hero's own changes, and the bag's: a row counts the items its next step takes, and items
// can come while the list stays open (a lottery reached from a row's hero information).
const GameEventId* const kRefreshEvents[] = {&HeroUpgradeProgressEvent::kId, &HeroStarUpEvent::kId,
                                             &HeroQualityUpEvent::kId, &ItemsChangedEvent::kId};

}  // namespace

UpHeroBtn* UpHeroBtn::create() {
    return UIFactory::createInitialised<UpHeroBtn>();
}

// Events can arrive from here on, before the layout is bound or a hero is set; onHeroChanged
// ignores them while the id is still -1.
UpHeroBtn::UpHeroBtn() {
    subscribe(true);
}

UpHeroBtn::~UpHeroBtn() {
    subscribe(false);
}

// Both directions walk the same list, so an event added to it is also unsubscribed. The bus is
// handed this object's pointer, and the destructor has to take it back before the row is gone.
void UpHeroBtn::subscribe(bool on) {
    GameEventBus* bus = GameEventBus::instance();
    for (const GameEventId* id : kRefreshEvents) {
        if (on)
            bus->subscribe(*id, this, &UpHeroBtn::onHeroChanged);
        else
            bus->unsubscribe(*id, this, &UpHeroBtn::onHeroChanged);
    }
}

// The event's content is not looked at: a change to another hero or item refills this row too,
// which costs work but gives the same result.
void UpHeroBtn::onHeroChanged(const GameEvent&) {
    if (m_heroId != -1) setHero(m_heroId);
}

void UpHeroBtn::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    // Both bases have an onNodeLoaded, and this override hides them, so each must be called by
    // name. The second call binds mSoulTip, which the line after it uses.
    CoverButton::onNodeLoaded(node, nodeLoader);
    LayoutBindings<UpHeroBtn>::onNodeLoaded(node, nodeLoader);
    if (CCControlButton* info = mSoulTip->infoControl()) info->setVisible(false);
}

void UpHeroBtn::setHero(int32_t type) {
    m_heroId = type;
    HeroManager* heroes = HeroManager::instance();
    const tagHero* hero = heroes->findHero(type);
    const HeroInfo* info = HeroData::instance()->find(type);
    // The id is already stored at this point, but no label has been touched. Callers must pass
    // only heroes that are held and have a table row.
    if (hero == nullptr || info == nullptr) CC_TRAP("a star list row for a hero not held");
    heroRowGrid::showHero(this, {mIcon, mQuanlityPad, mElite}, *info, *hero);
    mName->setString(info->name.c_str());
    mLevel->setString(std::to_string(hero->starLevel).c_str());
    // The row is filled again and again, so all the optional parts are hidden first and each
    // branch shows just what applies. Without this, a cost from the previous step would stay
    // beside the top-quality text.
    mCostPad->setVisible(false);
    mLimit->setVisible(false);
    mItemPad->setVisible(false);
    const int32_t kind = heroes->upgradeKind(type);
    if (kind == HeroManager::kNoUpgrade) {
        mLimit->setString(StringTable::shared().get("quanlity_notice_max"));
        mLimit->setVisible(true);
        return;
    }
    const heroStepLine::Price price = heroStepLine::priceOf(*hero, kind);
    // A star step at the cap of the quality shows no cost.
    if (kind != HeroManager::kStar || !heroes->atQualityLevelCap(type)) {
        // Other kinds of step show their cost even at the level cap; only a star step is held back
        // by it.
        mCost->setString(std::to_string(price.cost).c_str());
        mCost->setColor(heroStepLine::costColour(price.cost));
        mCostPad->setVisible(true);
    }
    // A step that takes no item yields an empty optional, and the item group stays hidden.
    if (const auto item = heroStepLine::itemOf(price.item)) {
        heroStepLine::showItem(djsl, mSoulTip, *item, heroStepLine::kWhite);
        mItemPad->setVisible(true);
    }
}

void UpHeroBtn::onClickedHero(CCObject*, CCControlEvent) {
    // Closing the list frees this row: it is kept to the end of the frame.
    retain();
    autorelease();
    // The hero's screen opens before the list closes, and the list may already be gone, in which
    // case only the opening happens.
    HeroManager::instance()->openUpgradeScreen(m_heroId);
    if (CCNode* list = findPopup("HeroUpStarMainLayer", nullptr))
        static_cast<HeroUpStarMainLayer*>(list)->close();
}

void UpHeroBtn::onClickedHeroInfo(CCObject*, CCControlEvent) {
    // The hook is held by the hero manager and can be unset, so it is tested before the call. The
    // list is passed along as the last argument and is null when it is not open.
    const auto& show = HeroManager::instance()->screens().showHeroInfo;
    if (!show) {
        CCLog("UpHeroBtn: no hero information to open");
        return;
    }
    show(getUIRoot(), m_heroId, findPopup("HeroUpStarMainLayer", nullptr));
}

template <class F>
void UpHeroBtn::forEachMember(UpHeroBtn& o, F&& f) {
    f("mName", o.mName);
    f("mLevel", o.mLevel);
    f("mCost", o.mCost);
    f("mIcon", o.mIcon);
    f("mQuanlityPad", o.mQuanlityPad);
    f("mCostPad", o.mCostPad);
    f("mLimit", o.mLimit);
    f("mElite", o.mElite);
    f("mItemPad", o.mItemPad);
    f("djsl", o.djsl);
    f("mSoulTip", o.mSoulTip);
}

const LayoutButton<UpHeroBtn> UpHeroBtn::kButtons[] = {
    {"onClickedHero", &UpHeroBtn::onClickedHero},
    {"onClickedHeroInfo", &UpHeroBtn::onClickedHeroInfo},
};
