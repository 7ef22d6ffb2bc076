/*
 * Checks that reading a layout fills the members and button handlers a class declares through
 * LayoutBindings, and that a layout breaking the declaration traps. The small classes here list
 * their members in forEachMember; a UILoader creates them when CCBReader meets their name, named
 * nodes are bound as the layout is read, and the class is told once the binding is done. The tests
 * write a layout file, register the loader under the class name used in it, read it and look at
 * the pointers. Registration has to come before the read, as the reader creates nodes through the
 * library.
 */
#include "game/ui/LayoutBindings.h"

#include <gtest/gtest.h>

#include "engine/CCLayer.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UILoader.h"
#include "tests/game/ui/UITest.h"
#include "tests/support/Traps.h"

namespace {

// A panel declaring a required label, an optional picture and one button, as a screen does.
class BoundPanel : public CCLayer, public LayoutBindings<BoundPanel> {
public:
    // Two-phase creation: init has to run before the panel is used, and autorelease leaves the
    // caller with no reference to give back. A panel kept longer needs a parent or a retain.
    static BoundPanel* create() {
        auto* panel = new BoundPanel();
        panel->init();
        panel->autorelease();
        return panel;
    }

    CCLabelTTF* title() const { return mTitle; }
    CCSprite* badge() const { return mBadge; }
    int presses = 0;
    int boundTimes = 0;
    bool titleBoundFirst = false;

private:
    friend class LayoutBindings<BoundPanel>;
    template <class F>
    static void forEachMember(BoundPanel& p, F&& f) {
        // The string is the name given after root in the layout, and the pointer is passed by
        // reference so that the binding can write it. Without a third argument the member is
        // required.
        f("mTitle", p.mTitle);
        // Optional, so a missing node or a node of another class leaves the pointer null instead
        // of trapping.
        f("mBadge", p.mBadge, LayoutMember::kOptional);
    }
    static const LayoutButton<BoundPanel> kButtons[];
    void onLayoutBound() {
        ++boundTimes;
        titleBoundFirst = mTitle != nullptr;
    }
    void onPress(CCObject*, CCControlEvent) { ++presses; }

    CCLabelTTF* mTitle = nullptr;
    CCSprite* mBadge = nullptr;
};

const LayoutButton<BoundPanel> BoundPanel::kButtons[] = {{"onPress", &BoundPanel::onPress}};

class BoundPanelLoader : public UILoader<BoundPanel, CCLayerLoader, BoundPanelLoader> {};

// A cover button with a member of its own: both listeners run, the button's after the binding.
class BoundButton : public CoverButton, public LayoutBindings<BoundButton> {
public:
    static BoundButton* create() {
        auto* button = new BoundButton();
        button->autorelease();
        return button;
    }

    // Both bases need this call, so the override passes it on to each. The binding goes first:
    // with the two lines swapped the control would already be set when onLayoutBound runs, and
    // boundBeforeControl would stay false.
    void onNodeLoaded(CCNode* node, CCNodeLoader* loader) override {
        LayoutBindings<BoundButton>::onNodeLoaded(node, loader);
        CoverButton::onNodeLoaded(node, loader);
    }

    CCLabelTTF* title() const { return mTitle; }
    bool boundBeforeControl = false;

private:
    friend class LayoutBindings<BoundButton>;
    template <class F>
    static void forEachMember(BoundButton& b, F&& f) {
        f("mTitle", b.mTitle);
    }
    void onLayoutBound() { boundBeforeControl = getControl() == nullptr; }

    CCLabelTTF* mTitle = nullptr;
};

class BoundButtonLoader : public UILoader<BoundButton, CCNodeLoader, BoundButtonLoader> {};

// A row keeping every cell of its layout in a list, and a list of marks it may leave out.
class BoundRow : public CCLayer, public LayoutBindings<BoundRow> {
public:
    static BoundRow* create() {
        auto* row = new BoundRow();
        row->init();
        row->autorelease();
        return row;
    }

