/*
 * Sends a gift code and hands the server's answer to the owner's callback. The subscription lasts
 * as long as the object, so an answer is heard whichever send caused it.
 */
#include "game/data/GiftCodeRequest.h"

#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"

namespace {

constexpr char kGiftCodeAnswer[] = "NET_SIS_get_serial_reward";
// The code fills bytes 8 to 39 of the 40-byte request.
constexpr size_t kGiftCodeAt = 8;
constexpr size_t kGiftResultAt = 8;
constexpr size_t kGiftKeysAt = 12;
constexpr int32_t kGiftCodeWarning = 0;

}  // namespace

GiftCodeRequest::GiftCodeRequest(Answer answer) : m_answer(std::move(answer)) {
    NetDispatcher::instance()->subscribe(kGiftCodeAnswer, this, &GiftCodeRequest::onAnswer,
                                         NetMsgSize::atLeast(kAnswerBytes));
}

GiftCodeRequest::~GiftCodeRequest() {
    NetDispatcher::instance()->unsubscribe(kGiftCodeAnswer, this, &GiftCodeRequest::onAnswer);
}

bool GiftCodeRequest::send(const std::string& code) {
    NetWriter request("NET_SIC_get_serial_reward", kRequestBytes);
    request.textAt(kGiftCodeAt, kCodeBytes, code);
    // The callback captures nothing, so it does not depend on this object still existing when it
    // runs.
    return PlayerState::instance()->ask(request, kGiftCodeAnswer, "the gift code", [] {
        GameEventBus::instance()->post(NoticeTextEvent(
            StringTable::shared().get("input_error_get_gift_bag"), kGiftCodeWarning));
    });
}

void GiftCodeRequest::onAnswer(const NetMsg& msg, int) {
    const NetReader reader(msg);
    // Stands as the result if the read leaves it untouched.
    int32_t result = kInvalid;
    reader.i32At(kGiftResultAt, result);
    Keys keys{};
    // The three keys lie at 12, 16 and 20 and end at 24, the smallest size subscribed for.
    for (size_t i = 0; i < keys.size(); ++i) reader.u32At(kGiftKeysAt + 4 * i, keys[i]);
    if (m_answer) m_answer(result, keys);
}
