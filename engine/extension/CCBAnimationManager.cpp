/*
 * Plays keyframe sequences on nodes by turning them into engine actions. Nodes with their
 * timelines and base values are registered first; runAnimations then stops earlier timeline
 * actions, applies first frames and base values, and starts the property timelines. A delayed
 * callback on the root node tells the delegate of the end and starts the chained sequence; where
 * nothing was applied or no root is set, that happens at once. The actions started here carry
 * kCCBActionTag, by which the next run finds and stops them.
 */
#include "engine/extension/CCBAnimationManager.h"

#include <cstring>
#include <unordered_map>

#include "engine/CCActionEase.h"
#include "engine/CCActionInstant.h"
#include "engine/CCActionInterval.h"
#include "engine/CCNode.h"
#include "engine/CCProtocols.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDictionary.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCBRotateTo.h"
#include "engine/extension/CCBSequence.h"
#include "engine/extension/CCBSetSpriteFrame.h"
#include "engine/extension/CCBValue.h"
#include "engine/extension/CCNodeLoader.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrame.h"

namespace {

// The x and y of a keyframe's point or scale value; false when the value is not one.
bool pairOf(CCObject* value, float& x, float& y) {
    // x and y are written only on success; further entries, such as the kind that baseKind reads
    // at index 2, are ignored here.
    auto* array = dynamic_cast<CCArray*>(value);
    if (!array || array->count() < 2) return false;
    auto* first = dynamic_cast<CCBValue*>(array->objectAtIndex(0));
    auto* second = dynamic_cast<CCBValue*>(array->objectAtIndex(1));
    if (!first || !second) return false;
    x = first->getFloatValue();
    y = second->getFloatValue();
    return true;
}

}  // namespace

CCBAnimationManager::CCBAnimationManager() {
    init();
}

CCBAnimationManager::CCBAnimationManager(CCArray* sequences) : m_pSequences(sequences) {
    m_pSequences->retain();
}

// Gives back the references taken by addNode, setBaseValue, copyFor and setRootNode.
// m_pRunningSequence is left alone, as runAnimations stores it without retaining it.
CCBAnimationManager::~CCBAnimationManager() {
    for (auto& entry : m_nodeTimelines) {
        entry.node->release();
        entry.timelines->release();
    }
    for (auto& entry : m_baseValues) {
        entry.node->release();
        entry.values->release();
    }
    if (m_pSequences) m_pSequences->release();
    if (m_pRootNode) m_pRootNode->release();
}

bool CCBAnimationManager::init() {
    if (!m_pSequences) m_pSequences = new CCArray();
    return true;
}

// Builds a manager for copied nodes, or returns null when a recorded node has no counterpart in
// copyOf. The caller owns the returned reference. Timelines and base values are shared, not
// cloned, so a setBaseValue that changes an existing dictionary shows in both managers. The
// delegate and the running sequence are not carried over.
CCBAnimationManager* CCBAnimationManager::copyFor(
    const std::vector<std::pair<CCNode*, CCNode*>>& copyOf) const {
    // Looked up once per recorded node: a map keeps the copy linear in the nodes. Of two pairs
    // of one node the first holds.
    std::unordered_map<CCNode*, CCNode*> copies(copyOf.size());
    for (const auto& [original, copy] : copyOf) copies.emplace(original, copy);
    const auto copyOfNode = [&copies](CCNode* node) -> CCNode* {
        const auto found = copies.find(node);
        return found == copies.end() ? nullptr : found->second;
    };
    auto* manager = new CCBAnimationManager(m_pSequences);
    manager->m_nAutoPlaySequenceId = m_nAutoPlaySequenceId;
    manager->m_rootContainerSize = m_rootContainerSize;
    manager->m_sequenceSpeeds = m_sequenceSpeeds;
    bool complete = true;
    if (m_pRootNode) {
        CCNode* root = copyOfNode(m_pRootNode);
        complete = root != nullptr;
        manager->setRootNode(root);
    }
    manager->m_nodeTimelines.reserve(m_nodeTimelines.size());
    manager->m_baseValues.reserve(m_baseValues.size());
    manager->m_baseValueIndex.reserve(m_baseValues.size());
    for (const NodeTimelines& entry : m_nodeTimelines) {
        CCNode* node = copyOfNode(entry.node);
        if (!node) {
            complete = false;
            break;
        }
        manager->addNode(node, entry.timelines);
    }
    for (const NodeBaseValues& entry : m_baseValues) {
        CCNode* node = copyOfNode(entry.node);
        if (!node) {
            complete = false;
            break;
        }
        node->retain();
        entry.values->retain();
        // The index is the size before the push, so these two lines must keep their order.
        manager->m_baseValueIndex.emplace(node, manager->m_baseValues.size());
        manager->m_baseValues.push_back({node, entry.values});
    }
    if (complete) return manager;
    // The destructor gives back whatever the partly filled manager has retained by now.
    manager->release();
    return nullptr;
}

