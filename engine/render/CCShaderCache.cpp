/*
 * Builds GL programs on demand from a constant table of shader texts and attribute masks. A lookup
 * tries the dictionary of built programs first, then searches the table by key; a hit there is
 * compiled, linked, stored and returned, so later lookups end at the dictionary. A type number is
 * the row index of the table, which ties the row order to the enum. The alpha-atlas lookup works
 * on the table's keys alone and needs neither the cache object nor GL.
 */
#include "engine/render/CCShaderCache.h"

#include <cstring>

#include "engine/core/CCDictionary.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/ccGLStateCache.h"
#include "engine/render/ccShaders.h"

namespace {

// One built-in program: its key, its two shader texts and the attributes it binds.
struct BuiltInProgram {
    const char* key;
    // Rows may share a text: the gray-scale, shift and alpha-test programs differ from the plain
    // one only in the fragment text.
    const char* vertexSource;
    const char* fragmentSource;
    uint32_t attributes;  // kCCVertexAttribFlag_ bits
};

constexpr uint32_t kPositionColorTexture = kCCVertexAttribFlag_PosColorTex;
constexpr uint32_t kPositionTexture = kCCVertexAttribFlag_Position | kCCVertexAttribFlag_TexCoords;
constexpr uint32_t kPositionColor = kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color;

// Indexed by kCCShaderType_.
const BuiltInProgram kBuiltInPrograms[kCCShaderType_MAX] = {
    {kCCShader_PositionTextureColor, ccPositionTextureColor_vert, ccPositionTextureColor_frag,
     kPositionColorTexture},
    {kCCShader_PositionTextureColorAlphaAtlas, ccPositionTextureColorAlphaAtlas_vert,
     ccPositionTextureColorAlphaAtlas_frag, kPositionColorTexture},
    {kCCShader_PositionTextureColorGrayScale, ccPositionTextureColor_vert,
     ccPositionTextureColorGrayScale_frag, kPositionColorTexture},
    {kCCShader_PositionTextureColorGrayScaleAlphaAtlas, ccPositionTextureColorAlphaAtlas_vert,
     ccPositionTextureColorGrayScaleAlphaAtlas_frag, kPositionColorTexture},
    {kCCShader_PositionTextureColorShift, ccPositionTextureColor_vert,
     ccPositionTextureColorShift_frag, kPositionColorTexture},
    {kCCShader_PositionTextureColorShiftAlphaAtlas, ccPositionTextureColorAlphaAtlas_vert,
     ccPositionTextureColorShiftAlphaAtlas_frag, kPositionColorTexture},
    {kCCShader_PositionTextureColorAlphaTest, ccPositionTextureColor_vert,
     ccPositionTextureColorAlphaTest_frag, kPositionColorTexture},
    {kCCShader_PositionTextureColorAlphaTestAlphaAtlas, ccPositionTextureColorAlphaAtlas_vert,
     ccPositionTextureColorAlphaTestAlphaAtlas_frag, kPositionColorTexture},
    {kCCShader_PositionColor, ccPositionColor_vert, ccPositionColor_frag, kPositionColor},
    {kCCShader_PositionTexture, ccPositionTexture_vert, ccPositionTexture_frag, kPositionTexture},
    {kCCShader_PositionTextureAlphaAtlas, ccPositionTextureAlphaAtlas_vert,
     ccPositionTextureAlphaAtlas_frag, kPositionTexture},
    {kCCShader_PositionTexture_uColor, ccPositionTexture_vert, ccPositionTexture_uColor_frag,
     kPositionTexture},
    {kCCShader_PositionTexture_uColorAlphaAtlas, ccPositionTextureAlphaAtlas_vert,
     ccPositionTexture_uColorAlphaAtlas_frag, kPositionTexture},
    {kCCShader_PositionTextureA8Color, ccPositionTextureColor_vert, ccPositionTextureA8Color_frag,
     kPositionColorTexture},
    {kCCShader_Position_uColor, ccPosition_uColor_vert, ccPositionColor_frag,
     kCCVertexAttribFlag_Position},
};

// Null before the first use and after a purge; in both cases sharedShaderCache makes a new cache.
CCShaderCache* s_pSharedShaderCache = nullptr;

}  // namespace

CCShaderCache::CCShaderCache() : m_pPrograms(new CCDictionary()) {}

CCShaderCache::~CCShaderCache() {
    m_pPrograms->release();
}

CCShaderCache* CCShaderCache::sharedShaderCache() {
    if (!s_pSharedShaderCache) s_pSharedShaderCache = new CCShaderCache();
    return s_pSharedShaderCache;
}

void CCShaderCache::purgeSharedShaderCache() {
    if (!s_pSharedShaderCache) return;
    s_pSharedShaderCache->release();
    s_pSharedShaderCache = nullptr;
}

const char* CCShaderCache::alphaAtlasKey(const char* key) {
    if (!key) return nullptr;
    const size_t length = std::strlen(key);
    // A prefix match alone is not enough: for "ShaderPositionTexture" (21 characters) the row
    // "ShaderPositionTextureColor" matches too, but its rest is "Color", while
    // "ShaderPositionTexture_AlphaAtlas" leaves exactly the suffix. Equal first characters also
    // prove that the row's key is long enough to be read from that offset. The key of a twin has
    // no twin itself and gives null.
    for (const BuiltInProgram& builtIn : kBuiltInPrograms)
        if (std::strncmp(builtIn.key, key, length) == 0 &&
            std::strcmp(builtIn.key + length, kCCAlphaAtlasSuffix) == 0)
            return builtIn.key;
    return nullptr;
}

CCGLProgram* CCShaderCache::programForKey(const char* key) {
    if (!key) return nullptr;
    if (auto* program = static_cast<CCGLProgram*>(m_pPrograms->objectForKey(key))) return program;
    // Each row must have a key: an enumerator added without a row would leave a null key for
    // strcmp to read.
    for (int type = 0; type < kCCShaderType_MAX; ++type)
        if (std::strcmp(kBuiltInPrograms[type].key, key) == 0) return buildDefaultProgram(type);
    return nullptr;
}

void CCShaderCache::loadDefaultShaders() {
    // Programs already stored are skipped, so pointers to them held elsewhere stay those of the
    // cache.
    for (int type = 0; type < kCCShaderType_MAX; ++type)
        if (!m_pPrograms->objectForKey(kBuiltInPrograms[type].key)) buildDefaultProgram(type);
}

CCGLProgram* CCShaderCache::buildDefaultProgram(int type) {
    auto* program = new CCGLProgram();
    loadDefaultShader(program, type);
    m_pPrograms->setObject(program, kBuiltInPrograms[type].key);
    // The dictionary's reference keeps the program alive, so the caller gets a pointer it does not
    // own.
    program->release();
    return program;
}

void CCShaderCache::loadDefaultShader(CCGLProgram* program, int type) {
    if (type < 0 || type >= kCCShaderType_MAX) return;
    const BuiltInProgram& builtIn = kBuiltInPrograms[type];

    // A program whose shaders fail is kept all the same (the failure is logged), so that
    // looking up a built-in key never answers null.
    program->initWithVertexShaderByteArray(builtIn.vertexSource, builtIn.fragmentSource);
    // Attribute locations take effect at the next link, so they are bound between compiling and
    // link().
    if (builtIn.attributes & kCCVertexAttribFlag_Position)
        program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    if (builtIn.attributes & kCCVertexAttribFlag_Color)
        program->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
    if (builtIn.attributes & kCCVertexAttribFlag_TexCoords)
        program->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
    program->link();
    // GL assigns uniform locations when it links, so this must come last.
    program->updateUniforms();
}
