/*
 * Builds the browser popup first, then places the page over the popup's web node, which therefore
 * has to exist.
 */
#include "game/account/openWebBrowser.h"

#include "game/foundation/WebViewLayer.h"
#include "game/ui/PopLayer.h"
#include "game/ui/WebBrowserLayer.h"
#include "game/ui/openPopup.h"

namespace {
constexpr int kBrowserZOrder = 2;
}  // namespace

WebBrowserLayer* openWebBrowser(const std::string& address, CCNode* parent, bool fullScreen) {
    // A layout whose root is not a WebBrowserLayer gives null here, just like a failed opening,
    // and no page is loaded.
    auto* browser = dynamic_cast<WebBrowserLayer*>(openPopup(
        "layout/interface/browser.ccbi", "WebBrowserLayer", WebBrowserLayerLoader::loader(),
        nullptr, parent, 1, fullScreen ? 1 : 0, 1, kBrowserZOrder, 0));
    if (!browser) return nullptr;
    WebViewLayer::show(browser->getWebNode(), address, false);
    browser->show(PopLayer::kDefaultDim);
    return browser;
}
