/*
 * Reads a PVR file into memory, cuts its data into mipmap levels and uploads them to a new GL
 * texture. initWithContentsOfFile runs the steps in order: readFile fetches or inflates the bytes,
 * unpackPVRData checks the header and records the address and length of each level, and
 * createGLTexture uploads from those records. The levels point into the file's buffer, which lives
 * just until initWithContentsOfFile returns. A mipmap shift has to be set before that call. On
 * failure the loader releases itself, and its destructor deletes a GL texture already made.
 */
#include "engine/render/CCTexturePVR.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <GLES2/gl2ext.h>

#include "engine/core/CCCommon.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/ccUtils.h"
#include "engine/render/CCConfiguration.h"
#include "engine/render/ZipUtils.h"
#include "engine/render/ccGLStateCache.h"

namespace {
// Header fields, little-endian 32-bit words at these offsets.
constexpr unsigned int kHeightOffset = 4;
constexpr unsigned int kWidthOffset = 8;
constexpr unsigned int kFlagsOffset = 16;
constexpr unsigned int kDataLengthOffset = 20;
constexpr unsigned int kAlphaMaskOffset = 40;
constexpr unsigned int kTagOffset = 44;
// Read as a little-endian word, the bytes 0x50 0x56 0x52 0x21 ('P', 'V', 'R', '!') give this
// number.
constexpr uint32_t kPVRTag = 0x21525650;  // "PVR!"
// The pixel type is the low byte of the flags word; the other 24 bits are not looked at.
constexpr uint32_t kPixelTypeMask = 0xFF;

// Widest and highest level 0 accepted: with it every level's byte count fits 64 bits with room.
constexpr uint32_t kMaxSide = 1u << 16;

constexpr uint32_t kTypeBGRA8888 = 0x1A;
constexpr uint32_t kTypePVRTC2 = 0x18;
constexpr uint32_t kTypePVRTC4 = 0x19;

// One row per pixel type that can be loaded. Compressed rows leave format and glType 0, since
// glCompressedTexImage2D takes neither. The row's bitsPerPixel drives all size checks, so it must
// agree with the GL format and type beside it.
struct PixelType {
    uint32_t type;
    GLenum internalFormat;
    GLenum format;
    GLenum glType;
    unsigned int bitsPerPixel;
    bool compressed;
    CCTexture2DPixelFormat pixelFormat;
};

// Searched in this order. BGRA8888 takes GL_BGRA_EXT as its internal format too: that is what
// the EXT and IMG extensions for it ask.
const PixelType kPixelTypes[] = {
    {0x10, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false,
     kCCTexture2DPixelFormat_RGBA4444},
    {0x11, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false, kCCTexture2DPixelFormat_RGB5A1},
    {0x12, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, kCCTexture2DPixelFormat_RGBA8888},
    {0x13, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, kCCTexture2DPixelFormat_RGB565},
    {0x15, GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 24, false, kCCTexture2DPixelFormat_RGB888},
    {0x1B, GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, kCCTexture2DPixelFormat_A8},
    {0x16, GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, kCCTexture2DPixelFormat_I8},
    {0x17, GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false,
     kCCTexture2DPixelFormat_AI88},
    {kTypePVRTC2, GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, 0, 0, 2, true,
     kCCTexture2DPixelFormat_PVRTC2},
    {kTypePVRTC4, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, 0, 0, 4, true,
     kCCTexture2DPixelFormat_PVRTC4},
    {kTypeBGRA8888, GL_BGRA_EXT, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 32, false,
     kCCTexture2DPixelFormat_RGBA8888},
};

// Built byte by byte, so the result depends neither on the host's byte order nor on the alignment
// of p.
uint32_t littleEndian32(const unsigned char* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

bool texturePVRContains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The file's bytes, inflated when the name says it is packed; freed with free() or delete[]
// as it was made.
struct FileBytes {
    // The initial values describe a failed read: no data and a negative length, which
    // initWithContentsOfFile refuses.
    unsigned char* data = nullptr;
    long length = -1;
    bool fromMalloc = false;
    ~FileBytes() {
        if (fromMalloc)
            std::free(data);
        else
            delete[] data;
    }
};

// The name alone picks the reader. fromMalloc is set together with it, because the inflaters
// allocate with malloc while getFileData hands out an array for delete[]; mixing them up would
// free the buffer the wrong way.
void readFile(const char* path, FileBytes& file) {
    const std::string lower = ccLowerCase(path);
    if (texturePVRContains(lower, ".ccz")) {
        file.fromMalloc = true;
        file.length = ZipUtils::ccInflateCCZFile(path, &file.data);
    } else if (texturePVRContains(lower, ".gz")) {
        file.fromMalloc = true;
        file.length = ZipUtils::ccInflateGZipFile(path, &file.data);
    } else {
        unsigned long size = 0;
        file.data = CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &size);
        file.length = static_cast<long>(size);
    }
}
}  // namespace

