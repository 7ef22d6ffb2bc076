/*
 * Runs the shared popup check on the shield confirmation's opener, with its layout, popup name and
 * z-order of 100.
 */
#include "game/store/openRefusalBattleNotice.h"

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "game/store/RefusalBattleNotice.h"
#include "tests/game/ui/PopupOpenerCheck.h"
#include "tests/game/ui/StoreLayouts.h"
#include "tests/game/ui/UITest.h"

namespace {

class StoreOpeners : public UITest {};

TEST_F(StoreOpeners, ThePeaceShieldConfirmationOpensOnceAboveOtherPopups) {
    expectOpensOnePopup(
        {"layout/interface/mzgm.ccbi", "RefusalBattleNotice", 100,
         [](CCNode* parent) { return openRefusalBattleNotice(parent); }, kShieldNoticeLayout},
        scene, [this](const std::string& path, const std::string& description) {
            // The check writes the layout through this callback, as writeLayout belongs to the
            // fixture.
            writeLayout(path, description);
        });
}

}  // namespace
