/*
 * Turns the XML of the guide into InstructionScript objects. readInstructionScripts walks the
 * root's children; for each one it builds the three script rules from their texts and hands the
 * child elements to makeAction, which picks a class by element name. Rule texts, whether of a
 * script or of an action's jump, pass through parseInstructionRule, which splits them and lets
 * makeRule choose the rule class. Input that cannot be used gives null rather than an error, and
 * the callers drop it. findNextScriptCycle works on the finished map instead, and is meant to run
 * after the reading.
 */
#include "game/data/InstructionScriptReader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include <tinyxml.h>

#include "game/data/toInt32.h"
#include "game/foundation/f_xml_load.h"
#include "game/foundation/splitString.h"

namespace {

using Pieces = std::vector<std::string>;

int32_t integer(const std::string& text) {
    return toInt32(text.c_str());
}

float decimal(const char* text) {
    // strtof rather than atof: a value past the float range becomes infinity, not undefined.
    return std::strtof(text, nullptr);
}

// The rule of a kind with its defaults and the arguments present (piece 0 is the kind).
std::unique_ptr<i_continue_rule> makeRule(const Pieces& p) {
    // The caller must pass at least two pieces: p[1] is read below without a check, and
    // parseInstructionRule turns away shorter texts. Later pieces are optional, and a missing one
    // leaves the default of the rule's class in place.
    const std::string& kind = p[0];
    const size_t n = p.size();
    if (kind == "ui") {
        auto rule = std::make_unique<UIContinueRule>();
        rule->uiName = p[1];
        if (n > 2) rule->expectVisible = integer(p[2]) != 0;
        return rule;
    }
    if (kind == "unit_exist") {
        auto rule = std::make_unique<UnitExistRule>();
        rule->typeId = integer(p[1]);
        // The text holds a yes or no, not the side number: "unit_exist@7@0" gives type 7 on side
        // 2, and "unit_exist@7@1" gives side 1.
        if (n > 2) rule->side = integer(p[2]) != 0 ? 1 : 2;
        return rule;
    }
    if (kind == "unit_select") {
        auto rule = std::make_unique<UnitSelectRule>();
        rule->id = integer(p[1]);
        if (n > 2) rule->idType = p[2];
        return rule;
    }
    if (kind == "building_exist") {
        auto rule = std::make_unique<building_exist_rule>();
        rule->kind = integer(p[1]);
        if (n > 2) rule->minLevel = integer(p[2]);
        if (n > 3) rule->maxLevel = integer(p[3]);
        // Arguments are told apart by position only, so this one can be given only after both
        // levels: "building_exist@3@2@5@ignore_upgrade@1" gives kind 3, levels 2 to 5,
        // ignoreUpgrade true and side 1. Another word in this place sets false.
        if (n > 4) rule->ignoreUpgrade = p[4] == "ignore_upgrade";
        // Taken as the side number itself, unlike the yes or no of unit_exist.
        if (n > 5) rule->side = integer(p[5]);
        return rule;
    }
    if (kind == "instance_state") {
        auto rule = std::make_unique<instance_state_rule>();
        rule->instanceId = integer(p[1]);
        if (n > 2) rule->mode = p[2];
        if (n > 3) rule->number = integer(p[3]);
        return rule;
    }
    if (kind == "hero") {
        auto rule = std::make_unique<hero_rule>();
        rule->heroId = integer(p[1]);
        if (n > 2) rule->mode = p[2];
        if (n > 3) rule->number = integer(p[3]);
        return rule;
    }
    if (kind == "instro_id") {
        auto rule = std::make_unique<instro_id_rule>();
        rule->mask = integer(p[1]);
        return rule;
    }
    if (kind == "achievement") {
        auto rule = std::make_unique<achievement_rule>();
        rule->achievementId = integer(p[1]);
        if (n > 2) rule->step = integer(p[2]);
        return rule;
    }
    if (kind == "training") {
        auto rule = std::make_unique<training_rule>();
        rule->number = integer(p[1]);
        if (n > 2) rule->flag = integer(p[2]) != 0;
        return rule;
    }
    if (kind == "time") {
        auto rule = std::make_unique<TimeRule>();
        rule->seconds = decimal(p[1].c_str());
        return rule;
    }
    if (kind == "goodluck") {
        auto rule = std::make_unique<GoodLuckRule>();
        rule->expected = integer(p[1]) != 0;
        return rule;
    }
    // An unknown kind leaves a script without that rule, and ends the list of jumps when it stands
    // in an action.
    return nullptr;
}

// The attributes of one action element.
class Attributes {
public:
    // Only a reference is kept, so the element must outlive this object.
    explicit Attributes(const TiXmlElement& element) : m_element(element) {}
    const char* find(const char* name) const { return f_xml_attribute(&m_element, name); }
    // A missing attribute and an empty one look the same here, which is why makeAction tests
    // required attributes with find first.
    std::string text(const char* name) const {
        const char* found = find(name);
        return found ? found : "";
    }
    // The default stands in only for a missing attribute; one that is present goes through toInt32
    // whatever its text.
    int32_t integer(const char* name, int32_t defaultValue) const {
        const char* found = find(name);
        return found ? toInt32(found) : defaultValue;
    }
    bool flag(const char* name, bool defaultValue) const {
        // The bool default travels as 0 or 1, and a present number other than 0 counts as true.
        return integer(name, defaultValue) != 0;
    }
    float decimal(const char* name) const {
        const char* found = find(name);
        // The leading :: is needed: a plain decimal would find this member and look up an
        // attribute named after the value.
        return found ? ::decimal(found) : 0.0f;
    }

private:
    const TiXmlElement& m_element;
};

// The arrow point that the masks of one script share while it is read: each "arrow_x" and
// "arrow_y" overwrites its coordinate, and each mask takes the point as it then stands.
CCPoint takeArrowPoint(const Attributes& a, CCPoint& shared) {
    // For example, a first mask with arrow_x 10 and arrow_y 20 gets (10, 20), and a second with
    // only arrow_y 50 gets (10, 50). A mask dropped for want of a target returns before this call
    // and so leaves the point alone.
    if (a.find("arrow_x")) shared.x = a.decimal("arrow_x");
    if (a.find("arrow_y")) shared.y = a.decimal("arrow_y");
    return shared;
}

// Returns null for an unknown kind or a missing required attribute. The caller then stores
// nothing, so the actions after it move up one index, and jumps count only the actions that were
// kept. The masks and "call" run on to the end of the function, where they get their jump rules.
std::unique_ptr<i_instruction_action> makeAction(const TiXmlElement& element, CCPoint& arrow) {
    // Building a std::string from a null pointer is undefined, hence the test.
    const std::string kind = element.Value() ? element.Value() : "";
    const Attributes a(element);
    std::unique_ptr<i_instruction_action> made;
    if (kind == "ui_mask") {
        if (!a.find("target")) return nullptr;
        auto action = std::make_unique<UIMask>();
        action->target = a.text("target");
        action->arrowAngle = a.decimal("arrow_angle");
        action->darkLayer = a.flag("dark_layer", true);
        action->arrowType = a.integer("arrow_type", 0);
        action->arrowPoint = takeArrowPoint(a, arrow);
        made = std::move(action);
    } else if (kind == "jzdl_mask") {
        if (!a.find("target")) return nullptr;
        auto action = std::make_unique<TrainingMask>();
        action->index = a.integer("target", 0);
        // The target is a number here and the UI name is built from it: target 3 gives "jzdl-3".
        action->uiName = "jzdl-" + std::to_string(action->index);
        action->maxSoldier = a.integer("max_soldier", 1);
        action->arrowAngle = a.decimal("arrow_angle");
        action->arrowPoint = takeArrowPoint(a, arrow);
        made = std::move(action);
    } else if (kind == "unit_mask") {
        if (!a.find("target")) return nullptr;
        auto action = std::make_unique<UnitMask>();
        action->targetId = a.integer("target", -1);
        action->idType = a.text("id_type");
        action->arrowAngle = a.decimal("arrow_angle");
        action->arrowPoint = takeArrowPoint(a, arrow);
        made = std::move(action);
    } else if (kind == "call") {
        if (!a.find("function")) return nullptr;
        auto action = std::make_unique<CallFunctionAction>();
        action->function = a.text("function");
        action->param = a.text("param");
        made = std::move(action);
    } else if (kind == "spokesman") {
        if (!a.find("visible")) return nullptr;
        auto action = std::make_unique<SpokesmanAction>();
        action->visible = a.flag("visible", false);
        action->sprite = a.integer("sprite", 0);
        action->flip = a.flag("flip", false);
        // Returned at once, so jump attributes on this element are not read. The same holds for
        // aside, set_ui_visible, anim and center_scene.
        return action;
    } else if (kind == "aside") {
        auto action = std::make_unique<AsideAction>();
        action->text = a.text("text");
        action->action = a.text("action");
        action->stop = a.flag("stop", false);
        action->disableFilter = a.flag("disable_filter", false);
        return action;
    } else if (kind == "set_ui_visible") {
        if (!a.find("target")) return nullptr;
        auto action = std::make_unique<SetUIVisibleAction>();
        action->target = a.text("target");
        action->visible = a.flag("visible", false);
        return action;
    } else if (kind == "anim") {
        if (!a.find("file")) return nullptr;
        auto action = std::make_unique<AnimAction>();
        action->file = a.text("file");
        action->play = a.flag("play", true);
        action->isScenePos = a.flag("is_scene_pos", false);
        // Points are numbered from x0 and y0 without gaps: with x0, y0, x2 and y2 given, the
        // search for x1 fails and one point is kept.
        for (int i = 0;; ++i) {
            const std::string x = "x" + std::to_string(i), y = "y" + std::to_string(i);
            if (!a.find(x.c_str()) || !a.find(y.c_str())) break;
            action->points.emplace_back(static_cast<float>(a.integer(x.c_str(), 0)),
                                        static_cast<float>(a.integer(y.c_str(), 0)));
        }
        return action;
    } else if (kind == "center_scene") {
        // Either attribute is enough. When both are given ui_name wins and the id keeps its
        // default.
        if (!a.find("ui_name") && !a.find("id")) return nullptr;
        auto action = std::make_unique<CenterSceneAction>();
        if (a.find("ui_name"))
            action->uiName = a.text("ui_name");
        else
            action->id = a.integer("id", -1);
        action->idType = a.text("id_type");
        action->time = a.decimal("time");
        return action;
    } else {
        return nullptr;
    }
    made->rules = parseActionJumps(element);
    return made;
}

std::unique_ptr<i_continue_rule> scriptRule(const TiXmlElement& element, const char* name) {
    return parseInstructionRule(f_xml_attribute(&element, name), nullptr);
}

}  // namespace

