#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "game/foundation/AnswerWatch.h"
#include "game/social/AddFriendButton.h"
#include "game/social/AddFriendLayer.h"
#include "tests/game/social/SocialTest.h"

namespace {

constexpr uint32_t kIvar = 601, kRagna = 602;
const std::string kHan = "\xe5\x8f\x8b";  // one Chinese character, three bytes

std::vector<AddFriendButton*> rowsOf(AddFriendLayer* popup) {
    std::vector<AddFriendButton*> rows;
    if (CCArray* children = popup->list()->getContainer()->getChildren())
        for (CCObject* child : *children) rows.push_back(static_cast<AddFriendButton*>(child));
    return rows;
}

std::string repeat(const std::string& piece, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += piece;
    return text;
}

}  // namespace

// The social panel's add button opened the popup over the test's own layouts.
class AddFriendTest : public SocialPanelTest {
protected:
    void SetUp() override {
        SocialPanelTest::SetUp();
        writeLayout(AddFriendLayer::kLayout, friend_layouts::addFriendPopup());
        writeLayout(AddFriendButton::kLayout, friend_layouts::addFriendRow());
        panel = open();
        ASSERT_NE(panel, nullptr);
        panel->onAddFriend(nullptr, 0);
        frames->step();
        popup = dynamic_cast<AddFriendLayer*>(findPopup("AddFriendLayer", root));
        ASSERT_NE(popup, nullptr);
    }
    // Sends a search result and waits until the popup heard it.
    void deliverResult(const Bytes& result) {
        const NetHandlerEntry* entry =
            NetDispatcher::instance()->findEntry(hashName("NET_SIS_search_player_result"));
        ASSERT_NE(entry, nullptr);
        const int before = entry->received;
        ASSERT_TRUE(server.sendFrame({result}));
        ASSERT_TRUE(frames->stepUntil([&] { return entry->received > before; }));
    }
    static CCPoint centreOf(CCNode* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // Taps the popup's button at the x its layout gives it.
    void tapControlAt(float x) {
        CCControlButton* button = nullptr;
        for (CCObject* child : *popup->getChildByTag(PopLayer::kPanelTag)->getChildren()) {
            auto* control = dynamic_cast<CCControlButton*>(child);
            if (control && control->getPositionX() == x) button = control;
        }
        ASSERT_NE(button, nullptr) << x;
        touches->tap(1, centreOf(button));
        frames->step();
    }

    const std::vector<ls::Friend> kThree = {{kIvar, "Ivar", 0, 3, 5, 1, "Shieldwall"},
                                            {kRagna, "Ragna", 3, 2, 2, 0, ""},
                                            {603, "Sigrid", 3, 4, 3, 1, "Seas"}};
    SocialMainLayer* panel = nullptr;
    AddFriendLayer* popup = nullptr;
};

// Opening hides the panel, shows the popup at the ordinary dim with the keyboard up on the name
// box, and asks for the recommended players with the bare 8-byte request.
TEST_F(AddFriendTest, OpeningAsksForTheRecommendedPlayersWithTheKeyboardUp) {
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(popup->getOpacity(), PopLayer::kDefaultDim);
    EXPECT_TRUE(popup->nameBox()->isEditing());
    const std::vector<Bytes> asked = requestsNamed("NET_SIC_search_player_by_recommend", 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].size(), 8u);
}

