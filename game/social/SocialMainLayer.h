#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/CCIMEDelegate.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/data/SocialPanelView.h"
#include "game/social/ChatInputBar.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CCScale9Sprite;
class CCScrollView;
class CursorTextBox;
class FriendButton;
class FriendInfoButton;
class HeroHeadPic;
class SlideControl;

// The social panel behind the main HUD's social button ("layout/interface/chatsystem.ccbi"):
// five pages shown one at a time by its tabs (friends, conversations, circle, world chat,
// signature), each list read from SocialStore, which calls the panel back while it exists. The
// signature page offers the player's heroes in a carousel of heads and his signature in a box,
// and sends both when either changed; the box's untouched cue is never sent.
// Made once and kept: its close only hides it. It claims every touch while visible and none
// while hidden, forwarding them by hand to the rows of the shown list and to the world-chat
// lines. Layout members of the wrong class trap; the pages, lists and world-chat nodes are
// required.
// The store tells it which lists changed (friendListChanged, conversationsChanged); a changed
// list is rebuilt once, in the panel's next update while it shows, however many messages
// changed it in between. Notices that only add rows (friends gained, notices listed) to a shown
// list add those rows alone at that update, the others kept where they stand, when the list
// then holds them all; a loss takes its friend's row at once. Each list makes at most kMaxRows
// rows: every row is a layout of its own, and thousands of them stall the frame that makes them
// and take hundreds of megabytes.
class SocialMainLayer : public PopLayer,
                        public LayoutBindings<SocialMainLayer>,
                        public CCIMEDelegate,
                        public SocialPanelView {
public:
    static constexpr char kLayout[] = "layout/interface/chatsystem.ccbi";
    // Row heights of the friend and conversation lists and of the circle, and the gap between
    // rows.
    static constexpr float kRowHeight = 115;
    static constexpr float kCircleRowHeight = 190;
    static constexpr float kRowGap = 5;
    // The signature box's width: letters, digits, ".", "@" and "_" count 1, other characters 2.
    static constexpr int kSignUnits = 100;
    // The carousel's scale step and deceleration when the client configuration has none.
    static constexpr float kHeroSlideScaleDelta = 0.3f;
    static constexpr float kHeroSlideDeaccel = 6.0f;
    // The most rows a list makes: the first friends, the unread friends and then the newest
    // notices, the newest circle entries.
    static constexpr size_t kMaxRows = 50;
    // World-chat lines kept; beyond it the oldest go.
    static constexpr size_t kMaxWorldChatLines = 100;

    SocialMainLayer();
    ~SocialMainLayer() override;
    static SocialMainLayer* create();

    // Visible at once, the message counter zeroed and the conversations rebuilt.
    void show();
    // Rebuild a list now.
    void rebuildConversations();
    void rebuildFriendList();
    // The store's data behind a list changed: the list is rebuilt at the next update that finds
    // the panel shown.
    void conversationsChanged() override { m_conversationsStale = true; }
    void friendListChanged() override { m_friendListStale = true; }
    // A row to add at the next update, or one taken at once, while the panel shows a list that
    // is up to date; otherwise the list is rebuilt as for a change.
    void friendAdded(uint32_t friendId) override;
    void friendRemoved(uint32_t friendId) override;
    void noticeAdded() override;
    // Adds the rows gained and rebuilds the lists that changed, while the panel shows.
    void update(float dt) override;
    // Fills the circle list once per panel.
    void buildCircleList() override;
    void onUnreadChanged(uint32_t friendId, int32_t value, int32_t increment) override;
    void refreshRequestBadge() override;
    void refreshChatBadge();

    // World chat.
    void addWorldChatLine(const std::string& name, const std::string& text,
                          uint32_t playerId) override;
    void setPanelShown(bool shown) override { setVisible(shown); }
    void onSendWorldChat();
    void clearChatInput();
    void openChatMenu(uint32_t playerId, const CCPoint& point);
    // The friend menu beside a tap (GL point) inside the friend list's band; one at a time.
    void openFriendMenu(uint32_t friendId, const CCPoint& point);

    // The signature page.
    void buildSignInput();
    // Input begins in a box: the signature box empties, whatever it showed.
    virtual void onTextBoxBegin(CursorTextBox* box);
    void fillSignPage();
    void onHeroSelected(CCNode* head);

    // Pages.
    void showFriendPage();
    void onClose(CCObject* sender, CCControlEvent event);
    void onFriend(CCObject* sender, CCControlEvent event);
    void onChat(CCObject* sender, CCControlEvent event);
    void onClock(CCObject* sender, CCControlEvent event);
    void onInfo(CCObject* sender, CCControlEvent event);
    void onAddFriend(CCObject* sender, CCControlEvent event);
    void onSetting(CCObject* sender, CCControlEvent event);
    void onNewFriend(CCObject* sender, CCControlEvent event);
    void onSetOk(CCObject* sender, CCControlEvent event);

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
    void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) override;

    CCNode* page(const char* name) const;
    CCScale9Sprite* highlight(const char* name) const;
    CCLabelTTF* counter(const char* name) const;
    CCScrollView* friendList() const { return m_friendSv; }
    CCScrollView* conversationList() const { return m_infoSv; }
    CCScrollView* circleList() const { return m_groupSv; }
    CCScrollView* worldChatList() const { return m_chatSv; }
    CursorTextBox* chatBox() const { return m_chatBar.box(); }
    CCNode* chatInput() const { return m_chatInput; }
    CCLabelTTF* friendCountOnline() const { return m_friendNumOnline; }
    CCLabelTTF* friendCountAll() const { return m_friendNumAll; }
    CCLabelTTF* requestBadge() const { return m_newNum; }
    CursorTextBox* signBox() const { return m_signBox; }
    SlideControl* heroList() const { return m_heroList; }
    int32_t selectedHero() const { return m_selectedHero; }
    float keyboardShift() const { return m_keyboardShift; }

