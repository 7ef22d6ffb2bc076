/*
 * Finds system fonts, measures and wraps text with them and draws lines into a coverage mask.
 * FontSystem, one per process, owns FreeType, the fontconfig lists and the opened faces; a CCFont
 * borrows a face and brings its own pixel size, which it activates before reading metrics or
 * glyphs. The factories look up a file and then call open, which must succeed before the font
 * measures or draws. Text is decoded to code points, split at newlines and wrapped by layOut, and
 * then drawn line by line; a character the face lacks is looked for in the fallback chain.
 */
#include "engine/platform/CCFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_SIZES_H
#include FT_STROKER_H

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "engine/core/CCCommon.h"
#include "engine/core/ccClosingMark.h"

namespace {
constexpr char kSystemFamily[] = "sans-serif";
// forText appends this suffix and findByName takes it off again to search by family, so both have
// to use the same spelling.
constexpr char kBoldSuffix[] = "-Bold";
// FreeType's fixed-point units per pixel.
constexpr float kUnitsPerPixel = 64.0f;

// The index picks one face inside the file, since a font collection holds several.
struct FontFile {
    std::string file;
    int index;
};

bool sameName(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

// Covers more than ideographs: kana, Hangul syllables and full-width forms fall in these ranges
// too. wrap may break a line next to any of them without a space.
bool isIdeograph(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// 0x3000 is the ideographic space, as wide as a CJK character. Newlines are not counted here
// because layOut has already split the text at them.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// FreeType's reads of a font file through the stream's descriptor; a count of 0 is a seek.
unsigned long readFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                           unsigned long count) {
    // FreeType takes a nonzero answer to a seek as failure, but the answer to a read as the number
    // of bytes delivered, so a failed read below answers 0.
    if (count == 0) return offset <= stream->size ? 0 : 1;
    const ssize_t read = pread(static_cast<int>(stream->descriptor.value), buffer, count,
                               static_cast<off_t>(offset));
    return read < 0 ? 0 : static_cast<unsigned long>(read);
}

void closeFontFile(FT_Stream stream) {
    close(static_cast<int>(stream->descriptor.value));
    stream->descriptor.value = -1;
}
}  // namespace

// One opened face, shared by every CCFont with the same file and index. Because those fonts may
// differ in size, the face holds one FreeType size object per pixel size and has to be switched
// before each use.
struct CCFont::Face {
    // The file is read, not mapped: FreeType copies the tables and glyphs it uses, while a
    // mapping of a large CJK font kept every page its lookups touched resident (some 3 MiB).
    // FreeType closes the stream when the face goes or cannot be opened.
    FT_StreamRec stream{};
    FT_Face face = nullptr;
    std::map<int, FT_Size> sizes;  // one per pixel size, so hinting is prepared once

    // Makes the face draw at `size` pixels.
    bool activate(int size) {
        auto found = sizes.find(size);
        if (found == sizes.end()) {
            FT_Size created = nullptr;
            if (FT_New_Size(face, &created) != 0) return false;
            // FT_Set_Pixel_Sizes works on the active size object, so the new one is activated
            // before it is given its size. A size that fails is released and not stored.
            FT_Activate_Size(created);
            if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) {
                FT_Done_Size(created);
                return false;
            }
            found = sizes.emplace(size, created).first;
        }
        return FT_Activate_Size(found->second) == 0;
    }
};

namespace {
// The process's font machinery: FreeType, the system's font list, the fallback chain and the
// faces opened so far (by file and index), all kept until exit. Main thread only.
class FontSystem {
public:
    static FontSystem& shared() {
        static FontSystem system;
        return system;
    }

    bool ready() const { return m_library != nullptr; }

