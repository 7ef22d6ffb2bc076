#pragma once
#include <string>

#include "engine/CCLayer.h"

class CCNode;
class WebViewBridge;

// A layer that carries a web page over its parent node: the page is there while the layer
// lives (normally as long as the popup or scene that holds it). Retains its bridge, which
// draws the page's text into the layer once it has arrived.
class WebViewLayer : public CCLayer {
public:
    // Creates a layer as large as the parent, adds it to the parent and starts loading the page
    // in it (force, a reload past cached copies, goes to the bridge). The layer belongs to the
    // parent.
    static WebViewLayer* show(CCNode* parent, const std::string& url, bool force);

    static WebViewLayer* create();
    WebViewLayer();
    ~WebViewLayer() override;
    bool init() override;

    // Called by the bridge when the page has loaded; nothing to do here.
    virtual void webViewDidFinishLoad() {}

    WebViewBridge* getBridge() const { return m_bridge; }

private:
    WebViewBridge* m_bridge = nullptr;  // retained; made in init
};
