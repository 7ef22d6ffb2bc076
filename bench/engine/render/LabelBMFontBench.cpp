#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/CCEngineShutdown.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "engine/nodes/CCSpriteBatchNode.h"
#include "engine/render/CCBMFontConfiguration.h"
#include "engine/render/CCTextureCache.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/RgbaImage.h"

// Layout of a wrapped bitmap label of 200 characters: each iteration sets a new text (laid
// out, broken at the width and centred) and then changes the scale (laid out and broken
// again), so 400 characters are laid out per iteration. The baseline places the same 200
// characters by hand twice per iteration on ready sprites of a batch node: decode the UTF-8,
// look each glyph up in the same configuration, set its rectangle and its position at the
// pen, with no line breaking or alignment. Items are characters, so the ratio of the two
// items-per-second figures is what the label's breaking, alignment and repeated layouts cost
// over the least work of placing the characters. Nothing is drawn.

namespace {

constexpr int kCell = 16;       // texels per glyph cell of the atlas
constexpr int kFirstCode = 32;  // the atlas holds the codes 32 to 127
constexpr int kCodes = 96;
constexpr float kWrapWidth = 300;  // points

// "Aa Bb ... " words of growing length, cut to 200 characters; the two texts differ in their
// last character so that each setting lays out.
std::string text(char last) {
    std::string out;
    for (int i = 0; out.size() < 199; ++i) {
        out += static_cast<char>('A' + i % 26);
        out.append(static_cast<size_t>(i % 7), static_cast<char>('a' + i % 26));
        out += ' ';
    }
    out.resize(199);
    out += last;
    return out;
}

// The descriptor and atlas of a font of 96 glyphs of 16 x 16 texels advancing 9.
void writeFont(const FileSandbox& sandbox) {
    std::string fnt =
        "common lineHeight=18 base=16 scaleW=256 scaleH=96 pages=1\n"
        "page id=0 file=\"bench.png\"\n";
    for (int i = 0; i < kCodes; ++i)
        fnt += "char id=" + std::to_string(kFirstCode + i) +
               " x=" + std::to_string(i % 16 * kCell) + " y=" + std::to_string(i / 16 * kCell) +
               " width=16 height=16 xoffset=0 yoffset=1 xadvance=9\n";
    sandbox.bundle().write("bench.fnt", fnt);
    RgbaImage(256, 96, std::vector<uint8_t>(256 * 96 * 4, 255))
        .writePng(sandbox.bundle().file("bench.png"));
}

// The engine for one benchmark: a GL context, the director, the font files.
struct Setting {
    GLTestContext gl;
    FileSandbox sandbox;
    Setting() {
        writeFont(sandbox);
        CCPoolManager::sharedPoolManager()->push();
    }
    ~Setting() {
        CCPoolManager::sharedPoolManager()->pop();
        CCEngineShutdown();
        CCLabelBMFont::purgeCachedData();
        CCTextureCache::purgeSharedTextureCache();
    }
};

void BM_LabelBMFontWrappedLayout(benchmark::State& state) {
    Setting setting;
    if (!setting.gl.ok()) {
        state.SkipWithError(setting.gl.error().c_str());
        return;
    }
    const std::string texts[2] = {text('x'), text('y')};
    CCLabelBMFont* label = CCLabelBMFont::create(texts[1].c_str(), "bench.fnt", kWrapWidth,
                                                 CCLabelBMFont::kAlignmentCenter, CCPoint());
    if (!label) {
        state.SkipWithError("the font cannot be loaded");
        return;
    }
    label->retain();
    unsigned int turn = 0;
    for (auto _ : state) {
        label->setString(texts[turn & 1].c_str());
        label->setScale(turn & 1 ? 1.0f : 1.25f);
        ++turn;
    }
    benchmark::DoNotOptimize(label->getContentSize());
    label->release();
    state.SetItemsProcessed(state.iterations() * 2 * 200);
}
BENCHMARK(BM_LabelBMFontWrappedLayout);

void BM_HandLayoutBaseline(benchmark::State& state) {
    Setting setting;
    if (!setting.gl.ok()) {
        state.SkipWithError(setting.gl.error().c_str());
        return;
    }
    const std::string texts[2] = {text('x'), text('y')};
    CCBMFontConfiguration* font = CCBMFontConfiguration::loadCached("bench.fnt");
    CCTexture2D* atlas =
        font ? CCTextureCache::sharedTextureCache()->addImage(font->getAtlasName().c_str())
             : nullptr;
    if (!atlas) {
        state.SkipWithError("the font cannot be loaded");
        return;
    }
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(atlas, 200);
    batch->retain();
    std::vector<CCSprite*> sprites;
    for (int i = 0; i < 200; ++i) {
        auto* sprite = new CCSprite();
        sprite->initWithTexture(atlas, CCRect(0, 0, kCell, kCell));
        batch->addChild(sprite, 0, i);
        sprite->release();
        sprites.push_back(sprite);
    }
    unsigned int turn = 0;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            const std::u16string codes = CCLabelBMFont::decodeUTF8(texts[turn & 1]);
            float pen = 0;
            for (size_t i = 0; i < codes.size(); ++i) {
                const ccBMFontDef* glyph = font->glyph(codes[i]);
                if (!glyph) continue;
                const CCRect rect(glyph->x, glyph->y, glyph->width, glyph->height);
                sprites[i]->setTextureRect(rect, false, rect.size);
                sprites[i]->setPosition(CCPoint(pen + glyph->width / 2, 9));
                pen += glyph->xAdvance;
            }
        }
        ++turn;
    }
    benchmark::DoNotOptimize(sprites[199]->getPosition());
    batch->release();
    state.SetItemsProcessed(state.iterations() * 2 * 200);
}
BENCHMARK(BM_HandLayoutBaseline);

}  // namespace