    const std::vector<CCLabelTTF*>& cells() const { return mCells; }
    const std::vector<CCSprite*>& marks() const { return mMarks; }

private:
    friend class LayoutBindings<BoundRow>;
    template <class F>
    static void forEachMember(BoundRow& r, F&& f) {
        // A vector in place of a pointer collects each node of that name instead of one. As a
        // required list it needs at least one cell.
        f("cell", r.mCells);
        f("mark", r.mMarks, LayoutMember::kOptional);
    }

    std::vector<CCLabelTTF*> mCells;
    std::vector<CCSprite*> mMarks;
};

class BoundRowLoader : public UILoader<BoundRow, CCLayerLoader, BoundRowLoader> {};

// The panel's layout with the given children.
std::string panelLayout(const std::string& children) {
    return "node BoundPanel {\n  size contentSize 96 64 0\n" + children + "}\n";
}

const char* const kTitle = "  node CCLabelTTF root mTitle { }\n";
const char* const kButton =
    "  node CCControlButton {\n"
    "    size preferedSize 10 10 0\n"
    "    controlCallback ccControl \"onPress\" 1 32\n"
    "  }\n";

class LayoutBindingsTest : public UITest {
protected:
    // A layout that breaks the declaration traps inside this call, which is why the trap tests
    // wrap it. A root of another class would give null through the cast.
    BoundPanel* read(const std::string& description) {
        writeLayout("layout/interface/bound.ccbi", description);
        CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
        library->registerCCNodeLoader("BoundPanel", BoundPanelLoader::loader());
        auto* reader = new CCBReader(library);
        reader->autorelease();
        return dynamic_cast<BoundPanel*>(
            reader->readNodeGraphFromFile("layout/interface/bound.ccbi"));
    }

    static CCControlButton* buttonOf(BoundPanel* panel) {
        for (CCObject* child : *panel->getChildren())
            if (auto* button = dynamic_cast<CCControlButton*>(child)) return button;
        return nullptr;
    }
};

TEST_F(LayoutBindingsTest, TheDeclaredMembersAndButtonsAreBoundBeforeTheClassIsTold) {
    BoundPanel* panel =
        read(panelLayout(std::string(kTitle) + "  node CCSprite root mBadge { }\n" + kButton));
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->title(), nullptr);
    EXPECT_NE(panel->badge(), nullptr);
    EXPECT_EQ(panel->boundTimes, 1);
    EXPECT_TRUE(panel->titleBoundFirst);
    CCControlButton* button = buttonOf(panel);
    ASSERT_NE(button, nullptr);
    // The event is sent straight to the button, so the press depends on the bound handler alone
    // and not on touch positions.
    button->sendActionsForControlEvents(CCControlEventTouchUpInside);
    EXPECT_EQ(panel->presses, 1);
}

TEST_F(LayoutBindingsTest, AnOptionalMemberMayBeAbsentOrOfAnotherClass) {
    BoundPanel* absent = read(panelLayout(kTitle));
    ASSERT_NE(absent, nullptr);
    EXPECT_EQ(absent->badge(), nullptr);
    // Here the name matches and the class does not: a plain CCNode is no CCSprite. The optional
    // member stays null and the panel is still told once.
    BoundPanel* otherClass =
        read(panelLayout(std::string(kTitle) + "  node CCNode root mBadge { }\n"));
    ASSERT_NE(otherClass, nullptr);
    EXPECT_EQ(otherClass->badge(), nullptr);
    EXPECT_EQ(otherClass->boundTimes, 1);
}

