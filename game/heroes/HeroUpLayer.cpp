#include "game/heroes/HeroUpLayer.h"

#include "game/data/HeroEvents.h"
#include "game/foundation/GameEventBus.h"
#include "game/ui/UIFactory.h"

HeroUpLayer* HeroUpLayer::create() {
    return UIFactory::createInitialised<HeroUpLayer>();
}

HeroUpLayer::HeroUpLayer() : PopLayer(false) {
    GameEventBus::instance()->subscribe(CloseHeroUpgradeEvent::kId, this,
                                        &HeroUpLayer::onCloseHeroUpgrade);
}

HeroUpLayer::~HeroUpLayer() {
    GameEventBus::instance()->unsubscribe(CloseHeroUpgradeEvent::kId, this,
                                          &HeroUpLayer::onCloseHeroUpgrade);
}

void HeroUpLayer::onCloseHeroUpgrade(const GameEvent&) {
    close();
}
