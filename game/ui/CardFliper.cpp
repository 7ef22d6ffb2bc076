/*
 * Keeps two face nodes and runs one camera orbit on each to turn the card. Both faces must be set
 * before flip, which reads m_frontShown to pick the leaving face; swapFaces exchanges the
 * visibility midway and finishFlip inverts the flag when the arriving orbit ends.
 */
#include "game/ui/CardFliper.h"

#include "engine/CCActionCamera.h"
#include "engine/CCActionInstant.h"
#include "engine/CCActionInterval.h"
#include "engine/CCNode.h"
#include "engine/core/CCTrap.h"
#include "game/ui/UIFactory.h"

namespace {
// A turn is half a revolution about the vertical axis at the camera's own distance.
constexpr float kTurnDegrees = 180;
constexpr float kRadius = 1;
}  // namespace

CardFliper* CardFliper::create() {
    return UIFactory::createUninitialised<CardFliper>();
}

CardFliper::~CardFliper() {
    if (m_front) m_front->release();
    if (m_back) m_back->release();
}

void CardFliper::setFront(CCNode* front) {
    // Retained before the old face is released, so setting the same node again cannot free it.
    if (front) front->retain();
    if (m_front) m_front->release();
    m_front = front;
}

void CardFliper::setBack(CCNode* back) {
    if (back) back->retain();
    if (m_back) m_back->release();
    m_back = back;
}

void CardFliper::flip() {
    if (!m_front || !m_back) CC_TRAP("a card is turned before both its faces are set");
    m_flipping = true;
    const float d = m_duration;
    CCNode* leaving = m_frontShown ? m_front : m_back;
    CCNode* arriving = m_frontShown ? m_back : m_front;
    // The leaving face goes from 0 to 180 degrees, the arriving one from -180 to 0. At half time
    // they stand at 90 and -90, edge-on, so the swap does not show. With a duration of 0.4 it
    // comes at 0.2 seconds.
    leaving->runAction(CCSpawn::createWithTwoActions(
        CCOrbitCamera::create(d, kRadius, 0, 0, kTurnDegrees, 0, 0),
        CCSequence::createWithTwoActions(
            CCDelayTime::create(d * 0.5f),
            CCCallFunc::create(this, callfunc_selector(CardFliper::swapFaces)))));
    arriving->runAction(CCSequence::createWithTwoActions(
        CCOrbitCamera::create(d, kRadius, 0, -kTurnDegrees, kTurnDegrees, 0, 0),
        CCCallFunc::create(this, callfunc_selector(CardFliper::finishFlip))));
}

void CardFliper::swapFaces() {
    // The faces as they were when the turn began: the flag changes only at the end.
    CCNode* leaving = m_frontShown ? m_front : m_back;
    CCNode* arriving = m_frontShown ? m_back : m_front;
    leaving->setVisible(false);
    arriving->setVisible(true);
}

void CardFliper::finishFlip() {
    m_flipping = false;
    m_frontShown = !m_frontShown;
}
