#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/data/SocialPanelView.h"
#include "game/data/SocialRecords.h"
#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/f_singleton.h"

class CCObject;
class NetMsg;
class NetWriter;
struct GameEvent;

// The client-side state of the social screens: the friend list and records, the unread chat
// counts, the server's notices, the chat history per friend, the friend circle and the last
// chats. It handles the social replies from construction to destruction and builds the social
// requests: those the player waits on (a friend chat's history, a player search) through
// PlayerState::ask, whose unanswered wait ends in the lost-connection notice; the rest, lists
// fetched in the background and requests nothing answers, through PlayerState::send. It calls
// the open social panel back through SocialPanelView, and the other social views through the
// hooks the screens install (Screens); every (re)synchronisation empties it (reset). Created on
// first use (start-up makes it in its place among the managers) and kept until exit. Main
// thread only.
//
// Everything from the server is bounded before it is read: counts and lengths are checked in
// 64 bits against the message, and a message that does not hold what it announces is logged
// and dropped whole.
class SocialStore : public f_singleton<SocialStore, static_instance_policy>,
                    public ClientStateHolder {
public:
    // The player id that names nobody.
    static constexpr uint32_t kNoPlayer = 0xFFFFFFFFu;
    // Chat records kept per friend; beyond it the oldest go. A long-lived session with a
    // talkative friend would otherwise grow without end.
    static constexpr size_t kMaxChatRecords = 200;
    // Server notices kept; beyond it the oldest go. The server sends them one by one for as
    // long as the session lasts, and its list again whole when the panel opens.
    static constexpr size_t kMaxServerMessages = 200;
    // The most friends an accepted request or notice makes; further ones are not added, and
    // logged once while the list stays full. Far above any friend list a server keeps.
    static constexpr size_t kMaxFriends = 500;
    // Conversations kept, one per other player; beyond it the one whose last message came
    // first goes with its unread count. Chats from ever new players would otherwise grow the
    // store without end.
    static constexpr size_t kMaxConversations = kMaxFriends;
    // The longest signature kept, in bytes.
    static constexpr size_t kMaxSignatureBytes = 255;
    // The longest chat line to a friend, in bytes: what the chat window sends, and what a line
    // received is cut to.
    static constexpr size_t kMaxChatBytes = 200;
    // The longest world-chat text sent, in bytes.
    static constexpr size_t kMaxWorldChatBytes = 200;
    // The least time between two sent world-chat lines, in milliseconds.
    static constexpr uint32_t kWorldChatIntervalMs = 10000;
    // The message box tag of a friend deletion's confirmation.
    static constexpr int32_t kDeleteFriendTag = 1000;
    // Names travel in fixed arrays of this many bytes.
    static constexpr size_t kNameBytes = 32;

    using ChatList = std::deque<ChatRecord>;
    using MillisecondClock = std::function<uint32_t()>;
    using Visitor = std::function<void(uint32_t playerId)>;

    // What the store has the social views do besides the panel; each unset hook does nothing.
    struct Screens {
        // Shows a text in the village's social cue box.
        std::function<void(const std::string& text)> cue;
        // The open chat window adds a line it concerns; true when the window is shown with
        // that line's conversation, so that the line needs no unread mark.
        std::function<bool(const ChatRecord& record)> chatLine;
        // The open chat window shows the friend's stored lines, when it shows that friend.
        std::function<void(uint32_t friendId)> chatLoaded;
        // The chat window is shown for a friend (opened the first time); false when it cannot
        // be.
        std::function<bool(uint32_t friendId)> openChat;
        // The open friend request list follows the stored requests.
        std::function<void()> requestsChanged;
        // The open add-friend popup lists the players a search found.
        std::function<void(const std::vector<FriendRecord>& players)> playersFound;
        // Opens the box that asks whether to delete the friend (tag kDeleteFriendTag); the box,
        // or null when none opened.
        std::function<CCObject*(const FriendRecord& record)> confirmDelete;
    };

    SocialStore();
    ~SocialStore() override;

    // --- Requests ---
    // Asks for the friend list while it has not arrived since the last clear.
    void requestFriends();
    // The unread counts of every friend, at the server's time now; nothing without friends.
    void requestUnread();
    void requestChat(uint32_t friendId);
    void requestLastChats();
    void requestFriendSigns();
    void requestMessages();
    void requestCircle();
    // The add-friend popup's searches: the players the server recommends, and the players of
    // a name (cut to its first kNameBytes - 1 bytes at a whole UTF-8 character). The popup
    // waits on the result (NET_SIS_search_player_result); false when the request could not go.
    bool searchRecommended();
    bool searchByName(const std::string& name);
    // Removes a friend and tells the server; nothing for an id that is no friend or has no
    // record, or when the request cannot be sent.
    void deleteFriend(uint32_t friendId);
    // Asks in a message box (tag kDeleteFriendTag) whether to delete the friend; only this
    // box's OK, while it is still open, deletes him. Nothing for an id without a record.
    void confirmDeleteFriend(uint32_t friendId);
    // Marks the first server message of the player at the time: deleted 1 also tells the
    // server (matched or not; nothing is marked when that cannot be sent), accepted 1 makes
    // the player a friend. The open panel rebuilds its lists.
    void markMessage(uint32_t playerId, const tagDWORDTime& time, uint8_t deleted,
                     uint8_t accepted);
    // A friend request: nothing for oneself, a cue for a friend; true when it was sent (and
    // only then the cue that it was).
    bool requestAddFriend(uint32_t playerId);
    // Answers a friend request of the player at its time (1 accepts): a cue and nothing sent
    // for a friend already held. False only when the answer could not be sent.
    bool answerFriendRequest(uint32_t requesterId, const tagDWORDTime& time, uint32_t answer);
    // Sends a chat line to a friend and keeps it in his history as `sent`, stamped with the
    // server's time; false, with nothing kept, when it could not be sent.
    bool sendChat(uint32_t friendId, const std::string& text, uint8_t flag, ChatRecord& sent);
    // A world-chat line: refused (with a cue) when it holds a forbidden word, is longer than
    // kMaxWorldChatBytes or comes within kWorldChatIntervalMs of the last line sent; true when
    // it was sent. A line that could not be sent starts no wait.
    bool sendWorldChat(const std::string& text);
    // Shows another hero and signature on the player's card; true when it was sent, and only
    // then are they kept as the requested ones.
    bool changeSign(int32_t heroType, const std::string& text);
    // A visit of the player's village, through the visitor the program installs.
    void requestVisit(uint32_t playerId);
    // Opens the chat window (once, then shown again) for a friend; nothing for any other id.
    // The open panel is hidden behind it.
    void openChat(uint32_t friendId);
    // Has the open chat window show the friend's stored messages, or asks the server for them
    // when none are stored. The chat window waits on the answer through PlayerState::ask: a
    // server silent so long is taken for a lost connection, and the friend is no longer
    // awaited.
    void loadChatMessages(uint32_t friendId);

    // --- Queries ---
    const ChatList& messagesOf(uint32_t friendId) const;
    const FriendRecord* findFriend(uint32_t friendId) const;
    int32_t unreadCount(uint32_t friendId) const;
    // The message counter plus every friend's unread count.
    int32_t badgeCount() const;
    bool isFriend(uint32_t playerId) const;

    const std::vector<uint32_t>& friendIds() const { return m_friendIds; }
    const std::map<uint32_t, int32_t>& unreadCounts() const { return m_unread; }
    const std::vector<ServerMessage>& serverMessages() const { return m_messages; }
    const std::multimap<uint32_t, CircleEntry>& circle() const { return m_circle; }
    const std::map<uint32_t, LastChat>& lastChats() const { return m_lastChats; }
    bool friendsLoaded() const { return m_friendsLoaded; }
    uint32_t messageCounter() const { return m_messageCounter; }
    void setMessageCounter(uint32_t counter) { m_messageCounter = counter; }
    int32_t requestedHero() const { return m_requestedHero; }
    const std::string& requestedSignature() const { return m_requestedSignature; }
    uint32_t pendingChatFriend() const { return m_pendingChatFriend; }

    // --- Local operations ---
    // Inserts a record unless the id has one.
    void addFriend(uint32_t friendId, const std::string& name, const ShownHero& hero,
                   const std::string& signature);
    // Appends to the friend's history, dropping the oldest beyond kMaxChatRecords, and the
    // quietest other conversation beyond kMaxConversations.
    void addChat(uint32_t friendId, const ChatRecord& record);
    void removeFriend(uint32_t friendId);
    // Sets the friend's count (or adds one when increment is 1), tells the open panel and
    // posts SocialBadgeEvent. Only a friend's conversation has a row that clears its count, so
    // nothing for a player who is not a friend.
    void setUnread(uint32_t friendId, int32_t value, int32_t increment);
    // Makes the open panel visible again.
    void showMainPanel();
    // The panel's request badge and the open request list follow the stored requests.
    void refreshFriendRequests();
    // Empties everything the server gave, and forgets the sign change asked for, so that
    // another account never sees or resends it. What the player read stays read.
    void clear();
    void reset() override { clear(); }
    // Nothing read yet, as at the program's launch (a test's new launch in the same process).
    void forgetRead() {
        m_readCounts.clear();
        m_readBy = 0;
    }

    // The panel registers itself while it exists.
    void setOpenPanel(SocialPanelView* panel) { m_panel = panel; }
    SocialPanelView* openPanel() const { return m_panel; }
    void setScreens(Screens screens) { m_screens = std::move(screens); }

    // Replaces the wall clock in milliseconds; an empty function restores it.
    void setMillisecondClock(MillisecondClock clock) { m_clock = std::move(clock); }
    void setVisitor(Visitor visitor) { m_visitor = std::move(visitor); }

    // --- Replies ---
    void onWorldMsg(const NetMsg& msg, int);
    void onSendChatMsg(const NetMsg& msg, int);
    void onGetChatMsg(const NetMsg& msg, int);
    void onGetFriend(const NetMsg& msg, int);
    void onGetNoReadMsg(const NetMsg& msg, int);
    void onGetMessageData(const NetMsg& msg, int);
    void onGetFriendSign(const NetMsg& msg, int);
    void onAddFriendMessage(const NetMsg& msg, int);
    void onChangeSign(const NetMsg& msg, int);
    void onGetFriendCircle(const NetMsg& msg, int);
    void onGetLastChatMsg(const NetMsg& msg, int);
    void onSearchPlayerResult(const NetMsg& msg, int);
    void onMsgboxResult(const GameEvent& event);
    void onAnswerLost(const GameEvent& event);

private:
    // Appends a notice, dropping the oldest beyond kMaxServerMessages.
    void keepMessage(const ServerMessage& message);
    // Makes the player a friend with the notice's name and hero; false when kMaxFriends are
    // held (logged for the first player refused since the list had room).
    bool befriend(const ServerMessage& message);
    // Drops the conversation whose last message is the oldest, but the friend's.
    void dropQuietestConversation(uint32_t friendId);
    void sendIds(const char* name);
    bool sendId(const char* name, uint32_t id);
    void forgetDeleteBox();
    void cue(const std::string& text) const;
    bool send(const NetWriter& request);
    uint32_t nowMs() const;
    uint32_t ownId() const;

    SocialPanelView* m_panel = nullptr;
    Screens m_screens;
    uint32_t m_lastWorldChat = 0;
    std::map<uint32_t, FriendRecord> m_friends;
    std::vector<uint32_t> m_friendIds;
    std::map<uint32_t, int32_t> m_unread;
    // Of each friend's messages that the server counts unread, how many the player has read
    // here: the server is not told of a reading, and a new login's counts (a resynchronisation,
    // the language reload) hold them again. They belong to the player who read them.
    std::map<uint32_t, int32_t> m_readCounts;
    uint32_t m_readBy = 0;
    // The read marks of the player in the game now, another player's forgotten.
    std::map<uint32_t, int32_t>& readCounts();
    std::vector<ServerMessage> m_messages;
    std::map<uint32_t, ChatList> m_chats;
    // When each conversation last grew: a count of the messages added, which only rises.
    std::map<uint32_t, uint64_t> m_chatActivity;
    uint64_t m_chatsAdded = 0;
    bool m_friendRefusalLogged = false;
    std::multimap<uint32_t, CircleEntry> m_circle;
    std::map<uint32_t, LastChat> m_lastChats;
    bool m_friendsLoaded = false;
    uint32_t m_messageCounter = 0;
    uint32_t m_pendingChatFriend = kNoPlayer;  // awaited from a chat request to its answer
    uint32_t m_pendingDeleteFriend = kNoPlayer;
    CCObject* m_deleteBox = nullptr;  // retained while its answer is awaited
    int32_t m_requestedHero = -1;
    std::string m_requestedSignature;
    MillisecondClock m_clock;
    Visitor m_visitor;
};
