#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/i_continue_rule.h"
#include "game/data/i_instruction_action.h"

// One named script of the guide: the rules that make it wait (prerequisite), skip it
// (continue) or end the guide (exception), each absent when null; its actions in file order;
// the script started when it ends (empty for none). Owns its rules and actions.
struct InstructionScript {
    std::unique_ptr<i_continue_rule> prerequisiteRule;
    std::unique_ptr<i_continue_rule> continueRule;
    std::unique_ptr<i_continue_rule> exceptionRule;
    std::vector<std::unique_ptr<i_instruction_action>> actions;
    std::string nextScript;
};

// The scripts by name, in byte-wise name order.
using InstructionScripts = std::map<std::string, InstructionScript>;
