#include "game/battle/BattleSearchLayer.h"

#include <cstring>
#include <optional>

#include "game/battle/CombatScene.h"
#include "game/battle/OpponentDataRequest.h"
#include "game/battle/battleSearchPrice.h"
#include "game/battle/makeBattleScene.h"
#include "game/data/ResourceMgr.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/CloudScene.h"
#include "game/ui/UIFactory.h"

namespace {

// A search paid in gold from the hub.
constexpr uint32_t kGoldSearch = 0;

}  // namespace

BattleSearchLayer* BattleSearchLayer::create() {
    return UIFactory::createInitialised<BattleSearchLayer>();
}

BattleSearchLayer::BattleSearchLayer()
    : PopLayer(true), m_request(std::make_shared<OpponentDataRequest>()) {
    GameEventBus::instance()->subscribe(SearchBattlerEvent::kId, this,
                                        &BattleSearchLayer::onSearchBattler);
}

BattleSearchLayer::~BattleSearchLayer() {
    GameEventBus::instance()->unsubscribe(SearchBattlerEvent::kId, this,
                                          &BattleSearchLayer::onSearchBattler);
}

SEL_CCControlHandler BattleSearchLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                      const char* selectorName) {
    if (target == this && std::strcmp(selectorName, "onClickedSearch") == 0)
        return static_cast<SEL_CCControlHandler>(&BattleSearchLayer::onClickedSearch);
    return nullptr;
}

void BattleSearchLayer::onClickedSearch(CCObject*, CCControlEvent) {
    if (m_request->isBusy()) return;
    const int32_t price = battleSearchPrice();
    ResourceMgr* resources = ResourceMgr::instance();
    if (resources->gold() >= price) {
        searchPaying(price);
        return;
    }
    int32_t shortfall = 0, diamonds = 0;
    if (resources->exchangeCost(ResourceMgr::kGold, price, shortfall, diamonds))
        ExchangeWaiter::instance()->open(
            SearchBattlerEvent(price),
            ExchangeRequest{"notice", ResourceMgr::kGold, diamonds, shortfall});
}

void BattleSearchLayer::onSearchBattler(const GameEvent& event) {
    if (!m_request->isBusy()) searchPaying(static_cast<const SearchBattlerEvent&>(event).value);
}

void BattleSearchLayer::searchPaying(int32_t price) {
    ResourceChanges changes;
    if (!ResourceMgr::instance()->spend(ResourceMgr::kGold, price, changes)) return;
    m_request->searchPlayer([](const std::optional<OpponentData>&) {}, changes, kGoldSearch);
    std::shared_ptr<OpponentDataRequest> request = m_request;
    CloudScene::enter([request]() -> CCScene* { return makeBattleScene(request, "", false); },
                      CloudScene::kCleanupOld | CloudScene::kThroughCloud | CloudScene::kNoEffect,
                      [request] { return request->isReady(); });
}