void CCBAnimationManager::setRootNode(CCNode* node) {
    // Retained before the old node is released, so that setting the same node again cannot destroy
    // it.
    if (node) node->retain();
    if (m_pRootNode) m_pRootNode->release();
    m_pRootNode = node;
}

CCSize CCBAnimationManager::getContainerSize(CCNode* node) const {
    // positionFor passes the node's parent; for a node without one the root container's size is
    // used.
    return node ? node->getContentSize() : m_rootContainerSize;
}

void CCBAnimationManager::addNode(CCNode* node, CCDictionary* timelines) {
    node->retain();
    timelines->retain();
    m_nodeTimelines.push_back({node, timelines});
}

// Positions held in the index stay valid because entries are appended to m_baseValues and not
// removed or reordered.
CCDictionary* CCBAnimationManager::baseValuesOf(CCNode* node) const {
    const auto found = m_baseValueIndex.find(node);
    return found == m_baseValueIndex.end() ? nullptr : m_baseValues[found->second].values;
}

void CCBAnimationManager::setBaseValue(CCObject* value, CCNode* node, const char* propertyName) {
    if (!value || !node) return;
    CCDictionary* values = baseValuesOf(node);
    if (!values) {
        // The reference from new belongs to the entry, and the destructor releases it.
        values = new CCDictionary();
        node->retain();
        m_baseValueIndex.emplace(node, m_baseValues.size());
        m_baseValues.push_back({node, values});
    }
    values->setObject(value, propertyName);
}

CCObject* CCBAnimationManager::getBaseValue(CCNode* node, const char* propertyName) const {
    CCDictionary* values = baseValuesOf(node);
    return values ? values->objectForKey(propertyName) : nullptr;
}

int CCBAnimationManager::getSequenceId(const char* name) const {
    for (CCObject* object : *m_pSequences) {
        auto* sequence = static_cast<CCBSequence*>(object);
        if (std::strcmp(sequence->getName(), name) == 0) return sequence->getSequenceId();
    }
    return -1;
}

CCBSequence* CCBAnimationManager::getSequence(int id) const {
    for (CCObject* object : *m_pSequences) {
        auto* sequence = static_cast<CCBSequence*>(object);
        if (sequence->getSequenceId() == id) return sequence;
    }
    return nullptr;
}

float CCBAnimationManager::getSequenceSpeed(int id) const {
    auto found = m_sequenceSpeeds.find(id);
    return found == m_sequenceSpeeds.end() ? 1.0f : found->second;
}

// stopActionByTag stops one action per call, and a node may run several with this tag, one for
// each animated property. Actions with other tags go on.
void CCBAnimationManager::stopTimelineActions(CCNode* node) {
    while (node->getActionByTag(kCCBActionTag)) node->stopActionByTag(kCCBActionTag);
}

// The kind is the third entry of the base value, after x and y. A missing or shorter base value
// gives 0.
int CCBAnimationManager::baseKind(CCNode* node, const char* propertyName) const {
    auto* base = dynamic_cast<CCArray*>(getBaseValue(node, propertyName));
    if (!base || base->count() < 3) return 0;
    auto* kind = dynamic_cast<CCBValue*>(base->objectAtIndex(2));
    return kind ? kind->getIntValue() : 0;
}

// The container size is read when the value is applied or the action is built, so a running move
// keeps its target if the container is resized later.
CCPoint CCBAnimationManager::positionFor(CCNode* node, float x, float y) const {
    return layoutPositionToPoint(CCPoint(x, y), baseKind(node, "position"),
                                 getContainerSize(node->getParent()));
}

// An unknown name passes on -1: running timelines still stop and base values are applied, but
// unless a sequence has that id no completion follows.
void CCBAnimationManager::runAnimations(const char* name) {
    runAnimations(getSequenceId(name), 0);
}

