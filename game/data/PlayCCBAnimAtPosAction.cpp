/*
 * Builds an interval action that takes its length from the first timeline of an animation manager,
 * then moves the target and starts that timeline when the action starts. The manager is retained
 * from init until the destructor, so it outlives the layout's own reference.
 */
#include "game/data/PlayCCBAnimAtPosAction.h"

#include "engine/CCNode.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBSequence.h"

namespace {

float firstTimelineSeconds(CCBAnimationManager* manager) {
    CCArray* sequences = manager ? manager->getSequences() : nullptr;
    if (!sequences || sequences->count() == 0) return 0;
    auto* first = dynamic_cast<CCBSequence*>(sequences->objectAtIndex(0));
    return first ? first->getDuration() : 0;
}

}  // namespace

PlayCCBAnimAtPosAction* PlayCCBAnimAtPosAction::create(const CCPoint& position,
                                                       CCBAnimationManager* manager) {
    auto* action = new PlayCCBAnimAtPosAction();
    action->init(position, manager);
    action->autorelease();
    return action;
}

bool PlayCCBAnimAtPosAction::init(const CCPoint& position, CCBAnimationManager* manager) {
    // Retained before the old one is released, so that a second init with the same manager cannot
    // destroy it in between.
    if (manager) manager->retain();
    if (m_animationManager) m_animationManager->release();
    m_animationManager = manager;
    m_position = position;
    return CCActionInterval::initWithDuration(firstTimelineSeconds(manager));
}

PlayCCBAnimAtPosAction::~PlayCCBAnimAtPosAction() {
    if (m_animationManager) m_animationManager->release();
}

CCObject* PlayCCBAnimAtPosAction::copyWithZone(CCZone* zone) {
    auto* copy = zone && zone->m_pCopyObject
                     ? static_cast<PlayCCBAnimAtPosAction*>(zone->m_pCopyObject)
                     : new PlayCCBAnimAtPosAction();
    // The zone carries the object already made, so the base class fills this copy instead of
    // allocating its own. init then sets the position and gives the copy its own reference to the
    // manager.
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    copy->init(m_position, m_animationManager);
    return copy;
}

void PlayCCBAnimAtPosAction::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    target->setPosition(m_position);
    if (m_animationManager) m_animationManager->runAnimations(0, 0);
}
