/*
 * Tests how named effects are resolved to layout files, placed on a scene's map, timed, and taken
 * away again, along with chain effects and the lookup of the manager that serves a node. The
 * fixture writes the effect list and small layouts, starts a map scene and takes the manager from
 * it. Each plain layout has its own content width, by which a test tells what file a part was read
 * from. Tests add effects through add, which files them in group -1 under a key, then step frames
 * to let delays, lifetimes and timelines run. The files have to be in place before the scene
 * starts, since a bound manager already holds its list of names.
 */
#include "game/world/EffectManager.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCParticleSystem.h"
#include "engine/nodes/CCSprite.h"
#include "game/world/ChainEffectNode.h"
#include "game/world/MyScrollView.h"
#include "game/world/SceneView.h"
#include "tests/game/world/MapScene.h"
#include "tests/game/world/MapUnitsTest.h"
#include "tests/support/RgbaImage.h"

namespace {

// The effect list: names that resolve. The files below exist, listed or not.
const char* const kEffectList = R"(<?xml version="1.0"?>
<effects>
  <effect name="eff/x.ccbi"/>
  <effect name="eff/x@2.ccbi"/>
  <effect name="eff/x@d.ccbi"/>
  <effect name="eff/w@2.ccbi"/>
  <effect name="eff/v.ccbi"/>
  <effect name="eff/chain.ccbi"/>
  <effect name="eff/persist.ccbi"/>
  <effect name="eff/loop.ccbi"/>
  <effect name="eff/sparks.ccbi"/>
  <effect name="eff/boom.xml"/>
</effects>
)";

// An effect layout that tells itself by its width: a node with one sprite that moves for
// 0.2 s (a sequence that chains to itself plays forever).
std::string effectLayout(int id, bool loops = false) {
    // For id 9 the root is 9 wide and 0 high. The sprite moves from x 0 to x 4, so its x also
    // tells how far the timeline has run, which the tests of copies rely on.
    return std::string(loops ? "sequence 0 play 0.2 chain 0\n" : "sequence 0 play 0.2\n") +
           "autoplay 0\n"
           "node CCNode {\n"
           "  size contentSize " +
           std::to_string(id) +
           " 0 0\n"
           "  node CCSprite {\n"
           "    spriteFrame displayFrame \"\" \"red.png\"\n"
           "    timeline 0 { animate position position { key 0 1 0 0  key 0.2 1 4 0 } }\n"
           "  }\n"
           "}\n";
}

