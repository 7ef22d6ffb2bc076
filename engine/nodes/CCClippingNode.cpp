/*
 * Clips a node's drawing through the stencil buffer: visit marks one bit with the stencil node's
 * pixels, then draws the content where the bit test passes. Nested clipping nodes share the static
 * layer counter, so each takes the next higher bit and its content must also pass the enclosing
 * nodes' bits. Until an init has read the buffer's depth, visit draws unclipped.
 */
#include "engine/nodes/CCClippingNode.h"

#include <GLES2/gl2.h>

#include "engine/CCDirector.h"
#include "engine/render/CCDrawingPrimitives.h"
#include "engine/render/kmGL.h"

int CCClippingNode::s_stencilBits = -1;
int CCClippingNode::s_layer = -1;

CCClippingNode::~CCClippingNode() {
    if (m_pStencil) m_pStencil->release();
}

CCClippingNode* CCClippingNode::create(CCNode* stencil) {
    auto* node = new CCClippingNode();
    if (!node->init(stencil)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool CCClippingNode::init() {
    return init(nullptr);
}

bool CCClippingNode::init(CCNode* stencil) {
    // Retained before the old one is released, so passing the current stencil again cannot free
    // it.
    if (stencil) stencil->retain();
    if (m_pStencil) m_pStencil->release();
    m_pStencil = stencil;
    m_fAlphaThreshold = 1;
    m_bInverted = false;
    if (s_stencilBits == -1) glGetIntegerv(GL_STENCIL_BITS, &s_stencilBits);
    return true;
}

void CCClippingNode::onEnter() {
    CCNode::onEnter();
    if (m_pStencil) m_pStencil->onEnter();
}

void CCClippingNode::onEnterTransitionDidFinish() {
    CCNode::onEnterTransitionDidFinish();
    if (m_pStencil) m_pStencil->onEnterTransitionDidFinish();
}

void CCClippingNode::onExitTransitionDidStart() {
    // Leaving mirrors entering: the stencil goes first, then this node.
    if (m_pStencil) m_pStencil->onExitTransitionDidStart();
    CCNode::onExitTransitionDidStart();
}

void CCClippingNode::onExit() {
    if (m_pStencil) m_pStencil->onExit();
    CCNode::onExit();
}

void CCClippingNode::visit() {
    if (s_stencilBits < 1) {
        CCNode::visit();
        return;
    }
    // Without a visible stencil there is no shape: normally that hides everything, inverted it
    // hides nothing.
    if (!m_pStencil || !m_pStencil->isVisible()) {
        if (m_bInverted) CCNode::visit();
        return;
    }
    // Every bit is taken by enclosing clipping nodes: this one draws unclipped.
    if (s_layer + 1 == s_stencilBits) {
        CCNode::visit();
        return;
    }

    ++s_layer;
    // At layer 2 the mask is 4 (binary 100) and maskBelowAndHere is 7 (111): this bit plus those
    // of the enclosing nodes.
    const GLuint mask = 1u << s_layer;
    const GLuint maskBelowAndHere = mask | (mask - 1);

    // An enclosing clipping node may be in the middle of drawing its content, so its stencil state
    // is saved here and put back at the end.
    const GLboolean wasEnabled = glIsEnabled(GL_STENCIL_TEST);
    GLint writeMask, func, ref, valueMask, fail, depthFail, depthPass;
    glGetIntegerv(GL_STENCIL_WRITEMASK, &writeMask);
    glGetIntegerv(GL_STENCIL_FUNC, &func);
    glGetIntegerv(GL_STENCIL_REF, &ref);
    glGetIntegerv(GL_STENCIL_VALUE_MASK, &valueMask);
    glGetIntegerv(GL_STENCIL_FAIL, &fail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &depthFail);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &depthPass);

    glEnable(GL_STENCIL_TEST);
    glStencilMask(mask);
    glClear(GL_STENCIL_BUFFER_BIT);  // only this layer's bit: the write mask holds the others

    GLboolean depthWrite;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    glDepthMask(GL_FALSE);

    // This layer's bit to 0 (1 inverted) over the window, seen from the parent's space; no
    // pixel reaches the colour buffer.
    glStencilFunc(GL_NEVER, static_cast<GLint>(mask), mask);
    // GL_NEVER fails every pixel, so only the first operation acts; GL_REPLACE writes the
    // reference value, here the mask itself.
    glStencilOp(m_bInverted ? GL_REPLACE : GL_ZERO, GL_KEEP, GL_KEEP);
    const CCSize& win = CCDirector::sharedDirector()->getWinSize();
    ccDrawSolidRect(CCPointZero, CCPoint(win.width, win.height), ccColor4F{1, 1, 1, 1});

    // The stencil's pixels set the bit to 1 (0 inverted).
    glStencilFunc(GL_NEVER, static_cast<GLint>(mask), mask);
    glStencilOp(m_bInverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    kmGLPushMatrix();
    transform();
    m_pStencil->visit();
    kmGLPopMatrix();

    glDepthMask(depthWrite);

    // Content only where this layer's bit and every enclosing layer's bit are 1.
    glStencilFunc(GL_EQUAL, static_cast<GLint>(maskBelowAndHere), maskBelowAndHere);
    // Keeping the stencil unchanged lets the marks hold for all the content drawn next.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    CCNode::visit();

    glStencilFunc(static_cast<GLenum>(func), ref, static_cast<GLuint>(valueMask));
    glStencilOp(static_cast<GLenum>(fail), static_cast<GLenum>(depthFail),
                static_cast<GLenum>(depthPass));
    glStencilMask(static_cast<GLuint>(writeMask));
    if (!wasEnabled) glDisable(GL_STENCIL_TEST);

    // Gives the bit back: a sibling visited later takes the same one and clears it first.
    --s_layer;
}
