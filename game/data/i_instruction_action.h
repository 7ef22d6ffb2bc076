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

// The steps reach the overlays through `InstructionSystem::overlays` and the screens through its
// hooks. A mask lets only touches on its target through, and none while its target is not
// there: a step without a time-out must point at something the screen shows.

class CallFunctionAction : public i_instruction_action {
public:
    // Calls the function into the game with its parameter.
    void start() override;
    // "start_combat_test", "close_combat_test" and "pass" hold every touch while current.
    bool filterTouch(const CCPoint& location) override;
    std::string function;
    std::string param;
};

// Moves the camera to a UI node or a unit, at once or over its time.
class CenterSceneAction : public i_instruction_action {
public:
    void start() override;
    bool filterTouch(const CCPoint&) override { return false; }
    std::string uiName;
    float time = 0;
    int32_t id = -1;
    std::string idType;
};

// Plays a layout's first timeline in turn at its points, over the running scene, until a later
// step with the same file (in any letter case) and play 0 removes it.
class AnimAction : public i_instruction_action {
public:
    // The z-order of the animation over everything.
    static constexpr int kAnimZ = 1000000;
    // The tag of the file's node: a multiply-and-XOR hash of its upper-cased bytes.
    static int32_t fileTag(const std::string& file);
    void start() override;
    bool filterTouch(const CCPoint&) override { return false; }
    std::string file;
    std::vector<CCPoint> points;
    bool play = true;
    bool isScenePos = false;
};

class SetUIVisibleAction : public i_instruction_action {
public:
    void start() override;
    bool filterTouch(const CCPoint&) override { return false; }
    std::string target;
    bool visible = false;
};

// Shows a text in a bubble; with stop the guide waits for a tap, with disableFilter every
// touch-began passes meanwhile. With an action text only the big bubble's button is touchable.
class AsideAction : public i_instruction_action {
public:
    void start() override;
    bool filterTouch(const CCPoint& location) override;
    std::string text;
    std::string action;  // not empty: the big bubble with its button
    bool stop = false;
    bool disableFilter = false;
};

// Shows or hides the dialogue in one of its layouts, mirrored or not.
class SpokesmanAction : public i_instruction_action {
public:
    void start() override;
    bool filterTouch(const CCPoint&) override { return false; }
    bool visible = false;
    bool flip = false;
    int32_t sprite = 0;
};

// Points at a unit on the map and lets only touches on it through (none for a negative id).
class UnitMask : public i_instruction_action {
public:
    // Where the pointer stands while the unit is not found.
    static constexpr float kNowhere = -999999;
    // The world point at the arrow point's place over the unit's footprint; (kNowhere, kNowhere)
    // without the unit.
    CCPoint unitArrowPoint() const;
    void start() override;
    void update() override;
    bool filterTouch(const CCPoint& location) override;
    int32_t targetId = -1;
    std::string idType;
    float arrowAngle = 0;
    CCPoint arrowPoint;
};

// Points at a soldier head of the training panel and lets only touches on it through, until a
// soldier's information popup shows.
class TrainingMask : public i_instruction_action {
public:
    void start() override;
    void update() override;
    bool filterTouch(const CCPoint& location) override;
    int32_t index = 0;
    int32_t maxSoldier = 1;
    std::string uiName;  // "jzdl-<index>"
    CCPoint arrowPoint;
    float arrowAngle = 0;
};

// Points at a UI node, following it as it moves, and lets only touches on it through.
class UIMask : public i_instruction_action {
public:
    void start() override;
    void update() override;
    bool filterTouch(const CCPoint& location) override;
    std::string target;
    float arrowAngle = 0;
    CCPoint arrowPoint;
    bool darkLayer = true;
    int32_t arrowType = 0;
};
