#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/CCProtocols.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/ccTypes.h"
#include "engine/nodes/CCSpriteBatchNode.h"

class CCBMFontConfiguration;
class CCSprite;

// A text drawn with a bitmap font: a batch node over the font's atlas with one child sprite
// per character, placed from the glyph metrics of the font's configuration and drawn in one
// call. Lines may wrap at a width (in the label's scaled units) and align left, centre or
// right. The child sprite of the character at index i of the laid-out codes has tag i; line
// feeds and characters the font cannot show have no sprite. Sprites are made on demand and
// kept: those beyond the current text stay hidden for reuse. A character the font lacks is
// drawn as the replacement character. The label owns its codes and retains its configuration.
class CCLabelBMFont : public CCSpriteBatchNode, public CCLabelProtocol, public CCRGBAProtocol {
public:
    // Horizontal alignment codes of the lines.
    static constexpr int kAlignmentLeft = 0;
    static constexpr int kAlignmentCenter = 1;
    static constexpr int kAlignmentRight = 2;

    // The code shown for characters the font lacks; 0 (none) until the application sets it.
    static uint16_t replacementCharacter;

    CCLabelBMFont() = default;
    ~CCLabelBMFont() override;

    // An empty label without font, to be given its font and text later; autoreleased.
    static CCLabelBMFont* create();
    // Autoreleased labels; null when the font or its atlas cannot be loaded.
    static CCLabelBMFont* create(const char* str, const char* fntFile);
    static CCLabelBMFont* create(const char* str, const char* fntFile, float width, int alignment,
                                 const CCPoint& imageOffset);
    // Drops the cached font configurations that no label holds.
    static void purgeCachedData();

    // Without a font path the label has an empty texture and shows nothing. A font or atlas
    // that cannot be loaded: false.
    bool initWithString(const char* str, const char* fntFile, float width, int alignment,
                        const CCPoint& imageOffset);

    virtual uint8_t getOpacity() const override { return m_cOpacity; }
    virtual void setOpacity(uint8_t opacity) override;
    virtual ccColor3B getColor() const override { return m_tColor; }
    virtual void setColor(const ccColor3B& color) override;
    virtual bool isOpacityModifyRGB() const override { return m_bIsOpacityModifyRGB; }
    virtual void setOpacityModifyRGB(bool modify) override;
    virtual void setString(const char* text) override;
    // With fromUpdate the text is laid out even when it equals the current one, and lines are
    // neither broken nor aligned.
    virtual void setString(const char* text, bool fromUpdate);
    virtual void updateString(bool fromUpdate);
    virtual const char* getString() const override { return m_sInitialString.c_str(); }
    virtual void setCString(const char* text);
    // Lays the whole text out again, then breaks its lines at the width and aligns them.
    virtual void updateLabel();
    virtual void setAlignment(int alignment);
    virtual void setWidth(float width);
    virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);
    virtual void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    // Snaps the anchor so that it falls on a whole point of the content size.
    void setAnchorPoint(const CCPoint& point) override;

    // A null path or the current one: nothing. An unreadable font keeps the current one.
    void setFntFile(const char* fntFile);
    const char* getFntFile() const { return m_sFntFile.c_str(); }
    CCBMFontConfiguration* getConfiguration() const { return m_pConfiguration; }
    // The codes laid out now, line feeds of the line breaking included.
    const std::u16string& getCodes() const { return m_sString; }

    // The decoded codes of a UTF-8 text, each truncated to 16 bits; a malformed or cut-short
    // sequence is 0xFFFF.
    static std::u16string decodeUTF8(const std::string& text);

protected:
    // Places a sprite for every character of the codes and sets the content size.
    void createFontChars();

private:
    // Loads the configuration and its atlas (as RGBA4444); null texture when either fails.
    CCTexture2D* loadFont(const char* fntFile, CCBMFontConfiguration** configuration);
    void breakLines();
    void alignLines();
    // The anchor point snapped against the content size.
    CCPoint snappedAnchor(const CCPoint& point) const;
    // The child sprites by tag over the codes' indices; null where there is none.
    void collectSpritesByTag();

    std::u16string m_sString;      // the codes laid out
    std::string m_sFntFile;        // as the caller gave it
    std::string m_sInitialString;  // UTF-8, as last set
    int m_pAlignment = kAlignmentLeft;
    float m_fWidth = -1;                                // points; 0 or less: no wrapping
    CCBMFontConfiguration* m_pConfiguration = nullptr;  // retained
    bool m_bLineBreakWithoutSpaces = false;
    CCPoint m_tImageOffset;  // points, added to every glyph rectangle's origin
    CCPoint m_tRequestedAnchor = CCPoint(0.5f, 0.5f);
    uint8_t m_cOpacity = 255;
    ccColor3B m_tColor = {255, 255, 255};
    bool m_bIsOpacityModifyRGB = false;
    std::vector<CCSprite*> m_spritesByTag;  // scratch of collectSpritesByTag, not retained
};