// The effects of a map scene on its scene view's map.
class Effects : public MapUnitsTest {
protected:
    // The order matters: the red frame must be known before a layout that names it is read, and
    // the effect list must exist before a manager is bound to the scene.
    void SetUp() override {
        MapUnitsTest::SetUp();
        solidFrame("red.png", kRed);
        resources.write("config/effect_list.xml", kEffectList);
        // Some files are here to be passed over: 4 and 6 exist on disk but are not in the effect
        // list, and 5 is listed but reachable only with a direction. If one of these ids turns up
        // in the name test, the wrong rule picked the file.
        const std::pair<const char*, int> files[] = {
            {"eff/x.ccbi", 1},      {"eff/x@2.ccbi", 2},      {"eff/x@d.ccbi", 3},
            {"eff/x@2_d.ccbi", 4},  {"eff/w@2.ccbi", 5},      {"eff/y@3_d.ccbi", 6},
            {"fx/z@12.ccbi", 7},    {"fx/u@9_d.ccbi", 8},     {"eff/v.ccbi", 9},
            {"fx/boom-s.ccbi", 10}, {"eff/persist.ccbi", 11},
        };
        for (const auto& file : files) writeLayout(file.first, effectLayout(file.second));
        // Its timeline never ends, so only a lifetime or a removal can take this effect away.
        writeLayout("eff/loop.ccbi", effectLayout(12, true));
        // A chain 8 wide: the sprite assigned to its root as "chain".
        writeLayout("eff/chain.ccbi", R"(node ChainEffectNode {
            node CCSprite root chain { spriteFrame displayFrame "" "red.png" } })");
        // A particle system that emits for 0.1 s and lets its particles live 0.1 s.
        writeLayout("eff/sparks.ccbi", R"(node CCParticleSystemQuad {
            float duration 0.1  floatVar life 0.1 0  float emissionRate 100
            integer totalParticles 20 })");
        writeImage("eff/spark.png", 8, 8, kWhite);
        // A duration of -1 makes the system emit without end, so this effect does not finish by
        // itself.
        resources.write("eff/boom.xml", R"(<particle>
            <param name="texture" value="eff/spark.png"/>
            <param name="duration" value="-1"/></particle>)");

        mapScene = MapScene::create("");
        director->replaceScene(mapScene);
        frames->step();
        effects = mapScene->effects();
        // The map layer joins the scene as an attached scene view's does.
        mapScene->getView()->addChild(mapScene->sceneView()->scrollView());
        map = mapScene->sceneView()->mapLayer();
        // Counted once the map is complete, so that partsOnMap sees only what effects add later.
        mapChildren = map->getChildrenCount();
    }

    // Adds a map effect at (10, 20) under the key and answers its entry.
    EffectEntry* add(const std::string& name, int direction, int key, EffectParams params = {},
                     int zOrder = 0) {
        // params is the function's own copy, so a test can pass the same settings again under
        // another key.
        params.key = key;
        // A zOrder of 0 asks for automatic depth, other values are used as given. The result of
        // add is null when the name led to no part and there was no delay to wait for.
        EffectManager::addEffect(effects, name, CCPoint(10, 20), direction, zOrder, -1, &params);
        return EffectManager::findEffect(effects, -1, key);
    }
    // The map's children that are effect parts.
    unsigned int partsOnMap() const { return map->getChildrenCount() - mapChildren; }
    // Counts pending effects as well as shown ones. It looks the group up with find, because the
    // group may not exist yet, and a missing group counts as 0.
    size_t mapEffectCount() const {
        auto found = effects->entries().find(-1);
        return found == effects->entries().end() ? 0 : found->second.size();
    }
    // A missing part gives 0, the same value the case table uses for "none".
    static int idOf(CCNode* part) {
        return part ? static_cast<int>(part->getContentSize().width) : 0;
    }
    // Works only for parts made by effectLayout: their root is a plain node, so the mirroring
    // shows on the sprite that is its first child.
    static bool mirrored(CCNode* part) {
        return static_cast<CCSprite*>(part->getChildren()->objectAtIndex(0))->isFlipX();
    }

    MapScene* mapScene = nullptr;
    EffectManager* effects = nullptr;
    unsigned int mapChildren = 0;  // before any effect
    CCNode* map = nullptr;         // the scene view's map layer
};

TEST_F(Effects, NamesResolveToTheListedVariantsOfTheirDirection) {
    struct Case {
        const char* name;
        int direction;
        int main, under;  // the files' ids; 0 none
        bool mainMirrored, underMirrored;
    };
    // Directions 2 and 6 share the "@2" file and differ only in mirroring, which touches the main
    // part and leaves the "@d" part alone. In the last but one row the name itself ends in "_d",
    // so the file becomes the under part and there is no main part.
    const Case cases[] = {
        {"eff/x.ccbi", 6, 2, 3, true, false},  // "@2" mirrored, "@d" as it is
        {"eff/x.ccbi", 2, 2, 3, false, false},
        {"eff/x.ccbi", -1, 1, 3, false, false},     // the name and "@d" only
        {"eff/x.ccbi", 1, 1, 3, false, false},      // "@1" is not listed: the name
        {"eff/w.ccbi", -1, 0, 0, false, false},     // "@2" is not tried without a direction
        {"eff/y@3_d.ccbi", 0, 0, 0, false, false},  // not listed
        {"fx/z@12.ccbi", 6, 7, 0, true, false},     // outside "eff/": no list; variant 1
        {"fx/z@12.ccbi", 2, 7, 0, false, false},
        {"fx/u@9_d.ccbi", 7, 0, 8, false, true},  // the under part, variant 4
        {"eff/noextension", 0, 0, 0, false, false},
    };
    // Every case gets a key of its own, from 101 up, so findEffect cannot answer with an effect
    // left over from an earlier case.
    int key = 100;
    for (const Case& c : cases) {
        EffectEntry* entry = add(c.name, c.direction, ++key);
        if (!c.main && !c.under) {
            EXPECT_EQ(entry, nullptr) << c.name << " " << c.direction;
            continue;
        }
        ASSERT_NE(entry, nullptr) << c.name << " " << c.direction;
        CCNode* main = entry->parts[EffectEntry::kMain];
        CCNode* under = entry->parts[EffectEntry::kUnder];
        EXPECT_EQ(idOf(main), c.main) << c.name << " " << c.direction;
        EXPECT_EQ(idOf(under), c.under) << c.name << " " << c.direction;
        for (CCNode* part : {main, under}) {
            if (!part) continue;
            EXPECT_EQ(part->getParent(), map);
            EXPECT_EQ(part->getTag(), 128);
            EXPECT_EQ(part->getPosition().x, 10);
            // Both parts hang on the map with the same tag, so the pointer decides which of the
            // two expected values applies.
            EXPECT_EQ(mirrored(part), part == main ? c.mainMirrored : c.underMirrored)
                << c.name << " " << c.direction;
        }
    }
}