    // Returns the cached face or opens the file and caches it. Failures give null and are not
    // remembered, so the next request tries the file again.
    CCFont::Face* face(const std::string& file, int index) {
        const auto key = std::make_pair(file, index);
        const auto found = m_faces.find(key);
        if (found != m_faces.end()) return found->second.get();
        const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return nullptr;
        struct stat status {};
        if (fstat(descriptor, &status) != 0) {
            // FreeType has not taken over the descriptor yet, so it is closed by hand here.
            close(descriptor);
            return nullptr;
        }
        // The face is on the heap before it is opened because FreeType keeps the address of its
        // stream; that address must not change while the face lives.
        auto face = std::make_unique<CCFont::Face>();
        face->stream.size = static_cast<unsigned long>(status.st_size);
        face->stream.descriptor.value = descriptor;
        face->stream.read = readFontFile;
        face->stream.close = closeFontFile;
        FT_Open_Args arguments{};
        arguments.flags = FT_OPEN_STREAM;
        arguments.stream = &face->stream;
        if (FT_Open_Face(m_library, &arguments, index, &face->face) != 0) return nullptr;
        // With the Unicode charmap selected, FT_Get_Char_Index takes the code points that
        // CCDecodeUtf8 produces.
        FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
        return m_faces.emplace(key, std::move(face)).first->second.get();
    }

    // The system font whose PostScript name, full name or family is `name`.
    bool findByName(const std::string& name, FontFile& out) {
        // The first font whose PostScript or full name matches ends the search. Family matches are
        // only collected, since a later font may be nearer the wanted weight, and are used after
        // the whole list has been seen.
        FcFontSet* fonts = allFonts();
        if (!fonts) return false;
        const FcPattern* byFamily = nullptr;
        const FcPattern* byBoldFamily = nullptr;
        // "Demo-Bold" also searches the family "Demo" for a bold face. The name must be longer
        // than the suffix, so "-Bold" alone does not search for an empty family.
        const bool boldName =
            name.size() > std::strlen(kBoldSuffix) &&
            sameName(name.substr(name.size() - std::strlen(kBoldSuffix)), kBoldSuffix);
        const std::string boldFamily =
            boldName ? name.substr(0, name.size() - std::strlen(kBoldSuffix)) : "";
        for (int i = 0; i < fonts->nfont; ++i) {
            const FcPattern* font = fonts->fonts[i];
            if (hasValue(font, FC_POSTSCRIPT_NAME, name) || hasValue(font, FC_FULLNAME, name))
                return fileOf(font, out);
            if (hasValue(font, FC_FAMILY, name) && closer(font, byFamily, FC_WEIGHT_REGULAR))
                byFamily = font;
            if (boldName && hasValue(font, FC_FAMILY, boldFamily) &&
                weightOf(font) >= FC_WEIGHT_BOLD && closer(font, byBoldFamily, FC_WEIGHT_BOLD))
                byBoldFamily = font;
        }
        // A family with exactly the given name wins over the bold face of the family without the
        // suffix.
        if (byFamily) return fileOf(byFamily, out);
        if (byBoldFamily) return fileOf(byBoldFamily, out);
        return false;
    }

    bool systemFont(bool bold, FontFile& out) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kSystemFamily));
        if (!pattern) return false;
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        // Fontconfig expects both substitutions before a match: the first applies the system's
        // rules, which turn the generic family into real ones, and the second fills in what is
        // still unset.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        // The path belongs to the matched pattern, so fileOf copies it before the pattern is
        // destroyed.
        const bool found = match && fileOf(match, out);
        if (match) FcPatternDestroy(match);
        return found;
    }

    // The first font of the fallback chain that has the character, or null.
    CCFont::Face* fallbackFor(char32_t character) {
        const FcFontSet* chain = fallbackChain();
        if (!chain) return nullptr;
        for (int i = 0; i < chain->nfont; ++i) {
            FcCharSet* characters = nullptr;
            // Fontconfig's character set rules out fonts without opening their files. The opened
            // face's own charmap then has the last word, and a font that fails there is passed
            // over for the next.
            if (FcPatternGetCharSet(chain->fonts[i], FC_CHARSET, 0, &characters) != FcResultMatch ||
                !FcCharSetHasChar(characters, character))
                continue;
            FontFile file;
            if (!fileOf(chain->fonts[i], file)) continue;
            CCFont::Face* found = face(file.file, file.index);
            if (found && FT_Get_Char_Index(found->face, character) != 0) return found;
        }
        return nullptr;
    }

    FT_Library library() const { return m_library; }

