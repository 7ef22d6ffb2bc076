/*
 * Turns raw texels, decoded images, rendered text and PVR files into one GL texture. Images and
 * text share a path: initPremultipliedATextureWithImage may halve the pixels, convertPixels packs
 * them into the chosen format and initWithData uploads them, replacing any earlier GL texture. PVR
 * files skip that path, because their loader has already made a GL texture whose name is simply
 * taken over. The default alpha format, the PVR premultiplied flag and the PVR mipmap shift are
 * shared by all textures and read at load time, so a change affects later loads and leaves
 * existing textures alone.
 */
#include "engine/render/CCTexture2D.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/render/CCConfiguration.h"
#include "engine/render/CCContentScale.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCImage.h"
#include "engine/render/CCShaderCache.h"
#include "engine/render/CCTextureETC.h"
#include "engine/render/CCTexturePVR.h"
#include "engine/render/ccGLStateCache.h"

namespace {
CCTexture2DPixelFormat s_defaultAlphaPixelFormat = kCCTexture2DPixelFormat_Default;
// Copied into a PVR texture as it loads, without asking the file, so it has to be set before the
// load.
bool s_PVRHavePremultipliedAlpha = false;
unsigned int s_PVRMipmapShift = 0;

// bytesPerPixel serves the row length test in initWithData: 3 texels of RGB565 make 6 bytes, not a
// multiple of 4.
struct GLUpload {
    GLenum format;
    GLenum type;
    unsigned int bytesPerPixel;
};

// GL format and type of the formats initWithData uploads; false for the others.
bool glUploadOf(CCTexture2DPixelFormat format, GLUpload& out) {
    switch (format) {
        case kCCTexture2DPixelFormat_RGBA8888: out = {GL_RGBA, GL_UNSIGNED_BYTE, 4}; return true;
        case kCCTexture2DPixelFormat_RGB888: out = {GL_RGB, GL_UNSIGNED_BYTE, 3}; return true;
        case kCCTexture2DPixelFormat_RGB565:
            out = {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2};
            return true;
        case kCCTexture2DPixelFormat_A8: out = {GL_ALPHA, GL_UNSIGNED_BYTE, 1}; return true;
        case kCCTexture2DPixelFormat_I8: out = {GL_LUMINANCE, GL_UNSIGNED_BYTE, 1}; return true;
        case kCCTexture2DPixelFormat_AI88:
            out = {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 2};
            return true;
        case kCCTexture2DPixelFormat_RGBA4444:
            out = {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2};
            return true;
        case kCCTexture2DPixelFormat_RGB5A1:
            out = {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2};
            return true;
        default: return false;
    }
}

// n & (n - 1) clears the lowest set bit: 8 & 7 = 0, but 6 & 5 = 4. Zero would pass that test, so
// it is excluded first.
bool isPowerOfTwo(unsigned int n) {
    return n != 0 && (n & (n - 1)) == 0;
}

bool fitsMaxTextureSize(const CCImage* image) {
    const int maxSize = CCConfiguration::sharedConfiguration()->getMaxTextureSize();
    return image->getWidth() <= maxSize && image->getHeight() <= maxSize;
}

// Output texel (x, y) = input texel (2x, 2y) of the 4-byte pixels, rewritten in place: every
// read lies at or after the write it feeds.
void halveInPlace(uint8_t* pixels, unsigned int width, unsigned int newWidth,
                  unsigned int newHeight) {
    // Ascending order keeps unread texels intact: with width 4 and newWidth 2, row 1 is read from
    // byte 32 and written at byte 8. Source rows step by the full width, target rows by the new
    // one, so the result is tightly packed.
    for (unsigned int y = 0; y < newHeight; ++y) {
        const uint8_t* source = pixels + static_cast<size_t>(y) * 2 * width * 4;
        uint8_t* target = pixels + static_cast<size_t>(y) * newWidth * 4;
        for (unsigned int x = 0; x < newWidth; ++x) std::memmove(target + x * 4, source + x * 8, 4);
    }
}

// Rounds down but never reaches 0, as GL needs at least one texel a side: 5 gives 2, 3 gives 1, 1
// gives 1.
unsigned int halved(unsigned int side) {
    return side > 3 ? side / 2 : 1;
}

// The image's pixels (4 bytes R, G, B, A with alpha, 3 bytes R, G, B without) in the target
// format; null when the image's buffer is uploaded unchanged. Only images with alpha get the
// formats that read an alpha byte.
std::unique_ptr<uint8_t[]> convertPixels(const uint8_t* in, size_t count, bool hasAlpha,
                                         CCTexture2DPixelFormat format) {
    // hasAlpha must match the buffer's real layout; claiming alpha for 3-byte pixels would read
    // past the end.
    const size_t stride = hasAlpha ? 4 : 3;
    // Keeps the top 5, 6 and 5 bits: (255, 128, 0) gives 0xFC00.
    auto rgb565 = [](const uint8_t* p) {
        return static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
    };
    // Keeps the top 4 bits of each channel: (255, 128, 0, 255) gives 0xF80F.
    auto rgba4444 = [](const uint8_t* p) {
        return static_cast<uint16_t>(((p[0] >> 4) << 12) | ((p[1] >> 4) << 8) | ((p[2] >> 4) << 4) |
                                     (p[3] >> 4));
    };
    // Alpha shrinks to its top bit, so 127 becomes transparent and 128 opaque: (255, 128, 0, 255)
    // gives 0xFC01.
    auto rgb5a1 = [](const uint8_t* p) {
        return static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 3) << 6) | ((p[2] >> 3) << 1) |
                                     (p[3] >> 7));
    };
    // 16-bit texels in the machine's byte order, as GL reads its unsigned shorts.
    auto sixteenBits = [&](auto pack) {
        std::unique_ptr<uint8_t[]> out(new uint8_t[count * 2]);
        for (size_t i = 0; i < count; ++i) {
            const uint16_t texel = pack(in + i * stride);
            std::memcpy(out.get() + i * 2, &texel, 2);
        }
        return out;
    };
    switch (format) {
        case kCCTexture2DPixelFormat_RGB565: return sixteenBits(rgb565);
        case kCCTexture2DPixelFormat_RGBA4444: return sixteenBits(rgba4444);
        case kCCTexture2DPixelFormat_RGB5A1: return sixteenBits(rgb5a1);
        case kCCTexture2DPixelFormat_A8: {
            std::unique_ptr<uint8_t[]> out(new uint8_t[count]);
            for (size_t i = 0; i < count; ++i) out[i] = in[i * 4 + 3];
            return out;
        }
        case kCCTexture2DPixelFormat_RGB888: {
            // Three-byte pixels already are RGB888, so no copy is made.
            if (!hasAlpha) return nullptr;
            std::unique_ptr<uint8_t[]> out(new uint8_t[count * 3]);
            for (size_t i = 0; i < count; ++i)
                for (size_t c = 0; c < 3; ++c) out[i * 3 + c] = in[i * 4 + c];
            return out;
        }
        default: return nullptr;
    }
}

