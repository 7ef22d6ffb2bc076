#pragma once
#include <array>
#include <cstdint>
#include <cstring>

#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/f_singleton.h"

// The lottery state of the player's account, handed over from the player record when it
// arrives: two byte blocks and a 16-bit value, kept for the lottery screens.
class LotteryStore : public f_singleton<LotteryStore, static_instance_policy>,
                     public ClientStateHolder {
public:
    static constexpr size_t kFirstBytes = 72;
    static constexpr size_t kSecondBytes = 6;

    void setState(const uint8_t* first, const uint8_t* second, int16_t value) {
        std::memcpy(m_first.data(), first, kFirstBytes);
        std::memcpy(m_second.data(), second, kSecondBytes);
        m_value = value;
    }
    const std::array<uint8_t, kFirstBytes>& first() const { return m_first; }
    const std::array<uint8_t, kSecondBytes>& second() const { return m_second; }
    int16_t value() const { return m_value; }

    // All zero, as before the player record arrives.
    void reset() override {
        m_first.fill(0);
        m_second.fill(0);
        m_value = 0;
    }

private:
    std::array<uint8_t, kFirstBytes> m_first{};
    std::array<uint8_t, kSecondBytes> m_second{};
    int16_t m_value = 0;
};
