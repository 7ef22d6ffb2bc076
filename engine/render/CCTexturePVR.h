#pragma once
#include <GLES2/gl2.h>

#include "engine/core/CCObject.h"
#include "engine/render/CCTexture2D.h"

// Loads a PVR file of version 2 (tag "PVR!"), plain, in the CCZ container (".ccz" in the name)
// or gzip-packed (".gz"), splits its data into mipmap levels and uploads them into a new GL
// texture, leaving out the mipmap shift's number of largest levels. Every length in the file
// is checked against the bytes that back it before anything is uploaded. The loader owns the
// GL texture until setRetainName(true) hands it to the texture that takes it over. Main thread
// only.
class CCTexturePVR : public CCObject {
public:
    // The most levels a file may hold: enough for a 32768-texel side.
    static constexpr unsigned int kMaxLevels = 16;
    static constexpr unsigned int kHeaderBytes = 52;

    CCTexturePVR();
    ~CCTexturePVR() override;

    // False for an unreadable, short, malformed or unloadable file; the loader has then
    // released itself and the caller must not use it again.
    bool initWithContentsOfFile(const char* path);
    // Checks the header and splits the data that follows it into levels (pointing into data,
    // which must outlive the upload). False, logged, for a malformed file.
    bool unpackPVRData(const unsigned char* data, unsigned long length);
    // Uploads the levels from the mipmap shift on as GL levels 0, 1, ... False, logged, when
    // there is nothing to upload, the format is not supported or GL reports an error.
    bool createGLTexture();

    GLuint getName() const { return m_uName; }
    unsigned int getWidth() const { return m_uWidth; }
    unsigned int getHeight() const { return m_uHeight; }
    bool hasAlpha() const { return m_bHasAlpha; }
    CCTexture2DPixelFormat getFormat() const { return m_eFormat; }
    unsigned int getNumberOfMipmaps() const { return m_uNumberOfMipmaps; }
    // When true the destructor leaves the GL texture to whoever took its name.
    void setRetainName(bool retainName) { m_bRetainName = retainName; }
    void setMipmapShift(unsigned int shift) { m_uMipmapShift = shift; }

private:
    struct Level {
        const unsigned char* address;
        unsigned int length;
    };

    Level m_asMipmaps[kMaxLevels] = {};
    unsigned int m_uNumberOfMipmaps = 0;
    unsigned int m_uMipmapShift = 0;
    unsigned int m_uTableFormatIndex = 0;
    unsigned int m_uWidth = 0;
    unsigned int m_uHeight = 0;
    GLuint m_uName = 0;
    bool m_bHasAlpha = false;
    bool m_bRetainName = false;
    CCTexture2DPixelFormat m_eFormat = kCCTexture2DPixelFormat_Default;
};
