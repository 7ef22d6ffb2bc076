/*
 * Turns elapsed time into progress from 0 to 1 and applies it to a node's position, scale, opacity
 * or colour, or passes it on to held actions. The base step() keeps the clock and calls update();
 * containers drive what they hold mainly through startWithTarget(), update() and stop(), so a held
 * action's own clock usually stands still. Containers retain their actions, while the create
 * functions return autoreleased objects. Copies are built level by level through a zone that
 * carries the object under construction. An action has to be started before it is updated, because
 * the start reads the node's current state.
 */
#include "engine/CCActionInterval.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <typeinfo>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "engine/CCActionInstant.h"
#include "engine/CCNode.h"
#include "engine/CCProtocols.h"
#include "engine/core/CCArray.h"

namespace {

// The copy of a held action, owned by the autorelease pool until its new holder retains it.
template <typename Action>
Action* autoreleasedCopy(Action* action) {
    // copy() hands over a reference that belongs to this function. Giving it to the pool lets the
    // new holder's retain() be the one that lasts; otherwise each copied child would leak one
    // reference.
    auto* copy = static_cast<Action*>(action->copy());
    copy->autorelease();
    return copy;
}

// Opacities and colour channels are truncated toward zero, and the low 8 bits are kept.
uint8_t lowByte(float value) {
    // The step through int matters: converting an out-of-range float straight to uint8_t is
    // undefined, while int to uint8_t wraps. 127.5 gives 127, and 280.5 gives 280, then 24.
    return static_cast<uint8_t>(static_cast<int>(value));
}

// Gives null for a null node and for a node without the colour interface, so the fades and tints
// below do nothing on such nodes instead of failing.
CCRGBAProtocol* rgbaOf(CCNode* node) {
    return dynamic_cast<CCRGBAProtocol*>(node);
}

}  // namespace

// A zero duration becomes FLT_EPSILON, so that progress and the shares computed by the containers
// can be divided by it. Such an action still takes two ticks of step(): the first gives progress
// 0, and the next one with a normal frame time gives 1.
bool CCActionInterval::initWithDuration(float duration) {
    m_fDuration = duration == 0 ? FLT_EPSILON : duration;
    m_elapsed = 0;
    m_bFirstTick = true;
    return true;
}

// The pattern that the subclasses follow: a subclass creates its own object and passes it down in
// a zone, and each level fills in its part. A new object is made here when no object came with the
// zone. The copy starts with a fresh clock, however far the source has run.
CCObject* CCActionInterval::copyWithZone(CCZone* zone) {
    CCActionInterval* copy = zone && zone->m_pCopyObject
                                 ? static_cast<CCActionInterval*>(zone->m_pCopyObject)
                                 : new CCActionInterval();
    CCZone base(copy);
    CCFiniteTimeAction::copyWithZone(&base);
    copy->initWithDuration(m_fDuration);
    return copy;
}

bool CCActionInterval::isDone() {
    return m_elapsed >= m_fDuration;
}

// Resetting the clock here, and not just at creation, is what lets a repeat run the same object
// again and again.
void CCActionInterval::startWithTarget(CCNode* target) {
    CCFiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_bFirstTick = true;
}