void CCBAnimationManager::runAnimations(int sequenceId, float tweenDuration) {
    // Cancels the completion of the sequence played before, which runs on the root under the same
    // tag and would otherwise end the new sequence early.
    if (m_pRootNode) stopTimelineActions(m_pRootNode);

    bool applied = false;
    for (const auto& entry : m_nodeTimelines) {
        CCNode* node = entry.node;
        stopTimelineActions(node);

        // The sequence's properties of the node, by their names: what it animates.
        auto* properties =
            dynamic_cast<CCDictionary*>(entry.timelines->objectForIntKey(sequenceId));
        if (properties) {
            CCDICT_FOREACH(properties, element) {
                auto* property = static_cast<CCBSequenceProperty*>(element->getObject());
                applyFirstFrame(node, property, tweenDuration);
                applied = true;
                runPropertyTimeline(node, sequenceId, property, tweenDuration);
            }
        }

        // Properties this sequence does not animate go back to their base values, so that changes
        // left by an earlier sequence do not remain.
        if (CCDictionary* values = baseValuesOf(node)) {
            CCDICT_FOREACH(values, element) {
                if (!element->getObject() ||
                    (properties && properties->objectForKey(element->getStrKey())))
                    continue;
                applyPropertyValue(element->getStrKey(), node, element->getObject(), tweenDuration);
                applied = true;
            }
        }
    }

    CCBSequence* sequence = getSequence(sequenceId);
    if (!sequence) {
        m_pRunningSequence = nullptr;
        return;
    }
    if (applied && m_pRootNode) {
        // Speed divides the sequence's duration but not the tween: a tween of 0.5, a duration of 3
        // and a speed of 2 give 0.5 + 1.5 = 2 seconds.
        const float wait =
            tweenDuration + sequence->getDuration() / getSequenceSpeed(sequence->getSequenceId());
        CCAction* completion = CCSequence::createWithTwoActions(
            CCDelayTime::create(wait),
            CCCallFunc::create(this, callfunc_selector(CCBAnimationManager::onSequenceCompleted)));
        completion->setTag(kCCBActionTag);
        // Started after the loop, because the loop stops the tagged actions of every recorded node
        // and the root may be one of them.
        m_pRootNode->runAction(completion);
        m_pRunningSequence = sequence;
    } else {
        // Set first, because finishSequenceNow returns at once without a running sequence. This
        // branch also serves a manager without a root node, which has nothing to run the callback
        // on.
        m_pRunningSequence = sequence;
        finishSequenceNow(sequence->getChainedSequenceId() == sequence->getSequenceId());
    }
}

void CCBAnimationManager::applyFirstFrame(CCNode* node, CCBSequenceProperty* property,
                                          float tween) {
    // The first keyframe's value shows from the start even if its time is later. Without keyframes
    // the base value is used, and a missing base value changes nothing.
    CCArray* keyframes = property->getKeyframes();
    if (keyframes->count() > 0) {
        auto* first = static_cast<CCBKeyframe*>(keyframes->objectAtIndex(0));
        applyPropertyValue(property->getName(), node, first->getValue(), tween);
    } else {
        applyPropertyValue(property->getName(), node, getBaseValue(node, property->getName()),
                           tween);
    }
}

void CCBAnimationManager::applyPropertyValue(const char* name, CCNode* node, CCObject* value,
                                             float tween) {
    // Keyframes of the wrong type for their name (or without a value) carry nothing to apply.
    if (!value) return;
    // The keyframe made here is an end without a start, so its time is the whole duration. Values
    // that cannot be blended, visible and displayFrame, switch when the tween ends.
    if (tween > 0) {
        auto* keyframe = new CCBKeyframe();
        keyframe->autorelease();
        keyframe->setValue(value);
        keyframe->setTime(tween);
        keyframe->setEasingType(1);
        if (CCActionInterval* action = actionForKeyframes(nullptr, keyframe, name, node)) {
            action->setTag(kCCBActionTag);
            node->runAction(action);
        }
        return;
    }

    // Every keyframe of every animated node passes here: the casts are made only for the
    // property that needs them.
    const auto number = [value] { return dynamic_cast<CCBValue*>(value); };
    const auto rgba = [node] { return dynamic_cast<CCRGBAProtocol*>(node); };
    float x = 0, y = 0;
    if (std::strcmp(name, "position") == 0) {
        if (pairOf(value, x, y)) node->setPosition(positionFor(node, x, y));
    } else if (std::strcmp(name, "scale") == 0) {
        if (pairOf(value, x, y)) setLayoutScale(node, x, y, baseKind(node, "scale"));
    } else if (std::strcmp(name, "rotation") == 0) {
        if (CCBValue* rotation = number()) node->setRotation(rotation->getFloatValue());
    } else if (std::strcmp(name, "opacity") == 0) {
        CCBValue* opacity = number();
        CCRGBAProtocol* target = opacity ? rgba() : nullptr;
        if (target) target->setOpacity(opacity->getByteValue());
    } else if (std::strcmp(name, "displayFrame") == 0) {
        auto* sprite = dynamic_cast<CCSprite*>(node);
        auto* frame = dynamic_cast<CCSpriteFrame*>(value);
        if (sprite && frame) sprite->setDisplayFrame(frame);
    } else if (std::strcmp(name, "color") == 0) {
        auto* colour = dynamic_cast<ccColor3BWapper*>(value);
        CCRGBAProtocol* target = colour ? rgba() : nullptr;
        if (target) target->setColor(colour->getColor());
    } else if (std::strcmp(name, "visible") == 0) {
        if (CCBValue* visible = number()) node->setVisible(visible->getBoolValue());
    } else {
        CCLog("unsupported property name is %s", name);
    }
}

