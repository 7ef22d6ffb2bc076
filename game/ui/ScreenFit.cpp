#include "game/ui/ScreenFit.h"

#include <cmath>
#include <optional>

#include "engine/CCDirector.h"
#include "engine/CCEGLViewProtocol.h"

namespace {

// The band of width ratios that are fitted; both ends excluded. The upper end is compared in
// double precision, so a ratio of exactly 1.1 as float (a little above) is not fitted either.
constexpr double kMaxFittedRatio = 1.1;
constexpr float kMinFittedRatio = 0.85f;
// Visible width over height from which a screen counts as wide, and as very wide.
constexpr float kWideScreenRatio = 1.45f;
constexpr float kVeryWideScreenRatio = 1.7f;

std::optional<ScreenFit> g_screenFit;
// The director the kept fit was computed under, by its object id (ids are never reused, where
// a new director may well take the address of one destroyed).
uint32_t g_fitDirectorId = 0;

float visibleAspect() {
    const CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView();
    if (!view) return 0;
    const CCSize visible = view->getVisibleSize();
    if (visible.height <= 0) return 0;
    return visible.width / visible.height;
}

}  // namespace

ScreenFit ScreenFit::compute(const CCSize& visible, float designWidth, float frameWidth) {
    ScreenFit fit;
    fit.size = visible;
    if (frameWidth <= 0) return fit;
    const float ratio = designWidth / frameWidth;
    if (!(static_cast<double>(ratio) < kMaxFittedRatio && ratio > kMinFittedRatio)) return fit;
    fit.ratio = ratio;
    const CCSize fitted(visible.width / ratio, visible.height / ratio);
    fit.offset = CCPoint(std::floor((visible.width - fitted.width) * 0.5f),
                         std::floor((visible.height - fitted.height) * 0.5f));
    fit.size = CCSize(std::ceil(fitted.width), std::ceil(fitted.height));
    return fit;
}

const ScreenFit& currentScreenFit() {
    CCDirector* director = CCDirector::sharedDirector();
    if (!g_screenFit || g_fitDirectorId != director->m_uID) {
        g_fitDirectorId = director->m_uID;
        const CCEGLViewProtocol* view = director->getOpenGLView();
        const float designWidth = view ? view->getDesignResolutionSize().width : 0;
        const float frameWidth = view ? view->getFrameSize().width : 0;
        g_screenFit = ScreenFit::compute(director->getVisibleSize(), designWidth, frameWidth);
    }
    return *g_screenFit;
}

void forgetScreenFit() {
    g_screenFit.reset();
}

bool isWideScreen() {
    return visibleAspect() >= kWideScreenRatio;
}

bool isVeryWideScreen() {
    return visibleAspect() >= kVeryWideScreenRatio;
}
