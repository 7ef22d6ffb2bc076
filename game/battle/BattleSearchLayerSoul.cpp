/*
 * Drives the soul button from the heroes' quality and from PlayerState::soulDropKind, which is
 * read anew at each use. A running blue or purple drop makes the button glow and a tap only names
 * it; with no drop, or one that ran out, a tap opens the offer. The cue is independent of this and
 * simply flips between two animations.
 */
#include "engine/core/CCCommon.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/soulGlow.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ServerClock.h"
#include "game/data/tagHero.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/GainSoulProbability.h"
#include "game/ui/openPopup.h"

// The hub's soul-drop offer and its cue.

namespace {

// The button shows once a hero stands above this quality.
constexpr int16_t kSoulQualityAbove = 3;
constexpr uint8_t kNoDrop = 0;
constexpr uint8_t kBlueDrop = 1;
constexpr uint8_t kPurpleDrop = 2;
constexpr uint8_t kDropRunOut = 3;
constexpr int kBattleSearchLayerSoulPopupZ = 2;

}  // namespace

void BattleSearchLayer::refreshSoulButton() {
    if (!m_read) return;
    bool shown = false;
    for (const auto& [type, hero] : HeroManager::instance()->heroes())
        if (hero.quality > kSoulQualityAbove) shown = true;
    setShown(mSoulNode, shown);
    // The glow is left alone while the button is hidden; it is decided again at the next refresh
    // that shows it.
    if (!shown) return;
    const uint8_t kind = PlayerState::instance()->soulDropKind;
    setSoulGlow(kind == kBlueDrop || kind == kPurpleDrop);
}

// Turn it on only for a blue or purple drop, because the current kind is handed to addSoulGlow as
// it is.
void BattleSearchLayer::setSoulGlow(bool on) {
    CCNode* soul = mSoulNode;
    if (on)
        addSoulGlow(soul, PlayerState::instance()->soulDropKind, kSoulGlowTag);
    else
        removeSoulGlow(soul, kSoulGlowTag);
}

void BattleSearchLayer::onSoulBought(const GameEvent&) {
    refreshSoulButton();
}

void BattleSearchLayer::onHubRefresh(const GameEvent&) {
    if (m_read) setSoulGlow(false);
}

void BattleSearchLayer::onSoulBtn(CCObject*, CCControlEvent) {
    const uint8_t kind = PlayerState::instance()->soulDropKind;
    if (kind == kBlueDrop || kind == kPurpleDrop) {
        GameEventBus::instance()->post(
            NoticeTextEvent(kind == kBlueDrop ? "blue_soul_notice" : "purple_soul_notice", 0));
        return;
    }
    if (kind != kNoDrop && kind != kDropRunOut) return;
    // An offer that is already open is used again, so repeated taps do not stack popups; showFor
    // runs in both cases.
    auto* offer = dynamic_cast<GainSoulProbability*>(findPopup("GainSoulProbability", popupRoot()));
    if (!offer)
        offer = dynamic_cast<GainSoulProbability*>(
            openPopup("layout/interface/psychebargain.ccbi", "GainSoulProbability",
                      GainSoulProbabilityLoader::loader(), this, popupRoot(), 1, 1, 1,
                      kBattleSearchLayerSoulPopupZ, 0));
    if (offer) offer->showFor();
}

void BattleSearchLayer::onShowCue(CCObject*, CCControlEvent) {
    toggleCue();
}

void BattleSearchLayer::toggleCue() {
    // Without animations the flag stays as it was, so it keeps matching what is on screen.
    if (!m_animations) return;
    // The flag holds the state before the tap: false plays program01 and becomes true, and the
    // next tap plays program02.
    m_animations->runAnimations(m_cueShown ? "program02" : "program01");
    m_cueShown = !m_cueShown;
    m_cueTime = ServerClock::instance()->now();
}
