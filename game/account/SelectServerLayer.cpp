/*
 * Redraws the server choice every frame from three nested conditions: a list has arrived, it names
 * a server, and the current id is among them. update first lets the retry helper read an arrived
 * list into the inherited table, then sets the buttons and the warning. A pick comes back over the
 * event bus as a ServerChosenEvent, which sets the current id and hands the entry to selectServer
 * to be shown and saved. The tap handlers test the conditions again for themselves.
 */
#include "game/account/SelectServerLayer.h"

#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "engine/core/CCUserDefault.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/account/RelocateScene.h"
#include "game/account/ServerChosenEvent.h"
#include "game/account/XMLDownloader.h"
#include "game/account/serverSelection.h"
#include "game/account/switchScene.h"
#include "game/data/ClientConfig.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UIFactory.h"

namespace {

// Channel 4 keeps an account login of its own, offered while no account is saved.
constexpr int32_t kAccountLoginChannel = 4;
constexpr int32_t kSelectServerLayerNewLogin = 1;

}  // namespace

SelectServerLayer* SelectServerLayer::create() {
    return UIFactory::createInitialised<SelectServerLayer>();
}

// m_retry keeps a reference to the downloader, so m_downloader has to stay declared before it:
// members are built in declaration order, whatever the order written here.
SelectServerLayer::SelectServerLayer() : m_downloader(new XMLDownloader()), m_retry(*m_downloader) {
    GameEventBus::instance()->subscribe(ServerChosenEvent::kId, this,
                                        &SelectServerLayer::onServerChosen);
}

SelectServerLayer::~SelectServerLayer() {
    GameEventBus::instance()->unsubscribe(ServerChosenEvent::kId, this,
                                          &SelectServerLayer::onServerChosen);
    m_downloader->release();
}

bool SelectServerLayer::ready() const {
    return m_downloader->hasList();
}

bool SelectServerLayer::listRead() const {
    return ready() && !serverTable.empty();
}

bool SelectServerLayer::enterable() const {
    return listRead() && hasCurrentServer();
}

void SelectServerLayer::onEnter() {
    scheduleUpdate();
    CCLayer::onEnter();
    applyBackgroundIcon(mBackgroundIcon);
}

void SelectServerLayer::onExit() {
    unscheduleUpdate();
    CCLayer::onExit();
}

void SelectServerLayer::update(float dt) {
    // Reading comes before the retry's update: a list that names no server is marked unreadable
    // here, and update then treats it as a failure in the same frame. The other way round, update
    // would first take that list for a success and clear the failure already shown.
    if (m_retry.readArrived(*this, mRecommend, false)) m_parsed = true;
    m_retry.update(dt);
    mEnterBtn->setGray(!enterable());
    mWarning->setVisible(!listRead());
    mEnterPad->setVisible(enterable());
    const int32_t channel = AccountPlatform::instance()->channelId();
    mOldFriend->setVisible(
        (channel == 0 || channel == kAccountLoginChannel) &&
        !CCUserDefault::sharedUserDefault()->getBoolForKey("AccountSaved", false));
}

void SelectServerLayer::selectServer(const ServerListEntry& entry) {
    mRecommend->setString(entry.name.c_str());
    mTips->setString(serverStateText(entry.state).c_str());
    mTips->setColor(serverStateColour(entry.state));
    saveLoginServer(entry.ip, entry.port, entry.id, entry.zone, 1);
}

void SelectServerLayer::onServerChosen(const GameEvent& event) {
    currentServerId = static_cast<const ServerChosenEvent&>(event).serverId;
    const auto found = serverTable.find(currentServerId);
    if (found == serverTable.end()) CC_TRAP("a chosen server that the list does not hold");
    selectServer(found->second);
}

// Without a readable list the tap only asks for one, and askNow ignores it unless the last attempt
// failed. With a list but no current server, neither branch acts.
void SelectServerLayer::onClickedMinus(CCObject*, CCControlEvent) {
    if (!listRead()) {
        m_retry.askNow();
        return;
    }
    if (hasCurrentServer()) showSynchronization(kSelectServerLayerNewLogin, 0);
}

void SelectServerLayer::onSelServer(CCObject*, CCControlEvent) {
    if (!listRead()) {
        m_retry.askNow();
        return;
    }
    openServerList(this, serverTable);
}

void SelectServerLayer::onOld(CCObject*, CCControlEvent) {
    switchScene(RelocateScene::create(), true);
}

void SelectServerLayer::onLayoutBound() {
    // The first request goes out here, but its answer is read in update, which runs only once
    // onEnter has scheduled it.
    m_retry.start(mWarning);
    mRecommend->setString("");
    const int32_t saved = CCUserDefault::sharedUserDefault()->getIntegerForKey(kLoginIdKey, 0);
    // 0 means nothing is saved and becomes -1, the id for no server; a saved 7 stays 7. Whether
    // the list still holds that server is decided later by hasCurrentServer.
    currentServerId = saved != 0 ? saved : -1;
    mSelBtn->setVisible(AccountPlatform::instance()->channelId() != 0);
    mOldFriend->setVisible(false);
    mVer->setString(clientConfig().getString("client_version", nullptr, "0.0.0.1"));
}

const LayoutButton<SelectServerLayer> SelectServerLayer::kButtons[] = {
    {"onClickedMinus", &SelectServerLayer::onClickedMinus},
    {"onSelServer", &SelectServerLayer::onSelServer},
    {"onOld", &SelectServerLayer::onOld},
};
