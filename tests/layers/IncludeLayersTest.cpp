/*
 * Checks IncludeLayers on one small tree per row of a table: a file, the single header it
 * includes, and the expected reason or none. Each test writes the tree into a temporary folder,
 * runs breaches() over it and compares the result with the row. Allowed rows are also put to
 * refusal() directly, because files outside engine/ and game/ are not walked by breaches().
 */
#include "tests/layers/IncludeLayers.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

// The reason is compared word for word, so rewording a message in refusal() means changing the
// rows here too.
struct IncludeCase {
    const char* file;
    const char* header;
    const char* why;  // nullptr: allowed
};

// One file of a small tree including one header, and what the check says of it.
const IncludeCase kCases[] = {
    // Allowed: downwards, within a folder, above the layers, outside the tree.
    {"game/village/Hud.cpp", "game/world/GameView.h", nullptr},
    {"game/battle/Hub.cpp", "game/ui/PopLayer.h", nullptr},
    {"game/heroes/Console.cpp", "game/heroes/HeroHead.h", nullptr},
    {"game/heroes/Console.cpp", "HeroHead.h", nullptr},
    {"game/ui/PopLayer.cpp", "engine/extension/CCBReader.h", nullptr},
    {"game/foundation/Bus.cpp", "game/sim/Battle.h", nullptr},
    {"engine/nodes/CCSprite.cpp", "engine/CCNode.h", nullptr},
    {"engine/http/HttpClient.cpp", "engine/extension/CCControl.h", nullptr},
    {"engine/render/CCTexture2D.cpp", "engine/platform/CCFont.h", nullptr},
    {"engine/CCDirector.cpp", "engine/platform/CCEGLView.h", nullptr},
    {"game/sim/Battle.cpp", "boost/signals2.hpp", nullptr},
    {"game/sim/Battle.cpp", "vector", nullptr},
    {"app/AppDelegate.cpp", "game/village/VillageScene.h", nullptr},
    {"tests/app/RoadTest.cpp", "tools/loopback/LoopbackGameServer.h", nullptr},
    // A screen including another screen.
    {"game/village/Menu.cpp", "game/battle/BattleHub.h",
     "the screen game/village includes the screen game/battle"},
    {"game/account/Login.cpp", "game/village/VillageScene.h",
     "the screen game/account includes the screen game/village"},
    {"game/village/Menu.cpp", "../buildings/Panel.h",
     "the screen game/village includes the screen game/buildings"},
    {"game/guide/Locator.cpp", "game/heroes/Console.h",
     "the screen game/guide includes the screen game/heroes"},
    // A screen or the UI framework reaching for the wire, which the data floor keeps.
    {"game/store/Draw.cpp", "game/foundation/NetWriter.h",
     "game/store speaks to the server only through the data floor, not "
     "game/foundation/NetWriter.h"},
    {"game/ui/StoreButton.cpp", "game/foundation/SimpleNetSession.h",
     "game/ui speaks to the server only through the data floor, not "
     "game/foundation/SimpleNetSession.h"},
    {"game/battle/Hub.h", "game/foundation/AnswerWatch.h",
     "game/battle speaks to the server only through the data floor, not "
     "game/foundation/AnswerWatch.h"},
    {"game/data/Store.cpp", "game/foundation/NetWriter.h", nullptr},
    {"game/village/Hud.cpp", "game/foundation/GameEventBus.h", nullptr},
    // A lower layer including a higher one.
    {"game/world/GameView.cpp", "game/village/Hud.h", "game/world lies below game/village"},
    {"game/ui/PopLayer.cpp", "game/world/GameView.h", "game/ui lies below game/world"},
    {"game/data/Player.cpp", "tools/loopback/LoopbackGameServer.h", "game/data lies below tools"},
    {"engine/core/CCObject.cpp", "engine/CCNode.h", "engine/core lies below engine"},
    {"engine/core/CCFileUtils.cpp", "engine/platform/CCFont.h",
     "engine/core lies below engine/render"},
    {"engine/extension/CCBReader.cpp", "game/ui/PopLayer.h", "engine/extension lies below game/ui"},
    {"game/sim/Battle.cpp", "engine/core/CCObject.h", "game/sim includes no engine"},
    // A folder that the order does not place.
    {"game/newscreen/Panel.cpp", "game/ui/PopLayer.h", "game/newscreen/Panel.cpp lies in no layer"},
    {"game/village/Hud.cpp", "game/newscreen/Panel.h", "game/newscreen/Panel.h lies in no layer"},
};

// Adding a row to kCases is enough for a new case, unless its header must exist on disk to be
// resolved.
class IncludeLayersTest : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(IncludeLayersTest, NamesTheFileTheLineAndTheIncludeThatBreakTheOrder) {
    const IncludeCase& c = GetParam();
    // A new tree for each case, so nothing written for one row can be found by another.
    TempDir tree;
    // The render library compiles the port layer's font; the rest of the port layer is engine's.
    tree.write("engine/render/CMakeLists.txt",
               "add_library(engine_render\n  ${CMAKE_SOURCE_DIR}/engine/platform/CCFont.cpp)\n");
    // The support files are empty, so the case's file holds the only include in the tree. Panel.h
    // and HeroHead.h must exist because a name written beside the file is resolved only if it is
    // found there: "../buildings/Panel.h" in game/village/Menu.cpp becomes game/buildings/Panel.h.
    tree.write("engine/platform/CCFont.cpp", "");
    tree.write("game/buildings/Panel.h", "");
    tree.write("game/heroes/HeroHead.h", "");
    tree.write(c.file, std::string("// the case's file\n\n#include \"") + c.header + "\"\n");

    // The breaches come back by value, so they outlive the temporary checker that found them.
    const std::vector<IncludeLayers::Breach> breaches = IncludeLayers(tree.path()).breaches();

    // Tells whether breaches() reads the case's file at all; a file under app/ or tests/ is left
    // out of its walk.
    const bool walked =
        std::string(c.file).rfind("engine/", 0) == 0 || std::string(c.file).rfind("game/", 0) == 0;
    if (!c.why) {
        EXPECT_TRUE(breaches.empty()) << c.file << " including " << c.header << ": "
                                      << (breaches.empty() ? "" : breaches[0].why);
        // For app/AppDelegate.cpp the empty list above says nothing, as the file was not read;
        // this call is what tests the rule. The header is passed as written, so "HeroHead.h"
        // counts here as lying outside the tree.
        EXPECT_FALSE(IncludeLayers(tree.path()).refusal(c.file, c.header)) << c.header;
        return;
    }
    // A row that expects a reason for a file outside the walk could never produce a breach, so
    // such a mistake in the table stops here.
    ASSERT_TRUE(walked);
    // Exactly one, as the rest of the tree must raise nothing; the reads of breaches[0] below also
    // depend on it.
    ASSERT_EQ(breaches.size(), 1u) << c.file << " including " << c.header;
    EXPECT_EQ(breaches[0].file, c.file);
    EXPECT_EQ(breaches[0].why, c.why);
    if (std::string(c.why).find(c.file) == std::string::npos) {
        EXPECT_EQ(breaches[0].line, 3);
        // The name as written, not the resolved path: "../buildings/Panel.h" stays as it is.
        EXPECT_EQ(breaches[0].header, c.header);
    }
}

// Each row runs as a test of its own, numbered by its place in the table; the file and header
// streamed into the messages above tell which row failed.
INSTANTIATE_TEST_SUITE_P(Cases, IncludeLayersTest, ::testing::ValuesIn(kCases));

}  // namespace
