/*
 * Copies seven layouts from the sample data into the test's resources, then checks that each class
 * asked for comes back from them. The boxes, the notice, the screen mutex and the callboard are
 * opened on the scene through their own show and open functions. The two strips under
 * layout/common are read directly, with a reader built in the test. The copying has to come first,
 * since everything after it expects its layout in place.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/PlayerState.h"
#include "game/foundation/hashName.h"
#include "game/ui/CallboardLayer.h"
#include "game/ui/CenterNoticeLayer.h"
#include "game/ui/CommonMsgbox.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/ui/ModuleNoticeLayer.h"
#include "game/ui/ScreenMutexLayer.h"
#include "game/ui/ScrollTextBox.h"
#include "game/ui/ScrollTextFrame.h"
#include "game/ui/openPopup.h"
#include "game/ui/readCCBIFitted.h"
#include "tests/game/ui/MsgboxLayouts.h"
#include "tests/game/ui/UITest.h"

namespace {

// The sample data's layouts of the boxes and notices, compiled from their sources into the
// test's resources and read through the classes that the game reads them with.
class PackLayouts : public UITest {
protected:
    void usePackLayout(const std::string& path) {
        // One path names both ends: "layout/common/tywz" is read from tywz.layout and written as
        // tywz.ccbi, the name the reader is given later.
        std::ifstream file(std::string(SAMPLE_DATA_DIR) + "/" + path + ".layout");
        // A missing source leaves only this helper: the test is marked failed but goes on with the
        // next path.
        ASSERT_TRUE(file) << path;
        std::stringstream text;
        text << file.rdbuf();
        writeLayout(path + ".ccbi", text.str());
    }
};

TEST_F(PackLayouts, TheBoxesAndNoticesReadWithTheirClasses) {
    for (const char* path :
         {"layout/interface/tyjm", "layout/interface/tyjm_xg", "layout/interface/currency",
          "layout/interface/eff_loading", "layout/interface/gonggao", "layout/common/tywz",
          "layout/common/horseracelight_glide"})
        usePackLayout(path);

    CommonMsgbox* box = CommonMsgbox::show(scene, 1, "title", "text");
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->textLabel()->getString(), "text");
    ASSERT_NE(CommonMsgboxEx::show(scene, 2, "title", "text"), nullptr);
    PlayerState player;
    player.dataErrorShown = 1;
    ASSERT_NE(ModuleNoticeLayer::open(scene), nullptr);
    ASSERT_NE(openScreenMutex(scene), nullptr);
    ASSERT_NE(CallboardLayer::open(scene, false), nullptr);

    // A reader per layout, as the views make them.
    const auto read = [this](const char* path) {
        CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
        library->registerCCNodeLoader("CenterNoticeLayer", CenterNoticeLayerLoader::loader());
        library->registerCCNodeLoader("ScrollTextFrame", ScrollTextFrameLoader::loader());
        library->registerCCNodeLoader("ScrollTextBox", ScrollTextBoxLoader::loader());
        auto* reader = new CCBReader(library);
        // Hands the reference from new to the pool, so the lambda can return without releasing the
        // reader.
        reader->autorelease();
        return readCCBIFitted(reader, path, scene, 1, 1, 0);
    };
    // The cast gives null for a null node as well, so a failed read and a root of another class
    // both fail here.
    EXPECT_NE(dynamic_cast<CenterNoticeLayer*>(read("layout/common/tywz.ccbi")), nullptr);
    CCNode* strip = read("layout/common/horseracelight_glide.ccbi");
    ASSERT_NE(dynamic_cast<ScrollTextFrame*>(strip), nullptr);
    const auto boxes = nodesOf<ScrollTextBox>(strip);
    // Must stop the test on a mismatch, as boxes[0] below is undefined on an empty list.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0]->getLabel(), nullptr);
}

}  // namespace
