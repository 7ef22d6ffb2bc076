// Any bytes as a bitmap-font descriptor, and as the text of a bitmap label over a small good
// font with a wrapping width, line-breaking rule and alignment taken from the first bytes.
// The parser must stay inside the file, keep one glyph per code and never loop; the label
// must decode without reading past the text, place no sprite for a character it cannot show
// and always end its line breaking.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/render/CCBMFontConfiguration.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/GLTestContext.h"

namespace {

// Glyphs "a", "b", " " and "?" of 4 x 8 texels, advancing 4; a line is 8 high.
const char* const kFont =
    "common lineHeight=8 base=8 scaleW=16 scaleH=8 pages=1\n"
    "page id=0 file=\"atlas.png\"\n"
    "char id=97 x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4\n"
    "char id=98 x=4 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4\n"
    "char id=32 x=8 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4\n"
    "char id=63 x=12 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4\n";

void write(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

FileSandbox* makeSandbox() {
    CCFileUtils::setPopupNotify(false);
    auto* sandbox = new FileSandbox();
    sandbox->bundle().write("font.fnt", kFont);
    if (!RgbaImage(16, 8, std::vector<uint8_t>(16 * 8 * 4, 255))
             .writePng(sandbox->bundle().file("atlas.png")))
        __builtin_trap();
    return sandbox;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GLTestContext* context = new GLTestContext();
    static FileSandbox* sandbox = makeSandbox();
    if (!context->ok()) __builtin_trap();

    const std::string path = sandbox->bundle().file("fuzz.fnt");
    write(path, data, size);
    if (CCBMFontConfiguration* font = CCBMFontConfiguration::create(path.c_str())) {
        for (uint32_t code : {0u, 32u, 63u, 65u, 0xFFFFu, 0xFFFFFFFFu})
            if (const ccBMFontDef* glyph = font->glyph(code))
                if (glyph->charID != code) __builtin_trap();
    }

    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::u16string codes = CCLabelBMFont::decodeUTF8(text);
    if (codes.size() > size) __builtin_trap();

    const float width = size > 0 && data[0] < 0x80 ? static_cast<float>(data[0] % 64) : -1;
    CCLabelBMFont::replacementCharacter = size > 1 && (data[1] & 1) ? '?' : 0;
    const int alignment = size > 2 ? data[2] % 3 : 0;
    if (CCLabelBMFont* label =
            CCLabelBMFont::create(text.c_str(), "font.fnt", width, alignment, CCPoint())) {
        label->setLineBreakWithoutSpace(size > 1 && (data[1] & 2));
        label->setScale(size > 3 ? 1 + data[3] % 4 : 1);
    }

    CCPoolManager::sharedPoolManager()->pop();
    CCLabelBMFont::purgeCachedData();  // the atlas stays cached: it is the same every run
    return 0;
}
