/*
 * Clears a scroll view and sizes it for a new row of tiles.
 */
#include "game/buildings/resetStrip.h"

#include "engine/core/CCGeometry.h"
#include "engine/extension/CCScrollView.h"

float resetStrip(CCScrollView* view, float width) {
    view->getContainer()->removeAllChildrenWithCleanup(true);
    const CCSize viewSize = view->getViewSize();
    view->setContentSize(viewSize);
    if (width <= 0) return 0;
    if (viewSize.width < width) {
        view->setContentSize(CCSize(width, viewSize.height));
        return 0;
    }
    // A row of 300 in a view of 480 starts at 90.
    return (viewSize.width - width) / 2;
}
