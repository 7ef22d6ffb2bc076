/*
 * Fills one row of the battle record list and turns its buttons into calls on the list's owner.
 * set stores the owner, index and page, and from then on the record is looked up through them by
 * summary, both for the texts and for later time refreshes. The hero heads and soldier icons share
 * one running x, so the heads must be laid out before the soldiers. While the row is entered it is
 * also a touch delegate that claims touches starting on it.
 */
#include "game/battle/RecordSlot.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/CCTouch.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/battle/BattleRecordLayer.h"
#include "game/battle/DelRecordMsgbox.h"
#include "game/battle/SoldierIcon.h"
#include "game/data/BattleRecordSummary.h"
#include "game/data/HeroData.h"
#include "game/data/ServerClock.h"
#include "game/data/durationUnits.h"
#include "game/ui/SmallHeroHead.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/readWithLoaders.h"

namespace {

constexpr char kContestIcon[] = "layout/layoutpic/c_xunzhang2.png";
constexpr char kPrestigeIcon[] = "layout/layoutpic/c_shengwang1.png";
constexpr float kSoldierIconY = 9.0f;

void setText(CCLabelBMFont* label, const std::string& text) {
    label->setString(text.c_str());
}

}  // namespace

RecordSlot* RecordSlot::create() {
    return UIFactory::createUninitialised<RecordSlot>();
}

// Shows the two largest units and drops the rest. 93784 seconds give 1 day, 26 % 24 = 2 hours, 3
// minutes and 4 seconds, and read "1d 2h". A negative age is raised to 0 first, so no unit can
// come out negative.
std::string RecordSlot::agoText(int32_t seconds) {
    const int32_t d = std::max(0, seconds);
    const int32_t days = d / 86400, hours = d / 3600 % 24, minutes = d / 60 % 60, secs = d % 60;
    const DurationUnits& units = durationUnits();
    const auto part = [](int32_t value, const std::string& unit) {
        return std::to_string(value) + unit;
    };
    if (d >= 86400) return part(days, units.day) + " " + part(hours, units.hour);
    if (hours > 0) return part(hours, units.hour) + " " + part(minutes, units.minute);
    if (minutes > 0) return part(minutes, units.minute) + " " + part(secs, units.second);
    return part(secs, units.second);
}

// Looks the record up again on each call instead of keeping a pointer, so the row holds no
// reference into the owner's lists between calls. Callers must check for null: a row that was
// never set has no owner.
const BattleRecordSummary* RecordSlot::summary() const {
    return m_owner ? m_owner->recordAt(m_index, m_page) : nullptr;
}

void RecordSlot::set(BattleRecordLayer* owner, int32_t index, uint8_t page) {
    m_owner = owner;
    m_index = index;
    m_page = page;
    // Set before the record is looked up, so the button fits the page even when there is no
    // record. The other widgets then keep what they showed before.
    mDelBtn->setVisible(page == 1);
    const BattleRecordSummary* s = summary();
    if (!s) {
        CCLog("RecordSlot: no summary %d on page %d", index, page);
        return;
    }
    mName->setString(s->name.c_str());
    mLeague->setString("");
    // A contest battle hides the normal pad and uses its own icon, for the opponent's score and
    // for the gain alike.
    const bool contest = s->battleKind == BattleRecordSummary::kContestKind;
    mNormalPad->setVisible(!contest);
    const char* icon = contest ? kContestIcon : kPrestigeIcon;
    UIHelpers::showFrame(mScoreIcon, icon);
    UIHelpers::showFrame(mGainIcon, icon);
    setText(mRep, std::to_string(s->opponentPrestige));
    mWinPad->setVisible(s->win != 0);
    mLosePad->setVisible(s->win == 0);
    setText(mGold, std::to_string(s->gold));
    setText(mWood, std::to_string(s->wood));
    setText(mMeat, std::to_string(s->meat));
    setText(mDmg, std::to_string(s->percent) + "%");
    setText(mGainRep, std::to_string(s->prestige));
    // Only a defence row whose battle has not been avenged yet offers revenge.
    mRevenge->setVisible(page == 0 && s->revenged == 0);
    refreshTime();
    // Sets all three stars either way, so a lower result also hides stars: 2 stars show the first
    // two and hide the third.
    for (int i = 0; i < 3; ++i) mStar[i]->setVisible(i < s->stars);
    // Passed by reference through both calls: the soldiers start where the last hero head ended.
    float x = kFirstIconX;
    addHeroHeads(*s, x);
    addSoldierIcons(*s, x);
}

