#include "game/data/AwaitedAnswers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/PlayerState.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "tests/game/data/VillageTest.h"

namespace {

constexpr char kRequest[] = "NET_SIC_door_test";
constexpr char kAnswer[] = "NET_SIS_door_test";
constexpr uint32_t kAnswerBytes = 12;

// The door of the requests the player waits on, over a connected loopback server that answers
// only what the test sends: which waits end, how the player is told, and what each ended wait
// posts for the screen that shows it.
class AwaitedAnswersTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        connect();
        GameEventBus::instance()->subscribe(AnswerLostEvent::kId, this,
                                            &AwaitedAnswersTest::onLost);
        NetDispatcher::instance()->subscribe(kAnswer, this, &AwaitedAnswersTest::onAnswer,
                                             NetMsgSize::exactly(kAnswerBytes));
    }
    void TearDown() override {
        NetDispatcher::instance()->unsubscribe(kAnswer, this, &AwaitedAnswersTest::onAnswer);
        GameEventBus::instance()->unsubscribe(AnswerLostEvent::kId, this,
                                              &AwaitedAnswersTest::onLost);
        VillageTest::TearDown();
    }
    // The answer's owner: its byte 8 must be 0, as its layout says, and its byte 9 names what
    // the answer is for, which must be what was asked (0) for the owner to apply it.
    void onAnswer(const NetMsg& msg, int) {
        ++applied;
        uint8_t flag = 0, subject = 0;
        NetReader(msg).u8At(8, flag);
        NetReader(msg).u8At(9, subject);
        if (flag != 0 || subject != 0) msg.refuse();
    }
    void onLost(const GameEvent& event) {
        lost.push_back(static_cast<const AnswerLostEvent&>(event).answer);
    }

    bool ask(std::vector<std::string>* told) {
        AwaitedAnswers::Notice notice;
        if (told) notice = [told] { told->push_back("own notice"); };
        return state->ask(NetWriter(kRequest, 12), kAnswer, "the test's request", notice);
    }
    // How the server answers: not at all, as the answer's layout says, with a body shorter than
    // its layout, with one its reader refuses, or with a well-formed one for something else
    // than what was asked, which its owner cannot apply.
    enum class Reply { None, Fitting, Short, Refused, Inapplicable };
    void answer(Reply reply = Reply::Fitting) {
        if (reply == Reply::None) return;
        NetWriter message(kAnswer, reply == Reply::Short ? kAnswerBytes - 2 : kAnswerBytes);
        if (reply == Reply::Refused) message.u8At(8, 1);
        if (reply == Reply::Inapplicable) message.u8At(9, 1);
        deliver({message.bytes()});
    }
    bool connected() const { return SimpleNetSession::instance()->client().isConnected(); }
    // A request whose answer says back the value in its byte 10, and that answer.
    bool askFor(uint8_t value, bool news = false) {
        const AnswerEcho echo = AnswerEcho::u8(kEchoAt, value);
        return state->ask(NetWriter(kRequest, 12), kAnswer, "the test's request", nullptr,
                          news ? echo.alsoNews() : echo);
    }
    void answerFor(uint8_t value) {
        NetWriter message(kAnswer, kAnswerBytes);
        message.u8At(kEchoAt, value);
        deliver({message.bytes()});
    }

    static constexpr size_t kEchoAt = 10;
    std::vector<uint32_t> lost;
    int applied = 0;  // answers the owner saw
};

// An answer is the one of the oldest wait whose request it says back: answers may come in
// another order than their requests. One that says back none of them is a misfit: kept from
// its owner, it ends the oldest wait at once, told as the lost connection.
TEST_F(AwaitedAnswersTest, AnAnswerEndsTheWaitWhoseRequestItSaysBack) {
    ASSERT_TRUE(askFor(1));
    ASSERT_TRUE(askFor(2));
    answerFor(2);
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(state->awaiting(kAnswer)) << "the wait for 1 goes on";
    EXPECT_TRUE(lost.empty());
    answerFor(3);
    EXPECT_EQ(applied, 1) << "the misfit reaches no owner";
    EXPECT_FALSE(state->awaiting(kAnswer));
    EXPECT_EQ(lost, std::vector<uint32_t>{hashName(kAnswer)});
    EXPECT_FALSE(connected());

    // With no wait, or a wait whose echo lies past the message's end, nothing says it back.
    connect();
    answerFor(3);
    EXPECT_EQ(applied, 2) << "no wait: the owner's";
    lost.clear();
    ASSERT_TRUE(state->ask(NetWriter(kRequest, 12), kAnswer, "the test's request", nullptr,
                           AnswerEcho::u32(kAnswerBytes - 2, 0)));
    answerFor(0);
    EXPECT_EQ(lost, std::vector<uint32_t>{hashName(kAnswer)});
}

