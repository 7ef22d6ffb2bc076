#pragma once
#include "engine/extension/CCNodeLoader.h"

// The form of every loader of a game class: derived from the engine loader that matches the
// class's engine base (CCLayerLoader for popups and layers, CCNodeLoader for nodes and
// buttons, ...), it keeps all of that loader's property handling and only makes the node,
// through the class's own factory (null when the class's init fails, which fails the read).
// Holds no data. Each loader class sits beside its class:
//
//   class StoreLayerLoader : public UILoader<StoreLayer, CCLayerLoader, StoreLayerLoader> {};
//
// and is registered under the class's own name for the read that needs it.
template <class Node, class BaseLoader, class Self>
class UILoader : public BaseLoader {
public:
    // A new loader, autoreleased.
    static Self* loader() { return autoreleasedLoader<Self>(); }

protected:
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override { return Node::create(); }
};
