/*
 * Opens, finds and closes the busy popup by its name, so no caller has to keep a pointer to it.
 */
#include "game/ui/ScreenMutexLayer.h"

#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"

namespace {
constexpr int kBusyZOrder = 2;
}  // namespace

ScreenMutexLayer* ScreenMutexLayer::create() {
    return UIFactory::createInitialised<ScreenMutexLayer>();
}

ScreenMutexLayer* openScreenMutex(CCNode* parent) {
    // Repeated calls share one popup instead of stacking several, so a single close ends it for
    // all of them.
    if (auto* open = dynamic_cast<ScreenMutexLayer*>(findPopup("ScreenMutexLayer", parent)))
        return open;
    auto* busy = dynamic_cast<ScreenMutexLayer*>(
        openPopup("layout/interface/eff_loading.ccbi", "ScreenMutexLayer",
                  ScreenMutexLayerLoader::loader(), nullptr, parent, 0, 1, 1, kBusyZOrder, 0));
    if (!busy) return nullptr;
    busy->setPopIn(false);
    busy->show(PopLayer::kDefaultDim);
    return busy;
}

void closeScreenMutex() {
    if (auto* busy = dynamic_cast<ScreenMutexLayer*>(findPopup("ScreenMutexLayer", nullptr)))
        busy->close();
}
