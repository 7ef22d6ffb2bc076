/*
 * Checks the text rules for account input in two stages. Plain tables first call the free
 * predicates for mobile numbers and character classes. Two fixture tests then use real boxes, from
 * the relocate scene and from the platform popup opened over it. Text reaches a box as it would
 * from a keyboard: the box begins input, the IME dispatcher inserts the pieces, and the box ends
 * input. NoticeLog listens on the shared event bus meanwhile, so a rejected or overflowing
 * insertion can be told from a silent one.
 */
#include "game/foundation/AccountInput.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCIMEDispatcher.h"
#include "engine/core/CCArray.h"
#include "game/account/PopLoginLayer.h"
#include "game/account/RelocateLayer.h"
#include "game/account/RelocateScene.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/openPopup.h"
#include "tests/game/account/LoginLayouts.h"
#include "tests/game/ui/UITest.h"

namespace {

using namespace login_layouts;

// The rows sit one step off the valid number: the right length with a leading 2, ten bytes, twelve
// bytes, and nothing at all.
TEST(AccountInput, MobileNumbersAreElevenBytesFromAOne) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"13800138000", true}, {"23800138000", false},
        {"1380013800", false}, {"138001380001", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isMobileNumber(c.text), c.valid) << c.text;
}

// An empty text passes all three predicates, because no byte breaks the rule, so a caller that
// needs a value must test for emptiness itself. The row with "-", ".", "@" and "_" separates the
// account set from plain letters and digits.
TEST(AccountInput, CharacterClassesHoldForEveryByteAndNoneBeyondAscii) {
    struct Case {
        const char* text;
        bool alnum, account, digits;
    };
    const Case cases[] = {
        {"", true, true, true},
        {"Abc123", true, true, false},
        {"a-b.c@d_e", false, true, false},
        {"0123", true, true, true},
        {"a b", false, false, false},
        {"\xC3\xA9", false, false, false},  // é
        {"a+b", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isAlnumText(c.text), c.alnum) << c.text;
        EXPECT_EQ(isAccountChar(c.text), c.account) << c.text;
        EXPECT_EQ(isDigitText(c.text), c.digits) << c.text;
    }
}

// The centre notices posted while it lives, as their texts.
class NoticeLog {
public:
    // The bus is given a pointer to this object, so the destructor has to unsubscribe with the
    // same id, target and method before the object goes.
    NoticeLog() { GameEventBus::instance()->subscribe(NoticeTextEvent::kId, this, &NoticeLog::on); }
    ~NoticeLog() {
        GameEventBus::instance()->unsubscribe(NoticeTextEvent::kId, this, &NoticeLog::on);
    }
    // The downcast is unchecked; it holds because the handler is subscribed under
    // NoticeTextEvent::kId alone.
    void on(const GameEvent& event) {
        texts.push_back(static_cast<const NoticeTextEvent&>(event).key);
    }
    std::vector<std::string> texts;
};

// The boxes of the account login (20 units, letters and digits) and of the own platform's
// popup (a 32-unit account name), fed through the IME dispatcher.
class InputRules : public UITest {
protected:
    // The layouts have to be on disk before the scene and the popup are created from them. The
    // popup opens over the same scene, so the boxes of both screens exist at once and one table
    // can cover them.
    void SetUp() override {
        UITest::SetUp();
        writeLayout(RelocateLayer::kLayout, kRelocateLayout);
        writeLayout(PopLoginLayer::kLayout, kPopLoginLayout);
        RelocateScene* relocate = RelocateScene::create();
        ASSERT_NE(relocate, nullptr);
        director->replaceScene(relocate);
        frames->step();
        // The relocate layer is expected as the scene's first child. A different type there gives
        // null and stops the test at the next assertion.
        relocateLayer = dynamic_cast<RelocateLayer*>(
            static_cast<CCNode*>(relocate->getChildren()->objectAtIndex(0)));
        ASSERT_NE(relocateLayer, nullptr);
        popup = dynamic_cast<PopLoginLayer*>(openPopup(PopLoginLayer::kLayout, "PopLoginLayer",
                                                       PopLoginLayerLoader::loader(), nullptr,
                                                       relocate, 1, 0, 1, 2, 0));
        ASSERT_NE(popup, nullptr);
    }
    void TearDown() override {
        // An empty scene takes the place of the tested one, and two frames run, before the base
        // fixture is torn down.
        director->replaceScene(CCScene::create());
        frames->step(2);
        UITest::TearDown();
    }

