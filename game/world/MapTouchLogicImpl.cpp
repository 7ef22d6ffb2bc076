/*
 * Turns finger downs, moves, ups and frame ticks into click, drag, pinch and fast-click signals.
 * Each reaction first checks the tracked fingers, then updates them on the machine and either
 * changes state or discards the event. A press begins in StateHold and leaves it by moving, by a
 * second finger, by lasting or by lifting; a pinch ends as a drag of the finger that stays. The
 * fingers and start point live on the machine because a state object, with its timer, is destroyed
 * at every transition.
 */
#include "game/world/MapTouchLogicImpl.h"

#include <cmath>

#include <boost/statechart/transition.hpp>

#include "engine/CCTouch.h"

namespace sc = boost::statechart;

bool MapTouchLogicImpl::touchDown(CCTouch* touch) {
    // The reference form of state_cast throws std::bad_cast when no state is active, so the
    // machine must be initiated and not yet terminated.
    if (!state_cast<const IState&>().acceptsNewTouch()) return false;
    process_event(EvTouchDown(touch));
    return true;
}

MapTouchLogicImpl* createMapTouchLogic() {
    auto* logic = new MapTouchLogicImpl();
    logic->initiate();
    return logic;
}

void destroyMapTouchLogic(MapTouchLogicImpl* logic) {
    if (!logic) return;
    logic->drag.disconnect_all_slots();
    logic->pinch.disconnect_all_slots();
    logic->click.disconnect_all_slots();
    logic->fastClickMode.disconnect_all_slots();
    logic->terminate();
    delete logic;
}

// Events of fingers the machine does not track, and downs beyond two fingers, are discarded:
// the machine stays as it is.

sc::result StateIdle::react(const EvTouchDown& event) {
    MapTouchLogicImpl& machine = context<MapTouchLogicImpl>();
    if (machine.touch1 || machine.touch2) return discard_event();
    machine.touch1 = event.touch;
    machine.startPoint = event.touch->getLocation();
    return transit<StateHold>();
}

sc::result StateHold::react(const EvTouchDown& event) {
    MapTouchLogicImpl& machine = context<MapTouchLogicImpl>();
    if (!machine.touch1 || machine.touch2) return discard_event();
    machine.touch2 = event.touch;
    return transit<StateScale>();
}

sc::result StateHold::react(const EvTouchUp& event) {
    MapTouchLogicImpl& machine = context<MapTouchLogicImpl>();
    if (event.touch != machine.touch1 || machine.touch2) return discard_event();
    // Listeners run inside this call, while touch1 is still set and StateHold is still active.
    machine.click(machine.touch1);
    machine.touch1 = nullptr;
    return transit<StateIdle>();
}

sc::result StateHold::react(const EvTouchMove& event) {
    MapTouchLogicImpl& machine = context<MapTouchLogicImpl>();
    if (event.touch != machine.touch1 || machine.touch2) return discard_event();
    // With a slop of 20, a finger from (100, 100) still holds at (120, 80) and drags at (121,
    // 100). The move that crosses the bound changes the state without a drag signal; the next move
    // sends the first one.
    const CCPoint location = event.touch->getLocation();
    // The square's bounds still count as inside.
    if (std::fabs(location.x - machine.startPoint.x) > machine.slop ||
        std::fabs(location.y - machine.startPoint.y) > machine.slop)
        return transit<StateDrag>();
    return discard_event();
}

sc::result StateHold::react(const EvUpdate& event) {
    MapTouchLogicImpl& machine = context<MapTouchLogicImpl>();
    if (!machine.touch1 || machine.touch2) return discard_event();
    timer += event.dt;
    if (!(timer > machine.holdTime)) return discard_event();
    // The first click of a long press comes here. StateFastClick starts with a new timer, so the
    // second follows one repeat interval later, and lifting the finger adds none.
    machine.click(machine.touch1);
    return transit<StateFastClick>();
}

sc::result StateDrag::react(const EvTouchUp& event) {
    MapTouchLogicImpl& machine = context<MapTouchLogicImpl>();
    if (event.touch != machine.touch1 || machine.touch2) return discard_event();
    machine.touch1 = nullptr;
    return transit<StateIdle>();
}

sc::result StateDrag::react(const EvTouchMove& event) {
    MapTouchLogicImpl& machine = context<MapTouchLogicImpl>();
    if (event.touch != machine.touch1 || machine.touch2) return discard_event();
    machine.drag(machine.touch1);
    return discard_event();
}

sc::result StateScale::react(const EvTouchUp& event) {
    MapTouchLogicImpl& machine = context<MapTouchLogicImpl>();
    if (!machine.touch1 || !machine.touch2) return discard_event();
    // When the first finger lifts, the second takes its place, so that a lone finger is found in
    // touch1, where StateDrag looks for it.
    if (event.touch == machine.touch1)
        machine.touch1 = machine.touch2;
    else if (event.touch != machine.touch2)
        return discard_event();
    machine.touch2 = nullptr;
    return transit<StateDrag>();
}

sc::result StateScale::react(const EvTouchMove& event) {
    MapTouchLogicImpl& machine = context<MapTouchLogicImpl>();
    if (!machine.touch1 || !machine.touch2) return discard_event();
    // When both fingers move in one frame, touch 1 has moved first and already pinched.
    const bool pinches =
        event.touch == machine.touch1 ||
        (event.touch == machine.touch2 && machine.touch1->getDelta().equals(CCPoint(0, 0)));
    if (pinches) machine.pinch(machine.touch1, machine.touch2);
    return discard_event();
}

// The state derives from sc::state, not simple_state, because only the former can reach the
// machine from its constructor.
StateFastClick::StateFastClick(my_context context) : my_base(context) {
    outermost_context().fastClickMode(true);
}

void StateFastClick::exit() {
    outermost_context().fastClickMode(false);
}

sc::result StateFastClick::react(const EvTouchUp& event) {
    MapTouchLogicImpl& machine = context<MapTouchLogicImpl>();
    if (event.touch != machine.touch1 || machine.touch2) return discard_event();
    machine.touch1 = nullptr;
    return transit<StateIdle>();
}

sc::result StateFastClick::react(const EvUpdate& event) {
    MapTouchLogicImpl& machine = context<MapTouchLogicImpl>();
    if (!machine.touch1 || machine.touch2) return discard_event();
    timer += event.dt;
    // The timer restarts at 0 instead of keeping the excess, so one long frame gives one click:
    // 0.5 seconds at an interval of 0.2 does not give two.
    if (machine.repeatInterval > 0 && timer >= machine.repeatInterval) {
        timer = 0;
        machine.click(machine.touch1);
    }
    return discard_event();
}
