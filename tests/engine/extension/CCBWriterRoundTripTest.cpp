/*
 * Checks that the layout writer and the reader agree on the format. One description uses a wide
 * range of property types; it is compiled, read back through a loader that records each value as
 * text, and compared with a list in the same order. The same description also goes through the
 * command-line tool, whose output must equal the library's byte for byte. Faulty descriptions must
 * be refused by both the tool and the library.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CCString.h"
#include "engine/extension/CCNodeLoader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/render/CCSpriteFrame.h"
#include "tests/engine/extension/LayoutTest.h"
#include "tests/support/TempDir.h"
#include "tools/ccb_writer/LayoutText.h"

namespace {

// Writes down every value its appliers get, one line each: "name value".
class RecordingLoader : public CCNodeLoader {
public:
    // Lines pile up in the order the reader applies the properties, which is what makes a plain
    // comparison with the expected list possible.
    std::vector<std::string> lines;

protected:
    void note(CCString* name, const std::string& value) {
        lines.push_back(name->m_sString + " " + value);
    }
    // A stream drops trailing zeros and keeps six significant digits, so 200.0f becomes "200" and
    // 1e-3 becomes "0.001". std::to_string would print "200.000000".
    static std::string num(float value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
    static std::string pair(float a, float b) { return num(a) + "," + num(b); }

    // The value arrives already resolved to points, so the line shows the reader's arithmetic and
    // not the raw numbers of the file.
    void applyPosition(CCNode*, CCNode*, CCString* name, const CCPoint& v, CCBReader*) override {
        note(name, pair(v.x, v.y));
    }
    void applyPoint(CCNode*, CCNode*, CCString* name, const CCPoint& v, CCBReader*) override {
        note(name, pair(v.x, v.y));
    }
    void applyLockedPoint(CCNode*, CCNode*, CCString* name, const CCPoint& v, CCBReader*) override {
        note(name, pair(v.x, v.y));
    }
    void applySize(CCNode*, CCNode*, CCString* name, const CCSize& v, CCBReader*) override {
        note(name, pair(v.width, v.height));
    }
    void applyLockedScale(CCNode*, CCNode*, CCString* name, float x, float y, CCBReader*) override {
        note(name, pair(x, y));
    }
    void applyFloat(CCNode*, CCNode*, CCString* name, float v, CCBReader*) override {
        note(name, num(v));
    }
    void applyDegrees(CCNode*, CCNode*, CCString* name, float v, CCBReader*) override {
        note(name, num(v));
    }
    void applyScaledFloat(CCNode*, CCNode*, CCString* name, float v, CCBReader*) override {
        note(name, num(v));
    }
    void applyInteger(CCNode*, CCNode*, CCString* name, int v, CCBReader*) override {
        note(name, std::to_string(v));
    }
    void applyIntegerChoice(CCNode*, CCNode*, CCString* name, int v, CCBReader*) override {
        note(name, std::to_string(v));
    }
    void applyFloatVariance(CCNode*, CCNode*, CCString* name, float v, float var,
                            CCBReader*) override {
        note(name, pair(v, var));
    }
    void applyCheck(CCNode*, CCNode*, CCString* name, bool v, CCBReader*) override {
        note(name, v ? "true" : "false");
    }
    // The frame's size stands in for its identity: 7 x 5 can only be the test's own image. A null
    // frame is a valid outcome and becomes "none".
    void applySpriteFrame(CCNode*, CCNode*, CCString* name, CCSpriteFrame* frame,
                          CCBReader*) override {
        note(name,
             frame ? pair(frame->getRect().size.width, frame->getRect().size.height) : "none");
    }
    void applyAnimation(CCNode*, CCNode*, CCString* name, CCAnimation* animation,
                        CCBReader*) override {
        note(name, animation ? "some" : "none");
    }
    void applyTexture(CCNode*, CCNode*, CCString* name, CCTexture2D* texture, CCBReader*) override {
        note(name, texture ? "some" : "none");
    }
    // std::to_string promotes the byte to int, so 254 is written as digits; a stream would write
    // it as a single character.
    void applyByte(CCNode*, CCNode*, CCString* name, uint8_t v, CCBReader*) override {
        note(name, std::to_string(v));
    }
    void applyColour(CCNode*, CCNode*, CCString* name, const ccColor3B& v, CCBReader*) override {
        note(name, std::to_string(v.r) + "," + std::to_string(v.g) + "," + std::to_string(v.b));
    }
    // Writes the base colour, a slash, then the variance, each as r,g,b,a.
    void applyColourVariance(CCNode*, CCNode*, CCString* name, const ccColor4F& v,
                             const ccColor4F& var, CCBReader*) override {
        note(name, pair(v.r, v.g) + "," + pair(v.b, v.a) + "/" + pair(var.r, var.g) + "," +
                       pair(var.b, var.a));
    }
    // Both axes keep their place in the text, so a flip on x alone is "x-" and on y alone "-y".
    void applyFlip(CCNode*, CCNode*, CCString* name, bool x, bool y, CCBReader*) override {
        note(name, std::string(x ? "x" : "-") + (y ? "y" : "-"));
    }
    void applyBlendFunction(CCNode*, CCNode*, CCString* name, const ccBlendFunc& v,
                            CCBReader*) override {
        note(name, std::to_string(v.src) + "," + std::to_string(v.dst));
    }
    void applyFontFile(CCNode*, CCNode*, CCString* name, CCString* v, CCBReader*) override {
        note(name, v->m_sString);
    }
    void applyString(CCNode*, CCNode*, CCString* name, CCString* v, CCBReader*) override {
        note(name, v->m_sString);
    }
    void applyText(CCNode*, CCNode*, CCString* name, CCString* v, CCBReader*) override {
        note(name, v->m_sString);
    }
    void applyFontName(CCNode*, CCNode*, CCString* name, CCString* v, CCBReader*) override {
        note(name, v->m_sString);
    }
    // The block is null when the owner gave no handler for the name, which keeps "onTap" and
    // "onOther" apart in the record.
    void applyMenuCallback(CCNode*, CCNode*, CCString* name, const BlockData* block,
                           CCBReader*) override {
        note(name, block ? "handler" : "none");
    }
    // The event mask is recorded with the handler, since it comes from the file and not from the
    // resolver.
    void applyControlCallback(CCNode*, CCNode*, CCString* name, const BlockCCControlData* block,
                              CCBReader*) override {
        note(name, block ? "handler " + std::to_string(block->controlEvents) : "none");
    }
    void applyNestedLayout(CCNode*, CCNode*, CCString* name, CCNode* root, CCBReader*) override {
        note(name, root ? "some" : "none");
    }
};

// Resolves "onTap" for menu items and controls alike.
class Resolver : public CCObject, public CCBSelectorResolver {
public:
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char* name) override {
        return std::string(name) == "onTap" ? menu_selector(Resolver::onTap) : nullptr;
    }
    // The cast is needed because a pointer to a member of Resolver does not convert by itself to
    // one of the base class that the selector type names.
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject*, const char* name) override {
        return std::string(name) == "onTap"
                   ? static_cast<SEL_CCControlHandler>(&Resolver::onControl)
                   : nullptr;
    }
    void onTap(CCObject*) {}
    void onControl(CCObject*, CCControlEvent) {}
};

// Adding a property here needs its line at the same place in kEveryValue. "text" and "title" share
// one string on purpose, for the string table check, and its escaped quotes test the text parser
// as well.
const char* const kEveryType = R"(
    node Recorder {
      size contentSize 200 100 0
      position position 10 20 1
      size dimensions 50 50 1
      point anchorPoint 0.25 0.75
      lockedPoint pinned -3 4
      lockedScale scale 0.5 2 0
      degrees rotation -12.5
      integer tag -123456
      float width 1e-3
      floatVar life 3 0.5
      check visible 1
      spriteFrame displayFrame "" "one.png"
      spriteFrame missingFrame "" ""
      texture texture ""
      byte opacity 254
      colour color 1 2 3
      colourVar startColor 0.5 1 0 -1 0.25 0.125 1 0
      flip flip 1 0
      blendFunc blendFunc 770 771
      fntFile fntFile "fonts/big.fnt"
      text string "Hello, \"world\""
      fontName fontName "Helvetica"
      integerChoice horizontalAlignment 2
      menuCallback block "onTap" 2
      menuCallback nothing "onOther" 2
      animation animation "" ""
      ccbFile ccbFile "layout/none.ccb"
      string title "Hello, \"world\""
      controlCallback ccControl "onTap" 2 33
      scaledFloat fontSize 12 1
    })";

// Worked values: position 10 20 of type 1 is measured from the top, so y is 64 - 20 = 44.
// Dimensions 50 50 of type 1 are percentages, giving 48 of 96 and 32 of 64. The root's own content
// size of 200 x 100 plays no part. The font size stays 12 because no tablet is set up.
const std::vector<std::string> kEveryValue = {
    // The root's container is the 96 x 64 window.
    "contentSize 200,100",
    "position 10,44",
    "dimensions 48,32",
    "anchorPoint 0.25,0.75",
    "pinned -3,4",
    "scale 0.5,2",
    "rotation -12.5",
    "tag -123456",
    "width 0.001",
    "life 3,0.5",
    "visible true",
    "displayFrame 7,5",
    "missingFrame none",
    "texture none",
    "opacity 254",
    "color 1,2,3",
    "startColor 0.5,1,0,-1/0.25,0.125,1,0",
    "flip x-",
    "blendFunc 770,771",
    "fntFile fonts/big.fnt",
    "string Hello, \"world\"",
    "fontName Helvetica",
    "horizontalAlignment 2",
    "block handler",
    "nothing none",
    "animation none",
    "ccbFile none",
    "title Hello, \"world\"",
    "ccControl handler 33",
    "fontSize 12"};

class LayoutRoundTrip : public LayoutTest {};

// The recorder must be registered under the class name used in the text before the read, or the
// reader would not find it for the root node.
TEST_F(LayoutRoundTrip, EveryPropertyTypeReadsBackAsWritten) {
    solidFrame("one.png", 7, 5, kRed);
    auto* recorder = autoreleasedLoader<RecordingLoader>();
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("Recorder", recorder);

    const std::string bytes = writeLayout("layout/every.ccbi", kEveryType);
    Resolver& owner = keep(new Resolver());
    CCNode* root = nullptr;
    // The read runs inside logOf to catch what it logs, as the description names things that do
    // not exist, such as the nested layout. The captured log is not checked here.
    logOf([&] { root = read("layout/every.ccbi", &owner, library); });
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(recorder->lines, kEveryValue);
    // The string table holds each text once.
    const std::string hello = "Hello, \"world\"";
    // The text occurs in two properties, so a second copy in the bytes would make the first and
    // last positions differ.
    EXPECT_EQ(bytes.find(hello), bytes.rfind(hello));
}

TEST_F(LayoutRoundTrip, TheCommandWritesWhatTheLibraryWrites) {
    TempDir dir;
    dir.write("every.txt", kEveryType);
    const std::string command =
        std::string(CCB_COMPILE_PATH) + " " + dir.file("every.txt") + " " + dir.file("every.ccbi");
    // A zero status is required before the output is read; without it the comparison below would
    // say little about the cause.
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Binary mode keeps the bytes as the tool wrote them, without newline translation.
    std::ifstream in(dir.file("every.ccbi"), std::ios::binary);
    std::ostringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), ccbwriter::compileLayoutText(kEveryType));

    // A description with a fault is refused with its line, and nothing is written.
    dir.write("bad.txt", "node CCNode {\n byte opacity 256\n}\n");
    // The byte value 256 is one past the largest that fits. The error text is discarded so that an
    // expected failure does not clutter the test output.
    const std::string bad = std::string(CCB_COMPILE_PATH) + " " + dir.file("bad.txt") + " " +
                            dir.file("bad.ccbi") + " 2>/dev/null";
    EXPECT_NE(std::system(bad.c_str()), 0);
    // The stream fails to open only if no file was left behind, not even an empty or partial one.
    EXPECT_FALSE(std::ifstream(dir.file("bad.ccbi")).good());
}

// The faults cover values out of range or of the wrong kind, a missing colour channel, an unknown
// type, an unclosed block, a second root and an unclosed string. Each must throw WriteError itself
// or a type derived from it.
TEST_F(LayoutRoundTrip, TheWriterRefusesWhatTheFormatCannotHold) {
    const char* const faults[] = {
        "node CCNode { byte opacity 256 }",
        "node CCNode { integer tag 1.5 }",
        "node CCNode { colour color 1 2 }",
        "node CCNode { nosuchtype x 1 }",
        "node CCNode { ",
        "sequence 0 \"a\" 1",
        "node A { } node B { }",
        "node CCNode { text string \"open }",
    };
    for (const char* fault : faults)
        EXPECT_THROW(ccbwriter::compileLayoutText(fault), ccbwriter::WriteError) << fault;
}

}  // namespace
