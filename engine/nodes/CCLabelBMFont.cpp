#include "engine/nodes/CCLabelBMFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCBMFontConfiguration.h"
#include "engine/render/CCContentScale.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureAtlas.h"
#include "engine/render/CCTextureCache.h"

uint16_t CCLabelBMFont::replacementCharacter = 0;

namespace {

constexpr char16_t kLineFeed = u'\n';
// What a malformed UTF-8 sequence decodes to.
constexpr char16_t kInvalidCode = 0xFFFF;

// Bytes of the sequence a lead byte starts; continuation bytes and 0xFE, 0xFF stand alone.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    if (lead < 0xFC) return 5;
    if (lead < 0xFE) return 6;
    return 1;
}

// The payload bits of a lead byte of a sequence longer than one byte; 0 for a byte that leads
// nothing.
unsigned int leadMask(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return 0x1F;
    if ((lead & 0xF0) == 0xE0) return 0x0F;
    if ((lead & 0xF8) == 0xF0) return 0x07;
    if ((lead & 0xFC) == 0xF8) return 0x03;
    if ((lead & 0xFE) == 0xFC) return 0x01;
    return 0;
}

bool isWhitespace(char16_t c) {
    return (c >= 9 && c <= 13) || c == 32 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

void trimTrailingWhitespace(std::u16string& codes) {
    while (!codes.empty() && isWhitespace(codes.back())) codes.pop_back();
}

}  // namespace

CCLabelBMFont::~CCLabelBMFont() {
    if (m_pConfiguration) m_pConfiguration->release();
}

CCLabelBMFont* CCLabelBMFont::create() {
    return create(nullptr, nullptr, -1, kAlignmentLeft, CCPoint());
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile) {
    return create(str, fntFile, -1, kAlignmentLeft, CCPoint());
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile, float width,
                                     int alignment, const CCPoint& imageOffset) {
    auto* label = new CCLabelBMFont();
    if (!label->initWithString(str, fntFile, width, alignment, imageOffset)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

void CCLabelBMFont::purgeCachedData() {
    CCBMFontConfiguration::purgeCache();
}

CCTexture2D* CCLabelBMFont::loadFont(const char* fntFile, CCBMFontConfiguration** configuration) {
    CCBMFontConfiguration* loaded = CCBMFontConfiguration::loadCached(fntFile);
    if (!loaded) {
        CCLog("engine: bitmap font %s cannot be read", fntFile);
        return nullptr;
    }
    // Font atlases are 16-bit: glyphs need little colour depth and there are many of them.
    const CCTexture2DPixelFormat saved = CCTexture2D::defaultAlphaPixelFormat();
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);
    CCTexture2D* texture =
        CCTextureCache::sharedTextureCache()->addImage(loaded->getAtlasName().c_str());
    CCTexture2D::setDefaultAlphaPixelFormat(saved);
    if (!texture) {
        CCLog("engine: atlas of bitmap font %s cannot be loaded", fntFile);
        return nullptr;
    }
    *configuration = loaded;
    return texture;
}

bool CCLabelBMFont::initWithString(const char* str, const char* fntFile, float width, int alignment,
                                   const CCPoint& imageOffset) {
    CCTexture2D* texture = nullptr;
    if (fntFile && *fntFile) {
        CCBMFontConfiguration* configuration = nullptr;
        texture = loadFont(fntFile, &configuration);
        if (!texture) return false;
        configuration->retain();
        if (m_pConfiguration) m_pConfiguration->release();
        m_pConfiguration = configuration;
        m_sFntFile = fntFile;
    } else {
        texture = new CCTexture2D();
        texture->autorelease();
    }
    const char* text = str ? str : "";

    // The text's bytes bound its characters; one atlas holds at most its quad limit.
    const auto capacity =
        static_cast<unsigned int>(std::min<size_t>(std::strlen(text), kCCTextureAtlasMaxQuads));
    if (!CCSpriteBatchNode::initWithTexture(texture, capacity)) return false;

    m_fWidth = width;
    m_pAlignment = alignment;
    m_tImageOffset = imageOffset;
    m_cOpacity = 255;
    m_tColor = {255, 255, 255};
    setContentSize(CCSize());
    m_bIsOpacityModifyRGB = texture->hasPremultipliedAlpha();

    setString(text);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    return true;
}

void CCLabelBMFont::setFntFile(const char* fntFile) {
    if (!fntFile || m_sFntFile == fntFile) return;
    CCBMFontConfiguration* configuration = nullptr;
    CCTexture2D* texture = loadFont(fntFile, &configuration);
    if (!texture) return;
    m_sFntFile = fntFile;
    configuration->retain();
    if (m_pConfiguration) m_pConfiguration->release();
    m_pConfiguration = configuration;
    setTexture(texture);
    // The glyphs of the old font must not stay where the new one has none.
    for (CCObject* child : *m_pChildren) static_cast<CCNode*>(child)->setVisible(false);
    createFontChars();
}

std::u16string CCLabelBMFont::decodeUTF8(const std::string& text) {
    std::u16string codes;
    codes.reserve(text.size());
    const size_t size = text.size();
    size_t at = 0;
    while (at < size) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const size_t length = sequenceLength(lead);
        uint32_t code = lead;
        if (lead >= 0x80) {
            const unsigned int mask = leadMask(lead);
            code = mask ? (lead & mask) : kInvalidCode;
            // The end of the text ends a cut-short sequence like any byte that continues
            // nothing: it is never read past.
            for (size_t k = 1; mask && k < length; ++k) {
                const auto next = at + k < size ? static_cast<unsigned char>(text[at + k]) : 0u;
                if ((next & 0xC0) != 0x80) {
                    code = kInvalidCode;
                    break;
                }
                code = (code << 6) | (next & 0x3F);
            }
        }
        // Characters beyond 16 bits keep their low 16 bits.
        codes.push_back(static_cast<char16_t>(code & 0xFFFF));
        at += length;
    }
    return codes;
}

