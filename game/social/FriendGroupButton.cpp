/*
 * Fills one row of the friend circle from a feed entry. setFeed checks that the id is a friend's,
 * fills the hero card, name and time, then picks a helper by kind: 1 to 5 concern a hero, 6 and 7
 * an item. The helpers draw the subject's picture and frame and build the sentence from a string
 * table text, falling back to the bare name. The layout nodes are optional, so the row's own are
 * tested for null before use.
 */
#include "game/social/FriendGroupButton.h"

#include <exception>
#include <string>

#include <boost/format.hpp>

#include "engine/core/CCCommon.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroData.h"
#include "game/data/ItemData.h"
#include "game/data/SocialStore.h"
#include "game/data/StringTable.h"
#include "game/foundation/TextFormat.h"
#include "game/social/formatChatTime.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/itemQualityFrames.h"

namespace {

// The kinds of circle entries.
constexpr uint32_t kOwnHero = 1, kStarUp = 4, kHeroLottery = 5, kItemLottery = 6, kTenItems = 7;
// The sentence keys of kinds 1 to 7.
const char* const kSentenceKeys[] = {
    "own_hero_cue",     "hero_levle_up_cue", "hero_up_grade_leap_cue", "hero_up_star_cue",
    "hero_lottery_cue", "lottery_item_cue",  "take_out_ten_item_cue"};
// The longest sentence made; a directive's width beyond it is refused before formatting.
constexpr size_t kMaxSentenceBytes = 1024;
// The item type whose entries show the glow behind the item.
constexpr int32_t kGlowingItemType = 2;

// The index is not checked here, so the kind must be 1 to 7: kind 4 reads entry 3,
// "hero_up_star_cue". setFeed keeps to that range, as kind 0 or 8 reaches neither helper.
const char* sentenceKey(uint32_t kind) {
    return kSentenceKeys[kind - 1];
}

// The text of the key used as a format with the arguments; a text whose directives do not take
// them gives the fallback.
template <class... Args>
std::string sentence(const char* key, const std::string& fallback, const Args&... args) {
    const std::string format = StringTable::shared().get(key);
    try {
        checkFormatFits(format.c_str(), kMaxSentenceBytes, sizeof...(Args));
        // boost::format throws on a malformed text or a wrong number of arguments; the catch below
        // turns that into the fallback, so a bad text costs the sentence and not the row.
        boost::format formatter(format);
        (formatter % ... % args);
        return formatter.str();
    } catch (const std::exception& e) {
        CCLog("FriendGroupButton: the text of %s does not take its arguments (%s)", key, e.what());
        return fallback;
    }
}

}  // namespace

FriendGroupButton* FriendGroupButton::create() {
    return UIFactory::createInitialised<FriendGroupButton>();
}

template <class F>
void FriendGroupButton::forEachMember(FriendGroupButton& o, F&& f) {
    f("see_button", o.m_see, LayoutMember::kOptional);
    f("name", o.m_name, LayoutMember::kOptional);
    f("sign", o.m_sign, LayoutMember::kOptional);
    f("achieve", o.m_achieve, LayoutMember::kOptional);
    f("star", o.m_card.stars, LayoutMember::kOptional);
    f("icon", o.m_card.icon, LayoutMember::kOptional);
    f("hero_level_back", o.m_card.qualityBack, LayoutMember::kOptional);
    f("mPad", o.m_card.pad, LayoutMember::kOptional);
    f("mElite", o.m_card.elite, LayoutMember::kOptional);
    f("mQtPad", o.m_qtPad, LayoutMember::kOptional);
    f("mItemIcon", o.m_itemIcon, LayoutMember::kOptional);
    f("item_back", o.m_itemBack, LayoutMember::kOptional);
}

const LayoutButton<FriendGroupButton> FriendGroupButton::kButtons[] = {
    {"onSee", &FriendGroupButton::onSee},
    {"onClicked", &FriendGroupButton::onClicked},
};

