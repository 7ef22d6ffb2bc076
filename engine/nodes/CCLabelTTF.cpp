/*
 * Turns a string and its style into a texture that the sprite part draws. The factories build
 * through made and end in the longest initWithString, which stores the style first and the text
 * last. Setters store a changed value and then render, and render packs the label's state through
 * textDefinition, fills a new texture and fits the sprite's rectangle to it. Text changes and
 * style changes differ in the flag they give render, which decides what a failed rendering leaves
 * on screen.
 */
#include "engine/nodes/CCLabelTTF.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCFileUtils.h"
#include "engine/render/CCContentScale.h"
#include "engine/render/CCShaderCache.h"

namespace {
// Runs the given init on a new label. A failed init deletes the label before it reaches the
// autorelease pool; a good one is handed over autoreleased, so a caller that wants to keep it must
// retain it.
template <typename Init>
CCLabelTTF* made(Init init) {
    auto* label = new CCLabelTTF();
    if (!init(label)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

std::string resolvedFontName(const char* name) {
    return CCFileUtils::sharedFileUtils()->resolveFilenameAlias(name ? name : "");
}

// Exact comparison: a size that differs only by rounding counts as a change and costs one
// rendering.
bool sameSize(const CCSize& a, const CCSize& b) {
    return a.width == b.width && a.height == b.height;
}
}  // namespace

CCLabelTTF* CCLabelTTF::create() {
    return made([](CCLabelTTF* label) { return label->init(); });
}

CCLabelTTF* CCLabelTTF::create(const char* text, const char* fontName, float fontSize) {
    return create(text, fontName, fontSize, CCSizeZero, 1, 0);
}

CCLabelTTF* CCLabelTTF::create(const char* text, const char* fontName, float fontSize,
                               const CCSize& dimensions, int hAlignment, int vAlignment) {
    return made([&](CCLabelTTF* label) {
        return label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    });
}

bool CCLabelTTF::init() {
    return initWithString("", kDefaultFontName, kDefaultFontSize);
}

bool CCLabelTTF::initWithString(const char* text, const char* fontName, float fontSize) {
    return initWithString(text, fontName, fontSize, CCSizeZero, 0, 0);
}

bool CCLabelTTF::initWithString(const char* text, const char* fontName, float fontSize,
                                const CCSize& dimensions, int hAlignment, int vAlignment) {
    if (!CCSprite::init()) return false;
    setShaderProgramByName(kCCShader_PositionTextureColor);
    // The fields are written directly because the setters could each render; setString below
    // renders once from all of them, so it has to come last.
    m_tDimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    m_fontName = resolvedFontName(fontName);
    m_fFontSize = fontSize;
    // On a fresh label m_string is already empty, so an empty or null text returns early in
    // setString and no texture is made.
    setString(text);
    return true;
}

void CCLabelTTF::setString(const char* text) {
    // Comparing or assigning a std::string with a null pointer is undefined, so null is replaced
    // first.
    const char* given = text ? text : "";
    if (m_string == given) return;
    // Stored before the rendering and kept even if that fails: getString then gives the new text,
    // and setting the same text again does not retry.
    m_string = given;
    render(false);
}

void CCLabelTTF::setHorizontalAlignment(int alignment) {
    if (alignment == m_hAlignment) return;
    m_hAlignment = alignment;
    // With no text the value is only stored; the next setString picks it up through
    // textDefinition.
    if (!m_string.empty()) updateTexture();
}

void CCLabelTTF::setVerticalAlignment(int alignment) {
    if (alignment == m_vAlignment) return;
    m_vAlignment = alignment;
    if (!m_string.empty()) updateTexture();
}

void CCLabelTTF::setDimensions(const CCSize& dimensions) {
    if (sameSize(dimensions, m_tDimensions)) return;
    m_tDimensions = dimensions;
    if (!m_string.empty()) updateTexture();
}

void CCLabelTTF::setFontSize(float fontSize) {
    if (fontSize == m_fFontSize) return;
    m_fFontSize = fontSize;
    if (!m_string.empty()) updateTexture();
}

void CCLabelTTF::setFontName(const char* fontName) {
    const char* given = fontName ? fontName : "";
    // A name read back from getFontName equals the stored one and returns here without a
    // rendering.
    if (m_fontName == given) return;
    m_fontName = resolvedFontName(given);
    if (!m_string.empty()) updateTexture();
}

void CCLabelTTF::enableShadow(const CCSize& offset, float opacity, float blur, bool updateTexture) {
    // Compared before the fields are overwritten, or no difference would be found. After a call
    // with updateTexture false, repeating it with the same values counts as no change, so a caller
    // who batches settings must finish with updateTexture() itself.
    const bool changed = !m_shadowEnabled || !sameSize(offset, m_shadowOffset) ||
                         opacity != m_shadowOpacity || blur != m_shadowBlur;
    m_shadowEnabled = true;
    m_shadowOffset = offset;
    m_shadowOpacity = opacity;
    m_shadowBlur = blur;
    if (updateTexture && changed) this->updateTexture();
}

void CCLabelTTF::enableStroke(const ccColor3B& color, float size, bool updateTexture) {
    const bool changed = !m_strokeEnabled || color.r != m_strokeColor.r ||
                         color.g != m_strokeColor.g || color.b != m_strokeColor.b ||
                         size != m_strokeSize;
    m_strokeEnabled = true;
    m_strokeColor = color;
    m_strokeSize = size;
    if (updateTexture && changed) this->updateTexture();
}

ccTextDefinition CCLabelTTF::textDefinition() const {
    const float scale = ccContentScaleFactor();
    ccTextDefinition definition;
    definition.m_fontName = m_fontName;
    // The product is cut to a whole pixel: 12.4 points at scale 2 give 24.8, passed on as 24.
    definition.m_fontSize = static_cast<int>(m_fFontSize * scale);
    definition.m_alignment = m_hAlignment;
    definition.m_vertAlignment = m_vAlignment;
    // A box of 100 by 30 points at scale 2 becomes 200 by 60 pixels; a zero box stays zero at any
    // scale.
    definition.m_dimensions = CCSize(m_tDimensions.width * scale, m_tDimensions.height * scale);
    definition.m_fontFillColor = m_textFillColor;
    if (m_shadowEnabled) {
        definition.m_shadowEnabled = true;
        definition.m_shadowOffset =
            CCSize(m_shadowOffset.width * scale, m_shadowOffset.height * scale);
        definition.m_shadowBlur = m_shadowBlur;
        definition.m_shadowOpacity = m_shadowOpacity;
    }
    if (m_strokeEnabled) {
        definition.m_strokeEnabled = true;
        definition.m_strokeColor = m_strokeColor;
        definition.m_strokeSize = m_strokeSize * scale;
    }
    return definition;
}

bool CCLabelTTF::updateTexture() {
    return render(true);
}

bool CCLabelTTF::render(bool keepOnFailure) {
    // This method owns the new texture through the reference that new gives, so each way out must
    // release it once.
    auto* texture = new CCTexture2D();
    // An empty text renders nothing without a box: the label then shows an empty texture.
    const bool rendered =
        texture->initWithString(m_string.c_str(), textDefinition()) || m_string.empty();
    if (!rendered) {
        CCLog("CCLabelTTF: a text of %zu bytes cannot be rendered in \"%s\" at %g points%s",
              m_string.size(), m_fontName.c_str(), static_cast<double>(m_fFontSize),
              keepOnFailure ? "; the label keeps its picture" : "; the label shows nothing");
        // Leaving before setTexture keeps both the old texture and its rectangle on the sprite.
        if (keepOnFailure) {
            texture->release();
            return false;
        }
    }
    // A new text that failed comes through here too, replacing the old picture.
    setTexture(texture);
    const CCSize size = texture->getContentSize();
    setTextureRect(CCRect(0, 0, size.width, size.height));
    // The sprite holds its own reference since setTexture, so dropping this one leaves the texture
    // alive.
    texture->release();
    return rendered;
}
