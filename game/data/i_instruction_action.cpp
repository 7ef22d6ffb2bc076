/*
 * Carries out the steps of a guide script: start does a step's effect once, update re-aims a
 * mask's pointer, and filterTouch decides whether a touch is held (true) or goes on to the game
 * (false). The steps keep no node or unit between calls. They look targets up again by name or id
 * through the InstructionSystem, so a target that appears late or is replaced is picked up. The
 * screens are reached through hooks that may be unset, which is why each is tested before it is
 * called. enter must run before jump is asked, because it starts the rules that jump reads.
 */
#include "game/data/i_instruction_action.h"

#include <cctype>
#include <cstdlib>

#include "engine/CCActionInterval.h"
#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "game/data/InstructionSystem.h"
#include "game/data/PlayCCBAnimAtPosAction.h"
#include "game/data/PlayerState.h"
#include "game/data/guideGeometry.h"
#include "game/data/toInt32.h"
#include "game/foundation/splitString.h"
#include "game/sim/cc_unit.h"

namespace {

// The unit type, count and place of the combat test without a parameter.
constexpr int32_t kCombatTestUnit = 30001;
constexpr int32_t kCombatTestCount = 1;
// The hash of the anim tag.
constexpr uint32_t kTagPrime = 16777619u;
// The rotation of the star-upgrade pointers, pointing left at the card's right edge.
constexpr float kStarPointerAngle = 180;

InstructionSystem* runner() {
    return InstructionSystem::instance();
}

const InstructionSystem::Screens& instruction_action_screens() {
    return runner()->screens();
}

GuideOverlays& overlays() {
    return runner()->overlays();
}

// The piece at the index as a number; absent pieces are 0.
float pieceNumber(const std::vector<std::string>& pieces, size_t index) {
    // A piece that does not begin with a number also reads as 0, which is what atof answers for
    // it.
    return index < pieces.size() ? static_cast<float>(std::atof(pieces[index].c_str())) : 0;
}

// An empty piece takes the absent value too, whereas pieceNumber reads it as 0.
int32_t pieceInt(const std::vector<std::string>& pieces, size_t index, int32_t absent) {
    return index < pieces.size() && !pieces[index].empty() ? toInt32(pieces[index].c_str())
                                                           : absent;
}

// A UI pointer parameter: "ui@<name>@<angle>@<x>@<y>". False for another form or without a name.
struct UIPointer {
    std::string name;
    float angle = 0;
    CCPoint relative;
};
bool readUIPointer(const std::vector<std::string>& pieces, UIPointer& pointer) {
    if (pieces.size() < 2 || pieces[0] != "ui" || pieces[1].empty()) return false;
    pointer.name = pieces[1];
    pointer.angle = pieceNumber(pieces, 2);
    pointer.relative = CCPoint(pieceNumber(pieces, 3), pieceNumber(pieces, 4));
    return true;
}

// 1 when the location lies in the named node's rectangle, 0 when not, -1 without the node.
int touchInNode(const std::string& uiName, const CCPoint& location) {
    CCNode* node = runner()->uiNode(uiName);
    // A missing node has its own answer so that holdOutsideNode can log it; a plain miss is held
    // without a log line.
    if (!node) return -1;
    return guide::nodeWorldRect(node).containsPoint(location) ? 1 : 0;
}

// A mask's rule on touches: only touches on the target pass. While the target is not there
// (a popup still opening, a list not yet filled) nothing does, so that the player cannot leave
// the step the guide waits in (logged).
bool holdOutsideNode(const std::string& uiName, const CCPoint& location) {
    const int inside = touchInNode(uiName, location);
    if (inside < 0) {
        CCLog("InstructionSystem: no node for \"%s\"; the touch is held", uiName.c_str());
        return true;
    }
    // Only 0 and 1 are left here: 0 holds the touch, 1 lets it pass.
    return inside == 0;
}

cc_engine::cc_unit* findGuideUnit(int32_t id, const std::string& idType) {
    // An unset hook and a unit that is not found both answer null, so callers need a single test.
    return instruction_action_screens().findGuideUnit
               ? instruction_action_screens().findGuideUnit(id, idType)
               : nullptr;
}

void starUpgradePointers() {
    // Adds one extra arrow for each point and removes none from an earlier call; "hide_arrow"
    // clears them.
    if (!instruction_action_screens().starUpgradePoints) return;
    for (const CCPoint& point : instruction_action_screens().starUpgradePoints())
        overlays().showExtraArrow(point, kStarPointerAngle);
}

// The mask and the dark layer go off before the hook is tested, so they go off even when no screen
// can start the test. Missing pieces take their defaults: "30002@5" starts with 30002, 5, 0, 0 and
// an empty parameter with 30001, 1, 0, 0.
void startCombatTest(const std::string& param) {
    overlays().showMask(false, CCPoint(0, 0), GuideOverlays::kPointer0);
    overlays().showDarkLayer(false);
    if (!instruction_action_screens().startCombatTest) return;
    const std::vector<std::string> pieces = splitString(param, '@');
    instruction_action_screens().startCombatTest(pieceInt(pieces, 0, kCombatTestUnit),
                                                 pieceInt(pieces, 1, kCombatTestCount),
                                                 pieceInt(pieces, 2, 0), pieceInt(pieces, 3, 0));
}

}  // namespace

