#include "game/world/ChainEffectNode.h"

#include "game/ui/UIFactory.h"

ChainEffectNode* ChainEffectNode::create() {
    return UIFactory::createUninitialised<ChainEffectNode>();
}