void FriendGroupButton::onLayoutBound() {
    if (m_see) m_see->setVisible(false);
    if (m_itemBack) m_itemBack->setVisible(false);
}

void FriendGroupButton::onSee(CCObject*, CCControlEvent) {
    if (!m_see || !m_see->isVisible()) return;
    SocialStore::instance()->requestAddFriend(m_friendId);
    // Hiding the button makes a second press do nothing, so each time it shows it sends one
    // request at most.
    m_see->setVisible(false);
}

void FriendGroupButton::setFeed(uint32_t friendId, uint32_t kind, int32_t a, int32_t b, int32_t c,
                                const tagDWORDTime& time) {
    SocialStore* store = SocialStore::instance();
    // Tested before anything is written, so a refused id leaves m_friendId unchanged too.
    if (friendId == SocialStore::kNoPlayer || !store->isFriend(friendId)) return;
    m_friendId = friendId;
    if (const FriendRecord* record = store->findFriend(friendId)) {
        // The name depends on showHeroCard succeeding; when it does not, the label stays as it is,
        // while the time and the sentence are still filled.
        if (showHeroCard(m_card, record->hero) && m_name) m_name->setString(record->name.c_str());
    }
    if (m_achieve) m_achieve->setString(formatChatTime(time).c_str());
    if (kind >= kOwnHero && kind <= kHeroLottery)
        showHeroSubject(kind, a, b, c);
    else if (kind == kItemLottery || kind == kTenItems)
        showItemSubject(kind, b);
}

void FriendGroupButton::showHeroSubject(uint32_t kind, int32_t a, int32_t b, int32_t c) {
    const HeroInfo* hero = HeroData::instance()->find(a);
    if (!hero) return;
    if (m_itemIcon) UIHelpers::showFrame(m_itemIcon, hero->pic_name + "1.png");
    // The frame's quality is b for a star-up and c for the other hero kinds. Kind 4 with b = 3 and
    // c = 2 draws the frame of quality 3 and puts 2 in the sentence.
    const int32_t quality = kind == kStarUp ? b : c;
    if (quality >= 1 && m_qtPad)
        UIHelpers::showFrame(m_qtPad, UIHelpers::qualityFramePath(quality));
    if (!m_sign) return;
    std::string text;
    if (kind == kOwnHero) {
        text = StringTable::shared().get(sentenceKey(kind)) + hero->name;
    } else if (kind == kStarUp) {
        text = sentence(sentenceKey(kind), hero->name, hero->name, c);
    } else {
        const std::string level = "show_level" + std::to_string(c);
        // Kinds 2, 3 and 5 give the quality in words: c = 3 looks up "show_level3". Outside 1 to 4
        // nothing is looked up, but the empty text is still passed as the second argument.
        const std::string qualityText =
            c >= 1 && c <= 4 ? StringTable::shared().get(level.c_str()) : std::string();
        text = sentence(sentenceKey(kind), hero->name, hero->name, qualityText);
    }
    m_sign->setString(text.c_str());
}

// An item colour outside 1 to 4 leaves both frames as laid out.
void FriendGroupButton::showItemSubject(uint32_t kind, int32_t b) {
    const ItemInfo* item = ItemData::instance()->find(b);
    if (!item) return;
    if (m_itemIcon) UIHelpers::showFrame(m_itemIcon, item->icon);
    const std::string pad = itemQualityBackground(item->color);
    const std::string glow = itemQualityFrame(item->color);
    if (!pad.empty() && m_qtPad) UIHelpers::showFrame(m_qtPad, pad);
    if (item->item_type == kGlowingItemType && !glow.empty() && m_itemBack) {
        UIHelpers::showFrame(m_itemBack, glow);
        m_itemBack->setVisible(true);
    }
    // The empty second argument still counts: a text with a single directive fails and shows the
    // item's name alone.
    if (m_sign)
        m_sign->setString(
            sentence(sentenceKey(kind), item->name, item->name, std::string()).c_str());
}
