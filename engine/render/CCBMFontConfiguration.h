#pragma once
#include <cstdint>
#include <string>

#include "engine/core/CCObject.h"

struct tCCFontDefHashElement;
struct tCCKerningHashElement;

// One glyph of a bitmap font: its rectangle in the atlas (pixels, origin at the image's top
// left), where it sits relative to the pen and how far it moves the pen.
struct ccBMFontDef {
    uint32_t charID = 0;
    float x = 0, y = 0, width = 0, height = 0;
    int16_t xOffset = 0;
    int16_t yOffset = 0;
    int16_t xAdvance = 0;
};

// Four paddings of a font's glyphs, in pixels.
struct ccBMFontPadding {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The parsed text form of a bitmap-font descriptor (".fnt"): the glyphs of one atlas page with
// their metrics, the line height, the paddings and the kerning pairs (the last two are kept but
// no layout uses them). Immutable once parsed; owns its glyph and kerning tables. Descriptors
// are parsed once per path as the caller spells it and kept in a process-wide cache, which
// retains them until purgeCache; labels retain the one they use. Main thread only.
class CCBMFontConfiguration : public CCObject {
public:
    ~CCBMFontConfiguration() override;

    // The cached configuration of the path, else a newly parsed one that joins the cache; null,
    // and nothing cached, when the file cannot be read.
    static CCBMFontConfiguration* loadCached(const char* path);
    // A newly parsed configuration (autoreleased), null when the file cannot be read.
    static CCBMFontConfiguration* create(const char* path);
    // Empties and releases the cache; the next load makes a new one.
    static void purgeCache();

    bool initWithFNTfile(const char* path);

    // The glyph of the code, or null.
    const ccBMFontDef* glyph(uint32_t code) const;
    // The amount of the pair, 0 when the pair is not listed.
    int kerningAmount(uint32_t first, uint32_t second) const;
    int getCommonHeight() const { return m_nCommonHeight; }
    const ccBMFontPadding& getPadding() const { return m_tPadding; }
    const std::string& getAtlasName() const { return m_sAtlasName; }

    // The key of a kerning pair: the first code in the high half, the low 16 bits of the second
    // in the low half.
    static uint32_t kerningKey(uint32_t first, uint32_t second) {
        return (first << 16) | (second & 0xFFFFu);
    }

private:
    bool parseConfigFile(const char* path);
    void parseInfoArguments(const std::string& line);
    void parseCommonArguments(const std::string& line);
    void parseImageFileName(const std::string& line, const char* fntFile);
    void parseCharacterDefinition(const std::string& line);
    void parseKerningEntry(const std::string& line);
    void purgeFontDefDictionary();
    void purgeKerningDictionary();

    tCCFontDefHashElement* m_pFontDefDictionary = nullptr;  // owned
    tCCKerningHashElement* m_pKerningDictionary = nullptr;  // owned
    int m_nCommonHeight = 0;
    ccBMFontPadding m_tPadding;
    std::string m_sAtlasName;  // full path of the atlas image
};
