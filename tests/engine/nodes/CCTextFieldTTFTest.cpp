/*
 * Tests text input from the key event to the drawn label. A field is attached first, then text or
 * keys are queued and pumpEvents delivers them, and only after that are the string, the label and
 * the keyboard state read. The dispatcher has one attached delegate at a time, which is how the
 * tests tell whether a field still takes input. The delegate used here records each request and
 * can refuse it, so its log also shows the order in which a field asks.
 */
#include "engine/nodes/CCTextFieldTTF.h"

#include <SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCIMEDispatcher.h"
#include "engine/CCScene.h"
#include "engine/nodes/TextFieldTTFEx.h"
#include "tests/engine/nodes/InkBox.h"
#include "tests/support/SurfaceViewTest.h"

namespace {

constexpr const char* kEAcute = "\xC3\xA9";                                // é, two bytes
constexpr const char* kThreeHan = "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97";  // 中文字, nine bytes

// A delegate that logs what it is asked and vetoes the steps a test names.
class Veto : public CCTextFieldDelegate {
public:
    bool onTextFieldAttachWithIME(CCTextFieldTTF*) override { return note("attach", attach); }
    bool onTextFieldDetachWithIME(CCTextFieldTTF*) override { return note("detach", detach); }
    // The string is built from pointer and length, so the log holds exactly the bytes named by the
    // call and does not rely on a terminating zero.
    bool onTextFieldInsertText(CCTextFieldTTF*, const char* text, int length) override {
        return note("insert " + std::string(text, length), insert);
    }
    bool onTextFieldDeleteBackward(CCTextFieldTTF*, const char* deleted, int length) override {
        return note("delete " + std::string(deleted, length), remove);
    }
    // Drawing is not logged, because the log is compared as a whole and must not depend on how
    // many frames were drawn.
    bool onDraw(CCTextFieldTTF*) override { return draw; }

    bool attach = false, detach = false, insert = false, remove = false, draw = false;
    std::vector<std::string> log;

private:
    // Logs before answering, so a refused step appears in the log just like an accepted one. True
    // means refuse.
    bool note(const std::string& what, bool veto) {
        log.push_back(what);
        return veto;
    }
};

// Text fields on the platform's own surface, fed by SDL events through the view and the IME
// dispatcher, drawn by the director.
class TextField : public SurfaceViewTest {
protected:
    void SetUp() override {
        SurfaceViewTest::SetUp();
        scene = CCScene::create();
        director->runWithScene(scene);
        // One frame is drawn here, after the scene has been handed to the director, so a test adds
        // its fields to a scene that has already been through a frame.
        director->drawScene();
    }

    // The type parameter lets the same setup serve the plain field and the subclass with the
    // password mode. The scene keeps the field after the pool lets go of it.
    template <typename Field = CCTextFieldTTF>
    Field* field(const char* placeholder = "name") {
        auto* made = new Field();
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns one.
        EXPECT_TRUE(made->initWithString("", "Arial", 20));
        made->setPlaceHolder(placeholder);
        made->autorelease();
        made->setAnchorPoint(CCPointZero);
        made->setPosition(CCPoint(4, 4));
        scene->addChild(made);
        return made;
    }
    // What the label part shows: the input, the stars or the placeholder.
    static const char* shown(CCTextFieldTTF* field) { return field->CCLabelTTF::getString(); }
    CCIMEDelegate* attached() const {
        return CCIMEDispatcher::sharedDispatcher()->getAttachedDelegate();
    }
    // Draws before reading, so changes made to a field since the last frame are in the image.
    RgbaImage frame() {
        director->drawScene();
        return readFrame();
    }

