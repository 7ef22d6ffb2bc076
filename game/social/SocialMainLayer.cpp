/*
 * Runs the social panel: tab buttons switch between its pages, and touches are handed to the list
 * rows by the panel itself. The panel registers with SocialStore when constructed and is hidden,
 * not destroyed, when closed or when a popup opens from it, so it can be shown again with its
 * state. Binding fills maps from node names to nodes, which the page, highlight and counter
 * lookups then read; onLayoutBound relies on them to set the starting page.
 */
#include "game/social/SocialMainLayer.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/SocialStore.h"
#include "game/foundation/hashName.h"
#include "game/social/AddFriendLayer.h"
#include "game/social/NewFriendLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SlideControl.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"

namespace {

constexpr int kSocialMainLayerPopupZ = 2;
// These names serve both as layout names and as the keys that page() looks up, so a renamed page
// must change in the handlers too. Each tab below is a prefix: "friend" gives "friend_num",
// "friend_hong" and "friend_select".
const char* const kPages[] = {"friend_node", "chat_node", "clock_node", "info_node",
                              "setting_node"};
const char* const kTabs[] = {"friend", "chat", "clock", "info"};

}  // namespace

SocialMainLayer::SocialMainLayer() : PopLayer(true) {
    SocialStore::instance()->setOpenPanel(this);
}

SocialMainLayer::~SocialMainLayer() {
    SocialStore* store = SocialStore::instance();
    // Clears the registration only if it is still this panel's: when a second panel is constructed
    // before the first is destroyed, the store must keep pointing to the second.
    if (store->openPanel() == this) store->setOpenPanel(nullptr);
}

SocialMainLayer* SocialMainLayer::create() {
    return UIFactory::createInitialised<SocialMainLayer>();
}

CCNode* SocialMainLayer::page(const char* name) const {
    const auto found = m_pages.find(name);
    return found == m_pages.end() ? nullptr : found->second;
}

// Null stands for an unknown name and also for an optional node the layout lacks, as binding
// leaves a null entry for it.
CCScale9Sprite* SocialMainLayer::highlight(const char* name) const {
    const auto found = m_highlights.find(name);
    return found == m_highlights.end() ? nullptr : found->second;
}

CCLabelTTF* SocialMainLayer::counter(const char* name) const {
    const auto found = m_counters.find(name);
    return found == m_counters.end() ? nullptr : found->second;
}

// --- Loading -----------------------------------------------------------------------------------

template <class F>
void SocialMainLayer::forEachMember(SocialMainLayer& o, F&& f) {
    // Indexing a map creates its entry, null until the node is bound. Pages are bound without
    // kOptional, which is why later code uses them unchecked, while counters, dots and highlights
    // are tested for null before use.
    for (const char* name : kPages) f(name, o.m_pages[name]);
    for (const char* tab : kTabs) {
        const std::string prefix = tab;
        f((prefix + "_num").c_str(), o.m_counters[prefix + "_num"], LayoutMember::kOptional);
        f((prefix + "_hong").c_str(), o.m_dots[prefix + "_hong"], LayoutMember::kOptional);
        f((prefix + "_select").c_str(), o.m_highlights[prefix + "_select"],
          LayoutMember::kOptional);
    }
    f("chat_input", o.m_chatInput);
    f("set_sign_back", o.m_signBack, LayoutMember::kOptional);
    f("friend_sv_all", o.m_friendSv);
    f("friend_num_online", o.m_friendNumOnline, LayoutMember::kOptional);
    f("friend_num_all", o.m_friendNumAll, LayoutMember::kOptional);
    f("new_num_back", o.m_newNumBack, LayoutMember::kOptional);
    f("new_num", o.m_newNum, LayoutMember::kOptional);
    f("info_sv", o.m_infoSv);
    f("group_sv", o.m_groupSv);
    f("chat_sv", o.m_chatSv);
    f("m_hero_list", o.m_heroList, LayoutMember::kOptional);
}

