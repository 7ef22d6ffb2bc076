/*
 * Builds particle systems from XML descriptions and checks the values they end up with. Each test
 * works in a sandboxed bundle holding a copy of the fixtures, so it can add, break or delete
 * description files freely. Rows missing from a file are filled from defaults, and a language
 * folder's copy can override single rows or even single colour components. A system can be made
 * straight from a file or from settings read beforehand, and both ways refuse a description
 * without a texture.
 */
#include "engine/nodes/CCParticleSystem3DSim.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/CCTexture2D.h"
#include "game/data/LanguageDirectory.h"
#include "game/data/ParticleDescription.h"
#include "tests/engine/nodes/ParticleTest.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/RgbaImage.h"

namespace {

// The description fixtures under "particles/" of a sandboxed bundle, with the texture they
// name: a white 8 x 8 image.
class ParticleSystemFromDescription : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        namespace fs = std::filesystem;
        fs::copy(std::string(RENDER_FIXTURE_DIR) + "/particles", sandbox.bundle().file("particles"),
                 fs::copy_options::recursive);
        // Four bytes of 255 for each of 64 pixels: opaque white. The image is written after the
        // copy, which creates the folder it goes into.
        const std::vector<uint8_t> white(8 * 8 * 4, 255);
        RgbaImage(8, 8, white).writePng(sandbox.bundle().file("particles/spark.png"));
    }

    FileSandbox sandbox;
    ParticleDescription description;  // the game's reader of descriptions
};

TEST_F(ParticleSystemFromDescription, ATextureAloneGivesTheDefaultBouncingBurst) {
    // This description has a texture row and nothing else, so every value checked below is a
    // default.
    CCParticleSystem3DSim* system =
        CCParticleSystem3DSim::create("particles/defaults.xml", description);
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTotalParticles(), 50u);
    // At 500 a second the 50 particles are out after a tenth of a second, far less than their life
    // of 2 seconds, which makes it a burst.
    EXPECT_EQ(system->getEmissionRate(), 500);
    EXPECT_EQ(system->getDuration(), 2);
    EXPECT_EQ(system->getLife(), 2);
    EXPECT_EQ(system->getStartSize(), 100);
    // A marker, not a size: particles keep the size they started with. The end spin below uses a
    // marker of the same kind.
    EXPECT_EQ(system->getEndSize(), kCCParticleStartSizeEqualToEndSize);
    EXPECT_EQ(system->getEmitterMode(), kCCParticleModeSimulatedHeight);
    EXPECT_EQ(system->m_fVerticalSpeed, 500);
    EXPECT_EQ(system->m_fVerticalSpeedVar, 250);
    EXPECT_EQ(system->m_fHorizontalSpeed, 200);
    EXPECT_EQ(system->m_fHorizontalSpeedVar, 50);
    EXPECT_EQ(system->m_fG, -1200);
    EXPECT_FLOAT_EQ(system->m_fSpeedAttenuation, 0.4f);
    EXPECT_EQ(system->m_fEmitterHeight, 0);
    EXPECT_EQ(system->getStartSpinVar(), 360);
    EXPECT_EQ(system->getEndSpin(), kCCParticleStartSpinEqualToEndSpin);
    EXPECT_EQ(system->getEndSpinVar(), 90);
    EXPECT_EQ(system->getAngleVar(), 360);
    // Colour components run from 0 to 1, not to 255.
    EXPECT_EQ(system->getStartColor().a, 1);
    EXPECT_EQ(system->getEndColor().r, 1);
    EXPECT_EQ(system->getStartColorVar().g, 0);
    EXPECT_FALSE(system->isSheetAnimated());
    EXPECT_FALSE(system->isBlendAdditive());
    EXPECT_EQ(system->getPositionType(), kCCPositionTypeRelative);
    EXPECT_EQ(system->getSourcePosition().x, 0);
}

TEST_F(ParticleSystemFromDescription,
       ColoursTakeMissingComponentsFromTheirDefaultsAndTheFirstRowCounts) {
    CCParticleSystem3DSim* system =
        CCParticleSystem3DSim::create("particles/sheet.xml", description);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 12u);
    // The default is 2, so this value comes from the file.
    EXPECT_EQ(system->getLife(), 1);
    const ccColor4F start = system->getStartColor();
    EXPECT_EQ(start.r, 1);
    EXPECT_EQ(start.g, 1);
    EXPECT_EQ(start.b, 1);
    // The default alpha is 1, as the test above shows. The file sets this component alone to 0.5
    // and the others stay at 1.
    EXPECT_EQ(start.a, 0.5f);
    const ccColor4F end = system->getEndColor();
    // The default here is 1, so 0 must come from the file: a zero that is written down counts as a
    // value, unlike the empty attribute below.
    EXPECT_EQ(end.r, 0);
    EXPECT_EQ(end.g, 0.25f);
    EXPECT_EQ(end.b, 1);  // an empty attribute counts as absent
    EXPECT_EQ(end.a, 0);
}

