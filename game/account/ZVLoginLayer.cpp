/*
 * Runs the login screen by polling: each frame update lets the retry helper read an arrived list
 * and then derives the enter button, warning and pad from the server table and the current id, so
 * the handlers change data and need not touch those nodes. A default picked by the list parser and
 * a choice made in the list popup both end in selectServer, which shows and saves the server.
 * Entering goes through a single callback that ends in onPlatformLoginResult, and m_loginPending
 * blocks a second request until then.
 */
#include "game/account/ZVLoginLayer.h"

#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/account/AccountFormParts.h"
#include "game/account/PopLoginLayer.h"
#include "game/account/ServerChosenEvent.h"
#include "game/account/XMLDownloader.h"
#include "game/account/serverSelection.h"
#include "game/account/zvPlatformLogin.h"
#include "game/data/ClientConfig.h"
#include "game/data/SavedAccount.h"
#include "game/data/StringTable.h"
#include "game/data/reportDamagedData.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/GameEventBus.h"
#include "game/ui/CoverButton.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/readCCBIFitted.h"

namespace {
constexpr int32_t kZVLoginLayerSignedIn = 1;
constexpr int32_t kZVLoginLayerNewLogin = 1;
// The own channel's list names no zones: its servers are saved in zone 1.
constexpr int32_t kOwnZone = 1;
}  // namespace

ZVLoginLayer* ZVLoginLayer::create() {
    return UIFactory::createInitialised<ZVLoginLayer>();
}

// m_retry keeps working on the downloader it is given here, so m_downloader has to stay declared
// before m_retry in the class: members are initialised in declaration order.
ZVLoginLayer::ZVLoginLayer() : m_downloader(new XMLDownloader()), m_retry(*m_downloader) {
    GameEventBus::instance()->subscribe(ServerChosenEvent::kId, this,
                                        &ZVLoginLayer::onServerChosen);
}

ZVLoginLayer::~ZVLoginLayer() {
    // Names the same event, object and method as the constructor's subscription, so the bus is not
    // left with a pointer to a deleted layer.
    GameEventBus::instance()->unsubscribe(ServerChosenEvent::kId, this,
                                          &ZVLoginLayer::onServerChosen);
    m_downloader->release();
}

bool ZVLoginLayer::ready() const {
    return m_downloader->hasList();
}

// A list that arrived but filled no entry counts as unread, which keeps the warning up and lets a
// tap ask again.
bool ZVLoginLayer::listRead() const {
    return ready() && !serverTable.empty();
}

bool ZVLoginLayer::enterable() const {
    return listRead() && hasCurrentServer();
}

void ZVLoginLayer::onEnter() {
    scheduleUpdate();
    CCLayer::onEnter();
    applyBackgroundIcon(mBackgroundIcon);
}

void ZVLoginLayer::onExit() {
    unscheduleUpdate();
    CCLayer::onExit();
}

void ZVLoginLayer::update(float dt) {
    // Comes before the node states are set, so a list read in this frame already shows in them.
    // m_parsed stays true once a list has been read.
    if (m_retry.readArrived(*this, mRecommend, true)) m_parsed = true;
    m_retry.update(dt);
    // A pending sign-in greys the button only; the pad below depends on the server alone and stays
    // visible.
    mEnterBtn->setGray(!enterable() || m_loginPending);
    mWarning->setVisible(!listRead());
    mEnterPad->setVisible(enterable());
}

void ZVLoginLayer::selectServer(const ServerListEntry& entry) {
    mRecommend->setString(entry.name.c_str());
    mTips->setString(serverStateText(entry.state).c_str());
    mTips->setColor(serverStateColour(entry.state));
    // The last argument asks for a flush, so the choice is written out at once. The entry's own
    // zone is not used.
    saveLoginServer(entry.ip, entry.port, entry.id, kOwnZone, 1);
}

void ZVLoginLayer::refreshAccount() {
    const bool saved = zvAccountSaved();
    mLoginBtn->setVisible(!saved);
    mLogoutBtn->setVisible(saved);
    mAccountPad->setVisible(saved);
    mAccountName->setString(
        CCUserDefault::sharedUserDefault()->getStringForKey("AccountName", "").c_str());
}

