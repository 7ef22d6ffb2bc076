/*
 * Fits a design area onto a pixel surface and converts between the two spaces: viewport and
 * scissor rectangles go from points to pixels, touches from pixels to points. Fitting sets the
 * scales and viewport rectangle that both directions read, so it comes before any conversion
 * unless a derived view sets those values itself. Nested scissor rectangles are kept on a stack,
 * already intersected. Touch events look up platform ids in one process-wide table: begin claims a
 * slot, move reuses it, and end or cancel frees it before the delegate is told.
 */
#include "engine/CCEGLViewProtocol.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <GLES2/gl2.h>

#include "engine/CCDirector.h"
#include "engine/CCTouch.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/core/CCDictionary.h"
#include "engine/core/CCInteger.h"
#include "engine/core/CCSet.h"

namespace {
// The process-wide touch table: the touches in their slots, which slots are in use, and the
// slot of each platform touch id. A slot holds one reference to its touch.
struct TouchTable {
    CCTouch* slots[CCEGLViewProtocol::kMaxTouches] = {};
    unsigned int usedSlots = 0;  // bit i set: slot i in use
    CCDictionary slotOfId;       // platform id -> CCInteger slot number

    // Releases the touches still down when the table is destroyed at program exit; ended touches
    // have already had their slot set to null.
    ~TouchTable() {
        for (CCTouch* touch : slots)
            if (touch) touch->release();
    }

    // The lowest free slot, now marked used; -1 when all are taken.
    int takeSlot() {
        // Searching from 0 reuses low numbers first: with slots 0 and 1 in use, lifting the finger
        // in slot 0 gives the next finger 0 again while 1 stays down.
        for (int i = 0; i < CCEGLViewProtocol::kMaxTouches; ++i) {
            if (!(usedSlots & (1u << i))) {
                usedSlots |= 1u << i;
                return i;
            }
        }
        return -1;
    }
    void freeSlot(int slot) { usedSlots &= ~(1u << slot); }
    // The slot of a platform id, or -1 when the id is not down.
    int slotOf(int id) const {
        auto* slot = static_cast<CCInteger*>(slotOfId.objectForIntKey(id));
        return slot ? slot->getValue() : -1;
    }
};

TouchTable& touchTable() {
    static TouchTable table;
    return table;
}

// Surface pixels as GL takes them, cut toward zero. A rectangle comes from whatever a layout
// made of a clipping view's position and size: a value that is not a number counts as 0, and
// values are clamped to a range far beyond any surface and well inside GL's integers (a float
// outside an integer's range has no integer value).
constexpr float kMaxGLPixels = 1 << 30;

// NaN needs its own test because std::clamp would hand it straight through to the cast. The cast
// cuts toward zero, so -0.5 becomes 0.
GLint pixelOrigin(float pixels) {
    return std::isnan(pixels) ? 0
                              : static_cast<GLint>(std::clamp(pixels, -kMaxGLPixels, kMaxGLPixels));
}

// A width or height: negative ones count as 0.
GLsizei pixelLength(float pixels) {
    return std::isnan(pixels) ? 0 : static_cast<GLsizei>(std::clamp(pixels, 0.0f, kMaxGLPixels));
}
}  // namespace

// The scales and the viewport rectangle keep their old values here; a call to
// setDesignResolutionSize has to follow for them to match the new surface.
void CCEGLViewProtocol::setFrameSize(float width, float height) {
    m_obScreenSize = CCSize(width, height);
    m_obDesignResolutionSize = CCSize(width, height);
}

void CCEGLViewProtocol::setDesignResolutionSize(float width, float height,
                                                ResolutionPolicy policy) {
    // A zero side would divide by zero below; the previous fitting stays in force.
    if (width == 0.0f || height == 0.0f) return;
    m_obDesignResolutionSize = CCSize(width, height);
    m_fScaleX = m_obScreenSize.width / width;
    m_fScaleY = m_obScreenSize.height / height;
    // A 1024x768 design on a 1920x1080 surface has axis scales 1.875 and 1.40625. No-border takes
    // 1.875 for both, show-all 1.40625; the other policies keep the two apart.
    if (policy == kResolutionNoBorder) m_fScaleX = m_fScaleY = std::max(m_fScaleX, m_fScaleY);
    if (policy == kResolutionShowAll) m_fScaleX = m_fScaleY = std::min(m_fScaleX, m_fScaleY);

    const float viewPortW = width * m_fScaleX;
    const float viewPortH = height * m_fScaleY;
    // Centres the scaled design area. In the same example no-border gives a 1920x1440 viewport at
    // y -180, cropping top and bottom, and show-all a 1440x1080 one at x 240, leaving side
    // borders.
    m_obViewPortRect.setRect((m_obScreenSize.width - viewPortW) * 0.5f,
                             (m_obScreenSize.height - viewPortH) * 0.5f, viewPortW, viewPortH);
    m_eResolutionPolicy = policy;

    CCDirector* director = CCDirector::sharedDirector();
    // The statistics labels are made for the current design, so the window size must be passed on
    // before they are created.
    director->setWinSize(m_obDesignResolutionSize);
    director->createStatsLabels();
    director->setGLDefaultValues();
}

