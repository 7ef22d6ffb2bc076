#include "game/account/LogoScene.h"

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/http/CCHttpClient.h"
#include "engine/platform/CCEventLoop.h"
#include "game/account/LoginVietnamScene.h"
#include "game/account/SelelctServerScene.h"
#include "game/account/ZVLoginScene.h"
#include "game/data/ClientConfig.h"
#include "game/data/LanguageDirectory.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/IFS.h"
#include "tests/game/account/LoginLayouts.h"
#include "tests/game/account/ServerChoiceLayouts.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/ViewTest.h"
#include "tools/ccb_writer/LayoutText.h"

namespace {

constexpr Rgba kBlack{0, 0, 0, 255};
// Each logo picture is an 8 x 8 square of one colour.
constexpr int kPictureSide = 8;
// Frames of 50 ms: the default fade and stay times (0.1 s) are two frames each.
constexpr float kFrame = 0.05f;

// The logo scene on the 96 x 64 surface, its pictures and client options in a resource tree of
// the test's own. Frames are 50 ms long; an action or a timer counts its time from the frame
// after the one that started it, so after the scene entered (frame 0) frame k shows the time
// (k - 1) x 50 ms.
class Logos : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        picture("sprit/logo/logo01.png", {255, 0, 0, 255});
        picture("sprit/logo/logo.png", {0, 255, 0, 255});
        picture("sprit/logo/partner.png", {0, 0, 255, 255});
        sandbox.bundle().write("data/layout/interface/comegame.ccbi",
                               ccbwriter::compileLayoutText(kComeGameLayout));
        sandbox.bundle().write("data/layout/interface/comegame_01.ccbi",
                               ccbwriter::compileLayoutText(login_layouts::kZVLoginLayout));
        sandbox.bundle().write("data/layout/interface/vietnamcomegame.ccbi",
                               ccbwriter::compileLayoutText(login_layouts::kVietnamLayout));
        CCFileUtils::sharedFileUtils()->setResourceDirectory("data");
        setDefaultFileSystem(nullptr);
        setLanguageDirectory(std::nullopt);
        frames.emplace(kFrame);
    }
    void TearDown() override {
        // The server choice asks for its list.
        CCHttpClient::destroyInstance();
        frames.reset();
        clientConfig().clear();
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        ViewTest::TearDown();
    }

    void picture(const std::string& path, Rgba colour) const {
        const std::string file = sandbox.bundle().file("data/" + path);
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::vector<uint8_t> pixels;
        for (int i = 0; i < kPictureSide * kPictureSide; ++i)
            pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
        ASSERT_TRUE(RgbaImage(kPictureSide, kPictureSide, pixels).writePng(file));
    }
    // Reads "config/client.xml" with these option rows ("<option name=… value=…/>").
    void options(const std::string& rows) const {
        sandbox.bundle().write("data/config/client.xml", "<client>" + rows + "</client>");
        loadClientConfig();
    }
    // Runs a new logo scene on the channel; frame 0 enters it.
    void start(int32_t channel) {
        AccountPlatform::instance()->setChannelId(channel);
        director->runWithScene(LogoScene::create());
        frames->step();
    }
    // The frame at which the logo time t (seconds) shows.
    void showTime(float t) {
        while (elapsed + kFrame / 2 < t) {
            frames->step();
            elapsed += kFrame;
        }
    }
    CCScene* running() const { return director->getRunningScene(); }

    FileSandbox sandbox;
    std::optional<FrameStepper> frames;
    float elapsed = -kFrame;  // the logo time shown by the last frame
};

// Surface points: the centre, and just inside the bottom-left and top-right corners.
constexpr int kCentreX = 48, kCentreY = 32;

TEST_F(Logos, SpecificationSplitsIntoGroupsPicturesAndAlignments) {
    const auto groups = LogoScene::parseLogoSpec("a.png@0@2,b.png;,@2@2;c.png@7@-1,d.png@2,e.png");
    ASSERT_EQ(groups.size(), 3u) << "a group without pictures keeps its turn";
    ASSERT_EQ(groups[0].size(), 2u);
    EXPECT_EQ(groups[0][0].path, "a.png");
    EXPECT_EQ(groups[0][0].hAlign, 0);
    EXPECT_EQ(groups[0][0].vAlign, 2);
    EXPECT_EQ(groups[0][1].hAlign, 1) << "missing alignments centre";
    EXPECT_EQ(groups[0][1].vAlign, 1);
    EXPECT_TRUE(groups[1].empty()) << "pictures without a path are left out";
    ASSERT_EQ(groups[2].size(), 3u);
    EXPECT_EQ(groups[2][0].hAlign, 2) << "kept within 0 to 2";
    EXPECT_EQ(groups[2][0].vAlign, 0);
    EXPECT_EQ(groups[2][1].hAlign, 2);
    EXPECT_EQ(groups[2][1].vAlign, 1);
}

TEST_F(Logos, SpecificationIsTheChannelsLogoAndItsPartners) {
    options(R"(<option name="partner_logo_yq" value="sprit/logo/partner.png@0@2"/>
               <option name="partner_logo_vi" value="^sprit/logo/partner.png@0@2"/>)");
    struct Case {
        int32_t channel;
        const char* spec;
    };
    const Case cases[] = {
        {0, "sprit/logo/logo01.png@1@1,"},
        {3, "sprit/logo/logo.png@1@1,sprit/logo/partner.png@0@2"},
        {19, "sprit/logo/partner.png@0@2"},
        {9, "sprit/logo/logo.png@1@1,"},
    };
    for (const auto& c : cases) {
        AccountPlatform::instance()->setChannelId(c.channel);
        EXPECT_EQ(LogoScene::logoSpec(), c.spec) << "channel " << c.channel;
    }
}

