#include "engine/nodes/CCProgramChoice.h"

#include <string>

#include "engine/render/CCGLProgram.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTexture2D.h"

CCProgramChoice::~CCProgramChoice() {
    if (m_pPlain) m_pPlain->release();
    if (m_pTwin) m_pTwin->release();
}

bool CCProgramChoice::choose(const char* name) {
    CCShaderCache* cache = CCShaderCache::sharedShaderCache();
    CCGLProgram* plain = cache->programForKey(name);
    if (plain == m_pPlain) return false;
    CCGLProgram* twin = cache->programForKey((std::string(name) + kCCAlphaAtlasSuffix).c_str());
    if (plain) plain->retain();
    if (twin) twin->retain();
    if (m_pPlain) m_pPlain->release();
    if (m_pTwin) m_pTwin->release();
    m_pPlain = plain;
    m_pTwin = twin;
    return true;
}

void CCProgramChoice::assign(const CCProgramChoice& other) {
    if (other.m_pPlain) other.m_pPlain->retain();
    if (other.m_pTwin) other.m_pTwin->retain();
    if (m_pPlain) m_pPlain->release();
    if (m_pTwin) m_pTwin->release();
    m_pPlain = other.m_pPlain;
    m_pTwin = other.m_pTwin;
}

CCGLProgram* CCProgramChoice::forTexture(const CCTexture2D* texture) const {
    return texture && texture->m_bAlphaAtlas ? m_pTwin : m_pPlain;
}

bool CCProgramChoice::holds(const char* name) const {
    CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(name);
    return program && (program == m_pPlain || program == m_pTwin);
}
