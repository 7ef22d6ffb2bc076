#pragma once
#include <cstdint>
#include <string>

// The requests of the account forms, written here and sent through PlayerState's door, each
// waiting for its answer; a wait left unanswered AnswerWatch::kTimeoutSeconds tells the player
// the request's own failure notice and the account becomes the server's again. Each answers
// false, with no wait, when the request could not be sent. Passwords travel as digests.
class AccountRequests {
public:
    static constexpr uint32_t kBindBytes = 144;
    static constexpr uint32_t kNameBytes = 40;
    static constexpr uint32_t kFindPasswordBytes = 72;
    static constexpr uint32_t kPasswordChangeBytes = 112;
    static constexpr uint32_t kSwitchBytes = 76;
    static constexpr uint32_t kQuickPlayBindBytes = 16;

    // Binds the login account to a game account ("NET_SIS_bind_account"; "bind_failed").
    static bool askBind(const std::string& account, const std::string& digest,
                        const std::string& mobile);
    // Changes the login account's password ("NET_SIS_change_password";
    // "change_password_failed").
    static bool askPasswordChange(const std::string& oldDigest, const std::string& newDigest);
    // Sends the password of an account to its mobile number ("NET_SIS_find_password_phone";
    // "phone_error").
    static bool askPasswordByMobile(const std::string& account, const std::string& mobile);
    // Logs in with another account ("NET_SIS_change_account"; "switch_account_error"). The
    // account waits as the pending switch, which an unanswered switch drops.
    static bool askSwitch(const std::string& account, const std::string& digest);
    // Names the player: the first naming, or the one rename ("NET_SIS_change_name" or
    // "NET_SIS_change_name_only_one"; "change_name_error"). At most 31 bytes of the name travel.
    static bool askName(const std::string& name, bool rename);
    // Binds the quick-play account to the own platform's user ("NET_SIS_mt_account_bind";
    // "bind_failed").
    static bool askQuickPlayBind(int64_t userId);
};