private:
    FontSystem() {
        if (!FcInit()) CCLog("engine: fontconfig cannot start");
        if (FT_Init_FreeType(&m_library) != 0) {
            CCLog("engine: FreeType cannot start");
            m_library = nullptr;
        }
    }

    ~FontSystem() {
        // Sizes belong to their face and faces to the library, so they are released from the
        // inside out. FT_Done_Face also closes the stream, which still exists because the map is
        // emptied only after this body.
        for (auto& entry : m_faces) {
            for (auto& size : entry.second->sizes) FT_Done_Size(size.second);
            FT_Done_Face(entry.second->face);
        }
        if (m_library) FT_Done_FreeType(m_library);
        if (m_allFonts) FcFontSetDestroy(m_allFonts);
        if (m_fallbackChain) FcFontSetDestroy(m_fallbackChain);
        FcFini();
    }

    FcFontSet* allFonts() {
        if (m_allFonts) return m_allFonts;
        FcPattern* pattern = FcPatternCreate();
        // The empty pattern matches every font, and the listed fonts carry only the properties
        // named here. A property that findByName or its helpers read has to be in this list, or it
        // looks absent.
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FULLNAME, FC_POSTSCRIPT_NAME, FC_FILE,
                                                FC_INDEX, FC_WEIGHT, FC_SLANT, nullptr);
        m_allFonts = FcFontList(nullptr, pattern, objects);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        return m_allFonts;
    }

    FcFontSet* fallbackChain() {
        if (m_fallbackChain) return m_fallbackChain;
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kSystemFamily));
        if (!pattern) return nullptr;
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // FcTrue drops fonts that add no characters to those before them, which keeps the chain
        // short. The order is fontconfig's, nearest to the system family first.
        m_fallbackChain = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
        FcPatternDestroy(pattern);
        return m_fallbackChain;
    }

    // A font can carry several values for one property, such as its family name in different
    // languages, so each is compared.
    static bool hasValue(const FcPattern* font, const char* object, const std::string& name) {
        FcChar8* value = nullptr;
        for (int i = 0; FcPatternGetString(font, object, i, &value) == FcResultMatch; ++i)
            if (sameName(name, reinterpret_cast<const char*>(value))) return true;
        return false;
    }

    static int weightOf(const FcPattern* font) {
        // A font that states no weight counts as regular.
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        return weight;
    }

    // Whether `font` is upright and nearer the weight than `best` (or there is no best yet).
    static bool closer(const FcPattern* font, const FcPattern* best, int weight) {
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        if (slant != FC_SLANT_ROMAN) return false;
        // Aiming at regular (80), a medium face (100) is 20 away and replaces a bold one (200),
        // which is 120 away. On a tie the earlier font stays.
        return !best || std::abs(weightOf(font) - weight) < std::abs(weightOf(best) - weight);
    }

    // Without a path it returns false and leaves `out` untouched; without an index it takes face
    // 0.
    static bool fileOf(const FcPattern* font, FontFile& out) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return false;
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        out.file = reinterpret_cast<const char*>(file);
        out.index = index;
        return true;
    }

    FT_Library m_library = nullptr;
    FcFontSet* m_allFonts = nullptr;
    FcFontSet* m_fallbackChain = nullptr;
    // Fonts keep plain pointers to these faces, so entries are not removed while the process runs.
    // Adding entries does not move a face, as the map holds it by pointer.
    std::map<std::pair<std::string, int>, std::unique_ptr<CCFont::Face>> m_faces;
};

}  // namespace

