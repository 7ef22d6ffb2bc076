#pragma once
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CoverButton;
struct GameEvent;

// The account menu of the channels whose players use the game's own accounts
// ("layout/interface/account.ccbi"): bind the account (once bound: change its password),
// change the name once, switch account, close. The forms open in the text-input popup over it.
// Its caption and change-name button follow the player state's account news while it is open.
// A missing layout member traps.
class AccoutMenuLayer : public PopLayer,
                        public CCBSelectorResolver,
                        public CCBMemberVariableAssigner,
                        public CCNodeLoaderListener {
public:
    static constexpr char kLayout[] = "layout/interface/account.ccbi";
    // Lobby levels from this one on may rename.
    static constexpr int32_t kRenameLobbyLevel = 4;

    // The menu under the UI root at z-order 2, the opener its owner, shown with the ordinary
    // dim; null without a UI root or when the layout cannot be read.
    static AccoutMenuLayer* open(CCObject* opener);
    static AccoutMenuLayer* create();

    AccoutMenuLayer();
    ~AccoutMenuLayer() override;

    // The caption by the account-bound flag; the change-name button grey once the name was
    // changed or while the lobby is too low.
    void refresh();

    void onBM(CCObject* sender, CCControlEvent event);
    void onChangeName(CCObject* sender, CCControlEvent event);
    void onLogout(CCObject* sender, CCControlEvent event);
    void onClose(CCObject* sender, CCControlEvent event) { close(); }

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    CCLabelBMFont* mBMString = nullptr;  // the menu's tree holds them
    CoverButton* mBMBtn = nullptr;
    CoverButton* mChangeBtn = nullptr;

private:
    void onAccountInfoChanged(const GameEvent& event);
};

class AccoutMenuLayerLoader
    : public UILoader<AccoutMenuLayer, CCLayerLoader, AccoutMenuLayerLoader> {};
