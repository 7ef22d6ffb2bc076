#pragma once
#include <cstdint>
#include <memory>

#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/foundation/GameEvent.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class OpponentDataRequest;

// The battle-search hub. So far what the main HUD asks of it: the animation manager of its
// layout (reporting to the hub), a refresh before each showing and the meat-hill hunt
// entrance, both counted, and the player search ("onClickedSearch"): the search is paid in gold
// (after an exchange of the shortfall when the player is short) and the clouds lead into the
// battle once the opponent has arrived. Its other pages come with the battle screens. The main
// HUD keeps one hub and its manager for the whole run of the program (sharedBattleHub); the
// manager holds the hub as its root, so the hub does not hold the manager. The hub's opponent
// request is shared with the cloud transitions it starts.
class BattleSearchLayer : public PopLayer,
                          public CCBAnimationManagerDelegate,
                          public CCBSelectorResolver {
public:
    // A new autoreleased hub, or null.
    static BattleSearchLayer* create();
    BattleSearchLayer();
    ~BattleSearchLayer() override;

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* target,
                                                   const char* selectorName) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    // The player search: nothing while a load is pending.
    void onClickedSearch(CCObject* sender, CCControlEvent event);
    // A search whose gold shortfall was exchanged: paid with the price it names.
    void onSearchBattler(const GameEvent& event);
    const std::shared_ptr<OpponentDataRequest>& request() const { return m_request; }

    void setAnimationManager(CCBAnimationManager* manager) { m_animations = manager; }
    CCBAnimationManager* animationManager() const { return m_animations; }
    void completedAnimationSequenceNamed(const char* name) override {}

    void refresh() { ++m_refreshes; }
    void showHuntEntrance() { ++m_huntEntrances; }
    int refreshes() const { return m_refreshes; }
    int huntEntrances() const { return m_huntEntrances; }

private:
    // Pays the price and starts the search and the way into the battle; nothing when the gold
    // cannot be spent.
    void searchPaying(int32_t price);

    CCBAnimationManager* m_animations = nullptr;  // not owned
    std::shared_ptr<OpponentDataRequest> m_request;
    int m_refreshes = 0;
    int m_huntEntrances = 0;
};

class BattleSearchLayerLoader
    : public UILoader<BattleSearchLayer, CCLayerLoader, BattleSearchLayerLoader> {};
