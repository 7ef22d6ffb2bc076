#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The in-game web browser: a popup whose layout ("layout/interface/browser.ccbi") names the
// area the page covers ("mWeb", required) and a close button ("onClickedClose"). It hides
// itself once read; its opener shows the page over the area with WebViewLayer::show and then
// shows the popup. A tap outside its panel does nothing.
class WebBrowserLayer : public PopLayer, public LayoutBindings<WebBrowserLayer> {
public:
    // A new autoreleased popup, or null.
    static WebBrowserLayer* create();

    void onTouchOutside() override {}

    // The area the page covers (a child of the popup's layout).
    CCNode* getWebNode() const { return m_web; }

private:
    friend class LayoutBindings<WebBrowserLayer>;
    template <class F>
    static void forEachMember(WebBrowserLayer& o, F&& f) {
        f("mWeb", o.m_web);
    }
    static const LayoutButton<WebBrowserLayer> kButtons[];
    // Hides the popup until its opener shows it.
    void onLayoutBound();

    void onClickedClose(CCObject* sender, CCControlEvent event);

    CCNode* m_web = nullptr;  // held by the popup's tree
};

class WebBrowserLayerLoader
    : public UILoader<WebBrowserLayer, CCLayerLoader, WebBrowserLayerLoader> {};