// The first tick after a start ignores dt and shows progress 0, so a long frame just before the
// start does not eat into the action. With duration 2 and steps of 0.5, 0.5 and 1.75, the elapsed
// time is 0, 0.5 and 2.25, and the progress 0, 0.25 and 1.
void CCActionInterval::step(float dt) {
    if (m_bFirstTick) {
        m_bFirstTick = false;
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    // The lower bound covers a duration that never went through initWithDuration() and is still 0.
    // The clamp below applies to the progress alone: m_elapsed keeps the excess, which
    // CCRepeatForever carries into its next round.
    const float t = m_elapsed / std::max(m_fDuration, FLT_EPSILON);
    update(std::clamp(t, 0.0f, 1.0f));
}

// CCSequence

namespace {

// Up to this many pairs nested in one another are walked without allocating: deeper walks
// happen only when one frame jumps over that many members of a list.
constexpr size_t kPairsWalkedInPlace = 8;

}  // namespace

CCSequence::~CCSequence() {
    // Pairs that only this one holds are taken apart before they go, so that releasing a long
    // list does not nest one destructor per pair.
    boost::container::small_vector<CCFiniteTimeAction*, kPairsWalkedInPlace> held;
    // Moves the references out of a pair into the list. The slots are set to null so that the
    // pair's own destructor finds nothing to release a second time.
    auto takeActions = [&held](CCSequence* sequence) {
        for (CCFiniteTimeAction*& action : sequence->m_pActions) {
            if (action) held.push_back(action);
            action = nullptr;
        }
    };
    takeActions(this);
    while (!held.empty()) {
        CCFiniteTimeAction* action = held.back();
        held.pop_back();
        CCSequence* inner = plainSequence(action);
        // A count of 1 means that the reference in the list is the last one, so the release below
        // destroys the pair and its actions have to be taken first. A pair that someone else still
        // holds keeps its actions and just loses one reference.
        if (inner && inner->retainCount() == 1) takeActions(inner);
        action->release();
    }
}

// Compares the exact dynamic type, not "is a kind of": a subclass of CCSequence may override
// update() or stop(), so it is called like any other action and not walked into. Null gives null.
CCSequence* CCSequence::plainSequence(CCFiniteTimeAction* action) {
    return action && typeid(*action) == typeid(CCSequence) ? static_cast<CCSequence*>(action)
                                                           : nullptr;
}

// The caller gets an autoreleased object and must retain it to keep it beyond the life of the
// pool.
CCSequence* CCSequence::createWithTwoActions(CCFiniteTimeAction* first,
                                             CCFiniteTimeAction* second) {
    auto* sequence = new CCSequence();
    sequence->initWithTwoActions(first, second);
    sequence->autorelease();
    return sequence;
}

// Nests to the left: (a, b, c) becomes ((a, b), c), which is why the walks below follow the first
// actions. The list ends at its first null or at its last element and needs at least one element.
// A single action comes back as it is, without a pair around it.
CCFiniteTimeAction* CCSequence::createWithList(std::initializer_list<CCFiniteTimeAction*> actions) {
    CCFiniteTimeAction* result = *actions.begin();
    if (!result) return nullptr;
    for (auto it = actions.begin() + 1; it != actions.end() && *it; ++it)
        result = createWithTwoActions(result, *it);
    return result;
}

// Pairs up the elements in the same left-nested shape as createWithList(), but runs to the end of
// the array instead of stopping at a null. The array is expected to hold actions, since the casts
// are not checked.
CCFiniteTimeAction* CCSequence::createWithArray(CCArray* actions) {
    auto* result = static_cast<CCFiniteTimeAction*>(actions->objectAtIndex(0));
    for (unsigned int i = 1; i < actions->count(); ++i)
        result = createWithTwoActions(result,
                                      static_cast<CCFiniteTimeAction*>(actions->objectAtIndex(i)));
    return result;
}

// Both actions must be non-null, as their durations are read at once. Two instant actions add up
// to 0, which the base turns into FLT_EPSILON, so a pair of instants is not itself of zero length.
bool CCSequence::initWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second) {
    CCActionInterval::initWithDuration(first->getDuration() + second->getDuration());
    first->retain();
    second->retain();
    m_pActions[0] = first;
    m_pActions[1] = second;
    return true;
}

// Only the chain of first actions is copied in a loop; a pair nested as a second action is copied
// through its own copy() call.
CCObject* CCSequence::copyWithZone(CCZone* zone) {
    // The pairs nested as first actions, this one first: copied from the innermost out, each
    // copy becoming the first action of the next, in the order a recursive copy would take.
    std::vector<CCSequence*> pairs{this};
    while (CCSequence* inner = plainSequence(pairs.back()->m_pActions[0])) pairs.push_back(inner);
    CCFiniteTimeAction* first = autoreleasedCopy(pairs.back()->m_pActions[0]);
    for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair) {
        CCSequence* source = *pair;
        const bool outermost = source == this;
        CCSequence* copy = outermost && zone && zone->m_pCopyObject
                               ? static_cast<CCSequence*>(zone->m_pCopyObject)
                               : new CCSequence();
        CCZone base(copy);
        // The qualified call fills in the interval part alone. A virtual call would come back to
        // CCSequence::copyWithZone() and copy the nested pairs again.
        source->CCActionInterval::copyWithZone(&base);
        copy->initWithTwoActions(first, autoreleasedCopy(source->m_pActions[1]));
        // The outermost copy goes back with the reference that the caller owns. Inner copies are
        // autoreleased instead, because the next pair out retains them.
        if (outermost) return copy;
        copy->autorelease();
        first = copy;
    }
    return nullptr;  // not reached: the last pair walked is this one
}