// Builds the action that takes the property from its present state to the end keyframe; start
// supplies only its time, and null counts as time 0. Returns null for an unknown name or a value
// of the wrong type, and the callers then run nothing for that step.
CCActionInterval* CCBAnimationManager::actionForKeyframes(CCBKeyframe* start, CCBKeyframe* end,
                                                          const char* name, CCNode* node) {
    const float duration = end->getTime() - (start ? start->getTime() : 0);
    CCObject* value = end->getValue();
    const auto number = [value] { return dynamic_cast<CCBValue*>(value); };
    float x = 0, y = 0;

    if (std::strcmp(name, "rotation") == 0) {
        if (CCBValue* rotation = number())
            return CCBRotateTo::create(duration, rotation->getFloatValue());
    } else if (std::strcmp(name, "opacity") == 0) {
        if (CCBValue* opacity = number())
            return CCFadeTo::create(duration, opacity->getByteValue());
    } else if (std::strcmp(name, "color") == 0) {
        if (auto* colour = dynamic_cast<ccColor3BWapper*>(value)) {
            const ccColor3B c = colour->getColor();
            return CCTintTo::create(duration, c.r, c.g, c.b);
        }
    } else if (std::strcmp(name, "visible") == 0) {
        // Visibility has no values in between: the node keeps its state for the duration and
        // switches at the end. Keyframes at 0.5 and 2 give a wait of 1.5 seconds.
        if (CCBValue* visible = number()) {
            CCFiniteTimeAction* change = visible->getBoolValue()
                                             ? static_cast<CCFiniteTimeAction*>(CCShow::create())
                                             : static_cast<CCFiniteTimeAction*>(CCHide::create());
            return CCSequence::createWithTwoActions(CCDelayTime::create(duration), change);
        }
    } else if (std::strcmp(name, "displayFrame") == 0) {
        if (auto* frame = dynamic_cast<CCSpriteFrame*>(value))
            return CCSequence::createWithTwoActions(CCDelayTime::create(duration),
                                                    CCBSetSpriteFrame::create(frame));
    } else if (std::strcmp(name, "position") == 0) {
        if (pairOf(value, x, y)) return CCMoveTo::create(duration, positionFor(node, x, y));
    } else if (std::strcmp(name, "scale") == 0) {
        if (pairOf(value, x, y)) {
            // CCScaleTo takes final values, so the resolution scale is multiplied in beforehand:
            // with kind 1 and a resolution scale of 2, a keyframe of 0.5 becomes 1.
            if (baseKind(node, "scale") == 1) {
                x *= CCBReader::getResolutionScale();
                y *= CCBReader::getResolutionScale();
            }
            return CCScaleTo::create(duration, x, y);
        }
    } else {
        CCLog("CCBReader: Failed to create animation for property: %s", name);
        return nullptr;
    }
    // A keyframe whose value does not fit its property's name (a damaged file) moves nothing.
    CCLog("CCBReader: Keyframe value does not fit property: %s", name);
    return nullptr;
}

