/*
 * Opens a web page for the lucky draw inside a popup. open puts the popup under the UI root, and
 * onEnter builds the address from the player id and the saved login server, then shows it over the
 * layout's node. When pageUrl returns an empty string, the popup stays open without a page. The
 * close button leads to GoodLuckPrizeNotice, which can open this popup again.
 */
#include "game/social/GoodLuckPrizeLayer.h"

#include <strings.h>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "engine/core/CCCommon.h"
#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "engine/core/CCUserDefault.h"
#include "game/data/ClientConfig.h"
#include "game/data/PlayerState.h"
#include "game/foundation/WebViewLayer.h"
#include "game/social/GoodLuckPrizeNotice.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"
#include "game/ui/openPopupAs.h"

namespace {

constexpr int kGoodLuckPrizeLayerPopupZ = 2;

bool hasScheme(const std::string& url, const char* scheme) {
    const size_t length = std::strlen(scheme);
    return url.size() > length && strncasecmp(url.c_str(), scheme, length) == 0;
}

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as "%XX".
std::string percentEncoded(const std::string& text) {
    std::string encoded;
    // The unsigned char matters twice: isalnum is undefined for negative values, and "%02X" would
    // print a sign-extended byte with more than two digits.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            // Room for "%", two hex digits and the closing zero; "a:1" becomes "a%3A1".
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            encoded += escape;
        }
    }
    return encoded;
}

}  // namespace

GoodLuckPrizeLayer* GoodLuckPrizeLayer::create() {
    return UIFactory::createInitialised<GoodLuckPrizeLayer>();
}

GoodLuckPrizeLayer* GoodLuckPrizeLayer::open() {
    GoodLuckPrizeLayer* popup = openPopupAs<GoodLuckPrizeLayer, GoodLuckPrizeLayerLoader>(
        kLayout, "GoodLuckPrizeLayer", getUIRoot(), kGoodLuckPrizeLayerPopupZ);
    if (!popup) {
        CCLog("GoodLuckPrizeLayer: the lucky draw cannot be opened");
        return nullptr;
    }
    popup->show(kDefaultDim);
    return popup;
}

std::string GoodLuckPrizeLayer::pageUrl(uint32_t playerId, const std::string& loginServer) {
    const std::string site = clientConfig().getString("lucky_draw_site", nullptr, kDefaultSite);
    if (!hasScheme(site, "http://") && !hasScheme(site, "https://")) {
        CCLog("GoodLuckPrizeLayer: the lucky-draw site is no web address; no page");
        return "";
    }
    if (loginServer.empty()) {
        CCLog("GoodLuckPrizeLayer: no login server is saved; no page");
        return "";
    }
    // The site is joined as it stands, so the option should not end in a slash. The encoding keeps
    // an "&" or "=" in the server from starting another parameter.
    return site + "/cj/index.php?id=" + percentEncoded(std::to_string(playerId)) +
           "&serverip=" + percentEncoded(loginServer);
}

void GoodLuckPrizeLayer::onEnter() {
    PopLayer::onEnter();
    // The member is bound as optional, so a layout without it gets through binding and is stopped
    // here instead.
    if (!m_web_view_node) CC_TRAP("the lucky-draw page's layout has no \"m_web_view_node\"");
    const std::string server =
        CCUserDefault::sharedUserDefault()->getStringForKey("default_login_server_ip", "");
    const std::string url = pageUrl(PlayerState::instance()->loginPlayerId, server);
    if (!url.empty()) WebViewLayer::show(m_web_view_node, url, false);
}

void GoodLuckPrizeLayer::onClickedClose(CCObject*, CCControlEvent) {
    GoodLuckPrizeNotice::open();
    close();
}

template <class F>
void GoodLuckPrizeLayer::forEachMember(GoodLuckPrizeLayer& o, F&& f) {
    f("m_web_view_node", o.m_web_view_node, LayoutMember::kOptional);
}

const LayoutButton<GoodLuckPrizeLayer> GoodLuckPrizeLayer::kButtons[] = {
    {"onClickedClose", &GoodLuckPrizeLayer::onClickedClose},
};