// Neither held action is started here: update() starts each one when its turn comes, so a CCMoveTo
// in second place reads the position that the first action left behind. m_split is the first
// action's share of the progress: 1 s followed by 3 s gives 0.25. An m_last of -1 means that
// neither has had its turn.
void CCSequence::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_split = m_pActions[0]->getDuration() / m_fDuration;
    m_last = -1;
}

void CCSequence::stop() {
    // Each pair stops the action it updated last; a pair among them is walked into, not called.
    CCSequence* sequence = this;
    // There is at most one running action per pair to stop: with m_last at 1 the first was already
    // stopped by update(), and with -1 nothing was started. The base stop() is called by its
    // qualified name, since the virtual one would recurse into this function.
    for (;;) {
        CCFiniteTimeAction* last =
            sequence->m_last != -1 ? sequence->m_pActions[sequence->m_last] : nullptr;
        sequence->CCActionInterval::stop();
        CCSequence* inner = plainSequence(last);
        if (!inner) {
            if (last) last->stop();
            return;
        }
        sequence = inner;
    }
}

// Maps the pair's progress to one of its actions and to that action's own progress. With a split
// of 0.25, t = 0.125 gives the first action at 0.5, and t = 0.4375 gives the second at 0.1875 /
// 0.75 = 0.25. A t equal to the split belongs to the second action.
void CCSequence::locate(float t, int& found, float& newT) const {
    if (t < m_split) {
        found = 0;
        newT = m_split != 0 ? t / m_split : 1;
    } else {
        found = 1;
        // A split of 1 means that the second action has no share, as with an instant one. It gets
        // its turn at t = 1, where the formula would divide 0 by 0.
        newT = m_split == 1 ? 1 : (t - m_split) / (1 - m_split);
    }
}

// Take ((a, b), c) with 1 s each and a first update at 0.9. The outer split is 2/3, so c is due at
// progress 0.7, but (a, b) never started: it is started, the outer pair waits in `pending`, and
// the walk enters (a, b) with progress 1. There a is started, finished and stopped, then b is
// started and updated to 1. Back in the outer pair, (a, b) is stopped, which stops b, and c is
// started and updated to 0.7.
void CCSequence::update(float t) {
    // The pairs are walked in a loop: a held pair is entered instead of called. A pair whose
    // first action has to end before its second goes on waits in `pending` while that first
    // action receives its update(1); then it stops the first action and takes the second's turn.
    struct Pending {
        CCSequence* sequence;
        // Has to be saved, because the walk through the first action overwrites the shared newT.
        float newT;  // the second action's progress
    };
    boost::container::small_vector<Pending, kPairsWalkedInPlace> pending;

    CCSequence* sequence = this;
    float progress = t;
    bool entering = true;  // false: resuming a pending pair with the second's turn
    int found = 0;
    float newT = 0;
    for (;;) {
        if (entering) {
            sequence->locate(progress, found, newT);
            // The first action ends before the second starts, even when no step ever landed
            // in its share (an instant first action, or a frame longer than its share).
            if (found == 1 && sequence->m_last != 1) {
                CCFiniteTimeAction* first = sequence->m_pActions[0];
                // With m_last at 0 the first action is already running and must not be started
                // again, or it would take its start values from the middle of its own run.
                if (sequence->m_last == -1) first->startWithTarget(sequence->m_pTarget);
                if (CCSequence* inner = plainSequence(first)) {
                    pending.push_back({sequence, newT});
                    sequence = inner;
                    progress = 1;
                    continue;
                }
                first->update(1);
                first->stop();
            }
        }

        // An instant action or a finished repeat is not run again.
        CCFiniteTimeAction* action = sequence->m_pActions[found];
        // A held interval is driven by update() and not by step(), so its elapsed time stays at 0
        // and isDone() normally remains false. The test holds back actions that judge by something
        // else, such as CCActionInstant, which is done at once, and CCRepeat, which counts
        // repetitions.
        if (found != sequence->m_last || !action->isDone()) {
            if (found != sequence->m_last) action->startWithTarget(sequence->m_pTarget);
            // Set before a nested pair is entered, since the walk does not come back to this pair
            // unless it is pending.
            sequence->m_last = found;
            if (CCSequence* inner = plainSequence(action)) {
                sequence = inner;
                progress = newT;
                entering = true;
                continue;
            }
            action->update(newT);
        }

        // An empty list means that no pair still owes its second action a turn. Otherwise the
        // innermost waiting pair goes on first, so a first action is finished and stopped before
        // the second that follows it starts.
        if (pending.empty()) return;
        sequence = pending.back().sequence;
        newT = pending.back().newT;
        pending.pop_back();
        sequence->m_pActions[0]->stop();
        found = 1;
        // Skips locate() on the way back: asking again would find m_last still not at 1 and finish
        // the first action a second time.
        entering = false;
    }
}

