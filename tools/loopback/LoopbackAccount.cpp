/*
 * Answers one account request with at most one message, choosing the reply by message id and its
 * result from the configured answers. Texts come from fixed 32-byte fields of the request, and the
 * held names change only on the accepting result. A bind has its own 44-byte answer and returns
 * early; the other requests share a 12-byte answer with the result at offset 8.
 */
#include "tools/loopback/LoopbackAccount.h"

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"

namespace {
constexpr size_t kTextBytes = 32;
constexpr size_t kBindAccountAt = 48;
constexpr uint32_t kBindAnswerBytes = 44;
constexpr size_t kBindResultAt = 40;
constexpr uint32_t kBound = 1;
constexpr size_t kNameAt = 8;
constexpr uint32_t kNameAccepted = 0;
constexpr size_t kPasswordAccountAt = 8;
constexpr uint32_t kPasswordRefused = 0;
constexpr uint32_t kResultAnswerBytes = 12;
constexpr size_t kSwitchAccountAt = 8;
constexpr uint32_t kSwitched = 1;
}  // namespace

std::vector<Bytes> loopbackAccountAnswer(uint32_t id, const Bytes& request,
                                         const LoopbackAccountAnswers& answers,
                                         LoopbackAccountNames& held) {
    const NetReader r(request.data(), request.size());
    if (id == messageId("NET_SIC_bind_account")) {
        std::string account;
        r.textAt(kBindAccountAt, kTextBytes, account);
        NetWriter bound("NET_SIS_bind_account", kBindAnswerBytes);
        bound.fieldAt(8, kTextBytes, account);
        bound.u32At(kBindResultAt, answers.bind);
        // The account is echoed in the answer either way, but held only for result 1.
        if (answers.bind == kBound) held.account = account;
        return {bound.bytes()};
    }
    const char* answer = nullptr;
    uint32_t result = 0;
    if (id == messageId("NET_SIC_change_name")) {
        answer = "NET_SIS_change_name";
        result = answers.rename;
    } else if (id == messageId("NET_SIC_change_name_only_one")) {
        answer = "NET_SIS_change_name_only_one";
        result = answers.rename;
    } else if (id == messageId("NET_SIC_find_password_phone")) {
        answer = "NET_SIS_find_password_phone";
        result = answers.recovery;
    } else if (id == messageId("NET_SIC_change_password")) {
        answer = "NET_SIS_change_password";
        std::string account;
        r.textAt(kPasswordAccountAt, kTextBytes, account);
        // While no account is held, any name gets the configured result. With "a" held, a request
        // naming "b" gets 0 even if the configured result is 1.
        result =
            held.account.empty() || account == held.account ? answers.password : kPasswordRefused;
    } else if (id == messageId("NET_SIC_change_account")) {
        answer = "NET_SIS_change_account";
        result = answers.switchAccount;
        // The sample has one player: the account signed in with is the one bound to it.
        if (result == kSwitched) r.textAt(kSwitchAccountAt, kTextBytes, held.account);
    }
    if (!answer) return {};
    // Result 0 accepts only for the two naming requests; a refused password change is 0 too, so
    // the id has to be tested as well.
    const bool naming =
        id == messageId("NET_SIC_change_name") || id == messageId("NET_SIC_change_name_only_one");
    if (result == kNameAccepted && naming) r.textAt(kNameAt, kTextBytes, held.name);
    NetWriter answered(answer, kResultAnswerBytes);
    answered.u32At(8, result);
    return {answered.bytes()};
}