TEST_F(ParticleSystemFromDescription, SheetParticlesKeepOneRandomCellForTheirWholeLife) {
    CCParticleSystem3DSim* system =
        CCParticleSystem3DSim::create("particles/sheet.xml", description);
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->isSheetAnimated());
    scene->addChild(system);
    // Two frames are enough for all 12 particles to be out, which the check on the count confirms.
    frames->step(2);
    const unsigned int count = system->getParticleCount();
    ASSERT_EQ(count, 12u);
    std::vector<std::pair<float, int>> cells;
    for (unsigned int i = 0; i < count; ++i) {
        const tCCParticle& p = system->getParticles()[i];
        EXPECT_GE(p.sheetFrame, 0);
        // The sheet has 4 columns and 2 rows, so there are 8 cells to draw from.
        EXPECT_LT(p.sheetFrame, 4);
        EXPECT_GE(p.sheetRow, 0);
        EXPECT_LT(p.sheetRow, 2);
        cells.emplace_back(p.sheetFrame, p.sheetRow);
    }
    // The comparison goes by index, so it holds only while every particle is still alive and in
    // its place; the extra frames must stay well within the life of 1 second.
    frames->step(10);
    for (unsigned int i = 0; i < count; ++i) {
        const tCCParticle& p = system->getParticles()[i];
        EXPECT_EQ(std::make_pair(p.sheetFrame, p.sheetRow), cells[i]);
    }
}

TEST_F(ParticleSystemFromDescription, NoTextureRowOrNoReadableFileGivesNoSystem) {
    EXPECT_EQ(CCParticleSystem3DSim::create("particles/no_texture.xml", description), nullptr);
    EXPECT_EQ(CCParticleSystem3DSim::create("particles/missing.xml", description), nullptr);
    // Cut off in the middle of an element, so it cannot be parsed. The empty description further
    // down is valid XML but has no texture row.
    sandbox.bundle().write("particles/broken.xml", "<particle><param name=\"texture\"");
    EXPECT_EQ(CCParticleSystem3DSim::create("particles/broken.xml", description), nullptr);
    sandbox.bundle().write("particles/empty.xml", "<particle/>");
    EXPECT_EQ(CCParticleSystem3DSim::create("particles/empty.xml", description), nullptr);
}

TEST_F(ParticleSystemFromDescription,
       SettingsReadOnceMakeSystemsAsTheFileDoesWithoutReadingItAgain) {
    CCParticleSystem3DSim::Settings settings;
    ASSERT_TRUE(CCParticleSystem3DSim::readSettings("particles/sheet.xml", description, settings));
    CCParticleSystem3DSim* fromFile =
        CCParticleSystem3DSim::create("particles/sheet.xml", description);
    ASSERT_NE(fromFile, nullptr);
    // With the file gone, the next system can only come from the settings.
    std::filesystem::remove(sandbox.bundle().file("particles/sheet.xml"));
    CCParticleSystem3DSim* fromSettings = CCParticleSystem3DSim::create(settings);
    ASSERT_NE(fromSettings, nullptr);
    // Compares pointers: both systems share one texture object, not two equal copies.
    EXPECT_EQ(fromSettings->getTexture(), fromFile->getTexture());
    EXPECT_EQ(fromSettings->getTotalParticles(), fromFile->getTotalParticles());
    EXPECT_EQ(fromSettings->isSheetAnimated(), fromFile->isSheetAnimated());
    EXPECT_EQ(fromSettings->getLife(), fromFile->getLife());
    EXPECT_EQ(fromSettings->getStartColor().a, fromFile->getStartColor().a);
    EXPECT_EQ(fromSettings->getEndColor().g, fromFile->getEndColor().g);

    // Reading fails with false in the same cases where creating from a file gives null: no file,
    // or no texture row.
    EXPECT_FALSE(CCParticleSystem3DSim::readSettings("particles/sheet.xml", description, settings));
    EXPECT_FALSE(
        CCParticleSystem3DSim::readSettings("particles/no_texture.xml", description, settings));
}

// The rows a language folder's copy of a description names win over the default file's; the
// rows it leaves out keep the default file's values.
TEST_F(ParticleSystemFromDescription, ALanguageFoldersDescriptionOverridesTheRowsItNames) {
    // Names only the life and one component of the start colour, so the test can see whether rows
    // and components are merged one by one.
    sandbox.bundle().write("local/enus/particles/sheet.xml",
                           "<particle><param name=\"life\" value=\"3\"/>"
                           "<param name=\"startColor\" r=\"0.5\"/></particle>");
    setLanguageDirectory("local/enus/");
    CCParticleSystem3DSim* system =
        CCParticleSystem3DSim::create("particles/sheet.xml", description);
    // The language directory is global. It is reset before the first ASSERT, because a failing
    // ASSERT leaves the test at once and would pass the setting on to later tests.
    setLanguageDirectory(std::nullopt);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getLife(), 3);
    EXPECT_EQ(system->getStartColor().r, 0.5f);
    // The row is merged by component: red comes from the override, while alpha still comes from
    // the default file, although both happen to be 0.5.
    EXPECT_EQ(system->getStartColor().a, 0.5f) << "the default file's component";
    EXPECT_EQ(system->getTotalParticles(), 12u) << "a row the override leaves out";

    CCParticleSystem3DSim* without =
        CCParticleSystem3DSim::create("particles/sheet.xml", description);
    ASSERT_NE(without, nullptr);
    // The same path gives the plain values again, so nothing of the merged description has been
    // kept.
    EXPECT_EQ(without->getLife(), 1) << "no language folder: the default file alone";
}

TEST_F(ParticleSystemFromDescription, CountsFromTheFileAreBounded) {
    CCParticleSystem3DSim* system =
        CCParticleSystem3DSim::create("particles/huge.xml", description);
    ASSERT_NE(system, nullptr);
    // Too large a count is cut down to the maximum; the description is still accepted.
    EXPECT_EQ(system->getTotalParticles(), kCCParticleMaxTotal);
    EXPECT_FALSE(system->isSheetAnimated());  // a negative column count means none
}

}  // namespace