CCFiniteTimeAction* CCSequence::reverse() {
    // (a, b, c) plays back as (c', (b', a')): the seconds of the nested pairs reversed from
    // the outermost in, then the innermost first action, paired up from the inside out.
    std::vector<CCFiniteTimeAction*> reversed;
    CCSequence* sequence = this;
    for (;;) {
        reversed.push_back(sequence->m_pActions[1]->reverse());
        CCSequence* inner = plainSequence(sequence->m_pActions[0]);
        if (!inner) break;
        sequence = inner;
    }
    // If any member has no reverse, the null is carried through the remaining pairs, and the whole
    // result is null rather than a sequence with a gap.
    CCFiniteTimeAction* result = sequence->m_pActions[0]->reverse();
    for (auto it = reversed.rbegin(); it != reversed.rend(); ++it)
        result = result && *it ? createWithTwoActions(*it, result) : nullptr;
    return result;
}

// CCRepeat

CCRepeat::~CCRepeat() {
    if (m_pInnerAction) m_pInnerAction->release();
}

CCRepeat* CCRepeat::create(CCFiniteTimeAction* action, unsigned int times) {
    auto* repeat = new CCRepeat();
    repeat->initWithAction(action, times);
    repeat->autorelease();
    return repeat;
}

// The new action is retained before the old one is released, so that passing the action already
// held does not destroy it. Whether it is instant is worked out once here, because update() treats
// the two kinds differently.
bool CCRepeat::initWithAction(CCFiniteTimeAction* action, unsigned int times) {
    CCActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
    m_uTimes = times;
    m_uTotal = 0;
    m_bActionInstant = dynamic_cast<CCActionInstant*>(action) != nullptr;
    action->retain();
    if (m_pInnerAction) m_pInnerAction->release();
    m_pInnerAction = action;
    return true;
}

CCObject* CCRepeat::copyWithZone(CCZone* zone) {
    CCRepeat* copy =
        zone && zone->m_pCopyObject ? static_cast<CCRepeat*>(zone->m_pCopyObject) : new CCRepeat();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    copy->initWithAction(autoreleasedCopy(m_pInnerAction), m_uTimes);
    return copy;
}

// Counts repetitions instead of comparing elapsed time, so the answer is also right for a repeat
// held by a sequence, which is updated without its clock moving.
bool CCRepeat::isDone() {
    return m_uTotal == m_uTimes;
}

// The progress at which repetition k ends. With 3 repetitions the ends are 1/3, 2/3 and exactly 1.
// The last is returned as a constant, because a rounded product slightly above 1 would never be
// reached, and one slightly below would let the loop in update() restart the action after its last
// run.
float CCRepeat::repetitionEnd(unsigned int k) const {
    if (k >= m_uTimes) return 1;
    return static_cast<float>(k) * (m_pInnerAction->getDuration() / m_fDuration);
}

void CCRepeat::startWithTarget(CCNode* target) {
    m_uTotal = 0;
    m_fNextDt = repetitionEnd(1);
    CCActionInterval::startWithTarget(target);
    m_pInnerAction->startWithTarget(target);
}

// update() already stops the inner action after the last repetition, so stopping a finished repeat
// stops the inner action once more.
void CCRepeat::stop() {
    m_pInnerAction->stop();
    CCActionInterval::stop();
}