const LayoutButton<SocialMainLayer> SocialMainLayer::kButtons[] = {
    {"onClose", &SocialMainLayer::onClose},
    {"onFriend", &SocialMainLayer::onFriend},
    {"onChat", &SocialMainLayer::onChat},
    {"onClock", &SocialMainLayer::onClock},
    {"onInfo", &SocialMainLayer::onInfo},
    {"onAddFriend", &SocialMainLayer::onAddFriend},
    {"onSetting", &SocialMainLayer::onSetting},
    {"new_friend", &SocialMainLayer::onNewFriend},
    {"set_ok", &SocialMainLayer::onSetOk},
    // The home button of the layout is there for the look alone.
    {"mOnClickedHome", &SocialMainLayer::onHome},
};

void SocialMainLayer::onLayoutBound() {
    SocialStore* store = SocialStore::instance();
    store->requestFriendSigns();
    store->requestMessages();
    if (m_heroList) m_heroList->setContinuousScale(false);
    // Taken before buildChatInput runs, so the saved position is the one the layout gave.
    m_chatInputSaved = m_chatInput->getPosition();
    // Together with the highlight set at the end, this is the state onChat gives: the chat tab
    // stands for "info_node", not for "chat_node".
    showPage(page("info_node"));
    buildChatInput();
    buildSignInput();
    // Content of the same size as the view leaves nothing to scroll until rows are added.
    m_chatSv->setContentSize(m_chatSv->getViewSize());
    m_infoSv->getContainer()->setContentSize(m_infoSv->getViewSize());
    for (auto& entry : m_counters) {
        if (!entry.second) continue;
        entry.second->setString("0");
        entry.second->setVisible(false);
    }
    for (auto& entry : m_dots)
        if (entry.second) entry.second->setVisible(false);
    showHighlight(highlight("chat_select"));
}

// --- Pages -------------------------------------------------------------------------------------

void SocialMainLayer::showPage(CCNode* shown) {
    for (auto& entry : m_pages) entry.second->setVisible(entry.second == shown);
}

// A null argument, as from a tab without its highlight in the layout, matches no entry and so
// hides every highlight.
void SocialMainLayer::showHighlight(CCScale9Sprite* shown) {
    for (auto& entry : m_highlights)
        if (entry.second) entry.second->setVisible(entry.second == shown);
}

// Opening the panel counts as having seen the messages: the counter goes to 0 before the
// conversations are rebuilt. showFriendPage also makes the panel visible but leaves the counter
// alone.
void SocialMainLayer::show() {
    setVisible(true);
    SocialStore::instance()->setMessageCounter(0);
    rebuildConversations();
}

void SocialMainLayer::showFriendPage() {
    if (!isVisible()) setVisible(true);
    showPage(page("friend_node"));
    showHighlight(highlight("friend_select"));
}

void SocialMainLayer::onClose(CCObject*, CCControlEvent) {
    clearChatInput();
    setVisible(false);
}

void SocialMainLayer::onFriend(CCObject*, CCControlEvent) {
    showFriendPage();
    refreshRequestBadge();
}

void SocialMainLayer::onChat(CCObject*, CCControlEvent) {
    showPage(page("info_node"));
    showHighlight(highlight("chat_select"));
}

void SocialMainLayer::onClock(CCObject*, CCControlEvent) {
    showPage(page("clock_node"));
    showHighlight(highlight("clock_select"));
    SocialStore::instance()->requestCircle();
}

// The info tab opens "setting_node", so the name of the handler does not tell the page. The sign
// page is filled at each press.
void SocialMainLayer::onInfo(CCObject*, CCControlEvent) {
    showPage(page("setting_node"));
    showHighlight(highlight("info_select"));
    fillSignPage();
}

// No tab belongs to this page, so the highlight of the previous tab stays.
void SocialMainLayer::onSetting(CCObject*, CCControlEvent) {
    showPage(page("chat_node"));
}

