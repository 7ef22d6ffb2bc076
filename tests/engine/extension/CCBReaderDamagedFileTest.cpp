// A layout file that is there but cannot be read: what the read made goes with the read (a
// node that subscribed to something as it was made unsubscribes before anything else runs),
// and the file is reported as damaged, by its name; a missing file is not.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CCDamagedFile.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "tests/engine/extension/LayoutTest.h"

namespace {

// The nodes of the class alive now: each counts itself in as it is made (as a screen subscribes
// to the game's events in its constructor) and out as it goes.
int g_liveNodes = 0;

class CountedNode : public CCNode {
public:
    CountedNode() { ++g_liveNodes; }
    ~CountedNode() override { --g_liveNodes; }
};

class CountedNodeLoader : public CCNodeLoader {
protected:
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override {
        auto* node = new CountedNode();
        node->autorelease();
        return node;
    }
};

// A root (the read's manager holds it) and its children, long enough that every cut below
// leaves nodes made.
constexpr char kPanel[] = R"(
    node CountedNode {
      size contentSize 100 100 0
      node CountedNode root first { integer tag 1 }
      node CountedNode {
        integer tag 2
        node CountedNode { integer tag 3 }
      }
      node CountedNode { integer tag 4 position position 10 20 0 }
    })";

class DamagedLayouts : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        g_liveNodes = 0;
        m_previous =
            CCSetDamagedFileListener([this](const std::string& file) { reported.push_back(file); });
    }
    void TearDown() override {
        CCSetDamagedFileListener(m_previous);
        LayoutTest::TearDown();
    }
    CCNodeLoaderLibrary* countingLibrary() {
        CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
        library->registerCCNodeLoader("CountedNode", autoreleasedLoader<CountedNodeLoader>());
        return library;
    }

    std::vector<std::string> reported;

private:
    CCDamagedFileListener m_previous;
};

TEST_F(DamagedLayouts, ACutOrEmptiedFileLeavesNoNodeAliveAndIsReportedByName) {
    const std::string whole = writeLayout("layout/panel.ccbi", kPanel);
    // Whole, the root lives on (autoreleased) with its children.
    CCNode* root = read("layout/panel.ccbi", nullptr, countingLibrary());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(g_liveNodes, 5);
    EXPECT_TRUE(reported.empty());
    // The read's manager (kept by the fixture) and the frame's pool let the root go.
    manager->release();
    manager = nullptr;
    frames->step();
    EXPECT_EQ(g_liveNodes, 0);

    for (size_t length :
         {size_t{0}, whole.size() / 4, whole.size() / 2, whole.size() * 3 / 4, whole.size() - 1}) {
        SCOPED_TRACE(length);
        sandbox.bundle().write("layout/panel.ccbi", whole.substr(0, length));
        reported.clear();
        EXPECT_EQ(read("layout/panel.ccbi", nullptr, countingLibrary()), nullptr);
        // Gone with the read, before the frame ends.
        EXPECT_EQ(g_liveNodes, 0);
        EXPECT_EQ(reported, std::vector<std::string>{"layout/panel.ccbi"});
    }
}

TEST_F(DamagedLayouts, AMissingFileIsNotReportedAsDamaged) {
    EXPECT_EQ(read("layout/none.ccbi", nullptr, countingLibrary()), nullptr);
    EXPECT_TRUE(reported.empty());
}

TEST_F(DamagedLayouts, ADamagedNestedLayoutIsReportedAndItsNodesGo) {
    const std::string inner = writeLayout("layout/inner.ccbi", kPanel);
    sandbox.bundle().write("layout/inner.ccbi", inner.substr(0, inner.size() / 2));
    writeLayout("layout/outer.ccbi", R"(
        node CCNode {
          node CCBFile { ccbFile ccbFile "layout/inner.ccbi" }
        })");
    CCNode* root = read("layout/outer.ccbi", nullptr, countingLibrary());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(g_liveNodes, 0);
    EXPECT_EQ(reported, std::vector<std::string>{"layout/inner.ccbi"});
}

}  // namespace
