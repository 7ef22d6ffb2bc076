#pragma once
#include <cstdint>
#include <string>

// The guide's conditions: whether a script waits, is skipped or ends the guide, and which way
// an action jumps. A rule's value is its check, inverted when negate is set. The kinds are
// built by parseInstructionRule from a script file's rule texts.
class i_continue_rule {
public:
    virtual ~i_continue_rule() = default;
    // Called when the action that owns the rule is entered.
    virtual void start() {}
    virtual bool check() const = 0;
    bool value() const { return check() != negate; }

    int32_t jump = 1;  // the steps its action moves when it holds; at least 1
    bool negate = false;
};

// Whether the node the UI locator gives for the name is shown (in the running scene, visible
// with every ancestor), compared with expectVisible; a name without a node counts as hidden.
class UIContinueRule : public i_continue_rule {
public:
    bool check() const override;
    std::string uiName;
    bool expectVisible = true;
};

// Whether the current scene view's world has a unit of the side of the type (any for a negative
// type; a building only once built).
class UnitExistRule : public i_continue_rule {
public:
    bool check() const override;
    int32_t typeId = -1;
    int32_t side = 2;
};

// Whether the village's selected unit is the one the id and id type name.
class UnitSelectRule : public i_continue_rule {
public:
    bool check() const override;
    int32_t id = -1;
    std::string idType;
};

// Whether the village's map has a building of the kind on the side within the levels, an
// upgrade counting one level more unless ignoreUpgrade is set.
class building_exist_rule : public i_continue_rule {
public:
    bool check() const override;
    int32_t kind = -1;
    int32_t minLevel = 1;
    int32_t maxLevel = INT32_MAX;
    int32_t side = 2;
    bool ignoreUpgrade = false;
};

// An instance's progress by mode: "opened", "passed", "enabled", "star" (at least number),
// "has_life" (battles left); any other mode holds.
class instance_state_rule : public i_continue_rule {
public:
    bool check() const override;
    int32_t instanceId = -1;
    int32_t number = 0;
    std::string mode;
};

// A hero by mode: "hasAny" any hero owned; otherwise the hero must be owned and: "exist",
// "star" and "level" (at least number), "carry" (taken into battle), "defence" (defending);
// any other mode holds.
class hero_rule : public i_continue_rule {
public:
    bool check() const override;
    int32_t heroId = -1;
    int32_t number = 0;
    std::string mode;
};

// Whether any of the mask's bits is set in the player's guide flags.
class instro_id_rule : public i_continue_rule {
public:
    bool check() const override;
    int32_t mask = 0;
};

// Whether the achievement has reached the step; false (logged) for an id without a record.
class achievement_rule : public i_continue_rule {
public:
    bool check() const override;
    int32_t achievementId = -1;
    int32_t step = 1;
};

// Never holds: its fields are read from the file and nothing else.
class training_rule : public i_continue_rule {
public:
    bool check() const override { return false; }
    int32_t number = 1;
    bool flag = false;
};

// Holds once the seconds have passed since the rule was made or its action last entered, on
// the guide's clock (the frames' delta times, so a test that steps frames steps it).
class TimeRule : public i_continue_rule {
public:
    TimeRule();
    void start() override;
    bool check() const override;
    float seconds = 1.0f;
    double startTime = 0;
};

// Whether the lucky draw is still to come: a channel other than 0 and 19 with the draw not yet
// confirmed in this run, compared with expected.
class GoodLuckRule : public i_continue_rule {
public:
    bool check() const override;
    bool expected = true;
};
