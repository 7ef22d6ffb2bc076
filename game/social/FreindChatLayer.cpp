/*
 * Keeps one chat window in step with the friend it shows. Stored, received and sent messages all
 * pass through addMessageRow, which drops those of other conversations, picks the bubble for the
 * side that spoke and has placeRows lay out the list again. Each row's tag equals its place among
 * the container's children, and the layout of a long list depends on that. Input is checked for
 * length first, then for forbidden words and byte size, before the store sends it. The saved bar
 * position is the base for both keyboard moves.
 */
#include "game/social/FreindChatLayer.h"

#include "engine/CCActionInterval.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/PlayerState.h"
#include "game/data/SocialStore.h"
#include "game/data/StringTable.h"
#include "game/data/f_filter_data.h"
#include "game/foundation/CharsetConversion.h"
#include "game/foundation/TextCheck.h"
#include "game/social/FriendChatText.h"
#include "game/social/readRow.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"
#include "game/ui/showSocialCue.h"

FreindChatLayer* FreindChatLayer::create() {
    return UIFactory::createInitialised<FreindChatLayer>();
}

// --- Loading -----------------------------------------------------------------------------------

template <class F>
void FreindChatLayer::forEachMember(FreindChatLayer& o, F&& f) {
    f("input_root", o.m_inputRoot);
    f("mSV", o.m_view);
    f("name", o.m_name);
}

const LayoutButton<FreindChatLayer> FreindChatLayer::kButtons[] = {
    {"mOnClickedHome", &FreindChatLayer::onClose},
    {"onClickedClose", &FreindChatLayer::onClose},
};

void FreindChatLayer::onLayoutBound() {
    // Taken before any keyboard notification can move the bar; both keyboard handlers compute
    // their targets from it.
    m_inputSaved = m_inputRoot->getPosition();
    m_view->setContentSize(m_view->getViewSize());
    m_input.build(m_inputRoot, kMaxInputUnits, [this] { onSendInput(); });
}

void FreindChatLayer::onClose(CCObject*, CCControlEvent) {
    // Only hidden, so m_friendId and the rows stay. Since addMessageRow does not look at
    // visibility, messages of that friend still add rows meanwhile.
    setVisible(false);
    SocialStore::instance()->showMainPanel();
}

// --- Messages ----------------------------------------------------------------------------------

void FreindChatLayer::showFriend(uint32_t friendId) {
    // Shown with its dim here rather than when loaded: entering the scene clears the dim.
    show(kDefaultDim);
    // The earlier friend's bubbles must go before messages are loaded, or the two conversations
    // would share one list.
    m_view->getContainer()->removeAllChildrenWithCleanup(true);
    m_view->setContentSize(m_view->getViewSize());
    // Set before the load, because showStoredMessages and addMessageRow both compare against it
    // and would reject the new friend's messages under the old id.
    m_friendId = friendId;
    SocialStore* store = SocialStore::instance();
    store->loadChatMessages(friendId);
    if (const FriendRecord* record = store->findFriend(friendId))
        m_name->setString(record->name.c_str());
}

void FreindChatLayer::showStoredMessages(uint32_t friendId) {
    // Messages that become available after the window has moved to another friend are ignored
    // here.
    if (friendId != m_friendId) return;
    const SocialStore::ChatList messages = SocialStore::instance()->messagesOf(friendId);
    for (const ChatRecord& record : messages)
        addMessageRow(record.senderId, record.receiverId, record.time, record.text);
}

void FreindChatLayer::addMessageRow(uint32_t senderId, uint32_t receiverId,
                                    const tagDWORDTime& time, const std::string& text) {
    // The other party is whichever end is not the player. For player 7 and shown friend 9, both 7
    // to 9 and 9 to 7 give 9 and are shown, while 5 to 7 gives 5 and is dropped.
    const bool own = senderId == PlayerState::instance()->record().playerId();
    const uint32_t other = own ? receiverId : senderId;
    if (other != m_friendId) return;
    CCNode* read = own ? readRow(FriendChatTextTwo::kLayout, "FriendChatTextTwo",
                                 FriendChatTextTwoLoader::loader(), this)
                       : readRow(FriendChatTextOne::kLayout, "FriendChatTextOne",
                                 FriendChatTextOneLoader::loader(), this);
    // The cast yields null both for a row that could not be read and for a root node of another
    // type, so one check covers the two cases.
    auto* row = dynamic_cast<FriendChatText*>(read);
    if (!row) {
        CCLog("FreindChatLayer: a bubble cannot be read; the message is not shown");
        return;
    }
    row->setMessage(other, text, time);
    CCNode* container = m_view->getContainer();
    // As many rows as the store keeps lines: the oldest goes, and the others move up a place.
    if (container->getChildrenCount() >= SocialStore::kMaxChatRecords) {
        // Rows are appended in arrival order, so index 0 is the oldest. It is removed before the
        // new row is added, which keeps the count within the limit.
        container->removeChild(static_cast<CCNode*>(container->getChildren()->objectAtIndex(0)),
                               true);
        CCArray* rows = container->getChildren();
        for (unsigned i = 0; i < rows->count(); ++i)
            static_cast<CCNode*>(rows->objectAtIndex(i))->setTag(static_cast<int>(i));
    }
    // The count before adding is the index the row is about to get: with three rows present, the
    // new one is tagged 3.
    row->setTag(static_cast<int>(container->getChildrenCount()));
    container->addChild(row);
    placeRows();
    m_view->updateTouchRects();
}

