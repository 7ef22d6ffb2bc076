/*
 * Shows a movable, zoomable container node through a fixed window. Children and the content size
 * given to the view go to the container, whose position is the scroll offset and whose scale is
 * the zoom. Fingers drag and pinch it directly; when the last one lifts, scheduled methods slow
 * the movement, bring the container back inside its edges and shrink an excessive zoom. These
 * methods stop themselves when they find a finger down, so m_pTouches has to be up to date before
 * they are scheduled. Drawing is enclosed by a scissor and a culling rectangle for the window.
 */
#include "engine/extension/CCScrollView.h"

#include <algorithm>
#include <cmath>

#include <GLES2/gl2.h>

#include "engine/CCActionInstant.h"
#include "engine/CCActionInterval.h"
#include "engine/CCDirector.h"
#include "engine/CCEGLViewProtocol.h"
#include "engine/CCTouch.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/core/CCArray.h"

namespace {

// The window of a scroll view made without a size.
const CCSize kDefaultViewSize(200, 200);
// How long an animated offset change takes.
constexpr float kBounceDuration = 0.15f;
// The part of the window by which a drag can pull the container past its edges.
constexpr float kInsetRatio = 0.2f;
// Deceleration stops once a frame moves the container by at most this much on both axes...
constexpr float kMoveStopDistance = 1.0f;
// ...or the container stood still within this distance.
constexpr float kStillDistance = 0.1f;

// The value inside [low, high]; where the range is empty the low end wins.
float clampTo(float value, float low, float high) {
    return std::max(low, std::min(high, value));
}

CCPoint midpoint(const CCPoint& a, const CCPoint& b) {
    return CCPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

float distance(const CCPoint& a, const CCPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

CCTouch* touchAt(CCArray* touches, unsigned int index) {
    return static_cast<CCTouch*>(touches->objectAtIndex(index));
}

}  // namespace

CCScrollView::~CCScrollView() {
    if (m_pTouches) m_pTouches->release();
}

CCScrollView* CCScrollView::create() {
    return create(kDefaultViewSize, nullptr);
}

CCScrollView* CCScrollView::create(const CCSize& viewSize, CCNode* container) {
    auto* view = new CCScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool CCScrollView::init() {
    return initWithViewSize(kDefaultViewSize, nullptr);
}

bool CCScrollView::initWithViewSize(const CCSize& viewSize, CCNode* container) {
    if (!CCLayer::init()) return false;
    // Set before addChild below, which compares its argument with this member to put the container
    // into the layer and not into itself.
    m_pContainer = container;
    if (!m_pContainer) {
        m_pContainer = CCLayer::create();
        m_pContainer->ignoreAnchorPointForPosition(false);
        m_pContainer->setAnchorPoint(CCPointZero);
    }
    setViewSize(viewSize);
    setTouchEnabled(true);
    if (!m_pTouches) m_pTouches = new CCArray();
    m_pTouches->removeAllObjects();
    m_pDelegate = nullptr;
    m_bBounceable = true;
    m_bClippingToBounds = true;
    m_eDirection = kCCScrollViewDirectionBoth;
    m_pContainer->setPosition(CCPointZero);
    m_fTouchLength = 0;
    addChild(m_pContainer);
    // With both limits 1 and no overshoot a pinch leaves the scale at 1, so zooming needs wider
    // limits to be set.
    m_fMinScale = m_fMaxScale = 1.0f;
    m_fZoomOvershootFactor = 0;
    return true;
}

void CCScrollView::setViewSize(const CCSize& size) {
    m_tViewSize = size;
    // CCNode's version is named because this class's own setContentSize resizes the container, not
    // the window.
    CCNode::setContentSize(size);
}

void CCScrollView::setContainer(CCNode* container) {
    if (!container) return;
    // The new container may be the current one, held by the child list alone; this reference keeps
    // it alive through the removal.
    container->retain();
    removeAllChildrenWithCleanup(true);
    m_pContainer = container;
    m_pContainer->ignoreAnchorPointForPosition(false);
    m_pContainer->setAnchorPoint(CCPointZero);
    addChild(m_pContainer);
    container->release();
    setViewSize(m_tViewSize);
}

void CCScrollView::setZoomRecoverSpeed(float speed) {
    // recoverZoom subtracts this speed, so a negative one would enlarge the scale instead of
    // bringing it down to the limit.
    m_fZoomRecoverSpeed = std::fabs(speed);
}

void CCScrollView::setTouchEnabled(bool enabled) {
    CCLayer::setTouchEnabled(enabled);
    // Touches left in the set would go on filling its two places and would halt the scheduled
    // methods, which wait for an empty set.
    if (!enabled && m_pTouches) m_pTouches->removeAllObjects();
}

void CCScrollView::registerWithTouchDispatcher() {
    // The last argument leaves touches unswallowed, so nodes inside the container can receive the
    // same touch as the view.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

const CCSize& CCScrollView::getContentSize() const {
    return m_pContainer ? m_pContainer->getContentSize() : m_obContentSize;
}

void CCScrollView::setContentSize(const CCSize& size) {
    if (!m_pContainer) return;
    m_pContainer->setContentSize(size);
    // The drag limits are stored values derived from the content size, so they would be outdated
    // without this.
    updateInset();
}

void CCScrollView::addChild(CCNode* child) {
    addChild(child, child->getZOrder(), child->getTag());
}

void CCScrollView::addChild(CCNode* child, int zOrder) {
    addChild(child, zOrder, child->getTag());
}

// The other overloads end here. Everything but the container itself goes into the container, and
// the forced zero anchor makes a child's position mean its lower left corner.
void CCScrollView::addChild(CCNode* child, int zOrder, int tag) {
    child->ignoreAnchorPointForPosition(false);
    child->setAnchorPoint(CCPointZero);
    if (m_pContainer && child != m_pContainer)
        m_pContainer->addChild(child, zOrder, tag);
    else
        CCLayer::addChild(child, zOrder, tag);
}

CCPoint CCScrollView::getContentOffset() const {
    return m_pContainer->getPosition();
}

float CCScrollView::getZoomScale() const {
    return m_pContainer->getScale();
}

// The offset at which the content's far edges meet the window's: a window of 200 and content of
// 250 at scale 2 give 200 - 500 = -300. Content smaller than the window gives a positive value,
// such as 200 - 100 = 100; if the upper limit is then 0, clampTo returns the lower limit, 100.
CCPoint CCScrollView::minContainerOffset() {
    const CCSize& size = m_pContainer->getContentSize();
    return CCPoint(m_tViewSize.width - size.width * m_pContainer->getScaleX(),
                   m_tViewSize.height - size.height * m_pContainer->getScaleY());
}

// Widens the plain limits by a fifth of the window. With a window of 200 and limits of -300 and 0,
// a drag can reach from -340 to 40. It has to run again whenever the window, the content size or
// the scale changes.
void CCScrollView::updateInset() {
    if (!m_pContainer) return;
    const CCPoint max = maxContainerOffset();
    const CCPoint min = minContainerOffset();
    m_fMaxInset =
        CCPoint(max.x + m_tViewSize.width * kInsetRatio, max.y + m_tViewSize.height * kInsetRatio);
    m_fMinInset =
        CCPoint(min.x - m_tViewSize.width * kInsetRatio, min.y - m_tViewSize.height * kInsetRatio);
}

void CCScrollView::setContentOffset(const CCPoint& offset, bool animated) {
    // The animated path passes the offset on unclamped; the limits below apply to direct moves
    // only.
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    CCPoint position = offset;
    if (!m_bBounceable) {
        const CCPoint min = minContainerOffset();
        const CCPoint max = maxContainerOffset();
        position.x = clampTo(position.x, min.x, max.x);
        position.y = clampTo(position.y, min.y, max.y);
    }
    m_pContainer->setPosition(position);
    if (m_pDelegate) m_pDelegate->scrollViewDidScroll(this);
}

// The action moves the container, while the scheduled method tells the delegate about the movement
// each frame; the callback at the end of the sequence stops those reports.
void CCScrollView::setContentOffsetInDuration(const CCPoint& offset, float duration) {
    m_pContainer->runAction(CCSequence::createWithTwoActions(
        CCMoveTo::create(duration, offset),
        CCCallFunc::create(this, callfunc_selector(CCScrollView::stopAnimatedScroll))));
    schedule(schedule_selector(CCScrollView::performedAnimatedScroll));
    m_bAnimating = true;
}

void CCScrollView::performedAnimatedScroll(float) {
    if (m_pTouches->count() > 0) {
        m_bAnimating = false;
        unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
        return;
    }
    if (m_pDelegate) m_pDelegate->scrollViewDidScroll(this);
}

void CCScrollView::stopAnimatedScroll() {
    m_bAnimating = false;
    unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
}

// Clamps only the axes that the direction lets scroll, and to the plain edges, not the wider drag
// limits.
void CCScrollView::relocateContainer(bool animated) {
    const CCPoint old = m_pContainer->getPosition();
    const CCPoint min = minContainerOffset();
    const CCPoint max = maxContainerOffset();
    CCPoint clamped = old;
    if (m_eDirection != kCCScrollViewDirectionVertical) clamped.x = clampTo(old.x, min.x, max.x);
    if (m_eDirection != kCCScrollViewDirectionHorizontal) clamped.y = clampTo(old.y, min.y, max.y);
    // Without this test a container already in place would start a pointless animation and report
    // a scroll.
    if (!clamped.equals(old)) setContentOffset(clamped, animated);
}

void CCScrollView::deaccelerateScrolling(float dt) {
    if (m_pTouches->count() > 0) {
        unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        return;
    }
    const CCPoint start = m_pContainer->getPosition();
    // The scroll distance is a step per frame, not a speed per second: it is added whole, and dt
    // enters only in the decay.
    const CCPoint moved(start.x + m_tScrollDistance.x, start.y + m_tScrollDistance.y);
    const CCPoint low = m_bBounceable ? m_fMinInset : minContainerOffset();
    const CCPoint high = m_bBounceable ? m_fMaxInset : maxContainerOffset();
    const CCPoint clamped(clampTo(moved.x, low.x, high.x), clampTo(moved.y, low.y, high.y));

    // At a rate of 3 and a frame of 0.1 s, 0.7 of the distance is kept, so 20 becomes 14. The
    // lower bound of 0 keeps a very long frame from turning the movement around.
    const float keep = std::max(0.0f, 1 - m_fDecelerationRate * dt);
    m_tScrollDistance = CCPoint((m_tScrollDistance.x - (clamped.x - moved.x)) * keep,
                                (m_tScrollDistance.y - (clamped.y - moved.y)) * keep);
    setContentOffset(clamped, false);

    const CCPoint now = m_pContainer->getPosition();
    const bool slow = std::fabs(m_tScrollDistance.x) <= kMoveStopDistance &&
                      std::fabs(m_tScrollDistance.y) <= kMoveStopDistance;
    // Compares real positions because a container held at a limit stands still while its remaining
    // distance can still be large.
    const bool still = std::fabs(now.x - start.x) <= kStillDistance &&
                       std::fabs(now.y - start.y) <= kStillDistance;
    if (slow || still) {
        unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        // The drag limits let the movement stop past an edge; this brings it back, for example
        // from -340 to -300.
        relocateContainer(true);
    }
}

void CCScrollView::recoverZoom(float dt) {
    if (m_pTouches->count() > 0) {
        unschedule(schedule_selector(CCScrollView::recoverZoom));
        return;
    }
    // At speed 2, limit 1.2 and frames of 0.1 s, a scale of 1.5 goes to 1.3; the next step would
    // give 1.1, so it ends at exactly 1.2.
    float scale = m_pContainer->getScale() - m_fZoomRecoverSpeed * dt;
    if (scale <= m_fMaxScale) {
        unschedule(schedule_selector(CCScrollView::recoverZoom));
        scale = m_fMaxScale;
    }
    setZoomScale(scale);
}

// setZoomScale has no upper limit, so the excessive scale is really shown before it shrinks back.
void CCScrollView::zoomWithRecovery(float scale) {
    setZoomScale(scale);
    if (scale > m_fMaxScale) schedule(schedule_selector(CCScrollView::recoverZoom));
}

// Keeps one point still on screen while scaling: the middle between two fingers, or else the
// middle of the window. That point is noted in container space, its world position is taken again
// after scaling, and the container moves by the difference. At offset 0 in a window of 200 at the
// world's origin, going from scale 1 to 2 carries the point from 100 to 200, so the offset becomes
// -100.
void CCScrollView::setZoomScale(float scale) {
    if (m_pContainer->getScale() == scale) return;
    CCPoint oldCenter;
    CCPoint center;
    if (m_pTouches->count() == 2) {
        oldCenter = midpoint(m_pContainer->convertTouchToNodeSpace(touchAt(m_pTouches, 0)),
                             m_pContainer->convertTouchToNodeSpace(touchAt(m_pTouches, 1)));
        center = m_pContainer->convertToWorldSpace(oldCenter);
    } else {
        center = convertToWorldSpace(CCPoint(m_tViewSize.width / 2, m_tViewSize.height / 2));
        oldCenter = m_pContainer->convertToNodeSpace(center);
    }
    // Only the lower limit is enforced here; ccTouchMoved and recoverZoom see to the upper one
    // themselves.
    m_pContainer->setScale(std::max(m_fMinScale, scale));
    const CCPoint newCenter = m_pContainer->convertToWorldSpace(oldCenter);
    const CCPoint offset(center.x - newCenter.x, center.y - newCenter.y);
    // The delegate hears of the zoom before the offset is corrected; the scroll notice from
    // setContentOffset follows with the final position.
    if (m_pDelegate) m_pDelegate->scrollViewDidZoom(this);
    const CCPoint& position = m_pContainer->getPosition();
    setContentOffset(CCPoint(position.x + offset.x, position.y + offset.y), false);
    // The lower limits contain the scale, so the stored ones are renewed after each change.
    updateInset();
}

CCRect CCScrollView::getViewRect() {
    CCPoint near = m_obPosition;
    if (!m_bIgnoreAnchorPointForPosition) {
        near.x -= m_obAnchorPointInPoints.x;
        near.y -= m_obAnchorPointInPoints.y;
    }
    // Two opposite corners are converted instead of one corner and a size, so that the parents'
    // scale also counts in the size.
    CCPoint far(near.x + m_tViewSize.width, near.y + m_tViewSize.height);
    if (m_pParent) {
        near = m_pParent->convertToWorldSpace(near);
        far = m_pParent->convertToWorldSpace(far);
    }
    // A mirroring parent swaps the corners: near 50 and far 250 become -50 and -250, and the
    // result still starts at -250 with width 200.
    return CCRect(std::min(near.x, far.x), std::min(near.y, far.y), std::fabs(far.x - near.x),
                  std::fabs(far.y - near.y));
}

void CCScrollView::updateTouchRects() {
    CCRect rect;
    if (m_bClippingToBounds) {
        CCPoint origin = m_pParent ? m_pParent->convertToWorldSpace(m_obPosition) : m_obPosition;
        if (!m_bIgnoreAnchorPointForPosition) {
            origin.x -= m_obAnchorPointInPoints.x;
            origin.y -= m_obAnchorPointInPoints.y;
        }
        rect = CCRect(origin.x, origin.y, m_tViewSize.width, m_tViewSize.height);
    }
    setTouchRectRecursively(this, rect);
}

// Includes the starting node and goes on below nodes that are no touch delegates. A node added
// later keeps its own rectangle until updateTouchRects runs again.
void CCScrollView::setTouchRectRecursively(CCNode* node, const CCRect& rect) {
    if (auto* delegate = dynamic_cast<CCTouchDelegate*>(node)) delegate->setTouchRect(rect);
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children)
            setTouchRectRecursively(static_cast<CCNode*>(child), rect);
}

void CCScrollView::beforeDraw() {
    if (!m_bClippingToBounds) {
        // Replaces the rectangle left by an earlier clipped draw, by which children would
        // otherwise still be culled.
        m_pContainer->setChildCullingRect(CCRectZero);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    const CCRect window = getViewRect();
    CCDirector::sharedDirector()->getOpenGLView()->pushScissorInPoints(
        window.origin.x, window.origin.y, window.size.width, window.size.height);
    const CCPoint& position = m_pContainer->getPosition();
    const float sx = m_pContainer->getScaleX(), sy = m_pContainer->getScaleY();
    // Undoes the container's offset and scale to express the window in container space: at
    // position -150, scale 2 and window 200, it starts at 75 and is 100 wide.
    m_pContainer->setChildCullingRect(CCRect(-position.x / sx, -position.y / sy,
                                             m_tViewSize.width / sx, m_tViewSize.height / sy));
}

void CCScrollView::afterDraw() {
    // Pairs with the push in beforeDraw by testing the same flag, so the flag must not change
    // while the children are being visited.
    if (m_bClippingToBounds) CCDirector::sharedDirector()->getOpenGLView()->popScissor();
}

void CCScrollView::visit() {
    // Leaves before anything is pushed, so no pop is owed.
    if (!m_bVisible) return;
    // The window and the culling rectangle are in world and container space: neither depends
    // on the matrix that the node's own visit sets up.
    beforeDraw();
    CCNode::visit();
    afterDraw();
}

// Needs one or two touches in the set. It measures in the view's space, which stays put while the
// container moves under the finger.
CCPoint CCScrollView::touchesPoint() {
    if (m_pTouches->count() == 1) return convertTouchToNodeSpace(touchAt(m_pTouches, 0));
    return midpoint(convertTouchToNodeSpace(touchAt(m_pTouches, 0)),
                    convertTouchToNodeSpace(touchAt(m_pTouches, 1)));
}

// Needs two touches. The result is in container units, so it shrinks as the container's scale
// grows.
float CCScrollView::touchesDistance() {
    return distance(m_pContainer->convertTouchToNodeSpace(touchAt(m_pTouches, 0)),
                    m_pContainer->convertTouchToNodeSpace(touchAt(m_pTouches, 1)));
}

bool CCScrollView::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isVisible() || !areAncestorsVisible() || !isTouchEnabled()) return false;
    // Two fingers are the most that the drag and pinch methods read.
    if (m_pTouches->count() >= 2) return false;
    if (m_bClippingToBounds && !getViewRect().containsPoint(touch->getLocation())) return false;
    if (!m_pTouches->containsObject(touch)) m_pTouches->addObject(touch);
    // Taken again for a second finger too: the point jumps from the first finger to the midpoint,
    // and the next move would otherwise drag the container by that jump.
    m_tTouchPoint = touchesPoint();
    // Drops what is left of an earlier fling, so a tap that stops the container does not send it
    // on again.
    m_tScrollDistance = CCPointZero;
    if (m_pTouches->count() == 2) m_fTouchLength = touchesDistance();
    return true;
}

void CCScrollView::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (!isVisible() || !m_pTouches->containsObject(touch)) return;
    const CCPoint point = touchesPoint();
    CCPoint move(point.x - m_tTouchPoint.x, point.y - m_tTouchPoint.y);
    // Updated even when the point is outside the window, so coming back in does not scroll by the
    // whole way travelled outside.
    m_tTouchPoint = point;

    if (!m_bClippingToBounds || getViewRect().containsPoint(convertToWorldSpace(point))) {
        if (m_eDirection == kCCScrollViewDirectionHorizontal) move.y = 0;
        if (m_eDirection == kCCScrollViewDirectionVertical) move.x = 0;
        const CCPoint& position = m_pContainer->getPosition();
        const CCPoint moved(position.x + move.x, position.y + move.y);
        // The wider drag limits apply here; for a view that does not bounce, setContentOffset then
        // clamps to the plain edges.
        const CCPoint clamped(clampTo(moved.x, m_fMinInset.x, m_fMaxInset.x),
                              clampTo(moved.y, m_fMinInset.y, m_fMaxInset.y));
        m_tScrollDistance = CCPoint(move.x - (clamped.x - moved.x), move.y - (clamped.y - moved.y));
        setContentOffset(clamped, false);
    }

    if (m_pTouches->count() == 2) {
        const float length = touchesDistance();
        // Fingers that went down at one point give no length to compare with: the pinch
        // starts from where they first part.
        if (m_fTouchLength == 0) {
            m_fTouchLength = length;
            return;
        }
        // Both lengths are in container units, so the current scale turns the new one back into
        // view units. Fingers 100 apart at scale 2 store 50; spread to 150 they measure 75, and 75
        // * 2 / 50 = 3. At scale 3 the same fingers measure 50 and again give 3, which is why the
        // stored length must not change during the pinch.
        float scale = length * m_pContainer->getScale() / m_fTouchLength;
        // With limit 2 and overshoot 0.25 a pinch can reach 2.5; ccTouchEnded later starts the way
        // back to 2.
        if (scale > m_fMaxScale)
            scale = std::min(scale, m_fMaxScale * (1 + m_fZoomOvershootFactor));
        setZoomScale(scale);
    }
}

void CCScrollView::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (!isVisible() || !m_pTouches->containsObject(touch)) return;
    // Comes before the scheduling below, because those methods give up when they still find a
    // touch in the set.
    m_pTouches->removeObject(touch);
    if (m_pTouches->count() == 0) {
        schedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        if (m_pContainer->getScale() > m_fMaxScale)
            schedule(schedule_selector(CCScrollView::recoverZoom));
    } else if (m_pTouches->count() == 1) {
        // The reference point changes from the midpoint to the remaining finger. With fingers at
        // 100 and 200 and the second one staying, the old reference of 150 would make the next
        // move jump by 50.
        m_tTouchPoint = convertTouchToNodeSpace(touchAt(m_pTouches, 0));
        m_tScrollDistance = CCPointZero;
    }
}

void CCScrollView::ccTouchCancelled(CCTouch* touch, CCEvent*) {
    if (!isVisible()) return;
    // Starts neither the slowing nor the zoom recovery; the touch is only forgotten.
    m_pTouches->removeObject(touch);
}