// A message the server also sends as news that says back another request is that news: its
// owner applies it and the wait goes on for its own answer.
TEST_F(AwaitedAnswersTest, NewsOfTheAnswersNameLeavesTheWaitForItsOwnAnswer) {
    ASSERT_TRUE(askFor(1, true));
    answerFor(2);
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(state->awaiting(kAnswer));
    answerFor(1);
    EXPECT_EQ(applied, 2);
    EXPECT_FALSE(state->awaiting(kAnswer));
    EXPECT_TRUE(lost.empty());
    EXPECT_TRUE(connected());
}

// How a wait ends: its answer ends it with nothing said; left unanswered it ends at the
// time-out, by the request's own notice (then a resynchronisation is due) or else by a closed
// session, which the running screen shows as the lost connection; an answer that does not fit
// its layout, or that its owner cannot apply, ends it the same way at once; a session that goes
// down ends it quietly, the lost connection telling it.
TEST_F(AwaitedAnswersTest, AWaitEndsByItsAnswerItsOwnNoticeOrTheLostConnection) {
    struct Case {
        const char* what;
        bool ownNotice;
        Reply reply;
        bool dropped;  // the session closes 10 s into the wait
        bool told;     // the own notice was shown
        bool closed;   // the door closed the session
        bool resync;
        bool lostEvent;
    };
    const Case cases[] = {
        {"answered", true, Reply::Fitting, false, false, false, false, false},
        {"unanswered, own notice", true, Reply::None, false, true, false, true, true},
        {"unanswered, no notice of its own", false, Reply::None, false, false, true, false, true},
        {"a short answer, own notice", true, Reply::Short, false, true, false, true, true},
        {"an answer its reader refuses", false, Reply::Refused, false, false, true, false, true},
        {"an answer its owner cannot apply ends the wait told", false, Reply::Inapplicable, false,
         false, true, false, true},
        {"session dropped", true, Reply::None, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!connected()) connect();
        state->clearResyncPending();
        lost.clear();
        std::vector<std::string> told;
        ASSERT_TRUE(ask(c.ownNotice ? &told : nullptr));
        EXPECT_TRUE(state->awaiting(kAnswer));
        answer(c.reply);
        if (c.reply == Reply::Short || c.reply == Reply::Refused ||
            c.reply == Reply::Inapplicable) {
            EXPECT_FALSE(state->awaiting(kAnswer)) << "an answer that does not fit ends it at once";
            EXPECT_EQ(lost, std::vector<uint32_t>{hashName(kAnswer)});
        }
        if (c.dropped) {
            frames->stepBy(10);
            SimpleNetSession::instance()->close();
        }
        frames->stepBy(AnswerWatch::kTimeoutSeconds - 11);
        frames->stepBy(1);
        if (!c.dropped && c.reply == Reply::None) {
            EXPECT_TRUE(state->awaiting(kAnswer)) << "the wait stands until its time is up";
            EXPECT_TRUE(told.empty());
        }
        frames->stepBy(10);
        EXPECT_FALSE(state->awaiting(kAnswer));
        EXPECT_EQ(told,
                  c.told ? std::vector<std::string>{"own notice"} : std::vector<std::string>{});
        if (!c.dropped) EXPECT_EQ(connected(), !c.closed);
        EXPECT_EQ(state->resyncPending(), c.resync);
        EXPECT_EQ(lost,
                  c.lostEvent ? std::vector<uint32_t>{hashName(kAnswer)} : std::vector<uint32_t>{});
    }
}

// Two requests wait for answers of one name: the first answer ends the older wait, and the
// younger one still ends at its own time-out.
TEST_F(AwaitedAnswersTest, AnAnswerEndsTheOldestWaitForItsName) {
    std::vector<std::string> told;
    ASSERT_TRUE(ask(&told));
    frames->stepBy(10);
    ASSERT_TRUE(ask(&told));
    answer();
    frames->stepBy(AnswerWatch::kTimeoutSeconds - 10);
    EXPECT_TRUE(told.empty()) << "the answered wait was the older one";
    EXPECT_TRUE(state->awaiting(kAnswer));
    frames->stepBy(10);
    EXPECT_EQ(told, std::vector<std::string>{"own notice"});
    EXPECT_FALSE(state->awaiting(kAnswer));
}

// A new login answers nothing of the last session: the reset drops the waits without a word,
// and a request that cannot be sent waits for nothing.
TEST_F(AwaitedAnswersTest, AResetDropsTheWaitsAndAnUnsentRequestWaitsForNothing) {
    std::vector<std::string> told;
    ASSERT_TRUE(ask(&told));
    state->reset();
    EXPECT_FALSE(state->awaiting(kAnswer));
    frames->stepBy(AnswerWatch::kTimeoutSeconds + 1);
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(lost.empty());

    SimpleNetSession::instance()->close();
    frames->step();
    EXPECT_FALSE(ask(&told));
    EXPECT_FALSE(state->awaiting(kAnswer));
    EXPECT_TRUE(state->resyncPending());
}

}  // namespace
