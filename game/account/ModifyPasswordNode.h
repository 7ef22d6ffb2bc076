#pragma once
#include "engine/extension/CCNodeLoader.h"
#include "game/ui/AttachNode.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The change-password form ("layout/interface/amendpassword.ccbi"). Stands in until the password
// screens come: an empty form, so that the account menu opens it in its text-input popup.
class ModifyPasswordNode : public AttachNode {
public:
    static ModifyPasswordNode* create() {
        return UIFactory::createInitialised<ModifyPasswordNode>();
    }
};

class ModifyPasswordNodeLoader
    : public UILoader<ModifyPasswordNode, CCNodeLoader, ModifyPasswordNodeLoader> {};