// An instant inner action runs only where a repetition ends: it has no progress of its own
// to show in between, and a zero-length repetition would divide by zero. Its last repetition
// runs with the final update(1), so it runs exactly the asked number of times.
void CCRepeat::update(float t) {
    const float share = m_pInnerAction->getDuration() / m_fDuration;
    if (t >= m_fNextDt) {
        // Finishes each repetition that this frame has passed. With 3 repetitions of 1 s and a
        // first update at 0.5, the loop ends one repetition, restarts the action and moves the
        // next end to 2/3; the action is then updated to (0.5 - 1/3) / (1/3) = 0.5. The comparison
        // is strict, so a t exactly on an inner end shows progress 1 and the repetition is counted
        // at the next larger t.
        while (t > m_fNextDt && m_uTotal < m_uTimes) {
            m_pInnerAction->update(1);
            ++m_uTotal;
            m_pInnerAction->stop();
            m_pInnerAction->startWithTarget(m_pTarget);
            m_fNextDt = repetitionEnd(m_uTotal + 1);
        }
        // The last repetition ends at progress 1 without passing through the loop.
        const bool lastEndsNow = t >= 1 && m_uTotal < m_uTimes;
        if (lastEndsNow) ++m_uTotal;
        // For three runs of an instant action the share is 0 and the first two ends lie at 0. An
        // update at 0 runs nothing; the update at 1 makes two runs in the loop and the third here.
        if (m_bActionInstant) {
            if (lastEndsNow) {
                m_pInnerAction->update(1);
                m_pInnerAction->stop();
            }
        } else if (m_uTotal == m_uTimes) {
            m_pInnerAction->update(1);
            m_pInnerAction->stop();
        } else {
            m_pInnerAction->update((t - (m_fNextDt - share)) / share);
        }
    } else if (!m_bActionInstant) {
        // Before the next end, the fraction of t times the count is the progress within the
        // current repetition: with 2 repetitions, t = 0.75 gives 1.5, so 0.5.
        m_pInnerAction->update(std::fmod(t * static_cast<float>(m_uTimes), 1.0f));
    }
}

CCFiniteTimeAction* CCRepeat::reverse() {
    CCFiniteTimeAction* inner = m_pInnerAction->reverse();
    return inner ? create(inner, m_uTimes) : nullptr;
}

// CCRepeatForever

CCRepeatForever::~CCRepeatForever() {
    if (m_pInnerAction) m_pInnerAction->release();
}

CCRepeatForever* CCRepeatForever::create(CCActionInterval* action) {
    auto* repeat = new CCRepeatForever();
    repeat->initWithAction(action);
    repeat->autorelease();
    return repeat;
}

// The duration stays 0: the action has no end.
bool CCRepeatForever::initWithAction(CCActionInterval* action) {
    action->retain();
    if (m_pInnerAction) m_pInnerAction->release();
    m_pInnerAction = action;
    return true;
}

CCObject* CCRepeatForever::copyWithZone(CCZone* zone) {
    CCRepeatForever* copy = zone && zone->m_pCopyObject
                                ? static_cast<CCRepeatForever*>(zone->m_pCopyObject)
                                : new CCRepeatForever();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    copy->initWithAction(autoreleasedCopy(m_pInnerAction));
    // The base copy has turned a duration of 0 into FLT_EPSILON; this puts the source's value
    // back.
    copy->m_fDuration = m_fDuration;
    return copy;
}

void CCRepeatForever::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pInnerAction->startWithTarget(target);
}

// At most one restart per frame: a frame longer than two rounds ends the round at progress 1
// and restarts it in the next frame.
void CCRepeatForever::step(float dt) {
    // The inner action runs on its own clock here, which is why it must be an interval action and
    // why its elapsed time can show how far it overshot.
    m_pInnerAction->step(dt);
    if (!m_pInnerAction->isDone()) return;
    const float overshoot = m_pInnerAction->getElapsed() - m_pInnerAction->getDuration();
    m_pInnerAction->startWithTarget(m_pTarget);
    // Without this call the first tick would swallow the overshoot. For a round of 1 s at 0.9 and
    // a frame of 0.3, the elapsed time reaches 1.2 and the new round goes on at 0.2 instead of 0,
    // so the rounds do not drift.
    m_pInnerAction->step(0);  // the first tick: progress 0
    m_pInnerAction->step(overshoot);
}

CCFiniteTimeAction* CCRepeatForever::reverse() {
    auto* inner = static_cast<CCActionInterval*>(m_pInnerAction->reverse());
    return inner ? create(inner) : nullptr;
}

// CCSpawn

CCSpawn::~CCSpawn() {
    if (m_pOne) m_pOne->release();
    if (m_pTwo) m_pTwo->release();
}

CCSpawn* CCSpawn::createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
    auto* spawn = new CCSpawn();
    spawn->initWithTwoActions(one, two);
    spawn->autorelease();
    return spawn;
}