void CCLabelBMFont::setString(const char* text) {
    setString(text, false);
}

void CCLabelBMFont::setCString(const char* text) {
    setString(text);
}

void CCLabelBMFont::setString(const char* text, bool fromUpdate) {
    // A copy first: updateLabel passes the initial text itself.
    std::string newText = text ? text : "";
    if (!fromUpdate && newText == m_sInitialString) return;
    m_sString = decodeUTF8(newText);
    m_sInitialString = std::move(newText);
    updateString(fromUpdate);
}

void CCLabelBMFont::updateString(bool fromUpdate) {
    if (fromUpdate) {
        for (CCObject* child : *m_pChildren) static_cast<CCNode*>(child)->setVisible(false);
        createFontChars();
    } else {
        // updateLabel lays the same codes out again from the start, so a layout here would be
        // thrown away.
        updateLabel();
    }
    // The anchor in points is recomputed from the snapped anchor too, so that a label made with
    // its text is placed by its anchor from the start.
    CCSpriteBatchNode::setAnchorPoint(snappedAnchor(m_tRequestedAnchor));
}

void CCLabelBMFont::collectSpritesByTag() {
    m_spritesByTag.assign(m_sString.size(), nullptr);
    for (CCObject* child : *m_pChildren) {
        auto* sprite = static_cast<CCSprite*>(child);
        const int tag = sprite->getTag();
        if (tag >= 0 && static_cast<size_t>(tag) < m_spritesByTag.size())
            m_spritesByTag[static_cast<size_t>(tag)] = sprite;
    }
}

