/*
 * Sells a raised chance for blue or purple souls for diamonds, with a wait between purchases.
 * showFor checks the layout's members, draws the choice and the waits, then shows the box. The
 * soul buttons set m_kind and redraw through showChoice; onClickedOK reads m_kind to check price
 * and wait, sends the request and then records the purchase in PlayerState. The kind and time
 * recorded there outlive the box, and waitLeft derives each wait from that time when asked, so
 * nothing here counts down.
 */
#include "game/ui/GainSoulProbability.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroEvents.h"
#include "game/data/PlayerState.h"
#include "game/data/ServerClock.h"
#include "game/data/StoreRequests.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

namespace {

constexpr int32_t kBlue = 1;
constexpr int32_t kPurple = 2;
// The wanted-soul values with no chance held.
constexpr uint8_t kNone = 0;
constexpr uint8_t kRunOut = 3;
constexpr int32_t kGainSoulProbabilityWarning = 0;
// The raised chance each kind's notice names, in percent.
constexpr int kBlueRise = 10;
constexpr int kPurpleRise = 20;

std::string gainSoulProbabilityText(const char* key) {
    return StringTable::shared().get(key);
}

// An unknown kind costs 0, which any non-negative balance covers, so callers must pass a kind of 1
// or 2.
int32_t priceOf(int32_t kind) {
    const PlayerRecord& record = PlayerState::instance()->record();
    if (kind == kPurple) return record.i32At(PlayerRecord::kPurpleSoulDropPrice);
    if (kind == kBlue) return record.i32At(PlayerRecord::kBlueSoulDropPrice);
    return 0;
}

// The seconds since the last purchase by the server clock; a purchase time after now (the
// clock was changed) reads as longer than any wait.
uint32_t secondsSincePurchase() {
    // The cast makes a negative difference huge: -5 becomes 4294967291, and waitLeft then returns
    // 0.
    return static_cast<uint32_t>(tagDWORDTime::compare(
        ServerClock::instance()->now(), PlayerState::instance()->soulDropBoughtTime));
}

// A stored time of zero stands for no purchase yet; without this test the wait would be counted
// from zero.
bool purchased() {
    return PlayerState::instance()->soulDropBoughtTime.value() != 0;
}

uint32_t waitOf(int32_t kind) {
    return kind == kPurple ? GainSoulProbability::kPurpleWait : GainSoulProbability::kBlueWait;
}

// The seconds left before the kind may be bought again; 0 once it may. The buy button's grey,
// the wait displays and the purchase all follow this one rule.
uint32_t waitLeft(int32_t kind) {
    if (!purchased()) return 0;
    const uint32_t since = secondsSincePurchase();
    // The comparison comes first because the subtraction is unsigned. With a wait of 100 seconds,
    // 40 since the purchase leave 60, and 100 or more leave 0.
    return since < waitOf(kind) ? waitOf(kind) - since : 0;
}

}  // namespace

GainSoulProbability* GainSoulProbability::create() {
    return UIFactory::createInitialised<GainSoulProbability>();
}

GainSoulProbability::GainSoulProbability() : PopLayer(true) {}

void GainSoulProbability::showFor() {
    // The members may be null and the code below uses them unchecked, so an incomplete layout
    // closes the box instead of showing it.
    if (!membersBound()) {
        close();
        return;
    }
    const uint8_t wanted = PlayerState::instance()->soulDropKind;
    if (wanted == kNone || wanted == kRunOut) showChoice(kBlue);
    // Strictly above: a player exactly at kPurpleLobbyAbove does not see the purple soul.
    mPurpleSoulNode->setVisible(PlayerState::instance()->lobbyLevel() > kPurpleLobbyAbove);
    refreshWaits();
    setVisible(true);
    show(kDefaultDim);
}

void GainSoulProbability::refreshWaits() {
    if (!purchased()) {
        mBlueTimeNode->setVisible(false);
        mPurpleTimeNode->setVisible(false);
        return;
    }
    const uint32_t blueLeft = waitLeft(kBlue);
    mBtn->setGrayScale(blueLeft > 0);
    mBlueTimeNode->setVisible(blueLeft > 0);
    if (blueLeft > 0)
        mcdBlueTime->setString(UIHelpers::formatDuration(static_cast<int>(blueLeft)).c_str());
    const uint32_t purpleLeft = waitLeft(kPurple);
    mPurpleTimeNode->setVisible(purpleLeft > 0);
    if (purpleLeft > 0)
        mcdPurpleTime->setString(UIHelpers::formatDuration(static_cast<int>(purpleLeft)).c_str());
}

// Only draws: m_kind is set by the two soul handlers, and the purchase goes by m_kind, not by what
// is shown here. Any kind other than blue is drawn as purple.
void GainSoulProbability::showChoice(int32_t kind) {
    const bool blue = kind == kBlue;
    mBlueSoulNode->setScale(blue ? kChosenScale : 1.0f);
    mPurpleSoulNode->setScale(blue ? 1.0f : kChosenScale);
    const std::string notice =
        blue ? gainSoulProbabilityText("blue_soul_probability_notice_left") +
                   std::to_string(kBlueRise) +
                   gainSoulProbabilityText("blue_soul_probability_notice_right")
             : gainSoulProbabilityText("purple_soul_probability_notice_left") +
                   std::to_string(kPurpleRise) +
                   gainSoulProbabilityText("purple_soul_probability_notice_right");
    mSoulProbabilityNotice->setString(notice.c_str());
    mSoulNotice->setString(gainSoulProbabilityText(blue ? "blue_soul_probability_notice_2"
                                                        : "purple_soul_probability_notice_2")
                               .c_str());
    mCost->setString(std::to_string(priceOf(kind)).c_str());
}

