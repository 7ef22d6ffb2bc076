#include "game/ui/CallboardLayer.h"

#include <string>

#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "game/data/ClientConfig.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/WebViewLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"

namespace {
constexpr int kBoardZOrder = 2;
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
    if (!m_web_view_node) CC_TRAP("the notice board's layout has no \"m_web_view_node\"");
    AccountPlatform* platform = AccountPlatform::instance();
    const std::string key = "callboard_url_" + platform->channelCode(platform->channelId());
    const std::string url = clientConfig().getString(key.c_str(), nullptr, "");
    if (!url.empty()) WebViewLayer::show(m_web_view_node, url, true);
}

const LayoutButton<CallboardLayer> CallboardLayer::kButtons[] = {
    {"onClickedClose", &CallboardLayer::onClickedClose},
};

void CallboardLayer::onClickedClose(CCObject* sender, CCControlEvent event) {
    close();
}
