#pragma once
#include <string>

#include "engine/CCNode.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "game/ui/CoverButton.h"
#include "game/ui/PopLayer.h"

// The z-order of message boxes under their parent, above ordinary popups.
constexpr int kMsgboxZOrder = 100;

// The common opening of the message boxes: a new box of the class read from its layout (its
// loader under the class name and the CoverButton loader, no owner, the reader's own container
// size: not fitted to the screen), added to the parent at kMsgboxZOrder under the caller's tag,
// its title and text set, shown at the ordinary dim. Every call makes a new box, so boxes can
// stand on top of each other. Null, and nothing added, when the layout cannot be read or its
// root is not of the class, or there is no parent.
template <class Box, class Loader>
Box* showMsgbox(const char* path, const char* className, CCNode* parent, int tag,
                const std::string& title, const std::string& text) {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader(className, Loader::loader());
    library->registerCCNodeLoader("CoverButton", CoverButtonLoader::loader());
    auto* reader = new CCBReader(library);
    reader->autorelease();
    auto* box = dynamic_cast<Box*>(reader->readNodeGraphFromFile(path));
    if (!box || !parent) return nullptr;
    parent->addChild(box, kMsgboxZOrder, tag);
    box->setTexts(title, text);
    box->PopLayer::show(PopLayer::kDefaultDim);
    return box;
}
