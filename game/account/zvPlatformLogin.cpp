/*
 * Forwards both sign-ins to AccountPlatform's ownLogin, the guest's by way of the named one, and
 * turns a failure code into a text key.
 */
#include "game/account/zvPlatformLogin.h"

#include "game/data/SavedAccount.h"

void zvPlatformLogin(const std::string& name, const std::string& password,
                     const AccountPlatform::OwnLoginAnswer& answer) {
    AccountPlatform::instance()->ownLogin(name, password, answer);
}

void zvGuestLogin(const AccountPlatform::OwnLoginAnswer& answer) {
    zvPlatformLogin(deviceId(), std::string(), answer);
}

// Meant for failures only: the signed-in code 1 would get the default key too.
const char* zvLoginErrorKey(int32_t code) {
    switch (code) {
        case -100: return "zv_login_error_account_forbid";
        case -9: return "zv_login_error_password";
        case -8: return "zv_login_error_account_not_exist";
        default: return "zv_login_error_unkown";
    }
}
