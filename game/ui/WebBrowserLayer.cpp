/*
 * Ties the layout's close callback to the popup's own close through a table of names, and leaves
 * the popup invisible once its members are bound.
 */
#include "game/ui/WebBrowserLayer.h"

#include "engine/core/CCString.h"
#include "game/ui/UIFactory.h"

WebBrowserLayer* WebBrowserLayer::create() {
    return UIFactory::createInitialised<WebBrowserLayer>();
}

const LayoutButton<WebBrowserLayer> WebBrowserLayer::kButtons[] = {
    {"onClickedClose", &WebBrowserLayer::onClickedClose},
};

void WebBrowserLayer::onLayoutBound() {
    setVisible(false);
}

void WebBrowserLayer::onClickedClose(CCObject* sender, CCControlEvent event) {
    close();
}
