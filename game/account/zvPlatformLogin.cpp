#include "game/account/zvPlatformLogin.h"

#include "game/data/SavedAccount.h"
#include "game/foundation/hashName.h"

namespace {
constexpr int32_t kSignedIn = 1;
}  // namespace

void zvPlatformLogin(const std::string& name, const std::string& password,
                     const AccountPlatform::OwnLoginAnswer& answer) {
    if (!answer) return;
    if (const AccountPlatform::OwnSignIn& service = AccountPlatform::instance()->ownSignIn()) {
        service(name, password, answer);
        return;
    }
    answer(kSignedIn, static_cast<int64_t>(static_cast<int32_t>(hashName(name.c_str()))));
}

void zvGuestLogin(const AccountPlatform::OwnLoginAnswer& answer) {
    zvPlatformLogin(deviceId(), std::string(), answer);
}

const char* zvLoginErrorKey(int32_t code) {
    switch (code) {
        case -100: return "zv_login_error_account_forbid";
        case -9: return "zv_login_error_password";
        case -8: return "zv_login_error_account_not_exist";
        default: return "zv_login_error_unkown";
    }
}