CCFiniteTimeAction* CCSpawn::createWithList(std::initializer_list<CCFiniteTimeAction*> actions) {
    CCFiniteTimeAction* result = *actions.begin();
    if (!result) return nullptr;
    for (auto it = actions.begin() + 1; it != actions.end() && *it; ++it)
        result = createWithTwoActions(result, *it);
    return result;
}

// The shorter action is followed by a delay, so that both last equally long and update() can pass
// the same progress to each. With 2 s and 0.5 s, the second becomes a sequence of itself and a
// delay of 1.5 s. The padded sequence is what gets retained; it holds the original action in turn.
bool CCSpawn::initWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
    const float d1 = one->getDuration();
    const float d2 = two->getDuration();
    CCActionInterval::initWithDuration(std::max(d1, d2));
    if (d1 > d2)
        two = CCSequence::createWithTwoActions(two, CCDelayTime::create(d1 - d2));
    else if (d1 < d2)
        one = CCSequence::createWithTwoActions(one, CCDelayTime::create(d2 - d1));
    one->retain();
    two->retain();
    m_pOne = one;
    m_pTwo = two;
    return true;
}

CCObject* CCSpawn::copyWithZone(CCZone* zone) {
    CCSpawn* copy =
        zone && zone->m_pCopyObject ? static_cast<CCSpawn*>(zone->m_pCopyObject) : new CCSpawn();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    copy->initWithTwoActions(autoreleasedCopy(m_pOne), autoreleasedCopy(m_pTwo));
    return copy;
}

void CCSpawn::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pOne->startWithTarget(target);
    m_pTwo->startWithTarget(target);
}

void CCSpawn::stop() {
    m_pOne->stop();
    m_pTwo->stop();
    CCActionInterval::stop();
}

void CCSpawn::update(float t) {
    m_pOne->update(t);
    m_pTwo->update(t);
}

// The padding is reversed too, so the delay comes first: an action of 0.5 s beside one of 2 s
// plays back in the last 0.5 s, a true mirror of the original.
CCFiniteTimeAction* CCSpawn::reverse() {
    CCFiniteTimeAction* one = m_pOne->reverse();
    CCFiniteTimeAction* two = m_pTwo->reverse();
    return one && two ? createWithTwoActions(one, two) : nullptr;
}

// CCReverseTime

CCReverseTime::~CCReverseTime() {
    if (m_pOther) m_pOther->release();
}

CCReverseTime* CCReverseTime::create(CCFiniteTimeAction* action) {
    auto* reverse = new CCReverseTime();
    reverse->initWithAction(action);
    reverse->autorelease();
    return reverse;
}

// Takes over the duration of the action, so progress maps one to one. Retaining before releasing
// keeps the action alive when it is the one already held.
bool CCReverseTime::initWithAction(CCFiniteTimeAction* action) {
    CCActionInterval::initWithDuration(action->getDuration());
    action->retain();
    if (m_pOther) m_pOther->release();
    m_pOther = action;
    return true;
}

CCObject* CCReverseTime::copyWithZone(CCZone* zone) {
    CCReverseTime* copy = zone && zone->m_pCopyObject
                              ? static_cast<CCReverseTime*>(zone->m_pCopyObject)
                              : new CCReverseTime();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    copy->initWithAction(autoreleasedCopy(m_pOther));
    return copy;
}

void CCReverseTime::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pOther->startWithTarget(target);
}

void CCReverseTime::stop() {
    m_pOther->stop();
    CCActionInterval::stop();
}

// The first tick shows the action's end and the last one its start. The action is still started
// normally, so its start values come from the node as it is when the reversal begins.
void CCReverseTime::update(float t) {
    m_pOther->update(1 - t);
}

// Reversing twice gives back the original motion, so a copy of the held action is enough; it is
// autoreleased like the results of the create functions.
CCFiniteTimeAction* CCReverseTime::reverse() {
    return autoreleasedCopy(m_pOther);
}

// CCDelayTime

CCDelayTime* CCDelayTime::create(float duration) {
    auto* delay = new CCDelayTime();
    delay->initWithDuration(duration);
    delay->autorelease();
    return delay;
}

CCObject* CCDelayTime::copyWithZone(CCZone* zone) {
    CCDelayTime* copy = zone && zone->m_pCopyObject ? static_cast<CCDelayTime*>(zone->m_pCopyObject)
                                                    : new CCDelayTime();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    return copy;
}

