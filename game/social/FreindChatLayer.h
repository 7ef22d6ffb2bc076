#pragma once
#include <cstdint>
#include <string>

#include "engine/CCIMEDelegate.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/social/ChatInputBar.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CCScrollView;

// The one-to-one chat with a friend ("layout/interface/patchat.ccbi"): the messages with the
// shown friend as bubble rows, the oldest at the top, and an input bar at the bottom that sends
// a line on the return key and rises with the keyboard. Opened once by SocialStore::openChat
// and kept: its close buttons only hide it, and the next opening shows it again for its friend.
// The store hands it every received message. A layout without "input_root", "mSV" or "name"
// traps.
class FreindChatLayer : public PopLayer,
                        public LayoutBindings<FreindChatLayer>,
                        public CCIMEDelegate {
public:
    static constexpr char kLayout[] = "layout/interface/patchat.ccbi";
    // The height of a bubble row.
    static constexpr float kRowHeight = 110;
    // The longest line sent in characters (in bytes: SocialStore::kMaxChatBytes), and the box's
    // width in display units.
    static constexpr size_t kMaxCharacters = 100;
    static constexpr int kMaxInputUnits = 100;
    // The friend id of a window that shows nobody.
    static constexpr uint32_t kNoFriend = 0xFFFFFFFFu;

    static FreindChatLayer* create();

    // Shows the window for the friend: visible, its rows emptied, the friend's messages shown
    // or asked for, and the friend's name.
    void showFriend(uint32_t friendId);
    // Appends a bubble when the message is between the player and the shown friend; beyond the
    // store's SocialStore::kMaxChatRecords lines the oldest bubble goes.
    void addMessageRow(uint32_t senderId, uint32_t receiverId, const tagDWORDTime& time,
                       const std::string& text);
    // A row for each stored message of the friend, when he is the one shown.
    void showStoredMessages(uint32_t friendId);
    // Sends a line to the friend, keeps it in the store and shows it; false, with the cue
    // "chat_ban", for a forbidden word or more than SocialStore::kMaxChatBytes bytes, and false
    // with nothing changed when it could not be sent.
    bool send(const std::string& text, uint32_t friendId, uint8_t flag);
    // The input's return key.
    void onSendInput();
    void clearInput();

    void onClose(CCObject* sender, CCControlEvent event);

    void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) override;

    uint32_t friendId() const { return m_friendId; }
    CCScrollView* messageView() const { return m_view; }
    CCNode* inputRoot() const { return m_inputRoot; }
    CCLabelTTF* nameLabel() const { return m_name; }
    CursorTextBox* textBox() const { return m_input.box(); }

private:
    friend class LayoutBindings<FreindChatLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(FreindChatLayer& o, F&& f);
    static const LayoutButton<FreindChatLayer> kButtons[];
    void onLayoutBound();

    void placeRows();

    CCNode* m_inputRoot = nullptr;  // the layout's nodes, held by the window's tree
    CCScrollView* m_view = nullptr;
    CCLabelTTF* m_name = nullptr;
    ChatInputBar m_input;
    CCPoint m_inputSaved;
    uint32_t m_friendId = kNoFriend;
};

class FreindChatLayerLoader
    : public UILoader<FreindChatLayer, CCLayerLoader, FreindChatLayerLoader> {};