// With two parts the pair sits at -1 and 0, so the under part is drawn first; a main part alone
// sits at 1. A given depth of 7 goes to both parts unchanged.
TEST_F(Effects, AutomaticDepthPutsTheUnderPartBelowTheMainPart) {
    EffectEntry* both = add("eff/x.ccbi", 6, 1);
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->parts[EffectEntry::kUnder]->getZOrder(), -1);
    EXPECT_EQ(both->parts[EffectEntry::kMain]->getZOrder(), 0);
    EffectEntry* alone = add("eff/v.ccbi", -1, 2);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->parts[EffectEntry::kMain]->getZOrder(), 1);
    EffectEntry* given = add("eff/x.ccbi", 6, 3, {}, 7);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->parts[EffectEntry::kUnder]->getZOrder(), 7);
    EXPECT_EQ(given->parts[EffectEntry::kMain]->getZOrder(), 7);
}

TEST_F(Effects, AnEffectThatResolvesToNothingIsNeverKept) {
    EXPECT_EQ(add("eff/absent.ccbi", 0, 1), nullptr);
    EXPECT_EQ(mapEffectCount(), 0u);

    // With a delay the name is not resolved until the delay ends. The entry therefore exists at
    // first, without the created flag, and goes when the attempt fails: still there after 5
    // frames, gone after 11.
    EffectParams later;
    later.delay = 0.1f;
    EffectEntry* pending = add("eff/absent.ccbi", 0, 2, later);
    ASSERT_NE(pending, nullptr);
    EXPECT_FALSE(pending->flags & kEffectCreated);
    frames->step(5);
    EXPECT_EQ(mapEffectCount(), 1u);
    frames->step(6);
    EXPECT_EQ(mapEffectCount(), 0u);
}

TEST_F(Effects, ADelayedEffectAppearsWhenItsDelayEnds) {
    EffectParams later;
    later.delay = 0.1f;
    EffectEntry* entry = add("eff/v.ccbi", -1, 1, later);
    ASSERT_NE(entry, nullptr);
    // The entry can be found while its delay runs, but it has no part yet, so callers must expect
    // a null part here.
    EXPECT_EQ(entry->parts[EffectEntry::kMain], nullptr);
    frames->step(11);
    ASSERT_NE(entry->parts[EffectEntry::kMain], nullptr);
    EXPECT_EQ(entry->parts[EffectEntry::kMain]->getParent(), map);
}