std::unique_ptr<i_continue_rule> parseInstructionRule(const char* text, const char* jumpText) {
    if (!text) return nullptr;
    const bool negate = text[0] == '!';
    // The mark is cut off before splitting so that piece 0 is the bare kind: "!ui@shop@1" gives
    // the pieces ui, shop and 1, with negate set.
    const Pieces pieces = splitString(negate ? text + 1 : text, '@');
    if (pieces.size() < 2) return nullptr;
    std::unique_ptr<i_continue_rule> rule = makeRule(pieces);
    if (!rule) return nullptr;
    rule->negate = negate;
    // A jump of 0 means "stay on this action" to InstructionSystem, so a jump text of 0 or below
    // is raised to 1.
    if (jumpText) rule->jump = std::max(1, toInt32(jumpText));
    return rule;
}

std::vector<std::unique_ptr<i_continue_rule>> parseActionJumps(const TiXmlElement& element) {
    std::vector<std::unique_ptr<i_continue_rule>> rules;
    for (int i = 0;; ++i) {
        const std::string name = i == 0 ? std::string("jump") : "jump" + std::to_string(i);
        const std::string off = name + "_off";
        auto rule = parseInstructionRule(f_xml_attribute(&element, name.c_str()),
                                         f_xml_attribute(&element, off.c_str()));
        if (!rule) break;
        rules.push_back(std::move(rule));
    }
    return rules;
}

