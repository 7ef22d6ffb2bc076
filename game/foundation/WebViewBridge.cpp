#include "game/foundation/WebViewBridge.h"

#include "engine/CCDirector.h"
#include "engine/CCEGLViewProtocol.h"
#include "engine/CCNode.h"
#include "engine/platform/CCOpenURL.h"
#include "game/foundation/WebViewLayer.h"

void WebViewBridge::setLayerWebView(WebViewLayer* layer, const std::string& url, bool force) {
    m_web_view_layer = layer;
    m_frame = webViewFrame(layer);
    m_url = url;
    m_userInteractionEnabled = false;
    if (CCOpenURL(url)) webViewDidFinishLoad();
}

void WebViewBridge::webViewDidFinishLoad() {
    m_userInteractionEnabled = true;
    if (m_web_view_layer) m_web_view_layer->webViewDidFinishLoad();
}

CCRect WebViewBridge::webViewFrame(CCNode* node) {
    const CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView();
    if (!view) return CCRect();
    const CCSize visible = view->getVisibleSize();
    if (visible.width <= 0) return CCRect();

    const CCSize& size = node->getContentSize();
    const CCPoint bottomLeft = node->convertToWorldSpace(CCPoint(0, 0));
    const CCPoint topRight = node->convertToWorldSpace(CCPoint(size.width, size.height));
    // The window's points are its pixels on the desktop.
    const float scale = view->getFrameSize().width / visible.width;
    const float designHeight = view->getDesignResolutionSize().height;
    return CCRect(bottomLeft.x * scale,
                  (designHeight - topRight.y - view->getVisibleOrigin().y) * scale,
                  (topRight.x - bottomLeft.x) * scale, (topRight.y - bottomLeft.y) * scale);
}
