/*
 * Tests what the account menu opens, how its buttons and caption follow the player record, and how
 * a form moves inside its popup. The tables change the record or the lobby first, then open a new
 * menu, tap by coordinates and look the resulting popup up by name. One test instead dispatches a
 * server answer by hand while the menu is open. Rows share the player state and the UI root, so
 * each row that opens popups closes them before the next begins.
 */
#include "game/account/AccoutMenuLayer.h"

#include <gtest/gtest.h>

#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/account/BindAccountNode.h"
#include "game/account/ChangeNameLayer.h"
#include "game/account/ModifyPasswordNode.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetWriter.h"
#include "game/ui/CoverButton.h"
#include "game/ui/InputLayer.h"
#include "game/ui/createAccountNodes.h"
#include "game/ui/openPopup.h"
#include "tests/game/account/AccountScreenTest.h"
#include "tests/support/Traps.h"

namespace {

class AccountMenu : public AccountScreenTest {
protected:
    // A reference to the shared record, so writing through it is what the next opened menu sees.
    static PlayerRecord& record() { return PlayerState::instance()->record(); }
    // Null when no such popup is open as well as when the popup found has another type; the tests
    // use that to show that nothing opened.
    static InputLayer* inputLayer() {
        return dynamic_cast<InputLayer*>(findPopup("InputLayer", nullptr));
    }
    static ChangeNameLayer* nameDialog() {
        return dynamic_cast<ChangeNameLayer*>(findPopup("ChangeNameLayer", nullptr));
    }
    // Closes every popup of the UI root.
    void closeAll() {
        // The popups that open over the menu are closed before the menu itself. Names that are not
        // open are skipped, so this can follow any row.
        for (const char* name : {"InputLayer", "ChangeNameLayer", "AccoutMenuLayer"})
            if (auto* popup = dynamic_cast<PopLayer*>(findPopup(name, nullptr))) popup->close();
        frames->step();
    }
};

TEST_F(AccountMenu, TheBindButtonOpensTheFormOfTheAccountsState) {
    struct Case {
        int32_t bound;
        const char* caption;
        bool bindForm;
    };
    // State 1 is a bound account, whose button leads to the password form; state 0 leads to the
    // bind form.
    const Case cases[] = {{1, "account_binded", false}, {0, "account_bind", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Set before the menu opens, because the caption is checked on the newly opened menu.
        record().setI32At(PlayerRecord::kAccountState, c.bound);
        AccoutMenuLayer* menu = AccoutMenuLayer::open(nullptr);
        ASSERT_NE(menu, nullptr);
        frames->step();
        EXPECT_NE(std::string(menu->bindStateLabel()->getString()).find(c.caption),
                  std::string::npos)
            << menu->bindStateLabel()->getString();
        tap(kBindButton);
        InputLayer* input = inputLayer();
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->getZOrder(), 2);
        // Both casts are checked, so the content must be the expected form and must not be the
        // other one.
        EXPECT_EQ(dynamic_cast<BindAccountNode*>(input->content()) != nullptr, c.bindForm);
        EXPECT_EQ(dynamic_cast<ModifyPasswordNode*>(input->content()) != nullptr, !c.bindForm);
        EXPECT_EQ(menu->getParent(), getUIRoot()) << "the menu stays open underneath";
        closeAll();
    }
}

TEST_F(AccountMenu, TheRenameButtonFollowsTheLobbyAndTheOneRename) {
    struct Case {
        int16_t lobby;
        int32_t renamed;
        bool grey;
        const char* notice;  // none: no notice
        bool opens;
    };
    // The rename needs a lobby of level 4: level 3 is refused with a notice. At level 4 an unused
    // rename opens the dialog, and a used one leaves the button grey and silent.
    const Case cases[] = {
        {3, 0, true, "can_not_change_name", false},
        {4, 0, false, nullptr, true},
        {4, 1, true, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lobby << " " << c.renamed);
        setLobbyLevel(c.lobby);
        record().setI32At(PlayerRecord::kRenameUsed, c.renamed);
        // Notices pile up over the rows, and the silent rows need an empty list to prove that none
        // came.
        notices.clear();
        AccoutMenuLayer* menu = AccoutMenuLayer::open(nullptr);
        ASSERT_NE(menu, nullptr);
        frames->step();
        EXPECT_EQ(menu->changeButton()->getControl()->isGrayScale(), c.grey);
        // Grey does not mean deaf: in the first row the grey button still takes the tap and
        // answers with a notice.
        tap(kRenameButton);
        if (c.notice) {
            EXPECT_TRUE(lastNoticeIs(c.notice));
        } else {
            EXPECT_TRUE(notices.empty());
        }
        ChangeNameLayer* dialog = nameDialog();
        ASSERT_EQ(dialog != nullptr, c.opens);
        if (dialog) {
            EXPECT_EQ(dialog->mode(), ChangeNameLayer::kRenameMode);
            EXPECT_TRUE(dialog->closeButton()->isVisible());
            EXPECT_TRUE(dialog->isVisible());
        }
        EXPECT_EQ(inputLayer(), nullptr);
        closeAll();
    }
}

TEST_F(AccountMenu, ABindAnswerTurnsTheOpenMenusCaptionAtOnce) {
    AccoutMenuLayer* menu = AccoutMenuLayer::open(nullptr);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(std::string(menu->bindStateLabel()->getString()).find("account_bind"),
              std::string::npos);
    // A bind answer of 44 bytes whose result, at offset 40, is 1 for success.
    NetWriter bound("NET_SIS_bind_account", 44);
    bound.i32At(40, 1);
    // Handed straight to the dispatcher, and no frame is stepped before the caption is read again,
    // so the handler itself must change the label.
    ASSERT_TRUE(NetDispatcher::instance()->dispatch(bound.bytes().data(), bound.size(), 0));
    // A successful bind grants one of this item; it is taken back so that the shared item store is
    // left unchanged.
    ItemManager::instance()->removeItem(20402, 1);
    EXPECT_NE(std::string(menu->bindStateLabel()->getString()).find("account_binded"),
              std::string::npos);
}

TEST_F(AccountMenu, AnInputLayerCarriesOneFormAtATime) {
    InputLayer* input = openAccountForm(nullptr, AccountForm::Switch);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(input->content(), nullptr);
    // The popup already carries the switch form, so giving it a second one is a programming error
    // that traps instead of replacing the first.
    EXPECT_TRAPS(createAccountNodes(input, AccountForm::Bind));
}

// A form's box slides to the middle of the 50-point view, as far as the container allows.
TEST_F(AccountMenu, ABoxBeginningInputSlidesIntoViewWithinTheContent) {
    struct Case {
        float containerHeight;
        float frameY;  // the 10-point frame's bottom in the container
        float settled;
    };
    // The offset is 25 minus the frame's centre, held between 50 minus the container height and 0.
    // For a frame at 10 that is 25 - 15 = 10, held to 0; at 120 it is 25 - 125 = -100; at 185 it
    // would be -165, but 50 - 200 = -150 is the limit.
    const Case cases[] = {
        {50, 38, 0},       // the container is not taller than the view
        {200, 10, 0},      // the box lies below the middle
        {200, 120, -100},  // its centre (125) comes to the middle (25)
        {200, 185, -150},  // capped at content minus view height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameY);
        InputLayer* input = openAccountForm(nullptr, AccountForm::Switch);
        ASSERT_NE(input, nullptr);
        auto* form = dynamic_cast<AttachNode*>(input->content());
        ASSERT_NE(form, nullptr);
        CCNode* container = input->scrollView()->getContainer();
        // Resized after opening, so the row's height and not the form's own decides how far the
        // container may slide.
        container->setContentSize(CCSize(96, c.containerHeight));
        CCNode* frame = CCNode::create();
        frame->setContentSize(CCSize(40, 10));
        frame->setPosition(CCPoint(5, c.frameY));
        // The frame joins the form before attachTo, since without a parent it has no place in the
        // container.
        form->addChild(frame);
        form->attachTo(frame);
        // After 25 frames the slide must still be under way, strictly between the start and the
        // goal; 26 more must bring it to rest. A jump straight to the goal would fail here.
        frames->step(25);
        if (c.settled != 0) {
            EXPECT_LT(container->getPositionY(), 0);
            EXPECT_GT(container->getPositionY(), c.settled);
        }
        frames->step(26);
        EXPECT_NEAR(container->getPositionY(), c.settled, 1e-3);
        EXPECT_FLOAT_EQ(container->getPositionX(), 0);
        closeAll();
    }
}

}  // namespace
