/*
 * Builds the account requests, each a named message of fixed size with its fields at fixed
 * offsets, and sends them through PlayerState. The bind and the password change have send
 * functions of their own there; the others go through ask, which also takes the name of the
 * awaited answer and a function for when it never comes. The bind and the switch store their
 * account and digest only after the send succeeded, so a failed one leaves the stored values
 * alone.
 */
#include "game/data/AccountRequests.h"

#include "engine/core/CCUserDefault.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetWriter.h"

namespace {

// The fields of the requests: where each lies and how many bytes it holds.
constexpr size_t kAccountTextBytes = 32;
constexpr size_t kDigestTextBytes = 36;
constexpr size_t kBindPlayerIdAt = 8;
constexpr size_t kBindDigestAt = 12;
constexpr size_t kBindAccountAt = 48;
constexpr size_t kBindMobileAt = 112;
// The password change packs its fields without gaps: the account's 32 bytes from 8 end at 40, and
// the old digest's 36 bytes from there end at 76, where the new digest begins.
constexpr size_t kPasswordAccountAt = 8;
constexpr size_t kOldDigestAt = 40;
constexpr size_t kNewDigestAt = 76;
constexpr size_t kFindAccountAt = 8;
constexpr size_t kFindMobileAt = 40;
constexpr size_t kSwitchAccountAt = 8;
constexpr size_t kSwitchDigestAt = 40;
constexpr size_t kNameAt = 8;
constexpr size_t kQuickPlayLowAt = 8;
constexpr size_t kQuickPlayHighAt = 12;

// The request's own failure notice, told when its answer never came.
auto failureNotice(const char* key) {
    // The function keeps the pointer and not the text, so the key must outlive the wait; the
    // callers here pass literals. The string table is read when the notice is posted.
    return [key] {
        GameEventBus::instance()->post(NoticeTextEvent(StringTable::shared().get(key), 0));
    };
}

}  // namespace

bool AccountRequests::askBind(const std::string& account, const std::string& digest,
                              const std::string& mobile) {
    PlayerState* state = PlayerState::instance();
    NetWriter request("NET_SIC_bind_account", kBindBytes);
    request.u32At(kBindPlayerIdAt, state->record().playerId());
    request.textAt(kBindDigestAt, kDigestTextBytes, digest);
    request.fieldAt(kBindAccountAt, kAccountTextBytes, account);
    request.fieldAt(kBindMobileAt, kAccountTextBytes, mobile);
    // Leaves before the stored bind account is touched when the request was not sent.
    if (!state->sendBindRequest(request)) return false;
    // The bind's answer moves these into the login account.
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setStringForKey("BindAccountName", account);
    defaults->setStringForKey("BindAccountPW", digest);
    return true;
}

bool AccountRequests::askPasswordChange(const std::string& oldDigest,
                                        const std::string& newDigest) {
    PlayerState* state = PlayerState::instance();
    NetWriter request("NET_SIC_change_password", kPasswordChangeBytes);
    // The account comes from the player's record; the caller supplies just the two digests.
    request.fieldAt(kPasswordAccountAt, kAccountTextBytes, state->record().accountName());
    request.textAt(kOldDigestAt, kDigestTextBytes, oldDigest);
    request.textAt(kNewDigestAt, kDigestTextBytes, newDigest);
    return state->sendPasswordChange(request, newDigest);
}

bool AccountRequests::askPasswordByMobile(const std::string& account, const std::string& mobile) {
    NetWriter request("NET_SIC_find_password_phone", kFindPasswordBytes);
    request.fieldAt(kFindAccountAt, kAccountTextBytes, account);
    request.fieldAt(kFindMobileAt, kAccountTextBytes, mobile);
    return PlayerState::instance()->ask(request, "NET_SIS_find_password_phone",
                                        "the password recovery", failureNotice("phone_error"));
}

bool AccountRequests::askSwitch(const std::string& account, const std::string& digest) {
    NetWriter request("NET_SIC_change_account", kSwitchBytes);
    request.fieldAt(kSwitchAccountAt, kAccountTextBytes, account);
    request.textAt(kSwitchDigestAt, kDigestTextBytes, digest);
    // The pending account is what lets the answer change account: only a request that went out
    // leaves one, and one left unanswered takes it away.
    const auto unanswered = [] {
        // Both keys are emptied together, as they are set together, and flushed before the notice
        // is posted.
        CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
        defaults->setStringForKey("SwitchAccountName", "");
        defaults->setStringForKey("SwitchAccountPW", "");
        defaults->flush();
        // failureNotice only builds the function; the second pair of brackets runs it.
        failureNotice("switch_account_error")();
    };
    // The function outlives this call, so it captures nothing from it and fetches the defaults
    // itself.
    if (!PlayerState::instance()->ask(request, "NET_SIS_change_account", "the account switch",
                                      unanswered))
        return false;
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setStringForKey("SwitchAccountName", account);
    defaults->setStringForKey("SwitchAccountPW", digest);
    defaults->flush();
    return true;
}

bool AccountRequests::askName(const std::string& name, bool rename) {
    NetWriter request(rename ? "NET_SIC_change_name_only_one" : "NET_SIC_change_name", kNameBytes);
    request.textAt(kNameAt, kAccountTextBytes, name);
    // The flag picks the answer's name as well as the request's. The two must change together, or
    // the wait would be for the answer to the other request.
    return PlayerState::instance()->ask(
        request, rename ? "NET_SIS_change_name_only_one" : "NET_SIS_change_name", "the name",
        failureNotice("change_name_error"));
}

bool AccountRequests::askQuickPlayBind(int64_t userId) {
    // Made unsigned before the split, so that the shift brings in zeros. The id 4294967301, which
    // is 2 to the 32nd plus 5, goes out as low word 5 and high word 1.
    const uint64_t id = static_cast<uint64_t>(userId);
    NetWriter request("NET_SIC_mt_account_bind", kQuickPlayBindBytes);
    request.u32At(kQuickPlayLowAt, static_cast<uint32_t>(id));
    request.u32At(kQuickPlayHighAt, static_cast<uint32_t>(id >> 32));
    return PlayerState::instance()->ask(request, "NET_SIS_mt_account_bind", "the quick-play bind",
                                        failureNotice("bind_failed"));
}
