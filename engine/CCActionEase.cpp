/*
 * Reshapes the progress of interval actions through power, elastic, bounce and back curves. Each
 * update computes one curve value and passes it straight to the inner action's update, so the
 * inner action's own step plays no part. The templates give the classes their common creation and
 * copying, and each reverse wraps the inner action's reverse in a matching curve. Curve g plays f
 * exactly backwards when g(t) = 1 - f(1 - t), which holds for the elastic, bounce and back pairs.
 */
#include "engine/CCActionEase.h"

#include <cmath>

namespace {

// Single-precision π, and the overshoots of the back curves: 1.70158, and 1.70158 × 1.525
// for the in-out form, each also plus 1.
constexpr float kActionEasePi = 3.1415927f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackOvershootPlusOne = 2.70158f;
constexpr float kBackInOutOvershoot = 2.5949094f;
constexpr float kBackInOutOvershootPlusOne = 3.5949094f;

template <typename Ease, typename... Params>
Ease* createEase(CCActionInterval* action, Params... params) {
    auto* ease = new Ease();
    // Ease is the concrete type, so this reaches that class's own initWithAction with its rate or
    // period; those methods hide one another rather than override.
    ease->initWithAction(action, params...);
    ease->autorelease();
    return ease;
}

// An ease of the given kind around an inner action's reverse; null when there is none.
template <typename Ease, typename... Params>
CCFiniteTimeAction* easeAround(CCActionInterval* reversed, Params... params) {
    return reversed ? createEase<Ease>(reversed, params...) : nullptr;
}

// The class's own object (or the zone's), filled by the plain ease's copy: the tag, the
// duration and a fresh copy of the inner action.
template <typename Ease>
Ease* copyEase(CCActionEase* source, CCZone* zone) {
    Ease* copy = zone && zone->m_pCopyObject ? static_cast<Ease*>(zone->m_pCopyObject) : new Ease();
    CCZone base(copy);
    // The qualified name bypasses virtual dispatch; a virtual call would come back to the
    // subclass's copyWithZone and recurse without end. Rate and period are not filled here, so the
    // callers set them afterwards.
    source->CCActionEase::copyWithZone(&base);
    return copy;
}

}  // namespace

// CCActionEase

CCActionEase::~CCActionEase() {
    if (m_pInner) m_pInner->release();
}

CCActionEase* CCActionEase::create(CCActionInterval* action) {
    return createEase<CCActionEase>(action);
}

bool CCActionEase::initWithAction(CCActionInterval* action) {
    // The duration is read once; a later change to the inner action's duration does not reach the
    // ease.
    CCActionInterval::initWithDuration(action->getDuration());
    action->retain();
    if (m_pInner) m_pInner->release();
    m_pInner = action;
    return true;
}

CCObject* CCActionEase::copyWithZone(CCZone* zone) {
    CCActionEase* copy = zone && zone->m_pCopyObject
                             ? static_cast<CCActionEase*>(zone->m_pCopyObject)
                             : new CCActionEase();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    auto* inner = static_cast<CCActionInterval*>(m_pInner->copy());
    // Balances the reference from copy(), since initWithAction retains the inner action itself.
    inner->autorelease();
    copy->initWithAction(inner);
    return copy;
}

void CCActionEase::update(float t) {
    m_pInner->update(t);
}

void CCActionEase::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pInner->startWithTarget(target);
}

void CCActionEase::stop() {
    m_pInner->stop();
    CCActionInterval::stop();
}

CCActionInterval* CCActionEase::innerReverse() const {
    return static_cast<CCActionInterval*>(m_pInner->reverse());
}

CCFiniteTimeAction* CCActionEase::reverse() {
    return easeAround<CCActionEase>(innerReverse());
}

// Rate curves

bool CCEaseRateAction::initWithAction(CCActionInterval* action, float rate) {
    CCActionEase::initWithAction(action);
    m_fRate = rate;
    return true;
}

CCEaseIn* CCEaseIn::create(CCActionInterval* action, float rate) {
    return createEase<CCEaseIn>(action, rate);
}

