#include "game/social/SocialMainLayer.h"

#include <cstring>

#include "engine/core/CCArray.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/foundation/hashName.h"
#include "game/social/AddFriendLayer.h"
#include "game/social/NewFriendLayer.h"
#include "game/social/SocialStore.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/SlideControl.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"

namespace {

constexpr int kSocialMainLayerPopupZ = 2;
const char* const kPages[] = {"friend_node", "chat_node", "clock_node", "info_node",
                              "setting_node"};
const char* const kTabs[] = {"friend", "chat", "clock", "info"};

}  // namespace

SocialMainLayer::SocialMainLayer() : PopLayer(true) {
    SocialStore::instance()->setOpenPanel(this);
}

SocialMainLayer::~SocialMainLayer() {
    SocialStore* store = SocialStore::instance();
    if (store->openPanel() == this) store->setOpenPanel(nullptr);
}

SocialMainLayer* SocialMainLayer::create() {
    return UIFactory::createInitialised<SocialMainLayer>();
}

CCNode* SocialMainLayer::page(const char* name) const {
    const auto found = m_pages.find(name);
    return found == m_pages.end() ? nullptr : found->second;
}

CCScale9Sprite* SocialMainLayer::highlight(const char* name) const {
    const auto found = m_highlights.find(name);
    return found == m_highlights.end() ? nullptr : found->second;
}

CCLabelTTF* SocialMainLayer::counter(const char* name) const {
    const auto found = m_counters.find(name);
    return found == m_counters.end() ? nullptr : found->second;
}

// --- Loading -----------------------------------------------------------------------------------

bool SocialMainLayer::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                                CCNode* node) {
    if (target != this) return false;
    const std::string name = memberVariableName->getCString();
    for (const char* page : kPages) {
        if (name == page) {
            m_pages[name] = node;
            return true;
        }
    }
    for (const char* tab : kTabs) {
        const std::string prefix = tab;
        if (name == prefix + "_num")
            return bindMember(memberVariableName, name.c_str(), node, m_counters[name]);
        if (name == prefix + "_hong")
            return bindMember(memberVariableName, name.c_str(), node, m_dots[name]);
        if (name == prefix + "_select")
            return bindMember(memberVariableName, name.c_str(), node, m_highlights[name]);
    }
    if (name == "chat_input") {
        m_chatInput = node;
        return true;
    }
    if (name == "set_sign_back") {
        m_signBack = node;
        return true;
    }
    // The hero card nodes are bound, their classes checked, and not otherwise used.
    CCSprite* sprite = nullptr;
    CCLabelBMFont* stars = nullptr;
    CCScale9Sprite* back = nullptr;
    const auto bind = [&](const char* member, auto*& field) {
        return bindMember(memberVariableName, member, node, field);
    };
    return bind("friend_sv_all", m_friendSv) || bind("friend_num_online", m_friendNumOnline) ||
           bind("friend_num_all", m_friendNumAll) || bind("new_num_back", m_newNumBack) ||
           bind("new_num", m_newNum) || bind("info_sv", m_infoSv) || bind("group_sv", m_groupSv) ||
           bind("chat_sv", m_chatSv) || bind("m_hero_list", m_heroList) || bind("mIcon", sprite) ||
           bind("mStar", stars) || bind("mQtBG", back) || bind("mQt", sprite) ||
           bind("mElite", sprite);
}

void SocialMainLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    for (const char* name : kPages)
        if (!page(name)) CC_TRAP("the social panel without one of its pages");
    if (!m_friendSv || !m_infoSv || !m_groupSv || !m_chatSv || !m_chatInput)
        CC_TRAP("the social panel without its lists or its world chat");
    SocialStore* store = SocialStore::instance();
    store->requestFriendSigns();
    store->requestMessages();
    if (m_heroList) m_heroList->setContinuousScale(false);
    m_chatInputSaved = m_chatInput->getPosition();
    showPage(page("info_node"));
    buildChatInput();
    buildSignInput();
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

void SocialMainLayer::showHighlight(CCScale9Sprite* shown) {
    for (auto& entry : m_highlights)
        if (entry.second) entry.second->setVisible(entry.second == shown);
}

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

void SocialMainLayer::onInfo(CCObject*, CCControlEvent) {
    showPage(page("setting_node"));
    showHighlight(highlight("info_select"));
    fillSignPage();
}

