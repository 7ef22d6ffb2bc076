#include "game/ui/openPopup.h"

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "game/foundation/hashName.h"
#include "game/ui/GameScene.h"
#include "game/ui/GameView.h"
#include "tests/game/ui/UITest.h"

namespace {

class PopupLookup : public UITest {};

TEST_F(PopupLookup, TheUIRootIsTheViewOfTheRunningVillageScene) {
    EXPECT_EQ(getUIRoot(), nullptr);  // a plain scene runs
    EXPECT_EQ(findPopup("StoreLayer", nullptr), nullptr);

    GameScene* village = GameScene::create();
    ASSERT_NE(village, nullptr);
    ASSERT_NE(village->getView(), nullptr);
    EXPECT_EQ(village->getView()->getParent(), village);
    director->replaceScene(village);
    frames->step();
    EXPECT_EQ(getUIRoot(), village->getView());

    CCNode* store = CCNode::create();
    village->getView()->addChild(store, 2, static_cast<int>(hashName("StoreLayer")));
    EXPECT_EQ(findPopup("StoreLayer", nullptr), store);
    EXPECT_EQ(findPopup("StoreLayer", village->getView()), store);
    EXPECT_EQ(findPopup("StoreLayer", village), nullptr);  // not under that parent
    EXPECT_EQ(findPopup("HeroConsoleLayer", nullptr), nullptr);
}

}  // namespace