CCObject* CCEaseIn::copyWithZone(CCZone* zone) {
    CCEaseIn* copy = copyEase<CCEaseIn>(this, zone);
    copy->m_fRate = m_fRate;
    return copy;
}

void CCEaseIn::update(float t) {
    // With rate 2, t 0.5 becomes 0.25, a slow start; rate 1 is linear, and a rate between 0 and 1
    // starts fast.
    m_pInner->update(powf(t, m_fRate));
}

CCFiniteTimeAction* CCEaseIn::reverse() {
    // Inverting the rate turns a slow start into a fast one: rate 2 gives rate 0.5, which maps
    // 0.25 to 0.5. Reversing twice restores the rate, apart from rounding.
    return easeAround<CCEaseIn>(innerReverse(), 1 / m_fRate);
}

CCEaseOut* CCEaseOut::create(CCActionInterval* action, float rate) {
    return createEase<CCEaseOut>(action, rate);
}

CCObject* CCEaseOut::copyWithZone(CCZone* zone) {
    CCEaseOut* copy = copyEase<CCEaseOut>(this, zone);
    copy->m_fRate = m_fRate;
    return copy;
}

void CCEaseOut::update(float t) {
    m_pInner->update(powf(t, 1 / m_fRate));
}

CCFiniteTimeAction* CCEaseOut::reverse() {
    return easeAround<CCEaseOut>(innerReverse(), 1 / m_fRate);
}

CCEaseInOut* CCEaseInOut::create(CCActionInterval* action, float rate) {
    return createEase<CCEaseInOut>(action, rate);
}

CCObject* CCEaseInOut::copyWithZone(CCZone* zone) {
    CCEaseInOut* copy = copyEase<CCEaseInOut>(this, zone);
    copy->m_fRate = m_fRate;
    return copy;
}

void CCEaseInOut::update(float t) {
    // With rate 2, t 0.25 gives 0.5 * 0.5^2 = 0.125 and t 0.75 gives 1 - 0.5 * 0.5^2 = 0.875; the
    // halves meet at 0.5.
    const float u = 2 * t;
    if (u < 1)
        m_pInner->update(0.5f * powf(u, m_fRate));
    else
        m_pInner->update(1 - 0.5f * powf(2 - u, m_fRate));
}

CCFiniteTimeAction* CCEaseInOut::reverse() {
    // The curve is its own mirror, so the rate is kept, not inverted.
    return easeAround<CCEaseInOut>(innerReverse(), m_fRate);
}

// Elastic curves

bool CCEaseElastic::initWithAction(CCActionInterval* action, float period) {
    CCActionEase::initWithAction(action);
    m_fPeriod = period;
    return true;
}

float CCEaseElastic::usablePeriod() {
    // The default is written back, so getPeriod returns it after the first update with t other
    // than 0 or 1; a copy or reverse made earlier still carries the 0 and replaces it itself.
    if (m_fPeriod == 0) m_fPeriod = kCCEaseElasticDefaultPeriod;
    return m_fPeriod;
}

CCEaseElasticIn* CCEaseElasticIn::create(CCActionInterval* action, float period) {
    return createEase<CCEaseElasticIn>(action, period);
}

CCObject* CCEaseElasticIn::copyWithZone(CCZone* zone) {
    CCEaseElasticIn* copy = copyEase<CCEaseElasticIn>(this, zone);
    copy->m_fPeriod = m_fPeriod;
    return copy;
}

void CCEaseElasticIn::update(float t) {
    // The ends are passed on exactly; at t 0 the formula would still leave a wave of up to 2^-10,
    // about 0.001.
    if (t == 0 || t == 1) {
        m_pInner->update(t);
        return;
    }
    const float p = usablePeriod();
    const float u = t - 1;
    // The swing grows from 2^-10 to 1 as u goes from -1 to 0. The p / 4 shift puts the phase at
    // -90 degrees when u is 0, where the sine is -1 and the negated result is 1.
    m_pInner->update(-exp2f(10 * u) * sinf((u - p / 4) * 2 * kActionEasePi / p));
}

