/*
 * Tests the name dialog in its two modes, first naming and the single later rename, from the
 * proposed text to the stored name. A name is checked locally, then sent, and the dialog stays in
 * flight until a matching answer or the time-out; success closes it and writes the record, while a
 * refusal leaves it open for another try. Several tests tap without running a frame, in order to
 * see the state between sending and answering. The last one covers how the panel gives way to the
 * keyboard.
 */
#include "game/account/ChangeNameLayer.h"

#include <gtest/gtest.h>

#include "engine/CCIMEDelegate.h"
#include "engine/CCIMEDispatcher.h"
#include "game/account/openChangeNameLayer.h"
#include "game/data/PlayerState.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/ui/CoverButton.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/openPopup.h"
#include "tests/game/account/AccountScreenTest.h"
#include "tests/support/WaitUntil.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace {

// One character of three bytes that counts as two units, so six of them fill the 12-unit limit
// with 18 bytes.
const std::string kHan = "\xE4\xB8\xAD";  // 中

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

class NameDialog : public AccountScreenTest {
protected:
    void TearDown() override {
        // The platform object is shared, and a nickname left in it would be proposed by dialogs in
        // later tests.
        AccountPlatform::instance()->setNickname("");
        AccountScreenTest::TearDown();
    }
    // Runs one frame after opening. The result may be null, which callers check before use.
    ChangeNameLayer* open(int mode) {
        ChangeNameLayer* dialog = openChangeNameLayer(getUIRoot(), mode);
        frames->step();
        return dialog;
    }
    static bool dialogOpen() { return findPopup("ChangeNameLayer", nullptr) != nullptr; }
    void enter(ChangeNameLayer* dialog, const std::string& name) {
        // The dialog may open with a proposed name, and typing appends, so the box is cleared
        // first.
        dialog->nameBox()->setText("");
        type(dialog->nameBox(), name);
    }
};

TEST(ProposedName, KeepsWholeCharactersWithinTwelveUnits) {
    EXPECT_EQ(proposedName("abcdefgh", 12), "abcdefgh");
    // Seven characters make 14 units; the cut falls after the sixth, at 12, and never inside a
    // character's bytes. In the next row eleven letters and "_" make 11 + 2 = 13, so "_" is
    // dropped.
    EXPECT_EQ(proposedName(repeat(kHan, 7), 12), repeat(kHan, 6));
    EXPECT_EQ(proposedName("abcdefghijk_", 12), "abcdefghijk") << "\"_\" counts 2 here";
    EXPECT_EQ(proposedName("", 12), "");
}

TEST_F(NameDialog, ProposesThePlatformNicknameAndBeginsInput) {
    // Set before the dialog opens, since the proposal is already in the box when it appears.
    AccountPlatform::instance()->setNickname(repeat(kHan, 7));
    ChangeNameLayer* dialog = open(ChangeNameLayer::kFirstNamingMode);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->nameBox()->realText(), repeat(kHan, 6));
    EXPECT_TRUE(dialog->nameBox()->isEditing());
    EXPECT_FALSE(dialog->closeButton()->isVisible()) << "the first naming cannot be left";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->getOpacity(), PopLayer::kDefaultDim);
    touches->tap(0, CCPoint(90, 60));  // outside the panel
    frames->step();
    EXPECT_TRUE(dialogOpen());
}

TEST_F(NameDialog, RefusesForbiddenCharactersBeforeSending) {
    ChangeNameLayer* dialog = open(ChangeNameLayer::kRenameMode);
    ASSERT_NE(dialog, nullptr);
    // A space, "_", "-" and an empty name all get the same notice, and none of them puts a request
    // in flight.
    for (const char* name : {"a b", "a_b", "a-b", ""}) {
        SCOPED_TRACE(name);
        notices.clear();
        enter(dialog, name);
        tap(kNameOk);
        EXPECT_TRUE(lastNoticeIs("change_name_error"));
        EXPECT_FALSE(dialog->requestInFlight());
    }
    // setText gets past the typing limit, so the dialog's own length check has to catch 13 units
    // against 12, with a different notice.
    dialog->nameBox()->setText(repeat("a", 13));  // wider than the box lets one type
    tap(kNameOk);
    EXPECT_TRUE(lastNoticeIs("input_reach_max"));
    EXPECT_FALSE(dialog->requestInFlight());
    EXPECT_TRUE(world.server().requestsNamed("NET_SIC_change_name_only_one").empty());
}

