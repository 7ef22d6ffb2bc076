/*
 * Runs a popup that sells a limited number of revives for all heroes. setHero works out the
 * purchases left from the recharge band, the month card and the revives already counted, stores
 * them with the hero, fills the labels and shows the popup. onClickedcharge later acts on that
 * stored count, so setHero has to run before the button means anything.
 */
#include "game/ui/hero_revive_energy.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/UIFactory.h"

namespace {

// The recharge totals at which bands 2 to 5 begin.
constexpr int32_t kBandStarts[] = {60, 300, 2000, 9999};
// Has to stay one above the number of band starts: setHero uses kTopBand - 2, here 3, as the index
// of the last start.
constexpr int32_t kTopBand = 5;
// Notice style of the refusal.
constexpr int32_t kHeroReviveEnergyWarning = 0;

const char* reviveEnergyText(const char* key) {
    return StringTable::shared().get(key);
}

}  // namespace

// Each start that is reached adds one to the band: a total of 300 reaches 60 and 300 and gives
// band 3.
int32_t rechargeBand() {
    const int32_t total = PlayerState::instance()->rechargedDiamonds();
    if (total < 0) return 0;
    int32_t band = 1;
    for (int32_t start : kBandStarts)
        if (total >= start) ++band;
    return band;
}

hero_revive_energy* hero_revive_energy::create() {
    return UIFactory::createInitialised<hero_revive_energy>();
}

void hero_revive_energy::setHero(int32_t heroId) {
    // Hidden first because only the branch with nothing left shows it again; otherwise it would
    // stay visible from an earlier call.
    mOk->setVisible(false);
    m_heroId = heroId;
    PlayerState* state = PlayerState::instance();
    int32_t revives = state->record().i32At(PlayerRecord::kAllRelives);
    // Worked out in 64 bits so that an extreme revive count cannot overflow. Band 3 with a month
    // card and 1 revive gives 3 + 1 - 1 = 3 left.
    const int64_t left = int64_t{rechargeBand()} + (state->monthCardDays() > 0 ? 1 : 0) - revives;
    // Counters from the server: the count is kept within what an int holds.
    m_left = static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
    if (m_left < 1) {
        const int32_t total = state->rechargedDiamonds();
        if (total >= kBandStarts[kTopBand - 2]) {
            mNotice->setString(reviveEnergyText("notice_charge_hero1"));
        } else {
            // Below the top band there is always a next start.
            const int32_t* next =
                std::upper_bound(std::begin(kBandStarts), std::end(kBandStarts), total);
            // The next start is strictly above the total, so the difference is at least 1: a total
            // of 300 finds 2000 and asks for 1700 more. It is taken in 64 bits because a negative
            // total makes it larger than the start itself.
            const int64_t more = int64_t{*next} - total;
            const std::string hint = std::string(reviveEnergyText("notice_charge_hero21")) +
                                     std::to_string(more) +
                                     reviveEnergyText("notice_charge_hero22");
            mNotice->setString(hint.c_str());
        }
        mCost->setVisible(false);
        mCostType->setVisible(false);
        mOk->setVisible(true);
    } else {
        mNotice->setString("");
        mCost->setString(
            std::to_string(HeroManager::instance()->relivePrice(heroId, true, revives)).c_str());
        mCost->setVisible(true);
        mCostType->setVisible(true);
    }
    num->setString(std::to_string(m_left).c_str());
    showCue();
    setVisible(true);
    show(kDefaultDim);
}

void hero_revive_energy::showCue() {
    // Cleared before the range check, so that band 0 does not leave an earlier cue standing.
    show_cue->setString("");
    const int32_t band = rechargeBand();
    if (band < 1 || band > kTopBand) return;
    char key[32];
    // Band 3 with a month card gives the key "hero_energy_cue_two_3"; the band is a single digit
    // here, so the key fits the buffer.
    std::snprintf(key, sizeof key,
                  PlayerState::instance()->monthCardDays() > 0 ? "hero_energy_cue_two_%d"
                                                               : "hero_energy_cue_one_%d",
                  band);
    show_cue->setString(reviveEnergyText(key));
}

void hero_revive_energy::onClickedClose(CCObject*, CCControlEvent) {
    close();
}

void hero_revive_energy::onClickedcharge(CCObject*, CCControlEvent) {
    // Tests the count setHero stored, not a fresh one. The popup closes after the refusal as well
    // as after the purchase.
    if (m_left < 1)
        GameEventBus::instance()->post(
            NoticeTextEvent("Refresh_Num_Charge_Time", kHeroReviveEnergyWarning));
    else
        HeroManager::instance()->reliveAll(m_heroId, true);
    close();
}

// The strings are the names the layout uses, so they have to stay as they are when a member is
// renamed. The template is defined here, where the label and sprite classes are complete; the
// header only declares them.
template <class F>
void hero_revive_energy::forEachMember(hero_revive_energy& o, F&& f) {
    f("mCost", o.mCost);
    f("mOk", o.mOk);
    f("num", o.num);
    f("mLimitNum", o.mLimitNum);
    f("mNotice", o.mNotice);
    f("show_cue", o.show_cue);
    f("mCostType", o.mCostType);
}

const LayoutButton<hero_revive_energy> hero_revive_energy::kButtons[] = {
    {"onClickedClose", &hero_revive_energy::onClickedClose},
    {"onClickedcharge", &hero_revive_energy::onClickedcharge},
};

void hero_revive_energy::onLayoutBound() {
    setVisible(false);
}
