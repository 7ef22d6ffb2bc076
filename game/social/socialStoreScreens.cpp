/*
 * Builds the set of callbacks through which the social store reaches its views. Each one searches
 * the UI root for its popup when called, so nothing is held between calls, and news for a popup
 * that is not open is dropped. Only opening a chat creates the chat window; the other chat
 * callbacks use one that is already there.
 */
#include "game/social/socialStoreScreens.h"

#include "engine/CCLayer.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/data/fillPlaceholder.h"
#include "game/social/AddFriendLayer.h"
#include "game/social/FreindChatLayer.h"
#include "game/social/NewFriendLayer.h"
#include "game/ui/CommonMsgbox.h"
#include "game/ui/openPopup.h"
#include "game/ui/showSocialCue.h"

namespace {

// The chat window's place among the UI root's popups.
constexpr int kChatWindowZ = 2;

// Null when no chat window is open, or when the popup found is of another class.
FreindChatLayer* chatWindow() {
    return dynamic_cast<FreindChatLayer*>(findPopup("FreindChatLayer", getUIRoot()));
}

// Adds the line to the open window; whether the window shows that conversation.
bool showChatLine(const ChatRecord& record) {
    FreindChatLayer* window = chatWindow();
    if (!window) return false;
    // The line goes to the window even if it is hidden or on another friend; only the return value
    // depends on that.
    window->addMessageRow(record.senderId, record.receiverId, record.time, record.text);
    const uint32_t own = PlayerState::instance()->record().playerId();
    // The conversation is named by whoever is not the player. For player 5, a line from 5 to 9 and
    // one from 9 to 5 both give 9.
    const uint32_t other = record.senderId == own ? record.receiverId : record.senderId;
    return window->isVisible() && window->friendId() == other;
}

// Reuses an open window and switches it to the friend, so there is one chat window for all
// conversations.
bool openChatWindow(uint32_t friendId) {
    CCLayer* root = getUIRoot();
    FreindChatLayer* window = chatWindow();
    if (!window)
        window = dynamic_cast<FreindChatLayer*>(
            openPopup(FreindChatLayer::kLayout, "FreindChatLayer", FreindChatLayerLoader::loader(),
                      root, root, 1, 1, 1, kChatWindowZ, 0));
    if (!window) return false;
    window->showFriend(friendId);
    return true;
}

// The box carries the store's deletion tag, which marks what is being confirmed, and the friend's
// name takes the place of the text's 's' placeholder.
CCObject* confirmDeletion(const FriendRecord& record) {
    StringTable& strings = StringTable::shared();
    return CommonMsgbox::show(
        getUIRoot(), SocialStore::kDeleteFriendTag, strings.get("notice"),
        fillPlaceholder(strings.get("you_sure_delete_this_friend"), 's', record.name));
}

}  // namespace

SocialStore::Screens socialStoreScreens() {
    SocialStore::Screens screens;
    screens.cue = [](const std::string& text) { showSocialCue(text); };
    screens.chatLine = &showChatLine;
    screens.chatLoaded = [](uint32_t friendId) {
        if (FreindChatLayer* window = chatWindow()) window->showStoredMessages(friendId);
    };
    screens.openChat = &openChatWindow;
    screens.requestsChanged = [] {
        // The list is told only if it is open.
        if (auto* list = dynamic_cast<NewFriendLayer*>(findPopup("NewFriendLayer", getUIRoot())))
            list->requestsChanged();
    };
    screens.playersFound = [](const std::vector<FriendRecord>& players) {
        if (auto* popup = dynamic_cast<AddFriendLayer*>(findPopup("AddFriendLayer", getUIRoot())))
            popup->showPlayers(players);
    };
    screens.confirmDelete = &confirmDeletion;
    return screens;
}
