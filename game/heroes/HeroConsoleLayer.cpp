/*
 * Runs the hero console: it builds the card carousel, keeps the selected hero's area up to date
 * and reacts to game events. Binding the layout sets up the pages first and the cards after them.
 * A selection, by scrolling or by tapping a card, marks that card and ends in showHero, which
 * skips a hero already on show unless forced; events about the shown hero use that force to redraw
 * it. m_cards maps each hero type to its card but does not own the cards, so it has to change
 * together with the carousel.
 */
#include "game/heroes/HeroConsoleLayer.h"

#include <algorithm>
#include <vector>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/ClientConfig.h"
#include "game/data/Config.h"
#include "game/data/HeroData.h"
#include "game/data/HeroEvents.h"
#include "game/data/HeroManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/hasHero.h"
#include "game/data/tagHero.h"
#include "game/foundation/GameEventBus.h"
#include "game/heroes/HeroTip.h"
#include "game/heroes/holdsHeroItems.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/SlideControl.h"
#include "game/ui/SoulTip.h"
#include "game/ui/UIFactory.h"
#include "game/ui/YellowMsgbox.h"

namespace {

constexpr int32_t kStar = 1;
constexpr int32_t kBeyondGod = 2;
constexpr int32_t kPromote = 3;
constexpr int32_t kNothing = 4;
// From this star level on no further step exists.
constexpr int16_t kTopStarLevel = 10;
// Scale lost per spacing of distance from the centre, and the scroll's deceleration, unless
// the client configuration says otherwise.
constexpr float kSlideScaleDelta = 0.3f;
constexpr float kSlideDeaccel = 6.0f;
// With more hero types than this the carousel starts at its second card, so that one shows on
// either side.
constexpr size_t kStartAtSecondAbove = 2;
// The star level above which the slide hint is shown once.
constexpr int32_t kSlideHintAbove = 2;

}  // namespace

int32_t HeroConsoleLayer::upgradeKind(const tagHero& hero) {
    // A star level outside 1 to 9 has no upgrade; this also covers a hero whose level is 0.
    if (hero.starLevel < 1 || hero.starLevel >= kTopStarLevel) return kNothing;
    if (hero.starLevel != 4 && hero.starLevel != 6 && hero.starLevel != 8) return kStar;
    // At star level 4 quality 1 has reached its cap, at 6 quality 2, at 8 quality 3.
    const int16_t capped = static_cast<int16_t>(hero.starLevel / 2 - 1);
    // At star level 6 capped is 6 / 2 - 1 = 2: quality 2 steps beyond god, quality 3 is promoted
    // or, once elite, takes the star step, and quality 1 or 4 gets nothing.
    if (hero.quality == capped) return kBeyondGod;
    if (hero.quality == capped + 1) return hero.elite != 0 ? kStar : kPromote;
    return kNothing;
}

HeroConsoleLayer* HeroConsoleLayer::create() {
    return UIFactory::createInitialised<HeroConsoleLayer>();
}

HeroConsoleLayer::HeroConsoleLayer() : PopLayer(false) {
    // Events can arrive from here on, before the layout has bound a node, which is why handlers
    // that touch nodes test mTitle or mInfoPageSV first.
    subscribeAll(true);
}

HeroConsoleLayer::~HeroConsoleLayer() {
    // The bus holds a subscription for this object, so it has to end before the object is gone.
    subscribeAll(false);
    if (m_yellowBox) m_yellowBox->release();
    if (m_clockAnimation) m_clockAnimation->release();
}

