/*
 * Hands a layout's string properties to the unit sprite's setters where it knows the name, and to
 * the plain sprite loader otherwise.
 */
#include "game/world/UnitSpriteEntryLoader.h"

#include "engine/core/CCString.h"
#include "game/world/hasPrefix.h"

void UnitSpriteEntryLoader::applyString(CCNode* node, CCNode* parent, CCString* name,
                                        CCString* value, CCBReader* reader) {
    // The cast is unchecked: the node must be the UnitSprite this loader makes.
    auto* sprite = static_cast<UnitSprite*>(node);
    const std::string& text = value->m_sString;
    if (named(name, "barrel"))
        sprite->loadBarrelFrames(text, sprite->barrelFrames());
    else if (named(name, "attack"))
        sprite->setAttackProperty(text);
    else if (hasPrefix(name->getCString(), "storage", 1))
        sprite->addStorageEntry(text);
    else if (named(name, "soldier"))
        sprite->setSoldierLayout(text);
    else
        CCSpriteLoader::applyString(node, parent, name, value, reader);
}
