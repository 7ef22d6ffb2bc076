#pragma once
#include <cstdint>

// How the game drives the account platform of its channel. The game calls login, buy, the
// village-entered calls and, on channel 9 only, the numeric user id; the rest belong to the
// platform's own screens.
class AccountPlatformActionDelegate {
public:
    virtual ~AccountPlatformActionDelegate() = default;

    // Shows the platform's login.
    virtual void login() = 0;
    virtual void openUserCenter() {}
    // Shows the platform's forum; false when the platform has none to show, so that the game
    // can say so.
    virtual bool openForum() { return false; }
    // The regional channel's social-account sign-in; the platform runs its completion action
    // (AccountPlatform::completion) when it is done.
    virtual void openSocialAccount() {}
    // Buys the product.
    virtual void buy(int32_t productId) = 0;
    virtual void villageEntered(int32_t) {}
    virtual void unused6() {}
    virtual void backKey() {}
    // The platform user id as a number (channel 9).
    virtual int32_t numericUserId() { return 0; }
    virtual void villageEnteredAgain() {}
    virtual void settingsOpened() {}
};