TEST_F(NameDialog, ARenameWaitsForItsAnswerAndMayBeTriedAgain) {
    ChangeNameLayer* dialog = open(ChangeNameLayer::kRenameMode);
    ASSERT_NE(dialog, nullptr);
    // The pointer is polled over many frames, in which the dialog may close and drop its node; the
    // extra reference keeps it valid until the release at the end.
    dialog->retain();
    LoopbackAccountAnswers refused;
    refused.rename = 7;
    world.setAccountAnswers(refused);
    enter(dialog, repeat(kHan, 6));
    // Tapped without a frame, so the in-flight state can be seen before an answer is handled.
    touches->tap(0, kNameOk);
    EXPECT_TRUE(dialog->requestInFlight());
    touches->tap(0, kNameOk);  // in flight: ignored
    ASSERT_TRUE(frames->stepUntil([&] { return !dialog->requestInFlight(); }));
    EXPECT_TRUE(lastNoticeIs("change_name_error"));
    EXPECT_TRUE(dialogOpen());
    auto requests = world.server().requestsNamed("NET_SIC_change_name_only_one");
    ASSERT_EQ(requests.size(), 1u);
    // Eight bytes come before a 32-byte name field. The name takes 18 of them, and the last byte,
    // at 39, must be zero so that the text stays terminated.
    ASSERT_EQ(requests[0].size(), 40u);
    std::string sent;
    NetReader(requests[0].data(), requests[0].size()).textAt(8, 32, sent);
    EXPECT_EQ(sent, repeat(kHan, 6));
    EXPECT_EQ(requests[0][39], 0);

    // Default answers accept the rename, so the same dialog can now succeed where it was refused.
    world.setAccountAnswers(LoopbackAccountAnswers());
    enter(dialog, "rider2");
    touches->tap(0, kNameOk);
    // An answer to another request leaves this one waiting.
    NetWriter other("NET_SIS_change_name", 12);
    NetDispatcher::instance()->dispatch(other.bytes().data(), other.size(), 0);
    // The box now reads "rider2x", but the record must get "rider2": the dialog keeps the name it
    // sent and does not read the box again when the answer comes.
    type(dialog->nameBox(), "x");  // edited while the request flies
    ASSERT_TRUE(frames->stepUntil([&] { return !dialogOpen(); }));
    EXPECT_EQ(PlayerState::instance()->record().name(), "rider2") << "the name that was sent";
    EXPECT_EQ(PlayerState::instance()->record().i32At(PlayerRecord::kRenameUsed), 1);
    // One request for the refused try and one for the accepted one; the second tap during the
    // first flight added none.
    EXPECT_EQ(world.server().requestsNamed("NET_SIC_change_name_only_one").size(), 2u);
    dialog->release();
}

// A name the server leaves unanswered is refused at the time-out; the dialog stays and sends
// the next try.
TEST_F(NameDialog, ANameLeftUnansweredIsRefusedAtTheTimeOut) {
    // This server records requests without answering them. The session to the usual world is
    // closed first, so that the new connection takes its place.
    LoopbackGameServer silent;
    SimpleNetSession::instance()->close();
    ASSERT_NO_FATAL_FAILURE(connectGameSession(silent.port()));
    ChangeNameLayer* dialog = open(ChangeNameLayer::kRenameMode);
    ASSERT_NE(dialog, nullptr);
    enter(dialog, "rider2");
    touches->tap(0, kNameOk);
    ASSERT_TRUE(dialog->requestInFlight());
    // Stepping the full time-out is enough for the watch to give up: the flight ends with the same
    // notice as a refusal.
    frames->stepBy(AnswerWatch::kTimeoutSeconds);
    EXPECT_FALSE(dialog->requestInFlight());
    EXPECT_TRUE(lastNoticeIs("change_name_error"));
    EXPECT_TRUE(dialogOpen());
    touches->tap(0, kNameOk);
    // Two requests prove that the time-out really freed the dialog to send again. Only the
    // server's reading is awaited here, not an answer.
    EXPECT_TRUE(waitUntil(
        [&] { return silent.requestsNamed("NET_SIC_change_name_only_one").size() == 2; }));
}

TEST_F(NameDialog, TheFirstNamingSendsItsOwnMessage) {
    ChangeNameLayer* dialog = open(ChangeNameLayer::kFirstNamingMode);
    ASSERT_NE(dialog, nullptr);
    enter(dialog, "rider");
    // Return comes as an insertion of its own, after the name has been typed and input has ended.
    type(dialog->nameBox(), "\n");  // Return is OK
    ASSERT_TRUE(frames->stepUntil([&] { return !dialogOpen(); }));
    EXPECT_EQ(PlayerState::instance()->record().name(), "rider");
    EXPECT_EQ(world.server().requestsNamed("NET_SIC_change_name").size(), 1u);
    EXPECT_TRUE(world.server().requestsNamed("NET_SIC_change_name_only_one").empty());
    // The first naming uses a separate message and leaves the rename flag at 0, so the player
    // still has the one rename.
    EXPECT_EQ(PlayerState::instance()->record().i32At(PlayerRecord::kRenameUsed), 0);
}

TEST_F(NameDialog, AUsedRenameClosesWithoutSending) {
    // Set before the dialog opens. The OK button then just closes it, even though the name is
    // valid.
    PlayerState::instance()->record().setI32At(PlayerRecord::kRenameUsed, 1);
    ChangeNameLayer* dialog = open(ChangeNameLayer::kRenameMode);
    ASSERT_NE(dialog, nullptr);
    enter(dialog, "rider");
    tap(kNameOk);
    EXPECT_FALSE(dialogOpen());
    // A few more frames give a request sent by mistake the chance to reach the server before the
    // list is checked.
    frames->step(5);
    EXPECT_TRUE(world.server().requestsNamed("NET_SIC_change_name_only_one").empty());
}

TEST_F(NameDialog, AKeyboardClearOfTheBoxLeavesThePanel) {
    ChangeNameLayer* dialog = open(ChangeNameLayer::kRenameMode);
    ASSERT_NE(dialog, nullptr);
    // The rest position, against which the first show, the rise and the return are measured.
    const CCPoint saved = dialog->pad()->getPosition();
    CCIMEKeyboardNotificationInfo info;
    info.duration = 0.1f;
    info.end = CCRect(0, 0, 96, 30);  // below the box's frame at 40 to 50
    CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
    // Fifteen frames let a move of 0.1 seconds finish, so the position read next is final.
    frames->step(15);
    EXPECT_TRUE(dialog->pad()->getPosition().equals(saved));
    // The keyboard's top at 45 passes the frame's bottom at 40, and the pad rises by the
    // difference, 45 - 40 = 5, and no further.
    info.end = CCRect(0, 0, 96, 45);  // over its lower half: the pad rises by 5
    CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
    frames->step(15);
    EXPECT_FLOAT_EQ(dialog->pad()->getPositionY(), saved.y + 5);
    CCIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillHide(info);
    frames->step(15);
    EXPECT_TRUE(dialog->pad()->getPosition().equals(saved));
}

}  // namespace
