/*
 * Fills a hero's row from the held hero, its table row and its beyond-god state, and answers taps
 * on it. setHero is the one path that fills everything: the event handlers come back to it with
 * the remembered id, so a refresh reads the managers afresh instead of trusting the event. The
 * state picks the notice and the grey look, and a tap asks for it again before it opens the step
 * popup or has the manager check the hero. The layout must be bound before setHero, which writes
 * to its nodes.
 */
#include "game/heroes/BYHeroBtn.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroData.h"
#include "game/data/HeroEvents.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/heroes/BeyondGodLayer.h"
#include "game/heroes/BeyondGodMainLayer.h"
#include "game/heroes/heroRowGrid.h"
#include "game/heroes/openHeroStepPopup.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"

namespace {

// The stars a quality 1 to 4 must reach before its step; 0 for any other quality.
int32_t starsNeeded(int32_t quality) {
    // Quality 1 gives 4 stars, 2 gives 6, 3 gives 8 and 4 gives 10.
    return quality >= 1 && quality <= 4 ? quality * 2 + 2 : 0;
}

std::string text(const char* key) {
    return StringTable::shared().get(key);
}

}  // namespace

BYHeroBtn* BYHeroBtn::create() {
    return UIFactory::createInitialised<BYHeroBtn>();
}

BYHeroBtn::BYHeroBtn() {
    subscribe(true);
}

BYHeroBtn::~BYHeroBtn() {
    // The bus was given this row's address, so every subscription of the constructor has to be
    // undone here with the same event and handler.
    subscribe(false);
}

void BYHeroBtn::subscribe(bool on) {
    GameEventBus* bus = GameEventBus::instance();
    if (on) {
        bus->subscribe(HeroStarUpEvent::kId, this, &BYHeroBtn::onHeroChanged);
        bus->subscribe(HeroQualityUpEvent::kId, this, &BYHeroBtn::onHeroChanged);
        bus->subscribe(BuildingUpgradedEvent::kId, this, &BYHeroBtn::onBuildingUpgraded);
    } else {
        bus->unsubscribe(HeroStarUpEvent::kId, this, &BYHeroBtn::onHeroChanged);
        bus->unsubscribe(HeroQualityUpEvent::kId, this, &BYHeroBtn::onHeroChanged);
        bus->unsubscribe(BuildingUpgradedEvent::kId, this, &BYHeroBtn::onBuildingUpgraded);
    }
}

void BYHeroBtn::onHeroChanged(const GameEvent&) {
    // An event can come between creation and the first setHero, when there is no hero to show. The
    // event is not read: a change of another hero refills this row too.
    if (m_heroId != -1) setHero(m_heroId);
}

void BYHeroBtn::onBuildingUpgraded(const GameEvent& event) {
    const auto& upgraded = static_cast<const BuildingUpgradedEvent&>(event);
    const s_building_info* building =
        PlayerState::instance()->findBuilding(static_cast<uint32_t>(upgraded.buildingId));
    // Only the king's upgrade matters here, and a building the player state cannot find is
    // ignored. The event is passed on just to fit the signature.
    if (building && building->kind == PlayerState::kKing) onHeroChanged(event);
}

void BYHeroBtn::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    // Both bases have this hook, so the override must call each by name; leaving one out would
    // drop its share of the loading.
    CoverButton::onNodeLoaded(node, nodeLoader);
    LayoutBindings<BYHeroBtn>::onNodeLoaded(node, nodeLoader);
}

void BYHeroBtn::setHero(int32_t type) {
    // Set before the rest because showNotice finds the hero through this id.
    m_heroId = type;
    HeroManager* heroes = HeroManager::instance();
    const tagHero* hero = heroes->findHero(type);
    const HeroInfo* info = HeroData::instance()->find(type);
    if (hero == nullptr || info == nullptr) CC_TRAP("a beyond-god row for a hero not held");
    heroRowGrid::showHero(this, {mIcon, mQuanlityPad, mElite}, *info, *hero);
    showLevel(hero->starLevel);
    showNotice(heroes->beyondGodState(type));
}

void BYHeroBtn::showLevel(int32_t stars) {
    mLevel->setString(std::to_string(stars).c_str());
}

void BYHeroBtn::showNotice(int32_t state) {
    mNotice->setVisible(false);
    const tagHero* hero = HeroManager::instance()->findHero(m_heroId);
    // Without a held hero the quality counts as 0, for which starsNeeded also gives 0.
    const int32_t quality = hero ? hero->quality : 0;
    switch (state) {
        case HeroManager::kTopQuality: mNotice->setString(text("bygod_notice1").c_str()); break;
        case HeroManager::kTooFewStars:
            // The number stands between two texts; a hero of quality 2 gets 6 there.
            mNotice->setString((text("bygod_notice2_upper") + std::to_string(starsNeeded(quality)) +
                                text("bygod_notice2_lower"))
                                   .c_str());
            break;
        case HeroManager::kYellowShort:
            mNotice->setString((text("bygod_notice3_upper") + std::to_string(quality) +
                                text("bygod_notice3_lower"))
                                   .c_str());
            break;
        default: break;
    }
    mNotice->setVisible(state == HeroManager::kTopQuality || state == HeroManager::kTooFewStars ||
                        state == HeroManager::kYellowShort);
    // Grey is wider than the notice: any state but ready greys the row, even one that has no text
    // above.
    setGray(state != HeroManager::kBeyondReady);
}

void BYHeroBtn::onClickedHero(CCObject*, CCControlEvent) {
    HeroManager* heroes = HeroManager::instance();
    const tagHero* hero = heroes->findHero(m_heroId);
    if (hero == nullptr) return;
    const int32_t state = heroes->beyondGodState(m_heroId);
    // Only a step from quality 1 to 3 has a popup: a quality outside those (the server's
    // value) opens none.
    const bool steps = hero->quality >= 1 && hero->quality <= 3;
    if (!steps || state == HeroManager::kTopQuality) {
        // The result is dropped; the call is made for what the true flag adds. BeyondGodLayer
        // passes false when it only needs the answer for its button.
        heroes->checkBeyondGod(m_heroId, true);
        return;
    }
    auto* popup = openHeroStepPopupAs<BeyondGodLayer, BeyondGodLayerLoader>(BeyondGodLayer::kLayout,
                                                                            "BeyondGodLayer", this);
    // Leaving here keeps the list visible when no popup could be opened, since the list is hidden
    // only as the last step.
    if (popup == nullptr) return;
    popup->setHero(m_heroId);
    if (CCNode* list = findPopup("BeyondGodMainLayer", nullptr)) list->setVisible(false);
}

void BYHeroBtn::onClickedHeroInfo(CCObject*, CCControlEvent) {
    const auto& show = HeroManager::instance()->screens().showHeroInfo;
    if (!show) {
        CCLog("BYHeroBtn: no hero information to open");
        return;
    }
    show(getUIRoot(), m_heroId, findPopup("BeyondGodMainLayer", nullptr));
}

template <class F>
void BYHeroBtn::forEachMember(BYHeroBtn& o, F&& f) {
    // The strings are the layout's names, so they must keep their spelling, mQuanlityPad included.
    f("mLevel", o.mLevel);
    f("mIcon", o.mIcon);
    f("mQuanlityPad", o.mQuanlityPad);
    f("mNotice", o.mNotice);
    f("mElite", o.mElite);
}

const LayoutButton<BYHeroBtn> BYHeroBtn::kButtons[] = {
    {"onClickedHero", &BYHeroBtn::onClickedHero},
    {"onClickedHeroInfo", &BYHeroBtn::onClickedHeroInfo},
};