// A name is checked before it is searched: empty, more than 12 characters (counted as
// characters, not bytes) or holding a blank gives its cue and sends nothing. A name goes in the
// 40-byte request, at most 31 bytes of it, cut at a character boundary.
TEST_F(AddFriendTest, ANameIsCheckedThenSearchedInItsFixedField) {
    struct Case {
        std::string name;
        const char* cue;   // "" when it is searched
        std::string sent;  // what the request carries
    };
    const Case cases[] = {
        {"", "input_friend_name", ""},
        {"abcdefghijkl", "", "abcdefghijkl"},
        {"abcdefghijklm", "input_reach_max", ""},
        {"a b", "input_other_name", ""},
        {repeat(kHan, 10) + "ab", "", repeat(kHan, 10) + "a"},  // 32 bytes go as 31
        {"ab" + repeat(kHan, 10), "", "ab" + repeat(kHan, 9)},  // the cut backs off the split
        {repeat(kHan, 13), "input_reach_max", ""},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        frames->step();  // a cue a frame
        cueLabel->setString("");
        popup->nameBox()->setText(c.name);
        popup->searchByName();
        EXPECT_STREQ(cueLabel->getString(), c.cue) << c.name;
        if (*c.cue == '\0') expected.push_back(c.sent);
    }
    const std::vector<Bytes> sent = requestsNamed("NET_SIC_search_player_by_name", expected.size());
    ASSERT_EQ(sent.size(), expected.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        ASSERT_EQ(sent[i].size(), 8 + SocialStore::kNameBytes);
        const std::string name(sent[i].begin() + 8, sent[i].begin() + 8 + expected[i].size());
        EXPECT_EQ(name, expected[i]);
        for (size_t b = 8 + expected[i].size(); b < sent[i].size(); ++b)
            EXPECT_EQ(sent[i][b], 0) << "request " << i << " byte " << b;
    }
}

// Three players give rows 0, 115 and 230 points below the top of a list at least 345 high, each
// centred; a player of hero type 0 shows hero 1 of quality 1 with one star. A result of none
// keeps the rows.
TEST_F(AddFriendTest, ResultsReplaceTheRowsFromTheTop) {
    deliverResult(ls::searchResult(kThree));
    std::vector<AddFriendButton*> rows = rowsOf(popup);
    ASSERT_EQ(rows.size(), 3u);
    const float height = popup->list()->getContainer()->getContentSize().height;
    EXPECT_GE(height, 345);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FLOAT_EQ(height - rows[i]->getPositionY(), 115.0f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(rows[i]->boundingBox().getMidX(), 300) << i;
    }
    EXPECT_EQ(rows[0]->playerId(), kIvar);
    EXPECT_STREQ(rows[0]->name()->getString(), "Ivar");
    EXPECT_STREQ(rows[0]->sign()->getString(), "Shieldwall");
    EXPECT_STREQ(rows[0]->card().stars->getString(), "1") << "type 0: hero 1, one star";
    EXPECT_FALSE(rows[0]->card().elite->isVisible());
    EXPECT_FLOAT_EQ(rows[0]->card().icon->getContentSize().width, 8) << "hero_a1.png";
    EXPECT_FLOAT_EQ(rows[0]->card().qualityBack->getImageSize().width, 8) << "quality 1";
    EXPECT_STREQ(rows[1]->card().stars->getString(), "2");
    EXPECT_EQ(rows[0]->name()->getColor().g, 255);

    deliverResult(ls::searchResult({}));
    EXPECT_EQ(rowsOf(popup).size(), 3u) << "none found: the rows stay";
    deliverResult(ls::searchResult({kThree[2]}));
    ASSERT_EQ(rowsOf(popup).size(), 1u);
    EXPECT_EQ(rowsOf(popup)[0]->playerId(), 603u);
}

// A result is read only when every record it announces lies inside it; a name fills its 32
// bytes when it has no terminator, and a signature is cut at 255 bytes.
TEST_F(AddFriendTest, AResultThatDoesNotHoldItsRecordsIsDropped) {
    deliverResult(ls::searchResult({kThree[0]}));
    const Bytes two = ls::searchResult({kThree[1], kThree[2]});
    struct Case {
        const char* what;
        Bytes message;
    };
    Bytes countPast = two;
    countPast[8] = 3;
    Bytes lengthPast = two;
    lengthPast[12 + 43] = 0xFF;
    lengthPast[12 + 46] = 0xFF;  // the first signature's length near 4 GB
    const Bytes cut(two.begin(), two.end() - 1);
    const Case cases[] = {
        {"a count past the records", countPast},
        {"a signature past the end", lengthPast},
        {"the last byte missing", cut},
    };
    for (const Case& c : cases) {
        Bytes message = c.message;
        const uint32_t size = static_cast<uint32_t>(message.size());
        for (size_t b = 0; b < 4; ++b) message[4 + b] = static_cast<uint8_t>(size >> (8 * b));
        deliverResult(message);
        ASSERT_EQ(rowsOf(popup).size(), 1u) << c.what;
        EXPECT_EQ(rowsOf(popup)[0]->playerId(), kIvar) << c.what;
    }

    ls::Friend longOne = {kRagna, std::string(32, 'n'), 3, 1, 1, 0, std::string(300, 's')};
    deliverResult(ls::searchResult({longOne}));
    ASSERT_EQ(rowsOf(popup).size(), 1u);
    EXPECT_EQ(std::string(rowsOf(popup)[0]->name()->getString()), std::string(32, 'n'));
    EXPECT_EQ(std::string(rowsOf(popup)[0]->sign()->getString()), std::string(255, 's'));
}

