#pragma once
#include <cstdint>
#include <string>

#include "engine/CCLayer.h"

// The notice shown while the player's village is under attack or its battle is being settled:
// the remaining battle time or the settling notice, then a countdown after which the player is
// selected again. Until its layout is built it keeps its text and logs it. Made hidden; the
// synchronisation screen holds it.
class InBattleNoticeLayer : public CCLayer {
public:
    static constexpr float kCountdownSeconds = 10.0f;

    static InBattleNoticeLayer* create();
    bool init() override;

    // "battle_end_time" followed by the seconds as m:ss.
    void showRemainingTime(int32_t seconds);
    // "cal_battle_notice".
    void showSettling();

    const std::string& text() const { return m_text; }
    // Whether the countdown runs.
    bool counting() const { return m_left > 0; }
    void update(float dt) override;

private:
    void showText(const std::string& text);

    std::string m_text;
    float m_left = 0;
};
