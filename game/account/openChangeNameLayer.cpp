#include "game/account/openChangeNameLayer.h"

#include "game/account/ChangeNameLayer.h"
#include "game/ui/openPopupAs.h"

namespace {
constexpr int kPopupZ = 2;
}  // namespace

ChangeNameLayer* openChangeNameLayer(CCNode* parent) {
    ChangeNameLayer* layer = openPopupAs<ChangeNameLayer, ChangeNameLayerLoader>(
        "layout/interface/zhsr.ccbi", "ChangeNameLayer", parent, kPopupZ);
    if (!layer) return nullptr;
    layer->mCloseBtn->setVisible(layer->closeAllowed() == 1);
    layer->show(PopLayer::kDefaultDim);
    return layer;
}
