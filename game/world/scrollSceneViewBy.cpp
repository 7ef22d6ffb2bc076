/*
 * Turns a relative move into an absolute target offset when it is to glide, and leaves an
 * immediate move to the view itself.
 */
#include "game/world/scrollSceneViewBy.h"

#include <algorithm>

#include "game/world/MyScrollView.h"
#include "game/world/SceneView.h"

void scrollSceneViewBy(SceneView* view, float dx, float dy, float duration) {
    if (!view) return;
    if (duration <= 0) {
        view->scrollBy(dx, dy);
        return;
    }
    MyScrollView* scroll = view->scrollView();
    if (!scroll) return;
    CCPoint target = scroll->getContentOffset();
    target.x += dx;
    target.y += dy;
    // With x limits -500 and 0, an offset of -450 moved by -100 gives -550 and is held at -500.
    if (!scroll->isBounceable()) {
        const CCPoint low = scroll->minContainerOffset();
        const CCPoint high = scroll->maxContainerOffset();
        target.x = std::max(low.x, std::min(high.x, target.x));
        target.y = std::max(low.y, std::min(high.y, target.y));
    }
    scroll->setContentOffsetInDuration(target, duration);
}