void CCLabelBMFont::createFontChars() {
    if (m_sString.empty() || !m_pConfiguration) return;
    collectSpritesByTag();
    const float scale = ccContentScaleFactor();
    const size_t count = m_sString.size();

    // Pixels of the atlas, in 64 bits: a long text of wide advances cannot overflow.
    const int64_t lineHeight = m_pConfiguration->getCommonHeight();
    int64_t lines = 1;
    for (size_t i = 0; i + 1 < count; ++i)
        if (m_sString[i] == kLineFeed) ++lines;
    const int64_t totalHeight = lineHeight * lines;
    int64_t penX = 0;
    int64_t penY = totalHeight - lineHeight;
    int64_t longestLine = 0;

    CCTexture2D* texture = getTexture();
    for (size_t i = 0; i < count; ++i) {
        const char16_t code = m_sString[i];
        if (code == kLineFeed) {
            penX = 0;
            penY -= lineHeight;
            continue;
        }
        const ccBMFontDef* glyph = m_pConfiguration->glyph(code);
        if (!glyph) glyph = m_pConfiguration->glyph(replacementCharacter);
        // Neither the character nor the replacement: nothing is drawn and the pen stays.
        if (!glyph) continue;

        CCRect rect(glyph->x / scale, glyph->y / scale, glyph->width / scale,
                    glyph->height / scale);
        rect.origin.x += m_tImageOffset.x;
        rect.origin.y += m_tImageOffset.y;

        CCSprite* sprite = m_spritesByTag[i];
        if (!sprite) {
            sprite = new CCSprite();
            sprite->initWithTexture(texture, rect);
            addChild(sprite, 0, static_cast<int>(i));
            const bool added = sprite->getParent() == this;  // a full atlas refuses it
            sprite->release();
            if (!added) continue;
            m_spritesByTag[i] = sprite;
        } else {
            sprite->setTextureRect(rect, false, rect.size);
            sprite->setVisible(true);
            sprite->setOpacity(255);
        }

        const float x = static_cast<float>(penX + glyph->xOffset) + glyph->width * 0.5f;
        const float y = static_cast<float>(penY + (lineHeight - glyph->yOffset)) -
                        rect.size.height * 0.5f * scale;
        sprite->setPosition(CCPoint(x / scale, y / scale));
        penX += glyph->xAdvance;

        sprite->setOpacityModifyRGB(m_bIsOpacityModifyRGB);
        sprite->setColor(m_tColor);
        if (m_cOpacity != 255) sprite->setOpacity(m_cOpacity);
        longestLine = std::max(longestLine, penX);
    }
    setContentSize(
        CCSize(static_cast<float>(longestLine) / scale, static_cast<float>(totalHeight) / scale));
}

void CCLabelBMFont::updateLabel() {
    setString(m_sInitialString.c_str(), true);
    if (m_fWidth > 0) breakLines();
    if (m_pAlignment != kAlignmentLeft) alignLines();
}

// Walks the unbroken codes with the sprite of each character (its tag is its index) and
// rebuilds them with line feeds where a line would pass the width, measured in the label's
// scaled units from the left edge of the line's first word. Without "break without spaces" a
// word that passes the width moves whole to a new line; with it, the line breaks before the
// character. The first character after a line feed is measured from -1 and starts neither
// word nor line, as the layouts of the game were made with.
void CCLabelBMFont::breakLines() {
    collectSpritesByTag();
    const std::u16string whole = m_sString;
    const float scaleX = getScaleX();
    auto left = [scaleX](const CCSprite* sprite) {
        return sprite->getPositionX() * scaleX -
               sprite->getContentSize().width * scaleX * sprite->getAnchorPoint().x;
    };
    auto right = [scaleX](const CCSprite* sprite) {
        return sprite->getPositionX() * scaleX +
               sprite->getContentSize().width * scaleX * sprite->getAnchorPoint().x;
    };

    std::u16string result;
    std::u16string word;
    bool wordStarted = false;
    bool lineStarted = false;
    float wordStart = -1;
    float lineStart = -1;
    bool afterLineFeed = false;
    // Whether the current line holds a character yet: a line is never broken before its first
    // character, which would add an empty line, and again and again for a glyph wider than
    // the width.
    bool lineHasCharacters = false;

    size_t i = 0;
    while (i < whole.size()) {
        const char16_t c = whole[i];
        if (c == kLineFeed) {
            trimTrailingWhitespace(word);
            word.push_back(kLineFeed);
            result += word;
            word.clear();
            wordStarted = lineStarted = false;
            wordStart = lineStart = -1;
            afterLineFeed = true;
            lineHasCharacters = false;
            ++i;
            continue;
        }
        const CCSprite* sprite = m_spritesByTag[i];
        if (!sprite || !sprite->isVisible()) {
            // A character the font cannot show takes no room.
            word.push_back(c);
            afterLineFeed = false;
            ++i;
            continue;
        }
        if (!afterLineFeed) {
            if (!wordStarted) {
                wordStart = left(sprite);
                wordStarted = true;
            }
            if (!lineStarted) {
                lineStart = wordStart;
                lineStarted = true;
            }
        }
        afterLineFeed = false;

        if (isWhitespace(c)) {
            word.push_back(c);
            result += word;
            word.clear();
            wordStarted = false;
            wordStart = -1;
            lineHasCharacters = true;
            ++i;
            continue;
        }
        if (right(sprite) - lineStart > m_fWidth) {
            if (!m_bLineBreakWithoutSpaces) {
                // The word goes whole to the next line.
                word.push_back(c);
                if (result.find_first_not_of(u' ') != std::u16string::npos)
                    trimTrailingWhitespace(result);
                else
                    result.clear();
                if (!result.empty()) result.push_back(kLineFeed);
                lineStarted = false;
                lineStart = -1;
                ++i;
                continue;
            }
            if (lineHasCharacters) {
                // The line ends before the character, which is measured again on the next.
                trimTrailingWhitespace(word);
                word.push_back(kLineFeed);
                result += word;
                word.clear();
                wordStarted = lineStarted = false;
                wordStart = lineStart = -1;
                lineHasCharacters = false;
                continue;
            }
        }
        word.push_back(c);
        lineHasCharacters = true;
        ++i;
    }
    result += word;
    m_sString = result;
    updateString(true);
}

