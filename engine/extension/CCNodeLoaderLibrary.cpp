/*
 * Keeps a map from class names in a layout file to the loaders that make and fill those nodes. A
 * library is made empty by `create` or already filled by `newDefaultCCNodeLoaderLibrary`, and
 * registration adds to it. Since the first loader under a name wins, order matters: to replace a
 * built-in loader, start from `create`, register the replacement, then call
 * `registerDefaultLoaders`.
 */
#include "engine/extension/CCNodeLoaderLibrary.h"

#include "engine/core/CCString.h"
#include "engine/extension/CCBFileLoader.h"
#include "engine/extension/CCControlLoader.h"
#include "engine/extension/CCLabelTTFLoader.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCMenuItemLoader.h"
#include "engine/extension/CCParticleSystemQuadLoader.h"
#include "engine/extension/CCScale9SpriteLoader.h"
#include "engine/extension/CCScrollViewLoader.h"
#include "engine/extension/CCSpriteLoader.h"

// Gives back the one reference that `registerCCNodeLoader` took for each entry in the map.
CCNodeLoaderLibrary::~CCNodeLoaderLibrary() {
    for (auto& [name, loader] : m_loaders) loader->release();
}

CCNodeLoaderLibrary* CCNodeLoaderLibrary::create() {
    auto* library = new CCNodeLoaderLibrary();
    library->autorelease();
    return library;
}

CCNodeLoaderLibrary* CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary() {
    CCNodeLoaderLibrary* library = create();
    library->registerDefaultLoaders();
    return library;
}

void CCNodeLoaderLibrary::registerDefaultLoaders() {
    registerCCNodeLoader("CCNode", CCNodeLoader::loader());
    registerCCNodeLoader("CCLayer", CCLayerLoader::loader());
    registerCCNodeLoader("CCLayerColor", CCLayerColorLoader::loader());
    registerCCNodeLoader("CCLayerGradient", CCLayerGradientLoader::loader());
    registerCCNodeLoader("CCSprite", CCSpriteLoader::loader());
    registerCCNodeLoader("CCLabelTTF", CCLabelTTFLoader::loader());
    registerCCNodeLoader("CCScale9Sprite", CCScale9SpriteLoader::loader());
    registerCCNodeLoader("CCScrollView", CCScrollViewLoader::loader());
    registerCCNodeLoader("CCBFile", CCBFileLoader::loader());
    registerCCNodeLoader("CCMenu", CCMenuLoader::loader());
    registerCCNodeLoader("CCMenuItemImage", CCMenuItemImageLoader::loader());
    registerCCNodeLoader("CCControlButton", CCControlButtonLoader::loader());
    registerCCNodeLoader("CCParticleSystemQuad", CCParticleSystemQuadLoader::loader());
    registerCCNodeLoader("ParticleExt", CCParticleSystemQuadExtLoader::loader());
}

// Ignores a null loader. `emplace` leaves an existing entry untouched, and the loader is retained
// only if it went in, so references and entries stay paired for the destructor. A refused
// duplicate from `loader()` simply goes with its autorelease.
void CCNodeLoaderLibrary::registerCCNodeLoader(const char* className, CCNodeLoader* loader) {
    if (!loader) return;
    auto inserted = m_loaders.emplace(className, loader);
    if (inserted.second) loader->retain();
}

// The result is borrowed: a caller that needs it beyond the library's life must retain it.
// `className` must not be null.
CCNodeLoader* CCNodeLoaderLibrary::findLoader(CCString* className) const {
    auto found = m_loaders.find(className->m_sString);
    return found == m_loaders.end() ? nullptr : found->second;
}