CCFiniteTimeAction* CCEaseElasticIn::reverse() {
    return easeAround<CCEaseElasticOut>(innerReverse(), m_fPeriod);
}

CCEaseElasticOut* CCEaseElasticOut::create(CCActionInterval* action, float period) {
    return createEase<CCEaseElasticOut>(action, period);
}

CCObject* CCEaseElasticOut::copyWithZone(CCZone* zone) {
    CCEaseElasticOut* copy = copyEase<CCEaseElasticOut>(this, zone);
    copy->m_fPeriod = m_fPeriod;
    return copy;
}

void CCEaseElasticOut::update(float t) {
    if (t == 0 || t == 1) {
        m_pInner->update(t);
        return;
    }
    const float p = usablePeriod();
    // The curve starts from sin(-90 degrees) + 1 = 0 and settles on 1 as the swing decays to
    // 2^-10.
    m_pInner->update(exp2f(-10 * t) * sinf((t - p / 4) * 2 * kActionEasePi / p) + 1);
}

CCFiniteTimeAction* CCEaseElasticOut::reverse() {
    return easeAround<CCEaseElasticIn>(innerReverse(), m_fPeriod);
}

CCEaseElasticInOut* CCEaseElasticInOut::create(CCActionInterval* action, float period) {
    return createEase<CCEaseElasticInOut>(action, period);
}

CCObject* CCEaseElasticInOut::copyWithZone(CCZone* zone) {
    CCEaseElasticInOut* copy = copyEase<CCEaseElasticInOut>(this, zone);
    copy->m_fPeriod = m_fPeriod;
    return copy;
}

void CCEaseElasticInOut::update(float t) {
    if (t == 0 || t == 1) {
        m_pInner->update(t);
        return;
    }
    const float p = usablePeriod();
    const float u = 2 * t - 1;
    // At u 0 the wave is -1 and both branches give 0.5, so the halves join without a jump.
    const float wave = sinf((u - p / 4) * 2 * kActionEasePi / p);
    if (u < 0)
        m_pInner->update(-0.5f * exp2f(10 * u) * wave);
    else
        m_pInner->update(exp2f(-10 * u) * wave * 0.5f + 1);
}

CCFiniteTimeAction* CCEaseElasticInOut::reverse() {
    return easeAround<CCEaseElasticInOut>(innerReverse(), m_fPeriod);
}

// Bounce curves

// The arcs' bounds compare in double precision; their centres and heights are single.
float CCEaseBounce::bounceTime(float t) {
    // Neighbouring arcs meet at 1, since 7.5625 is 2.75 squared: the first gives 1 at 1 / 2.75,
    // and the second 0.25 + 0.75 at 2 / 2.75. For t 0.5 the second arc applies: u is about -0.045
    // and the result about 0.766.
    const double wide = t;
    if (wide < 1 / 2.75) return 7.5625f * t * t;
    if (wide < 2 / 2.75) {
        const float u = t - 1.5f / 2.75f;
        return 7.5625f * u * u + 0.75f;
    }
    if (wide < 2.5 / 2.75) {
        const float u = t - 2.25f / 2.75f;
        return 7.5625f * u * u + 0.9375f;
    }
    const float u = t - 2.625f / 2.75f;
    return 7.5625f * u * u + 0.984375f;
}

CCEaseBounceIn* CCEaseBounceIn::create(CCActionInterval* action) {
    return createEase<CCEaseBounceIn>(action);
}

CCObject* CCEaseBounceIn::copyWithZone(CCZone* zone) {
    // Bounce and back eases add no fields, so the shared copy is complete.
    return copyEase<CCEaseBounceIn>(this, zone);
}

void CCEaseBounceIn::update(float t) {
    m_pInner->update(1 - bounceTime(1 - t));
}

CCFiniteTimeAction* CCEaseBounceIn::reverse() {
    return easeAround<CCEaseBounceOut>(innerReverse());
}

