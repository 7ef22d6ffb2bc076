/*
 * Lays out a row or column of items, keeps the one nearest the view's centre current and, with
 * enough items, lets the row run round endlessly. Adding items leads to layoutItems, which ends in
 * refreshAfterScroll; scrolling leads there through refresh. That method picks the current item,
 * then recentres and wraps the loop, then sets the scales, each step working on the positions the
 * one before left. The item list holds the proxy as its last entry only while looping, so
 * additions take it out first and layoutItems puts it back.
 */
#include "game/ui/SlideControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CCCommon.h"
#include "game/ui/SliderProxyNode.h"

namespace {
float squaredDistance(const CCPoint& a, const CCPoint& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}
}  // namespace

SlideControl* SlideControl::create() {
    auto* control = new SlideControl();
    if (!control->init()) {
        delete control;
        return nullptr;
    }
    // After the init, which clears the delegate.
    control->setDelegate(control);
    control->autorelease();
    return control;
}

// The control's own reference keeps the proxy alive while it is out of the container, as it is
// whenever the carousel does not loop.
SlideControl::SlideControl() : m_proxy(SliderProxyNode::create()) {
    m_proxy->retain();
}

SlideControl::~SlideControl() {
    m_proxy->release();
}

CCPoint SlideControl::onAxes(float alongAxis, float acrossAxis) const {
    return getDirection() == 1 ? CCPoint(acrossAxis, alongAxis) : CCPoint(alongAxis, acrossAxis);
}

CCPoint SlideControl::viewCentre() const {
    return CCPoint(getViewSize().width / 2, getViewSize().height / 2);
}

// Item positions are in container coordinates: with the container at -200, the middle of a view
// 600 long is 500 there.
CCPoint SlideControl::centreInContainer() {
    return CCPointApplyAffineTransform(viewCentre(), getContainer()->parentToNodeTransform());
}

size_t SlideControl::realItemCount() const {
    const bool proxyIn = !m_items.empty() && m_items.back() == m_proxy;
    return m_items.size() - (proxyIn ? 1 : 0);
}

void SlideControl::setItems(const std::vector<CCNode*>& nodes) {
    removeProxy();
    for (CCNode* node : nodes) {
        getContainer()->addChild(node);
        m_items.push_back(node);
    }
    layoutItems();
}

void SlideControl::addItem(CCNode* node) {
    removeProxy();
    getContainer()->addChild(node);
    m_items.push_back(node);
    layoutItems();
}

void SlideControl::removeProxy() {
    if (m_proxy->getParent()) m_proxy->removeFromParentAndCleanup(true);
    m_items.erase(std::remove(m_items.begin(), m_items.end(), m_proxy), m_items.end());
}

void SlideControl::removeAllItems() {
    removeProxy();
    m_items.clear();
    getContainer()->removeAllChildrenWithCleanup(true);
}

void SlideControl::scrollToItem(size_t index, bool animated) {
    if (index >= m_items.size()) return;
    CCNode* item = m_items[index];
    const CCPoint inWorld = getContainer()->convertToWorldSpace(item->getPosition());
    const CCPoint inView = convertToNodeSpace(inWorld);
    const CCPoint offset = getContentOffset();
    const CCPoint centre = viewCentre();
    setContentOffset(CCPoint(offset.x + centre.x - inView.x, offset.y + centre.y - inView.y),
                     animated);
}

void SlideControl::layoutItems() {
    if (getDirection() != kCCScrollViewDirectionHorizontal &&
        getDirection() != kCCScrollViewDirectionVertical) {
        CCLog("SlideControl: direction %d cannot be laid out", getDirection());
        return;
    }
    const float length = viewLength();
    // A loop needs at least one item, whatever the owner set.
    const size_t real = realItemCount();
    // The floor of 1 also keeps a negative count from turning into a huge size_t. With a count of
    // 3, three items loop and two do not.
    m_loopMode = real > 0 && real >= static_cast<size_t>(std::max(m_minLoopCount, 1));
    if (!m_loopMode) {
        removeProxy();
    } else {
        if (realItemCount() == m_items.size()) m_items.push_back(m_proxy);
        if (!m_proxy->getParent()) getContainer()->addChild(m_proxy);
        // The spacing times the items without the proxy is one turn of the loop; a turn shorter
        // than the view would leave a gap. Three items at 200 make 600, so in a view of 700 the
        // spacing grows to 700 / 3, about 233, and later layouts keep that value.
        if (m_spacing * static_cast<float>(m_items.size() - 1) < length)
            m_spacing = length / static_cast<float>(std::max(m_minLoopCount, 1));
    }

    const float count = static_cast<float>(m_items.size());
    float start = 0;
    if (m_loopMode) {
        m_contentLength = kLoopContentLength;
        m_loopCentre = kLoopCentre;
        // The count includes the proxy: three items at spacing 200 start at 100000 - 400 = 99600.
        start = kLoopCentre - m_spacing * count * 0.5f;
    } else if (m_items.empty()) {
        m_contentLength = m_loopCentre = 0;
    } else {
        // Half a view of room at both ends lets the first and last items reach the centre: two
        // items at spacing 200 in a view of 600 give a length of 800 and stand at 300 and 500.
        m_contentLength = length + m_spacing * (count - 1);
        m_loopCentre = m_contentLength * 0.5f;
        start = length * 0.5f;
    }
    const float middle = across(viewCentre());
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->setPosition(onAxes(start + m_spacing * static_cast<float>(i), middle));

    const CCSize& view = getViewSize();
    setContentSize(getDirection() == 1 ? CCSize(view.width, m_contentLength)
                                       : CCSize(m_contentLength, view.height));
    refreshAfterScroll(true);
}

