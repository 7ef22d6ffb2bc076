#pragma once
#include <cstdint>

struct AchievementInfo;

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

    // The record a row starts with: step 0 with the first step's target, unlocked when the
    // row is open to everyone.
    static AchievementRecord fresh(const AchievementInfo& row);
    // The target of a step of the row: its column of the table, none once every step is done.
    static int32_t stepTarget(const AchievementInfo& row, int32_t step);
    // True when a step the server sends names one (0 to kFinishedStep).
    static bool validStep(int32_t step) { return step >= 0 && step <= kFinishedStep; }

    // The server's step (already checked valid) and progress, with the target they give.
    void setProgress(const AchievementInfo& row, int32_t newStep, int32_t newProgress) {
        step = newStep;
        progress = newProgress;
        target = stepTarget(row, newStep);
    }

    bool finished() const { return step == kFinishedStep; }
    // The current step's target is reached and its reward not yet taken.
    bool claimable() const { return !finished() && progress >= target; }
    // Finished and kept off the list by its row.
    bool hidden() const { return finished() && hideWhenMax == 1; }
};
