/*
 * Keeps a reference-counted pair of shader programs and hands out the one that fits a texture.
 * choose takes the plain program and records only the key of its twin; forTexture turns that key
 * into a program when an alpha-atlas texture first needs it.
 */
#include "engine/nodes/CCProgramChoice.h"

#include <cstring>

#include "engine/render/CCGLProgram.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTexture2D.h"

CCProgramChoice::~CCProgramChoice() {
    if (m_pPlain) m_pPlain->release();
    if (m_pTwin) m_pTwin->release();
}

bool CCProgramChoice::choose(const char* name) {
    CCGLProgram* plain = CCShaderCache::sharedShaderCache()->programForKey(name);
    if (plain == m_pPlain) return false;
    if (plain) plain->retain();
    if (m_pPlain) m_pPlain->release();
    if (m_pTwin) m_pTwin->release();
    m_pPlain = plain;
    m_pTwinKey = plain ? CCShaderCache::alphaAtlasKey(name) : nullptr;
    // Cleared so that forTexture fetches the twin of the new name instead of returning the old
    // one.
    m_pTwin = nullptr;
    return true;
}

void CCProgramChoice::assign(const CCProgramChoice& other) {
    // Retaining before releasing keeps programs alive that both objects share, including on
    // self-assignment.
    if (other.m_pPlain) other.m_pPlain->retain();
    if (other.m_pTwin) other.m_pTwin->retain();
    if (m_pPlain) m_pPlain->release();
    if (m_pTwin) m_pTwin->release();
    m_pPlain = other.m_pPlain;
    m_pTwinKey = other.m_pTwinKey;
    m_pTwin = other.m_pTwin;
}

CCGLProgram* CCProgramChoice::forTexture(const CCTexture2D* texture) {
    if (!texture || !texture->m_bAlphaAtlas) return m_pPlain;
    // Without a twin key the result for an alpha-atlas texture is null, and the caller must then
    // skip drawing.
    if (!m_pTwin && m_pTwinKey) {
        m_pTwin = CCShaderCache::sharedShaderCache()->programForKey(m_pTwinKey);
        m_pTwin->retain();
    }
    return m_pTwin;
}

bool CCProgramChoice::holds(const char* name) const {
    CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(name);
    // The twin's own name counts before a texture has asked for it.
    return program && (program == m_pPlain || program == m_pTwin ||
                       (m_pTwinKey && std::strcmp(name, m_pTwinKey) == 0));
}