void CCBAnimationManager::runPropertyTimeline(CCNode* node, int sequenceId,
                                              CCBSequenceProperty* property, float tween) {
    CCArray* keyframes = property->getKeyframes();
    const unsigned int count = keyframes->count();
    // A single keyframe was already applied by applyFirstFrame and leaves nothing to play.
    if (count < 2) return;

    // The actions in play order, each the second of a pair whose first is all before it, as
    // the engine's sequence of an array nests them.
    CCFiniteTimeAction* timeline = nullptr;
    const auto append = [&timeline](CCFiniteTimeAction* action) {
        timeline = timeline ? CCSequence::createWithTwoActions(timeline, action) : action;
    };
    auto* first = static_cast<CCBKeyframe*>(keyframes->objectAtIndex(0));
    // Keyframe times count from the start of the sequence, so the time before the first one is a
    // wait. With no tween and keyframes at 0.5, 1 and 3 the parts last 0.5, 0.5 and 2 seconds, 3
    // in all.
    const float delay = tween + first->getTime();
    if (delay > 0) append(CCDelayTime::create(delay));
    for (unsigned int i = 0; i + 1 < count; ++i) {
        auto* from = static_cast<CCBKeyframe*>(keyframes->objectAtIndex(i));
        auto* to = static_cast<CCBKeyframe*>(keyframes->objectAtIndex(i + 1));
        // The easing of a step comes from its starting keyframe; that of the last keyframe is not
        // used.
        if (CCActionInterval* action = actionForKeyframes(from, to, property->getName(), node))
            append(easeAction(action, from->getEasingType(), from->getEasingOpt()));
    }
    // A timeline of nothing runs nothing.
    if (!timeline) return;

    // The cast holds because append receives only interval actions: a delay or the result of
    // easeAction, joined by CCSequence, which is one too. An instant action appended on its own
    // would break it.
    CCAction* speed =
        CCSpeed::create(static_cast<CCActionInterval*>(timeline), getSequenceSpeed(sequenceId));
    speed->setTag(kCCBActionTag);
    node->runAction(speed);
}

// Wraps the action in the easing curve of the given type. Types 0 and 1 leave it as it is, and an
// unknown type is logged and does the same, so the step keeps its place in the timeline. Only
// types 2 to 7 use option.
CCActionInterval* CCBAnimationManager::easeAction(CCActionInterval* action, int easingType,
                                                  float option) {
    switch (easingType) {
        case 0:
        case 1: return action;
        case 2: return CCEaseIn::create(action, option);
        case 3: return CCEaseOut::create(action, option);
        case 4: return CCEaseInOut::create(action, option);
        case 5: return CCEaseElasticIn::create(action, option);
        case 6: return CCEaseElasticOut::create(action, option);
        case 7: return CCEaseElasticInOut::create(action, option);
        case 8: return CCEaseBounceIn::create(action);
        case 9: return CCEaseBounceOut::create(action);
        case 10: return CCEaseBounceInOut::create(action);
        case 11: return CCEaseBackIn::create(action);
        case 12: return CCEaseBackOut::create(action);
        case 13: return CCEaseBackInOut::create(action);
        default: CCLog("CCBReader: Unkown easing type %d", easingType); return action;
    }
}

void CCBAnimationManager::onSequenceCompleted() {
    if (!m_pRunningSequence) return;
    if (m_pDelegate) m_pDelegate->completedAnimationSequenceNamed(m_pRunningSequence->getName());
    const int chained = m_pRunningSequence->getChainedSequenceId();
    // Cleared before the chained sequence starts, because runAnimations stores the new one here.
    m_pRunningSequence = nullptr;
    // A sequence chained to itself starts over here, each round from a new callback.
    if (chained != -1) runAnimations(chained, 0);
}

// Ends a sequence that has nothing to wait for, within the call that started it. One chained to
// itself is reported once and not restarted, since it would finish at once again and again.
void CCBAnimationManager::finishSequenceNow(bool selfChained) {
    if (!m_pRunningSequence) return;
    if (m_pDelegate) m_pDelegate->completedAnimationSequenceNamed(m_pRunningSequence->getName());
    const int chained = m_pRunningSequence->getChainedSequenceId();
    m_pRunningSequence = nullptr;
    if (chained == -1 || selfChained) return;
    // Sequences that animate nothing finish within runAnimations and start the chained one
    // there: a ring of them (A chained to B chained to A) would nest without end, and a long
    // chain of a large file would run the stack out. The chain stops at the limit.
    if (m_nImmediateFinishes >= kMaxImmediateChain) {
        CCLog("CCBReader: Sequence chain of %u sequences that animate nothing ends",
              m_nImmediateFinishes);
        return;
    }
    // The counter holds the depth of nested calls, not a total: it is lowered on return, so a
    // later run starts from 0 again.
    ++m_nImmediateFinishes;
    runAnimations(chained, 0);
    --m_nImmediateFinishes;
}
