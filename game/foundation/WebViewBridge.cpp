/*
 * Fetches a page for a layer and draws its text into it. setLayerWebView resets the state and
 * sends the request; onPageFetched later checks the answer, turns it into a WebViewPage and a
 * WebViewText, and finishes the load. The layer pointer is the link between the two steps, and it
 * may have been cleared in between.
 */
#include "game/foundation/WebViewBridge.h"

#include <vector>

#include "engine/CCDirector.h"
#include "engine/CCEGLViewProtocol.h"
#include "engine/CCNode.h"
#include "engine/core/CCCommon.h"
#include "engine/http/CCHttpClient.h"
#include "engine/http/CCHttpRequest.h"
#include "engine/http/CCHttpResponse.h"
#include "game/foundation/WebViewLayer.h"
#include "game/foundation/WebViewPage.h"
#include "game/foundation/WebViewText.h"

void WebViewBridge::setLayerWebView(WebViewLayer* layer, const std::string& url, bool force) {
    m_web_view_layer = layer;
    // Computed once, from where the layer stands now; moving the layer later does not update the
    // frame.
    m_frame = webViewFrame(layer);
    m_url = url;
    m_userInteractionEnabled = false;
    m_loading = true;
    auto* request = new CCHttpRequest();
    request->setRequestType(CCHttpRequest::kHttpGet);
    request->setUrl(url.c_str());
    request->setResponseCallback(this, httpresponse_selector(WebViewBridge::onPageFetched));
    CCHttpClient::getInstance()->send(request);
    // Gives up the reference held since new.
    request->release();
}

void WebViewBridge::onPageFetched(CCHttpClient*, CCHttpResponse* response) {
    // Cleared before any early return, so a failed load does not count as loading either.
    m_loading = false;
    // Null when the layer called detach while the request was out.
    if (!m_web_view_layer) return;
    // The address is a setting of the build and stays out of the log.
    if (!response->isSucceed()) {
        CCLog("web view: the page could not be fetched (HTTP status %d)",
              response->getResponseCode());
        return;
    }
    const std::vector<char>& body = *response->getResponseData();
    if (body.size() > kMaxPageBytes) {
        CCLog("web view: a page of %zu bytes is over the %zu shown; left empty", body.size(),
              kMaxPageBytes);
        return;
    }
    const WebViewPage page = WebViewPage::fromHtml(body.data(), body.size());
    WebViewText* text = WebViewText::create(page, m_web_view_layer->getContentSize());
    if (!text) {
        CCLog("web view: the page's text could not be drawn");
        return;
    }
    // Added before the load finishes, so the layer already holds the text when it is told.
    m_web_view_layer->addChild(text);
    webViewDidFinishLoad();
}

void WebViewBridge::webViewDidFinishLoad() {
    m_userInteractionEnabled = true;
    if (m_web_view_layer) m_web_view_layer->webViewDidFinishLoad();
}

CCRect WebViewBridge::webViewFrame(CCNode* node) {
    const CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView();
    if (!view) return CCRect();
    const CCSize visible = view->getVisibleSize();
    // The width is the divisor of the scale below.
    if (visible.width <= 0) return CCRect();

    const CCSize& size = node->getContentSize();
    const CCPoint bottomLeft = node->convertToWorldSpace(CCPoint(0, 0));
    const CCPoint topRight = node->convertToWorldSpace(CCPoint(size.width, size.height));
    // The window's points are its pixels on the desktop.
    const float scale = view->getFrameSize().width / visible.width;
    const float designHeight = view->getDesignResolutionSize().height;
    // World y grows upwards and the frame's y downwards, so the node's top edge gives the frame's
    // y. With scale 2, design height 640 and visible origin 0, a node from (100, 100) to (400,
    // 300) gives x 200, y (640 - 300) * 2 = 680, width 600 and height 400.
    return CCRect(bottomLeft.x * scale,
                  (designHeight - topRight.y - view->getVisibleOrigin().y) * scale,
                  (topRight.x - bottomLeft.x) * scale, (topRight.y - bottomLeft.y) * scale);
}
