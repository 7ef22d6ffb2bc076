#pragma once
#include "engine/extension/CCSpriteLoader.h"
#include "game/ui/UILoader.h"
#include "game/world/UnitSprite.h"

// Makes the unit sprite a layout names "UnitSprite" and reads its custom string properties:
// "barrel" (the barrel's frames), "attack", every "storage..." (one storage fill each, in
// property order) and "soldier" (the soldiers' layout). Any other string property is the
// sprite loader's.
class UnitSpriteEntryLoader : public UILoader<UnitSprite, CCSpriteLoader, UnitSpriteEntryLoader> {
protected:
    void applyString(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                     CCBReader* reader) override;
};
