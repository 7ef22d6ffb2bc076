#pragma once
#include <string>

#include "game/foundation/AccountPlatform.h"

// The own platform's sign-in (channel 0). The answer (code, user id) goes to the callback,
// once; nothing happens without one. Codes: 1 signed in, -100 account forbidden, -9 wrong
// password, -8 no such account, any other a failure.
//
// Unless AccountPlatform holds a sign-in service, the answer is given locally, before the call
// returns: code 1 and the user id hashName(name) as a signed 32-bit value, the password unused.
// The login server takes that id as the player's identity, so with the local answer anyone who
// types an account's name plays that account: it stands only until a real service (set with
// AccountPlatform::setOwnSignIn) checks the password.
void zvPlatformLogin(const std::string& name, const std::string& password,
                     const AccountPlatform::OwnLoginAnswer& answer);
// The same for the device's guest: the name is deviceId.
void zvGuestLogin(const AccountPlatform::OwnLoginAnswer& answer);

// The text key of a failed sign-in's code.
const char* zvLoginErrorKey(int32_t code);
