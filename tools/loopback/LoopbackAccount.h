#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/loopback/ServerFrame.h"

// How the loopback game server answers the account forms.
struct LoopbackAccountAnswers {
    uint32_t bind = 1;           // NET_SIS_bind_account's result: 1 binds
    uint32_t rename = 0;         // NET_SIS_change_name and NET_SIS_change_name_only_one: 0 accepts
    uint32_t recovery = 1;       // NET_SIS_find_password_phone: 1 sends the password
    uint32_t password = 1;       // NET_SIS_change_password: 1 changes it
    uint32_t switchAccount = 1;  // NET_SIS_change_account: 1 accepts the other account
};

// The player's two names as the server holds them: the shown name and the game account bound
// to the player (empty: none yet).
struct LoopbackAccountNames {
    std::string name;
    std::string account;
};

// The answer to an account request: a bind (NET_SIC_bind_account: the bound account name from
// the request and the result), a first naming or a rename (the result), a password recovery by
// phone, a password change or an account switch (the result). Nothing for any other request. An
// accepted bind or name changes the names held, and so does an accepted switch (the one player
// is then the switched account's); a password change naming another account than the one bound
// is refused.
std::vector<Bytes> loopbackAccountAnswer(uint32_t id, const Bytes& request,
                                         const LoopbackAccountAnswers& answers,
                                         LoopbackAccountNames& held);
