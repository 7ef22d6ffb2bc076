/*
 * Opens the notice popup, starts its page in onEnter when the configuration names an address, and
 * watches the load from update. m_page marks a page whose answer is still awaited: onEnter sets it
 * and update clears it, so the outcome is judged once. open passes on the pop-in choice before
 * show, and leaves show to onEnter when the parent is not running.
 */
#include "game/ui/CallboardLayer.h"

#include <string>

#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/ClientConfig.h"
#include "game/data/StringTable.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/WebViewBridge.h"
#include "game/foundation/WebViewLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"

namespace {
constexpr int kBoardZOrder = 2;
// The type of the line that tells a page that could not be fetched.
constexpr char kToldFont[] = "DejaVu Sans";
constexpr float kToldSize = 18;
// The labels' alignment in both directions: centred.
constexpr int kCentred = 1;
}  // namespace

CallboardLayer* CallboardLayer::create() {
    return UIFactory::createInitialised<CallboardLayer>();
}

CallboardLayer* CallboardLayer::open(CCNode* parent, bool popIn) {
    auto* board = dynamic_cast<CallboardLayer*>(
        openPopup("layout/interface/gonggao.ccbi", "CallboardLayer", CallboardLayerLoader::loader(),
                  nullptr, parent, 1, 1, 1, kBoardZOrder, 0));
    if (!board) return nullptr;
    board->setPopIn(popIn);
    if (parent->isRunning())
        board->show(kDim);
    else
        board->m_showOnEnter = true;
    return board;
}

void CallboardLayer::onEnter() {
    PopLayer::onEnter();
    if (m_showOnEnter) {
        m_showOnEnter = false;
        show(kDim);
    }
    // The page is laid over this node and update takes the message's size from it, so a layout
    // without it stops here, even when no address is configured.
    if (!m_web_view_node) CC_TRAP("the notice board's layout has no \"m_web_view_node\"");
    AccountPlatform* platform = AccountPlatform::instance();
    const std::string key = "callboard_url_" + platform->channelCode(platform->channelId());
    // A channel without an entry gives an empty address; m_page then stays null and update has
    // nothing to wait for.
    const std::string url = clientConfig().getString(key.c_str(), nullptr, "");
    if (!url.empty()) m_page = WebViewLayer::show(m_web_view_node, url, true);
}

void CallboardLayer::update(float) {
    if (!m_page) return;
    const WebViewBridge* bridge = m_page->getBridge();
    if (bridge->isLoading()) return;
    // Once loading is over, enabled interaction means the page is shown; disabled means the board
    // has to tell the failure.
    const bool shown = bridge->isUserInteractionEnabled();
    m_page = nullptr;
    if (shown) return;
    const CCSize area = m_web_view_node->getContentSize();
    CCLabelTTF* told = CCLabelTTF::create(StringTable::shared().get("notice_board_unreadable"),
                                          kToldFont, kToldSize, area, kCentred, kCentred);
    if (!told) return;
    told->setPosition(CCPoint(area.width / 2, area.height / 2));
    m_web_view_node->addChild(told);
}

const LayoutButton<CallboardLayer> CallboardLayer::kButtons[] = {
    {"onClickedClose", &CallboardLayer::onClickedClose},
};

void CallboardLayer::onClickedClose(CCObject* sender, CCControlEvent event) {
    close();
}
