/*
 * Runs registerTexturePacks() over an index and frame lists written into a sandbox, then judges
 * the result by the frames the shared cache hands out. Those caches outlive a fixture, so its
 * destructor purges both; otherwise the frames of one test could still be found by the next.
 */
#include "game/data/TexturePackIndex.h"

#include <gtest/gtest.h>

#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTextureCache.h"
#include "tests/game/data/ConfigSandbox.h"
#include "tools/pack/FrameListWriter.h"

namespace {

class TexturePacks : public ConfigSandbox {
protected:
    ~TexturePacks() override {
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
    }

    // A frame list holding one 10 x 20 frame of the name at (x, 0).
    void writeList(const std::string& path, const std::string& frame, int x) const {
        write(path,
              FrameListWriter(1, 64, 64).add(FrameListWriter::frame(frame, x, 0, 10, 20)).plist());
    }

    static CCSpriteFrame* frame(const char* name) {
        return CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name, false);
    }
};

TEST_F(TexturePacks, ListedPacksRegisterInNameOrderWithTheirFirstScale) {
    // The hud frame starts at x 4 with height 20, so the first row's scale 2 gives 8 and 40; the
    // repeated row's scale 3 would give 12 and 60.
    write("texture_pack/index.xml", R"(<packs>
        <pack name="ui\hud.plist" scale="2"/>
        <row name="b.plist"/>
        <pack name="a.plist" scale="0.5"/>
        <pack name="ui/hud.plist" scale="3"/>
        <pack name="bad.plist" scale="0"/>
    </packs>)");
    writeList("ui/hud.plist", "hud.png", 4);
    writeList("b.plist", "shared.png", 1);
    writeList("a.plist", "shared.png", 2);
    writeList("bad.plist", "bad.png", 0);

    registerTexturePacks();

    CCSpriteFrame* hud = frame("hud.png");  // the backslash row, with its own scale
    ASSERT_NE(hud, nullptr);
    EXPECT_FLOAT_EQ(hud->getRectInPixels().origin.x, 8);
    EXPECT_FLOAT_EQ(hud->getRectInPixels().size.height, 40);
    EXPECT_EQ(hud->getTextureFilename(), sandbox.bundle().file("data/ui/hud.png"));

    CCSpriteFrame* shared = frame("shared.png");  // "a.plist" is read before "b.plist"
    ASSERT_NE(shared, nullptr);
    EXPECT_FLOAT_EQ(shared->getRectInPixels().origin.x, 1);
    // The origin can't tell the two lists apart, as 2 * 0.5 and an unscaled 1 are both 1. The
    // width can: 10 * 0.5 is 5.
    EXPECT_FLOAT_EQ(shared->getRectInPixels().size.width, 5);

    EXPECT_EQ(frame("bad.png"), nullptr);  // a zero scale is refused
}

// The first call finds no index, the second one without rows. The list exists on disk both times,
// so only the index decides.
TEST_F(TexturePacks, NothingIsRegisteredWithoutAReadableIndex) {
    writeList("a.plist", "a.png", 0);
    registerTexturePacks();
    write("texture_pack/index.xml", "<packs></packs>");
    registerTexturePacks();
    EXPECT_EQ(frame("a.png"), nullptr);
}

}  // namespace