int32_t i_instruction_action::jump() const {
    // The order of the rules matters, since the search ends at the first one that holds: with
    // jumps 2 and 5 both holding, the answer is 2. A holding rule whose jump is 0 ends the search
    // as well, and the guide stays.
    if (rules.empty()) return 1;
    for (const auto& rule : rules)
        if (rule->value()) return rule->jump;
    return 0;
}

// The default holds every touch, so a step that should let the player act has to override it.
bool i_instruction_action::filterTouch(const CCPoint&) {
    return true;
}

void i_instruction_action::enter() {
    // The rules start first, so whatever the action sets off finds them already started.
    for (const auto& rule : rules) rule->start();
    start();
}

// ---- call
// ----------------------------------------------------------------------------------------

void CallFunctionAction::start() {
    // The name must match a branch exactly, including letter case; an unknown one does nothing.
    // The split pieces serve the two arrow functions, while the other branches hand on or convert
    // the whole parameter.
    const std::vector<std::string> pieces = splitString(param, '@');
    if (function == "show_change_name_dlg") {
        if (instruction_action_screens().openChangeName)
            instruction_action_screens().openChangeName();
    } else if (function == "filter_move_event") {
        // Zero lifts the block and any other number sets it. It is set on the runner, not on this
        // step.
        runner()->setBlockMoveTouches(toInt32(param.c_str()) != 0);
    } else if (function == "hide_arrow") {
        // The mask's pointer and the extra arrows are separate, so each needs its own call to
        // disappear.
        overlays().showMask(false, CCPoint(0, 0), GuideOverlays::kPointer0);
        overlays().clearExtraArrows();
    } else if (function == "add_intro_flag") {
        PlayerState* state = PlayerState::instance();
        // The new bits are added to those already set, so no earlier flag is lost: flags 5 with
        // parameter 2 send 7. Only the low eight bits are sent, so a parameter of 256 adds
        // nothing.
        state->sendGuideFlags(static_cast<uint8_t>(state->guideFlags() |
                                                   static_cast<uint32_t>(toInt32(param.c_str()))));
    } else if (function == "start_combat_test") {
        startCombatTest(param);
    } else if (function == "close_combat_test") {
        // Brings back the dark layer that startCombatTest took away, even without the hook. The
        // mask it also hid stays hidden.
        overlays().showDarkLayer(true);
        if (instruction_action_screens().closeCombatTest)
            instruction_action_screens().closeCombatTest();
    } else if (function == "show_ex_arrow") {
        // The arrow is placed where the node stands at this moment. This class has no update, so
        // the arrow does not follow a node that moves later.
        UIPointer pointer;
        if (readUIPointer(pieces, pointer))
            overlays().showExtraArrow(
                guide::nodeWorldPoint(runner()->uiNode(pointer.name), pointer.relative),
                pointer.angle);
    } else if (function == "show_arrow") {
        UIPointer pointer;
        if (readUIPointer(pieces, pointer)) {
            overlays().showMask(
                true, guide::nodeWorldPoint(runner()->uiNode(pointer.name), pointer.relative),
                GuideOverlays::kPointer0);
            overlays().setPointerRotation(pointer.angle);
        } else if (!pieces.empty() && pieces[0] == "upgrade-star-all-can") {
            // This parameter names no node: the places come from the starUpgradePoints hook, and
            // there may be several or none.
            starUpgradePointers();
        }
    } else if (function == "enter_chapter") {
        if (instruction_action_screens().enterChapter)
            instruction_action_screens().enterChapter(toInt32(param.c_str()));
    } else if (function == "center_achievement") {
        if (instruction_action_screens().centerAchievement)
            instruction_action_screens().centerAchievement(toInt32(param.c_str()));
    }
}

bool CallFunctionAction::filterTouch(const CCPoint&) {
    // The remaining functions let touches through. "pass" has no branch in start, so holding
    // touches is all that it does.
    return function == "start_combat_test" || function == "close_combat_test" || function == "pass";
}

// ---- center_scene
// --------------------------------------------------------------------------------

