#pragma once
#include <string>

#include <GLES2/gl2.h>

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"

class CCGLProgram;
class CCImage;

// Pixel formats of a texture; the values are stored in files and passed between loaders.
enum CCTexture2DPixelFormat {
    kCCTexture2DPixelFormat_RGBA8888 = 0,
    kCCTexture2DPixelFormat_RGB888 = 1,
    kCCTexture2DPixelFormat_RGB565 = 2,
    kCCTexture2DPixelFormat_A8 = 3,
    kCCTexture2DPixelFormat_I8 = 4,
    kCCTexture2DPixelFormat_AI88 = 5,
    kCCTexture2DPixelFormat_RGBA4444 = 6,
    kCCTexture2DPixelFormat_RGB5A1 = 7,
    kCCTexture2DPixelFormat_PVRTC4 = 8,  // uploaded by the PVR loader only
    kCCTexture2DPixelFormat_PVRTC2 = 9,  // uploaded by the PVR loader only
    kCCTexture2DPixelFormat_Default = kCCTexture2DPixelFormat_RGBA8888,
};

// Filters and wraps of a texture, GL enums, in the order setTexParameters applies them.
struct ccTexParams {
    GLuint minFilter;
    GLuint magFilter;
    GLuint wrapS;
    GLuint wrapT;
};

// What a text label asks of the text it renders into a texture; sizes in pixels.
struct ccTextDefinition {
    std::string m_fontName;
    int m_fontSize = 0;
    int m_alignment = 0;      // horizontal: 0 left, 1 centre, 2 right
    int m_vertAlignment = 0;  // vertical: 0 top, 1 centre, 2 bottom
    CCSize m_dimensions;      // 0 on a side: the text's own extent
    ccColor3B m_fontFillColor = {255, 255, 255};
    bool m_shadowEnabled = false;
    CCSize m_shadowOffset;
    float m_shadowBlur = 0;
    float m_shadowOpacity = 0;
    bool m_strokeEnabled = false;
    ccColor3B m_strokeColor = {0, 0, 0};
    float m_strokeSize = 0;
};

// One GL 2D texture with what drawing needs of it: pixel format, stored size in texels, the
// content size and the share of the texture it covers, premultiplied alpha and mipmaps. A
// texture stored at reduced resolution reports, through its scale factor or after a downscale,
// the size it stands for; an alpha-atlas texture keeps its alpha as a second image in its lower
// half. The texture owns its GL name (deleted through the state cache) and retains its program.
// Main thread only.
class CCTexture2D : public CCObject {
public:
    CCTexture2D();
    ~CCTexture2D() override;

    // Stored size times the scale factor, truncated.
    virtual CCTexture2DPixelFormat getPixelFormat() const { return m_ePixelFormat; }
    virtual unsigned int getPixelsWide() const;
    virtual unsigned int getPixelsHigh() const;
    virtual GLuint getName() const { return m_uName; }
    virtual GLfloat getMaxS() const { return m_fMaxS; }
    virtual void setMaxS(GLfloat maxS) { m_fMaxS = maxS; }
    virtual GLfloat getMaxT() const { return m_fMaxT; }
    virtual void setMaxT(GLfloat maxT) { m_fMaxT = maxT; }
    // In points: the content size times the scale factor over the content scale factor.
    virtual CCSize getContentSize() const;
    // The program set last; after initWithData the shader cache's "ShaderPositionTexture",
    // looked up when first asked for so that the GL driver builds it only for a caller.
    virtual CCGLProgram* getShaderProgram() const;
    // Retains the new program and releases the old one.
    virtual void setShaderProgram(CCGLProgram* program);
    bool hasPremultipliedAlpha() const { return m_bHasPremultipliedAlpha; }
    bool hasMipmaps() const { return m_bHasMipmaps; }

    // Uploads the texels of the format (0 to 7) as level 0. False for a format that cannot be
    // uploaded this way (the PVRTC ones) or a GL error; the texture then keeps no GL name.
    bool initWithData(const void* data, CCTexture2DPixelFormat pixelFormat, unsigned int pixelsWide,
                      unsigned int pixelsHigh, const CCSize& contentSize);
    // False when there is no image, a side exceeds the GL maximum texture size or the upload
    // fails: the texture then releases itself and the caller must not touch it again.
    bool initWithImage(CCImage* image, bool downscale);
    // Converts the image's pixels to the texture's pixel format and uploads them; halves the
    // image first (rewriting its buffer in place) when downscale is asked and the image has
    // 8-bit alpha. A halved texture reports the full image's size.
    bool initPremultipliedATextureWithImage(CCImage* image, unsigned int width, unsigned int height,
                                            bool downscale);
    // Renders the text into a texture. False (the texture stays alive and empty) when
    // rendering fails, the result is larger than the GL maximum or the vertical alignment is
    // out of range.
    bool initWithString(const char* text, const ccTextDefinition& definition);
    // Takes over the GL texture of a PVR file (plain, ".ccz" or ".gz").
    bool initWithPVRFile(const char* path);
    // No ETC file loads on this platform: always false.
    bool initWithETCFile(const char* path);

    // Binds the texture and sets min filter, mag filter, wrap S and wrap T in that order.
    void setTexParameters(const ccTexParams& params);

    static void setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format);
    static CCTexture2DPixelFormat defaultAlphaPixelFormat();
    static void PVRImagesHavePremultipliedAlpha(bool premultiplied);
    // Number of the largest levels of a PVR file that are not uploaded.
    static void setPVRMipmapShift(unsigned int shift);

    bool m_bAlphaAtlas = false;   // set by the texture cache; read by sprites
    float m_fScaleFactor = 1.0f;  // set by the texture cache

private:
    CCTexture2DPixelFormat m_ePixelFormat = kCCTexture2DPixelFormat_Default;
    unsigned int m_uPixelsWide = 0;
    unsigned int m_uPixelsHigh = 0;
    GLuint m_uName = 0;
    GLfloat m_fMaxS = 0;
    GLfloat m_fMaxT = 0;
    CCSize m_tContentSize;
    bool m_bHasPremultipliedAlpha = false;
    bool m_bHasMipmaps = false;
    // Retained. Both mutable: the default program is taken from the cache on the first read.
    mutable CCGLProgram* m_pShaderProgram = nullptr;
    mutable const char* m_pDefaultProgramKey = nullptr;  // the program still to take, or null
};
