/*
 * Exercises openStore against a bare scene: a readable layout gives one hidden store per parent,
 * which a later call returns again, and an unreadable one gives null. The store is then driven
 * through its pages and closed by its own button. Tests that need a store write the layout first,
 * since openStore reads it from the test's resource directory.
 */
#include "game/ui/openStore.h"

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "engine/extension/CCControl.h"
#include "game/ui/CoverButton.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/openPopup.h"
#include "tests/game/ui/StoreLayouts.h"
#include "tests/game/ui/UITest.h"
#include "tests/support/Traps.h"

namespace {

class StoreOpener : public UITest {};

TEST_F(StoreOpener, OpensOneHiddenStorePerParent) {
    writeLayout("layout/interface/sd.ccbi", kStoreLayout);
    StoreLayer* store = openStore(scene);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->isVisible());
    EXPECT_FALSE(store->popsIn());
    EXPECT_EQ(store->getZOrder(), 2);
    EXPECT_EQ(openStore(scene), store);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(findPopup("StoreLayer", scene), store);
}

// No layout is written here, so the read fails and the scene must stay empty.
TEST_F(StoreOpener, AStoreThatCannotBeReadIsNone) {
    EXPECT_EQ(openStore(scene), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(StoreOpener, ACategoryOpensItsGoodsWithoutTheWayBack) {
    writeLayout("layout/interface/sd.ccbi", kStoreLayout);
    StoreLayer* store = openStore(scene);
    ASSERT_NE(store, nullptr);
    // Going straight to a category hides the back button, while reaching one through switchPage
    // shows it.
    store->showPage(3);
    EXPECT_TRUE(store->isVisible());
    EXPECT_EQ(store->currentPage(), 3);
    EXPECT_FALSE(store->backButton()->isVisible());
    EXPECT_FALSE(store->classPage()->isVisible());
    EXPECT_TRUE(store->goodsPage()->isVisible());

    // The categories come back without the way back; a category chosen there has it.
    store->showPage(-1);
    EXPECT_EQ(store->currentPage(), -1);
    EXPECT_FALSE(store->backButton()->isVisible());
    EXPECT_TRUE(store->classPage()->isVisible());
    EXPECT_FALSE(store->goodsPage()->isVisible());
    store->switchPage(0, 5);
    EXPECT_TRUE(store->backButton()->isVisible());
    EXPECT_EQ(store->currentPage(), 5);
}

TEST_F(StoreOpener, ItsCloseButtonClosesTheStore) {
    writeLayout("layout/interface/sd.ccbi", kStoreLayout);
    StoreLayer* store = openStore(scene);
    ASSERT_NE(store, nullptr);
    store->showPage(-1);
    auto* close = dynamic_cast<CCControl*>(
        store->getChildByTag(kStoreCloseTag)->getChildByTag(CoverButton::kControlTag));
    ASSERT_NE(close, nullptr);
    // Sends the event straight to the control, without a touch. Closing takes the store out of the
    // scene, so the checks that follow ask the scene and leave the store pointer alone.
    close->sendActionsForControlEvents(CCControlEventTouchUpInside);
    EXPECT_EQ(findPopup("StoreLayer", scene), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// The first layout binds only mPageClass and the second only mBack. Either must trap, unlike an
// unreadable layout, which gives null.
TEST_F(StoreOpener, AStoreWithoutItsPagesIsAProgrammingError) {
    writeLayout("layout/interface/sd.ccbi", "node StoreLayer { node CCNode root mPageClass { } }");
    EXPECT_TRAPS(openStore(scene));
    writeLayout("layout/interface/sd.ccbi", "node StoreLayer { node CCNode root mBack { } }");
    EXPECT_TRAPS(openStore(scene));
}

}  // namespace