    CCScene* scene = nullptr;
};

TEST_F(TextField, TypedTextEndsAtTheReturnOfItsLine) {
    struct Case {
        const char* typed;
        const char* stored;
        int characters;
    };
    // In "ab\ncd" the return ends the input, so "cd" is dropped and not stored later. A lone
    // return stores nothing but still detaches the field.
    const Case cases[] = {{"ab\ncd", "ab", 2}, {"\n", "", 0}};
    for (const Case& c : cases) {
        // Each case needs a new field that it attaches itself, because the return in the previous
        // case has detached the last one.
        CCTextFieldTTF* input = field();
        ASSERT_TRUE(input->attachWithIME());
        EXPECT_TRUE(surface->isFirstResponder()) << "the keyboard opens";
        type(c.typed);
        pumpEvents();
        EXPECT_STREQ(input->getString(), c.stored) << c.typed;
        EXPECT_STREQ(input->getContentText(), c.stored) << c.typed;
        EXPECT_EQ(input->getCharCount(), c.characters) << c.typed;
        EXPECT_EQ(attached(), nullptr) << c.typed << ": the field is detached";
        EXPECT_FALSE(surface->isFirstResponder()) << c.typed << ": the keyboard closes";
    }
}

TEST_F(TextField, BackspaceRemovesAWholeCharacterAndBringsBackThePlaceholder) {
    CCTextFieldTTF* input = field("name");
    EXPECT_STREQ(shown(input), "name");
    ASSERT_TRUE(input->attachWithIME());
    type(kEAcute);
    pumpEvents();
    EXPECT_STREQ(input->getString(), kEAcute);
    EXPECT_STREQ(shown(input), kEAcute);
    EXPECT_EQ(input->getCharCount(), 1);
    // The text is drawn in the label's own white.
    const InkBox typed = InkBox::of(frame(), {0, 0, 0, 255});
    ASSERT_FALSE(typed.empty());

    // The character is two bytes long, and one backspace must take both; removing a single byte
    // would leave a broken sequence and a string that is not empty.
    press(SDLK_BACKSPACE);
    pumpEvents();
    EXPECT_STREQ(input->getString(), "");
    EXPECT_EQ(input->getCharCount(), 0);
    EXPECT_STREQ(shown(input), "name");
    EXPECT_EQ(attached(), input) << "a backspace does not end input";

    // The placeholder is drawn in the placeholder colour, and the label keeps its own.
    const RgbaImage placeholder = frame();
    int grey = 0;
    for (int y = 0; y < placeholder.height(); ++y)
        for (int x = 0; x < placeholder.width(); ++x) {
            const Rgba p = placeholder.at(x, y);
            // Text left in the label's white would have pixels above 127. Smoothed edges over
            // black are darker than the full grey, so they pass.
            EXPECT_LE(p.r, 127) << x << "," << y;
            if (p == Rgba{127, 127, 127, 255}) ++grey;
        }
    // At least one pixel in the full placeholder colour is required, since an empty frame would
    // pass the limit above.
    EXPECT_GT(grey, 0);
    EXPECT_EQ(input->getColor().r, 255);
    input->detachWithIME();
}

TEST_F(TextField, ADelegateVetoesEachStep) {
    Veto veto;
    CCTextFieldTTF* input = field();
    input->setDelegate(&veto);

    veto.attach = true;
    // A refused attach returns false and must not open the keyboard.
    EXPECT_FALSE(input->attachWithIME());
    EXPECT_FALSE(surface->isFirstResponder());
    veto.attach = false;
    ASSERT_TRUE(input->attachWithIME());

    // Vetoing "ab" also skips the newline: nothing changes and the field stays attached.
    veto.insert = true;
    type("ab\ncd");
    pumpEvents();
    EXPECT_STREQ(input->getString(), "");
    EXPECT_EQ(attached(), input);

    veto.insert = false;
    type("xy");
    pumpEvents();
    // The text "xy" is stored before deleting is refused, so the delegate is asked about "y" and
    // the string keeps both letters.
    veto.remove = true;
    press(SDLK_BACKSPACE);
    pumpEvents();
    EXPECT_STREQ(input->getString(), "xy");

    // A field that may not detach keeps the keyboard after a return.
    veto.detach = true;
    press(SDLK_RETURN);
    pumpEvents();
    EXPECT_EQ(attached(), input);
    EXPECT_TRUE(surface->isFirstResponder());
    // The first attach was refused and the second accepted. The refused "ab" is followed by no
    // entry for its newline or for "cd". The return key is offered as an insertion of "\n" first,
    // and only then does the field ask to detach.
    EXPECT_EQ(veto.log, (std::vector<std::string>{"attach", "attach", "insert ab", "insert xy",
                                                  "delete y", "insert \n", "detach"}));

    // This shows that the text is visible while drawing is allowed, so the empty frame that
    // follows is due to the delegate.
    EXPECT_FALSE(InkBox::of(frame(), {0, 0, 0, 255}).empty());
    veto.draw = true;
    EXPECT_TRUE(InkBox::of(frame(), {0, 0, 0, 255}).empty()) << "onDraw vetoes drawing";

    veto.detach = false;
    // The delegate is local to this test while the scene holds the field for longer, so input ends
    // here, before the delegate goes.
    EXPECT_TRUE(input->detachWithIME());
    EXPECT_FALSE(surface->isFirstResponder());
}

TEST_F(TextField, AMaskedFieldShowsOneStarPerByteAndCountsCharacters) {
    struct Case {
        bool password;
        const char* text;
        const char* shown;
        int characters;
    };
    // Stars follow bytes and the count follows characters: three characters of three bytes each
    // give nine stars and a count of 3. Empty and null text both bring back the placeholder,
    // unmasked even in password mode.
    const Case cases[] = {
        {true, kThreeHan, "*********", 3}, {true, "", "name", 0},  {true, nullptr, "name", 0},
        {false, kThreeHan, kThreeHan, 3},  {false, "", "name", 0},
    };
    for (const Case& c : cases) {
        auto* input = field<TextFieldTTFEx>("name");
        input->setPasswordMode(c.password);
        input->setString(c.text);
        // A std::string cannot be built from a null pointer, so the null case gets a label of its
        // own.
        const std::string what = c.text ? c.text : "(null)";
        EXPECT_STREQ(shown(input), c.shown) << what;
        EXPECT_STREQ(input->getString(), c.text ? c.text : "") << what;
        EXPECT_EQ(input->getCharCount(), c.characters) << what;
    }

    // Typed text reaches the mask through the field's own input path.
    auto* password = field<TextFieldTTFEx>();
    password->setPasswordMode(true);
    ASSERT_TRUE(password->attachWithIME());
    type(kEAcute);
    type("a");
    pumpEvents();
    // Two bytes for the accented letter and one for "a" make three stars for two characters. The
    // backspace then removes "a", one byte, and leaves two stars.
    EXPECT_STREQ(shown(password), "***");
    EXPECT_EQ(password->getCharCount(), 2);
    press(SDLK_BACKSPACE);
    pumpEvents();
    EXPECT_STREQ(shown(password), "**");
    EXPECT_STREQ(password->getString(), kEAcute);
    password->detachWithIME();
}

TEST_F(TextField, DestroyingTheAttachedFieldLeavesNoneAttached) {
    // The field is given neither to the scene nor to the pool, so the release below drops the
    // test's only reference and runs the destructor while the field is still attached.
    auto* input = new CCTextFieldTTF();
    ASSERT_TRUE(input->initWithString("", "Arial", 12));
    ASSERT_TRUE(input->attachWithIME());
    EXPECT_EQ(attached(), input);
    input->release();
    EXPECT_EQ(attached(), nullptr);
}

}  // namespace