TEST_F(Effects, ALayoutEffectLeavesOnceItsTimelineEndedAndItsParticlesDied) {
    EffectEntry* entry = add("eff/sparks.ccbi", -1, 1);
    ASSERT_NE(entry, nullptr);
    auto* system = dynamic_cast<CCParticleSystem*>(entry->parts[EffectEntry::kMain]);
    ASSERT_NE(system, nullptr);
    // Particles of this type move with the system's parent, here the map, so scrolling carries
    // them along.
    EXPECT_EQ(system->getPositionType(), kCCPositionTypeRelative);
    frames->step(10);
    EXPECT_EQ(mapEffectCount(), 1u) << "still emitting";
    // Emission takes 0.1 s and the last particle lives 0.1 s more, so the effect must outlast its
    // emission and be gone by now.
    frames->step(40);
    EXPECT_EQ(mapEffectCount(), 0u);
    EXPECT_EQ(partsOnMap(), 0u);

    // Direction 0 has no listed variant, so this shows the plain file and its "@d" part; both have
    // to leave the map when the timeline is over.
    ASSERT_NE(add("eff/x.ccbi", 0, 2), nullptr);
    frames->step(10);
    EXPECT_EQ(mapEffectCount(), 1u) << "its timeline plays";
    frames->step(15);
    EXPECT_EQ(mapEffectCount(), 0u);
    EXPECT_EQ(partsOnMap(), 0u);
}

TEST_F(Effects, AnEffectShownAgainPlaysAsTheFirstOneReadAndLeavesAsItDoes) {
    // The first is read from its file, the others are copies of it; a sparks layout is read
    // anew every time.
    const auto spriteOf = [](EffectEntry* entry) {
        return static_cast<CCSprite*>(
            entry->parts[EffectEntry::kMain]->getChildren()->objectAtIndex(0));
    };
    EffectEntry* first = add("eff/v.ccbi", -1, 1);
    EffectEntry* second = add("eff/v.ccbi", -1, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The two must be separate nodes, since each has a place and an end of its own, while they
    // share one texture.
    EXPECT_NE(second->parts[EffectEntry::kMain], first->parts[EffectEntry::kMain]);
    EXPECT_EQ(idOf(second->parts[EffectEntry::kMain]), 9);
    EXPECT_EQ(spriteOf(second)->getTexture(), spriteOf(first)->getTexture());
    frames->step(3);
    EffectEntry* third = add("eff/v.ccbi", -1, 3);
    ASSERT_NE(third, nullptr);
    // The first effect has moved on by three frames. A copy taken from its present state would
    // start in the middle of the path.
    EXPECT_EQ(spriteOf(third)->getPosition().x, 0) << "from its start";
    EXPECT_GT(spriteOf(first)->getPosition().x, 0);
    // The first two were added in the same frame and must stay level. The loop stops while their
    // 0.2 s timelines still run, because the parts leave with their effects.
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_EQ(spriteOf(second)->getPosition().x, spriteOf(first)->getPosition().x);
        frames->step();
    }
    frames->step(20);
    EXPECT_EQ(mapEffectCount(), 0u);
    EXPECT_EQ(partsOnMap(), 0u);

    // The second sparks effect must again have a particle system as its root, not a plain node
    // copied from the first.
    for (int key : {4, 5}) ASSERT_NE(add("eff/sparks.ccbi", -1, key), nullptr);
    EXPECT_NE(dynamic_cast<CCParticleSystem*>(
                  EffectManager::findEffect(effects, -1, 5)->parts[EffectEntry::kMain]),
              nullptr);
}

TEST_F(Effects, PersistentEffectsStayUntilRemovedByKeyAndLifetimesEndTheRest) {
    EffectParams persistent;
    persistent.flags = kEffectPersistent;
    // Its timeline lasts just 0.2 s, so within the 50 frames below it would leave if the
    // persistent flag did not hold it.
    ASSERT_NE(add("eff/persist.ccbi", -1, 1, persistent), nullptr);
    EffectParams brief;
    brief.lifetime = 0.1f;
    ASSERT_NE(add("eff/loop.ccbi", -1, 2, brief), nullptr);
    EffectParams later;
    later.delay = 5;
    // Takes the key of the effect already shown: keys need not be unique, and the two stand as
    // separate entries.
    ASSERT_NE(add("eff/persist.ccbi", -1, 1, later), nullptr);
    frames->step(50);
    EXPECT_EQ(EffectManager::findEffect(effects, -1, 2), nullptr) << "lifetime over";
    ASSERT_NE(EffectManager::findEffect(effects, -1, 1), nullptr);
    // The shown and the pending effect both count as entries, but only the shown one has a part on
    // the map.
    EXPECT_EQ(mapEffectCount(), 2u);
    EXPECT_EQ(partsOnMap(), 1u);

    // Both the shown and the pending one go.
    EffectManager::removeEffectsByKey(effects, -1, 1);
    EXPECT_EQ(EffectManager::findEffect(effects, -1, 1), nullptr);
    EXPECT_EQ(partsOnMap(), 0u);
}

