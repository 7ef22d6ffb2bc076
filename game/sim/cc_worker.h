#pragma once
#include <cstdint>

#include "game/sim/cc_point.h"
#include "game/sim/cc_unit.h"

namespace cc_engine {

// A village worker. It lives hidden in its home building until the battle world sends it to a
// building under work, where it plays the pose of its job and (but for job 1) shifts to a new
// spot along the building's front every 100 ticks; then it walks home and hides. It runs its
// action whether or not the battle is active and installs none of its own.
class cc_worker : public cc_unit {
public:
    // Ticks a worker works at one spot.
    static constexpr int32_t kWorkTicks = 100;
    // The job whose worker stands still at the middle of the front, in one pose.
    static constexpr int32_t kJobStill = 1;

    using cc_unit::cc_unit;

    void update() override;

    // Draws the pose of the job with the C library's `rand()` (job 0: 5 or 6, 1: 7, 2: 9 or 10,
    // 3: 11 or 12); any other job keeps the pose it has.
    void pick_work_anim();
    // Whether the worker shifts to a new spot this tick: never for job 1; else every 100 ticks,
    // with a fresh pose.
    bool work_walk_due();
    // A spot along the front of the building being worked on, half the work size above the
    // work point; a draw of the C library's `rand()` places x within half the work size of it.
    cc_point<int32_t> work_spot(int32_t draw) const;

    int32_t home_id() const { return m_home_id; }
    void set_home_id(int32_t id) { m_home_id = id; }
    cc_point<int32_t> work_point() const { return m_work_point; }
    void set_work_point(cc_point<int32_t> point) { m_work_point = point; }
    int32_t work_size() const { return m_work_size; }
    void set_work_size(int32_t size) { m_work_size = size; }
    int32_t job() const { return m_job; }
    void set_job(int32_t job) { m_job = job; }
    int32_t work_countdown() const { return m_work_countdown; }
    int32_t work_anim() const { return m_work_anim; }

private:
    int32_t m_home_id = -1;
    cc_point<int32_t> m_work_point;
    int32_t m_work_size = 0;
    int32_t m_job = 0;
    int32_t m_work_countdown = kWorkTicks;
    int32_t m_work_anim = kAnimStand;
};

}  // namespace cc_engine
