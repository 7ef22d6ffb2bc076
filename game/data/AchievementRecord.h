#pragma once
#include <cstdint>

// The progress of one achievement: the player's own, and that of another player's profile.
struct AchievementRecord {
    // The step of an achievement whose every step is done, and the target it then has.
    static constexpr int32_t kFinishedStep = 3;
    static constexpr int32_t kNoTarget = -1;

    int32_t id = 0;
    int32_t step = 0;  // 0 to 2, kFinishedStep when every step is done
    int32_t progress = 0;
    int32_t target = 0;    // the current step's target; kNoTarget when finished
    uint8_t unlocked = 0;  // open to the player and listed
    int32_t hideWhenMax = 0;

    bool finished() const { return step == kFinishedStep; }
    // The current step's target is reached and its reward not yet taken.
    bool claimable() const { return !finished() && progress >= target; }
};
