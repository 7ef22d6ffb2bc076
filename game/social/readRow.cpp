/*
 * Builds a fresh loader library on each call, adds the row's class to the default loaders, reads
 * the layout and releases the reader.
 */
#include "game/social/readRow.h"

#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "game/ui/readCCBIFitted.h"

CCNode* readRow(const char* layout, const char* className, CCNodeLoader* loader, CCObject* owner) {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader(className, loader);
    CCBReader* reader = new CCBReader(library);
    CCNode* row = readCCBIFitted(reader, layout, owner, 0, 0, 0);
    reader->release();
    return row;
}
