/*
 * Runs two item hint openers through one shared popup check. Each row pairs a layout path with the
 * class expected to appear, its depth and the call that opens it.
 */
#include "game/heroes/openItemHints.h"

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "game/heroes/GetItemConnectorLayer.h"
#include "game/heroes/ItemHeroSpiritLayer.h"
#include "tests/game/ui/PopupOpenerCheck.h"
#include "tests/game/ui/UITest.h"

namespace {

class ItemHints : public UITest {};

TEST_F(ItemHints, EachHintOpensOnceAtItsDepth) {
    const PopupOpener openers[] = {
        {"layout/interface/composeclew_03.ccbi", "ItemHeroSpiritLayer", 100,
         [](CCNode* parent) { return openItemHeroSpiritLayer(parent); }},
        {"layout/interface/composeclew_04.ccbi", "GetItemConnectorLayer", 2,
         [](CCNode* parent) { return openGetItemConnectorLayer(parent); }},
    };
    for (const PopupOpener& opener : openers)
        expectOpensOnePopup(opener, scene,
                            [this](const std::string& path, const std::string& description) {
                                // The check writes layouts through this callback, because
                                // writeLayout is reached through the fixture.
                                writeLayout(path, description);
                            });
}

}  // namespace
