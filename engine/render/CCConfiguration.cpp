#include "engine/render/CCConfiguration.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace {
CCConfiguration* s_sharedConfiguration = nullptr;
}  // namespace

CCConfiguration* CCConfiguration::sharedConfiguration() {
    if (!s_sharedConfiguration) {
        s_sharedConfiguration = new CCConfiguration();
        s_sharedConfiguration->init();
    }
    return s_sharedConfiguration;
}

void CCConfiguration::purgeConfiguration() {
    if (s_sharedConfiguration) s_sharedConfiguration->release();
    s_sharedConfiguration = nullptr;
}

bool CCConfiguration::init() {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    m_extensions = extensions ? extensions : "";
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_nMaxTextureSize);
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &m_nMaxTextureUnits);
    // The multisample limit of the platform's GL; ES 2.0 itself has no such query.
    glGetIntegerv(GL_MAX_SAMPLES_EXT, &m_nMaxSamplesAllowed);
    glGetError();  // an implementation without the query reports an error we don't need

    m_bSupportsPVRTC = checkForGLExtension("GL_IMG_texture_compression_pvrtc");
    // The IMG name of the original platform, or the EXT one that Mesa and most others offer.
    m_bSupportsBGRA8888 = checkForGLExtension("GL_IMG_texture_format_BGRA888") ||
                          checkForGLExtension("GL_EXT_texture_format_BGRA8888");
    m_bSupportsDiscardFramebuffer = checkForGLExtension("GL_EXT_discard_framebuffer");
    m_bSupportsShareableVAO = checkForGLExtension("vertex_array_object");
    return true;
}

bool CCConfiguration::checkForGLExtension(const std::string& name) const {
    return m_extensions.find(name) != std::string::npos;
}