void HeroConsoleLayer::subscribeAll(bool on) {
    // One table serves both directions, so an event added here is also unsubscribed by the
    // destructor.
    const std::pair<GameEventId, void (HeroConsoleLayer::*)(const GameEvent&)> events[] = {
        {ItemsChangedEvent::kId, &HeroConsoleLayer::onItemsChanged},
        {HeroQualityUpEvent::kId, &HeroConsoleLayer::onHeroRaised},
        {HeroStarUpEvent::kId, &HeroConsoleLayer::onHeroRaised},
        {HeroEliteUpEvent::kId, &HeroConsoleLayer::onHeroRaised},
        {HeroStateChangedEvent::kId, &HeroConsoleLayer::onHeroStateChanged},
        {HeroSkillResetEvent::kId, &HeroConsoleLayer::onHeroRaised},
        {YellowPointAddedEvent::kId, &HeroConsoleLayer::onYellowPointAdded},
        {HeroPromoteUnlockedEvent::kId, &HeroConsoleLayer::onPromoteUnlocked},
        {BeyondGodShortEvent::kId, &HeroConsoleLayer::onBeyondGodShort},
    };
    GameEventBus::instance()->setSubscribed(this, events, on);
}

// --- Events -----------------------------------------------------------------------------------

namespace {
// The hero of the hero events, which all carry it first after the id.
int32_t heroOf(const GameEvent& event) {
    // The cast must match the id. The last return takes whatever is left as BeyondGodShortEvent,
    // so a further event passed to this function needs its own branch above it.
    if (event.id == HeroQualityUpEvent::kId)
        return static_cast<const HeroQualityUpEvent&>(event).heroType;
    if (event.id == HeroStarUpEvent::kId)
        return static_cast<const HeroStarUpEvent&>(event).heroType;
    if (event.id == HeroEliteUpEvent::kId)
        return static_cast<const HeroEliteUpEvent&>(event).heroType;
    if (event.id == HeroSkillResetEvent::kId)
        return static_cast<const HeroSkillResetEvent&>(event).heroType;
    if (event.id == HeroStateChangedEvent::kId)
        return static_cast<const HeroStateChangedEvent&>(event).heroType;
    if (event.id == YellowPointAddedEvent::kId)
        return static_cast<const YellowPointAddedEvent&>(event).heroType;
    return static_cast<const BeyondGodShortEvent&>(event).heroType;
}
}  // namespace

void HeroConsoleLayer::onItemsChanged(const GameEvent&) {
    // The shown hero stays the same while item counts change, so the redraw has to be forced.
    if (mTitle) showHero(m_shownHero, true);
}

void HeroConsoleLayer::onHeroRaised(const GameEvent& event) {
    const int32_t hero = heroOf(event);
    // For another hero the call is not forced and leaves the area as it is; that hero's card is
    // still refilled below.
    if (mTitle) showHero(m_shownHero, hero == m_shownHero);
    refreshCard(hero);
}

void HeroConsoleLayer::onHeroStateChanged(const GameEvent& event) {
    refreshCard(heroOf(event));
}

void HeroConsoleLayer::onYellowPointAdded(const GameEvent& event) {
    if (mTitle) showHero(m_shownHero, heroOf(event) == m_shownHero);
}

void HeroConsoleLayer::onPromoteUnlocked(const GameEvent&) {
    if (mInfoPageSV) setupPages();
}

void HeroConsoleLayer::onBeyondGodShort(const GameEvent& event) {
    showYellowBox(heroOf(event));
}

// --- Layout -----------------------------------------------------------------------------------

template <class F>
void HeroConsoleLayer::forEachMember(HeroConsoleLayer& o, F&& f) {
    f("mTitle", o.mTitle);
    f("mRechargeTime", o.mRechargeTime);
    f("mItemPad", o.mItemPad);
    f("mSoulTip", o.mSoulTip);
    f("mItemNum", o.mItemNum);
    f("mChange", o.mChange);
    f("mCost", o.mCost);
    f("mCostBtn", o.mCostBtn);
    f("mHeroSV", o.mHeroSV);
    f("mCloseBtn", o.mCloseBtn);
    f("mSkillDesc", o.mSkillDesc);
    f("mGetBtn", o.mGetBtn);
    f("mGetHeroBtn", o.mGetHeroBtn);
    f("mInfoPageSV", o.mInfoPageSV);
    f("mTurner", o.mTurner);
    f("mInfoPage", o.mInfoPage);
    f("mItemPage", o.mItemPage);
    // Optional because this label belongs to the yellow box and not to the console's own layout.
    f("nNumNotice", o.nNumNotice, LayoutMember::kOptional);
}

