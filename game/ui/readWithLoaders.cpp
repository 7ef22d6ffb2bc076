/*
 * Reads a layout that needs loaders of its own, all registered before the read because the reader
 * looks them up by class name.
 */
#include "game/ui/readWithLoaders.h"

#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "game/ui/readCCBIFitted.h"

CCNode* readWithLoaders(std::initializer_list<std::pair<const char*, CCNodeLoader*>> loaders,
                        const char* layout, CCObject* owner, int rotate,
                        CCBAnimationManager** manager) {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    for (const auto& [name, loader] : loaders) library->registerCCNodeLoader(name, loader);
    auto* reader = new CCBReader(library);
    reader->autorelease();
    CCNode* root = readCCBIFitted(reader, layout, owner, 1, 1, rotate);
    // A failed read sets the caller's pointer to null, so it never keeps an old value.
    if (manager) *manager = root ? reader->getAnimationManager() : nullptr;
    return root;
}