CCEaseBounceOut* CCEaseBounceOut::create(CCActionInterval* action) {
    return createEase<CCEaseBounceOut>(action);
}

CCObject* CCEaseBounceOut::copyWithZone(CCZone* zone) {
    return copyEase<CCEaseBounceOut>(this, zone);
}

void CCEaseBounceOut::update(float t) {
    m_pInner->update(bounceTime(t));
}

CCFiniteTimeAction* CCEaseBounceOut::reverse() {
    return easeAround<CCEaseBounceIn>(innerReverse());
}

CCEaseBounceInOut* CCEaseBounceInOut::create(CCActionInterval* action) {
    return createEase<CCEaseBounceInOut>(action);
}

CCObject* CCEaseBounceInOut::copyWithZone(CCZone* zone) {
    return copyEase<CCEaseBounceInOut>(this, zone);
}

void CCEaseBounceInOut::update(float t) {
    // Each half runs a whole bounce at half height: t 0.25 gives (1 - bounceTime(0.5)) * 0.5,
    // about 0.117, and t 0.5 gives 0.5.
    if (t < 0.5f)
        m_pInner->update((1 - bounceTime(1 - 2 * t)) * 0.5f);
    else
        m_pInner->update(bounceTime(2 * t - 1) * 0.5f + 0.5f);
}

CCFiniteTimeAction* CCEaseBounceInOut::reverse() {
    return easeAround<CCEaseBounceInOut>(innerReverse());
}

// Back curves

CCEaseBackIn* CCEaseBackIn::create(CCActionInterval* action) {
    return createEase<CCEaseBackIn>(action);
}

CCObject* CCEaseBackIn::copyWithZone(CCZone* zone) {
    return copyEase<CCEaseBackIn>(this, zone);
}

void CCEaseBackIn::update(float t) {
    // The result is negative for t between 0 and 1.70158 / 2.70158, about 0.63, with a low near
    // -0.1 at t 0.42; at t 1 the bracket is 1.
    m_pInner->update(t * t * (kBackOvershootPlusOne * t - kBackOvershoot));
}

CCFiniteTimeAction* CCEaseBackIn::reverse() {
    return easeAround<CCEaseBackOut>(innerReverse());
}

CCEaseBackOut* CCEaseBackOut::create(CCActionInterval* action) {
    return createEase<CCEaseBackOut>(action);
}

CCObject* CCEaseBackOut::copyWithZone(CCZone* zone) {
    return copyEase<CCEaseBackOut>(this, zone);
}

void CCEaseBackOut::update(float t) {
    // u runs from -1 to 0, which mirrors the in curve: the peak is about 1.1 near t 0.58, before
    // the value returns to 1.
    const float u = t - 1;
    m_pInner->update(u * u * (kBackOvershootPlusOne * u + kBackOvershoot) + 1);
}

CCFiniteTimeAction* CCEaseBackOut::reverse() {
    return easeAround<CCEaseBackIn>(innerReverse());
}

CCEaseBackInOut* CCEaseBackInOut::create(CCActionInterval* action) {
    return createEase<CCEaseBackInOut>(action);
}

CCObject* CCEaseBackInOut::copyWithZone(CCZone* zone) {
    return copyEase<CCEaseBackInOut>(this, zone);
}

void CCEaseBackInOut::update(float t) {
    // Each half is scaled by 0.5, and the larger overshoot constant makes up for it: the dip is
    // still about -0.1, near t 0.24. At t 0.5 both forms give 0.5.
    const float u = 2 * t;
    if (u < 1) {
        m_pInner->update(u * u * (kBackInOutOvershootPlusOne * u - kBackInOutOvershoot) * 0.5f);
    } else {
        const float v = u - 2;
        m_pInner->update(v * v * (kBackInOutOvershootPlusOne * v + kBackInOutOvershoot) * 0.5f + 1);
    }
}

CCFiniteTimeAction* CCEaseBackInOut::reverse() {
    return easeAround<CCEaseBackInOut>(innerReverse());
}