void CenterSceneAction::start() {
    // Both hooks are required whatever the target, though only the unit branch converts a map
    // cell.
    if (!instruction_action_screens().scrollScene || !instruction_action_screens().mapToWorld)
        return;
    CCPoint centre;
    // A UI name takes precedence; the id is looked at only when the name is empty.
    if (!uiName.empty()) {
        const CCRect rect = guide::nodeWorldRect(runner()->uiNode(uiName));
        // An all-zero rectangle is taken as a missing node. Going on would centre the camera on
        // the world's origin.
        if (rect.equals(CCRect(0, 0, 0, 0))) return;
        centre = CCPoint(rect.getMidX(), rect.getMidY());
    } else {
        cc_engine::cc_unit* unit = findGuideUnit(id, idType);
        if (!unit) return;
        const cc_engine::cc_point<int32_t> cell = unit->position();
        // The hook fills centre and answers whether it could; on false the camera stays where it
        // is.
        if (!instruction_action_screens().mapToWorld(
                CCPoint(static_cast<float>(cell.x), static_cast<float>(cell.y)), centre))
            return;
    }
    // The scroll is the distance from the target to the middle of the view, not a destination. In
    // a 960 by 640 view a target at (700, 200) gives (-220, 120).
    const CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    instruction_action_screens().scrollScene(visible.width / 2 - centre.x,
                                             visible.height / 2 - centre.y, time);
}

// ---- anim
// ----------------------------------------------------------------------------------------

int32_t AnimAction::fileTag(const std::string& file) {
    // Unsigned arithmetic makes the overflow of the multiplication wrap in a defined way, and
    // reading unsigned bytes keeps toupper from getting a negative value. The start is 0, so "a"
    // and "A" both give 65 and an empty name gives 0.
    uint32_t h = 0;
    for (unsigned char byte : file) h = (h * kTagPrime) ^ static_cast<uint32_t>(std::toupper(byte));
    return static_cast<int32_t>(h);
}

void AnimAction::start() {
    // Without a director or a running scene there is nothing to attach the animation to, and the
    // step does nothing.
    if (!CCDirector::directorExists()) return;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene) return;
    // The tag is the only link between the step that plays a file and the later one that removes
    // it, so both must compute it from the same name.
    const int32_t tag = fileTag(file);
    if (!play) {
        // Only the running scene is searched, and one child is removed per call, so a file played
        // twice needs two removals. The cleanup flag also stops the node's endless action.
        scene->removeChildByTag(tag, true);
        return;
    }
    auto* reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
    // Balances the new above while keeping the reader alive for the rest of this method, which
    // still asks it for the animation manager.
    reader->autorelease();
    CCNode* node = reader->readNodeGraphFromFile(file.c_str());
    if (!node) {
        CCLog("AnimAction: %s cannot be read", file.c_str());
        return;
    }
    node->setTag(tag);
    scene->addChild(node, kAnimZ);
    CCArray* steps = CCArray::create();
    for (const CCPoint& point : points) {
        CCPoint position = point;
        // Scene positions are map cells, so their fraction is cut off before the conversion:
        // (12.7, 5.2) is cell (12, 5). If the hook is unset or fails, the point is used
        // unconverted.
        if (isScenePos && instruction_action_screens().mapToWorld) {
            CCPoint world;
            const CCPoint cell(static_cast<float>(static_cast<int32_t>(point.x)),
                               static_cast<float>(static_cast<int32_t>(point.y)));
            if (instruction_action_screens().mapToWorld(cell, world)) position = world;
        }
        // The steps share the node's one animation manager, which is why they are chained in a
        // sequence and not run side by side.
        steps->addObject(PlayCCBAnimAtPosAction::create(position, reader->getAnimationManager()));
    }
    // Without points there is no sequence to repeat, and the node stays in the scene with no
    // action from here. The cast is needed because CCRepeatForever takes an interval action.
    if (steps->count() > 0)
        node->runAction(CCRepeatForever::create(
            static_cast<CCActionInterval*>(CCSequence::createWithArray(steps))));
}

// ---- set_ui_visible, aside, spokesman
// ------------------------------------------------------------

void SetUIVisibleAction::start() {
    // A missing node is passed over. The change outlasts the step, as nothing here restores the
    // earlier visibility.
    if (CCNode* node = runner()->uiNode(target)) node->setVisible(visible);
}

void AsideAction::start() {
    runner()->showAside(text, action);
    // The wait is only ever switched on here, whereas the touch filter is written each time: a
    // later aside without disableFilter turns filtering on again.
    if (stop) runner()->setWaitingForTap(true);
    runner()->setTouchFilterOff(disableFilter);
}

bool AsideAction::filterTouch(const CCPoint& location) {
    // Without an action text there is no button to guard, so touches pass. With one, they are held
    // even while the button's node is missing.
    if (action.empty()) return false;
    return holdOutsideNode("bubble_ok", location);
}

