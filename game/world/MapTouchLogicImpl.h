#pragma once
#include <boost/mpl/list.hpp>
#include <boost/signals2/signal.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/simple_state.hpp>
#include <boost/statechart/state.hpp>
#include <boost/statechart/state_machine.hpp>

#include "engine/core/CCGeometry.h"

class CCTouch;

// The map's touch gestures as a state machine: a click (a tap, or a press held still), a drag
// (one finger moving), a pinch (two fingers) and fast-click mode (a press held still long
// enough repeats clicks). The owner offers each new finger through touchDown, posts the moves
// and ups (a cancel counts as an up) of the fingers it offered, and, where repeated clicks are
// wanted, one EvUpdate per frame; it listens to the four signals, which fire synchronously from
// within the event processing. The touches are the touch dispatcher's; the machine keeps bare
// pointers to the ones it tracks, valid while they are down. Main thread only.

struct EvTouchDown : boost::statechart::event<EvTouchDown> {
    explicit EvTouchDown(CCTouch* t) : touch(t) {}
    CCTouch* touch;
};
struct EvTouchUp : boost::statechart::event<EvTouchUp> {
    explicit EvTouchUp(CCTouch* t) : touch(t) {}
    CCTouch* touch;
};
struct EvTouchMove : boost::statechart::event<EvTouchMove> {
    explicit EvTouchMove(CCTouch* t) : touch(t) {}
    CCTouch* touch;
};
struct EvUpdate : boost::statechart::event<EvUpdate> {
    explicit EvUpdate(float seconds) : dt(seconds) {}
    float dt;  // seconds since the last frame
};

// What every state answers besides its statechart base.
class IState {
public:
    virtual ~IState() = default;
    // Whether a further finger may join now.
    virtual bool acceptsNewTouch() const = 0;
};

struct StateIdle;

class MapTouchLogicImpl : public boost::statechart::state_machine<MapTouchLogicImpl, StateIdle> {
public:
    ~MapTouchLogicImpl() override = default;

    // Processes EvTouchDown and answers true when the active state accepts a new finger;
    // otherwise answers false and leaves the machine as it is.
    bool touchDown(CCTouch* touch);

    CCTouch* touch1 = nullptr;  // the first finger tracked
    CCTouch* touch2 = nullptr;  // the second finger, only while pinching
    CCPoint startPoint;         // where touch 1 went down, GL coordinates
    // Half the side of the square around the start point inside which a held finger is still a
    // tap, in points.
    float slop = 20.0f;
    // Seconds a finger must stay inside the square before the press becomes fast-click mode.
    float holdTime = 0.2f;
    // Seconds between clicks in fast-click mode; 0 or less repeats nothing.
    float repeatInterval = 0.2f;

    boost::signals2::signal<void(CCTouch*)> drag;
    boost::signals2::signal<void(CCTouch*, CCTouch*)> pinch;  // touch 1 first
    boost::signals2::signal<void(CCTouch*)> click;
    boost::signals2::signal<void(bool)> fastClickMode;
};

// A new machine, initiated (in StateIdle); the caller owns it until destroyMapTouchLogic.
MapTouchLogicImpl* createMapTouchLogic();
// Disconnects every listener, terminates the machine (so a fast-click mode left running ends
// unheard) and deletes it. Nothing for null.
void destroyMapTouchLogic(MapTouchLogicImpl* logic);

// No finger tracked.
struct StateIdle : boost::statechart::simple_state<StateIdle, MapTouchLogicImpl>, IState {
    using reactions = boost::statechart::custom_reaction<EvTouchDown>;
    bool acceptsNewTouch() const override { return true; }
    boost::statechart::result react(const EvTouchDown& event);
};

// One finger down, still inside its square.
struct StateHold : boost::statechart::simple_state<StateHold, MapTouchLogicImpl>, IState {
    using reactions = boost::mpl::list<boost::statechart::custom_reaction<EvTouchDown>,
                                       boost::statechart::custom_reaction<EvTouchUp>,
                                       boost::statechart::custom_reaction<EvTouchMove>,
                                       boost::statechart::custom_reaction<EvUpdate>>;
    bool acceptsNewTouch() const override { return true; }
    boost::statechart::result react(const EvTouchDown& event);
    boost::statechart::result react(const EvTouchUp& event);
    boost::statechart::result react(const EvTouchMove& event);
    boost::statechart::result react(const EvUpdate& event);

    float timer = 0;  // seconds held
};

// One finger dragging.
struct StateDrag : boost::statechart::simple_state<StateDrag, MapTouchLogicImpl>, IState {
    using reactions = boost::mpl::list<boost::statechart::custom_reaction<EvTouchUp>,
                                       boost::statechart::custom_reaction<EvTouchMove>>;
    bool acceptsNewTouch() const override { return false; }
    boost::statechart::result react(const EvTouchUp& event);
    boost::statechart::result react(const EvTouchMove& event);
};

// Two fingers down.
struct StateScale : boost::statechart::simple_state<StateScale, MapTouchLogicImpl>, IState {
    using reactions = boost::mpl::list<boost::statechart::custom_reaction<EvTouchUp>,
                                       boost::statechart::custom_reaction<EvTouchMove>>;
    bool acceptsNewTouch() const override { return false; }
    boost::statechart::result react(const EvTouchUp& event);
    boost::statechart::result react(const EvTouchMove& event);
};

// One finger held still past the hold time: fastClickMode(true) on entry, false on exit.
struct StateFastClick : boost::statechart::state<StateFastClick, MapTouchLogicImpl>, IState {
    using reactions = boost::mpl::list<boost::statechart::custom_reaction<EvTouchUp>,
                                       boost::statechart::custom_reaction<EvUpdate>>;
    explicit StateFastClick(my_context context);
    void exit();
    bool acceptsNewTouch() const override { return false; }
    boost::statechart::result react(const EvTouchUp& event);
    boost::statechart::result react(const EvUpdate& event);

    float timer = 0;  // seconds since the last click
};