// Code of the image renderer's alignment: high digit vertical, low digit horizontal; -1 for a
// vertical alignment out of range.
int imageAlignment(int horizontal, int vertical) {
    static const int kVertical[] = {CCImage::kAlignTop, CCImage::kAlignMiddle,
                                    CCImage::kAlignBottom};
    if (vertical < 0 || vertical > 2) return -1;
    // Horizontal values other than 0 and 1 fall back to right; a bad vertical one was rejected
    // before it could index kVertical.
    const int h = horizontal == 0   ? CCImage::kAlignLeft
                  : horizontal == 1 ? CCImage::kAlignCenter
                                    : CCImage::kAlignRight;
    return kVertical[vertical] | h;
}
}  // namespace

CCTexture2D::CCTexture2D() = default;

CCTexture2D::~CCTexture2D() {
    // Null while the default program's key is still pending, so a texture never asked for its
    // program has no reference to give back.
    if (m_pShaderProgram) m_pShaderProgram->release();
    if (m_uName) ccGLDeleteTexture(m_uName);
}

unsigned int CCTexture2D::getPixelsWide() const {
    return static_cast<unsigned int>(m_uPixelsWide * m_fScaleFactor);
}

unsigned int CCTexture2D::getPixelsHigh() const {
    return static_cast<unsigned int>(m_uPixelsHigh * m_fScaleFactor);
}

// A content width of 100 at scale factor 2 and content scale factor 4 gives 50 points.
CCSize CCTexture2D::getContentSize() const {
    const float scale = m_fScaleFactor / ccContentScaleFactor();
    return CCSize(m_tContentSize.width * scale, m_tContentSize.height * scale);
}

CCGLProgram* CCTexture2D::getShaderProgram() const {
    // A pending key implies a null m_pShaderProgram, because initWithData releases the old program
    // before setting the key; overwriting the pointer therefore loses no reference.
    if (m_pDefaultProgramKey) {
        m_pShaderProgram = CCShaderCache::sharedShaderCache()->programForKey(m_pDefaultProgramKey);
        m_pShaderProgram->retain();
        m_pDefaultProgramKey = nullptr;
    }
    return m_pShaderProgram;
}

