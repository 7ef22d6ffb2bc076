/*
 * Implements the scene tree: placement, children, lifecycle and drawing order. Setters mark the
 * transform dirty, and nodeToParentTransform rebuilds the cached matrix and bounding box when next
 * asked. Adding or reordering a child raises a flag that visit settles by sorting before it draws:
 * negative z-orders first, then the node itself, then the rest. Entering and leaving the running
 * scene passes down the tree and resumes or pauses scheduled calls and actions, while cleanup
 * drops them for good.
 */
#include "engine/CCNode.h"

#include <cmath>
#include <typeinfo>

#include "engine/CCAction.h"
#include "engine/CCActionManager.h"
#include "engine/CCCamera.h"
#include "engine/CCDirector.h"
#include "engine/CCGridBase.h"
#include "engine/CCTouch.h"
#include "engine/core/CCArray.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/ccGLStateCache.h"
#include "engine/render/kmGL.h"

namespace {
// Given to every child added or reordered, so that equal z-orders keep the order of arrival.
int s_globalOrderOfArrival = 1;
// Room for children before the array first grows.
constexpr unsigned int kInitialChildCapacity = 4;
// Degrees to radians as the transform computes it.
constexpr float kDegreesToRadians = 0.017453292f;
}  // namespace

CCNode::CCNode()
    : m_eGLServerState(CC_GL_BLEND),
      m_pActionManager(CCDirector::sharedDirector()->getActionManager()),
      m_pScheduler(CCDirector::sharedDirector()->getScheduler()) {
    // Retained so that both outlive the director if the node does. The other methods call them
    // without a null check, so neither may become null.
    m_pActionManager->retain();
    m_pScheduler->retain();
}

CCNode::~CCNode() {
    m_pActionManager->release();
    m_pScheduler->release();
    if (m_pCamera) m_pCamera->release();
    if (m_pGrid) m_pGrid->release();
    if (m_pShaderProgram) m_pShaderProgram->release();
    if (m_pUserObject) m_pUserObject->release();
    if (m_pChildren) {
        // A child retained elsewhere survives this node, so its parent pointer is cleared lest it
        // dangle. No exit callback runs here.
        for (CCObject* child : *m_pChildren) static_cast<CCNode*>(child)->setParent(nullptr);
        m_pChildren->release();
    }
}

CCNode* CCNode::copyTree() const {
    // A subclass object that reaches this body gives null, because its extra state would be
    // missing from a plain CCNode.
    if (typeid(*this) != typeid(CCNode)) return nullptr;
    auto* copy = new CCNode();
    // Autoreleased before the state is copied, so a copy that fails halfway needs no clean-up
    // here.
    copy->autorelease();
    return copy->copyNodeState(*this) ? copy : nullptr;
}

// Copies placement, drawing state and the subtree, but not the parent, running state, actions or
// scheduled calls. The user data, user object and shader program are shared with the source. A
// camera or grid on the source makes it fail.
bool CCNode::copyNodeState(const CCNode& from) {
    if (from.m_pCamera || from.m_pGrid) return false;
    m_nZOrder = from.m_nZOrder;
    m_fVertexZ = from.m_fVertexZ;
    m_fRotation = from.m_fRotation;
    m_fScaleX = from.m_fScaleX;
    m_fScaleY = from.m_fScaleY;
    m_obPosition = from.m_obPosition;
    m_fSkewX = from.m_fSkewX;
    m_fSkewY = from.m_fSkewY;
    m_bVisible = from.m_bVisible;
    m_obAnchorPoint = from.m_obAnchorPoint;
    m_obAnchorPointInPoints = from.m_obAnchorPointInPoints;
    m_obContentSize = from.m_obContentSize;
    m_bIgnoreAnchorPointForPosition = from.m_bIgnoreAnchorPointForPosition;
    m_nTag = from.m_nTag;
    m_pUserData = from.m_pUserData;
    setUserObject(from.m_pUserObject);
    setShaderProgram(from.m_pShaderProgram);
    m_eGLServerState = from.m_eGLServerState;
    // The cached matrices and box travel together with their dirty flags below; one without the
    // other could pass a stale matrix off as current.
    m_sTransform = from.m_sTransform;
    m_sInverse = from.m_sInverse;
    m_obBoundingBox = from.m_obBoundingBox;
    setChildCullingRect(from.getChildCullingRect());
    m_bTransformDirty = from.m_bTransformDirty;
    m_bInverseDirty = from.m_bInverseDirty;
    if (from.m_pChildren)
        for (CCObject* object : *from.m_pChildren) {
            const auto* child = static_cast<const CCNode*>(object);
            CCNode* copy = child->copyTree();
            // One child that cannot be copied fails the whole tree; the copies added so far go
            // when their new parent does.
            if (!copy) return false;
            addChild(copy, child->m_nZOrder, child->m_nTag);
        }
    // addChild raised the flag. The copies were added in the source's array order, so a source
    // that needs no sorting gives a copy that needs none.
    m_bReorderChildDirty = from.m_bReorderChildDirty;
    return true;
}

