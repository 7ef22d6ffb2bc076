/*
 * Gives nodes input and provides two layers that draw a coloured rectangle. The input flags record
 * what a layer wants; it is registered with the director's dispatchers while it runs, so onEnter
 * registers for the flags that are on, onExit undoes it, and the setters act at once in between.
 * The colour layers keep four corner positions and colours, which setContentSize and updateColor
 * rewrite and draw sends to GL. The gradient overrides updateColor, so the setters inherited from
 * the plain colour layer recompute the gradient too.
 */
#include "engine/CCLayer.h"

#include <cmath>

#include <GLES2/gl2.h>

#include "engine/CCDirector.h"
#include "engine/CCKeypadDispatcher.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/ccGLStateCache.h"

namespace {
// Corners of a colour layer's square, in drawing order.
enum { kBottomLeft = 0, kBottomRight = 1, kTopLeft = 2, kTopRight = 3, kCorners = 4 };

// The gradient's interpolation span: the length of a unit diagonal.
constexpr float kGradientSpan = 1.4142135f;

// Ends a two-step creation: an object whose init failed is deleted and null returned, otherwise
// its reference passes to the autorelease pool.
template <typename T>
T* autoreleased(T* object, bool initialised) {
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}
}  // namespace

// ---- CCLayer ----

CCLayer::CCLayer() {
    // With the flag set below, the position places the bottom-left corner while rotation and scale
    // work about the centre. An unscaled 480 by 320 layer at (0, 0) has (240, 160) added and taken
    // away again, so its corner stays at (0, 0).
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_bIgnoreAnchorPointForPosition = true;
}

CCLayer* CCLayer::create() {
    auto* layer = new CCLayer();
    return autoreleased(layer, layer->init());
}

bool CCLayer::init() {
    if (!CCDirector::directorExists()) return false;
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    m_bTouchEnabled = false;
    m_bAccelerometerEnabled = false;
    return true;
}

// The touch priority counts in targeted mode alone; a standard registration uses 0. A mode other
// than kCCTouchesAllAtOnce is taken as one by one.
void CCLayer::registerWithTouchDispatcher() {
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    if (m_nTouchMode == kCCTouchesAllAtOnce)
        dispatcher->addStandardDelegate(this, 0);
    else
        dispatcher->addTargetedDelegate(this, m_nTouchPriority, true);
}

