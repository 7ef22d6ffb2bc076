#include "game/world/MyScrollView.h"

#include "engine/CCDirector.h"
#include "engine/CCTouchDispatcher.h"
#include "game/data/ClientConfig.h"
#include "game/ui/UIFactory.h"

namespace {
// Above the popups and controls (1), below the village layer's own handler (3).
constexpr int kMapTouchPriority = 2;
}  // namespace

MyScrollView* MyScrollView::create() {
    return UIFactory::createInitialised<MyScrollView>();
}

bool MyScrollView::init() {
    CCDirector* director = CCDirector::sharedDirector();
    if (!initWithViewSize(director->getVisibleSize(), nullptr)) return false;
    setPosition(director->getVisibleOrigin());
    const Config& config = clientConfig();
    setMinScale(config.getFloat("scene_scale_min", nullptr, 0.3f));
    setMaxScale(config.getFloat("scene_scale_max", nullptr, 1.5f));
    setZoomScale(config.getFloat("scene_scale_init", nullptr, 0.6f));
    setBounceable(false);
    setDecelerationRate(config.getFloat("scroll_view_deaccel", nullptr, 0.95f));
    setZoomRecoverSpeed(config.getFloat("scroll_view_recover_speed", nullptr, 0.5f));
    setZoomOvershootFactor(config.getFloat("scroll_view_recover_factor", nullptr, 0.2f));
    setTouchPriority(kMapTouchPriority);
    return true;
}

void MyScrollView::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(
        this, getTouchPriority(), false);
}