void CCTexture2D::setShaderProgram(CCGLProgram* program) {
    // Retained first, so that setting the current program again cannot drop its last reference.
    if (program) program->retain();
    if (m_pShaderProgram) m_pShaderProgram->release();
    m_pShaderProgram = program;
    // An explicit choice, null included, cancels the pending default; otherwise the next
    // getShaderProgram would overwrite it.
    m_pDefaultProgramKey = nullptr;
}

bool CCTexture2D::initWithData(const void* data, CCTexture2DPixelFormat pixelFormat,
                               unsigned int pixelsWide, unsigned int pixelsHigh,
                               const CCSize& contentSize) {
    GLUpload upload;
    if (!glUploadOf(pixelFormat, upload)) return false;

    // Rows are padded to 4 bytes only when they are whole words anyway: a narrow power-of-two
    // texture (an A8 one 2 texels wide, say) would otherwise be read past its last row.
    const bool aligned = (pixelFormat == kCCTexture2DPixelFormat_RGBA8888 ||
                          (isPowerOfTwo(pixelsWide) && isPowerOfTwo(pixelsHigh))) &&
                         pixelsWide * upload.bytesPerPixel % 4 == 0;
    // For rows that are not whole words, 1 matches the tightly packed texels. This is GL-wide
    // state, hence set for each upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, aligned ? 4 : 1);

    // The upload is judged by its own error alone: one left by an earlier call is dropped here.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (m_uName) ccGLDeleteTexture(m_uName);
    glGenTextures(1, &m_uName);
    ccGLBindTexture2D(m_uName);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, which would
    // leave the texture incomplete. OpenGL ES 2 also samples non-power-of-two textures only with
    // edge clamping and a filter without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(upload.format),
                 static_cast<GLsizei>(pixelsWide), static_cast<GLsizei>(pixelsHigh), 0,
                 upload.format, upload.type, data);
    if (glGetError() != GL_NO_ERROR) {
        ccGLDeleteTexture(m_uName);
        // Keeps the destructor or a later init from deleting the same name twice.
        m_uName = 0;
        return false;
    }

    m_tContentSize = contentSize;
    m_uPixelsWide = pixelsWide;
    m_uPixelsHigh = pixelsHigh;
    m_ePixelFormat = pixelFormat;
    // Content 100 wide in a texture of 128 texels gives 0.78125.
    m_fMaxS = contentSize.width / static_cast<float>(pixelsWide);
    m_fMaxT = contentSize.height / static_cast<float>(pixelsHigh);
    m_bHasPremultipliedAlpha = false;
    m_bHasMipmaps = false;
    // Comes before the key is set, since setShaderProgram clears the key.
    setShaderProgram(nullptr);
    m_pDefaultProgramKey = kCCShader_PositionTexture;
    return true;
}

bool CCTexture2D::initWithImage(CCImage* image, bool downscale) {
    if (!image || !fitsMaxTextureSize(image)) {
        // May destroy this object, so no member can be touched afterwards.
        release();
        return false;
    }
    if (!initPremultipliedATextureWithImage(image, image->getWidth(), image->getHeight(),
                                            downscale)) {
        release();
        return false;
    }
    return true;
}

bool CCTexture2D::initPremultipliedATextureWithImage(CCImage* image, unsigned int width,
                                                     unsigned int height, bool downscale) {
    const unsigned int fullWidth = width;
    const unsigned int fullHeight = height;
    const int bitsPerComponent = image->getBitsPerComponent();
    const bool hasAlpha = image->hasAlpha();

    // halveInPlace works on 4-byte pixels, hence the alpha condition; for other images downscale
    // is ignored.
    const bool halve = downscale && hasAlpha && bitsPerComponent >= 8;
    if (halve) {
        const unsigned int newWidth = halved(width);
        const unsigned int newHeight = halved(height);
        halveInPlace(image->getData(), width, newWidth, newHeight);
        width = newWidth;
        height = newHeight;
    }

    CCTexture2DPixelFormat format;
    if (hasAlpha)
        format = s_defaultAlphaPixelFormat;
    else
        format =
            bitsPerComponent >= 8 ? kCCTexture2DPixelFormat_RGB888 : kCCTexture2DPixelFormat_RGB565;

    // Has to outlive initWithData, as texels may point into it. GL copies the texels during the
    // upload, so the buffer can go when this method returns.
    const std::unique_ptr<uint8_t[]> converted =
        convertPixels(image->getData(), static_cast<size_t>(width) * height, hasAlpha, format);
    const void* texels = converted ? converted.get() : image->getData();
    const CCSize size(static_cast<float>(width), static_cast<float>(height));
    if (!initWithData(texels, format, width, height, size)) return false;

    // The upload needed the real texel counts, so the full size is put back only now. A 256 by 128
    // image is stored as 128 by 64 and reports 256 by 128, while max S and max T stay 1.
    if (halve) {
        m_uPixelsWide = fullWidth;
        m_uPixelsHigh = fullHeight;
        m_tContentSize = CCSize(static_cast<float>(fullWidth), static_cast<float>(fullHeight));
    }
    // Has to follow initWithData, which resets the flag to false.
    m_bHasPremultipliedAlpha = image->isPremultipliedAlpha();
    return true;
}

