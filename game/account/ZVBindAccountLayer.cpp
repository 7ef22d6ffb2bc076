/*
 * Binds a guest's game account in two stages. onBind() checks the input and signs in on the
 * platform; the user id that comes back goes to the game server through sendBindRequest(), and
 * m_bindAnswer brings the result to onBindResult(). Each stage has its own pending state:
 * m_signInPending for the platform, m_bindAnswer for the server. The name and digest stored at
 * sign-in are what gets saved on success, and the answer to the success box then leads to the
 * login scene.
 */
#include "game/account/ZVBindAccountLayer.h"

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCString.h"
#include "game/account/AccountFormParts.h"
#include "game/account/ZVLoginScene.h"
#include "game/account/openWebBrowser.h"
#include "game/account/switchScene.h"
#include "game/account/zvPlatformLogin.h"
#include "game/data/AccountRequests.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/SavedAccount.h"
#include "game/data/StringTable.h"
#include "game/data/closeGameSession.h"
#include "game/foundation/AccountInput.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/PasswordDigest.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/ImeMutex.h"
#include "game/ui/ScreenMutexLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"

namespace {

constexpr int32_t kZVBindAccountLayerSignedIn = 1;

void notice(const char* key) {
    GameEventBus::instance()->post(NoticeTextEvent(StringTable::shared().get(key), 0));
}

}  // namespace

ZVBindAccountLayer* ZVBindAccountLayer::create() {
    return UIFactory::createInitialised<ZVBindAccountLayer>();
}

ZVBindAccountLayer::ZVBindAccountLayer()
    : m_imeMutex(ImeMutex::create()),
      m_bindAnswer("NET_SIS_mt_account_bind", [this](uint32_t result) { onBindResult(result); }) {
    // This reference keeps the mutex alive until the destructor's release, since no node tree
    // holds it.
    m_imeMutex->retain();
    GameEventBus::instance()->subscribe(MsgboxExResultEvent::kId, this,
                                        &ZVBindAccountLayer::onMsgboxResult);
}

ZVBindAccountLayer::~ZVBindAccountLayer() {
    GameEventBus::instance()->unsubscribe(MsgboxExResultEvent::kId, this,
                                          &ZVBindAccountLayer::onMsgboxResult);
    // Both boxes were built with the mutex, so their input is ended before it is released.
    if (m_nameBox) m_nameBox->endInput();
    if (m_passwordBox) m_passwordBox->endInput();
    m_imeMutex->release();
}

void ZVBindAccountLayer::onEnter() {
    PopLayer::onEnter();
    // The mutex is scheduled by hand to get its updates, and onExit must take it off again, so it
    // runs only while the popup is on stage.
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(m_imeMutex, 0, false);
}

void ZVBindAccountLayer::onExit() {
    PopLayer::onExit();
    unscheduleUpdate();
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(m_imeMutex);
}

void ZVBindAccountLayer::keyboardWillShow(CCIMEKeyboardNotificationInfo& info) {
    liftAboveKeyboard(mMainPad, m_padPosition, mPWField, info);
}

void ZVBindAccountLayer::keyboardWillHide(CCIMEKeyboardNotificationInfo& info) {
    lowerFromKeyboard(mMainPad, m_padPosition, info);
}

void ZVBindAccountLayer::onBind(CCObject*, CCControlEvent) {
    // The button and Return on the password both come here, so a second press during a sign-in is
    // dropped.
    if (m_signInPending) return;
    const std::string& name = m_nameBox->realText();
    const std::string& password = m_passwordBox->realText();
    if (name.empty()) return notice("can_not_be_empty_account");
    if (password.empty()) return notice("can_not_be_empty_password");
    // The length is counted in bytes of the real text, not of the masked display.
    if (password.size() < kMinPasswordBytes) return notice("password_too_short");
    openScreenMutex(getUIRoot());
    m_signInPending = true;
    m_name = name;
    m_digest = passwordDigest(password);
    // Closing the popup during the sign-in would otherwise destroy it under the callback. The
    // matching release comes last in the lambda because it may delete this object.
    retain();  // until the platform answers
    zvPlatformLogin(name, password, [this](int32_t code, int64_t userId) {
        onPlatformLoginResult(code, userId);
        release();
    });
}