// The add button sends one request however often it is pressed, with its cue, and hides with
// "achieve". A request that cannot be sent tells nothing and leaves the button.
TEST_F(AddFriendTest, TheAddButtonSendsOneRequest) {
    deliverResult(ls::searchResult(kThree));
    AddFriendButton* row = rowsOf(popup)[1];
    touches->tap(1, centreOf(row->addButton()));
    frames->step();
    EXPECT_STREQ(cueLabel->getString(), "you_have_send_add_friend_info");
    EXPECT_FALSE(row->addButton()->isVisible());
    EXPECT_FALSE(row->achieve()->isVisible());
    row->onClicked(nullptr, 0);
    // Requests arrive in order: once a later one is in, every friend request sent is too.
    store->requestMessages();
    ASSERT_EQ(requestsNamed("NET_SIC_get_message_data", 2).size(), 2u);
    const std::vector<Bytes> sent = requestsNamed("NET_SIC_add_friend", 1);
    ASSERT_EQ(sent.size(), 1u) << "one request only";
    ASSERT_EQ(sent[0].size(), 12u);
    EXPECT_EQ(u32(sent[0], 8), kRagna);

    cueLabel->setString("");
    SimpleNetSession::instance()->close();
    AddFriendButton* other = rowsOf(popup)[2];
    other->onClicked(nullptr, 0);
    EXPECT_STREQ(cueLabel->getString(), "");
    EXPECT_TRUE(other->addButton()->isVisible());
    EXPECT_TRUE(other->achieve()->isVisible());
}

// Home and close both close the popup and show the panel again.
TEST_F(AddFriendTest, HomeAndCloseShowThePanelAgain) {
    const std::pair<const char*, float> buttons[] = {{"mOnClickedHome", 800},
                                                     {"onClickedClose", 900}};
    for (const auto& [selector, x] : buttons) {
        if (!popup) {
            panel->onAddFriend(nullptr, 0);
            frames->step();
            popup = dynamic_cast<AddFriendLayer*>(findPopup("AddFriendLayer", root));
            ASSERT_NE(popup, nullptr);
        }
        EXPECT_FALSE(panel->isVisible());
        tapControlAt(x);
        EXPECT_EQ(findPopup("AddFriendLayer", root), nullptr) << selector;
        EXPECT_TRUE(panel->isVisible()) << selector;
        EXPECT_EQ(CCIMEDispatcher::sharedDispatcher()->getAttachedDelegate(), nullptr) << selector;
        popup = nullptr;
    }
}

// The popup waits on each search: an answered one ends its wait, and one the server leaves
// unanswered AnswerWatch::kTimeoutSeconds ends in the lost connection.
TEST_F(AddFriendTest, ASearchLeftUnansweredEndsInTheLostConnection) {
    ASSERT_EQ(requestsNamed("NET_SIC_search_player_by_recommend", 1).size(), 1u);
    EXPECT_TRUE(state->awaiting("NET_SIS_search_player_result"));
    deliverResult(ls::searchResult(kThree));
    EXPECT_FALSE(state->awaiting("NET_SIS_search_player_result"));
    frames->stepBy(AnswerWatch::kTimeoutSeconds);
    EXPECT_TRUE(SimpleNetSession::instance()->client().isConnected()) << "the answer came";

    popup->nameBox()->setText("Ivar");
    popup->searchByName();
    ASSERT_EQ(requestsNamed("NET_SIC_search_player_by_name", 1).size(), 1u);
    frames->stepBy(AnswerWatch::kTimeoutSeconds - 1);
    EXPECT_TRUE(SimpleNetSession::instance()->client().isConnected());
    frames->stepBy(1);
    EXPECT_FALSE(SimpleNetSession::instance()->client().isConnected());
}