    RelocateLayer* relocateLayer = nullptr;
    PopLoginLayer* popup = nullptr;
};

TEST_F(InputRules, WidthFilterAndOverflowTable) {
    enum Box { kRelocateName, kRelocatePassword, kAccountName };
    struct Case {
        Box box;
        std::vector<std::string> typed;  // one insertion each
        std::string text;
        int units;
        bool overflowNotice;
    };
    // Twenty-one insertions of one letter: the first twenty fill the 20-unit box, and the last is
    // dropped with the notice.
    std::vector<std::string> twentyOne(21, "a");
    const Case cases[] = {
        {kRelocateName, twentyOne, std::string(20, 'a'), 20, true},
        {kAccountName, {"a-b"}, "a-b", 4, false},
        {kAccountName, {"\xC3\xA9"}, "", 0, false},  // é: nothing, silently
        {kRelocateName, {"a", "\xC3\xA9", "b"}, "ab", 2, false},
        {kRelocatePassword, {"a-b"}, "", 0, false},  // letters and digits only
        {kAccountName, {"me@x.io", "_1"}, "me@x.io_1", 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CursorTextBox* box = c.box == kRelocateName       ? relocateLayer->nameBox()
                             : c.box == kRelocatePassword ? relocateLayer->passwordBox()
                                                          : popup->nameBox();
        box->beginInput();
        // Input must have begun, or the deletions would not reach this box and the loop would not
        // end. Earlier rows leave text in the same box, so it is emptied first.
        while (!box->realText().empty())
            CCIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
        // Created after the box is emptied and anew for each row, so it holds just the notices of
        // this row's typing.
        NoticeLog notices;
        for (const std::string& piece : c.typed)
            CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(piece.data(),
                                                                    static_cast<int>(piece.size()));
        box->endInput();
        EXPECT_EQ(box->realText(), c.text);
        EXPECT_EQ(textUnits(box->realText()), c.units);
        // Fatal on a mismatch, because the next check reads the first notice.
        ASSERT_EQ(notices.texts.size(), c.overflowNotice ? 1u : 0u);
        if (c.overflowNotice)
            EXPECT_NE(notices.texts[0].find("input_reach_max"), std::string::npos);
    }
}

// A field's box lies in the middle of its field, where the field's scroll view shows it, with
// its placeholder while it is empty: a new scroll view's container is as large as the window,
// and a box centred there would be clipped away.
TEST_F(InputRules, EachBoxShowsInTheMiddleOfItsField) {
    frames->step();  // the boxes place themselves when drawn
    for (CursorTextBox* box : {relocateLayer->nameBox(), relocateLayer->passwordBox(),
                               popup->nameBox(), popup->passwordBox()}) {
        CCNode* field = box->getParent()->getParent()->getParent();  // container, view, field
        const CCSize& fieldSize = field->getContentSize();
        // Box and field have different parents, so both centres are converted to world space
        // before they are compared.
        const CCPoint middle =
            field->convertToWorldSpace(CCPoint(fieldSize.width / 2, fieldSize.height / 2));
        const CCSize& boxSize = box->getContentSize();
        const CCPoint centre =
            box->convertToWorldSpace(CCPoint(boxSize.width / 2, boxSize.height / 2));
        EXPECT_NEAR(centre.x, middle.x, 0.5f);
        EXPECT_NEAR(centre.y, middle.y, 0.5f);
    }
}

}  // namespace
