#pragma once

#include "engine/core/CCObject.h"

class CCDictionary;
class CCGLProgram;

// Keys of the built-in programs. Every textured program but the A8 one has a twin whose key
// ends in kCCAlphaAtlasSuffix, for textures whose lower half holds the alpha of the upper.
constexpr const char* kCCShader_PositionTextureColor = "ShaderPositionTextureColor";
constexpr const char* kCCShader_PositionTextureColorAlphaAtlas =
    "ShaderPositionTextureColor_AlphaAtlas";
constexpr const char* kCCShader_PositionTextureColorGrayScale =
    "ShaderPositionTextureColorGrayScale";
constexpr const char* kCCShader_PositionTextureColorGrayScaleAlphaAtlas =
    "ShaderPositionTextureColorGrayScale_AlphaAtlas";
constexpr const char* kCCShader_PositionTextureColorShift = "ShaderPositionTextureColorShift";
constexpr const char* kCCShader_PositionTextureColorShiftAlphaAtlas =
    "ShaderPositionTextureColorShift_AlphaAtlas";
constexpr const char* kCCShader_PositionTextureColorAlphaTest =
    "ShaderPositionTextureColorAlphaTest";
constexpr const char* kCCShader_PositionTextureColorAlphaTestAlphaAtlas =
    "ShaderPositionTextureColorAlphaTest_AlphaAtlas";
constexpr const char* kCCShader_PositionColor = "ShaderPositionColor";
constexpr const char* kCCShader_PositionTexture = "ShaderPositionTexture";
constexpr const char* kCCShader_PositionTextureAlphaAtlas = "ShaderPositionTexture_AlphaAtlas";
constexpr const char* kCCShader_PositionTexture_uColor = "ShaderPositionTexture_uColor";
constexpr const char* kCCShader_PositionTexture_uColorAlphaAtlas =
    "ShaderPositionTexture_uColor_AlphaAtlas";
constexpr const char* kCCShader_PositionTextureA8Color = "ShaderPositionTextureA8Color";
constexpr const char* kCCShader_Position_uColor = "ShaderPosition_uColor";
constexpr const char* kCCAlphaAtlasSuffix = "_AlphaAtlas";

// Types of loadDefaultShader, in the order the cache builds them.
enum {
    kCCShaderType_PositionTextureColor,
    kCCShaderType_PositionTextureColorAlphaAtlas,
    kCCShaderType_PositionTextureColorGrayScale,
    kCCShaderType_PositionTextureColorGrayScaleAlphaAtlas,
    kCCShaderType_PositionTextureColorShift,
    kCCShaderType_PositionTextureColorShiftAlphaAtlas,
    kCCShaderType_PositionTextureColorAlphaTest,
    kCCShaderType_PositionTextureColorAlphaTestAlphaAtlas,
    kCCShaderType_PositionColor,
    kCCShaderType_PositionTexture,
    kCCShaderType_PositionTextureAlphaAtlas,
    kCCShaderType_PositionTexture_uColor,
    kCCShaderType_PositionTexture_uColorAlphaAtlas,
    kCCShaderType_PositionTextureA8Color,
    kCCShaderType_Position_uColor,
    kCCShaderType_MAX,
};

// The process-wide dictionary of named programs. Each of the fifteen built-in programs is built
// when its key is first asked for, so that the programs a run never draws with cost the GL
// driver nothing (a linked program holds about 1.4 MiB of the software renderer's memory). It
// holds one reference to each program; nodes that keep a program retain it too. Every built-in
// program stays stored under its key even when its shaders fail to build (logged), so a
// built-in key never answers null. Building a program makes it the current one: a caller draws
// after its own use(). Main thread only: it needs the GL context.
class CCShaderCache : public CCObject {
public:
    ~CCShaderCache() override;

    static CCShaderCache* sharedShaderCache();
    // Releases the cache and its programs; each is built again when next asked for.
    static void purgeSharedShaderCache();
    // The key of the built-in "_AlphaAtlas" twin of the built-in program of the key, or null
    // when it has none. Builds nothing.
    static const char* alphaAtlasKey(const char* key);

    // The program stored under the key, a built-in one built now if it was not yet, or null.
    CCGLProgram* programForKey(const char* key);
    // Builds every built-in program not built yet and stores it under its key.
    void loadDefaultShaders();
    // Fills a freshly constructed program as the type says; a type outside the table leaves
    // the program untouched.
    void loadDefaultShader(CCGLProgram* program, int type);

private:
    CCShaderCache();
    // Builds the built-in program of the type and stores it under its key.
    CCGLProgram* buildDefaultProgram(int type);

    CCDictionary* m_pPrograms;
};
