/*
 * Makes a touch layer that claims one touch at a time, counting those that begin inside its own
 * box.
 */
#include "tests/game/ui/TouchProbe.h"

TouchProbe* TouchProbe::create(int priority, float width, float height) {
    auto* probe = new TouchProbe();
    probe->init();
    probe->autorelease();
    probe->setContentSize(CCSize(width, height));
    probe->ignoreAnchorPointForPosition(false);
    probe->setTouchMode(kCCTouchesOneByOne);
    probe->setTouchPriority(priority);
    probe->setTouchEnabled(true);
    return probe;
}

bool TouchProbe::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    const CCSize& size = getContentSize();
    // The touch is converted to the probe's own space, so the box starts at 0, 0 wherever the
    // probe stands.
    if (!CCRect(0, 0, size.width, size.height).containsPoint(convertTouchToNodeSpace(touch)))
        return false;
    ++claimed;
    return true;
}