// Under no-border the surface is divided back into points. A 480x320 design on 1136x640 shows
// 270.42 points of height from 24.79 to 295.21; the result is 271 + 25 - 24 = 272, which with the
// origin floored to 24 covers 24 to 296.
CCSize CCEGLViewProtocol::getVisibleSize() const {
    if (m_eResolutionPolicy != kResolutionNoBorder) return m_obDesignResolutionSize;
    const float shownW = m_obScreenSize.width / m_fScaleX;
    const float shownH = m_obScreenSize.height / m_fScaleY;
    const float marginX = (m_obDesignResolutionSize.width - shownW) * 0.5f;
    const float marginY = (m_obDesignResolutionSize.height - shownH) * 0.5f;
    // Widened so that both edges of the visible rectangle fall on whole points.
    return CCSize(std::ceil(shownW) + std::ceil(marginX) - std::floor(marginX),
                  std::ceil(shownH) + std::ceil(marginY) - std::floor(marginY));
}

CCPoint CCEGLViewProtocol::getVisibleOrigin() const {
    if (m_eResolutionPolicy != kResolutionNoBorder) return CCPoint(0, 0);
    return CCPoint(
        std::floor((m_obDesignResolutionSize.width - m_obScreenSize.width / m_fScaleX) * 0.5f),
        std::floor((m_obDesignResolutionSize.height - m_obScreenSize.height / m_fScaleY) * 0.5f));
}

float CCEGLViewProtocol::viewPortScaleX() const {
    return m_fViewPortScaleX > 0 ? m_fViewPortScaleX : m_fScaleX;
}

float CCEGLViewProtocol::viewPortScaleY() const {
    return m_fViewPortScaleY > 0 ? m_fViewPortScaleY : m_fScaleY;
}

float CCEGLViewProtocol::viewPortOriginFactorX() const {
    return m_fViewPortOriginFactorX > 0 ? m_fViewPortOriginFactorX : 1.0f;
}

float CCEGLViewProtocol::viewPortOriginFactorY() const {
    return m_fViewPortOriginFactorY > 0 ? m_fViewPortOriginFactorY : 1.0f;
}

// The viewport origin is already in pixels, so it takes the origin factor but not the scale. With
// scale 1.875 and origin y -180, a y of 96 points lands on pixel 0.
void CCEGLViewProtocol::setViewPortInPoints(float x, float y, float w, float h) {
    const float sx = viewPortScaleX(), sy = viewPortScaleY();
    glViewport(pixelOrigin(x * sx + m_obViewPortRect.origin.x * viewPortOriginFactorX()),
               pixelOrigin(y * sy + m_obViewPortRect.origin.y * viewPortOriginFactorY()),
               pixelLength(w * sx), pixelLength(h * sy));
}

void CCEGLViewProtocol::setScissorInPoints(float x, float y, float w, float h) {
    const float sx = viewPortScaleX(), sy = viewPortScaleY();
    glScissor(pixelOrigin(x * sx + m_obViewPortRect.origin.x * viewPortOriginFactorX()),
              pixelOrigin(y * sy + m_obViewPortRect.origin.y * viewPortOriginFactorY()),
              pixelLength(w * sx), pixelLength(h * sy));
}

