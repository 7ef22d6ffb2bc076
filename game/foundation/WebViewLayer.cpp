/*
 * Creates the layer with its bridge, puts it into the parent and starts the load. Sizing and
 * adding come before setLayerWebView, because the bridge computes its frame from the layer's size
 * and place on screen.
 */
#include "game/foundation/WebViewLayer.h"

#include "game/foundation/WebViewBridge.h"

WebViewLayer* WebViewLayer::show(CCNode* parent, const std::string& url, bool force) {
    WebViewLayer* layer = create();
    if (!layer) return nullptr;
    layer->setContentSize(parent->getContentSize());
    parent->addChild(layer);
    layer->m_bridge->setLayerWebView(layer, url, force);
    return layer;
}

WebViewLayer* WebViewLayer::create() {
    auto* layer = new WebViewLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

WebViewLayer::WebViewLayer() = default;
WebViewLayer::~WebViewLayer() {
    if (!m_bridge) return;
    // Must precede release: a pending request can keep the bridge alive after the layer is gone.
    m_bridge->detach();
    m_bridge->release();
}

bool WebViewLayer::init() {
    if (!CCLayer::init()) return false;
    if (!m_bridge) m_bridge = new WebViewBridge();
    return true;
}