TEST_F(LayoutBindingsTest, OnlyTheOwnersCallbacksAreAnswered) {
    // No layout is read; the resolvers and the assigner are called by hand. Both panels are of the
    // same class, so refusing the other one shows that the target's identity is compared, not its
    // type.
    BoundPanel* panel = BoundPanel::create();
    BoundPanel* other = BoundPanel::create();
    EXPECT_NE(panel->onResolveCCBCCControlSelector(panel, "onPress"), nullptr);
    EXPECT_EQ(panel->onResolveCCBCCControlSelector(other, "onPress"), nullptr);
    // The declared name is a prefix of this one, so a null answer shows that whole names are
    // compared.
    EXPECT_EQ(panel->onResolveCCBCCControlSelector(panel, "onPressed"), nullptr);
    // The same name asked for as a menu item gets nothing, because kButtons holds handlers for
    // control events.
    EXPECT_EQ(panel->onResolveCCBCCMenuItemSelector(panel, "onPress"), nullptr);
    CCLabelTTF* label = CCLabelTTF::create();
    EXPECT_FALSE(panel->onAssignCCBMemberVariable(other, CCString::create("mTitle"), label));
    EXPECT_FALSE(panel->onAssignCCBMemberVariable(panel, CCString::create("mOther"), label));
    EXPECT_EQ(panel->title(), nullptr);
}

TEST_F(LayoutBindingsTest, ACoverButtonBindsItsMembersAndItsControl) {
    // The label sits inside the node tagged 2000, not directly under the button, yet root binds it
    // to the button, the top node of the layout.
    writeLayout("layout/common/bound_btn.ccbi",
                "node BoundButton {\n"
                "  node CCControlButton { integer tag 1000 size preferedSize 10 10 0 }\n"
                "  node CCNode { integer tag 2000\n"
                "    node CCLabelTTF root mTitle { }\n"
                "  }\n"
                "}\n");
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("BoundButton", BoundButtonLoader::loader());
    auto* reader = new CCBReader(library);
    reader->autorelease();
    auto* button =
        dynamic_cast<BoundButton*>(reader->readNodeGraphFromFile("layout/common/bound_btn.ccbi"));
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->title(), nullptr);
    EXPECT_TRUE(button->boundBeforeControl);
    EXPECT_NE(button->getControl(), nullptr);
    EXPECT_NE(button->getCover(), nullptr);
}

TEST_F(LayoutBindingsTest, AListKeepsEveryNodeOfItsNameInLayoutOrder) {
    const auto readRow = [this](const std::string& children) {
        writeLayout("layout/interface/row.ccbi", "node BoundRow {\n" + children + "}\n");
        CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
        library->registerCCNodeLoader("BoundRow", BoundRowLoader::loader());
        auto* reader = new CCBReader(library);
        reader->autorelease();
        return dynamic_cast<BoundRow*>(reader->readNodeGraphFromFile("layout/interface/row.ccbi"));
    };
    BoundRow* row = readRow(
        "  node CCLabelTTF root cell { integer tag 1 }\n"
        "  node CCSprite root mark { }\n"
        "  node CCLabelTTF root cell { integer tag 2 }\n"
        "  node CCNode root mark { }\n");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->cells().size(), 2u);
    EXPECT_EQ(row->cells()[0]->getTag(), 1);
    EXPECT_EQ(row->cells()[1]->getTag(), 2);
    EXPECT_EQ(row->marks().size(), 1u) << "an optional list skips a node of another class";
    BoundRow* bare = readRow("  node CCLabelTTF root cell { }\n");
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->marks().empty());
    EXPECT_TRAPS(readRow("  node CCSprite root mark { }\n")) << "a required list left empty";
    EXPECT_TRAPS(readRow("  node CCSprite root cell { }\n")) << "a cell of another class";
}

TEST_F(LayoutBindingsTest, ARequiredMemberLeftUnboundOrOfAnotherClassTraps) {
    // The first layout has a button but no title, the second gives the name mTitle to a sprite.
    // Both break the rule that a required member ends up with a node of its own class.
    EXPECT_TRAPS(read(panelLayout(kButton)));
    EXPECT_TRAPS(read(panelLayout("  node CCSprite root mTitle { }\n")));
}

}  // namespace