// Each stored rectangle is already cut by those outside it, so comparing with the top one is
// enough. Pushing (50, 50, 100, 100) inside (0, 0, 100, 100) stores (50, 50, 50, 50); rectangles
// that don't meet store a zero size, which clips everything away.
void CCEGLViewProtocol::pushScissorInPoints(float x, float y, float w, float h) {
    float left = x, bottom = y, right = x + w, top = y + h;
    if (!m_scissorStack.empty()) {
        const CCRect& outer = m_scissorStack.back();
        left = std::max(left, outer.getMinX());
        bottom = std::max(bottom, outer.getMinY());
        right = std::min(right, outer.getMaxX());
        top = std::min(top, outer.getMaxY());
    }
    m_scissorStack.emplace_back(left, bottom, std::max(right - left, 0.0f),
                                std::max(top - bottom, 0.0f));
    const CCRect& clip = m_scissorStack.back();
    setScissorInPoints(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
}

void CCEGLViewProtocol::popScissor() {
    if (!m_scissorStack.empty()) {
        m_scissorStack.pop_back();
        // GL holds a single scissor rectangle, so the enclosing one has to be sent again.
        if (!m_scissorStack.empty()) {
            const CCRect& clip = m_scissorStack.back();
            setScissorInPoints(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
            return;
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

void CCEGLViewProtocol::setViewName(const char* name) {
    if (!name || !*name) return;
    // strncpy writes no terminator when the name fills the count, so the last byte is set by hand;
    // at most 49 characters are kept.
    std::strncpy(m_szViewName, name, kViewNameSize - 1);
    m_szViewName[kViewNameSize - 1] = '\0';
}

void CCEGLViewProtocol::setViewPortScale(float x, float y) {
    m_fViewPortScaleX = x;
    m_fViewPortScaleY = y;
}

void CCEGLViewProtocol::setViewPortOriginFactor(float x, float y) {
    m_fViewPortOriginFactorX = x;
    m_fViewPortOriginFactorY = y;
}

// Uses the fitted scales, not the viewport overrides, and does not flip y. With scale 1.875 and
// viewport origin y -180, pixel (960, 540) becomes point (512, 384).
void CCEGLViewProtocol::placeTouch(CCTouch* touch, int slot, float x, float y) const {
    touch->setTouchInfo(slot, (x - m_obViewPortRect.origin.x) / m_fScaleX,
                        (y - m_obViewPortRect.origin.y) / m_fScaleY);
}

void CCEGLViewProtocol::handleTouchesBegin(int count, const int ids[], const float xs[],
                                           const float ys[]) {
    TouchTable& table = touchTable();
    CCSet touches;
    for (int i = 0; i < count; ++i) {
        // An id that is already down keeps its touch and slot; this also covers an id repeated
        // within one event.
        if (table.slotOf(ids[i]) >= 0) continue;
        const int slot = table.takeSlot();
        if (slot < 0) continue;  // a sixth finger: never reported
        auto* touch = new CCTouch();
        // The slot takes over the reference from new, so the touch is not released here;
        // collectEndedTouches gives it up.
        table.slots[slot] = touch;
        placeTouch(touch, slot, xs[i], ys[i]);
        auto* slotNumber = new CCInteger(slot);
        table.slotOfId.setObjectForIntKey(slotNumber, ids[i]);
        // The dictionary holds its own reference to the number.
        slotNumber->release();
        touches.addObject(touch);
    }
    // Without a delegate the slots stay claimed, so later events for these ids still find their
    // touches.
    if (touches.count() == 0 || !m_pDelegate) return;
    m_pDelegate->touchesBegan(&touches, nullptr);
}

void CCEGLViewProtocol::handleTouchesMove(int count, const int ids[], const float xs[],
                                          const float ys[]) {
    TouchTable& table = touchTable();
    CCSet touches;
    for (int i = 0; i < count; ++i) {
        const int slot = table.slotOf(ids[i]);
        // Ids without a slot, such as a finger beyond the fifth, are passed over.
        if (slot < 0) continue;
        CCTouch* touch = table.slots[slot];
        if (!touch) return;
        placeTouch(touch, slot, xs[i], ys[i]);
        // An id named twice in one event moves its touch twice but is reported once.
        if (!touches.containsObject(touch)) touches.addObject(touch);
    }
    if (touches.count() == 0 || !m_pDelegate) return;
    m_pDelegate->touchesMoved(&touches, nullptr);
}

void CCEGLViewProtocol::collectEndedTouches(CCSet& touches, int count, const int ids[],
                                            const float xs[], const float ys[]) {
    TouchTable& table = touchTable();
    for (int i = 0; i < count; ++i) {
        const int slot = table.slotOf(ids[i]);
        if (slot < 0) continue;
        CCTouch* touch = table.slots[slot];
        if (!touch) return;
        placeTouch(touch, slot, xs[i], ys[i]);
        // Adding to the set must come before the release, which gives up the slot's reference.
        touches.addObject(touch);
        touch->release();  // the set keeps it alive through the dispatch
        // Pointer, bit and id mapping are cleared together: a stale pointer would be released
        // again by the table's destructor, and a stale mapping would make the next begin with this
        // id be ignored.
        table.slots[slot] = nullptr;
        table.freeSlot(slot);
        table.slotOfId.removeObjectForIntKey(ids[i]);
    }
}

void CCEGLViewProtocol::handleTouchesEnd(int count, const int ids[], const float xs[],
                                         const float ys[]) {
    CCSet touches;
    collectEndedTouches(touches, count, ids, xs, ys);
    // Unlike begin and move, this also calls the delegate with an empty set. The slots are already
    // free by now, and a touch needed after the call must be retained by the delegate.
    if (m_pDelegate) m_pDelegate->touchesEnded(&touches, nullptr);
}

void CCEGLViewProtocol::handleTouchesCancel(int count, const int ids[], const float xs[],
                                            const float ys[]) {
    CCSet touches;
    collectEndedTouches(touches, count, ids, xs, ys);
    if (m_pDelegate) m_pDelegate->touchesCancelled(&touches, nullptr);
}