void readInstructionScripts(const TiXmlElement& root, InstructionScripts& scripts) {
    for (const TiXmlElement* element = root.FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        const char* name = f_xml_attribute(element, "name");
        if (!name) continue;
        InstructionScript script;
        script.prerequisiteRule = scriptRule(*element, "prerequisite");
        script.continueRule = scriptRule(*element, "continue");
        script.exceptionRule = scriptRule(*element, "exception");
        if (const char* next = f_xml_attribute(element, "next_script")) script.nextScript = next;
        // Made anew for each script, so its first mask starts from (0, 0) and takes nothing over
        // from the script before.
        CCPoint arrow(0, 0);
        for (const TiXmlElement* child = element->FirstChildElement(); child;
             child = child->NextSiblingElement())
            if (auto action = makeAction(*child, arrow))
                script.actions.push_back(std::move(action));
        // emplace does nothing when the name is taken, so a second script of that name is read in
        // full and then thrown away.
        scripts.emplace(name, std::move(script));
    }
}

std::string findNextScriptCycle(const InstructionScripts& scripts) {
    // Every script names at most one next, so each walk is a single path: a walk that meets a
    // script of its own path has found a cycle, one that meets a script an earlier walk cleared
    // stops there. Every script is walked over once.
    enum class Mark { kOnPath, kCleared };
    // Addresses can serve as keys because map entries do not move and the map is not changed here.
    std::unordered_map<const InstructionScript*, Mark> marks;
    for (const auto& entry : scripts) {
        std::vector<const InstructionScript*> path;
        const std::string* name = &entry.first;
        for (;;) {
            const auto found = scripts.find(*name);
            // A next script that is not in the map ends the chain and counts as no cycle.
            if (found == scripts.end()) break;
            const InstructionScript* script = &found->second;
            const auto mark = marks.find(script);
            if (mark != marks.end()) {
                // The name returned is where the walk closed on itself, not where it began: for a
                // to b to c to b it is b.
                if (mark->second == Mark::kOnPath) return found->first;
                break;
            }
            marks.emplace(script, Mark::kOnPath);
            path.push_back(script);
            if (script->nextScript.empty()) break;
            name = &script->nextScript;
        }
        // Without this step two scripts sharing a next one would look like a cycle: with a to c
        // and b to c, the walk from b would find c still marked as on the path.
        for (const InstructionScript* script : path) marks[script] = Mark::kCleared;
    }
    return {};
}
