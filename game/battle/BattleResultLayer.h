#pragma once
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CombatView;

// The popup an ended attack opens over its view ("layout/interface/zdjs_new.ccbi"). So far it
// offers the way home: "c_Btn_xinglvse1" leads back to the village through the clouds, which
// wait until the server has settled the battle. Its pages (win or loss, stars, loot, the replay
// to save) come with the battle result screens.
class BattleResultLayer : public PopLayer, public CCBSelectorResolver {
public:
    // A new autoreleased popup, or null.
    static BattleResultLayer* create();
    BattleResultLayer() : PopLayer(true) {}

    // Binds the popup to the view whose child it is; another parent is a programming error.
    void setup(CombatView* view);

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* target,
                                                   const char* selectorName) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    void onTouchOutside() override {}

    // Back to the village, only once the attack ended.
    void onReturn(CCObject* sender, CCControlEvent event);

    CombatView* view() const { return m_view; }

private:
    CombatView* m_view = nullptr;  // the parent
};

class BattleResultLayerLoader
    : public UILoader<BattleResultLayer, CCLayerLoader, BattleResultLayerLoader> {};