TEST_F(Effects, AShakeStartedWhileAnotherRunsReplacesIt) {
    writeLayout("eff/eff_shake.ccbi", R"(
        sequence 0 shake 0.5
        node CCNode { node CCNode {
          timeline 0 { animate position position { key 0 1 0 0  key 0.5 1 3 0 } } } })");
    CCScrollView* scroll = mapScene->sceneView()->scrollView();
    ASSERT_NE(add("fx/boom-s.ccbi", 0, 1), nullptr);
    EXPECT_NE(scroll->getActionByTag(5), nullptr);
    ASSERT_NE(add("fx/boom-s.ccbi", 0, 2), nullptr);
    // stopActionByTag stops one action per call. Had the second effect added its shake beside the
    // first, one with tag 5 would still be found afterwards.
    scroll->stopActionByTag(5);
    EXPECT_EQ(scroll->getActionByTag(5), nullptr) << "two shakes";
}

TEST_F(Effects, ForNodeFindsTheNewestManagerOfTheNodesScene) {
    CCNode* node = CCNode::create();
    map->addChild(node);
    EXPECT_EQ(EffectManager::forNode(node), effects);
    auto* newer = new EffectManager();
    // With two managers bound to one scene the one bound last answers, and unbinding it brings the
    // earlier one back.
    EffectManager::bindScene(newer, mapScene);
    EXPECT_EQ(EffectManager::forNode(node), newer);
    EffectManager::unbind(newer);
    EXPECT_EQ(EffectManager::forNode(node), effects);
    // Gives back the reference that came with new, after the manager has been unbound from the
    // scene.
    newer->release();
    EXPECT_EQ(EffectManager::forNode(CCNode::create()), nullptr) << "in no scene";
    EXPECT_EQ(EffectManager::forNode(nullptr), nullptr);
}

// Each of these calls has to accept a null manager and return without effect; the null parameters
// and chain ends passed along must not be read either.
TEST_F(Effects, NoManagerDoesNothing) {
    EffectManager::addEffect(nullptr, "eff/x.ccbi", CCPoint(), 0, 0, -1, nullptr);
    EffectManager::removeEffectsByKey(nullptr, -1, 0);
    EXPECT_EQ(EffectManager::findEffect(nullptr, -1, 0), nullptr);
    EffectManager::linkChainEffect(nullptr, -1, 0, nullptr, nullptr);
    EffectManager::bindScene(nullptr, mapScene);
    EffectManager::unbind(nullptr);
}

TEST_F(Effects, AManagerWithoutSceneViewCreatesNothing) {
    CCScene* plain = CCScene::create();
    auto* manager = new EffectManager();
    EffectManager::bindScene(manager, plain);
    // The names are filled by binding, even for a scene that has no map to show effects on.
    EXPECT_FALSE(manager->effectNames().empty());
    EffectParams later;
    later.delay = 0.05f;
    later.key = 3;
    EffectManager::addEffect(manager, "eff/v.ccbi", CCPoint(), -1, 0, -1, nullptr);
    EffectManager::addEffect(manager, "eff/v.ccbi", CCPoint(), -1, 0, -1, &later);
    // This counts groups, not effects: both calls went to group -1. The effect without a delay
    // leaves no entry, as the empty group after the removal below confirms.
    EXPECT_EQ(manager->entries().size(), 1u);
    // A pending effect can still be removed by key.
    EffectManager::removeEffectsByKey(manager, -1, 3);
    EXPECT_TRUE(manager->entries().at(-1).empty());
    EffectManager::unbind(manager);
    manager->release();
}

