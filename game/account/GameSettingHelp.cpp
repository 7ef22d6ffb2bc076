/*
 * Opens a popup and loads the manual's address into a web view once the popup enters the scene.
 * The address is looked for under the channel's own key, then under the general key, and last
 * comes the built-in one.
 */
#include "game/account/GameSettingHelp.h"

#include <string>

#include "game/account/GameSettingLayer.h"
#include "game/data/ClientConfig.h"
#include "game/foundation/WebViewLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"

namespace {
constexpr int kGameSettingHelpPopupZ = 2;
}  // namespace

GameSettingHelp* GameSettingHelp::open() {
    auto* help = dynamic_cast<GameSettingHelp*>(
        openPopup(kLayout, "GameSettingHelp", GameSettingHelpLoader::loader(), nullptr, getUIRoot(),
                  1, 1, 1, kGameSettingHelpPopupZ, 0));
    if (help) help->show(kDefaultDim);
    return help;
}

GameSettingHelp* GameSettingHelp::create() {
    return UIFactory::createInitialised<GameSettingHelp>();
}

void GameSettingHelp::onEnter() {
    PopLayer::onEnter();
    // A node can enter a scene more than once; the flag lets the page be opened on the first entry
    // only.
    if (m_pageOpened || !m_web_view_node) return;
    m_pageOpened = true;
    std::string address = GameSettingLayer::channelConfigString("mannual_url");
    // For a channel code "x" the first key is "mannual_url_x"; an empty result there leads to
    // plain "mannual_url".
    if (address.empty())
        address =
            clientConfig().getString("mannual_url", nullptr, GameSettingLayer::kDefaultManualUrl);
    WebViewLayer::show(m_web_view_node, address, false);
}

const LayoutButton<GameSettingHelp> GameSettingHelp::kButtons[] = {
    {"onClickedClose", &GameSettingHelp::onClickedClose},
};