CCNode* CCNode::create() {
    auto* node = new CCNode();
    node->init();
    node->autorelease();
    return node;
}

void CCNode::setRotation(float rotation) {
    m_fRotation = rotation;
    setDirty();
}

void CCNode::setScaleX(float scaleX) {
    m_fScaleX = scaleX;
    setDirty();
}

void CCNode::setScaleY(float scaleY) {
    m_fScaleY = scaleY;
    setDirty();
}

void CCNode::setScale(float scale) {
    m_fScaleX = m_fScaleY = scale;
    setDirty();
}

void CCNode::setPosition(const CCPoint& position) {
    m_obPosition = position;
    setDirty();
}

void CCNode::setPositionX(float x) {
    setPosition(CCPoint(x, m_obPosition.y));
}

void CCNode::setPositionY(float y) {
    setPosition(CCPoint(m_obPosition.x, y));
}

void CCNode::setPosition(float x, float y) {
    setPosition(CCPoint(x, y));
}

void CCNode::setSkewX(float skewX) {
    m_fSkewX = skewX;
    setDirty();
}

void CCNode::setSkewY(float skewY) {
    m_fSkewY = skewY;
    setDirty();
}

CCCamera* CCNode::getCamera() {
    // Made on first request and owned by the node. Merely asking has lasting effects: transform
    // applies the camera from then on, and copyNodeState refuses the node.
    if (!m_pCamera) m_pCamera = new CCCamera();
    return m_pCamera;
}

void CCNode::setGrid(CCGridBase* grid) {
    // Retaining first keeps the grid alive when the same one is set again.
    if (grid) grid->retain();
    if (m_pGrid) m_pGrid->release();
    m_pGrid = grid;
}

bool CCNode::areAncestorsVisible() const {
    // The walk starts at the parent, so the node's own visibility does not count and a node
    // without a parent gives true.
    for (const CCNode* ancestor = m_pParent; ancestor; ancestor = ancestor->m_pParent)
        if (!ancestor->isVisible()) return false;
    return true;
}

void CCNode::setAnchorPoint(const CCPoint& anchorPoint) {
    if (anchorPoint.equals(m_obAnchorPoint)) return;
    m_obAnchorPoint = anchorPoint;
    // The anchor is a fraction of the content size, kept in points as well: (0.5, 0.5) of 100 by
    // 50 gives (50, 25). setContentSize must recompute it for the same reason.
    m_obAnchorPointInPoints =
        CCPoint(m_obContentSize.width * anchorPoint.x, m_obContentSize.height * anchorPoint.y);
    setDirty();
}

void CCNode::setContentSize(const CCSize& size) {
    if (size.equals(m_obContentSize)) return;
    m_obContentSize = size;
    m_obAnchorPointInPoints =
        CCPoint(size.width * m_obAnchorPoint.x, size.height * m_obAnchorPoint.y);
    setDirty();
}

void CCNode::ignoreAnchorPointForPosition(bool ignore) {
    if (ignore == m_bIgnoreAnchorPointForPosition) return;
    m_bIgnoreAnchorPointForPosition = ignore;
    setDirty();
}

