#pragma once
#include "engine/extension/CCNodeLoader.h"
#include "game/ui/AttachNode.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The account-switch form ("layout/interface/switchaccounts.ccbi"). Stands in until the switch
// screen comes: an empty form, so that the account menu opens it in its text-input popup.
class SwitchAccountNode : public AttachNode {
public:
    static SwitchAccountNode* create() { return UIFactory::createInitialised<SwitchAccountNode>(); }
};

class SwitchAccountNodeLoader
    : public UILoader<SwitchAccountNode, CCNodeLoader, SwitchAccountNodeLoader> {};