TEST_F(Logos, OneGroupStaysWithoutFadesThenChannelZeroLogsIn) {
    start(0);
    EXPECT_EQ(gl.readPixel(kCentreX, kCentreY), (Rgba{255, 0, 0, 255})) << "opaque at once";
    showTime(0.05f);
    EXPECT_EQ(gl.readPixel(kCentreX, kCentreY), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(gl.readPixel(kCentreX + kPictureSide, kCentreY), kBlack);
    EXPECT_TRUE(dynamic_cast<LogoScene*>(running()));
    showTime(0.15f);
    EXPECT_TRUE(dynamic_cast<ZVLoginScene*>(running())) << "after the stay time alone";
}

TEST_F(Logos, PartnerLogoWithCaretReplacesTheBaseLogo) {
    options(R"(<option name="partner_logo_yq" value="^sprit/logo/partner.png@0@2"/>)");
    start(3);
    EXPECT_EQ(gl.readPixel(1, 1), (Rgba{0, 0, 255, 255})) << "left bottom";
    EXPECT_EQ(gl.readPixel(kPictureSide - 1, kPictureSide - 1), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(gl.readPixel(kPictureSide, 1), kBlack);
    EXPECT_EQ(gl.readPixel(kCentreX, kCentreY), kBlack) << "no base logo";
    showTime(0.15f);
    EXPECT_TRUE(dynamic_cast<SelelctServerScene*>(running()));
}

TEST_F(Logos, TwoGroupsFadeBetweenEachOtherWithTheDefaultTimes) {
    options(R"(<option name="partner_logo_yq" value=";sprit/logo/partner.png@2@0"/>)");
    start(3);
    auto green = [&] { return static_cast<int>(gl.readPixel(kCentreX, kCentreY).g); };
    auto blue = [&] { return static_cast<int>(gl.readPixel(kWidth - 1, kHeight - 1).b); };
    // The first group stays 0.1 s and fades out over 0.1 s; the last fades in over 0.1 s and
    // stays 0.1 s.
    struct Sample {
        float t;
        int green, blue;
    };
    const Sample samples[] = {
        {0.0f, 255, 0}, {0.05f, 255, 0}, {0.1f, 255, 0}, {0.15f, 128, 0},
        {0.2f, 0, 0},   {0.25f, 0, 128}, {0.3f, 0, 255}, {0.35f, 0, 255},
    };
    for (const auto& s : samples) {
        showTime(s.t);
        EXPECT_NEAR(green(), s.green, 2) << "t " << s.t;
        EXPECT_NEAR(blue(), s.blue, 2) << "t " << s.t;
        EXPECT_TRUE(dynamic_cast<LogoScene*>(running())) << "t " << s.t;
    }
    showTime(0.45f);
    EXPECT_TRUE(dynamic_cast<SelelctServerScene*>(running())) << "after 4 x 0.1 s";
}

TEST_F(Logos, FadeSettingsAndTimesComeFromTheClientOptions) {
    options(R"(<option name="logo_fade_in_time" value="0.2"/>
               <option name="logo_stay_time" value="0.05"/>
               <option name="logo_fade_first" value="1"/>
               <option name="logo_fade_last" value="1"/>)");
    start(0);
    auto red = [&] { return static_cast<int>(gl.readPixel(kCentreX, kCentreY).r); };
    struct Sample {
        float t;
        int red;
    };
    const Sample samples[] = {{0.0f, 0}, {0.1f, 128}, {0.2f, 255}, {0.25f, 255}, {0.35f, 128}};
    for (const auto& s : samples) {
        showTime(s.t);
        EXPECT_NEAR(red(), s.red, 2) << "t " << s.t;
    }
    EXPECT_TRUE(dynamic_cast<LogoScene*>(running()));
    showTime(0.5f);
    EXPECT_TRUE(dynamic_cast<ZVLoginScene*>(running()));
}

TEST_F(Logos, NextSceneFollowsTheChannelOrTheTestLogin) {
    start(19);
    showTime(0.15f);
    EXPECT_TRUE(dynamic_cast<LoginVietnamScene*>(running()));

    options(R"(<option name="adriod_test" value="1"/>)");
    const int before = SynchronizationRequests::instance()->count();
    director->replaceScene(LogoScene::create());
    frames->step();
    elapsed = -kFrame;
    showTime(0.15f);
    EXPECT_EQ(SynchronizationRequests::instance()->count(), before + 1);
    EXPECT_EQ(SynchronizationRequests::instance()->lastMode(), 1);
    EXPECT_TRUE(dynamic_cast<LogoScene*>(running())) << "the synchronisation screen takes over";
}

TEST_F(Logos, AMissingServerChoiceLayoutIsReportedAsDamagedDataAndTheGameEnds) {
    std::filesystem::remove(sandbox.bundle().file("data/layout/interface/comegame.ccbi"));
    start(3);
    showTime(0.15f);
    EXPECT_TRUE(dynamic_cast<LogoScene*>(running()));
    ASSERT_EQ(sandbox.alerts().size(), 2u);
    // No string table is loaded: the box speaks the built-in texts of the Chinese game.
    EXPECT_EQ(sandbox.alerts()[1].message,
              "游戏数据已损坏（layout/interface/comegame.ccbi 无法读取）。 "
              "无法显示服务器选择，游戏无法继续，即将结束。");
    // The quit the scene asked for is handled here, so that no later test's loop ends on it.
    CCEventLoop::sharedEventLoop()->processEvents();
}

}  // namespace
