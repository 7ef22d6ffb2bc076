#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CCGeometry.h"

// An 8-bit coverage mask, rows from the top, that glyphs are drawn into.
struct CCGlyphMask {
    CCGlyphMask(int w, int h) : width(w), height(h), coverage(static_cast<size_t>(w) * h) {}
    int width;
    int height;
    std::vector<uint8_t> coverage;
};

// A font at a size in pixels: the system's font of a name (through fontconfig), drawn with
// FreeType. Characters the font lacks are drawn from the first system font that has them, so
// any script the system has a font for shows (Chinese among them). Lines are measured and
// wrapped as a word processor does: at spaces and between ideographs, and within a word only
// when the word alone is wider than the line; never before a closing mark (ccClosingMark.h),
// which stays with the text it closes, as Chinese typesetting keeps it.
class CCFont {
public:
    // Codes of horizontal alignment within a line box.
    enum Alignment { kAlignLeft, kAlignCenter, kAlignRight };

    // Sizes accepted, in pixels.
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 1024;

    // The font whose PostScript name, full name or family is `name` (any case); a name that
    // ends with "-Bold" also finds the bold face of the family before it. Null when the system
    // has no such font, or the size is out of range.
    static std::unique_ptr<CCFont> fontWithName(const std::string& name, int size);
    // The system's sans-serif font, regular or bold; null when it cannot be opened.
    static std::unique_ptr<CCFont> systemFontOfSize(int size);
    static std::unique_ptr<CCFont> boldSystemFontOfSize(int size);
    // The font a text given in a font name is drawn with: the font of the name's file without
    // its folders and extension ("fonts/abc.ttf" is "abc"), its bold face when asked, else the
    // system's. Null as the system's font would be.
    static std::unique_ptr<CCFont> forText(const std::string& fontName, int size, bool bold);

    ~CCFont();
    CCFont(const CCFont&) = delete;
    CCFont& operator=(const CCFont&) = delete;

    // The file the font was found in.
    const std::string& file() const { return m_file; }
    int getSize() const { return m_size; }
    // Pixels from one line's top to the next's, and from a line's top to its baseline.
    int lineHeight() const { return m_lineHeight; }
    int ascender() const { return m_ascender; }

    // The size of a text (UTF-8, no newline) wrapped to the constraint's width, counting the
    // lines that fit in its height (at least one): widest line and the lines' height, each
    // rounded up to whole pixels.
    CCSize sizeWithFont(const std::string& text, const CCSize& constraint) const;

    // Draws a text (UTF-8; newlines start new lines) into the mask, wrapped to the rectangle's
    // width (top-left origin, pixels), each line aligned within it; the lines that do not fit
    // in its height are left out, the first one excepted. With a stroke width above 0 the
    // glyphs' outlines are drawn, that wide, instead of their insides.
    void drawInRect(const std::string& text, const CCRect& rect, Alignment alignment,
                    float strokeWidth, CCGlyphMask& mask) const;
    // The lines a text (UTF-8; newlines start new lines) is drawn in, wrapped to the width.
    std::vector<std::u32string> lines(const std::string& text, float width) const;

    // A FreeType face of the process-wide font cache; opaque outside the font code.
    struct Face;

private:
    struct Line {
        std::u32string characters;
        float width;
    };

    CCFont(std::string file, int index, int size);
    bool open();
    // The face that draws the character: the font's own, or the first fallback that has it.
    Face* faceFor(char32_t character) const;
    float advance(char32_t character) const;
    std::vector<Line> wrap(const std::u32string& paragraph, float maxWidth) const;
    // Each paragraph of the text wrapped, in order.
    std::vector<Line> layOut(const std::string& text, float maxWidth) const;
    void drawLine(const Line& line, float penX, float baseline, float strokeWidth,
                  CCGlyphMask& mask) const;

    std::string m_file;
    int m_index;
    int m_size;
    int m_lineHeight = 0;
    int m_ascender = 0;
    Face* m_face = nullptr;  // from the process-wide face cache
};

// The characters of a UTF-8 text; a malformed sequence becomes U+FFFD.
std::u32string CCDecodeUtf8(const std::string& text);