// Moves the sprites of every line right by what the line lacks of the content width (right)
// or half of it (centre). Line feeds have no sprite, so the character k of a line has the tag
// of the characters of the lines before it, plus their line feeds, plus k.
void CCLabelBMFont::alignLines() {
    if (m_pAlignment != kAlignmentCenter && m_pAlignment != kAlignmentRight) return;
    collectSpritesByTag();
    const float contentWidth = getContentSize().width;
    const size_t count = m_sString.size();
    size_t firstIndex = 0;  // characters of the earlier lines, without their line feeds
    size_t lineNumber = 0;
    size_t lineLength = 0;
    for (size_t at = 0; at <= count; ++at) {
        if (at < count && m_sString[at] != kLineFeed) {
            ++lineLength;
            continue;
        }
        if (lineLength == 0) {
            ++lineNumber;
            continue;
        }
        const size_t first = firstIndex + lineNumber;
        const CCSprite* last = m_spritesByTag[first + lineLength - 1];
        if (last && last->isVisible()) {
            const float lineWidth = last->getPositionX() + last->getContentSize().width / 2;
            const float shift = m_pAlignment == kAlignmentRight ? contentWidth - lineWidth
                                                                : contentWidth / 2 - lineWidth / 2;
            if (shift != 0) {
                for (size_t k = 0; k < lineLength; ++k) {
                    CCSprite* sprite = m_spritesByTag[first + k];
                    if (sprite) sprite->setPosition(sprite->getPosition() + CCPoint(shift, 0));
                }
            }
        }
        firstIndex += lineLength;
        ++lineNumber;
        lineLength = 0;
    }
}

CCPoint CCLabelBMFont::snappedAnchor(const CCPoint& point) const {
    const CCSize& size = getContentSize();
    if (size.width == 0 || size.height == 0) return point;
    return CCPoint(std::floor(point.x * size.width) / size.width,
                   std::floor(point.y * size.height) / size.height);
}

void CCLabelBMFont::setAnchorPoint(const CCPoint& point) {
    m_tRequestedAnchor = point;
    const CCPoint snapped = snappedAnchor(point);
    if (snapped.equals(getAnchorPoint())) return;
    CCSpriteBatchNode::setAnchorPoint(snapped);
    updateLabel();
}

void CCLabelBMFont::setAlignment(int alignment) {
    m_pAlignment = alignment;
    updateLabel();
}

void CCLabelBMFont::setWidth(float width) {
    m_fWidth = width;
    updateLabel();
}

void CCLabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    m_bLineBreakWithoutSpaces = breakWithoutSpace;
    updateLabel();
}

void CCLabelBMFont::setScale(float scale) {
    CCSpriteBatchNode::setScale(scale);
    updateLabel();
}

void CCLabelBMFont::setScaleX(float scaleX) {
    CCSpriteBatchNode::setScaleX(scaleX);
    updateLabel();
}

void CCLabelBMFont::setScaleY(float scaleY) {
    CCSpriteBatchNode::setScaleY(scaleY);
    updateLabel();
}

void CCLabelBMFont::setColor(const ccColor3B& color) {
    m_tColor = color;
    for (CCObject* child : *m_pChildren) static_cast<CCSprite*>(child)->setColor(color);
}

void CCLabelBMFont::setOpacity(uint8_t opacity) {
    m_cOpacity = opacity;
    for (CCObject* child : *m_pChildren)
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(child)) rgba->setOpacity(opacity);
}

void CCLabelBMFont::setOpacityModifyRGB(bool modify) {
    m_bIsOpacityModifyRGB = modify;
    for (CCObject* child : *m_pChildren)
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(child)) rgba->setOpacityModifyRGB(modify);
}
