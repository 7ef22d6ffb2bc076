#pragma once
#include <cstdint>
#include <memory>

#include "engine/CCScheduler.h"
#include "engine/core/CCAffineTransform.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"

class CCAction;
class CCActionManager;
class CCArray;
class CCCamera;
class CCGLProgram;
class CCGridBase;
class CCTouch;

// The element of the scene graph: a transform in its parent's space, children drawn around the
// node by z-order, a tag, and the enter/exit life cycle that the director drives. A node
// retains its children, camera, grid, shader program, user object, scheduler and action
// manager; its parent is not retained.
class CCNode : public CCObject {
public:
    CCNode();
    ~CCNode() override;
    static CCNode* create();
    virtual bool init() { return true; }

    virtual int getZOrder() const { return m_nZOrder; }
    // The z-order value alone: a parent re-sorts its children only through reorderChild.
    void setZOrderValue(int zOrder) { m_nZOrder = zOrder; }
    virtual float getVertexZ() const { return m_fVertexZ; }
    virtual void setVertexZ(float vertexZ) { m_fVertexZ = vertexZ; }
    // Degrees; positive turns clockwise on screen.
    virtual float getRotation() const { return m_fRotation; }
    virtual void setRotation(float rotation);
    virtual float getScaleX() const { return m_fScaleX; }
    virtual void setScaleX(float scaleX);
    virtual float getScaleY() const { return m_fScaleY; }
    virtual void setScaleY(float scaleY);
    virtual const CCPoint& getPosition() const { return m_obPosition; }
    virtual void setPosition(const CCPoint& position);
    virtual float getSkewX() const { return m_fSkewX; }
    virtual void setSkewX(float skewX);
    virtual float getSkewY() const { return m_fSkewY; }
    virtual void setSkewY(float skewY);
    virtual CCArray* getChildren() const { return m_pChildren; }
    virtual CCCamera* getCamera();
    virtual CCGridBase* getGrid() const { return m_pGrid; }
    virtual void setGrid(CCGridBase* grid);
    virtual bool isVisible() const { return m_bVisible; }
    virtual void setVisible(bool visible) { m_bVisible = visible; }
    // Whether every ancestor is visible; the node's own visibility is not asked.
    virtual bool areAncestorsVisible() const;
    virtual const CCPoint& getAnchorPoint() const { return m_obAnchorPoint; }
    virtual void setAnchorPoint(const CCPoint& anchorPoint);
    virtual const CCPoint& getAnchorPointInPoints() const { return m_obAnchorPointInPoints; }
    virtual const CCSize& getContentSize() const { return m_obContentSize; }
    virtual void setContentSize(const CCSize& size);
    virtual CCNode* getParent() const { return m_pParent; }
    virtual void setParent(CCNode* parent) { m_pParent = parent; }
    virtual int getTag() const { return m_nTag; }
    virtual void setTag(int tag) { m_nTag = tag; }
    virtual void* getUserData() const { return m_pUserData; }
    virtual void setUserData(void* userData) { m_pUserData = userData; }
    virtual CCObject* getUserObject() const { return m_pUserObject; }
    virtual void setUserObject(CCObject* userObject);
    virtual CCGLProgram* getShaderProgram() const { return m_pShaderProgram; }
    virtual void setShaderProgram(CCGLProgram* program);
    virtual int getOrderOfArrival() const { return m_nOrderOfArrival; }
    virtual void setOrderOfArrival(int order) { m_nOrderOfArrival = order; }
    virtual uint32_t getGLServerState() const { return m_eGLServerState; }
    virtual void setGLServerState(uint32_t state) { m_eGLServerState = state; }
    virtual CCActionManager* getActionManager() const { return m_pActionManager; }
    virtual void setActionManager(CCActionManager* actionManager);
    virtual CCScheduler* getScheduler() const { return m_pScheduler; }
    virtual void setScheduler(CCScheduler* scheduler);

    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();

    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    virtual void removeChild(CCNode* child, bool cleanup);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // The new order is applied at the next draw.
    virtual void reorderChild(CCNode* child, int zOrder);
    virtual void sortAllChildren();
    // Ends the node's actions, timers and update, and those of its children, for good.
    virtual void cleanup();
    // A new autoreleased node that draws as this one and its subtree do: the same state, tag,
    // z-order, shader and user object (shared), with copies of the children in their order; no
    // parent, actions or timers. For a tree that is read once and shown many times. Null when a
    // node of the tree is of a class that does not copy itself (only exact CCNode and CCSprite
    // do), has a camera or a grid, or is a sprite in a batch.
    virtual CCNode* copyTree() const;
    virtual void draw() {}
    virtual void visit();
    virtual void updateTransform();
    virtual CCAffineTransform nodeToParentTransform();
    virtual CCAffineTransform parentToNodeTransform();
    virtual CCAffineTransform nodeToWorldTransform();
    virtual CCAffineTransform worldToNodeTransform();