private:
    friend class LayoutBindings<SocialMainLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(SocialMainLayer& o, F&& f);
    static const LayoutButton<SocialMainLayer> kButtons[];
    void onLayoutBound();

    void showPage(CCNode* shown);
    void showHighlight(CCScale9Sprite* shown);
    void buildChatInput();
    void onHome(CCObject*, CCControlEvent) {}
    // The signature box's text, the untouched cue counting as empty.
    std::string signText() const;
    void placeWorldChatLines();
    bool isTapInList(CCScrollView* list, const CCPoint& point);
    // Reads a row of a list with the panel as owner; null when it cannot be read.
    CCNode* readRow(const char* layout, const char* className, CCNodeLoader* loader);
    // Gives a list the height of k rows, at least, and places row j below the top.
    static void growList(CCScrollView* list, size_t k, float rowHeight);
    // The same, the rows it holds kept where they stand from its top.
    static void growListKeepingRows(CCScrollView* list, size_t k, float rowHeight);
    // The friend count texts.
    void showFriendCount();
    // How many rows the conversation list makes of the store's data.
    size_t conversationRowCount() const;
    // The rows gained since the last update, after the rows shown; a list that would not then
    // hold what a rebuild makes is marked changed instead.
    void appendFriendRows();
    void appendNoticeRows();
    static void addRow(CCScrollView* list, CCNode* row, size_t j, int hAlign);
    static void scrollToTop(CCScrollView* list);
    static void clearList(CCScrollView* list);
    static bool offerTouch(CCNode* container, CCTouch* touch, CCEvent* event);
    template <class F>
    static void forEachRow(CCNode* container, F&& f);

    // Nodes of the layout, held by the panel's tree.
    std::map<std::string, CCNode*> m_pages;
    std::map<std::string, CCLabelTTF*> m_counters;
    std::map<std::string, CCScale9Sprite*> m_dots;
    std::map<std::string, CCScale9Sprite*> m_highlights;
    CCScrollView* m_friendSv = nullptr;
    CCLabelTTF* m_friendNumOnline = nullptr;
    CCLabelTTF* m_friendNumAll = nullptr;
    CCScale9Sprite* m_newNumBack = nullptr;
    CCLabelTTF* m_newNum = nullptr;
    CCScrollView* m_infoSv = nullptr;
    CCScrollView* m_groupSv = nullptr;
    CCNode* m_chatInput = nullptr;
    CCScrollView* m_chatSv = nullptr;
    SlideControl* m_heroList = nullptr;
    CCNode* m_signBack = nullptr;

    ChatInputBar m_chatBar;  // built into m_chatInput
    CCPoint m_chatInputSaved;
    float m_keyboardShift = 0;
    // The rows of the friend and conversation lists by friend id; the lists own them.
    std::map<uint32_t, FriendButton*> m_friendRows;
    std::map<uint32_t, FriendInfoButton*> m_conversationRows;
    // The carousel's heads by hero type id; the carousel owns them.
    std::map<int32_t, HeroHeadPic*> m_heads;
    CursorTextBox* m_signBox = nullptr;  // in m_signBack
    std::string m_signCue;               // the text the box starts with
    int32_t m_selectedHero = -1;
    bool m_friendListStale = false;
    bool m_conversationsStale = false;
    // Gained since the lists were last brought up to date: the friends, in the store's order,
    // and how many listed notices.
    std::vector<uint32_t> m_friendsGained;
    size_t m_noticesGained = 0;
};

class SocialMainLayerLoader
    : public UILoader<SocialMainLayer, CCLayerLoader, SocialMainLayerLoader> {};
