/*
 * Shows a seven-day award grid and sends the claim for a day. Table texts and pictures come from
 * fill, while refresh derives the state of each day from the player's award day and pending flag.
 * A claim changes only its own button at once; the grid follows when the award event arrives and
 * runs refresh again. Both fill and refresh use the bound layout nodes without null checks, so the
 * layout must be bound before either is called.
 */
#include "game/social/EnterPrizeLayer.h"

#include <string>

#include "engine/CCActionInterval.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/EnterPrizeData.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/data/claimSevenDayAward.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/readCCBIFitted.h"

namespace {

constexpr int32_t kWarning = 0;
constexpr uint8_t kFullOpacity = 255;

// Toggles the node's parent rather than the node, so whatever else sits under that parent appears
// and disappears with it. A node without a parent is left as it is.
void showParent(CCNode* node, bool shown) {
    if (CCNode* parent = node->getParent()) parent->setVisible(shown);
}

// The member name of a day's node: the kind followed by the day's number.
std::string dayMember(const char* kind, int day) {
    return kind + std::to_string(day);
}

}  // namespace

EnterPrizeLayer* EnterPrizeLayer::create() {
    return UIFactory::createInitialised<EnterPrizeLayer>();
}

EnterPrizeLayer::EnterPrizeLayer() {
    GameEventBus::instance()->subscribe(AwardInfoEvent::kId, this, &EnterPrizeLayer::onAwardInfo);
}

// Must name the same event, object and method as the constructor's subscription, or the bus would
// keep a handler on a destroyed popup.
EnterPrizeLayer::~EnterPrizeLayer() {
    GameEventBus::instance()->unsubscribe(AwardInfoEvent::kId, this, &EnterPrizeLayer::onAwardInfo);
}

void EnterPrizeLayer::fill() {
    const EnterPrizeData* table = EnterPrizeData::instance();
    for (int d = 1; d <= kDays; ++d) {
        const EnterPrizeDay* row = table->day(d);
        if (row == nullptr) {
            CCLog("EnterPrizeLayer: the award table has no row for day %d; it shows as laid out",
                  d);
            continue;
        }
        Day& day = m_days[d - 1];
        UIHelpers::showFrame(day.picture, row->pic_path1);
        day.desc1->setString(row->desc1.c_str());
        // A reward text too long for its column comes in two lines, each under the picture.
        day.desc2->setAlignment(CCLabelBMFont::kAlignmentCenter);
        day.desc2->setString(row->desc2.c_str());
    }
}

void EnterPrizeLayer::refresh() {
    const PlayerState* state = PlayerState::instance();
    // The award day counts from 1 and the array from 0. With awardDay 3 and an award pending,
    // indexes 0 and 1 show as claimed, index 2 gets the pulsing claim button and 3 to 6 show as
    // unclaimed.
    const int32_t current = state->awardDay - 1;
    const bool claimable = state->awardPending != 0;
    for (int i = 0; i < kDays; ++i) {
        Day& day = m_days[i];
        // Without a pending award the current day takes the lower path too, and since its index is
        // not below current it shows as unclaimed.
        if (i == current && claimable) {
            showParent(day.claimButton, true);
            showParent(day.infoButton, false);
            glow(day.claimButton, true);
            continue;
        }
        const bool claimed = i < current;
        showParent(day.claimButton, false);
        showParent(day.infoButton, true);
        day.unclaimed->setVisible(!claimed);
        day.claimed->setVisible(claimed);
    }
}

void EnterPrizeLayer::claim(int32_t d) {
    // Keeps the index d - 1 inside m_days; the lower bound also stops day 0 from reading index -1.
    if (d < 1 || d > kDays) return;
    CCControlButton* button = m_days[d - 1].claimButton;
    // Disabled before the request goes out, so a second tap cannot send the same claim while the
    // answer is awaited.
    button->setEnabled(false);
    glow(button, false);
    // The server's answer decides; the award update then refreshes the grid.
    claimSevenDayAward(d);
}