CCFiniteTimeAction* CCDelayTime::reverse() {
    return create(m_fDuration);
}

// CCMoveTo

CCMoveTo* CCMoveTo::create(float duration, const CCPoint& position) {
    auto* move = new CCMoveTo();
    move->initWithDuration(duration, position);
    move->autorelease();
    return move;
}

bool CCMoveTo::initWithDuration(float duration, const CCPoint& position) {
    CCActionInterval::initWithDuration(duration);
    m_endPosition = position;
    return true;
}

// Just the duration and the end position are handed on. The start position and the delta belong to
// one run and are read again when the copy starts.
CCObject* CCMoveTo::copyWithZone(CCZone* zone) {
    CCMoveTo* copy =
        zone && zone->m_pCopyObject ? static_cast<CCMoveTo*>(zone->m_pCopyObject) : new CCMoveTo();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    copy->initWithDuration(m_fDuration, m_endPosition);
    return copy;
}

// The path is fixed at the start and not at creation, so the same action can be run from different
// places. Moving from x = 10 to x = 30 gives a delta of 20, and progress 0.25 puts the node at 15.
void CCMoveTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
    m_delta = m_endPosition - m_startPosition;
}

// Writes an absolute position from the stored start, so rounding does not add up over the frames,
// but a position set elsewhere during the move is overwritten at the next update.
void CCMoveTo::update(float t) {
    if (!m_pTarget) return;
    m_pTarget->setPosition(
        CCPoint(m_startPosition.x + m_delta.x * t, m_startPosition.y + m_delta.y * t));
}

// CCMoveBy

CCMoveBy* CCMoveBy::create(float duration, const CCPoint& offset) {
    auto* move = new CCMoveBy();
    move->initWithDuration(duration, offset);
    move->autorelease();
    return move;
}

bool CCMoveBy::initWithDuration(float duration, const CCPoint& offset) {
    CCActionInterval::initWithDuration(duration);
    m_delta = offset;
    return true;
}

// Skips CCMoveTo's copy, which would hand on an end position; a relative move is defined by its
// offset. Since startWithTarget() preserves m_delta, copying and reversing work before, during and
// after a run.
CCObject* CCMoveBy::copyWithZone(CCZone* zone) {
    CCMoveBy* copy =
        zone && zone->m_pCopyObject ? static_cast<CCMoveBy*>(zone->m_pCopyObject) : new CCMoveBy();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    copy->initWithDuration(m_fDuration, m_delta);
    return copy;
}

// The move-to start would set the delta from its end position; the offset is kept instead.
void CCMoveBy::startWithTarget(CCNode* target) {
    const CCPoint offset = m_delta;
    CCMoveTo::startWithTarget(target);
    m_delta = offset;
}

CCFiniteTimeAction* CCMoveBy::reverse() {
    return create(m_fDuration, CCPoint(-m_delta.x, -m_delta.y));
}

// CCScaleTo

CCScaleTo* CCScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

CCScaleTo* CCScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* scale = new CCScaleTo();
    scale->initWithDuration(duration, scaleX, scaleY);
    scale->autorelease();
    return scale;
}

bool CCScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    CCActionInterval::initWithDuration(duration);
    m_fEndScaleX = scaleX;
    m_fEndScaleY = scaleY;
    return true;
}

CCObject* CCScaleTo::copyWithZone(CCZone* zone) {
    CCScaleTo* copy = zone && zone->m_pCopyObject ? static_cast<CCScaleTo*>(zone->m_pCopyObject)
                                                  : new CCScaleTo();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    copy->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
    return copy;
}

// The end scales are absolute and each axis gets its own delta, so a node with uneven scales
// reaches both targets together at progress 1.
void CCScaleTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_fStartScaleX = target->getScaleX();
    m_fStartScaleY = target->getScaleY();
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

void CCScaleTo::update(float t) {
    if (!m_pTarget) return;
    m_pTarget->setScaleX(m_fStartScaleX + m_fDeltaX * t);
    m_pTarget->setScaleY(m_fStartScaleY + m_fDeltaY * t);
}

// CCFadeIn

CCFadeIn* CCFadeIn::create(float duration) {
    auto* fade = new CCFadeIn();
    fade->initWithDuration(duration);
    fade->autorelease();
    return fade;
}

