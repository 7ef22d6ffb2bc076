#pragma once
#include <functional>
#include <vector>

#include "engine/extension/CCScrollView.h"
#include "engine/extension/CCScrollViewLoader.h"
#include "game/ui/UILoader.h"

class SliderProxyNode;

// A carousel: a scroll view (its own delegate) that holds a row (direction 0) or column
// (direction 1) of items at a fixed spacing, scales them by their distance from the view's
// centre, snaps the item nearest the centre into it when scrolling stops and reports the item
// nearest the centre as current. With at least minLoopCount items it loops: the content is made
// very long, items that leave one side of the view move to the other, and a proxy node draws
// the item that one edge cuts again at the other edge. The items are the container's children;
// the control owns the proxy. Direction 2 is not laid out.
class SlideControl : public CCScrollView, public CCScrollViewDelegate {
public:
    static constexpr float kDefaultSpacing = 200.0f;
    static constexpr float kDefaultScaleFalloff = 0.1f;
    static constexpr int kDefaultMinLoopCount = 3;
    // The length of a looping content and the axis point its items are laid out around: room
    // for a long scroll either way before the recentre at the end of each animated scroll.
    static constexpr float kLoopContentLength = 1000000.0f;
    static constexpr float kLoopCentre = 100000.0f;
    // Scales of the current and the other items when the scale does not follow the distance.
    static constexpr float kCurrentScale = 1.0f;
    static constexpr float kOtherScale = 0.8f;

    static SlideControl* create();
    SlideControl();
    ~SlideControl() override;

    // Adds the nodes to the container after the items already there and lays them all out.
    void setItems(const std::vector<CCNode*>& nodes);
    void addItem(CCNode* node);
    void removeProxy();
    // Empties the item list and removes every child of the container with cleanup.
    void removeAllItems();
    // Brings the item of the index to the view's centre; nothing for an index past the items.
    void scrollToItem(size_t index, bool animated);
    void layoutItems();

    // The after-scroll refresh: current item, wrap, scales, touch rectangles.
    virtual void refresh();
    // The snap: the item nearest the centre is brought into it (within the offsets).
    void relocateContainer(bool animated) override;
    void stopAnimatedScroll() override;

    void scrollViewDidScroll(CCScrollView*) override { refresh(); }
    void scrollViewDidZoom(CCScrollView*) override {}

    void setSpacing(float spacing) { m_spacing = spacing; }
    float spacing() const { return m_spacing; }
    void setScaleFalloff(float falloff) { m_scaleFalloff = falloff; }
    float scaleFalloff() const { return m_scaleFalloff; }
    void setMinLoopCount(int count) { m_minLoopCount = count; }
    void setContinuousScale(bool continuous) { m_continuousScale = continuous; }
    void setOnCurrentChanged(std::function<void(CCNode*)> handler) {
        m_onCurrentChanged = std::move(handler);
    }

    const std::vector<CCNode*>& items() const { return m_items; }
    int current() const { return m_current; }
    bool loopMode() const { return m_loopMode; }
    float contentLength() const { return m_contentLength; }
    float loopCentre() const { return m_loopCentre; }
    SliderProxyNode* proxy() const { return m_proxy; }

private:
    // Index 0 for the scrolling axis, 1 for the other one.
    float along(const CCPoint& p) const { return getDirection() == 1 ? p.y : p.x; }
    float across(const CCPoint& p) const { return getDirection() == 1 ? p.x : p.y; }
    CCPoint onAxes(float alongAxis, float acrossAxis) const;
    float viewLength() const { return along(CCPoint(getViewSize().width, getViewSize().height)); }
    CCPoint viewCentre() const;
    CCPoint centreInContainer();
    size_t realItemCount() const;
    void refreshAfterScroll(bool recentre);
    void recentre();
    void wrap();

    float m_spacing = kDefaultSpacing;
    std::vector<CCNode*> m_items;  // children of the container; the proxy last in loop mode
    float m_scaleFalloff = kDefaultScaleFalloff;
    int m_current = -1;
    std::function<void(CCNode*)> m_onCurrentChanged;
    float m_contentLength = kLoopContentLength;
    float m_loopCentre = kLoopCentre;
    int m_minLoopCount = kDefaultMinLoopCount;
    bool m_loopMode = false;
    SliderProxyNode* m_proxy = nullptr;  // retained
    bool m_continuousScale = true;
};

class SlideControlLoader : public UILoader<SlideControl, CCScrollViewLoader, SlideControlLoader> {};