void GainSoulProbability::onBlueSoul(CCObject*, CCControlEvent) {
    m_kind = kBlue;
    showChoice(kBlue);
}

void GainSoulProbability::onPurpleSoul(CCObject*, CCControlEvent) {
    m_kind = kPurple;
    showChoice(kPurple);
}

void GainSoulProbability::onClickedOK(CCObject*, CCControlEvent) {
    PlayerState* state = PlayerState::instance();
    // A balance equal to the price passes: at a price of 50, 50 diamonds go on, while 49 stop with
    // a notice and the box stays open.
    if (state->record().diamonds() < priceOf(m_kind)) {
        GameEventBus::instance()->post(NoticeTextEvent(gainSoulProbabilityText("diam_not_enough"),
                                                       kGainSoulProbabilityWarning));
        return;
    }
    // The wait is worked out again at the tap, so an old figure on the display neither blocks nor
    // allows a purchase.
    if (waitLeft(m_kind) > 0) {
        const bool blue = m_kind == kBlue;
        (blue ? mBlueTimeNode : mPurpleTimeNode)->setVisible(true);
        GameEventBus::instance()->post(
            NoticeTextEvent(gainSoulProbabilityText(blue ? "blue_soul_buy_time_limit"
                                                         : "purple_soul_buy_time_limit"),
                            kGainSoulProbabilityWarning));
        return;
    }
    // The wanted soul is the one bought: a request that could not be sent bought nothing.
    if (!StoreRequests::buyDropChance(m_kind)) return;
    // The kind is stored before the event goes out, so a listener that reads PlayerState finds the
    // new one.
    state->soulDropKind = static_cast<uint8_t>(m_kind);
    GameEventBus::instance()->post(SoulProbabilityBoughtEvent());
    // Restarts the wait of both kinds, since waitLeft measures each from this one time.
    state->soulDropBoughtTime = ServerClock::instance()->now();
    close();
}

void GainSoulProbability::onClickedClose(CCObject*, CCControlEvent) {
    close();
}

// Tests the ten members that the code here dereferences; a newly used member belongs in this test
// too, since the binding does not insist on it.
bool GainSoulProbability::membersBound() const {
    const bool all = mCost && mBtn && mSoulNotice && mSoulProbabilityNotice && mBlueSoulNode &&
                     mPurpleSoulNode && mBlueTimeNode && mPurpleTimeNode && mcdBlueTime &&
                     mcdPurpleTime;
    if (!all) CCLog("GainSoulProbability: the layout lacks a member");
    return all;
}

// Every member is bound as optional, which leaves the check for missing ones to membersBound. The
// names must match the layout's.
template <class F>
void GainSoulProbability::forEachMember(GainSoulProbability& o, F&& f) {
    f("mTitle", o.mTitle, LayoutMember::kOptional);
    f("mCost", o.mCost, LayoutMember::kOptional);
    f("mBtn", o.mBtn, LayoutMember::kOptional);
    f("mBlueSoulBtn", o.mBlueSoulBtn, LayoutMember::kOptional);
    f("mPurpleSoulBtn", o.mPurpleSoulBtn, LayoutMember::kOptional);
    f("mSoulNotice", o.mSoulNotice, LayoutMember::kOptional);
    f("mSoulProbabilityNotice", o.mSoulProbabilityNotice, LayoutMember::kOptional);
    f("mBlueSel", o.mBlueSel, LayoutMember::kOptional);
    f("mPurpleSel", o.mPurpleSel, LayoutMember::kOptional);
    f("mBlueSoulIcon", o.mBlueSoulIcon, LayoutMember::kOptional);
    f("mPurpleSoulIcon", o.mPurpleSoulIcon, LayoutMember::kOptional);
    f("mBlueSoulNode", o.mBlueSoulNode, LayoutMember::kOptional);
    f("mPurpleSoulNode", o.mPurpleSoulNode, LayoutMember::kOptional);
    f("mBlueTimeNode", o.mBlueTimeNode, LayoutMember::kOptional);
    f("mPurpleTimeNode", o.mPurpleTimeNode, LayoutMember::kOptional);
    f("mcdBlueTime", o.mcdBlueTime, LayoutMember::kOptional);
    f("mcdPurpleTime", o.mcdPurpleTime, LayoutMember::kOptional);
}

const LayoutButton<GainSoulProbability> GainSoulProbability::kButtons[] = {
    {"onClickedOK", &GainSoulProbability::onClickedOK},
    {"onClickedClose", &GainSoulProbability::onClickedClose},
    {"onBlueSoul", &GainSoulProbability::onBlueSoul},
    {"onPurpleSoul", &GainSoulProbability::onPurpleSoul},
};

void GainSoulProbability::onLayoutBound() {
    // Hidden until showFor has filled the labels, so the layout's raw texts are not seen.
    setVisible(false);
}
