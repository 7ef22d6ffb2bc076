/*
 * Opens the name dialog over a test scene and checks that repeated opening gives one popup whose
 * close button shows where closing is allowed. The shared opener check runs first and has the
 * fixture write the small layout. The dialog opened after it then gets its permission changed and
 * is opened again before the button is judged.
 */
#include "game/account/openChangeNameLayer.h"

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "game/account/ChangeNameLayer.h"
#include "game/ui/PopLayer.h"
#include "tests/game/ui/PopupOpenerCheck.h"
#include "tests/game/ui/UITest.h"

namespace {

// The dialog as far as its opener needs it: the close button.
const char* const kNameDialog = R"(
node ChangeNameLayer {
  size contentSize 100 100 1
  node CoverButton root mCloseBtn {
    node CCControlButton { integer tag 1000 }
    node CCNode { integer tag 2000 }
  }
}
)";

class NameDialogOpener : public UITest {};

TEST_F(NameDialogOpener, OpensOnceAndShowsItsCloseButtonOnlyWhereClosingIsAllowed) {
    expectOpensOnePopup({"layout/interface/zhsr.ccbi", "ChangeNameLayer", 2,
                         [](CCNode* parent) { return openChangeNameLayer(parent); }, kNameDialog},
                        scene, [this](const std::string& path, const std::string& description) {
                            writeLayout(path, description);
                        });
    ChangeNameLayer* dialog = openChangeNameLayer(scene);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->mCloseBtn->isVisible()) << "the first naming cannot be left";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->getOpacity(), PopLayer::kDefaultDim);

    // The second open hands back the same object, so the permission set here is still on it: 1
    // shows the button, 0 hides it.
    dialog->setCloseAllowed(1);
    EXPECT_EQ(openChangeNameLayer(scene), dialog);
    EXPECT_TRUE(dialog->mCloseBtn->isVisible());
    dialog->setCloseAllowed(0);
    openChangeNameLayer(scene);
    EXPECT_FALSE(dialog->mCloseBtn->isVisible());
}

}  // namespace