CCTexturePVR::CCTexturePVR() = default;

CCTexturePVR::~CCTexturePVR() {
    // Deleted through the state cache, so that no record of the name stays behind to skip a later
    // bind.
    if (m_uName && !m_bRetainName) ccGLDeleteTexture(m_uName);
}

bool CCTexturePVR::initWithContentsOfFile(const char* path) {
    // Must stay alive until createGLTexture is done, because the levels point into its data.
    FileBytes file;
    readFile(path, file);
    // The negative length is tested before anything converts it to unsigned, where -1 would pass
    // for a huge size.
    if (file.length < 0 || !file.data || file.length < static_cast<long>(kHeaderBytes)) {
        release();
        return false;
    }

    // The mipmap shift is not reset here, so a value set before the call takes effect.
    m_uNumberOfMipmaps = 0;
    m_uName = 0;
    m_uWidth = 0;
    m_uHeight = 0;
    m_bHasAlpha = false;
    m_bRetainName = false;

    // The upload runs only when unpacking has succeeded; it relies on the levels and the table
    // index recorded there.
    if (!unpackPVRData(file.data, static_cast<unsigned long>(file.length)) || !createGLTexture()) {
        CCLog("cannot load the PVR file %s", path);
        release();
        return false;
    }
    return true;
}

bool CCTexturePVR::unpackPVRData(const unsigned char* data, unsigned long length) {
    // The length test comes first, so the header reads that follow stay inside the data.
    if (length < kHeaderBytes || littleEndian32(data + kTagOffset) != kPVRTag) {
        CCLog("not a PVR file of version 2");
        return false;
    }
    const uint32_t type = littleEndian32(data + kFlagsOffset) & kPixelTypeMask;
    const PixelType* row = std::find_if(std::begin(kPixelTypes), std::end(kPixelTypes),
                                        [type](const PixelType& p) { return p.type == type; });
    if (row == std::end(kPixelTypes)) {
        CCLog("unknown PVR pixel type 0x%02x", type);
        return false;
    }
    const PixelType& pixel = *row;
    // Kept so that createGLTexture finds the same row again without another search.
    m_uTableFormatIndex = static_cast<unsigned int>(row - std::begin(kPixelTypes));
    m_uNumberOfMipmaps = 0;
    m_uWidth = littleEndian32(data + kWidthOffset);
    m_uHeight = littleEndian32(data + kHeightOffset);
    m_bHasAlpha = littleEndian32(data + kAlphaMaskOffset) != 0;
    m_eFormat = pixel.pixelFormat;

    const uint32_t dataLength = littleEndian32(data + kDataLengthOffset);
    // The header size is subtracted rather than added to dataLength, so nothing can overflow; the
    // check above has ensured length is at least 52. A file of 100 bytes may announce up to 48.
    // Bytes beyond the announced data are ignored.
    if (dataLength > length - kHeaderBytes) {
        CCLog("PVR data of %u bytes runs past the end of the file", dataLength);
        return false;
    }
    // A side of 0 holds no texels, while the upload of each level reads at least one.
    if (m_uWidth == 0 || m_uHeight == 0 || m_uWidth > kMaxSide || m_uHeight > kMaxSide) {
        CCLog("PVR image of %u x %u is empty or too large", m_uWidth, m_uHeight);
        return false;
    }
    // With no data there is nothing to upload, and createGLTexture refuses the file for that
    // reason instead.
    if (type == kTypeBGRA8888 && dataLength > 0 &&
        !CCConfiguration::sharedConfiguration()->supportsBGRA8888()) {
        CCLog("BGRA8888 textures are not supported");
        return false;
    }

    // 64 bits are needed: a 65536 x 65536 level at 32 bits per pixel takes 2^34 bytes, which would
    // wrap in 32 bits.
    uint64_t width = m_uWidth;
    uint64_t height = m_uHeight;
    uint64_t offset = 0;
    // Each pass takes one level, largest first, and moves offset past it. A level size is at least
    // 4 bytes, so the loop advances each time and ends exactly at dataLength.
    while (offset < dataLength) {
        // Tested before the level is written, which keeps the index inside m_asMipmaps.
        if (m_uNumberOfMipmaps == kMaxLevels) {
            CCLog("PVR file holds more than %u levels", kMaxLevels);
            return false;
        }
        // Uncompressed formats count each texel as a block of its own.
        uint64_t widthBlocks = width;
        uint64_t heightBlocks = height;
        uint64_t texelsPerBlock = 1;
        // A block covers 4 x 4 texels at 4 bits each, so it takes 16 * 4 / 8 = 8 bytes.
        if (type == kTypePVRTC4) {
            widthBlocks = width / 4;
            heightBlocks = height / 4;
            texelsPerBlock = 16;
        } else if (type == kTypePVRTC2) {
            widthBlocks = width / 8;
            heightBlocks = height / 4;
            texelsPerBlock = 32;
        }
        // PVRTC stores no level with fewer than 2 x 2 blocks. At 4 bits per pixel a 256 x 256
        // level has 64 x 64 blocks, 32768 bytes, while a 4 x 4 level is raised from 1 x 1 to 2 x 2
        // blocks, 32 bytes.
        widthBlocks = std::max<uint64_t>(widthBlocks, 2);
        heightBlocks = std::max<uint64_t>(heightBlocks, 2);
        const uint64_t levelSize =
            widthBlocks * heightBlocks * (texelsPerBlock * pixel.bitsPerPixel / 8);
        // The last level may be shorter than computed; cutting it to what is left keeps the
        // address range inside the data.
        const uint64_t levelLength = std::min<uint64_t>(levelSize, dataLength - offset);
        // An ordinary upload reads width x height texels whatever the level holds.
        const uint64_t uploadBytes = width * height * pixel.bitsPerPixel / 8;
        // glTexImage2D is given no length, so a short level would make it read past the buffer: 4
        // x 4 texels of RGBA4444 need 4 * 4 * 16 / 8 = 32 bytes. Compressed uploads pass the
        // length along, and GL checks it against the size.
        if (!pixel.compressed && levelLength < uploadBytes) {
            CCLog("PVR level %u holds %llu of its %llu bytes", m_uNumberOfMipmaps,
                  static_cast<unsigned long long>(levelLength),
                  static_cast<unsigned long long>(uploadBytes));
            return false;
        }
        m_asMipmaps[m_uNumberOfMipmaps].address = data + kHeaderBytes + offset;
        // Fits, because the length is at most dataLength, a 32-bit value.
        m_asMipmaps[m_uNumberOfMipmaps].length = static_cast<unsigned int>(levelLength);
        ++m_uNumberOfMipmaps;
        offset += levelLength;
        // Halving rounds down and stops at 1, as GL expects of successive levels: 5, 2, 1, 1.
        // createGLTexture repeats the same steps, so sizes and data stay matched.
        width = std::max<uint64_t>(width / 2, 1);
        height = std::max<uint64_t>(height / 2, 1);
    }
    return true;
}