void RecordSlot::addHeroHeads(const BattleRecordSummary& s, float& x) {
    CCNode* container = mSV->getContainer();
    for (int32_t i = 0; i < s.heroCount; ++i) {
        const RecordedHeroDeploy& hero = s.heroes[static_cast<size_t>(i)];
        // The record lists the heroes of both sides; only the attacker's get a head.
        if (hero.defender != 0) continue;
        auto* head = dynamic_cast<SmallHeroHead*>(
            readWithLoaders({{"SmallHeroHead", SmallHeroHeadLoader::loader()}},
                            SmallHeroHead::kLayout, nullptr, 0));
        if (!head) {
            CCLog("RecordSlot: %s cannot be read", SmallHeroHead::kLayout);
            return;
        }
        // A hero type without a data row still gets a head and its place in the strip, with the
        // layout's own picture and level.
        if (const HeroInfo* row = HeroData::instance()->find(hero.type)) {
            if (head->icon()) UIHelpers::showFrame(head->icon(), row->pic_name + "1.png");
            head->setLevel(hero.level);
            head->setHero(hero.quality);
            if (head->eliteMark()) head->eliteMark()->setVisible(hero.elite != 0);
        }
        addChildAligned(container, head, 0, 1, CCPoint(x, 0));
        // With x at 10 and a head 60 wide, the next one starts at 10 + 60 + 7 = 77.
        x += head->getContentSize().width + kIconGap;
    }
}

// Shows one icon per group of equal type and level, with the group's size. Soldiers recorded as
// (2, 1), (1, 3), (2, 1) sort to (1, 3), (2, 1), (2, 1) and give two icons: type 1 level 3 once,
// and type 2 level 1 twice.
void RecordSlot::addSoldierIcons(const BattleRecordSummary& s, float& x) {
    std::vector<std::pair<int32_t, int32_t>> soldiers;  // type, level
    for (int32_t i = 0; i < s.soldierCount; ++i) {
        const RecordedSoldierDeploy& soldier = s.soldiers[static_cast<size_t>(i)];
        soldiers.emplace_back(soldier.type, soldier.level);
    }
    // Grouping compares neighbours only, so equal pairs must be brought together first.
    std::sort(soldiers.begin(), soldiers.end());
    CCNode* container = mSV->getContainer();
    for (size_t first = 0; first < soldiers.size();) {
        // The first soldier of a group equals itself, so end moves at least one step and the outer
        // loop always advances.
        size_t end = first;
        while (end < soldiers.size() && soldiers[end] == soldiers[first]) ++end;
        auto* icon = dynamic_cast<SoldierIcon*>(readWithLoaders(
            {{"SoldierIcon", SoldierIconLoader::loader()}}, SoldierIcon::kLayout, nullptr, 0));
        if (!icon) {
            CCLog("RecordSlot: %s cannot be read", SoldierIcon::kLayout);
            return;
        }
        icon->set(soldiers[first].first, static_cast<int32_t>(end - first), soldiers[first].second);
        addChildAligned(container, icon, 0, 1, CCPoint(x, kSoldierIconY));
        x += icon->getContentSize().width + kIconGap;
        first = end;
    }
}

void RecordSlot::refreshTime() {
    const BattleRecordSummary* s = summary();
    if (!s) return;
    setText(mTime, agoText(tagDWORDTime::compare(ServerClock::instance()->now(), s->time)));
}

const LayoutButton<RecordSlot> RecordSlot::kButtons[] = {
    {"onClickedPlay", &RecordSlot::onClickedPlay},
    {"onClickedRevenge", &RecordSlot::onClickedRevenge},
    {"onShare", &RecordSlot::onShare},
    {"onDel", &RecordSlot::onDel},
};

void RecordSlot::onLayoutBound() {
    // onShare has an empty body, so its button stays hidden.
    mShareBtn->setVisible(false);
    mSV->setBounceable(false);
}

bool RecordSlot::touchInRow(CCTouch* touch) {
    CCNode* parent = getParent();
    // boundingBox is given in the parent's coordinates, so the touch has to be converted into the
    // same space before the two are compared.
    const CCPoint at =
        parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return boundingBox().containsPoint(at);
}

bool RecordSlot::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // The dispatcher offers touches whether or not the row can be seen, so a hidden row, or one
    // under a hidden ancestor, has to decline by itself.
    if (!isVisible() || !areAncestorsVisible()) return false;
    m_pressed = touchInRow(touch);
    return m_pressed;
}

void RecordSlot::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (m_pressed && touchInRow(touch)) m_pressed = false;
}

void RecordSlot::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (m_pressed && touchInRow(touch)) m_pressed = false;
}

void RecordSlot::onEnter() {
    CCNode::onEnter();
    // The last argument makes a claimed touch stop here instead of going on to delegates of later
    // priority. onExit undoes the registration, so the two must stay paired.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority,
                                                                            true);
}

void RecordSlot::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCNode::onExit();
}

void RecordSlot::onClickedPlay(CCObject*, CCControlEvent) {
    if (m_owner) m_owner->fetchReplay(m_index, m_page);
}

void RecordSlot::onClickedRevenge(CCObject*, CCControlEvent) {
    // Revenge answers a defence, so the call is held to page 0 here as well as by the button's
    // visibility.
    if (m_owner && m_page == 0) m_owner->askRevenge(m_index);
}

void RecordSlot::onDel(CCObject*, CCControlEvent) {
    if (m_page == 1) DelRecordMsgbox::open(m_index);
}