const LayoutButton<HeroConsoleLayer> HeroConsoleLayer::kButtons[] = {
    {"onClose", &HeroConsoleLayer::onClose},
    {"onFunc", &HeroConsoleLayer::onFunc},
    {"onGetBtn", &HeroConsoleLayer::onGetBtn},
    {"onSel", &HeroConsoleLayer::onSel},
    {"onTime", &HeroConsoleLayer::onTime},
    {"onCheckSkill", &HeroConsoleLayer::onCheckSkill},
    {"onCloseYellow", &HeroConsoleLayer::onCloseYellow},
};

void HeroConsoleLayer::onLayoutBound() {
    const Config& config = clientConfig();
    // With a falloff of 0 a page keeps its full size at any distance from the centre, unlike the
    // hero cards.
    mInfoPageSV->setScaleFalloff(0);
    mInfoPageSV->setDecelerationRate(config.getFloat("hero_slide_deaccel", nullptr, kSlideDeaccel));
    mInfoPageSV->setMinLoopCount(1);
    // Set before setupPages, so that page changes made there can already reach onCurrentPage.
    mInfoPageSV->setOnCurrentChanged([this](CCNode* item) { onCurrentPage(item); });
    setupPages();
    mRechargeTime->setVisible(false);
    buildHeroCards();
}

// --- Life cycle -------------------------------------------------------------------------------

void HeroConsoleLayer::onEnter() {
    PopLayer::onEnter();
    schedule(schedule_selector(HeroConsoleLayer::updateRecruitClock), kClockInterval);
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    if (!defaults->getBoolForKey("hero-slide-hint", false) &&
        HeroManager::instance()->maxStarLevel() > kSlideHintAbove) {
        defaults->setBoolForKey("hero-slide-hint", true);
        defaults->flush();
        startGuideHint("hero-slide-hint");
    }
    if (mHeroSV) mHeroSV->updateTouchRects();
    if (mInfoPageSV) mInfoPageSV->updateTouchRects();
}

void HeroConsoleLayer::onExit() {
    unscheduleUpdate();
    // Pairs with the schedule in onEnter, so the clock ticks only while the console is on stage.
    unschedule(schedule_selector(HeroConsoleLayer::updateRecruitClock));
    PopLayer::onExit();
}

void HeroConsoleLayer::cleanup() {
    // Gives up the animation manager as soon as the node is cleaned up; the release in the
    // destructor covers one still held at that point.
    setClockAnimation(nullptr);
    PopLayer::cleanup();
}

void HeroConsoleLayer::close() {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // Writes to storage only when the page differs from the stored one; page 0 with nothing stored
    // counts as unchanged.
    if (m_page != defaults->getIntegerForKey("HeroInfoPageNum", 0)) {
        defaults->setIntegerForKey("HeroInfoPageNum", m_page);
        defaults->flush();
    }
    // The yellow box hangs under the UI root and not under the console, so it would stay on screen
    // if it were not closed here.
    closeYellowBox();
    PopLayer::close();
}

void HeroConsoleLayer::onClose(CCObject*, CCControlEvent) {
    close();
}

// --- The hero carousel ------------------------------------------------------------------------

