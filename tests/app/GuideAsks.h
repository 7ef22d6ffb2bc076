// What the game's guide waits for, as the road tests that follow it read it.
#pragma once
#include "game/data/InstructionSystem.h"
#include "game/data/i_instruction_action.h"
#include "tests/support/NodeBoxes.h"

// Whether the guide has ended or asks the player for a tap: its dialogue waits for one, its
// pointer stands on a node shown, or it points at a unit on the map.
inline bool guideEndedOrAsks(InstructionSystem* guide) {
    if (guide->state() == InstructionSystem::kAllDone) return true;
    if (guide->touchFlags().waitingForTap) return true;
    if (auto* mask = dynamic_cast<UIMask*>(guide->currentAction()))
        return nodeBoxes::shown(guide->uiNode(mask->target));
    return dynamic_cast<UnitMask*>(guide->currentAction()) != nullptr;
}