void CCLayer::setTouchEnabled(bool enabled) {
    if (m_bTouchEnabled == enabled) return;
    m_bTouchEnabled = enabled;
    // Off the running scene the flag is enough: onEnter reads it and registers then.
    if (!m_bRunning) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

void CCLayer::setTouchMode(int mode) {
    if (m_nTouchMode == mode) return;
    m_nTouchMode = mode;
    if (m_bTouchEnabled) {
        // Off and on again drops the old registration before the new one is made. While the layer
        // is not running this just flips the flag and back.
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void CCLayer::setTouchPriority(int priority) {
    if (m_nTouchPriority == priority) return;
    m_nTouchPriority = priority;
    if (m_bTouchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void CCLayer::setAccelerometerEnabled(bool enabled) {
    if (m_bAccelerometerEnabled == enabled) return;
    m_bAccelerometerEnabled = enabled;
    if (m_bRunning)
        CCDirector::sharedDirector()->getAccelerometer()->setDelegate(enabled ? this : nullptr);
}

void CCLayer::setKeypadEnabled(bool enabled) {
    if (m_bKeypadEnabled == enabled) return;
    m_bKeypadEnabled = enabled;
    if (!m_bRunning) return;
    CCKeypadDispatcher* dispatcher = CCDirector::sharedDirector()->getKeypadDispatcher();
    if (enabled)
        dispatcher->addDelegate(this);
    else
        dispatcher->removeDelegate(this);
}

void CCLayer::onEnter() {
    CCDirector* director = CCDirector::sharedDirector();
    // Touch is registered before the children enter, so a parent layer comes ahead of its child
    // layers; the accelerometer and keypad calls follow the children's.
    if (m_bTouchEnabled) registerWithTouchDispatcher();
    CCNode::onEnter();
    if (m_bAccelerometerEnabled) director->getAccelerometer()->setDelegate(this);
    if (m_bKeypadEnabled) director->getKeypadDispatcher()->addDelegate(this);
}

void CCLayer::onEnterTransitionDidFinish() {
    // Another layer's onExit sets the delegate to null. Claiming it again here restores it if that
    // happened after this layer's onEnter.
    if (m_bAccelerometerEnabled)
        CCDirector::sharedDirector()->getAccelerometer()->setDelegate(this);
    CCNode::onEnterTransitionDidFinish();
}

void CCLayer::onExit() {
    CCDirector* director = CCDirector::sharedDirector();
    // The flags stay set, so the next onEnter registers again. Without the removal the dispatcher
    // would go on retaining the layer and offering it touches.
    if (m_bTouchEnabled) director->getTouchDispatcher()->removeDelegate(this);
    if (m_bAccelerometerEnabled) director->getAccelerometer()->setDelegate(nullptr);
    if (m_bKeypadEnabled) director->getKeypadDispatcher()->removeDelegate(this);
    CCNode::onExit();
}

// ---- CCLayerColor ----

CCLayerColor::CCLayerColor() : m_tBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA} {}

CCLayerColor* CCLayerColor::create() {
    auto* layer = new CCLayerColor();
    return autoreleased(layer, layer->init());
}

CCLayerColor* CCLayerColor::createWithColor(const ccColor4B& color) {
    auto* layer = new CCLayerColor();
    return autoreleased(layer, layer->initWithColor(color));
}

bool CCLayerColor::init() {
    const CCSize& size = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(ccc4(0, 0, 0, 255), size.width, size.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color, float width, float height) {
    if (!CCLayer::init()) return false;
    // The corner colours are not multiplied by their alpha, so the blend has to do it; this
    // replaces the constructor's GL_ONE.
    m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    m_tColor = ccc3(color.r, color.g, color.b);
    m_cOpacity = color.a;
    // CCLayer::init has already written the window's size here through the setContentSize
    // override; the corners start over for the requested size.
    for (ccVertex2F& vertex : m_pSquareVertices) vertex = {0, 0};
    updateColor();
    setContentSize(CCSize(width, height));
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionColor));
    return true;
}

bool CCLayerColor::initWithColor(const ccColor4B& color) {
    const CCSize& size = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

void CCLayerColor::setOpacity(uint8_t opacity) {
    m_cOpacity = opacity;
    updateColor();
}

void CCLayerColor::setColor(const ccColor3B& color) {
    m_tColor = color;
    updateColor();
}

void CCLayerColor::setContentSize(const CCSize& size) {
    // Written before the base call, which returns early for an unchanged size: a window-sized
    // layer has just had its corners zeroed and still needs them filled. The bottom-left corner
    // stays at the origin.
    m_pSquareVertices[kBottomRight].x = size.width;
    m_pSquareVertices[kTopLeft].y = size.height;
    m_pSquareVertices[kTopRight] = {size.width, size.height};
    CCLayer::setContentSize(size);
}

void CCLayerColor::updateColor() {
    // Bytes become fractions of one: 255 gives 1.0 and 51 gives 0.2.
    for (ccColor4F& corner : m_pSquareColors)
        corner = {m_tColor.r / 255.0f, m_tColor.g / 255.0f, m_tColor.b / 255.0f,
                  m_cOpacity / 255.0f};
}

void CCLayerColor::draw() {
    ccGLEnable(m_eGLServerState);
    CCGLProgram* program = getShaderProgram();
    program->use();
    program->setUniformForModelViewProjectionMatrix();
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color);
    ccGLVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, m_pSquareVertices);
    ccGLVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_FLOAT, GL_FALSE, 0, m_pSquareColors);
    ccGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    // The strip makes two triangles, corners 0-1-2 and 1-2-3, which together cover the rectangle;
    // another corner order would leave part of it unfilled.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, kCorners);
    ++CCDirector::g_uNumberOfDraws;
}

// ---- CCLayerGradient ----

CCLayerGradient* CCLayerGradient::create() {
    auto* layer = new CCLayerGradient();
    return autoreleased(layer, layer->init());
}

bool CCLayerGradient::init() {
    return initWithColor(ccc4(0, 0, 0, 255), ccc4(0, 0, 0, 255));
}

bool CCLayerGradient::initWithColor(const ccColor4B& start, const ccColor4B& end) {
    // Pointing down, so the start colour lies along the top edge.
    return initWithColor(start, end, CCPoint(0, -1));
}

bool CCLayerGradient::initWithColor(const ccColor4B& start, const ccColor4B& end,
                                    const CCPoint& vector) {
    // The gradient's fields must be set before the base initialiser, because that calls
    // updateColor, which lands in the override here and reads them.
    m_endColor = ccc3(end.r, end.g, end.b);
    m_cEndOpacity = end.a;
    m_cStartOpacity = start.a;
    m_AlongVector = vector;
    m_bCompressedInterpolation = true;
    // The start alpha is already in m_cStartOpacity. Passing it as the layer's opacity as well
    // would count it twice and would fade the end colour too.
    return CCLayerColor::initWithColor(ccc4(start.r, start.g, start.b, 255));
}

void CCLayerGradient::setEndColor(const ccColor3B& color) {
    m_endColor = color;
    updateColor();
}

void CCLayerGradient::setStartOpacity(uint8_t opacity) {
    m_cStartOpacity = opacity;
    updateColor();
}

void CCLayerGradient::setEndOpacity(uint8_t opacity) {
    m_cEndOpacity = opacity;
    updateColor();
}

void CCLayerGradient::setVector(const CCPoint& vector) {
    m_AlongVector = vector;
    updateColor();
}

void CCLayerGradient::setCompressedInterpolation(bool compressed) {
    m_bCompressedInterpolation = compressed;
    updateColor();
}

void CCLayerGradient::updateColor() {
    // This uniform fill is what remains when the vector has no length; the start and end opacities
    // then have no effect.
    CCLayerColor::updateColor();
    const float length =
        std::sqrt(m_AlongVector.x * m_AlongVector.x + m_AlongVector.y * m_AlongVector.y);
    if (length == 0.0f) return;  // no direction: a uniform layer

    const float c = kGradientSpan;
    float ux = m_AlongVector.x / length;
    float uy = m_AlongVector.y / length;
    // Scales the direction until |ux| + |uy| equals the span, so the shares below reach 0 and 1.
    // For (0, -1), uy becomes -1.414: the top corners get share 1 and the bottom ones 0.
    // Unstretched they would get about 0.854 and 0.146.
    if (m_bCompressedInterpolation) {
        // Stretched so that the corners reached by the vector get the pure colours.
        const float stretch = c / (std::fabs(ux) + std::fabs(uy));
        ux *= stretch;
        uy *= stretch;
    }

    // The layer's opacity scales both ends: at 128, a start opacity of 255 gives an alpha of about
    // 0.5.
    const float opacity = m_cOpacity / 255.0f;
    const ccColor4F start = {m_tColor.r / 255.0f, m_tColor.g / 255.0f, m_tColor.b / 255.0f,
                             m_cStartOpacity * opacity / 255.0f};
    const ccColor4F end = {m_endColor.r / 255.0f, m_endColor.g / 255.0f, m_endColor.b / 255.0f,
                           m_cEndOpacity * opacity / 255.0f};
    // How much of the start colour each corner gets.
    const float share[kCorners] = {
        (c + ux + uy) / (2 * c),  // bottom-left
        (c - ux + uy) / (2 * c),  // bottom-right
        (c + ux - uy) / (2 * c),  // top-left
        (c - ux - uy) / (2 * c),  // top-right
    };
    // Share 1 is the pure start colour, 0 the pure end colour, and 0.5 their midpoint.
    for (int k = 0; k < kCorners; ++k) {
        const float t = share[k];
        m_pSquareColors[k] = {end.r + (start.r - end.r) * t, end.g + (start.g - end.g) * t,
                              end.b + (start.b - end.b) * t, end.a + (start.a - end.a) * t};
    }
}
