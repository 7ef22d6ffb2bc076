#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class WebViewLayer;

// The notice board ("layout/interface/gonggao.ccbi"): a popup that shows, over its
// "m_web_view_node", the page whose address the client configuration gives for the current
// distribution channel ("callboard_url_" and the channel's lower-case code). The web-view
// layer fetches the page (http and https addresses only) and draws its text over the node;
// without an address the board stays empty, and a page that cannot be fetched is told on the
// board ("notice_board_unreadable"), which a player would otherwise take for a board without
// notices. Its close button closes it.
class CallboardLayer : public PopLayer, public LayoutBindings<CallboardLayer> {
public:
    // The dim of the board.
    static constexpr uint8_t kDim = 90;

    // A new autoreleased board, or null.
    static CallboardLayer* create();
    // Opens the board on the parent (z-order 2, fitted to the screen) with or without the
    // pop-in bounce and shows it: at once on a running parent, else as the parent enters (the
    // login screens open it while they are built). Null when its layout cannot be read.
    static CallboardLayer* open(CCNode* parent, bool popIn);

    // The popup's own enter, then the page.
    void onEnter() override;
    // Tells the page that could not be fetched, once its answer has come.
    void update(float dt) override;

    CCNode* getWebViewNode() const { return m_web_view_node; }

private:
    friend class LayoutBindings<CallboardLayer>;
    template <class F>
    static void forEachMember(CallboardLayer& o, F&& f) {
        f("m_web_view_node", o.m_web_view_node);
    }
    static const LayoutButton<CallboardLayer> kButtons[];

    void onClickedClose(CCObject* sender, CCControlEvent event);

    CCNode* m_web_view_node = nullptr;  // held by the board's tree
    WebViewLayer* m_page = nullptr;     // held by the board's tree; null once its answer is in
    bool m_showOnEnter = false;         // opened on a parent that was not running yet
};

class CallboardLayerLoader : public UILoader<CallboardLayer, CCLayerLoader, CallboardLayerLoader> {
};
