/*
 * Answers award claims and gift codes by comparing the request with the player's record. The
 * award's progress is kept in that record and the gift's use in a flag the caller owns, so both
 * must outlive the call for a repeated claim to be refused.
 */
#include "tools/loopback/LoopbackRewards.h"

#include <string>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"

namespace {

constexpr uint32_t kAwardInfoBytes = 16;
constexpr uint32_t kGiftAnswerBytes = 24;
constexpr size_t kCodeAt = 8;
constexpr size_t kCodeBytes = 32;
constexpr int32_t kAccepted = 0;
constexpr int32_t kInvalid = -1;
constexpr int32_t kUsed = 2;

// The keys are null for a refused code, and then only the result is written.
Bytes giftAnswer(int32_t result, const uint32_t* keys) {
    NetWriter answer("NET_SIS_get_serial_reward", kGiftAnswerBytes);
    answer.i32At(8, result);
    if (keys)
        for (size_t k = 0; k < 3; ++k) answer.u32At(12 + 4 * k, keys[k]);
    return answer.bytes();
}

// The zero-terminated code of the request's fixed field; "" when the request is short.
std::string requestedCode(const Bytes& request) {
    // This check keeps the loop below inside the request, since a code that fills all 32 bytes has
    // no terminator to stop at.
    if (request.size() < kCodeAt + kCodeBytes) return "";
    std::string code;
    for (size_t i = kCodeAt; i < kCodeAt + kCodeBytes && request[i] != 0; ++i)
        code += static_cast<char>(request[i]);
    return code;
}

}  // namespace

Bytes awardInfoMessage(const LoopbackPlayerFile& player) {
    NetWriter info("NET_SIS_syn_award_info", kAwardInfoBytes);
    info.i32At(8, player.awardDay);
    info.u32At(12, player.awardClaimable);
    return info.bytes();
}

std::vector<Bytes> loopbackRewardAnswer(uint32_t id, const Bytes& request,
                                        LoopbackPlayerFile& player, bool& giftRedeemed) {
    if (id == messageId("NET_SIC_get_7Days_award")) {
        if (player.awardDay == 0) return {};
        uint32_t day = 0;
        NetReader(request.data(), request.size()).u32At(8, day);
        // With day 3 claimable, a claim of 3 moves the player to day 4 and clears the flag, so
        // sending it again changes nothing.
        if (player.awardClaimable && static_cast<int32_t>(day) == player.awardDay) {
            ++player.awardDay;
            player.awardClaimable = 0;
        }
        return {awardInfoMessage(player)};
    }
    if (id == messageId("NET_SIC_get_serial_reward")) {
        if (player.giftCode.empty()) return {};
        // The code is compared before the flag, so a wrong code gets -1 even after the right one
        // was used.
        if (requestedCode(request) != player.giftCode) return {giftAnswer(kInvalid, nullptr)};
        if (giftRedeemed) return {giftAnswer(kUsed, nullptr)};
        giftRedeemed = true;
        return {giftAnswer(kAccepted, player.giftKeys)};
    }
    return {};
}