TEST_F(Effects, ChainEffectsHoldTheirEndsAndFurtherLinksAreChildren) {
    ASSERT_NE(add("eff/chain.ccbi", -1, 4), nullptr);
    ASSERT_NE(add("eff/v.ccbi", -1, 5), nullptr);
    CCNode* from = CCNode::create();
    CCNode* to = CCNode::create();
    from->setPosition(CCPoint(100, 100));
    to->setPosition(CCPoint(100, 140));
    map->addChild(from);
    map->addChild(to);
    // Both ends are children of the map, like the effect itself. The first link sets the ends of
    // the effect's own chain node and adds no child.
    EffectManager::linkChainEffect(effects, -1, 4, from, to);
    EffectManager::linkChainEffect(effects, -1, 5, from, to);  // no chain: nothing
    auto* chain = dynamic_cast<ChainEffectNode*>(
        EffectManager::findEffect(effects, -1, 4)->parts[EffectEntry::kMain]);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->fileName(), "eff/chain.ccbi");
    EXPECT_EQ(chain->from(), from);
    EXPECT_EQ(chain->to(), to);
    ASSERT_EQ(chain->chains().size(), 1u);
    EXPECT_EQ(chain->getChildrenCount(), 1u);

    // A second link is a chain of its own from the same file, between its own ends.
    EffectManager::linkChainEffect(effects, -1, 4, to, from);
    ASSERT_EQ(chain->getChildrenCount(), 2u);
    auto* second = dynamic_cast<ChainEffectNode*>(chain->getChildren()->objectAtIndex(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->fileName(), "eff/chain.ccbi");
    EXPECT_EQ(second->from(), to);
    EXPECT_EQ(second->to(), from);
}

TEST_F(Effects, AChainStretchesBetweenItsEndsAndStaysAsItWasWhereTheyMeet) {
    ChainEffectNode* chain = ChainEffectNode::create("eff/chain.ccbi");
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->chains().size(), 1u);
    EXPECT_EQ(chain->fileName(), "eff/chain.ccbi");
    CCNode* link = chain->chains()[0];
    // An odd place to start from, so that any write to the link's position shows. With both ends
    // at one point there is no length or direction to follow, so scale, rotation and position must
    // stay untouched.
    link->setPosition(CCPoint(3, 4));
    map->addChild(chain);
    CCNode* end = CCNode::create();
    end->setPosition(CCPoint(50, 60));
    map->addChild(end);
    chain->addChain(end, end);
    frames->step(2);
    EXPECT_EQ(link->getScaleX(), 1.0f);
    EXPECT_EQ(link->getRotation(), 0.0f);
    EXPECT_TRUE(link->getPosition().equals(CCPoint(3, 4)));

    // 40 points upward: 5 times the chain's width, turned a quarter against the clock, half way.
    CCNode* top = CCNode::create();
    top->setPosition(CCPoint(50, 100));
    map->addChild(top);
    chain->setEnds(end, top);
    frames->step();
    // The link's position counts in the chain's own space, so the end points are converted before
    // their middle is taken. Rotation counts clockwise, which makes a link that points straight up
    // -90.
    const CCPoint a = chain->convertToNodeSpace(chain->fromPoint());
    const CCPoint b = chain->convertToNodeSpace(chain->toPoint());
    EXPECT_NEAR(link->getScaleX(), 5.0f, 1e-4f);
    EXPECT_NEAR(link->getRotation(), -90.0f, 1e-3f);
    EXPECT_NEAR(link->getPosition().x, (a.x + b.x) / 2, 1e-3f);
    EXPECT_NEAR(link->getPosition().y, (a.y + b.y) / 2, 1e-3f);
    EXPECT_EQ(ChainEffectNode::create("eff/v.ccbi"), nullptr) << "a root of another class";
}

TEST_F(Effects, AParticleCapRestartsTheRootSystem) {
    EffectParams capped;
    // The layout allows 20 particles in all. The cap of 3 limits one run of emission, and the
    // system must be active after the cap is applied.
    capped.particleCap = 3;
    EffectEntry* entry = add("eff/sparks.ccbi", -1, 1, capped);
    ASSERT_NE(entry, nullptr);
    auto* system = static_cast<CCParticleSystem*>(entry->parts[EffectEntry::kMain]);
    EXPECT_EQ(system->m_nMaxEmitPerRun, 3);
    EXPECT_TRUE(system->isActive());
}