void SlideControl::refresh() {
    refreshAfterScroll(false);
}

// Scroll callbacks come in through refresh, which passes false, so one set off by recentre's own
// offset change cannot recentre again.
void SlideControl::refreshAfterScroll(bool recentreAfter) {
    const CCPoint centre = centreInContainer();
    const size_t real = realItemCount();

    int nearest = -1;
    float best = 0;
    for (size_t i = 0; i < real; ++i) {
        const float d = squaredDistance(m_items[i]->getPosition(), centre);
        if (nearest == -1 || d < best) {
            nearest = static_cast<int>(i);
            best = d;
        }
    }
    if (nearest != -1 && nearest != m_current) {
        m_current = nearest;
        // The handler hears only of a change, and before the items are shifted below.
        if (m_onCurrentChanged) m_onCurrentChanged(m_items[static_cast<size_t>(nearest)]);
    }

    if (recentreAfter && m_loopMode && m_current != -1) recentre();
    if (m_loopMode) wrap();

    const CCPoint scaleCentre = centreInContainer();
    for (size_t i = 0; i < m_items.size(); ++i) {
        float scale;
        if (m_continuousScale) {
            const float distance =
                std::sqrt(squaredDistance(m_items[i]->getPosition(), scaleCentre));
            // With falloff 0.1 and spacing 200, an item 200 away gets 0.9; the floor of 0 keeps a
            // distant one from being drawn mirrored by a negative scale.
            scale = std::max(0.0f, 1 - distance * m_scaleFalloff / m_spacing);
        } else {
            scale = static_cast<int>(i) == m_current ? kCurrentScale : kOtherScale;
        }
        m_items[i]->setScale(scale);
    }
    updateTouchRects();
}

// Shifts the items and the container together, so a current item already in the centre stays put
// on screen while the loop regains its room to scroll.
void SlideControl::recentre() {
    const CCPoint target = onAxes(m_loopCentre, across(viewCentre()));
    const CCPoint shift = target - m_items[static_cast<size_t>(m_current)]->getPosition();
    for (CCNode* item : m_items) item->setPosition(item->getPosition() + shift);
    setContentOffset(viewCentre() - target, false);
}

void SlideControl::wrap() {
    const size_t real = realItemCount();
    const float span = m_spacing * static_cast<float>(real);
    const float length = viewLength();
    const CCAffineTransform toControl = getContainer()->nodeToParentTransform();
    CCNode* shown = nullptr;
    int shownIndex = -1;
    float shift = 0;
    for (size_t i = 0; i < real; ++i) {
        CCNode* item = m_items[i];
        const CCAffineTransform t =
            CCAffineTransformConcat(item->nodeToParentTransform(), toControl);
        const CCSize& size = item->getContentSize();
        const float a = along(CCPointApplyAffineTransform(CCPointZero, t));
        const float b = along(CCPointApplyAffineTransform(CCPoint(size.width, size.height), t));
        const float lower = std::min(a, b), upper = std::max(a, b);
        if (!shown) {
            // One edge cuts this item, and a copy one turn away would show at the other. With view
            // and turn both 600, an item from -60 to 160 reappears from 540 to 760. The single
            // proxy goes to the first such item.
            if (lower < 0 && 0 < upper && lower + span < length) {
                shown = item, shownIndex = static_cast<int>(i), shift = span;
            } else if (lower < length && length < upper && upper - span > 0) {
                shown = item, shownIndex = static_cast<int>(i), shift = -span;
            }
        }
        // An item wholly out of view moves one turn to the other side; the loop runs on after a
        // cut item is found so that the rest still move.
        if (upper <= 0)
            item->setPosition(item->getPosition() + onAxes(span, 0));
        else if (lower >= length)
            item->setPosition(item->getPosition() - onAxes(span, 0));
    }
    m_proxy->setSource(shown, shownIndex);
    if (shown) m_proxy->setPosition(shown->getPosition() + onAxes(shift, 0));
}

void SlideControl::relocateContainer(bool animated) {
    if (isAnimating()) return;
    if (m_items.empty()) {
        CCScrollView::relocateContainer(animated);
        return;
    }
    const CCPoint centre = centreInContainer();
    const CCNode* nearest = nullptr;
    float best = 0;
    for (const CCNode* item : m_items) {
        const float d = squaredDistance(item->getPosition(), centre);
        if (!nearest || d < best) nearest = item, best = d;
    }
    CCNode* container = getContainer();
    const CCPoint itemPos = nearest->getPosition();
    CCPoint target(viewCentre().x - itemPos.x * container->getScaleX(),
                   viewCentre().y - itemPos.y * container->getScaleY());
    const CCPoint min = minContainerOffset();
    const CCPoint max = maxContainerOffset();
    const CCPoint old = container->getPosition();
    if (getDirection() != kCCScrollViewDirectionVertical)
        target.x = std::min(std::max(target.x, min.x), max.x);
    else
        target.x = old.x;
    if (getDirection() != kCCScrollViewDirectionHorizontal)
        target.y = std::min(std::max(target.y, min.y), max.y);
    else
        target.y = old.y;
    if (!target.equals(old)) setContentOffset(target, animated);
}

void SlideControl::stopAnimatedScroll() {
    CCScrollView::stopAnimatedScroll();
    // Recentring waits for the end of the animation, since it shifts the items and sets the offset
    // itself.
    refreshAfterScroll(true);
}