void SpokesmanAction::start() {
    // The overlay is brought up before its visibility is set, and the layout and mirroring are
    // applied to a hidden dialogue as well.
    overlays().showOverlay(GuideOverlays::kDialogue);
    overlays().setOverlayVisible(GuideOverlays::kDialogue, visible);
    overlays().setDialogLayout(sprite);
    overlays().setDialogFlip(flip);
}

// ---- unit_mask
// -----------------------------------------------------------------------------------

CCPoint UnitMask::unitArrowPoint() const {
    const CCPoint nowhere(kNowhere, kNowhere);
    cc_engine::cc_unit* unit = findGuideUnit(targetId, idType);
    if (!unit || !instruction_action_screens().mapToWorld) return nowhere;
    const cc_engine::cc_point<int32_t> cell = unit->position();
    // The arrow point is a fraction of the footprint with 0.5 as its middle, and the offset is cut
    // towards zero to whole cells. For size 3 at cell (10, 20), arrow point (1, 0.5) gives offsets
    // 1.5 and 0, hence cell (11, 20).
    const float size = static_cast<float>(unit->info().size);
    const CCPoint place(
        static_cast<float>(cell.x + static_cast<int32_t>((arrowPoint.x - 0.5f) * size)),
        static_cast<float>(cell.y + static_cast<int32_t>((arrowPoint.y - 0.5f) * size)));
    CCPoint world;
    return instruction_action_screens().mapToWorld(place, world) ? world : nowhere;
}

void UnitMask::start() {
    overlays().setPointerRotation(arrowAngle);
    overlays().showMask(true, targetId < 0 ? CCPoint(0, 0) : unitArrowPoint(),
                        GuideOverlays::kPointer0);
    overlays().showDarkLayer(false);
}

void UnitMask::update() {
    // Looking the unit up again each time makes the pointer follow it, drops the pointer at
    // kNowhere when the unit is gone, and brings it back when the unit is found again.
    overlays().setPointersPosition(unitArrowPoint());
}

bool UnitMask::filterTouch(const CCPoint& location) {
    if (targetId < 0) return false;
    cc_engine::cc_unit* target = findGuideUnit(targetId, idType);
    if (!target) {
        CCLog("UnitMask: no unit %d of %s; the touch is held", targetId, idType.c_str());
        return true;
    }
    // Units are compared by identity. Bare ground or an unset hook gives null, which cannot equal
    // the target found above, so the touch is held.
    cc_engine::cc_unit* touched = instruction_action_screens().unitAtPoint
                                      ? instruction_action_screens().unitAtPoint(location)
                                      : nullptr;
    return touched != target;
}

// ---- jzdl_mask
// -----------------------------------------------------------------------------------

namespace {

bool soldierInfoShown() {
    // An unset hook counts as no popup, which leaves the mask in force.
    return instruction_action_screens().soldierInfoShown &&
           instruction_action_screens().soldierInfoShown();
}

}  // namespace

void TrainingMask::start() {
    overlays().setPointersPosition(arrowPoint);
    overlays().setPointerRotation(arrowAngle);
    // The mask is not put up here. That is left to update, which also works out the pointer's
    // place from the node.
    overlays().showDarkLayer(true);
}

void TrainingMask::update() {
    const CCPoint point = guide::nodeWorldPoint(runner()->uiNode(uiName), arrowPoint);
    // The mask gives way while the popup is open. The return matters: the lines below would put it
    // straight back.
    if (soldierInfoShown()) {
        overlays().showMask(false, point, GuideOverlays::kPointer0);
        return;
    }
    // Shown only when the arrow is down, at the first update or after the popup has closed;
    // otherwise moving the pointer is enough.
    if (!overlays().isArrowShown()) overlays().showMask(true, point, GuideOverlays::kPointer0);
    overlays().setPointersPosition(point);
}

bool TrainingMask::filterTouch(const CCPoint& location) {
    // Matches update: while the mask is down touches pass, so the popup can be used and closed.
    if (soldierInfoShown()) return false;
    return holdOutsideNode(uiName, location);
}

// ---- ui_mask
// -------------------------------------------------------------------------------------

void UIMask::start() {
    overlays().setPointerRotation(arrowAngle);
    // The target need not be there yet, since update repeats the lookup and moves the pointer once
    // the node appears.
    overlays().showMask(true, guide::nodeWorldPoint(runner()->uiNode(target), arrowPoint),
                        arrowType);
    overlays().showDarkLayer(darkLayer);
}

void UIMask::update() {
    overlays().setPointersPosition(guide::nodeWorldPoint(runner()->uiNode(target), arrowPoint));
}

bool UIMask::filterTouch(const CCPoint& location) {
    // Uses the same name that update aims at, so the pointer and the touchable area belong to one
    // node.
    return holdOutsideNode(target, location);
}
