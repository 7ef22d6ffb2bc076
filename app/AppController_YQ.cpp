/*
 * Ties the controller's start-up and purchase chains to the account platform SDK. initPlatform
 * replaces the base's immediate platformOK with an update check that must succeed first, and
 * installs the delegate through which the game asks for login or a purchase. The SDK's login and
 * leave notices become token changes on AccountPlatform, and a granted order comes back to
 * handleBillNo to be paid.
 */
#include "app/AppController_YQ.h"

#include "engine/core/CCCommon.h"
#include "engine/platform/AccountPlatformSDK.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/UIAlertViewBlock.h"

void YQAccountPlatformActionDelegate::login() {
    AccountPlatformSDK::shared().showLogin();
}

void YQAccountPlatformActionDelegate::openUserCenter() {
    const AppController::AlertTexts& texts = AppController::alertTexts();
    AccountPlatformSDK::shared().showUserCenter(
        {texts.userCenterTitle, texts.signedInAs, texts.notSignedIn, texts.okButton});
}

bool YQAccountPlatformActionDelegate::openForum() {
    return AccountPlatformSDK::shared().showForum();
}

void YQAccountPlatformActionDelegate::buy(int32_t productId) {
    m_controller->buyStoreItem(productId);
}

AppController_YQ::AppController_YQ() : m_delegate(this) {}

AppController_YQ::~AppController_YQ() {
    // The notices capture this controller and the delegate is its member, so both are withdrawn
    // before it goes. A delegate installed by someone else is left alone.
    AccountPlatformSDK::shared().observe(nullptr, nullptr);
    if (AccountPlatform::instance()->delegate() == &m_delegate)
        AccountPlatform::instance()->setDelegate(nullptr);
}

void AppController_YQ::initPlatform() {
    AccountPlatformSDK& sdk = AccountPlatformSDK::shared();
    // Notices and delegate are set before the check starts, so they are in place even if it
    // answers at once.
    sdk.observe([this] { loginResult(); }, [this] { leavePlatform(); });
    AccountPlatform::instance()->setDelegate(&m_delegate);
    sdk.checkVersion([this](int result) { appVersionUpdateDidFinish(result); });
}

void AppController_YQ::appVersionUpdateDidFinish(int result) {
    CCLog("update result---->%d", result);
    // Only 0 goes on to platformOK; any other result repeats the check after the alert, without
    // limit.
    if (result == 0) {
        platformOK();
        return;
    }
    showAlert(std::make_shared<UIAlertViewBlock>(
        "", alertTexts().updateFailedMessage,
        [this](bool, int) {
            AccountPlatformSDK::shared().checkVersion(
                [this](int answer) { appVersionUpdateDidFinish(answer); });
        },
        alertTexts().okButton, std::vector<std::string>()));
}

void AppController_YQ::loginResult() {
    AccountPlatform* platform = AccountPlatform::instance();
    const AccountPlatformSDK& sdk = AccountPlatformSDK::shared();
    if (sdk.isLoggedIn()) {
        platform->setToken(sdk.userId());
        platform->setNickname(sdk.nickname());
        // While a login is pending the token is stored without the change notice. It is set before
        // the notice, so listeners see the new one.
        if (!platform->loginPending()) platform->onTokenChanged();
    } else {
        platform->setToken("");
        platform->setNickname("");
    }
}

void AppController_YQ::leavePlatform() {
    AccountPlatform* platform = AccountPlatform::instance();
    platform->setToken(AccountPlatformSDK::shared().userId());
    platform->onTokenChanged();
    // Asked after the notice, so a login that the notice itself made pending also brings the login
    // screen up.
    if (!AccountPlatformSDK::shared().isLoggedIn() && platform->loginPending())
        AccountPlatformSDK::shared().showLogin();
}

void AppController_YQ::handleBillNo(const std::string& order) {
    const int32_t product = AccountPlatform::instance()->productId();
    AccountPlatformSDK::shared().pay({order, getItemPrice(product), getItemName(product)},
                                     [this](bool ok) { paymentResult(ok); });
}