void CCNode::setUserObject(CCObject* userObject) {
    if (userObject == m_pUserObject) return;
    if (userObject) userObject->retain();
    if (m_pUserObject) m_pUserObject->release();
    m_pUserObject = userObject;
}

void CCNode::setShaderProgram(CCGLProgram* program) {
    if (program == m_pShaderProgram) return;
    if (program) program->retain();
    if (m_pShaderProgram) m_pShaderProgram->release();
    m_pShaderProgram = program;
}

void CCNode::setActionManager(CCActionManager* actionManager) {
    if (actionManager == m_pActionManager) return;
    // The node's actions are dropped, not moved: left behind, the old manager would go on driving
    // a node that no longer refers to it. The new manager must not be null.
    m_pActionManager->removeAllActionsFromTarget(this);
    actionManager->retain();
    m_pActionManager->release();
    m_pActionManager = actionManager;
}

void CCNode::setScheduler(CCScheduler* scheduler) {
    if (scheduler == m_pScheduler) return;
    // As with the action manager, scheduled calls are lost and have to be made again on the new
    // scheduler.
    m_pScheduler->unscheduleAllForTarget(this);
    scheduler->retain();
    m_pScheduler->release();
    m_pScheduler = scheduler;
}

const CCRect& CCNode::getChildCullingRect() const {
    return m_pChildCullingRect ? *m_pChildCullingRect : CCRectZero;
}

void CCNode::setChildCullingRect(const CCRect& rect) {
    // The zero rectangle means no culling and takes no storage, so visit can test the pointer
    // alone.
    if (rect.equals(CCRectZero))
        m_pChildCullingRect.reset();
    else if (m_pChildCullingRect)
        *m_pChildCullingRect = rect;
    else
        m_pChildCullingRect = std::make_unique<CCRect>(rect);
}

unsigned int CCNode::getChildrenCount() const {
    return m_pChildren ? m_pChildren->count() : 0;
}

CCNode* CCNode::getChildByTag(int tag) const {
    if (!m_pChildren) return nullptr;
    // Direct children only, and the first match wins; with duplicate tags the result follows the
    // array's order, which sorting can change.
    for (CCObject* object : *m_pChildren) {
        auto* child = static_cast<CCNode*>(object);
        if (child->m_nTag == tag) return child;
    }
    return nullptr;
}

void CCNode::addChild(CCNode* child) {
    addChild(child, child->m_nZOrder, child->m_nTag);
}

void CCNode::addChild(CCNode* child, int zOrder) {
    addChild(child, zOrder, child->m_nTag);
}

