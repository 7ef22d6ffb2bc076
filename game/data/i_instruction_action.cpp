#include "game/data/i_instruction_action.h"

#include "game/data/InstructionSystem.h"
#include "game/data/PlayerState.h"
#include "game/data/toInt32.h"

int32_t i_instruction_action::jump() const {
    if (rules.empty()) return 1;
    for (const auto& rule : rules)
        if (rule->value()) return rule->jump;
    return 0;
}

bool i_instruction_action::filterTouch(const CCPoint&) {
    return true;
}

void i_instruction_action::enter() {
    for (const auto& rule : rules) rule->start();
    start();
}

void CallFunctionAction::start() {
    InstructionSystem* guide = InstructionSystem::instance();
    if (function == "filter_move_event") {
        guide->setBlockMoveTouches(toInt32(param.c_str()) != 0);
    } else if (function == "add_intro_flag") {
        PlayerState* state = PlayerState::instance();
        state->sendGuideFlags(static_cast<uint8_t>(state->guideFlags() |
                                                   static_cast<uint32_t>(toInt32(param.c_str()))));
    }
}

bool CallFunctionAction::filterTouch(const CCPoint&) {
    return function == "pass";
}

void AsideAction::start() {
    InstructionSystem* guide = InstructionSystem::instance();
    guide->showAside(text, action);
    if (stop) guide->setWaitingForTap(true);
    guide->setTouchFilterOff(disableFilter);
}
