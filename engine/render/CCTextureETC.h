#pragma once
#include <GLES2/gl2.h>

#include "engine/core/CCObject.h"

// The loader of ETC (".pkm") files. ETC textures are refused on this platform: the loader
// accepts no file, and its name and sizes stay 0.
class CCTextureETC : public CCObject {
public:
    // Always false.
    bool initWithFile(const char* path);

    GLuint getName() const { return m_uName; }
    unsigned int getWidth() const { return m_uWidth; }
    unsigned int getHeight() const { return m_uHeight; }

private:
    GLuint m_uName = 0;
    unsigned int m_uWidth = 0;
    unsigned int m_uHeight = 0;
};
