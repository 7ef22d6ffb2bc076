#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CCGeometry.h"
#include "game/data/i_continue_rule.h"

// A step of a guide script. The runtime enters the current action, asks it each frame how far
// to jump, updates it while it stays, and asks it whether a touch may pass. Owns its jump
// rules, in file order.
class i_instruction_action {
public:
    virtual ~i_instruction_action() = default;
    virtual void start() {}
    virtual void update() {}
    // 1 without rules; else the jump of the first rule that holds; 0 (stay) when none does.
    virtual int32_t jump() const;
    // True keeps the touch at the GL location from the game.
    virtual bool filterTouch(const CCPoint& location);
    // Starts each rule in order, then the action itself.
    void enter();

    std::vector<std::unique_ptr<i_continue_rule>> rules;
};

// The pointing, dimming, dialogue, animation and camera steps come with the guide's overlays
// and UI locator; until then they show nothing and let every touch through.

class CallFunctionAction : public i_instruction_action {
public:
    // "filter_move_event" switches the blocking of moves, "add_intro_flag" adds the parameter's
    // bits to the guide flags, "pass" does nothing; the other functions do nothing yet.
    void start() override;
    // "pass" holds every touch while it is current.
    bool filterTouch(const CCPoint& location) override;
    std::string function;
    std::string param;
};

class CenterSceneAction : public i_instruction_action {
public:
    bool filterTouch(const CCPoint&) override { return false; }
    std::string uiName;
    float time = 0;
    int32_t id = -1;
    std::string idType;
};

class AnimAction : public i_instruction_action {
public:
    bool filterTouch(const CCPoint&) override { return false; }
    std::string file;
    std::vector<CCPoint> points;
    bool play = true;
    bool isScenePos = false;
};

class SetUIVisibleAction : public i_instruction_action {
public:
    bool filterTouch(const CCPoint&) override { return false; }
    std::string target;
    bool visible = false;
};

// Shows a text in a bubble; with stop the guide waits for a tap, with disableFilter every
// touch-began passes meanwhile.
class AsideAction : public i_instruction_action {
public:
    void start() override;
    bool filterTouch(const CCPoint&) override { return false; }
    std::string text;
    std::string action;  // not empty: the big bubble with its button
    bool stop = false;
    bool disableFilter = false;
};

class SpokesmanAction : public i_instruction_action {
public:
    bool filterTouch(const CCPoint&) override { return false; }
    bool visible = false;
    bool flip = false;
    int32_t sprite = 0;
};

class UnitMask : public i_instruction_action {
public:
    bool filterTouch(const CCPoint&) override { return false; }
    int32_t targetId = -1;
    std::string idType;
    float arrowAngle = 0;
    CCPoint arrowPoint;
};

class TrainingMask : public i_instruction_action {
public:
    bool filterTouch(const CCPoint&) override { return false; }
    int32_t index = 0;
    int32_t maxSoldier = 1;
    std::string uiName;  // "jzdl-<index>"
    CCPoint arrowPoint;
    float arrowAngle = 0;
};

class UIMask : public i_instruction_action {
public:
    bool filterTouch(const CCPoint&) override { return false; }
    std::string target;
    float arrowAngle = 0;
    CCPoint arrowPoint;
    bool darkLayer = true;
    int32_t arrowType = 0;
};
