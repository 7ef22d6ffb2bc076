#pragma once
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The game's manual page in a web view ("layout/interface/gamedata.ccbi"): on entering the
// scene it opens the channel's manual address (or the built-in one) over "m_web_view_node".
class GameSettingHelp : public PopLayer,
                        public CCBSelectorResolver,
                        public CCBMemberVariableAssigner {
public:
    static constexpr char kLayout[] = "layout/interface/gamedata.ccbi";

    // The popup under the UI root, shown with the ordinary dim; null without a UI root or when
    // the layout cannot be read.
    static GameSettingHelp* open();
    static GameSettingHelp* create();

    void onEnter() override;
    void onClickedClose(CCObject*, CCControlEvent) { close(); }

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;

    CCNode* m_web_view_node = nullptr;  // the popup's tree holds it

private:
    bool m_pageOpened = false;
};

class GameSettingHelpLoader
    : public UILoader<GameSettingHelp, CCLayerLoader, GameSettingHelpLoader> {};