// Whatever the code, the busy popup closes and the button works again; only a successful sign-in
// goes on to the game server.
void ZVBindAccountLayer::onPlatformLoginResult(int32_t code, int64_t userId) {
    if (code == kZVBindAccountLayerSignedIn)
        sendBindRequest(userId);
    else if (code == -100 || code == -9 || code == -8)
        notice(zvLoginErrorKey(code));
    m_signInPending = false;
    closeScreenMutex();
}

void ZVBindAccountLayer::sendBindRequest(int64_t userId) {
    if (bindPending()) return;
    // The wait for an answer starts only if the request call returns true; otherwise nothing is
    // pending and a new attempt can be made.
    if (AccountRequests::askQuickPlayBind(userId)) m_bindAnswer.asked();
}

// Only the answer to this popup's request comes here.
void ZVBindAccountLayer::onBindResult(uint32_t result) {
    // Zero is the refusal and any other value counts as bound. A refusal changes neither the bag
    // nor the saved account.
    if (result == 0) return notice("bind_failed");
    CommonMsgboxEx::show(getUIRoot(), kBoundBoxTag, StringTable::shared().get("notice"),
                         StringTable::shared().get("bind_success"));
    ItemManager::instance()->addItem(kRewardItem, 1);
    // Uses the copies taken at sign-in, because the boxes may have been edited since.
    saveAccount(m_name, m_digest, false);
    setZVAccountSaved(true, true);
}

void ZVBindAccountLayer::onMsgboxResult(const GameEvent& event) {
    // Other boxes report through the same event, so without the tag check their answers would end
    // the session too.
    if (static_cast<const MsgboxExResultEvent&>(event).tag != kBoundBoxTag) return;
    closeGameSession();
    switchScene(ZVLoginScene::create(), true);
}

void ZVBindAccountLayer::onClose(CCObject*, CCControlEvent) {
    close();
}

void ZVBindAccountLayer::onRegister(CCObject*, CCControlEvent) {
    openWebBrowser(AccountPlatform::instance()->pageUrl("ZVRegister"), getUIRoot(), true);
}

void ZVBindAccountLayer::onLayoutBound() {
    setVisible(false);
    FieldBoxStyle name;
    name.placeholder = StringTable::shared().get("input_account");
    name.colour = {255, 255, 255};
    name.maxUnits = kOwnPlatformName.units;
    name.filter = kOwnPlatformName.filter;
    m_nameBox = createFieldTextBox(mNameField, name, m_imeMutex);
    // Starts as a copy of the name's style, so the colour carries over and only what differs is
    // set below.
    FieldBoxStyle password = name;
    password.placeholder = StringTable::shared().get("input_password");
    password.masked = true;
    password.maxUnits = kOwnPlatformPassword.units;
    password.filter = kOwnPlatformPassword.filter;
    m_passwordBox = createFieldTextBox(mPWField, password, m_imeMutex);
    // onBind ignores both arguments, so a null sender and event 0 are fine here.
    m_passwordBox->setOnReturn([this] { onBind(nullptr, 0); });
    // Records the pad's resting place before a keyboard can move it; the lift and the lowering
    // both work from this position.
    m_padPosition = mMainPad->getPosition();
}

// The strings are the action names used in the layout, so renaming one here needs the same change
// there.
const LayoutButton<ZVBindAccountLayer> ZVBindAccountLayer::kButtons[] = {
    {"onBind", &ZVBindAccountLayer::onBind},
    {"onClose", &ZVBindAccountLayer::onClose},
    {"onRegister", &ZVBindAccountLayer::onRegister},
};
