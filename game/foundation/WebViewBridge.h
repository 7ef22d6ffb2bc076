#pragma once
#include <string>

#include "engine/core/CCGeometry.h"

class CCNode;
class WebViewLayer;

// The web view of one WebViewLayer. The page opens in the desktop's browser; the bridge keeps
// what the view over the game would have been: its frame in the window's points (from the
// layer's place on screen), its address, and whether it takes touches, which it does only
// once the page has loaded (here: once the browser has been given it). A page that cannot be
// opened stays non-interactive and nothing is reported. Owned by its layer; the layer is not
// retained.
class WebViewBridge {
public:
    // Remembers the layer, computes the frame and opens the address. The desktop browser
    // keeps its own cache, so a forced reload cannot be asked of it.
    void setLayerWebView(WebViewLayer* layer, const std::string& url, bool force);
    // The page has loaded: it takes touches from now on, and the layer hears of it.
    void webViewDidFinishLoad();

    // The frame in the window's points, origin at the top left, of a web view covering the
    // node: its corners in design points, scaled by the window width over the visible width.
    // The zero rectangle without a GL view.
    static CCRect webViewFrame(CCNode* node);

    const CCRect& getFrame() const { return m_frame; }
    const std::string& getURL() const { return m_url; }
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }

private:
    WebViewLayer* m_web_view_layer = nullptr;  // not retained: it owns the bridge
    CCRect m_frame;
    std::string m_url;
    bool m_userInteractionEnabled = false;
};