// The oldest row at the top: while the rows fit the view they fill it from its top, beyond it
// the content grows and the newest sits at 0.
void FreindChatLayer::placeRows() {
    CCArray* rows = m_view->getContainer()->getChildren();
    const unsigned n = rows->count();
    const float view = m_view->getViewSize().height;
    const float total = static_cast<float>(n) * kRowHeight;
    // With a view 400 high, five rows need 550: the content grows to that, the row tagged 0 sits
    // at 440 and the one tagged 4 at 0. The subtraction is done in int because tags are signed.
    if (total > view) {
        m_view->setContentSize(CCSize(m_view->getContentSize().width, total));
        for (unsigned i = 0; i < n; ++i) {
            auto* row = static_cast<CCNode*>(rows->objectAtIndex(i));
            row->setPositionY(static_cast<float>(static_cast<int>(n) - 1 - row->getTag()) *
                              kRowHeight);
        }
        return;
    }
    // For rows that fit, places count down from the view's top edge: in a view of 400, two rows
    // sit at 290 and 180.
    m_view->setContentSize(m_view->getViewSize());
    for (unsigned i = 0; i < n; ++i)
        static_cast<CCNode*>(rows->objectAtIndex(i))
            ->setPositionY(view - static_cast<float>(i + 1) * kRowHeight);
}

// --- Sending -----------------------------------------------------------------------------------

void FreindChatLayer::onSendInput() {
    const std::string text = m_input.box()->realText();
    if (text.empty()) {
        showSocialCue(StringTable::shared().get("input_is_null"));
        return;
    }
    // Counts code points, not bytes: 100 three-byte characters pass here yet occupy 300 bytes,
    // which is why send has a byte limit of its own. Exactly 100 is still accepted.
    if (utf8ToUcs4(text.c_str()).size() > kMaxCharacters) {
        showSocialCue(StringTable::shared().get("input_reach_max"));
        return;
    }
    send(text, m_friendId, 1);
    clearInput();
}

bool FreindChatLayer::send(const std::string& text, uint32_t friendId, uint8_t flag) {
    // The word check works on a copy, so the text sent and shown is the caller's own.
    std::string filtered = text;
    if (filterText(filtered, f_filter_data::instance()->words()) == kTextBadCharacter ||
        text.size() > SocialStore::kMaxChatBytes) {
        showSocialCue(StringTable::shared().get("chat_ban"));
        return false;
    }
    ChatRecord record;
    if (!SocialStore::instance()->sendChat(friendId, text, flag, record)) return false;
    // The row is added only while the popup registered under this name is this very window;
    // addMessageRow then still drops it if friendId is not the friend shown.
    if (findPopup("FreindChatLayer", getUIRoot()) == this)
        addMessageRow(record.senderId, friendId, record.time, text);
    return true;
}

void FreindChatLayer::clearInput() {
    m_input.clear();
}

// --- Keyboard ----------------------------------------------------------------------------------

// The bar rises by the keyboard's top, as the world chat measures it.
void FreindChatLayer::keyboardWillShow(CCIMEKeyboardNotificationInfo& info) {
    if (!m_inputRoot) return;
    // Measured from the saved position, not the current one, so repeated notifications do not add
    // up: a saved y of 20 and a keyboard top of 300 give 320 each time.
    const CCPoint to(m_inputSaved.x, m_inputSaved.y + info.end.getMaxY());
    m_inputRoot->runAction(CCMoveTo::create(info.duration, to));
}

void FreindChatLayer::keyboardWillHide(CCIMEKeyboardNotificationInfo& info) {
    if (!m_inputRoot) return;
    m_inputRoot->runAction(CCMoveTo::create(info.duration, m_inputSaved));
}
