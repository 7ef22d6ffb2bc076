/*
 * Chooses the box for a resource shortage by the type of the resource. The meat box needs only the
 * missing amount, while the other box also takes the type and the price.
 */
#include "game/ui/openExchangeBox.h"

#include "game/data/ResourceMgr.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/ui/ExchangeMeatMsgBox.h"
#include "game/ui/ExchangeMsgbox.h"
#include "game/ui/openPopup.h"

void openExchangeBox(const ExchangeRequest& request) {
    CCNode* root = getUIRoot();
    if (request.resourceType == ResourceMgr::kMeat)
        openExchangeMeatMsgBox(root, request.shortfall);
    else
        openExchangeMsgbox(root, request.resourceType, request.price, request.shortfall);
}
