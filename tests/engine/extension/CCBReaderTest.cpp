/*
 * Reads well-formed layouts, written as text and compiled to files, and checks the node trees that
 * come back: geometry, members, platform marks, drawing and touch, nested files, node paths and
 * particle settings. A layer, a plain node and an owner defined here record their callbacks in the
 * shared list g_heard, in the order they arrive. gameLibrary() registers loaders for the first
 * two, so that a layout can name them; the owner is passed to the read instead. The fixture
 * empties g_heard before each test, because the list outlives them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCString.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "engine/nodes/CCMenu.h"
#include "engine/nodes/CCMenuItem.h"
#include "engine/nodes/CCParticleSystemQuad.h"
#include "engine/nodes/CCSprite.h"
#include "tests/engine/extension/LayoutTest.h"

namespace {

// What the callbacks of one read heard, in order.
std::vector<std::string> g_heard;

// A layer of the game's kind: takes the members it knows, hears its load and names its handler.
class PanelLayer : public CCLayer,
                   public CCBMemberVariableAssigner,
                   public CCBSelectorResolver,
                   public CCNodeLoaderListener {
public:
    static PanelLayer* create() {
        auto* layer = new PanelLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    bool onAssignCCBMemberVariable(CCObject* target, CCString* name, CCNode* node) override {
        // Recorded before the check below, so a name this layer refuses, such as "other" in the
        // panel test, still shows up in the list.
        g_heard.push_back("root member " + name->m_sString);
        // Takes the member only when it is meant for this very layer and is called "icon"; false
        // tells the reader that it was not taken.
        if (target != this || name->m_sString != "icon") return false;
        icon = node;
        return true;
    }
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* target, const char* name) override {
        // Null for every name: this layer offers no handlers, so member assignment and the load
        // callback are all it contributes.
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* name) override {
        return nullptr;
    }
    void onNodeLoaded(CCNode* node, CCNodeLoader* loader) override {
        // By the time this is called the properties from the file are set, so each load can be
        // recognised by its integer tag.
        g_heard.push_back("loaded " + std::to_string(getTag()));
    }
    // Not retained: valid only as long as the tree that was read.
    CCNode* icon = nullptr;
};

class PanelLayerLoader : public CCLayerLoader {
protected:
    // Only the creation of the node is replaced; the properties of a layer are still handled by
    // the inherited CCLayerLoader.
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override {
        return PanelLayer::create();
    }
};

// A plain node that hears its load and says its tag.
class ListeningNode : public CCNode, public CCNodeLoaderListener {
public:
    void onNodeLoaded(CCNode* node, CCNodeLoader* loader) override {
        g_heard.push_back("loaded " + std::to_string(getTag()));
    }
};

class ListeningNodeLoader : public CCNodeLoader {
protected:
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override {
        // Handed back autoreleased, so the reference that lasts is the one its parent takes when
        // the node is added.
        auto* node = new ListeningNode();
        node->autorelease();
        return node;
    }
};

// The owner of a read: takes members of kind 2 and handles the menu item.
class Owner : public CCObject, public CCBMemberVariableAssigner, public CCBSelectorResolver {
public:
    bool onAssignCCBMemberVariable(CCObject* target, CCString* name, CCNode* node) override {
        g_heard.push_back("owner member " + name->m_sString);
        // Takes every name, unlike PanelLayer, so members holds the owner's nodes in the order
        // they were read.
        members.push_back(node);
        return true;
    }
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* target, const char* name) override {
        // Knows the one name "onPlay" and answers null for any other.
        return std::string(name) == "onPlay" ? menu_selector(Owner::onPlay) : nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* name) override {
        return nullptr;
    }
    void onPlay(CCObject* sender) { ++plays; }

    // Plain pointers without a retain; they may be used only while the tree lives.
    std::vector<CCNode*> members;
    int plays = 0;
};

class LayoutReading : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // The list is global, so entries left by an earlier test would otherwise be compared too.
        g_heard.clear();
    }
    CCNodeLoaderLibrary* gameLibrary() {
        // Starts from the stock loaders, so a layout can mix PanelLayer and ListeningNode with
        // classes such as CCBFile.
        CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
        library->registerCCNodeLoader("PanelLayer", autoreleasedLoader<PanelLayerLoader>());
        library->registerCCNodeLoader("ListeningNode", autoreleasedLoader<ListeningNodeLoader>());
        return library;
    }
    static CCNode* child(CCNode* node, unsigned int index) {
        // The cast is not checked and the index must be in range; callers use it on trees whose
        // shape their own layout fixes.
        return static_cast<CCNode*>(node->getChildren()->objectAtIndex(index));
    }
};

TEST_F(LayoutReading, PositionsAndSizesResolveAgainstTheirParent) {
    writeLayout("layout/kinds.ccbi", R"(
        node CCNode {
          size contentSize 24 68 2          # the root container minus the value
          node CCNode {
            size contentSize 200 100 0
            node CCNode { position position 10 20 0 }
            node CCNode { position position 10 20 1 }
            node CCNode { position position 10 20 2 }
            node CCNode { position position 10 20 3 }
            node CCNode { position position 50 -50 4 }
            node CCNode { position position 10 20 5 }
            node CCNode { position position 10 20 9 }
            node CCNode { size contentSize 50 50 1 }
            node CCNode { size contentSize 50 68 3 }
            node CCNode { size contentSize 50 50 4 }
            node CCNode { size contentSize 7 8 5 }
          }
          node CCNode { size contentSize 50.5 101 1 position position 50 50 4 }
        })");
    auto* reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
    reader->autorelease();
    // The size given here stands in for the root's parent. Under kind 2 the root becomes 1024 - 24
    // = 1000 wide and 768 - 68 = 700 high.
    CCNode* root = reader->readNodeGraphFromFile("layout/kinds.ccbi", nullptr, CCSize(1024, 768));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->getContentSize().equals(CCSize(1000, 700)));

    CCNode* box = child(root, 0);
    // The parent is 200 x 100. For the value 10, 20, kind 0 keeps it, kind 1 measures from the top
    // (100 - 20 = 80), kind 2 from the top right (200 - 10 = 190) and kind 3 from the bottom
    // right. Kind 4 is a percentage: 50 % of 200 is 100 and -50 % of 100 is -50. Kind 5 multiplies
    // by the resolution scale, which is 1 here. Kind 9 is unknown and leaves the node at the
    // origin.
    const CCPoint positions[] = {{10, 20},   {10, 80}, {190, 80}, {190, 20},
                                 {100, -50}, {10, 20}, {0, 0}};
    for (unsigned int i = 0; i < 7; ++i)
        EXPECT_TRUE(child(box, i)->getPosition().equals(positions[i]))
            << "kind " << i << ": " << child(box, i)->getPositionX() << ", "
            << child(box, i)->getPositionY();
    // Kind 1 is a percentage on both axes: 50 % of 200 x 100 is 100 x 50. Kind 3 takes its width
    // as a percentage, 50 % of 200, while kind 4 keeps its width of 50 as written. Kind 5 uses the
    // resolution scale again.
    const CCSize sizes[] = {{100, 50}, {100, 68}, {50, 50}, {7, 8}};
    // The sizes follow the seven position nodes, hence 7 + i.
    for (unsigned int i = 0; i < 4; ++i)
        EXPECT_TRUE(child(box, 7 + i)->getContentSize().equals(sizes[i])) << "size " << i;

    // Percentages truncate toward zero: 50.5 % of 1000 is 505, 50 % of 505 is 252.
    CCNode* percent = child(root, 1);
    // Percentages are not capped at 100: 101 % of 700 is 707. The position below is taken from the
    // parent's size, 1000 x 700, and not from the node's own.
    EXPECT_TRUE(percent->getContentSize().equals(CCSize(505, 707)));
    EXPECT_TRUE(percent->getPosition().equals(CCPoint(500, 350)));
}

TEST_F(LayoutReading, MembersGoToTheRootOrTheOwnerAndNodesHearTheirLoadChildrenFirst) {
    writeLayout("layout/panel.ccbi", R"(
        node PanelLayer {
          integer tag 1
          node ListeningNode root icon { integer tag 2
            node ListeningNode owner deep { integer tag 3 }
          }
          node ListeningNode owner title { integer tag 4 }
          node ListeningNode root other { integer tag 5 }
          node ListeningNode assign 7 nowhere { integer tag 6 }
        })");
    Owner& owner = keep(new Owner());
    auto* root = dynamic_cast<PanelLayer*>(read("layout/panel.ccbi", &owner, gameLibrary()));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->icon, child(root, 0));
    ASSERT_EQ(owner.members.size(), 2u);
    EXPECT_EQ(owner.members[0], child(child(root, 0), 0));
    EXPECT_EQ(owner.members[1], child(root, 1));
    // A node is assigned before its children are read and hears its load after them: "icon" comes
    // first, then its child "deep" with load 3, and only then load 2. "other" is refused by the
    // root and "nowhere" is offered to nobody, yet both nodes still load, as 5 and 6. The root
    // comes last.
    const std::vector<std::string> heard = {
        "root member icon", "owner member deep", "loaded 3", "loaded 2", "owner member title",
        "loaded 4",         "root member other", "loaded 5", "loaded 6", "loaded 1"};
    EXPECT_EQ(g_heard, heard);
}

TEST_F(LayoutReading, PropertiesOfAnotherPlatformAreReadButNotApplied) {
    writeLayout("layout/platform.ccbi", R"(
        node CCSprite {
          degrees rotation platform=1 30
          position position platform=2 5 6 0    # placed by its reader all the same
          lockedScale scale platform=1 2 3 0    # likewise scaled
          check visible platform=1 0
          byte opacity platform=1 10
          integer tag 7                         # and the file stays in step
        })");
    CCNode* root = read("layout/platform.ccbi");
    ASSERT_NE(root, nullptr);
    // Rotation here, and visibility and opacity below, keep the defaults of a new sprite, although
    // the file holds 30, 0 and 10 for them.
    EXPECT_EQ(root->getRotation(), 0);
    EXPECT_TRUE(root->getPosition().equals(CCPoint(5, 6)));
    EXPECT_EQ(root->getScaleX(), 2);
    EXPECT_EQ(root->getScaleY(), 3);
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(static_cast<CCSprite*>(root)->getOpacity(), 255);
    EXPECT_EQ(root->getTag(), 7);
}

TEST_F(LayoutReading, OnTheTabletScaledKindsDouble) {
    const std::string layout = R"(
        node CCNode {
          lockedScale scale 0.5 0.75 1
          node CCNode { position position 10 20 5 size contentSize 7 8 5 lockedScale scale 0.5 0.5 0 }
        })";
    writeLayout("layout/scaled.ccbi", layout);
    struct Case {
        bool tablet;
        float scale;
    };
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        std::optional<TabletApplication> tablet;
        // Must exist before the scale is asked for and the file is read, since both depend on it.
        // It goes away at the end of the turn.
        if (c.tablet) tablet.emplace();
        EXPECT_EQ(CCBReader::getResolutionScale(), c.scale);
        CCNode* root = read("layout/scaled.ccbi");
        ASSERT_NE(root, nullptr);
        // The last number of a lockedScale is its kind, and kind 1 multiplies by the resolution
        // scale: on the tablet 0.5 and 0.75 become 1 and 1.5.
        EXPECT_EQ(root->getScaleX(), 0.5f * c.scale);
        EXPECT_EQ(root->getScaleY(), 0.75f * c.scale);
        CCNode* inner = child(root, 0);
        // Kind 5 doubles positions and sizes alike: on the tablet 10, 20 becomes 20, 40 and 7 x 8
        // becomes 14 x 16.
        EXPECT_TRUE(inner->getPosition().equals(CCPoint(10 * c.scale, 20 * c.scale)));
        EXPECT_TRUE(inner->getContentSize().equals(CCSize(7 * c.scale, 8 * c.scale)));
        // Kind 0 is taken as written, so the tablet changes nothing here.
        EXPECT_EQ(inner->getScaleX(), 0.5f);
    }
}

TEST_F(LayoutReading, AWrittenScreenDrawsAndItsMenuItemCallsTheOwner) {
    solidFrame("green.png", 10, 10, kGreen);
    solidFrame("blue.png", 10, 10, kBlue);
    writeLayout("layout/screen.ccbi", R"(
        node CCLayerColor {
          size contentSize 100 100 1
          colour color 255 0 0
          byte opacity 255
          node CCSprite {
            spriteFrame displayFrame "" "green.png"
            position position 20 32 0
            lockedScale scale 2 2 0
          }
          node CCMenu {
            position position 0 0 0
            node CCMenuItemImage owner play {
              spriteFrame normalSpriteFrame "" "blue.png"
              spriteFrame selectedSpriteFrame "" "green.png"
              menuCallback block "onPlay" 2
              position position 70 32 0
            }
          }
        })");
    Owner& owner = keep(new Owner());
    CCNode* root = read("layout/screen.ccbi", &owner);
    ASSERT_NE(root, nullptr);
    // Puts the layer's lower left corner at its position whatever its anchor point, so layout
    // coordinates can be used directly in the checks below.
    root->ignoreAnchorPointForPosition(true);
    scene->addChild(root);
    frames->step();

    const RgbaImage frame = gl.readFrame();
    EXPECT_EQ(frame.at(5, 5), kRed);
    // Image rows count from the top and layout heights from the bottom, so layout height 32 is row
    // kHeight - 32. The sprite covers x from 10 to 30, which is why 31 shows the background and 11
    // the sprite.
    EXPECT_EQ(frame.at(20, kHeight - 32), kGreen);
    EXPECT_EQ(frame.at(31, kHeight - 32), kRed);  // 2 x 10 wide, centred on 20
    EXPECT_EQ(frame.at(11, kHeight - 32), kGreen);
    // Blue is the item's normal picture; the green one belongs to the selected state, and nothing
    // is pressed yet.
    EXPECT_EQ(frame.at(70, kHeight - 32), kBlue);
    ASSERT_EQ(owner.members.size(), 1u);
    EXPECT_NE(dynamic_cast<CCMenuItemImage*>(owner.members[0]), nullptr);

    // The menu sits at the origin, so the item's own position is where to tap. The name "onPlay"
    // was resolved through the owner during the read, and the tap therefore reaches Owner::onPlay.
    touches->tap(1, CCPoint(70, 32));
    EXPECT_EQ(owner.plays, 1);
}

TEST_F(LayoutReading, ANestedLayoutTakesThePlaceholdersPlace) {
    writeLayout("layout/inner.ccbi", R"(
        node ListeningNode root self {
          integer tag 9
          extra point anchorPoint 0 0         # the root declares what the outer file may set
          node ListeningNode owner innerMember { integer tag 10 }
        })");
    writeLayout("layout/outer.ccbi", R"(
        node CCNode {
          node CCBFile {
            size contentSize 40 30 0
            position position 5 6 0
            lockedScale scale 2 3 0
            degrees rotation 15
            integer tag 11
            check visible 0
            ccbFile ccbFile "layout/inner.ccb"
            extra point anchorPoint 1 1
            extra degrees rotation 45           # not declared: not applied
          }
          node CCBFile { ccbFile ccbFile "layout/missing.ccb" integer tag 12 }
        })");
    Owner& owner = keep(new Owner());
    std::string log;
    CCNode* root = nullptr;
    // The placeholders name their files with .ccb, while the files on disk end in .ccbi; the
    // reader has to map one to the other.
    log = logOf([&] { root = read("layout/outer.ccbi", &owner, gameLibrary()); });
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 2u);
    // The type shows that the inner root itself is now the child and that no CCBFile is left
    // between it and the outer root.
    auto* nested = dynamic_cast<ListeningNode*>(child(root, 0));
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(nested->getPosition().equals(CCPoint(5, 6)));
    EXPECT_EQ(nested->getScaleX(), 2);
    EXPECT_EQ(nested->getScaleY(), 2);  // the x scale on both axes
    // The undeclared extra rotation of 45 would show here if it were applied.
    EXPECT_EQ(nested->getRotation(), 15);
    // The outer file may change this because the inner root lists anchorPoint among its extra
    // properties; 1, 1 replaces the inner 0, 0.
    EXPECT_TRUE(nested->getAnchorPoint().equals(CCPoint(1, 1)));
    EXPECT_EQ(nested->getTag(), 11);
    // The placeholder's visible 0 does not carry over to the nested root, unlike its position,
    // rotation and tag.
    EXPECT_TRUE(nested->isVisible());
    // Kind 2 inside the nested file reaches the outer owner; its list of extra names is cleared
    // with the outer read.
    ASSERT_EQ(owner.members.size(), 1u);
    EXPECT_EQ(owner.members[0], child(nested, 0));
    EXPECT_EQ(nested->getUserObject(), nullptr);
    // The nested root hears its load twice: in its own file and as the placeholder's node.
    const std::vector<std::string> heard = {"owner member innerMember", "loaded 10", "loaded 9",
                                            "loaded 11"};
    // The same node reports 9 and later 11, so the placeholder's tag is already on it when it
    // hears its load the second time.
    EXPECT_EQ(g_heard, heard);

    // The file that is not there leaves its placeholder, logged, and the read goes on.
    EXPECT_EQ(child(root, 1)->getTag(), 12);
    // Tag 12 stands after the ccbFile property in the layout, so the check above also shows that
    // properties following a failed nested read are still applied.
    EXPECT_NE(log.find("Nested layout layout/missing.ccbi could not be read"), std::string::npos)
        << log;
}

TEST_F(LayoutReading, LayoutsNestedInLayoutsStopAtTheNestingLimit) {
    // A chain of files each nesting the next, longer than the limit.
    for (int i = 0; i <= CCBReader::kMaxNestedLayoutDepth + 1; ++i)
        writeLayout("layout/chain" + std::to_string(i) + ".ccbi",
                    "node CCNode { node CCBFile { ccbFile ccbFile \"layout/chain" +
                        std::to_string(i + 1) + "\" } }");
    CCNode* root = nullptr;
    const std::string log = logOf([&] { root = read("layout/chain0.ccbi"); });
    ASSERT_NE(root, nullptr);
    int depth = 0;
    // Follows the first child down; every file that is read adds one level, because its root takes
    // the place of the placeholder that named it.
    for (CCNode* node = root; node->getChildrenCount() > 0; node = child(node, 0)) ++depth;
    // With a limit of 8, for example, chain0 to chain8 are read, which puts the root of chain8
    // eight steps down; its unread placeholder is the ninth.
    EXPECT_EQ(depth, CCBReader::kMaxNestedLayoutDepth + 1);
    // A file that cannot be found leaves a placeholder as well, so the message is what proves that
    // the limit ended the chain.
    EXPECT_NE(log.find("nested too deep"), std::string::npos) << log;
}

TEST_F(LayoutReading, NodePathsNumberChildrenFromOne) {
    std::vector<std::string> paths;
    class PathLoader : public CCNodeLoader {
    public:
        std::vector<std::string>* paths = nullptr;

    protected:
        CCNode* createCCNode(CCNode* parent, CCBReader* reader) override {
            // Taken while the node is being made, so a parent's path is listed before those of its
            // children.
            paths->push_back(reader->getNodePath());
            return CCNode::create();
        }
    };
    auto* loader = autoreleasedLoader<PathLoader>();
    // Has to be set before the read, as createCCNode() writes through this pointer.
    loader->paths = &paths;
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::create();
    library->registerCCNodeLoader("N", loader);
    // The library starts without the stock loaders, so the one for CCBFile is borrowed from a
    // default library.
    library->registerCCNodeLoader("CCBFile",
                                  CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary()->findLoader(
                                      CCString::create("CCBFile")));
    writeLayout("eff/sub.ccbi", "node N { node N { } }");
    writeLayout("eff/x.ccbi", R"(
        node N { node N { } node N { node N { } node N { } node CCBFile { ccbFile ccbFile "eff/sub" } } })");
    // The placeholder is the third child of node 2, but its stock loader records nothing, so no
    // "/2/3" appears. The nested read starts its path afresh: the root of eff/sub has the empty
    // path and its child "/1".
    ASSERT_NE(read("eff/x.ccbi", nullptr, library), nullptr);
    const std::vector<std::string> expected = {
        "eff/x.ccbi", "eff/x.ccbi/1", "eff/x.ccbi/2", "eff/x.ccbi/2/1", "eff/x.ccbi/2/2", "", "/1"};
    EXPECT_EQ(paths, expected);
}

TEST_F(LayoutReading, ParticleLoadersSetTheEmitterAndTheSheet) {
    writeLayout("eff/sparks.ccbi", R"(
        node CCNode {
          node ParticleExt {
            integer totalParticles 40
            integer animNumX 4
            integer animNumY 2
            integer maxParticle 12
            float animSpeed 8
            floatVar life 2 0.5
            colourVar startColor 1 0.5 0 1 0 0 0.25 0
            point gravity 0 -10
            integerChoice emitterMode 0
          }
          node CCParticleSystemQuad {
            integer totalParticles -5
            integer animNumX 4           # the sheet is the extended loader's
            floatVar speed 30 5
          }
        })");
    CCNode* root = nullptr;
    const std::string log = logOf([&] { root = read("eff/sparks.ccbi"); });
    ASSERT_NE(root, nullptr);
    auto* ext = dynamic_cast<CCParticleSystemQuad*>(child(root, 0));
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(ext->getTotalParticles(), 40u);
    // The extended loader takes animNumX and animNumY, here 4 and 2, and the system then counts as
    // sheet animated.
    EXPECT_TRUE(ext->isSheetAnimated());
    EXPECT_EQ(ext->m_nMaxEmitPerRun, 12);
    // A floatVar holds the base value and then its variance: 2 and 0.5.
    EXPECT_EQ(ext->getLife(), 2);
    EXPECT_EQ(ext->getLifeVar(), 0.5f);
    // A colourVar holds four base channels and then four variances, so green is the second number,
    // 0.5, and the variance of blue the seventh, 0.25.
    EXPECT_EQ(ext->getStartColor().g, 0.5f);
    EXPECT_EQ(ext->getStartColorVar().b, 0.25f);
    EXPECT_TRUE(ext->getGravity().equals(CCPoint(0, -10)));
    auto* quad = dynamic_cast<CCParticleSystemQuad*>(child(root, 1));
    ASSERT_NE(quad, nullptr);
    // A negative count becomes 0; turned straight into an unsigned number, -5 would be enormous.
    EXPECT_EQ(quad->getTotalParticles(), 0u);
    EXPECT_FALSE(quad->isSheetAnimated());
    // Speed follows the unexpected animNumX in the file. An unknown property name is logged and
    // passed over, while a property type without a value layout ends the whole read.
    EXPECT_EQ(quad->getSpeed(), 30);
    EXPECT_NE(log.find("Unexpected property: 'animNumX'!"), std::string::npos) << log;
}

}  // namespace