bool CCTexture2D::initWithString(const char* text, const ccTextDefinition& definition) {
    const int alignment = imageAlignment(definition.m_alignment, definition.m_vertAlignment);
    // Decided before the image exists, so there is nothing to release here.
    if (alignment < 0) return false;

    const ccTextDefinition& d = definition;
    const bool shadow = d.m_shadowEnabled;
    const bool stroke = d.m_strokeEnabled;
    auto unit = [](uint8_t byte) { return byte / 255.0f; };
    CCImage* image = new CCImage();
    // Shadow and stroke values go in as 0 while their effect is off, so leftover settings in the
    // definition have no influence.
    bool ok = image->initWithStringShadowStroke(
        text, static_cast<int>(d.m_dimensions.width), static_cast<int>(d.m_dimensions.height),
        alignment, d.m_fontName.c_str(), d.m_fontSize, unit(d.m_fontFillColor.r),
        unit(d.m_fontFillColor.g), unit(d.m_fontFillColor.b), shadow,
        shadow ? d.m_shadowOffset.width : 0, shadow ? d.m_shadowOffset.height : 0,
        shadow ? d.m_shadowOpacity : 0, shadow ? d.m_shadowBlur : 0, stroke,
        stroke ? unit(d.m_strokeColor.r) : 0, stroke ? unit(d.m_strokeColor.g) : 0,
        stroke ? unit(d.m_strokeColor.b) : 0, stroke ? d.m_strokeSize : 0);
    // The image's size and pixels are used only once rendering has succeeded.
    ok = ok && fitsMaxTextureSize(image) &&
         initPremultipliedATextureWithImage(image, image->getWidth(), image->getHeight(), false);
    image->release();
    return ok;
}

bool CCTexture2D::initWithPVRFile(const char* path) {
    CCTexturePVR* pvr = new CCTexturePVR();
    pvr->setMipmapShift(s_PVRMipmapShift);
    if (!pvr->initWithContentsOfFile(path)) return false;  // the loader is gone

    // The GL name changes owner: the loader is told to leave it alone, and this texture deletes it
    // from now on.
    pvr->setRetainName(true);
    // The old texture goes only after a successful load, so a failed one leaves this object as it
    // was.
    if (m_uName) ccGLDeleteTexture(m_uName);
    m_uName = pvr->getName();
    m_fMaxS = 1.0f;
    m_fMaxT = 1.0f;
    m_uPixelsWide = pvr->getWidth();
    m_uPixelsHigh = pvr->getHeight();
    m_tContentSize = CCSize(static_cast<float>(m_uPixelsWide), static_cast<float>(m_uPixelsHigh));
    m_bHasPremultipliedAlpha = s_PVRHavePremultipliedAlpha;
    m_ePixelFormat = pvr->getFormat();
    m_bHasMipmaps = pvr->getNumberOfMipmaps() > 1;
    pvr->release();
    return true;
}

bool CCTexture2D::initWithETCFile(const char* path) {
    CCTextureETC* etc = new CCTextureETC();
    const bool ok = etc->initWithFile(path);
    etc->release();
    return ok;
}

void CCTexture2D::setTexParameters(const ccTexParams& params) {
    // glTexParameteri acts on the bound texture, so the bind comes first.
    ccGLBindTexture2D(m_uName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(params.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(params.wrapT));
}

void CCTexture2D::setDefaultAlphaPixelFormat(CCTexture2DPixelFormat format) {
    s_defaultAlphaPixelFormat = format;
}

CCTexture2DPixelFormat CCTexture2D::defaultAlphaPixelFormat() {
    return s_defaultAlphaPixelFormat;
}

void CCTexture2D::PVRImagesHavePremultipliedAlpha(bool premultiplied) {
    s_PVRHavePremultipliedAlpha = premultiplied;
}

void CCTexture2D::setPVRMipmapShift(unsigned int shift) {
    s_PVRMipmapShift = shift;
}
