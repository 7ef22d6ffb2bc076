/*
 * Lists the stored friend requests as rows in a scroll view and hands touches on to them. rebuild
 * does the whole job from the messages in SocialStore: it clears the container, picks the requests
 * to show, adds a row for each and sets the scroll position. It runs once when the layout is bound
 * and again from update whenever m_stale is set. Touches reach the rows through forEachRow, and
 * each row decides whether a touch is its own.
 */
#include "game/social/NewFriendLayer.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCScrollView.h"
#include "game/data/SocialStore.h"
#include "game/social/NewFriendButton.h"
#include "game/social/SocialMainLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/addChildAligned.h"

namespace {

constexpr int kNewFriendLayerAlignLeft = 0, kNewFriendLayerAlignTop = 0;

// An accepted request still counts as listed; its row merely hides the add button.
bool listed(const ServerMessage& message) {
    return message.kind == ServerMessage::kRequest && message.deleted == 0;
}

}  // namespace

NewFriendLayer* NewFriendLayer::create() {
    return UIFactory::createInitialised<NewFriendLayer>();
}

template <class F>
void NewFriendLayer::forEachMember(NewFriendLayer& o, F&& f) {
    f("mSV", o.m_sv);
}

const LayoutButton<NewFriendLayer> NewFriendLayer::kButtons[] = {
    {"mOnClickedHome", &NewFriendLayer::onClose},
    {"onClickedClose", &NewFriendLayer::onClose},
};

void NewFriendLayer::onLayoutBound() {
    // The content starts out as large as the view, the least height that rebuild works from.
    m_sv->setContentSize(m_sv->getViewSize());
    m_sv->getContainer()->setContentSize(m_sv->getViewSize());
    rebuild();
}

void NewFriendLayer::onClose(CCObject*, CCControlEvent) {
    SocialStore::instance()->showMainPanel();
    close();
}

void NewFriendLayer::update(float) {
    // Rebuilding waits for the next update, so the rows are not removed at the moment the flag is
    // set.
    if (m_stale) rebuild();
}

void NewFriendLayer::onEnter() {
    PopLayer::onEnter();
    m_sv->updateTouchRects();
}

void NewFriendLayer::rebuild() {
    m_stale = false;
    m_sv->getContainer()->removeAllChildrenWithCleanup(true);
    m_sv->updateTouchRects();
    const std::vector<ServerMessage>& stored = SocialStore::instance()->serverMessages();
    if (stored.empty()) return;
    std::vector<ServerMessage> messages;
    // Filtering into a copy comes before the cap, so deleted or other messages take up no places
    // and the store stays untouched.
    std::copy_if(stored.begin(), stored.end(), std::back_inserter(messages), listed);
    const size_t shown = std::min(messages.size(), SocialMainLayer::kMaxRows);
    // Drops the surplus from the front, keeping the last entries in stored order: with three
    // requests over the cap, the first three go.
    messages.erase(messages.begin(),
                   messages.begin() + static_cast<std::ptrdiff_t>(messages.size() - shown));
    const CCSize size = m_sv->getContentSize();
    m_sv->setContentSize(
        CCSize(size.width, std::max(size.height, static_cast<float>(shown) * kRowPitch)));
    size_t k = 0;
    for (const ServerMessage& message : messages) {
        NewFriendButton* row = NewFriendButton::createRow(this);
        if (!row) {
            CCLog("NewFriendLayer: %s cannot be read; the list ends here",
                  NewFriendButton::kLayout);
            // The rows already added stay, and the scroll position is still set below.
            break;
        }
        row->setRequest(message.playerId, message.hero.heroType, message.hero.quality, 0,
                        message.hero.elite, message.name, message.accepted != 0, message.time);
        // Raised before use, so the first row sits one pitch from the edge and not at 0: a pitch
        // of 100 gives offsets 100, 200, 300.
        ++k;
        const float pitch = row->getContentSize().height + kRowGap;
        addChildAligned(m_sv->getContainer(), row, kNewFriendLayerAlignLeft,
                        kNewFriendLayerAlignTop, CCPoint(0, static_cast<float>(k) * pitch));
    }
    // Brings the top end of the content into view: a view of 400 over content of 1000 gives -600,
    // and content no taller than the view gives 0.
    const float y = std::min(0.0f, m_sv->getViewSize().height - m_sv->getContentSize().height);
    m_sv->setContentOffset(CCPoint(0, y), false);
    m_sv->updateTouchRects();
}

// --- Touches -----------------------------------------------------------------------------------

template <class F>
void NewFriendLayer::forEachRow(F&& f) {
    CCArray* children = m_sv->getContainer()->getChildren();
    // The container may have no child array at all until a first row is added.
    if (!children) return;
    for (unsigned i = 0; i < children->count(); ++i) {
        auto* row = dynamic_cast<NewFriendButton*>(children->objectAtIndex(i));
        // A true result from f ends the walk; this is how ccTouchBegan stops at the first row that
        // claims the touch.
        if (row && f(row)) return;
    }
}

bool NewFriendLayer::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    forEachRow([&](NewFriendButton* row) { return row->ccTouchBegan(touch, event); });
    // Claims the touch even when no row took it; a false here would keep the later moves and the
    // end from arriving.
    return true;
}

void NewFriendLayer::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    forEachRow([&](NewFriendButton* row) {
        // Goes to all rows, since the list does not remember which one claimed the touch; the
        // row's own check sorts that out.
        row->ccTouchMoved(touch, event);
        return false;
    });
}

void NewFriendLayer::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    forEachRow([&](NewFriendButton* row) {
        row->ccTouchEnded(touch, event);
        return false;
    });
}

void NewFriendLayer::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    forEachRow([&](NewFriendButton* row) {
        row->ccTouchCancelled(touch, event);
        return false;
    });
}
