#pragma once
#include <functional>
#include <string>
#include <vector>

// The substitute for the distribution channel's account and payment platform, which this desktop
// build has no counterpart of: the operations the game uses, answered from settings. The
// version-update check answers the configured code; the login screen logs the configured user in
// (none configured: the login stays unanswered); a payment is kept as the last one and answered
// with the configured result on the frame loop's next call of answerPayments, as a platform answers
// once its own screens are done. The user centre is a message box of the window system that names
// the signed-in user; the forum, which has no page here, is only logged and answered as not shown.
// Main thread only.
class AccountPlatformSDK {
public:
    struct Payment {
        std::string order;
        int price = 0;
        std::string description;
    };
    using VersionAnswer = std::function<void(int)>;
    using LoginNotice = std::function<void()>;
    using PaymentAnswer = std::function<void(bool)>;
    // The user centre's words, in the player's language.
    struct UserCenterTexts {
        std::string title;
        std::string signedInAs;   // before the user's nickname and id
        std::string notSignedIn;  // the whole message when nobody is signed in
        std::string ok;           // the box's button
    };

    static AccountPlatformSDK& shared();

    // Settings.
    void setVersionAnswer(int code) { m_versionAnswer = code; }
    void setUser(const std::string& userId, const std::string& nickname) {
        m_configuredUser = userId;
        m_configuredNickname = nickname;
    }
    void setPaymentSucceeds(bool succeeds) { m_paymentSucceeds = succeeds; }

    // The version-update check: the answer at once.
    void checkVersion(const VersionAnswer& answer) const { answer(m_versionAnswer); }
    // Where the login and leave notices go.
    void observe(LoginNotice onLogin, LoginNotice onLeave);
    // The platform's login screen: logs the configured user in and posts the login notice.
    void showLogin();
    // The user leaves the platform's screens (a logout): the user is logged out and the leave
    // notice posted.
    void leave();
    bool isLoggedIn() const { return !m_userId.empty(); }
    // The platform's user centre: shows the signed-in user (modal until its button where there is a
    // display, logged where there is none); closing it leaves the platform's screens, which posts
    // the leave notice with the user still signed in.
    void showUserCenter(const UserCenterTexts& texts);
    // The platform's forum: logged, as there is no forum page to open; false (nothing shown).
    bool showForum() const;
    const std::string& userId() const { return m_userId; }
    const std::string& nickname() const { return m_nickname; }

    // Starts a payment; its answer comes with the next answerPayments.
    void pay(const Payment& payment, PaymentAnswer answer);
    // Answers the payments started since the last call.
    void answerPayments();
    const std::vector<Payment>& payments() const { return m_payments; }
    bool paymentPending() const { return !m_pending.empty(); }

private:
    int m_versionAnswer = 0;
    std::string m_configuredUser;
    std::string m_configuredNickname;
    bool m_paymentSucceeds = true;
    std::string m_userId;
    std::string m_nickname;
    LoginNotice m_onLogin;
    LoginNotice m_onLeave;
    std::vector<Payment> m_payments;
    std::vector<PaymentAnswer> m_pending;
};
