/*
 * Opens the recovery screen and ties its life to RecoveryClosedEvent, which the form inside posts
 * when it is done. The layer also receives keyboard notifications and moves its scroll view
 * through m_dock, whose saved state is taken once when the layout is bound.
 */
#include "game/account/GetBackByMobileLayer.h"

#include "engine/extension/CCScrollView.h"
#include "game/account/GetBackByMobile.h"
#include "game/account/RecoveryClosedEvent.h"
#include "game/foundation/GameEventBus.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"

namespace {
constexpr int kGetBackByMobileLayerPopupZ = 2;
}  // namespace

GetBackByMobileLayer* GetBackByMobileLayer::open() {
    CCLayer* root = getUIRoot();
    if (!root) return nullptr;
    auto* layer = dynamic_cast<GetBackByMobileLayer*>(
        readWithLoaders({{"GetBackByMobileLayer", GetBackByMobileLayerLoader::loader()},
                         {"GetBackByMobile", GetBackByMobileLoader::loader()},
                         {"CoverButton", CoverButtonLoader::loader()}},
                        kLayout, nullptr, 0));
    // The cast yields null for a failed read and for a root of another type, so one check covers
    // both.
    if (!layer) return nullptr;
    root->addChild(layer, kGetBackByMobileLayerPopupZ);
    layer->show(kDefaultDim);
    return layer;
}

GetBackByMobileLayer* GetBackByMobileLayer::create() {
    return UIFactory::createInitialised<GetBackByMobileLayer>();
}

GetBackByMobileLayer::GetBackByMobileLayer() {
    GameEventBus::instance()->subscribe(RecoveryClosedEvent::kId, this,
                                        &GetBackByMobileLayer::onRecoveryClosed);
}

GetBackByMobileLayer::~GetBackByMobileLayer() {
    // Mirrors the subscription in the constructor, so the bus keeps no handler for a destroyed
    // layer.
    GameEventBus::instance()->unsubscribe(RecoveryClosedEvent::kId, this,
                                          &GetBackByMobileLayer::onRecoveryClosed);
}

void GetBackByMobileLayer::onRecoveryClosed(const GameEvent&) {
    // The form that posted the event is still running inside this layer: it lives on to the
    // end of the frame.
    retain();
    // Gives the retain back when the pool drains, which keeps the count balanced; a plain release
    // here would end the protection before close() runs.
    autorelease();
    close();
}

void GetBackByMobileLayer::keyboardWillShow(CCIMEKeyboardNotificationInfo& info) {
    // Going back to the saved place first keeps a repeated notification, such as a keyboard
    // changing height, from fitting an already fitted view.
    m_dock.restore();
    m_dock.fitAbove(info.end);
}

void GetBackByMobileLayer::keyboardWillHide(CCIMEKeyboardNotificationInfo&) {
    m_dock.restore();
}

void GetBackByMobileLayer::onLayoutBound() {
    m_dock.save(mSV);
}