TEST_F(Effects, APartOutlivesTheMapThatHeldIt) {
    EffectEntry* entry = add("eff/boom.xml", -1, 1);
    ASSERT_NE(entry, nullptr);
    CCNode* part = entry->parts[EffectEntry::kMain];
    ASSERT_NE(dynamic_cast<CCParticleSystem*>(part), nullptr);
    // A particle description has no timeline, so no animation manager goes with the part. Code
    // that walks the entry's managers must expect null.
    EXPECT_EQ(entry->managers[EffectEntry::kMain], nullptr);
    frames->step(2);
    // What detaching the scene view does to the map's nodes: freed with their parent.
    map->removeAllChildrenWithCleanup(true);
    // The part pointer is still read after the map let go of it, which works only because the
    // entry holds a reference of its own. These updates must also cope with a part that has no
    // parent.
    frames->step(3);
    EXPECT_EQ(part->getParent(), nullptr);
    EXPECT_EQ(mapEffectCount(), 1u) << "a running system is not finished";
}

// Every hit of a battle plays the same few effects: a bound manager reads each layout from disk
// once, but one that could not be read is read again at its next use.
TEST_F(Effects, ALayoutIsReadOnceWhileBoundAndAMissingOneAgainAtEveryUse) {
    ASSERT_NE(add("eff/v.ccbi", -1, 1), nullptr);
    // Replaces the file on disk with one 13 wide. The next effect must still be 9 wide, which
    // shows that the file was not read again.
    writeLayout("eff/v.ccbi", effectLayout(13));
    EffectEntry* again = add("eff/v.ccbi", -1, 2);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(idOf(again->parts[EffectEntry::kMain]), 9) << "the bytes read first";

    // Names outside "eff/" skip the effect list, so this fails only because the file is missing.
    // The failure must not be remembered, or the file written next would never be found.
    EXPECT_EQ(add("fx/late.ccbi", -1, 3), nullptr);
    writeLayout("fx/late.ccbi", effectLayout(14));
    EffectEntry* late = add("fx/late.ccbi", -1, 4);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(idOf(late->parts[EffectEntry::kMain]), 14);
}

// A particle description's texture is found on disk once while bound: a later system takes the
// texture the first one found, even with the file gone.
TEST_F(Effects, AParticleTextureIsFoundOnceWhileBound) {
    EffectEntry* first = add("eff/boom.xml", -1, 1);
    ASSERT_NE(first, nullptr);
    CCTexture2D* texture =
        static_cast<CCParticleSystem*>(first->parts[EffectEntry::kMain])->getTexture();
    ASSERT_NE(texture, nullptr);
    // The removal itself is asserted: with the file still there, the second system could load the
    // texture anew and the comparison would prove less.
    ASSERT_EQ(std::remove(resources.path("eff/spark.png").c_str()), 0);
    EffectEntry* second = add("eff/boom.xml", -1, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(static_cast<CCParticleSystem*>(second->parts[EffectEntry::kMain])->getTexture(),
              texture);
}

TEST_F(Effects, UnbindingDropsShownEffectsAndKeepsPendingOnes) {
    ASSERT_NE(add("eff/persist.ccbi", -1, 1), nullptr);
    EffectParams later;
    later.delay = 1;
    ASSERT_NE(add("eff/persist.ccbi", -1, 2, later), nullptr);
    // Unbinding drops the entry of the shown effect but does not take its node off the map. The
    // pending effect has no node yet and keeps its entry.
    EffectManager::unbind(effects);
    EXPECT_EQ(mapEffectCount(), 1u);
    EXPECT_EQ(EffectManager::findEffect(effects, -1, 1), nullptr);
    EXPECT_EQ(partsOnMap(), 1u) << "the scene's nodes are left to the scene";
    frames->step(120);
    EXPECT_EQ(mapEffectCount(), 1u) << "no longer updated";
}

}  // namespace
