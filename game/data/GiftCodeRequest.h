#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class NetMsg;

// The gift-code request (NET_SIC_get_serial_reward) and its answer (NET_SIS_get_serial_reward),
// for the gift-code popup that owns it and hears the answers from construction to destruction.
// A code goes out through PlayerState::ask: left unanswered, the player is told that the code
// could not be redeemed ("input_error_get_gift_bag"), as when the server refuses it.
class GiftCodeRequest {
public:
    // The request: header and the code's 32 bytes, zero-filled.
    static constexpr uint32_t kRequestBytes = 40;
    static constexpr size_t kCodeBytes = 32;
    // The answer: header, result and the three reward keys.
    static constexpr uint32_t kAnswerBytes = 24;
    // The answer's results.
    static constexpr int32_t kAccepted = 0;
    static constexpr int32_t kInvalid = -1;
    static constexpr int32_t kRefused = 2;
    static constexpr size_t kKeys = 3;
    using Keys = std::array<uint32_t, kKeys>;
    using Answer = std::function<void(int32_t result, const Keys& keys)>;

    explicit GiftCodeRequest(Answer answer);
    ~GiftCodeRequest();
    GiftCodeRequest(const GiftCodeRequest&) = delete;
    GiftCodeRequest& operator=(const GiftCodeRequest&) = delete;

    // Sends the code (at most kCodeBytes bytes, checked by the caller); false when it could not
    // go out.
    bool send(const std::string& code);

private:
    void onAnswer(const NetMsg& msg, int);

    Answer m_answer;
};