// Turns UTF-8 into code points and puts U+FFFD in place of each malformed sequence instead of
// failing. The bytes C3 A9 start with 3 from the lead, and (3 << 6) | 0x29 gives 0xE9.
std::u32string CCDecodeUtf8(const std::string& text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    for (size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        int length = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out += lead;
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            // `minimum` is the smallest value that needs this length. It rejects overlong forms:
            // C0 AF decodes to 0x2F, which is below 0x80.
            length = 2, c = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, c = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, c = lead & 0x07, minimum = 0x10000;
        } else {
            out += kReplacement;
            ++i;
            continue;
        }
        int taken = 1;
        // Stops at the first byte that does not continue the sequence and leaves it for the next
        // round: E4 41 becomes one replacement followed by "A".
        while (taken < length && i + taken < size && (bytes[i + taken] & 0xC0) == 0x80)
            c = (c << 6) | (bytes[i + taken++] & 0x3F);
        if (taken < length || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = kReplacement;
        out += c;
        i += taken;
    }
    return out;
}

CCFont::CCFont(std::string file, int index, int size)
    : m_file(std::move(file)), m_index(index), m_size(size) {}

CCFont::~CCFont() = default;

bool CCFont::open() {
    FontSystem& system = FontSystem::shared();
    if (!system.ready()) return false;
    m_face = system.face(m_file, m_index);
    if (!m_face || !m_face->activate(m_size)) return false;
    // These metrics belong to the active size, so they are read only after activate. They are in
    // 1/64 pixel: an ascender of 1000 is 15.6 pixels and is rounded up to 16.
    const FT_Size_Metrics& metrics = m_face->face->size->metrics;
    m_ascender = static_cast<int>(std::ceil(metrics.ascender / kUnitsPerPixel));
    m_lineHeight = static_cast<int>(std::ceil(metrics.height / kUnitsPerPixel));
    // sizeWithFont divides by the line height and drawInRect steps by it, so it must be above 0.
    if (m_lineHeight <= 0) m_lineHeight = m_size;
    return true;
}

std::unique_ptr<CCFont> CCFont::fontWithName(const std::string& name, int size) {
    if (size < kMinSize || size > kMaxSize || name.empty()) return nullptr;
    FontSystem& system = FontSystem::shared();
    FontFile file;
    if (!system.ready() || !system.findByName(name, file)) return nullptr;
    std::unique_ptr<CCFont> font(new CCFont(file.file, file.index, size));
    return font->open() ? std::move(font) : nullptr;
}

std::unique_ptr<CCFont> CCFont::systemFontOfSize(int size) {
    if (size < kMinSize || size > kMaxSize) return nullptr;
    FontFile file;
    if (!FontSystem::shared().ready() || !FontSystem::shared().systemFont(false, file))
        return nullptr;
    std::unique_ptr<CCFont> font(new CCFont(file.file, file.index, size));
    return font->open() ? std::move(font) : nullptr;
}

std::unique_ptr<CCFont> CCFont::boldSystemFontOfSize(int size) {
    if (size < kMinSize || size > kMaxSize) return nullptr;
    FontFile file;
    if (!FontSystem::shared().ready() || !FontSystem::shared().systemFont(true, file))
        return nullptr;
    std::unique_ptr<CCFont> font(new CCFont(file.file, file.index, size));
    return font->open() ? std::move(font) : nullptr;
}

// Reduces a path to a bare font name: "fonts/Demo.ttf" becomes "Demo", or "Demo-Bold" when bold.
// If no installed font has that name, the system font of the same size and weight is used; the
// result is null only if that fails too or the size is out of range.
std::unique_ptr<CCFont> CCFont::forText(const std::string& fontName, int size, bool bold) {
    std::string name = fontName;
    const size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    if (bold) name += kBoldSuffix;
    if (std::unique_ptr<CCFont> font = fontWithName(name, size)) return font;
    return bold ? boldSystemFontOfSize(size) : systemFontOfSize(size);
}

CCFont::Face* CCFont::faceFor(char32_t character) const {
    if (FT_Get_Char_Index(m_face->face, character) != 0) return m_face;
    Face* fallback = FontSystem::shared().fallbackFor(character);
    // With no fallback the font's own face is used, and its glyph 0, the missing-character glyph,
    // is measured and drawn.
    return fallback ? fallback : m_face;
}

