#pragma once
#include <cstddef>
#include <string>

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"

class CCHttpClient;
class CCHttpResponse;
class CCNode;
class WebViewLayer;

// The web view of one WebViewLayer. No browser is embedded on this port, so the view shows the
// page's text in place: it fetches the address over the engine's HTTP client and, once the
// page has arrived, draws its title and paragraphs (WebViewText) over the whole layer. It keeps
// what the view over the game would be: its frame in the window's points (from the layer's
// place on screen), its address, and whether it takes touches, which it does only once the
// page has loaded. A page that cannot be fetched, or is larger than kMaxPageBytes, leaves the
// view empty and non-interactive, and is logged.
//
// Reference counted: its layer retains it, and so does a request whose page is on its way. The
// layer is not retained; it detaches itself as it goes, and a page that arrives later is
// dropped.
class WebViewBridge : public CCObject {
public:
    // Largest page shown: a notice or help page is some kilobytes, so a larger body is broken
    // or hostile and is not read at all.
    static constexpr size_t kMaxPageBytes = 1u << 20;

    // Remembers the layer, computes the frame and starts loading the address (once per
    // layer). Nothing is cached here, so every load fetches the page afresh, forced or not.
    void setLayerWebView(WebViewLayer* layer, const std::string& url, bool force);
    // The layer goes: nothing is drawn into it any more.
    void detach() { m_web_view_layer = nullptr; }
    // The answer, on the main thread: the page's text is drawn and the load finishes.
    void onPageFetched(CCHttpClient* client, CCHttpResponse* response);
    // The page has loaded: it takes touches from now on, and the layer hears of it.
    void webViewDidFinishLoad();

    // The frame in the window's points, origin at the top left, of a web view covering the
    // node: its corners in design points, scaled by the window width over the visible width.
    // The zero rectangle without a GL view.
    static CCRect webViewFrame(CCNode* node);

    const CCRect& getFrame() const { return m_frame; }
    const std::string& getURL() const { return m_url; }
    bool isLoading() const { return m_loading; }
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }

private:
    WebViewLayer* m_web_view_layer = nullptr;  // not retained: it owns the bridge
    CCRect m_frame;
    std::string m_url;
    bool m_loading = false;  // a request is out for the page
    bool m_userInteractionEnabled = false;
};
