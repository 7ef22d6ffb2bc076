/*
 * Obtains the name dialog, sets it up for the mode and then shows it.
 */
#include "game/account/openChangeNameLayer.h"

#include "game/account/ChangeNameLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/openPopupAs.h"

namespace {
constexpr int kOpenChangeNameLayerPopupZ = 2;
}  // namespace

ChangeNameLayer* openChangeNameLayer(CCNode* parent, int mode) {
    ChangeNameLayer* layer = openPopupAs<ChangeNameLayer, ChangeNameLayerLoader>(
        "layout/interface/zhsr.ccbi", "ChangeNameLayer", parent, kOpenChangeNameLayerPopupZ);
    if (!layer) return nullptr;
    layer->setMode(mode);
    // Set both ways on every call, because a dialog that was already open may have been left in
    // the other mode.
    layer->closeButton()->setVisible(mode == ChangeNameLayer::kRenameMode);
    layer->show(PopLayer::kDefaultDim);
    return layer;
}
