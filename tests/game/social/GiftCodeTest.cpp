/*
 * Tests a gift code on its whole way: typed into the code popup, sent to the server, answered, and
 * turned into items. An accepting answer closes the code popup and opens the gift popup, whose OK
 * puts the rewards into the bag; a refusal leaves the code popup open but spent. Most tests make
 * the answer by hand, and it counts only after the popup has sent a code, so they go through
 * sendCode() first. The last fixture gives the server a code of its own and lets it answer.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "engine/CCIMEDelegate.h"
#include "engine/CCIMEDispatcher.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/social/GetGiftBagLayer.h"
#include "game/social/GiftBagLayer.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/openPopup.h"
#include "game/ui/openPopupAs.h"
#include "tests/game/social/RewardLayouts.h"
#include "tests/game/social/RewardScreenTest.h"

namespace {

namespace rl = reward_layouts;

// One character in three bytes of UTF-8, neither an ASCII letter nor a digit.
const std::string kGiftCodeHan = "\xE4\xB8\xAD";  // 中

class GiftCode : public RewardScreenTest {
protected:
    // The default player serves the tests of this fixture; a derived one passes up a player file
    // of its own.
    explicit GiftCode(const LoopbackPlayerFile& player = LoopbackPlayerFile())
        : RewardScreenTest(player) {}

    GetGiftBagLayer* open() {
        GetGiftBagLayer* popup = openPopupAs<GetGiftBagLayer, GetGiftBagLayerLoader>(
            "layout/interface/gift_01.ccbi", "GetGiftBagLayer", root, 2);
        frames->step();
        return popup;
    }
    static GetGiftBagLayer* codePopup() {
        return dynamic_cast<GetGiftBagLayer*>(findPopup("GetGiftBagLayer", nullptr));
    }
    static GiftBagLayer* giftPopup() {
        return dynamic_cast<GiftBagLayer*>(findPopup("GiftBagLayer", nullptr));
    }
    // The reply is 24 bytes: the result at 8 and the three keys at 12, 16 and 20. Keys not given
    // are sent as 0, which stands for no reward.
    void answer(int32_t result, std::array<uint32_t, 3> keys = {}) {
        NetWriter reply("NET_SIS_get_serial_reward", 24);
        reply.i32At(8, result);
        for (size_t i = 0; i < keys.size(); ++i) reply.u32At(12 + 4 * i, keys[i]);
        deliver(reply.bytes(), "NET_SIS_get_serial_reward");
    }
    // A code typed and sent; the server has it.
    GetGiftBagLayer* sendCode() {
        GetGiftBagLayer* popup = open();
        if (!popup) return nullptr;
        // The server's list of requests grows through a test that sends several codes, so the wait
        // below is for one more than before.
        const size_t before = world.server().requestsNamed("NET_SIC_get_serial_reward").size();
        type("AB12cd34");
        tap(rl::kGiftOk);
        // Null when the request does not arrive, so callers assert on the result before they
        // answer.
        if (!waitForRequests("NET_SIC_get_serial_reward", before + 1)) return nullptr;
        return popup;
    }
    // False also when the cache has no frame of that name, so a picture that was never loaded
    // fails the check.
    static bool frameShown(CCSprite* sprite, const char* name) {
        CCSpriteFrame* frame =
            CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
        return frame && sprite->isFrameDisplayed(frame);
    }
};

// A text with one refused character is refused whole: "a-b" leaves the box empty, not "ab".
TEST_F(GiftCode, OnlyLettersAndDigitsAreTypedUpToEight) {
    GetGiftBagLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->codeBox()->isEditing()) << "the keyboard opens with the popup";
    for (const std::string& refused :
         {std::string(" "), std::string("-"), kGiftCodeHan, std::string("a-b")}) {
        type(refused);
        EXPECT_EQ(popup->codeBox()->realText(), "") << refused;
    }
    type("AB12cd34");
    type("9");
    EXPECT_EQ(popup->codeBox()->realText(), "AB12cd34");
    // Exactly one notice, from the ninth character; the refused characters before it gave none.
    EXPECT_EQ(notices, std::vector<std::string>{"input_reach_max"});
}

TEST_F(GiftCode, AnEmptyCodeIsRefusedAndNotSent) {
    GetGiftBagLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    tap(rl::kGiftOk);
    EXPECT_EQ(notices, std::vector<std::string>{"input_num_error"});
    EXPECT_FALSE(popup->codeSent());
    // A few frames give a request sent by mistake the time to reach the server before its list is
    // checked.
    frames->step(5);
    EXPECT_TRUE(world.server().requestsNamed("NET_SIC_get_serial_reward").empty());
}

// Eight characters travel in a 40-byte request whose last byte is zero; while the code is on
// its way neither OK nor Return sends another.
TEST_F(GiftCode, ACodeIsSentOnceInItsFixedField) {
    GetGiftBagLayer* popup = sendCode();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->codeSent());
    tap(rl::kGiftOk);
    // The box takes the keyboard again, so that the Return typed next goes to it.
    popup->codeBox()->beginInput();
    type("\n");
    frames->step(5);
    const std::vector<Bytes> sent = world.server().requestsNamed("NET_SIC_get_serial_reward");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 40u);
    // The code's field runs from byte 8 to the end, 32 bytes; eight characters fill 8 to 15 and
    // leave 24 zeros.
    EXPECT_EQ(std::string(sent[0].begin() + 8, sent[0].begin() + 16), "AB12cd34");
    for (size_t i = 16; i < 40; ++i) EXPECT_EQ(sent[0][i], 0) << "byte " << i;
}

// Result -1 gives the same notice as an empty code, 2 another, and 7 none at all. Whatever the
// result, the popup stays open and sends nothing more; it has to be closed and opened again for
// another code, as each round does.
TEST_F(GiftCode, ARefusedCodeIsToldAndThePopupTakesNoOther) {
    struct Case {
        int32_t result;
        std::vector<std::string> notices;
    };
    const Case cases[] = {
        {-1, {"input_num_error"}},
        {2, {"input_error_get_gift_bag"}},
        {7, {}},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        notices.clear();
        GetGiftBagLayer* popup = sendCode();
        ASSERT_NE(popup, nullptr);
        // One request a round, so the server's list must hold 1, 2 and then 3, also after the
        // second OK.
        ++sent;
        answer(c.result);
        EXPECT_EQ(notices, c.notices) << c.result;
        EXPECT_EQ(codePopup(), popup);
        tap(rl::kGiftOk);
        frames->step(5);
        EXPECT_EQ(notices, c.notices) << "OK again posts nothing";
        EXPECT_EQ(world.server().requestsNamed("NET_SIC_get_serial_reward").size(), sent)
            << "nor sends";
        tap(rl::kGiftClose);
        EXPECT_EQ(codePopup(), nullptr);
    }
}

// The sample server keeps no code for this player and answers none: at the time-out the player
// is told as of a refused code, the session stays, and the popup takes no other code.
TEST_F(GiftCode, ACodeLeftUnansweredIsToldAsRefused) {
    GetGiftBagLayer* popup = sendCode();
    ASSERT_NE(popup, nullptr);
    // One second short of the time-out nothing is told yet; the last second brings the notice.
    frames->stepBy(AnswerWatch::kTimeoutSeconds - 1);
    EXPECT_TRUE(notices.empty());
    frames->stepBy(1);
    EXPECT_EQ(notices, std::vector<std::string>{"input_error_get_gift_bag"});
    EXPECT_TRUE(SimpleNetSession::instance()->client().isConnected());
    EXPECT_TRUE(PlayerState::instance()->resyncPending()) << "the account is the server's again";
    tap(rl::kGiftOk);
    frames->step(5);
    EXPECT_EQ(world.server().requestsNamed("NET_SIC_get_serial_reward").size(), 1u);
    EXPECT_EQ(codePopup(), popup);
}

// The popup is open but has sent no code, so an acceptance with key 11 opens no gift and a refusal
// gives no notice.
TEST_F(GiftCode, AnAnswerToNoCodeOfThisPopupIsIgnored) {
    ASSERT_NE(open(), nullptr);
    answer(0, {11, 0, 0});
    answer(-1);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(giftPopup(), nullptr);
    EXPECT_NE(codePopup(), nullptr);
}

// Keys {0, 11, 12} fill slots 2 and 3; the gift's OK puts their items into the bag.
TEST_F(GiftCode, AnAcceptedCodeOpensTheGiftWhoseOkFillsTheBag) {
    // The picture has to exist before the answer opens the gift, as the soul's overlay is checked
    // against it below.
    writeImage("layout/layoutpic/c_lh_zizhao.png", 4, 4, kRed);
    ASSERT_NE(sendCode(), nullptr);
    answer(0, {0, 11, 12});
    EXPECT_EQ(codePopup(), nullptr);
    GiftBagLayer* gift = giftPopup();
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->isVisible());
    // A key keeps its place: the leading 0 leaves the first slot hidden and does not move the
    // others up.
    EXPECT_FALSE(gift->slot(0).item->isVisible());
    for (size_t s : {1u, 2u}) {
        EXPECT_TRUE(gift->slot(s).item->isVisible()) << s;
        EXPECT_TRUE(gift->slot(s).frame->isVisible()) << s;
        EXPECT_TRUE(gift->slot(s).icon->isVisible()) << s;
    }
    EXPECT_TRUE(frameShown(gift->slot(1).icon, "gem.png"));
    EXPECT_FALSE(gift->slot(1).overlay->isVisible()) << "an ordinary item";
    EXPECT_TRUE(gift->slot(2).overlay->isVisible()) << "a soul";
    EXPECT_TRUE(frameShown(gift->slot(2).overlay, "layout/layoutpic/c_lh_zizhao.png"));
    EXPECT_STREQ(gift->slot(1).count->getString(), "X2");
    EXPECT_STREQ(gift->slot(2).count->getString(), "X1");

    touches->tap(0, login_layouts::kOutside);
    frames->step();
    EXPECT_EQ(giftPopup(), gift) << "a tap outside closes nothing";
    tap(rl::kGiftOk);
    EXPECT_EQ(giftPopup(), nullptr);
    // Key 11 stands for two of item 5001 and key 12 for one of 5002, the same counts as the slots
    // showed. They are checked only after OK, which is what gives them.
    EXPECT_EQ(bag->findItem(5001)->count, 2);
    EXPECT_EQ(bag->findItem(5002)->count, 1);
}

// Meat shows its small icon and amount; a key without a row, or of an item without one, keeps
// its slot hidden and gives nothing.
TEST_F(GiftCode, ResourcesShowTheirIconAndUnknownRewardsNothing) {
    writeImage("layout/layoutpic/c_roupai.png", 4, 4, kRed);
    GiftBagLayer* gift = openPopupAs<GiftBagLayer, GiftBagLayerLoader>(GiftBagLayer::kLayout,
                                                                       "GiftBagLayer", root, 2);
    ASSERT_NE(gift, nullptr);
    testing::internal::CaptureStdout();
    // Key 13 is 500 meat, 14 has a reward row but names item 9999, which has none, and 99 has no
    // reward row. The log tells the last two apart.
    gift->showRewards({13, 14, 99});
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("item 9999, which has no row"), std::string::npos);
    EXPECT_NE(log.find("reward 99 has no row"), std::string::npos);
    EXPECT_TRUE(gift->slot(0).item->isVisible());
    EXPECT_TRUE(frameShown(gift->slot(0).icon, "layout/layoutpic/c_roupai.png"));
    EXPECT_STREQ(gift->slot(0).count->getString(), "X500");
    EXPECT_FALSE(gift->slot(1).item->isVisible());
    EXPECT_FALSE(gift->slot(2).item->isVisible());
    // Keys that cannot be given are kept as 0, so OK passes over them.
    EXPECT_EQ(gift->keptKeys(), (std::array<uint32_t, 3>{13, 0, 0}));
    gift->onClickedOK(nullptr, 0);
    EXPECT_EQ(bag->findItem(9999), nullptr);
}

// The keyboard raises the pad until the box's frame meets its top, and lowers it again; a tap
// outside does not close the popup.
TEST_F(GiftCode, TheKeyboardRaisesThePadAboveIt) {
    GetGiftBagLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    const CCPoint saved = popup->pad()->getPosition();
    CCIMEKeyboardNotificationInfo info;
    info.duration = 0.1f;
    info.end = CCRect(0, 0, 96, 30);  // below the box's frame at 40 to 50
    CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
    // Enough frames for the 0.1-second move to end, so the pad is read at rest and not on its way.
    frames->step(15);
    EXPECT_TRUE(popup->pad()->getPosition().equals(saved));
    // The keyboard's top at 45 less the box's lower edge at 40 gives the rise of 5. With the top
    // at 30 there was nothing to clear and the pad stayed.
    info.end = CCRect(0, 0, 96, 45);  // over its lower half: the pad rises by 5
    CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
    frames->step(15);
    EXPECT_FLOAT_EQ(popup->pad()->getPositionY(), saved.y + 5);
    CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillHide(info);
    frames->step(15);
    // Hiding brings the pad back to where it stood before the keyboard came, not merely down by
    // some amount.
    EXPECT_TRUE(popup->pad()->getPosition().equals(saved));

    touches->tap(0, login_layouts::kOutside);
    frames->step();
    EXPECT_EQ(codePopup(), popup);
}

}  // namespace

namespace {

// The server's player has the one code "SAMPLE88", which gives the rewards 11 and 13.
LoopbackPlayerFile giftPlayer() {
    LoopbackPlayerFile player;
    player.giftCode = "SAMPLE88";
    // The first and third keys are set and the second is left alone, which puts a gap between the
    // two rewards.
    player.giftKeys[0] = 11;
    player.giftKeys[2] = 13;
    return player;
}

// The same popups against a server that knows a code, so the answers here come from the server and
// not from answer().
class GiftCodeRedeemed : public GiftCode {
protected:
    GiftCodeRedeemed() : GiftCode(giftPlayer()) {}
};

TEST_F(GiftCodeRedeemed, TheServersCodeIsRedeemedOnceAndItsItemsGoToTheBag) {
    ASSERT_NE(open(), nullptr);
    type("SAMPLE88");
    tap(rl::kGiftOk);
    ASSERT_TRUE(frames->stepUntil([&] { return giftPopup() != nullptr; }));
    EXPECT_EQ(codePopup(), nullptr);
    // The gap between the player's two keys is closed by now: 13, third in the player file, is
    // second here.
    EXPECT_EQ(giftPopup()->keptKeys(), (std::array<uint32_t, 3>{11, 13, 0}));
    tap(rl::kGiftOk);
    EXPECT_EQ(bag->findItem(5001)->count, 2);

    // The same code a second time: the server has already given it out, so the player gets the
    // notice of result 2 and no gift.
    ASSERT_NE(open(), nullptr);
    type("SAMPLE88");
    tap(rl::kGiftOk);
    // This wait relies on the first redemption having posted no notice; one left over would end it
    // at once.
    ASSERT_TRUE(frames->stepUntil([&] { return !notices.empty(); }));
    EXPECT_EQ(notices, std::vector<std::string>{"input_error_get_gift_bag"});
    EXPECT_EQ(giftPopup(), nullptr);
}

}  // namespace
