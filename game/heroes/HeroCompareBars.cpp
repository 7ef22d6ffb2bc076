/*
 * Draws two progress bars on top of each other so that a hero's present value and the value after
 * a step can be compared on one scale, with build called once before show.
 */
#include "game/heroes/HeroCompareBars.h"

#include "engine/core/CCCommon.h"
#include "engine/nodes/CCProgressTimer.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/percentOf.h"

namespace {

CCProgressTimer* addBar(CCNode* root, const char* frame) {
    CCProgressTimer* bar = UIHelpers::makeProgressBar(frame, 0);
    if (bar == nullptr) {
        CCLog("HeroCompareBars: no bar from %s", frame);
        return nullptr;
    }
    addChildAligned(root, bar, 1, 1, CCPoint());
    return bar;
}

}  // namespace

void HeroCompareBars::build(CCNode* root) {
    // The later child is drawn on top, so the yellow bar goes in first; the other way round, its
    // longer fill would cover the green one.
    m_next = addBar(root, kNextFrame);
    m_now = addBar(root, kNowFrame);
}

void HeroCompareBars::show(int32_t now, int32_t next, int32_t best) {
    const float whole = static_cast<float>(best);
    if (m_now) m_now->setPercentage(percentOf(static_cast<float>(now), whole));
    if (m_next) m_next->setPercentage(percentOf(static_cast<float>(next), whole));
}

std::string HeroCompareBars::gainText(int32_t now, int32_t next) {
    // The subtraction runs in 64 bits so that it cannot overflow; 100 and 130 give "100+30".
    return std::to_string(now) + "+" + std::to_string(static_cast<int64_t>(next) - now);
}
