/*
 * Holds the signed-in user and a queue of unanswered payments, and reports through callbacks.
 * showLogin copies the configured user into the signed-in fields; pay only queues, and
 * answerPayments later runs the waiting answers. Notices reach only callbacks that observe has
 * already set.
 */
#include "engine/platform/AccountPlatformSDK.h"

#include "engine/core/CCCommon.h"
#include "engine/platform/CCMessageBox.h"

AccountPlatformSDK& AccountPlatformSDK::shared() {
    static AccountPlatformSDK sdk;
    return sdk;
}

void AccountPlatformSDK::observe(LoginNotice onLogin, LoginNotice onLeave) {
    m_onLogin = std::move(onLogin);
    m_onLeave = std::move(onLeave);
}

void AccountPlatformSDK::showLogin() {
    if (m_configuredUser.empty()) return;
    // Set before the notice, so that its receiver already sees the user as logged in.
    m_userId = m_configuredUser;
    m_nickname = m_configuredNickname;
    if (m_onLogin) m_onLogin();
}

void AccountPlatformSDK::leave() {
    m_userId.clear();
    m_nickname.clear();
    if (m_onLeave) m_onLeave();
}

void AccountPlatformSDK::showUserCenter(const UserCenterTexts& texts) {
    std::string message = texts.notSignedIn;
    if (isLoggedIn())
        message =
            texts.signedInAs + (m_nickname.empty() ? m_userId : m_nickname + " (" + m_userId + ")");
    CCLog("account platform: the user centre opens");
    CCMessageBox(message.c_str(), texts.title.c_str(), texts.ok.c_str());
    if (m_onLeave) m_onLeave();
}

bool AccountPlatformSDK::showForum() const {
    CCLog("account platform: the forum has no page to open here");
    return false;
}

void AccountPlatformSDK::pay(const Payment& payment, PaymentAnswer answer) {
    m_payments.push_back(payment);
    m_pending.push_back(std::move(answer));
}

void AccountPlatformSDK::answerPayments() {
    std::vector<PaymentAnswer> answers;
    // Emptying the queue first lets an answer start a new payment, which then waits for the next
    // call.
    answers.swap(m_pending);
    for (const PaymentAnswer& answer : answers) answer(m_paymentSucceeds);
}