void EnterPrizeLayer::notice(int32_t d) {
    const int32_t awardDay = PlayerState::instance()->awardDay;
    // Compares against the award day alone, not the pending flag. With awardDay 4, day 2 gives
    // notice1, day 4 gives notice2 and day 6 gives notice3.
    const char* key = d < awardDay    ? "get_prize_notice1"
                      : d == awardDay ? "get_prize_notice2"
                                      : "get_prize_notice3";
    GameEventBus::instance()->post(NoticeTextEvent(StringTable::shared().get(key), kWarning));
}

void EnterPrizeLayer::glow(CCControlButton* button, bool on) {
    // The tagged child doubles as the on/off state: its presence means the button is already
    // pulsing, which makes repeated calls in either direction harmless.
    CCNode* existing = button->getChildByTag(kGlowTag);
    if (!on) {
        if (!existing) return;
        button->removeChildByTag(kGlowTag, true);
        button->stopAllActions();
        // Stopping the actions can leave the fade anywhere between 170 and 255, so full opacity
        // has to be restored by hand.
        button->setOpacity(kFullOpacity);
        button->setSelected(false);
        return;
    }
    // An award update can run refresh while the same day is still claimable; returning here avoids
    // a second glow and a second endless fade on one button.
    if (existing) return;
    CCNode* glowNode = loadCCBINode(kGlowLayout);
    if (!glowNode) {
        CCLog("EnterPrizeLayer: %s cannot be read; today's award does not pulse", kGlowLayout);
        return;
    }
    addChildAlignedTagged(button, glowNode, 1, 1, CCPointZero, kGlowTag);
    // One cycle takes 2.2 seconds, 1.1 down to 170 and 1.1 back to 255. It repeats until the off
    // branch stops it.
    button->runAction(CCRepeatForever::create(
        CCSequence::createWithTwoActions(CCFadeTo::create(kPulseSeconds, kPulseOpacity),
                                         CCFadeTo::create(kPulseSeconds, kFullOpacity))));
}

void EnterPrizeLayer::onAwardInfo(const GameEvent&) {
    refresh();
}

template <class F>
void EnterPrizeLayer::forEachMember(EnterPrizeLayer& o, F&& f) {
    // Seven kinds for each of seven days give the 49 names. The day is appended to the kind, so
    // day 3's picture is "pic13" and its claim button "get3".
    for (int d = 1; d <= kDays; ++d) {
        Day& day = o.m_days[d - 1];
        const auto bind = [&](const char* kind, auto*& member) {
            // The name is a temporary string that lives only for this call, so f must not keep the
            // pointer. The member is passed by reference so that f can fill it.
            f(dayMember(kind, d).c_str(), member);
        };
        bind("pic1", day.picture);
        bind("desc1", day.desc1);
        bind("desc2", day.desc2);
        bind("pic3", day.unclaimed);
        bind("pic4", day.claimed);
        bind("get", day.claimButton);
        bind("hget", day.infoButton);
    }
}

// Day d's claim button is "g<d>" and its notice button "h<d>".
const LayoutButton<EnterPrizeLayer> EnterPrizeLayer::kButtons[] = {
    {"mOnClickedClose", &EnterPrizeLayer::onClose}, {"g1", &EnterPrizeLayer::onClaim<1>},
    {"g2", &EnterPrizeLayer::onClaim<2>},           {"g3", &EnterPrizeLayer::onClaim<3>},
    {"g4", &EnterPrizeLayer::onClaim<4>},           {"g5", &EnterPrizeLayer::onClaim<5>},
    {"g6", &EnterPrizeLayer::onClaim<6>},           {"g7", &EnterPrizeLayer::onClaim<7>},
    {"h1", &EnterPrizeLayer::onNotice<1>},          {"h2", &EnterPrizeLayer::onNotice<2>},
    {"h3", &EnterPrizeLayer::onNotice<3>},          {"h4", &EnterPrizeLayer::onNotice<4>},
    {"h5", &EnterPrizeLayer::onNotice<5>},          {"h6", &EnterPrizeLayer::onNotice<6>},
    {"h7", &EnterPrizeLayer::onNotice<7>},
};