void SocialMainLayer::onAddFriend(CCObject*, CCControlEvent) {
    openPopup(AddFriendLayer::kLayout, "AddFriendLayer", AddFriendLayerLoader::loader(),
              getUIRoot(), getUIRoot(), 1, 1, 1, kSocialMainLayerPopupZ, 0);
    setVisible(false);
}

void SocialMainLayer::onNewFriend(CCObject*, CCControlEvent) {
    CCLayer* root = getUIRoot();
    CCNode* list = readWithLoaders({{"NewFriendLayer", NewFriendLayerLoader::loader()},
                                    {"CoverButton", CoverButtonLoader::loader()}},
                                   NewFriendLayer::kLayout, root, 0);
    // The tag is derived from the name, so the layer can be found among the root's children by
    // hashing the same name.
    if (list && root)
        root->addChild(list, kSocialMainLayerPopupZ, static_cast<int>(hashName("NewFriendLayer")));
    // A hidden panel refuses new touches in ccTouchBegan, which leaves them to the list just
    // opened.
    setVisible(false);
}

// --- Touches -----------------------------------------------------------------------------------

template <class F>
void SocialMainLayer::forEachRow(CCNode* container, F&& f) {
    CCArray* children = container->getChildren();
    if (!children) return;
    for (unsigned i = 0; i < children->count(); ++i) {
        auto* row = dynamic_cast<CCLayer*>(children->objectAtIndex(i));
        // The walk ends at the first child that is not a CCLayer, so rows must come before any
        // other kind of child in the container.
        if (!row) return;
        f(row);
    }
}

// Rows are asked in child order until one claims the touch; the walk itself goes on, but the
// remaining rows are not asked.
bool SocialMainLayer::offerTouch(CCNode* container, CCTouch* touch, CCEvent* event) {
    bool claimed = false;
    forEachRow(container, [&](CCLayer* row) {
        if (!claimed) claimed = row->ccTouchBegan(touch, event);
    });
    return claimed;
}

bool SocialMainLayer::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    if (!isVisible()) return false;
    bool claimed = false;
    if (page("friend_node")->isVisible())
        claimed = offerTouch(m_friendSv->getContainer(), touch, event);
    if (!claimed && page("info_node")->isVisible())
        claimed = offerTouch(m_infoSv->getContainer(), touch, event);
    if (!claimed) offerTouch(m_chatSv->getContainer(), touch, event);
    // Claimed even when no row wanted it: without the claim the later moves and the end would not
    // arrive here to be forwarded.
    return true;
}

void SocialMainLayer::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    if (!isVisible()) return;
    const auto move = [&](CCLayer* row) { row->ccTouchMoved(touch, event); };
    if (page("friend_node")->isVisible()) forEachRow(m_friendSv->getContainer(), move);
    if (page("info_node")->isVisible()) forEachRow(m_infoSv->getContainer(), move);
}

// The end goes to the rows of the visible pages and to the chat rows, not just to the one that
// claimed the touch. Each row must therefore recognise its own touch, as RowSwipe::owns does by
// comparing the pointer.
void SocialMainLayer::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    if (!isVisible()) return;
    const auto end = [&](CCLayer* row) { row->ccTouchEnded(touch, event); };
    if (page("friend_node")->isVisible()) forEachRow(m_friendSv->getContainer(), end);
    if (page("info_node")->isVisible()) forEachRow(m_infoSv->getContainer(), end);
    forEachRow(m_chatSv->getContainer(), end);
}

// Cancelling takes the same path as ending, so a row that claimed the touch can drop its gesture
// instead of waiting for a release.
void SocialMainLayer::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    if (!isVisible()) return;
    const auto cancel = [&](CCLayer* row) { row->ccTouchCancelled(touch, event); };
    if (page("friend_node")->isVisible()) forEachRow(m_friendSv->getContainer(), cancel);
    if (page("info_node")->isVisible()) forEachRow(m_infoSv->getContainer(), cancel);
    forEachRow(m_chatSv->getContainer(), cancel);
}
