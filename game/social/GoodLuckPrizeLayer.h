#pragma once
#include <cstdint>
#include <string>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The lucky-draw page ("layout/interface/xycj.ccbi") the guide opens after the player's first
// name change: the lucky-draw site's page for this player and login server, in a web view over
// "m_web_view_node" (required). Closing it asks through GoodLuckPrizeNotice whether to leave
// the lucky draw. A tap outside does not close it.
class GoodLuckPrizeLayer : public PopLayer, public LayoutBindings<GoodLuckPrizeLayer> {
public:
    static constexpr const char* kLayout = "layout/interface/xycj.ccbi";
    // The scheme and host of the lucky-draw site: the client option "lucky_draw_site", else
    // this one.
    static constexpr const char* kDefaultSite = "http://127.0.0.1:17452";

    // A new autoreleased popup, or null.
    static GoodLuckPrizeLayer* create();
    // Opens it under the UI root (or answers the one open) and shows it; null without a UI
    // root or a layout (logged).
    static GoodLuckPrizeLayer* open();
    // The page of the player and the login server: the site, "/cj/index.php?id=", the player id
    // as an unsigned number, "&serverip=" and the server, the values percent-encoded. Empty
    // when the site is not an http or https address or the server is empty (logged).
    static std::string pageUrl(uint32_t playerId, const std::string& loginServer);

    // Loads the page of the player's login and the saved login server.
    void onEnter() override;
    void onTouchOutside() override {}

    // Nodes of the layout that other screens and the tests read.
    CCNode* webViewNode() const { return m_web_view_node; }

private:
    friend class LayoutBindings<GoodLuckPrizeLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(GoodLuckPrizeLayer& o, F&& f);
    static const LayoutButton<GoodLuckPrizeLayer> kButtons[];

    // Opens the notice and closes the page.
    void onClickedClose(CCObject* sender, CCControlEvent event);

    CCNode* m_web_view_node = nullptr;  // the popup's tree holds it
};

class GoodLuckPrizeLayerLoader
    : public UILoader<GoodLuckPrizeLayer, CCLayerLoader, GoodLuckPrizeLayerLoader> {};
