/*
 * Signs in on the own platform with a typed name and password and passes on to the
 * synchronisation. onLogin checks the fields, raises m_loginPending and starts the call; the
 * callback reaches onPlatformLoginResult, which lowers the flag and either shows an error or
 * stores the account. The flag bars a second call meanwhile, and update copies it to the login
 * button's grey. Both text boxes share one ImeMutex, which the scheduler updates between onEnter
 * and onExit.
 */
#include "game/account/PopLoginLayer.h"

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCString.h"
#include "engine/core/CCUserDefault.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/account/AccountFormParts.h"
#include "game/account/openWebBrowser.h"
#include "game/account/zvPlatformLogin.h"
#include "game/data/SavedAccount.h"
#include "game/data/StringTable.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountInput.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/PasswordDigest.h"
#include "game/ui/CoverButton.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/ImeMutex.h"
#include "game/ui/UIFactory.h"

namespace {
constexpr int32_t kSignedIn = 1;
constexpr int32_t kPopLoginLayerNewLogin = 1;
}  // namespace

PopLoginLayer* PopLoginLayer::create() {
    return UIFactory::createInitialised<PopLoginLayer>();
}

PopLoginLayer::PopLoginLayer() : m_imeMutex(ImeMutex::create()) {
    // Held for the layer's whole life; the destructor gives this reference back.
    m_imeMutex->retain();
}

PopLoginLayer::~PopLoginLayer() {
    // The boxes are null until onLayoutBound has run, so a layer destroyed earlier skips them.
    // Input ends while the mutex the boxes were built with is still held.
    if (m_nameBox) m_nameBox->endInput();
    if (m_passwordBox) m_passwordBox->endInput();
    m_imeMutex->release();
}

void PopLoginLayer::onEnter() {
    PopLayer::onEnter();
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(m_imeMutex, 0, false);
}

void PopLoginLayer::onExit() {
    PopLayer::onExit();
    unscheduleUpdate();
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(m_imeMutex);
}

void PopLoginLayer::update(float) {
    mLoginBtn->setGray(m_loginPending);
}

void PopLoginLayer::keyboardWillShow(CCIMEKeyboardNotificationInfo& info) {
    liftAboveKeyboard(mMainPad, m_padPosition, mPWField, info);
}

void PopLoginLayer::keyboardWillHide(CCIMEKeyboardNotificationInfo& info) {
    lowerFromKeyboard(mMainPad, m_padPosition, info);
}

void PopLoginLayer::showError(const char* key) {
    showFadingNotice(mNotice, StringTable::shared().get(key));
}

void PopLoginLayer::onLogin(CCObject*, CCControlEvent) {
    if (m_loginPending) return;
    const std::string& name = m_nameBox->realText();
    const std::string& password = m_passwordBox->realText();
    if (name.empty()) return showError("can_not_be_empty_account");
    if (password.empty()) return showError("can_not_be_empty_password");
    if (password.size() < kMinPasswordBytes) return showError("password_too_short");
    m_loginPending = true;
    retain();  // until the platform answers
    // The callback keeps a bare pointer to the layer, which the retain above keeps alive even if
    // the popup closes meanwhile. The release must come last, since it may delete the layer, and
    // the pair balances only if the callback runs exactly once.
    zvPlatformLogin(name, password, [this](int32_t code, int64_t userId) {
        onPlatformLoginResult(code, userId);
        release();
    });
}

void PopLoginLayer::onPlatformLoginResult(int32_t code, int64_t userId) {
    // Lowered before the code is looked at, so a refused sign-in can be tried again.
    m_loginPending = false;
    if (code != kSignedIn) return showError(zvLoginErrorKey(code));
    saveAccount(m_nameBox->realText(), passwordDigest(m_passwordBox->realText()), false);
    setZVAccountSaved(true, true);
    // Kept as decimal text: the id has 64 bits, while the integer setter of CCUserDefault takes an
    // int.
    CCUserDefault::sharedUserDefault()->setStringForKey("ZVGUID", std::to_string(userId));
    showSynchronization(kPopLoginLayerNewLogin, 0);
}

void PopLoginLayer::onClose(CCObject*, CCControlEvent) {
    close();
}

void PopLoginLayer::onGetBack(CCObject*, CCControlEvent) {
    openWebBrowser(AccountPlatform::instance()->pageUrl("ZVGetBackPassword"), getParent(), false);
}

void PopLoginLayer::onLayoutBound() {
    setVisible(false);
    // Taken before a keyboard can move the pad; both keyboard handlers are given it as the pad's
    // place at rest.
    m_padPosition = mMainPad->getPosition();
    mNotice->setString("");
    FieldBoxStyle name;
    name.placeholder = StringTable::shared().get("input_account");
    name.maxUnits = kOwnPlatformName.units;
    name.filter = kOwnPlatformName.filter;
    m_nameBox = createFieldTextBox(mNameField, name, m_imeMutex);
    FieldBoxStyle password;
    password.placeholder = StringTable::shared().get("input_password");
    password.masked = true;
    password.maxUnits = kOwnPlatformPassword.units;
    password.filter = kOwnPlatformPassword.filter;
    m_passwordBox = createFieldTextBox(mPWField, password, m_imeMutex);
    // Return takes the same path as the button; onLogin uses neither of its arguments, so null and
    // 0 will do.
    m_passwordBox->setOnReturn([this] { onLogin(nullptr, 0); });
}

const LayoutButton<PopLoginLayer> PopLoginLayer::kButtons[] = {
    {"onLogin", &PopLoginLayer::onLogin},
    {"onClose", &PopLoginLayer::onClose},
    {"onGetBack", &PopLoginLayer::onGetBack},
};
