/*
 * Runs the add-friend search popup: it builds the name box, asks for recommended players, checks
 * typed names and turns each result into rows. onLayoutBound() must run before onEnter(), which
 * uses the box it creates. Requests leave through SocialStore, and their results are drawn by
 * showPlayers().
 */
#include "game/social/AddFriendLayer.h"

#include <algorithm>
#include <vector>

#include "engine/core/CCCommon.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/extension/CCScrollView.h"
#include "game/data/SocialStore.h"
#include "game/data/StringTable.h"
#include "game/foundation/CharsetConversion.h"
#include "game/foundation/TextCheck.h"
#include "game/social/AddFriendButton.h"
#include "game/social/readRow.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/UIFactory.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/openPopup.h"
#include "game/ui/showSocialCue.h"

namespace {

constexpr char kFont[] = "STHeiti";
constexpr float kFontSize = 28.0f;
const ccColor3B kTextColour = {0, 0, 255};
const ccColor3B kCursorColour = {0, 0, 0};
constexpr int kAlignCentre = 1, kAlignMiddle = 1, kAlignTop = 0;

void cue(const char* key) {
    showSocialCue(StringTable::shared().get(key));
}

}  // namespace

AddFriendLayer* AddFriendLayer::create() {
    return UIFactory::createInitialised<AddFriendLayer>();
}

template <class F>
void AddFriendLayer::forEachMember(AddFriendLayer& o, F&& f) {
    f("input_root", o.m_inputRoot, LayoutMember::kOptional);
    // Another node under the list's name leaves the popup without a list.
    f("sv", o.m_sv, LayoutMember::kOptional);
}

const LayoutButton<AddFriendLayer> AddFriendLayer::kButtons[] = {
    {"ok", &AddFriendLayer::onOk},
    {"mOnClickedHome", &AddFriendLayer::onClose},
    {"onClickedClose", &AddFriendLayer::onClose},
};

void AddFriendLayer::onLayoutBound() {
    // Content starts as large as the view, which gives showPlayers() a least height for short
    // lists.
    if (m_sv) m_sv->getContainer()->setContentSize(m_sv->getViewSize());
    const CCSize boxSize = m_inputRoot ? m_inputRoot->getContentSize() : CCSizeZero;
    m_box = createCursorTextBox("", "", kFont, kFontSize, 0, false);
    m_box->setDimensions(boxSize);
    m_box->setColor(kTextColour);
    if (m_box->cursor()) m_box->cursor()->setColor(kCursorColour);
    m_box->setMaxUnits(kNameUnits);
    m_box->setTouchArea(m_inputRoot);
    if (m_inputRoot) addChildAligned(m_inputRoot, m_box, kAlignCentre, kAlignMiddle, CCPointZero);
    // Set before onEnter() calls show(), so that it already applies when the popup appears.
    setPopIn(false);
    // Asked last, once the list and the name box are set up.
    SocialStore::instance()->searchRecommended();
}

void AddFriendLayer::onEnter() {
    PopLayer::onEnter();
    show(kDefaultDim);
    m_box->beginInput();
}

void AddFriendLayer::onExit() {
    // Input ends before the base class takes the popup off, so the keyboard does not outlast it.
    m_box->endInput();
    PopLayer::onExit();
}

void AddFriendLayer::onClose(CCObject*, CCControlEvent) {
    SocialStore::instance()->showMainPanel();
    close();
}

// The first check that fails shows its message and ends the search, so a press gives at most one
// message and SocialStore sees only names that passed all three.
void AddFriendLayer::searchByName() {
    const std::string& text = m_box->realText();
    if (text.empty()) {
        cue("input_friend_name");
        return;
    }
    // Counts characters, not bytes: four Chinese characters take 12 bytes in UTF-8 but count as 4.
    // The byte limit is handed to checkName() below.
    if (utf8ToUcs4(text.c_str()).size() > kMaxNameCharacters) {
        cue("input_reach_max");
        return;
    }
    if (checkName(text.c_str(), kNameBytes, nullptr) != kTextAccepted) {
        cue("input_other_name");
        return;
    }
    SocialStore::instance()->searchByName(text);
}

// The cast gives null for a root of another type too, so callers need just one test for a row that
// cannot be used.
AddFriendButton* AddFriendLayer::createRow() {
    return dynamic_cast<AddFriendButton*>(readRow(AddFriendButton::kLayout, "AddFriendButton",
                                                  AddFriendButtonLoader::loader(), this));
}

void AddFriendLayer::showPlayers(const std::vector<FriendRecord>& players) {
    // An empty result returns before the old rows are removed, so those of the previous search
    // stay on screen.
    if (players.empty() || !m_sv) return;
    CCNode* container = m_sv->getContainer();
    container->removeAllChildrenWithCleanup(true);
    const CCSize size = m_sv->getContentSize();
    // The height only grows past the current one: from 500, three players need 345 and leave it at
    // 500, while six raise it to 690. It is set before the rows are added, as they are placed from
    // the container's top.
    m_sv->setContentSize(
        CCSize(size.width, std::max(size.height, static_cast<float>(players.size()) * kRowPitch)));
    for (size_t i = 0; i < players.size(); ++i) {
        AddFriendButton* row = createRow();
        if (!row) {
            CCLog("AddFriendLayer: %s cannot be read; the list ends here",
                  AddFriendButton::kLayout);
            // Rows already added stay, and the offset below is still set for them.
            break;
        }
        const FriendRecord& player = players[i];
        row->setPlayer(player.friendId, player.hero.heroType, player.hero.quality,
                       player.hero.stars, player.hero.elite, player.name, player.signature);
        // The third row (i = 2) lies 2 * 115 = 230 below the top.
        addChildAligned(container, row, kAlignCentre, kAlignTop,
                        CCPoint(0, static_cast<float>(i) * kRowPitch));
    }
    // Brings the top of the list into view: a view of 500 over content of 690 gives -190, and
    // content no taller than the view gives 0.
    const float y = std::min(0.0f, m_sv->getViewSize().height - m_sv->getContentSize().height);
    m_sv->setContentOffset(CCPoint(0, y), false);
    m_sv->updateTouchRects();
}
