/*
 * Collects an account name and password for a login that m_login carries forward from update to
 * update. onLogin checks the fields and starts it; the hooks handed over at construction bring the
 * outcome back, to the synchronisation or to the server choice. Error texts travel over the
 * GameEventBus as NoticeTextEvent, which the layer itself subscribes to and shows. The second
 * button skips the login and starts the synchronisation as a new one.
 */
#include "game/account/RelocateLayer.h"

#include <string>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCString.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/account/AccountFormParts.h"
#include "game/account/returnToServerChoice.h"
#include "game/data/ClientConfig.h"
#include "game/data/SavedAccount.h"
#include "game/data/StringTable.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountInput.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/PasswordDigest.h"
#include "game/ui/CoverButton.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/ImeMutex.h"
#include "game/ui/UIFactory.h"

namespace {

// Start modes for showSynchronization: 0 after an accepted login, 1 for a new start.
constexpr int32_t kJoin = 0;
constexpr int32_t kRelocateLayerNewLogin = 1;

}  // namespace

RelocateLayer* RelocateLayer::create() {
    return UIFactory::createInitialised<RelocateLayer>();
}

// hooks() runs while the layer is still being built and its layout nodes are not bound. Its
// lambdas therefore only capture the pointer and read the members when they are called.
RelocateLayer::RelocateLayer() : m_imeMutex(ImeMutex::create()), m_login(hooks()) {
    m_imeMutex->retain();
    // The subscription lasts from construction to destruction, not from onEnter to onExit. The
    // destructor must end it, or the bus would keep a pointer to a deleted layer.
    GameEventBus::instance()->subscribe(NoticeTextEvent::kId, this, &RelocateLayer::onNoticeText);
}

RelocateLogin::Hooks RelocateLayer::hooks() {
    RelocateLogin::Hooks h;
    h.proofSent = [this] { mNotice->setVisible(false); };
    h.accepted = [this] {
        endInput();
        showSynchronization(kJoin, 0);
    };
    h.failed = [](const char* key) {
        // A null key marks a failure that ends without a notice.
        if (key) GameEventBus::instance()->post(NoticeTextEvent(StringTable::shared().get(key), 0));
    };
    h.leave = [](const char* key) { returnToServerChoice(key); };
    return h;
}

RelocateLayer::~RelocateLayer() {
    GameEventBus::instance()->unsubscribe(NoticeTextEvent::kId, this, &RelocateLayer::onNoticeText);
    m_imeMutex->release();
}

void RelocateLayer::onEnter() {
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(m_imeMutex, 0, false);
    CCLayer::onEnter();
    scheduleUpdate();
}

void RelocateLayer::onExit() {
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    scheduler->unscheduleUpdateForTarget(m_imeMutex);
    CCLayer::onExit();
    unscheduleUpdate();
    endInput();
    // The connection no longer hands out messages.
    m_login.pause();
}

// The boxes are null until the layout is bound, hence the checks.
void RelocateLayer::endInput() {
    if (m_nameBox) m_nameBox->endInput();
    if (m_passwordBox) m_passwordBox->endInput();
}

void RelocateLayer::update(float dt) {
    // Moved on first, so the grey below follows the state reached in this frame.
    m_login.update(dt);
    // A proof already sent counts as busy even when the state reads idle.
    const bool busy = m_login.state() != kIdle || m_login.proofSent();
    // Greyed only when it changes: a button's grey walks its pictures.
    if (busy == m_shownBusy) return;
    m_shownBusy = busy;
    mLoginBtn->setGray(busy);
    mNew->setGray(busy);
}

void RelocateLayer::onLogin(CCObject*, CCControlEvent) {
    const auto complain = [](const char* key) {
        // Posted rather than shown directly, so a failed check here and a failure in m_login reach
        // the label by the same path, onNoticeText.
        GameEventBus::instance()->post(NoticeTextEvent(StringTable::shared().get(key), 0));
    };
    const std::string& password = m_passwordBox->realText();
    if (m_nameBox->realText().empty()) return complain("account_null");
    if (password.empty()) return complain("account_pw_null");
    if (password.size() < kMinPasswordBytes) return complain("password_too_short");
    // The login is given the digest, not the typed password.
    m_login.start(m_nameBox->realText(), passwordDigest(password));
}

void RelocateLayer::onNewStart(CCObject*, CCControlEvent) {
    // The account is marked as not saved before the synchronisation is asked for.
    setAccountSaved(false, false);
    showSynchronization(kRelocateLayerNewLogin, 0);
}

void RelocateLayer::onNoticeText(const GameEvent& event) {
    // The field is shown as it stands: despite its name, the events posted in this class fill it
    // with text already looked up in StringTable.
    showFadingNotice(mNotice, static_cast<const NoticeTextEvent&>(event).key);
}

void RelocateLayer::onLayoutBound() {
    mVer->setString(clientConfig().getString("client_version", nullptr, "0.0.0.1"));
    // One style serves both boxes, with the same length limit and filter. masked is set only after
    // the name box has been made, so the name stays readable; moving that line up would hide it
    // too.
    FieldBoxStyle style;
    style.maxUnits = kRelocateUnits;
    style.filter = isAlnumText;
    m_nameBox = createFieldTextBox(mNameField, style, m_imeMutex);
    style.masked = true;
    m_passwordBox = createFieldTextBox(mPWField, style, m_imeMutex);
    m_passwordBox->setOnReturn([this] { onLogin(nullptr, 0); });
    mNotice->setVisible(false);
}

const LayoutButton<RelocateLayer> RelocateLayer::kButtons[] = {
    {"onLogin", &RelocateLayer::onLogin},
    {"onNewStart", &RelocateLayer::onNewStart},
};
