#include "game/account/SelectServerLayer.h"

#include <cstring>

#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "engine/core/CCUserDefault.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/account/RelocateScene.h"
#include "game/account/ServerChosenEvent.h"
#include "game/account/XMLDownloader.h"
#include "game/account/parseServerList.h"
#include "game/account/serverListUrl.h"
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

SelectServerLayer::SelectServerLayer() : m_downloader(new XMLDownloader()) {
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

void SelectServerLayer::onEnter() {
    scheduleUpdate();
    CCLayer::onEnter();
    applyBackgroundIcon(mBackgroundIcon);
}

void SelectServerLayer::onExit() {
    unscheduleUpdate();
    CCLayer::onExit();
}

void SelectServerLayer::update(float) {
    mEnterBtn->setGray(!ready());
    if (ready() && !m_parsed) {
        m_parsed = true;
        parseServerList(*this, *m_downloader);
    }
    mWarning->setVisible(!ready());
    mEnterPad->setVisible(ready());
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

void SelectServerLayer::onClickedMinus(CCObject*, CCControlEvent) {
    if (ready() && currentServerId != -1) showSynchronization(kSelectServerLayerNewLogin, 0);
}

void SelectServerLayer::onSelServer(CCObject*, CCControlEvent) {
    if (ready()) openServerList(this, serverTable);
}

void SelectServerLayer::onOld(CCObject*, CCControlEvent) {
    switchScene(RelocateScene::create(), true);
}

void SelectServerLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!mRecommend || !mEnterBtn || !mWarning || !mEnterPad || !mSelBtn || !mTips || !mVer ||
        !mOldFriend || !mBackgroundIcon)
        CC_TRAP("the server choice's layout lacks a member");
    m_downloader->download(serverListUrl().c_str());
    mRecommend->setString("");
    const int32_t saved = CCUserDefault::sharedUserDefault()->getIntegerForKey(kLoginIdKey, 0);
    currentServerId = saved != 0 ? saved : -1;
    mSelBtn->setVisible(AccountPlatform::instance()->channelId() != 0);
    mOldFriend->setVisible(false);
    mVer->setString(clientConfig().getString("client_version", nullptr, "0.0.0.1"));
}

bool SelectServerLayer::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                                  CCNode* node) {
    if (target != this) return false;
    const auto bind = [&](const char* name, auto*& member) {
        if (memberVariableName->compare(name) != 0) return false;
        member = dynamic_cast<std::remove_reference_t<decltype(member)>>(node);
        if (!member) CC_TRAP("a server choice member of the wrong class");
        return true;
    };
    return bind("mRecommend", mRecommend) || bind("mEnterBtn", mEnterBtn) ||
           bind("mWarning", mWarning) || bind("mEnterPad", mEnterPad) || bind("mSelBtn", mSelBtn) ||
           bind("mTips", mTips) || bind("mVer", mVer) || bind("mOldFriend", mOldFriend) ||
           bind("mBackgroundIcon", mBackgroundIcon);
}

SEL_CCControlHandler SelectServerLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                      const char* selectorName) {
    if (target != this) return nullptr;
    if (std::strcmp(selectorName, "onClickedMinus") == 0)
        return static_cast<SEL_CCControlHandler>(&SelectServerLayer::onClickedMinus);
    if (std::strcmp(selectorName, "onSelServer") == 0)
        return static_cast<SEL_CCControlHandler>(&SelectServerLayer::onSelServer);
    if (std::strcmp(selectorName, "onOld") == 0)
        return static_cast<SEL_CCControlHandler>(&SelectServerLayer::onOld);
    return nullptr;
}