void SocialMainLayer::onSetting(CCObject*, CCControlEvent) {
    showPage(page("chat_node"));
}

void SocialMainLayer::onAddFriend(CCObject*, CCControlEvent) {
    openPopup(AddFriendLayer::kLayout, "AddFriendLayer", AddFriendLayerLoader::loader(),
              getUIRoot(), getUIRoot(), 1, 1, 1, kSocialMainLayerPopupZ, isWideScreen() ? 1 : 0);
    setVisible(false);
}

void SocialMainLayer::onNewFriend(CCObject*, CCControlEvent) {
    CCLayer* root = getUIRoot();
    CCNode* list = readWithLoaders({{"NewFriendLayer", NewFriendLayerLoader::loader()},
                                    {"CoverButton", CoverButtonLoader::loader()}},
                                   NewFriendLayer::kLayout, root, isWideScreen() ? 1 : 0);
    if (list && root)
        root->addChild(list, kSocialMainLayerPopupZ, static_cast<int>(hashName("NewFriendLayer")));
    setVisible(false);
}

SEL_MenuHandler SocialMainLayer::onResolveCCBCCMenuItemSelector(CCObject*, const char*) {
    return nullptr;
}

SEL_CCControlHandler SocialMainLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                    const char* selectorName) {
    if (target != this) return nullptr;
    struct Row {
        const char* name;
        SEL_CCControlHandler handler;
    };
    static const Row kRows[] = {
        {"onClose", static_cast<SEL_CCControlHandler>(&SocialMainLayer::onClose)},
        {"onFriend", static_cast<SEL_CCControlHandler>(&SocialMainLayer::onFriend)},
        {"onChat", static_cast<SEL_CCControlHandler>(&SocialMainLayer::onChat)},
        {"onClock", static_cast<SEL_CCControlHandler>(&SocialMainLayer::onClock)},
        {"onInfo", static_cast<SEL_CCControlHandler>(&SocialMainLayer::onInfo)},
        {"onAddFriend", static_cast<SEL_CCControlHandler>(&SocialMainLayer::onAddFriend)},
        {"onSetting", static_cast<SEL_CCControlHandler>(&SocialMainLayer::onSetting)},
        {"new_friend", static_cast<SEL_CCControlHandler>(&SocialMainLayer::onNewFriend)},
        {"set_ok", static_cast<SEL_CCControlHandler>(&SocialMainLayer::onSetOk)},
        // The home button of the layout is there for the look alone.
        {"mOnClickedHome", static_cast<SEL_CCControlHandler>(&SocialMainLayer::onHome)},
    };
    for (const Row& row : kRows)
        if (std::strcmp(selectorName, row.name) == 0) return row.handler;
    return nullptr;
}

// --- Touches -----------------------------------------------------------------------------------

template <class F>
void SocialMainLayer::forEachRow(CCNode* container, F&& f) {
    CCArray* children = container->getChildren();
    if (!children) return;
    for (unsigned i = 0; i < children->count(); ++i) {
        auto* row = dynamic_cast<CCLayer*>(children->objectAtIndex(i));
        if (!row) return;
        f(row);
    }
}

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
    return true;
}

void SocialMainLayer::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    if (!isVisible()) return;
    const auto move = [&](CCLayer* row) { row->ccTouchMoved(touch, event); };
    if (page("friend_node")->isVisible()) forEachRow(m_friendSv->getContainer(), move);
    if (page("info_node")->isVisible()) forEachRow(m_infoSv->getContainer(), move);
}

void SocialMainLayer::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    if (!isVisible()) return;
    const auto end = [&](CCLayer* row) { row->ccTouchEnded(touch, event); };
    if (page("friend_node")->isVisible()) forEachRow(m_friendSv->getContainer(), end);
    if (page("info_node")->isVisible()) forEachRow(m_infoSv->getContainer(), end);
    forEachRow(m_chatSv->getContainer(), end);
}

void SocialMainLayer::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    if (!isVisible()) return;
    const auto cancel = [&](CCLayer* row) { row->ccTouchCancelled(touch, event); };
    if (page("friend_node")->isVisible()) forEachRow(m_friendSv->getContainer(), cancel);
    if (page("info_node")->isVisible()) forEachRow(m_infoSv->getContainer(), cancel);
    forEachRow(m_chatSv->getContainer(), cancel);
}