    float getScale() const { return m_fScaleX; }
    // Both axes; virtual so that nodes that cache their geometry see it like the other setters.
    virtual void setScale(float scale);
    float getPositionX() const { return m_obPosition.x; }
    float getPositionY() const { return m_obPosition.y; }
    void setPositionX(float x);
    void setPositionY(float y);
    void setPosition(float x, float y);
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_bIgnoreAnchorPointForPosition; }
    bool isRunning() const { return m_bRunning; }
    unsigned int getChildrenCount() const;
    CCNode* getChildByTag(int tag) const;
    void removeChildByTag(int tag, bool cleanup);
    void removeFromParentAndCleanup(bool cleanup);

    // In this node's space; the zero rectangle turns culling off (and is answered while off).
    const CCRect& getChildCullingRect() const;
    void setChildCullingRect(const CCRect& rect);

    CCAction* runAction(CCAction* action);
    void stopAllActions();
    void stopAction(CCAction* action);
    void stopActionByTag(int tag);
    CCAction* getActionByTag(int tag);

    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);

    // Multiplies this node's matrix (and its camera) into the model-view matrix.
    void transform();
    void transformAncestors();
    // The node's rectangle in its parent's space.
    const CCRect& boundingBox();
    CCPoint convertToNodeSpace(const CCPoint& worldPoint);
    CCPoint convertToWorldSpace(const CCPoint& nodePoint);
    CCPoint convertToNodeSpaceAR(const CCPoint& worldPoint);
    // The touch's location in GL coordinates, in this node's space.
    CCPoint convertTouchToNodeSpace(const CCTouch* touch);
    CCPoint convertTouchToNodeSpaceAR(const CCTouch* touch);

    bool isTransformDirty() const { return m_bTransformDirty; }
    bool isInverseDirty() const { return m_bInverseDirty; }

protected:
    void setDirty() { m_bTransformDirty = m_bInverseDirty = true; }
    void detachChild(CCNode* child, bool cleanup);
    // Takes the state of `from` into this new node and adds copies of its children; false when
    // a node of the subtree does not copy.
    bool copyNodeState(const CCNode& from);

    // Grouped by size so that no padding lies between them; the rarely set culling rectangle
    // lives on the heap.
    int m_nZOrder = 0;
    float m_fVertexZ = 0;
    float m_fRotation = 0;
    float m_fScaleX = 1;
    float m_fScaleY = 1;
    float m_fSkewX = 0;
    float m_fSkewY = 0;
    int m_nTag = -1;
    int m_nOrderOfArrival = 0;
    uint32_t m_eGLServerState;
    CCPoint m_obPosition;
    CCPoint m_obAnchorPoint;
    CCPoint m_obAnchorPointInPoints;
    CCSize m_obContentSize;
    CCArray* m_pChildren = nullptr;
    CCCamera* m_pCamera = nullptr;
    CCGridBase* m_pGrid = nullptr;
    CCNode* m_pParent = nullptr;
    void* m_pUserData = nullptr;
    CCObject* m_pUserObject = nullptr;
    CCGLProgram* m_pShaderProgram = nullptr;
    CCActionManager* m_pActionManager;
    CCScheduler* m_pScheduler;
    std::unique_ptr<CCRect> m_pChildCullingRect;  // in this node's space; null: culling is off
    CCAffineTransform m_sTransform;
    CCAffineTransform m_sInverse;
    CCRect m_obBoundingBox;
    bool m_bVisible = true;
    bool m_bRunning = false;
    bool m_bIgnoreAnchorPointForPosition = false;
    bool m_bTransformDirty = true;
    bool m_bInverseDirty = true;
    bool m_bReorderChildDirty = false;
};
