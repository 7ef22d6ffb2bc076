/*
 * Checks the lookup of node loaders by class name: which names the default library holds, that the
 * first registration of a name wins, and that names must match exactly.
 */
#include <gtest/gtest.h>

#include "engine/CCLayer.h"
#include "engine/core/CCString.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "tests/support/EngineTest.h"

namespace {

// Adds nothing to its base; it just gives the tests a loader distinct from the built-in one.
class GameLayerLoader : public CCLayerLoader {};

using LoaderLibrary = EngineTest;

// Wraps the name in an autoreleased string; the result is null when no loader has that name.
CCNodeLoader* find(CCNodeLoaderLibrary* library, const char* name) {
    return library->findLoader(CCString::create(name));
}

TEST_F(LoaderLibrary, TheDefaultsAreRegisteredByTheirClassNames) {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    for (const char* name :
         {"CCNode", "CCLayer", "CCLayerColor", "CCLayerGradient", "CCSprite", "CCBFile", "CCMenu",
          "CCMenuItemImage", "CCParticleSystemQuad", "ParticleExt"})
        EXPECT_NE(find(library, name), nullptr) << name;
    // A library from plain create starts empty, so the defaults come from the other factory.
    EXPECT_EQ(find(CCNodeLoaderLibrary::create(), "CCNode"), nullptr);
}

TEST_F(LoaderLibrary, ALaterLoaderOfTheSameNameDoesNotReplaceTheFirst) {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    CCNodeLoader* builtIn = find(library, "CCLayer");
    auto* game = autoreleasedLoader<GameLayerLoader>();
    library->registerCCNodeLoader("CCLayer", game);
    EXPECT_EQ(find(library, "CCLayer"), builtIn);
    EXPECT_EQ(game->retainCount(), 1u);  // not kept either
    // The same loader is accepted under a free name, so the refusal above was due to the name.
    library->registerCCNodeLoader("GameLayer", game);
    EXPECT_EQ(find(library, "GameLayer"), game);
}

TEST_F(LoaderLibrary, NamesAreComparedByteForByte) {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    for (const char* name : {"ccsprite", "CCSprite ", "CCSpritE", "", "CCSprit"})
        EXPECT_EQ(find(library, name), nullptr) << "'" << name << "'";
}

}  // namespace
