#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/InstructionScript.h"

class TiXmlElement;

// The reader of the guide's script file: every child of the root is a script, every child of
// a script an action whose element name gives its kind. Numbers are read as the tables read
// them (leading digits, saturating at the 32-bit range).

// The rule of a rule text "[!]kind@argument@...", with the jump of the jump text (at least 1)
// when one is given; null for a null text, fewer than two pieces or an unknown kind.
std::unique_ptr<i_continue_rule> parseInstructionRule(const char* text, const char* jumpText);

// The jump rules of an action element: "jump"/"jump_off", then "jump1"/"jump1_off", ... up to
// the first pair whose rule text is missing or gives no rule.
std::vector<std::unique_ptr<i_continue_rule>> parseActionJumps(const TiXmlElement& element);

// Adds the scripts under the root to scripts; a script without a name is skipped, and of two
// scripts of one name the first read stays.
void readInstructionScripts(const TiXmlElement& root, InstructionScripts& scripts);

// The name of a script whose next scripts lead back to it (itself included), or empty when
// every chain of next scripts ends. Such a cycle would pass its scripts round for ever.
std::string findNextScriptCycle(const InstructionScripts& scripts);
