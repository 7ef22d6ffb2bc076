#pragma once
#include <string>

#include "engine/CCProtocols.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/ccTypes.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCTexture2D.h"

// A sprite whose texture is its text, rendered with a system font: font name and size, a
// wrapping box, horizontal and vertical alignment (0 left / top, 1 centre, 2 right / bottom), a
// drop shadow, an outline (stroke) and a fill colour. Sizes are in points; the text is rendered
// at the content scale factor, so a label is as sharp on a high-resolution screen. Every change
// of text, font, size, box, alignment, shadow or stroke renders a new texture (the sprite
// retains it and lets the previous one go); setting a value the label already has renders
// nothing. A rendering that fails is logged: a new text then shows nothing (the old text would
// pass for it), while a new font, size, box, alignment, shadow or stroke leaves the label
// showing what it showed before.
class CCLabelTTF : public CCSprite, public CCLabelProtocol {
public:
    // The font of create() and init().
    static constexpr const char* kDefaultFontName = "Helvetica";
    static constexpr float kDefaultFontSize = 12;

    CCLabelTTF() = default;

    // Autoreleased labels, or null when the init fails.
    // An empty label in "Helvetica" 12, left and top aligned.
    static CCLabelTTF* create();
    // No box, centred horizontally, top aligned.
    static CCLabelTTF* create(const char* text, const char* fontName, float fontSize);
    static CCLabelTTF* create(const char* text, const char* fontName, float fontSize,
                              const CCSize& dimensions, int hAlignment, int vAlignment);

    // An empty label in "Helvetica" 12, left and top aligned.
    bool init() override;
    // No box, left and top aligned.
    bool initWithString(const char* text, const char* fontName, float fontSize);
    // The font name goes through the file utilities' alias table. Fails only when the sprite
    // part does.
    bool initWithString(const char* text, const char* fontName, float fontSize,
                        const CCSize& dimensions, int hAlignment, int vAlignment);

    // Renders when the text (UTF-8; null is empty) differs from the current one, also to
    // empty. A new text that cannot be rendered leaves the label an empty texture.
    void setString(const char* text) override;
    const char* getString() const override { return m_string.c_str(); }

    // Each stores a value that differs from the current one and renders when the text is
    // not empty.
    void setHorizontalAlignment(int alignment);
    int getHorizontalAlignment() const { return m_hAlignment; }
    void setVerticalAlignment(int alignment);
    int getVerticalAlignment() const { return m_vAlignment; }
    void setDimensions(const CCSize& dimensions);
    const CCSize& getDimensions() const { return m_tDimensions; }
    void setFontSize(float fontSize);
    float getFontSize() const { return m_fFontSize; }
    // Compared as given, stored after the alias table: an aliased name renders on every call.
    void setFontName(const char* fontName);
    const char* getFontName() const { return m_fontName.c_str(); }

    // Turn the shadow or the stroke on with these values; render when updateTexture is true
    // and something changed. Offsets and sizes in points; opacity and blur as the renderer
    // takes them.
    void enableShadow(const CCSize& offset, float opacity, float blur, bool updateTexture = true);
    void enableStroke(const ccColor3B& color, float size, bool updateTexture = true);

    // Renders the text into a new texture and shows it. False when the rendering fails: the
    // label then keeps its previous texture. An empty text that renders nothing gives an empty
    // texture.
    bool updateTexture();
    // What the label hands to the renderer: its state at the current content scale, in pixels.
    ccTextDefinition textDefinition() const;

protected:
    CCSize m_tDimensions;  // points; zero: the texture fits the text
    int m_hAlignment = 1;
    int m_vAlignment = 0;
    std::string m_fontName;  // after the alias table
    float m_fFontSize = 0;   // points
    std::string m_string;
    bool m_shadowEnabled = false;
    CCSize m_shadowOffset;  // points
    float m_shadowOpacity = 0;
    float m_shadowBlur = 0;
    bool m_strokeEnabled = false;
    ccColor3B m_strokeColor = {0, 0, 0};
    float m_strokeSize = 0;  // points
    ccColor3B m_textFillColor = {255, 255, 255};

private:
    // updateTexture, with the choice of what a failure shows: the previous texture, or the new
    // empty one. False when the rendering fails; the failure is logged.
    bool render(bool keepOnFailure);
};