void CCNode::addChild(CCNode* child, int zOrder, int tag) {
    // The array is made with the first child, so other methods must allow for a null one. The
    // child itself must not be null.
    if (!m_pChildren) m_pChildren = new CCArray(kInitialChildCapacity);
    m_bReorderChildDirty = true;
    m_pChildren->addObject(child);
    child->m_nZOrder = zOrder;
    child->m_nTag = tag;
    child->setParent(this);
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    if (m_bRunning) {
        // The parent is already running, so the newcomer catches up on both entering callbacks.
        // Its parent is set by now and can be used from them.
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void CCNode::detachChild(CCNode* child, bool cleanup) {
    if (m_bRunning) {
        // The exit callbacks and cleanup run while the child still has its parent. Removal from
        // the array comes last, since that may drop the final reference and destroy the child.
        // Callers make sure that the array exists and holds it.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    m_pChildren->removeObject(child);
}

void CCNode::removeChild(CCNode* child, bool cleanup) {
    if (!m_pChildren || !m_pChildren->containsObject(child)) return;
    detachChild(child, cleanup);
}

void CCNode::removeChildByTag(int tag, bool cleanup) {
    if (CCNode* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void CCNode::removeFromParentAndCleanup(bool cleanup) {
    // The parent's reference may be the last one, so the node may be gone when this returns.
    if (m_pParent) m_pParent->removeChild(this, cleanup);
}

void CCNode::removeAllChildrenWithCleanup(bool cleanup) {
    if (!m_pChildren || m_pChildren->count() == 0) return;
    for (CCObject* object : *m_pChildren) {
        auto* child = static_cast<CCNode*>(object);
        if (m_bRunning) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->setParent(nullptr);
    }
    // The array is emptied once after the loop, so the walk is not disturbed and each child
    // outlives its own callbacks.
    m_pChildren->removeAllObjects();
}

void CCNode::reorderChild(CCNode* child, int zOrder) {
    m_bReorderChildDirty = true;
    // A fresh arrival number puts the child behind siblings of the same z-order, even when its
    // z-order has not changed. The array itself is sorted at the next visit.
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    child->m_nZOrder = zOrder;
}

void CCNode::sortAllChildren() {
    if (!m_bReorderChildDirty) return;
    CCObject** items = m_pChildren->data.items;
    const unsigned int count = m_pChildren->count();
    // Stable insertion sort: the children are nearly always in order already.
    for (unsigned int i = 1; i < count; ++i) {
        auto* moving = static_cast<CCNode*>(items[i]);
        int j = static_cast<int>(i) - 1;
        while (j >= 0) {
            auto* before = static_cast<CCNode*>(items[j]);
            // True when the moving child belongs in front of the one at j. On a full tie it is
            // false and the walk stops, which keeps the sort stable. With z-orders 0, -1, 0, the
            // second child moves to the front and the third stays behind the first.
            const bool after = moving->m_nZOrder < before->m_nZOrder ||
                               (moving->m_nZOrder == before->m_nZOrder &&
                                moving->m_nOrderOfArrival < before->m_nOrderOfArrival);
            if (!after) break;
            items[j + 1] = items[j];
            --j;
        }
        items[j + 1] = moving;
    }
    m_bReorderChildDirty = false;
}

void CCNode::onEnter() {
    // The children enter first, so their onEnter has run before this node's own scheduled calls
    // and actions resume.
    if (m_pChildren)
        for (CCObject* child : *m_pChildren) static_cast<CCNode*>(child)->onEnter();
    m_pScheduler->resumeTarget(this);
    m_pActionManager->resumeTarget(this);
    m_bRunning = true;
}

void CCNode::onEnterTransitionDidFinish() {
    if (m_pChildren)
        for (CCObject* child : *m_pChildren)
            static_cast<CCNode*>(child)->onEnterTransitionDidFinish();
}

void CCNode::onExitTransitionDidStart() {
    if (m_pChildren)
        for (CCObject* child : *m_pChildren)
            static_cast<CCNode*>(child)->onExitTransitionDidStart();
}

void CCNode::onExit() {
    // Paused, not removed: a node taken out without cleanup can be added again and carry on where
    // it stopped.
    m_pScheduler->pauseTarget(this);
    m_pActionManager->pauseTarget(this);
    m_bRunning = false;
    if (m_pChildren)
        for (CCObject* child : *m_pChildren) static_cast<CCNode*>(child)->onExit();
}

void CCNode::cleanup() {
    // Unlike onExit, this discards the actions and scheduled calls of the whole subtree, and
    // entering again does not bring them back.
    m_pActionManager->removeAllActionsFromTarget(this);
    m_pScheduler->unscheduleAllForTarget(this);
    if (m_pChildren)
        for (CCObject* child : *m_pChildren) static_cast<CCNode*>(child)->cleanup();
}

CCAction* CCNode::runAction(CCAction* action) {
    // Added paused when the node is not running; onEnter resumes it, so an action given beforehand
    // starts when the node appears.
    m_pActionManager->addAction(action, this, !m_bRunning);
    return action;
}

void CCNode::stopAllActions() {
    m_pActionManager->removeAllActionsFromTarget(this);
}

void CCNode::stopAction(CCAction* action) {
    m_pActionManager->removeAction(action);
}

void CCNode::stopActionByTag(int tag) {
    m_pActionManager->removeActionByTag(tag, this);
}

CCAction* CCNode::getActionByTag(int tag) {
    return m_pActionManager->getActionByTag(tag, this);
}

void CCNode::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void CCNode::scheduleUpdateWithPriority(int priority) {
    m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void CCNode::unscheduleUpdate() {
    m_pScheduler->unscheduleUpdateForTarget(this);
}

void CCNode::schedule(SEL_SCHEDULE selector) {
    schedule(selector, 0.0f);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval) {
    m_pScheduler->scheduleSelector(selector, this, interval, !m_bRunning, kCCRepeatForever, 0.0f);
}

void CCNode::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    // No repeats, where schedule passes kCCRepeatForever; the delay puts off the single call.
    m_pScheduler->scheduleSelector(selector, this, 0.0f, !m_bRunning, 0, delay);
}

void CCNode::unschedule(SEL_SCHEDULE selector) {
    if (!selector) return;
    m_pScheduler->unscheduleSelector(selector, this);
}

void CCNode::visit() {
    // An invisible node hides its whole subtree, and its pending sort waits too.
    if (!m_bVisible) return;
    kmGLPushMatrix();
    const bool gridActive = m_pGrid && m_pGrid->isActive();
    // Before the node's transform is multiplied in, as the grid requires; afterDraw follows once
    // the children are drawn and before the matrix is popped.
    if (gridActive) m_pGrid->beforeDraw();
    transform();

    const CCRect* culling = m_pChildCullingRect.get();
    auto visible = [culling](CCNode* child) {
        if (!culling) return true;
        // The bounding box is refreshed only along with the transform, so a dirty child must be
        // brought up to date first. The box covers the child's own content rectangle and not its
        // descendants, which are skipped together with it.
        if (child->m_bTransformDirty) child->nodeToParentTransform();
        return child->m_obBoundingBox.intersectsRect(*culling);
    };

    if (m_pChildren && m_pChildren->count() > 0) {
        sortAllChildren();
        const unsigned int count = m_pChildren->count();
        unsigned int i = 0;
        for (; i < count; ++i) {
            auto* child = static_cast<CCNode*>(m_pChildren->objectAtIndex(i));
            // Sorted order makes this the dividing point: with z-orders -2, 0 and 3, the first
            // child is drawn beneath the node, and the second loop carries on from the same index
            // with the other two.
            if (child->m_nZOrder >= 0) break;
            if (visible(child)) child->visit();
        }
        draw();
        for (; i < count; ++i) {
            auto* child = static_cast<CCNode*>(m_pChildren->objectAtIndex(i));
            if (visible(child)) child->visit();
        }
    } else {
        draw();
    }

    // Later arrivals get positive numbers, so they sort behind visited siblings of equal z-order;
    // those share 0 and keep their places through the stable sort.
    m_nOrderOfArrival = 0;
    if (gridActive) m_pGrid->afterDraw(this);
    kmGLPopMatrix();
}

void CCNode::transformAncestors() {
    if (!m_pParent) return;
    // The recursion reaches the root first, so the matrices multiply from the root down to the
    // parent. The node's own transform is left out, and the caller must save and restore the
    // matrix stack.
    m_pParent->transformAncestors();
    m_pParent->transform();
}

void CCNode::transform() {
    kmMat4 matrix;
    CCAffineTransformToGL(nodeToParentTransform(), matrix.mat);
    // Element 14 of the column-major matrix is the translation along z, which the flat affine
    // transform does not carry.
    matrix.mat[14] = m_fVertexZ;
    kmGLMultMatrix(&matrix);

    if (m_pCamera && !(m_pGrid && m_pGrid->isActive())) {
        const bool translate = !m_obAnchorPointInPoints.equals(CCPointZero);
        // Moves the origin to the anchor point so that the camera works about it, then back; an
        // anchor at zero needs neither step.
        if (translate) kmGLTranslatef(m_obAnchorPointInPoints.x, m_obAnchorPointInPoints.y, 0);
        m_pCamera->locate();
        if (translate) kmGLTranslatef(-m_obAnchorPointInPoints.x, -m_obAnchorPointInPoints.y, 0);
    }
}

void CCNode::updateTransform() {
    if (m_pChildren)
        for (CCObject* child : *m_pChildren) static_cast<CCNode*>(child)->updateTransform();
}

CCAffineTransform CCNode::nodeToParentTransform() {
    if (!m_bTransformDirty) return m_sTransform;

    float x = m_obPosition.x;
    float y = m_obPosition.y;
    // Adding the anchor offset here cancels the subtraction further down for an unrotated,
    // unscaled node, so the position then places the bottom-left corner.
    if (m_bIgnoreAnchorPointForPosition) {
        x += m_obAnchorPointInPoints.x;
        y += m_obAnchorPointInPoints.y;
    }

    float c = 1, s = 0;
    if (m_fRotation != 0) {
        const float radians = m_fRotation * kDegreesToRadians;
        c = std::cos(radians);
        // The negated angle makes positive rotation clockwise: at 90 degrees c is 0 and s is -1,
        // which takes (1, 0) to (0, -1).
        s = std::sin(-radians);
    }

    const bool needsSkew = m_fSkewX != 0 || m_fSkewY != 0;
    const float ax = m_obAnchorPointInPoints.x;
    const float ay = m_obAnchorPointInPoints.y;
    const bool anchored = !m_obAnchorPointInPoints.equals(CCPointZero);
    // Folds the anchor into the translation. At position (200, 100) with scale 2 and anchor (50,
    // 25), the offset becomes (100, 50), and the anchor point lands on (200, 100) again. With skew
    // this would be wrong, as the anchor must be skewed too, so that case is handled below.
    if (!needsSkew && anchored) {
        x += -ax * c * m_fScaleX + ay * s * m_fScaleY;
        y += -ax * s * m_fScaleX - ay * c * m_fScaleY;
    }

    m_sTransform =
        CCAffineTransformMake(c * m_fScaleX, s * m_fScaleX, -s * m_fScaleY, c * m_fScaleY, x, y);

    if (needsSkew) {
        const CCAffineTransform skew =
            CCAffineTransformMake(1.0f, std::tan(m_fSkewY * kDegreesToRadians),
                                  std::tan(m_fSkewX * kDegreesToRadians), 1.0f, 0.0f, 0.0f);
        // Skew applies before scale, rotation and position. A skewX of 45 degrees has a tangent of
        // 1 and takes (0, 10) to (10, 10).
        m_sTransform = CCAffineTransformConcat(skew, m_sTransform);
        if (anchored) m_sTransform = CCAffineTransformTranslate(m_sTransform, -ax, -ay);
    }

    // An upright box in the parent's coordinates, taken from the content size alone; children that
    // stick out do not enlarge it.
    m_obBoundingBox = CCRectApplyAffineTransform(
        CCRect(0, 0, m_obContentSize.width, m_obContentSize.height), m_sTransform);
    m_bTransformDirty = false;
    return m_sTransform;
}

CCAffineTransform CCNode::parentToNodeTransform() {
    // The inverse needs its own flag, because nodeToParentTransform clears the other one without
    // touching the inverse.
    if (m_bInverseDirty) {
        m_sInverse = CCAffineTransformInvert(nodeToParentTransform());
        m_bInverseDirty = false;
    }
    return m_sInverse;
}

CCAffineTransform CCNode::nodeToWorldTransform() {
    CCAffineTransform t = nodeToParentTransform();
    // Each step applies the parent's transform after what has been gathered so far. The result is
    // not cached, so the cost grows with the depth of the node.
    for (CCNode* p = m_pParent; p; p = p->m_pParent)
        t = CCAffineTransformConcat(t, p->nodeToParentTransform());
    return t;
}

CCAffineTransform CCNode::worldToNodeTransform() {
    return CCAffineTransformInvert(nodeToWorldTransform());
}

const CCRect& CCNode::boundingBox() {
    if (m_bTransformDirty) nodeToParentTransform();
    return m_obBoundingBox;
}

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint) {
    return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint) {
    return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpaceAR(const CCPoint& worldPoint) {
    // Measured from the anchor point instead of the bottom-left corner: with the anchor at (50,
    // 25), node point (60, 25) becomes (10, 0).
    return convertToNodeSpace(worldPoint) - m_obAnchorPointInPoints;
}

CCPoint CCNode::convertTouchToNodeSpace(const CCTouch* touch) {
    return convertToNodeSpace(touch->getLocation());
}

CCPoint CCNode::convertTouchToNodeSpaceAR(const CCTouch* touch) {
    return convertToNodeSpaceAR(touch->getLocation());
}