CCObject* CCFadeIn::copyWithZone(CCZone* zone) {
    CCFadeIn* copy =
        zone && zone->m_pCopyObject ? static_cast<CCFadeIn*>(zone->m_pCopyObject) : new CCFadeIn();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    return copy;
}

// Ignores the opacity the node has: progress 0 makes it fully transparent, even if it was visible
// before. At progress 0.5 the opacity is 127.
void CCFadeIn::update(float t) {
    if (CCRGBAProtocol* rgba = rgbaOf(m_pTarget)) rgba->setOpacity(lowByte(255 * t));
}

CCFiniteTimeAction* CCFadeIn::reverse() {
    return CCFadeOut::create(m_fDuration);
}

// CCFadeOut

CCFadeOut* CCFadeOut::create(float duration) {
    auto* fade = new CCFadeOut();
    fade->initWithDuration(duration);
    fade->autorelease();
    return fade;
}

CCObject* CCFadeOut::copyWithZone(CCZone* zone) {
    CCFadeOut* copy = zone && zone->m_pCopyObject ? static_cast<CCFadeOut*>(zone->m_pCopyObject)
                                                  : new CCFadeOut();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    return copy;
}

// Starts from full opacity whatever the node shows, so a half-transparent node jumps to 255 at
// progress 0. CCFadeTo is the one that starts from the current opacity.
void CCFadeOut::update(float t) {
    if (CCRGBAProtocol* rgba = rgbaOf(m_pTarget)) rgba->setOpacity(lowByte(255 * (1 - t)));
}

CCFiniteTimeAction* CCFadeOut::reverse() {
    return CCFadeIn::create(m_fDuration);
}

// CCFadeTo

CCFadeTo* CCFadeTo::create(float duration, uint8_t opacity) {
    auto* fade = new CCFadeTo();
    fade->initWithDuration(duration, opacity);
    fade->autorelease();
    return fade;
}

bool CCFadeTo::initWithDuration(float duration, uint8_t opacity) {
    CCActionInterval::initWithDuration(duration);
    m_toOpacity = opacity;
    return true;
}

CCObject* CCFadeTo::copyWithZone(CCZone* zone) {
    CCFadeTo* copy =
        zone && zone->m_pCopyObject ? static_cast<CCFadeTo*>(zone->m_pCopyObject) : new CCFadeTo();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    copy->initWithDuration(m_fDuration, m_toOpacity);
    return copy;
}

// Without the colour interface m_fromOpacity keeps its old value, which does no harm because
// update() then does nothing either.
void CCFadeTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    if (CCRGBAProtocol* rgba = rgbaOf(target)) m_fromOpacity = rgba->getOpacity();
}

// The difference of the two bytes is computed as int, so fading down works: from 200 to 100 at
// progress 0.25 gives 200 - 25 = 175.
void CCFadeTo::update(float t) {
    if (CCRGBAProtocol* rgba = rgbaOf(m_pTarget))
        rgba->setOpacity(lowByte(m_fromOpacity + (m_toOpacity - m_fromOpacity) * t));
}

// CCTintTo

CCTintTo* CCTintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    auto* tint = new CCTintTo();
    tint->initWithDuration(duration, ccc3(red, green, blue));
    tint->autorelease();
    return tint;
}

bool CCTintTo::initWithDuration(float duration, const ccColor3B& color) {
    CCActionInterval::initWithDuration(duration);
    m_to = color;
    return true;
}

CCObject* CCTintTo::copyWithZone(CCZone* zone) {
    CCTintTo* copy =
        zone && zone->m_pCopyObject ? static_cast<CCTintTo*>(zone->m_pCopyObject) : new CCTintTo();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    copy->initWithDuration(m_fDuration, m_to);
    return copy;
}

void CCTintTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    if (CCRGBAProtocol* rgba = rgbaOf(target)) m_from = rgba->getColor();
}

// Each channel moves on its own from the colour read at the start. Red from 200 to 50 at progress
// 0.5 gives 125, and at progress 1 each channel lands on its target.
void CCTintTo::update(float t) {
    CCRGBAProtocol* rgba = rgbaOf(m_pTarget);
    if (!rgba) return;
    rgba->setColor(ccc3(lowByte(m_from.r + (m_to.r - m_from.r) * t),
                        lowByte(m_from.g + (m_to.g - m_from.g) * t),
                        lowByte(m_from.b + (m_to.b - m_from.b) * t)));
}
