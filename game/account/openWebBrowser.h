#pragma once
#include <string>

class CCNode;
class WebBrowserLayer;

// Opens the in-game browser ("layout/interface/browser.ccbi", z-order 2, not fitted) on the
// parent and shows the page at the address over its web area through WebViewLayer, which
// fetches only http and https pages. Null when the browser cannot be opened.
WebBrowserLayer* openWebBrowser(const std::string& address, CCNode* parent, bool fullScreen);