bool CCTexturePVR::createGLTexture() {
    // Also keeps m_uNumberOfMipmaps - 1 below from wrapping around.
    if (m_uNumberOfMipmaps == 0) {
        CCLog("PVR file holds no image");
        return false;
    }
    const PixelType& pixel = kPixelTypes[m_uTableFormatIndex];
    if (pixel.compressed && !CCConfiguration::sharedConfiguration()->supportsPVRTC()) {
        CCLog("PVRTC textures are not supported");
        return false;
    }
    // Errors left by earlier calls are not this upload's.
    while (glGetError() != GL_NO_ERROR) {
    }

    if (m_uName) ccGLDeleteTexture(m_uName);
    // Rows are packed without padding, as the size check in unpackPVRData assumes. With GL's
    // default of 4, a row of three RGB888 texels would be read as 12 bytes instead of 9.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &m_uName);
    // Bound through the state cache, so that its record agrees with what GL has bound.
    ccGLBindTexture2D(m_uName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    m_uNumberOfMipmaps == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // OpenGL ES 2 without extensions can sample a texture whose sides are not powers of two only
    // when both directions are clamped.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // A shift that would leave out every level keeps the smallest, so the texture shows its
    // image rather than none.
    const unsigned int shift = std::min(m_uMipmapShift, m_uNumberOfMipmaps - 1);
    // The size of the first uploaded level: 256 texels with a shift of 2 give 64. m_uWidth and
    // m_uHeight keep the file's full size, and the getters report that.
    GLsizei width = static_cast<GLsizei>(std::max(m_uWidth >> shift, 1u));
    GLsizei height = static_cast<GLsizei>(std::max(m_uHeight >> shift, 1u));
    for (unsigned int i = 0; shift + i < m_uNumberOfMipmaps; ++i) {
        const Level& level = m_asMipmaps[shift + i];
        if (pixel.compressed)
            glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), pixel.internalFormat,
                                   width, height, 0, static_cast<GLsizei>(level.length),
                                   level.address);
        else
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i),
                         static_cast<GLint>(pixel.internalFormat), width, height, 0, pixel.format,
                         pixel.glType, level.address);
        // Checked after each level, so the log names the one that failed. The texture made so far
        // stays in m_uName for the destructor to delete.
        const GLenum error = glGetError();
        if (error != GL_NO_ERROR) {
            CCLog("GL error 0x%04x uploading PVR level %u", error, shift + i);
            return false;
        }
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
    return true;
}