void ZVLoginLayer::onServerChosen(const GameEvent& event) {
    // The cast holds because this handler is subscribed under ServerChosenEvent::kId alone. The id
    // must be one of serverTable's keys, otherwise the trap fires.
    currentServerId = static_cast<const ServerChosenEvent&>(event).serverId;
    const auto found = serverTable.find(currentServerId);
    if (found == serverTable.end()) CC_TRAP("a chosen server that the list does not hold");
    selectServer(found->second);
}

// The tap has three outcomes: without a list it asks for one, without a current server or during a
// sign-in it does nothing, and otherwise it starts a single request.
void ZVLoginLayer::onClickedMinus(CCObject*, CCControlEvent) {
    if (!listRead()) {
        m_retry.askNow();
        return;
    }
    if (!hasCurrentServer() || m_loginPending) return;
    // Set before the request, so that an answer given inside the call itself would still clear it
    // afterwards and not be overwritten.
    m_loginPending = true;
    // Held until the platform answers, which a real service may do after this screen is gone.
    retain();
    // Pairs with the retain above, so the platform has to answer exactly once per request. The
    // release comes last because it may delete this layer, after which no member can be touched.
    const auto answer = [this](int32_t code, int64_t userId) {
        onPlatformLoginResult(code, userId);
        release();
    };
    if (zvAccountSaved()) {
        CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
        zvPlatformLogin(defaults->getStringForKey("AccountName", ""),
                        defaults->getStringForKey("AccountPW", ""), answer);
    } else {
        zvGuestLogin(answer);
    }
}

void ZVLoginLayer::onPlatformLoginResult(int32_t code, int64_t userId) {
    // Cleared for every code, so a refused sign-in leaves the enter button usable again.
    m_loginPending = false;
    if (code != kZVLoginLayerSignedIn) {
        showError(StringTable::shared().get(zvLoginErrorKey(code)));
        return;
    }
    // Stored before the synchronisation starts, so the id is already in the defaults when that
    // takes over.
    CCUserDefault::sharedUserDefault()->setStringForKey("ZVGUID", std::to_string(userId));
    showSynchronization(kZVLoginLayerNewLogin, 0);
}

void ZVLoginLayer::showError(const std::string& text) {
    showFadingNotice(mNotice, text);
}

void ZVLoginLayer::onSelServer(CCObject*, CCControlEvent) {
    if (!listRead()) {
        m_retry.askNow();
        return;
    }
    openServerList(this, serverTable);
}

void ZVLoginLayer::onOld(CCObject*, CCControlEvent) {
    openPopLogin();
}

void ZVLoginLayer::onLogout(CCObject*, CCControlEvent) {
    setZVAccountSaved(false, true);
    // Has to follow the change above, since it reads the saved state again to choose between the
    // login and logout buttons.
    refreshAccount();
}

PopLoginLayer* ZVLoginLayer::openPopLogin() {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("PopLoginLayer", PopLoginLayerLoader::loader());
    library->registerCCNodeLoader("CoverButton", CoverButtonLoader::loader());
    auto* reader = new CCBReader(library);
    reader->autorelease();
    // The cast gives null both when the layout cannot be read and when its root is another class,
    // so the two cases are reported alike.
    auto* popup = dynamic_cast<PopLoginLayer*>(
        readCCBIFitted(reader, PopLoginLayer::kLayout, nullptr, 0, 1, 0));
    if (!popup) {
        reportDamagedData(PopLoginLayer::kLayout, kDamagedAccountLogin);
        return nullptr;
    }
    addChild(popup);
    popup->show(PopLayer::kDefaultDim);
    return popup;
}

void ZVLoginLayer::onLayoutBound() {
    m_retry.start(mWarning);
    mRecommend->setString("");
    const int32_t saved = CCUserDefault::sharedUserDefault()->getIntegerForKey(kLoginIdKey, 0);
    // The defaults give 0 for no saved server, while the list code expects -1 before it takes the
    // first state-1 entry. A saved 7 stays current while the list is read; if the list has no 7,
    // selectDefaultServer falls back to the state-1 entries.
    currentServerId = saved != 0 ? saved : -1;
    refreshAccount();
    mVer->setString(clientConfig().getString("client_version", nullptr, "0.0.0.1"));
}

const LayoutButton<ZVLoginLayer> ZVLoginLayer::kButtons[] = {
    {"onClickedMinus", &ZVLoginLayer::onClickedMinus},
    {"onSelServer", &ZVLoginLayer::onSelServer},
    {"onOld", &ZVLoginLayer::onOld},
    {"onLogout", &ZVLoginLayer::onLogout},
};