// Gives the pen step in pixels, or 0 when the glyph cannot be loaded. The load flags match those
// in drawLine, so measured and drawn widths agree. Kerning is not applied, which lets wrap add up
// and subtract widths one character at a time.
float CCFont::advance(char32_t character) const {
    Face* face = faceFor(character);
    if (!face->activate(m_size)) return 0;
    const FT_UInt glyph = FT_Get_Char_Index(face->face, character);
    if (FT_Load_Glyph(face->face, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return 0;
    return face->face->glyph->advance.x / kUnitsPerPixel;
}

// Fills lines greedily and breaks at the last place allowed. With characters 10 wide and a limit
// of 40, "ab cd" overflows at "d": the break after the space gives "ab" with width 20, and "c"
// moves on to start "cd". At least one line is returned, and a character wider than the limit gets
// a line to itself.
std::vector<CCFont::Line> CCFont::wrap(const std::u32string& paragraph, float maxWidth) const {
    std::vector<Line> lines;
    Line current{U"", 0};
    // Where the current line may be broken (after a space, before or after an ideograph), and
    // its width up to there.
    size_t breakAt = 0;
    float widthAtBreak = 0;
    for (char32_t c : paragraph) {
        const float w = advance(c);
        const bool space = isSpace(c);
        // A closing mark stays with what it closes: the line is never broken before it.
        if (!current.characters.empty() && !space && !ccIsClosingMark(c) &&
            (isIdeograph(c) || isIdeograph(current.characters.back()))) {
            // Set before the width check, so when an ideograph itself overflows, the line can
            // break right in front of it.
            breakAt = current.characters.size();
            widthAtBreak = current.width;
        }
        // A space never starts a line: it hangs at the end of the one it follows.
        if (!current.characters.empty() && !space && current.width + w > maxWidth) {
            Line head = current;
            Line tail{U"", 0};
            // With no place to break, as in one long word, the whole line so far is pushed and the
            // word goes on in the next line.
            if (breakAt > 0) {
                head.characters.resize(breakAt);
                head.width = widthAtBreak;
                // Spaces at the end of a wrapped line hang outside it.
                while (!head.characters.empty() && isSpace(head.characters.back())) {
                    head.width -= advance(head.characters.back());
                    head.characters.pop_back();
                }
                tail.characters = current.characters.substr(breakAt);
                tail.width = current.width - widthAtBreak;
            }
            if (head.characters.empty()) {  // only spaces before the break: break here
                // With a limit of 30, " abc" would leave an empty first line once its space is
                // trimmed. Instead " ab" is kept whole and "c" starts the next line.
                head = current;
                tail = Line{U"", 0};
            }
            lines.push_back(std::move(head));
            current = std::move(tail);
            // breakAt was the latest place to break, so the tail that starts the new line contains
            // none.
            breakAt = 0;
            widthAtBreak = 0;
        }
        current.characters += c;
        current.width += w;
        if (space) {
            breakAt = current.characters.size();
            widthAtBreak = current.width;
        }
    }
    // An empty paragraph gives one empty line here, so a blank line in the text keeps its height.
    lines.push_back(std::move(current));
    return lines;
}

CCSize CCFont::sizeWithFont(const std::string& text, const CCSize& constraint) const {
    const std::vector<Line> lines = wrap(CCDecodeUtf8(text), constraint.width);
    // At least one line is counted even if the height is too small. With a line height of 20, a
    // height of 50 fits 2 lines and gives 40, while a height of 10 still gives 20.
    const size_t fitting = static_cast<size_t>(
        std::max(1.0f, std::floor(constraint.height / static_cast<float>(m_lineHeight))));
    const size_t count = std::min(lines.size(), fitting);
    float widest = 0;
    for (size_t i = 0; i < count; ++i) widest = std::max(widest, lines[i].width);
    return CCSize(std::ceil(widest), static_cast<float>(count * m_lineHeight));
}

std::vector<CCFont::Line> CCFont::layOut(const std::string& text, float maxWidth) const {
    const std::u32string characters = CCDecodeUtf8(text);
    std::vector<Line> lines;
    size_t start = 0;
    while (true) {
        const size_t newline = characters.find(U'\n', start);
        // After the last newline, `newline` is npos and the length becomes huge; substr cuts it to
        // the rest of the text. A text that ends in a newline therefore yields a final empty line.
        const std::u32string paragraph = characters.substr(start, newline - start);
        for (Line& line : wrap(paragraph, maxWidth)) lines.push_back(std::move(line));
        if (newline == std::u32string::npos) break;
        start = newline + 1;
    }
    return lines;
}

std::vector<std::u32string> CCFont::lines(const std::string& text, float width) const {
    std::vector<std::u32string> found;
    for (Line& line : layOut(text, width)) found.push_back(std::move(line.characters));
    return found;
}

void CCFont::drawInRect(const std::string& text, const CCRect& rect, Alignment alignment,
                        float strokeWidth, CCGlyphMask& mask) const {
    const std::vector<Line> lines = layOut(text, rect.size.width);
    const float bottom = rect.origin.y + rect.size.height;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float top = rect.origin.y + static_cast<float>(i * m_lineHeight);
        // The first line is drawn even if it is too tall. With a height of 50 and lines of 20, the
        // third would end at 60, so drawing stops after two.
        if (i > 0 && top + m_lineHeight > bottom) break;
        float x = rect.origin.x;
        if (alignment == kAlignCenter) x += (rect.size.width - lines[i].width) * 0.5f;
        if (alignment == kAlignRight) x += rect.size.width - lines[i].width;
        drawLine(lines[i], x, top + m_ascender, strokeWidth, mask);
    }
}

void CCFont::drawLine(const Line& line, float penX, float baseline, float strokeWidth,
                      CCGlyphMask& mask) const {
    FT_Stroker stroker = nullptr;
    if (strokeWidth > 0) {
        if (FT_Stroker_New(FontSystem::shared().library(), &stroker) != 0) return;
        // The stroker takes a radius in 1/64 pixel, hence the half: a width of 3 becomes 96.
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(strokeWidth * 0.5f * kUnitsPerPixel),
                       FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    }
    for (char32_t c : line.characters) {
        Face* face = faceFor(c);
        if (!face->activate(m_size)) continue;
        const FT_UInt index = FT_Get_Char_Index(face->face, c);
        if (FT_Load_Glyph(face->face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) continue;
        // Read from the face before any stroking, so stroked and filled versions of a line place
        // their characters alike.
        const float advanceX = face->face->glyph->advance.x / kUnitsPerPixel;
        FT_Glyph glyph = nullptr;
        if (FT_Get_Glyph(face->face->glyph, &glyph) != 0) continue;
        // The stroke replaces the filled shape: only the band around the outline is drawn. The
        // last argument makes FreeType free the glyph it replaces.
        if (stroker && glyph->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Glyph_Stroke(&glyph, stroker, 1);
        if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
            const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
            // The pen keeps its fraction and only the bitmap's position is rounded, so rounding
            // errors do not add up along the line. The bitmap's top counts upward from the
            // baseline: baseline 20 and top 12 put the first row at 8.
            const int left = static_cast<int>(std::lround(penX)) + bitmap->left;
            const int top = static_cast<int>(std::lround(baseline)) - bitmap->top;
            const FT_Bitmap& source = bitmap->bitmap;
            for (unsigned row = 0; row < source.rows; ++row) {
                const int y = top + static_cast<int>(row);
                if (y < 0 || y >= mask.height) continue;
                // Rows lie `pitch` bytes apart, which may be more than the width.
                const unsigned char* from = source.buffer + row * source.pitch;
                for (unsigned column = 0; column < source.width; ++column) {
                    const int x = left + static_cast<int>(column);
                    if (x < 0 || x >= mask.width) continue;
                    uint8_t& to = mask.coverage[static_cast<size_t>(y) * mask.width + x];
                    // Keeping the larger value stops a glyph's empty pixels from erasing a
                    // neighbour that it overlaps.
                    to = std::max(to, static_cast<uint8_t>(from[column]));
                }
            }
        }
        // Frees the bitmap, or the unconverted glyph if rendering failed, as `glyph` is replaced
        // only on success.
        FT_Done_Glyph(glyph);
        penX += advanceX;
    }
    if (stroker) FT_Stroker_Done(stroker);
}