void HeroConsoleLayer::buildHeroCards() {
    // The map is emptied before the carousel lets go of the cards, so it never points at removed
    // ones.
    m_cards.clear();
    mHeroSV->removeAllItems();
    const Config& config = clientConfig();
    // Centres lie 172 + 19 = 191 apart, or 172 + 14 = 186 on a very wide screen.
    mHeroSV->setSpacing(kCardWidth + (isVeryWideScreen() ? kVeryWideGap : kGap));
    mHeroSV->setScaleFalloff(config.getFloat("hero_slide_scale_delta", nullptr, kSlideScaleDelta));
    mHeroSV->setDecelerationRate(config.getFloat("hero_slide_deaccel", nullptr, kSlideDeaccel));
    // The callback is in place before the items are set and scrolled, so the first current card
    // can select its hero.
    mHeroSV->setOnCurrentChanged([this](CCNode* item) { onCurrentCard(item); });

    std::vector<int32_t> types;
    for (const auto& entry : HeroData::instance()->heroes()) types.push_back(entry.first);
    // A stable sort keeps the table's order within each group: with types 1, 2, 3, 4 of which 2
    // and 4 are owned, the result is 2, 4, 1, 3.
    std::stable_sort(types.begin(), types.end(),
                     [](int32_t a, int32_t b) { return hasHero(a) && !hasHero(b); });
    std::vector<CCNode*> cards;
    for (int32_t type : types) {
        const bool owned = hasHero(type);
        // A hero neither owned nor with items held gets no card, so cardFor gives null for it.
        if (!owned && !holdsHeroItems(type)) continue;
        HeroTip* card = makeCard();
        if (card == nullptr) continue;
        // The tag is the card's index in the carousel, not the hero type, and onSel scrolls by it.
        // It counts cards made so far, so skipped types leave no gaps.
        card->setTag(static_cast<int>(cards.size()));
        if (owned)
            card->fillOwned(type);
        else
            card->fill(type);
        m_cards[type] = card;
        cards.push_back(card);
    }
    mHeroSV->setItems(cards);
    const size_t typeCount = types.size();
    if (typeCount > 0) mHeroSV->scrollToItem(typeCount > kStartAtSecondAbove ? 1 : 0, false);
}

HeroTip* HeroConsoleLayer::makeCard() {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("HeroTip", HeroTipLoader::loader());
    auto* reader = new CCBReader(library);
    reader->autorelease();
    // The console is passed as the owner, so that a card's button can reach its selectors, such as
    // onSel.
    auto* card = dynamic_cast<HeroTip*>(reader->readNodeGraphFromFile(kCardLayout, this));
    if (card == nullptr) {
        CCLog("HeroConsoleLayer: %s gives no hero card", kCardLayout);
        return nullptr;
    }
    if (CCControlButton* control = card->getControl()) {
        control->setTapOnly(true);
        control->setZoomOnTouchDown(false);
    }
    return card;
}

HeroTip* HeroConsoleLayer::cardFor(int32_t type) const {
    const auto found = m_cards.find(type);
    // Null is a normal answer here, and refreshCard relies on it to ignore heroes without a card.
    return found == m_cards.end() ? nullptr : found->second;
}

void HeroConsoleLayer::refreshCard(int32_t type) {
    if (HeroTip* card = cardFor(type)) card->fill(type);
}

void HeroConsoleLayer::onCurrentCard(CCNode* item) {
    // The loop visits every card instead of stopping at the match, because the one selected before
    // has to be unmarked.
    for (const auto& [type, card] : m_cards) {
        card->setSelected(card == item);
        if (card == item) showHero(type, false);
    }
}

void HeroConsoleLayer::onSel(CCObject* sender, CCControlEvent) {
    auto* control = dynamic_cast<CCNode*>(sender);
    // The sender is the button inside the card, so the card is its parent. With a sender that is
    // no node, tapped stays null, no card matches and all are unmarked.
    CCNode* tapped = control ? control->getParent() : nullptr;
    for (const auto& [type, card] : m_cards) {
        card->setSelected(card == tapped);
        if (card != tapped) continue;
        mHeroSV->scrollToItem(card->getTag(), true);
        // The hero is shown at once, without waiting for the scroll; when the scroll later reports
        // this card, the unforced showHero in onCurrentCard changes nothing.
        showHero(type, false);
    }
}
