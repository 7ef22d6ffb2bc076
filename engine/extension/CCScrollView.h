#pragma once
#include "engine/CCLayer.h"

class CCArray;
class CCScrollView;

// Directions a scroll view moves its container in.
enum CCScrollViewDirection {
    kCCScrollViewDirectionHorizontal = 0,
    kCCScrollViewDirectionVertical = 1,
    kCCScrollViewDirectionBoth = 2,
};

// Told when a scroll view's container moves or zooms.
class CCScrollViewDelegate {
public:
    virtual ~CCScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(CCScrollView* view) = 0;
    virtual void scrollViewDidZoom(CCScrollView* view) = 0;
};

// A layer that shows a window (the view size) onto a larger node, its container, which the
// player drags with one or two fingers, flicks (it slows down by a rate per second) and pinches
// to zoom, up to the maximum scale times (1 + the overshoot factor), falling back to the
// maximum at the recover speed once the fingers lift. While clipping it draws only inside its
// window (intersected with enclosing scissors), visits only the container's children that the
// window shows, and claims only touches inside the window. It registers at touch priority 0
// without swallowing, so controls inside it still get their touches. The container is the
// view's child; the delegate is not retained; the view owns the array of touches it follows.
class CCScrollView : public CCLayer {
public:
    CCScrollView() = default;
    ~CCScrollView() override;

    // A 200 x 200 view with a container of its own.
    static CCScrollView* create();
    // Autoreleased, or null when the init fails; a null container gets a new layer.
    static CCScrollView* create(const CCSize& viewSize, CCNode* container);
    bool initWithViewSize(const CCSize& viewSize, CCNode* container);
    bool init() override;

    virtual void setDirection(int direction) { m_eDirection = direction; }
    int getDirection() const { return m_eDirection; }
    // Clamps the container into its offsets along the view's directions.
    virtual void relocateContainer(bool animated);
    virtual void stopAnimatedScroll();

    const CCSize& getViewSize() const { return m_tViewSize; }
    void setViewSize(const CCSize& size);
    CCNode* getContainer() const { return m_pContainer; }
    // Replaces every child by the node; a null node is ignored.
    void setContainer(CCNode* container);
    CCScrollViewDelegate* getDelegate() const { return m_pDelegate; }
    void setDelegate(CCScrollViewDelegate* delegate) { m_pDelegate = delegate; }
    bool isBounceable() const { return m_bBounceable; }
    void setBounceable(bool bounceable) { m_bBounceable = bounceable; }
    bool isClippingToBounds() const { return m_bClippingToBounds; }
    void setClippingToBounds(bool clipping) { m_bClippingToBounds = clipping; }
    float getMinScale() const { return m_fMinScale; }
    void setMinScale(float scale) { m_fMinScale = scale; }
    float getMaxScale() const { return m_fMaxScale; }
    void setMaxScale(float scale) { m_fMaxScale = scale; }
    float getZoomOvershootFactor() const { return m_fZoomOvershootFactor; }
    void setZoomOvershootFactor(float factor) { m_fZoomOvershootFactor = factor; }
    float getZoomRecoverSpeed() const { return m_fZoomRecoverSpeed; }
    // Scale units per second; the sign is dropped.
    void setZoomRecoverSpeed(float speed);
    float getDecelerationRate() const { return m_fDecelerationRate; }
    void setDecelerationRate(float rate) { m_fDecelerationRate = rate; }
    // True while an animated offset change runs.
    bool isAnimating() const { return m_bAnimating; }
    const CCPoint& getMaxInset() const { return m_fMaxInset; }
    const CCPoint& getMinInset() const { return m_fMinInset; }
    CCArray* getTouches() const { return m_pTouches; }

    // The container's position. Animated: a move over 0.15 s. Not bounceable: clamped to the
    // offsets.
    void setContentOffset(const CCPoint& offset, bool animated);
    CCPoint getContentOffset() const;
    void setContentOffsetInDuration(const CCPoint& offset, float duration);
    // The container's scale, never below the minimum, about the fingers' midpoint or the
    // window's centre, which stays in place.
    void setZoomScale(float scale);
    float getZoomScale() const;
    // As setZoomScale; a scale above the maximum then falls back at the recover speed.
    void zoomWithRecovery(float scale);
    CCPoint minContainerOffset();
    CCPoint maxContainerOffset() const { return CCPointZero; }
    // How far a drag can pull the container past its offsets: a fifth of the window.
    void updateInset();
    // The window in world coordinates.
    CCRect getViewRect();
    // Gives the window (clipping) or the whole screen (not) as touch area to the view and
    // every touch receiver inside it.
    void updateTouchRects();
    static void setTouchRectRecursively(CCNode* node, const CCRect& rect);

    // Switching off also forgets the touches down on the view.
    void setTouchEnabled(bool enabled);
    void registerWithTouchDispatcher() override;

    // The container's.
    const CCSize& getContentSize() const override;
    void setContentSize(const CCSize& size) override;
    // Children other than the container go into the container; every child is placed by its
    // lower left corner.
    void addChild(CCNode* child) override;
    void addChild(CCNode* child, int zOrder) override;
    void addChild(CCNode* child, int zOrder, int tag) override;
    void visit() override;

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;

private:
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void recoverZoom(float dt);
    void beforeDraw();
    void afterDraw();
    // Where the finger or the two fingers' midpoint lies in the view's space.
    CCPoint touchesPoint();
    // The distance of both fingers in the container's space.
    float touchesDistance();

    CCScrollViewDelegate* m_pDelegate = nullptr;  // not retained
    int m_eDirection = kCCScrollViewDirectionBoth;
    CCNode* m_pContainer = nullptr;  // a child
    CCPoint m_fMaxInset;
    CCPoint m_fMinInset;
    bool m_bBounceable = false;
    bool m_bClippingToBounds = false;
    CCPoint m_tScrollDistance;
    CCPoint m_tTouchPoint;
    float m_fTouchLength = 0;
    CCArray* m_pTouches = nullptr;  // owned; at most two
    CCSize m_tViewSize;
    float m_fMinScale = 0;
    float m_fMaxScale = 0;
    float m_fZoomOvershootFactor = 0;
    float m_fZoomRecoverSpeed = 0.5f;
    float m_fDecelerationRate = 3.0f;
    bool m_bAnimating = false;
};
