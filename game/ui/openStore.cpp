#include "game/ui/openStore.h"

#include "game/ui/StoreLayer.h"
#include "game/ui/openPopup.h"

StoreLayer* openStore(CCNode* parent) {
    if (auto* open = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", parent))) return open;
    return dynamic_cast<StoreLayer*>(openPopup("layout/interface/sd.ccbi", "StoreLayer",
                                               StoreLayerLoader::loader(), parent, parent, 1, 1, 0,
                                               2, 0));
}
