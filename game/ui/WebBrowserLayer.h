#pragma once
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The in-game web browser: a popup whose layout ("layout/interface/browser.ccbi") names the
// area the page covers ("mWeb", required) and a close button ("onClickedClose"). It hides
// itself once read; its opener shows the page over the area with WebViewLayer::show and then
// shows the popup. A tap outside its panel does nothing.
class WebBrowserLayer : public PopLayer,
                        public CCBMemberVariableAssigner,
                        public CCBSelectorResolver,
                        public CCNodeLoaderListener {
public:
    // A new autoreleased popup, or null.
    static WebBrowserLayer* create();

    void onTouchOutside() override {}

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    // Menu items resolve to nothing.
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* target,
                                                   const char* selectorName) override;
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    // A layout without "mWeb" is a programming error.
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    // The area the page covers (a child of the popup's layout).
    CCNode* getWebNode() const { return m_web; }

private:
    void onClickedClose(CCObject* sender, CCControlEvent event);

    CCNode* m_web = nullptr;  // held by the popup's tree
};

class WebBrowserLayerLoader
    : public UILoader<WebBrowserLayer, CCLayerLoader, WebBrowserLayerLoader> {};
