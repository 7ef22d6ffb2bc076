// The main HUD's badges, glows, hints, the free-building counter and the land preview.
#include <cstdio>

#include "engine/CCActionInstant.h"
#include "engine/CCActionInterval.h"
#include "engine/core/CCCommon.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/AchievementData.h"
#include "game/data/AchievementManager.h"
#include "game/data/BattleRecordDownload.h"
#include "game/data/BuildingData.h"
#include "game/data/HeroManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/PendingWorkQueue.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/buyLand.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/VillageEvents.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/ui/CoverButton.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/readCCBIFitted.h"
#include "game/village/ZeroLayer.h"

namespace {

// The pulse of a glowing target: down to this opacity and back, each half this long.
constexpr uint8_t kPulseLow = 170;
constexpr float kPulseSeconds = 1.1f;
// The lobby levels between which the promotion button shows.
constexpr int32_t kPromotionFirstLobby = 3;
constexpr int32_t kPromotionLastLobby = 5;
// The hero whose owner is offered no promotion.
constexpr int32_t kPromotionHero = 12;
// The login-award day from which the award button is gone.
constexpr int32_t kLastAwardDay = 8;
// Lobby levels of the store notice: the first purchase, the month card.
constexpr int32_t kStoreNoticeLobby = 3;
constexpr int32_t kMonthCardLobby = 5;
// The lobby level from which an armory needs a barracks beside it.
constexpr int32_t kArmoryLobby = 2;
// The achievement steps: levels 0 to 3 show 1 to 3 stars, the last with the red ribbon.
constexpr int32_t kMaxStars = 3;

// What the free-building counter adds a kind's free slots to.
enum class Slots { Resource, Other, None };

// The kinds listed here are the ones the counter sees: a kind that falls to None is skipped by
// refreshBuildableCount, so a new kind needs its case here before its free slots reach the badge.
Slots slotsOfKind(int32_t kind) {
    switch (kind) {
        case 2:
        case 3:
        case 5:
        case 6: return Slots::Resource;
        case 8:
        case 9:
        case 10:
        case 12:
        case 13:
        case 15:
        case 16:
        case 17:
        case 18:
        case 19:
        case 20:
        case 22:
        case 23: return Slots::Other;
        default: return Slots::None;
    }
}

// The picture of the promotion button for the promoted goods, null for goods it does not show.
const char* promotionPicture(int32_t goods) {
    // A goods value of -1 has a picture of its own and is not a "none" value; the null of the
    // default case is what makes updatePromotion hide the button.
    switch (goods) {
        case 10006: return "layout/layoutpic/czs_kugongfang.png";
        case 10007: return "layout/layoutpic/c_rouliang.png";
        case 10008: return "layout/layoutpic/h_dnj0.png";
        case -1: return "layout/layoutpic/h_vs0.png";
        default: return nullptr;
    }
}

// Below half of its capacity; a storage of no capacity counts as full.
bool belowHalf(int32_t amount, int32_t capacity) {
    // The capacity test comes first and keeps the division from a zero divisor. The casts matter
    // too, as integer division would give 0 for every amount below the capacity. 499 of 1000 is
    // below half, 500 of 1000 is not.
    return capacity > 0 && static_cast<float>(amount) / static_cast<float>(capacity) < 0.5f;
}

void setText(CCLabelTTF* label, int32_t value) {
    // Sixteen bytes hold the longest 32-bit value, -2147483648, whose 11 characters and terminator
    // take 12.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    label->setString(text);
}

}  // namespace

// ---- glows and hints ----

void ZeroLayer::setGlow(CCNode* target, const char* layout, int tag, bool on, bool button) {
    // The child under the tag is the only record of whether the target glows, so callers may
    // repeat the same state without keeping a flag. Two glows on one target need different tags.
    CCNode* glow = target->getChildByTag(tag);
    if (on) {
        if (glow) return;
        glow = m_layouts.read(layout, loadCCBINode);
        // When the layout cannot be read the target gets no pulse either, and with no tagged child
        // the next call tries again.
        if (!glow) return;
        addChildAlignedTagged(target, glow, 1, 1, CCPointZero, tag);
        // The pulse runs on the target itself, not on the glow: opacity falls to 170 and climbs
        // back to 255, 2.2 seconds a round, until the actions are stopped.
        target->runAction(CCRepeatForever::create(static_cast<CCActionInterval*>(CCSequence::create(
            CCFadeTo::create(kPulseSeconds, kPulseLow), CCFadeTo::create(kPulseSeconds, 255)))));
        return;
    }
    // A target without a glow is left alone, so switching off twice does not stop actions that
    // have nothing to do with the pulse.
    if (!glow) return;
    target->removeChild(glow, true);
    // This ends the endless pulse, and with it every other action running on the target.
    target->stopAllActions();
    if (!button) return;
    // The cast is unchecked: pass button as true only for a target that is a CCControlButton. The
    // pulse can stop anywhere between 170 and 255, so the opacity is put back by hand.
    auto* control = static_cast<CCControlButton*>(target);
    control->setOpacity(255);
    control->setSelected(false);
    control->setHighlighted(false);
}

void ZeroLayer::setPrizeGlow(bool on) {
    setGlow(mCtrlPrize, "layout/interface/lee_bksg_02.ccbi", kGlowTag, on, true);
}

void ZeroLayer::setMatchPrizeGlow(bool on) {
    setGlow(mMatchPrize, "layout/interface/lee_bksg_02.ccbi", kGlowTag, on, true);
}

void ZeroLayer::setFireGlow(bool on) {
    setGlow(show_fire, "layout/interface/eff_icon_04.ccbi", kFireGlowTag, on, false);
}

void ZeroLayer::setAddWorkerGlow(bool on) {
    setGlow(mAddWorkerBtn, "layout/interface/eff_icon_01.ccbi", kGlowTag, on, true);
}

// Like setGlow, this takes the tagged child as the state, but it leaves the target's opacity and
// actions alone. The battle hint hangs on the control inside the battle button, the store hint on
// the store button itself.
void ZeroLayer::setGuideHint(Hint which, bool on) {
    CCNode* target = which == Hint::Battle ? static_cast<CCNode*>(mBattleBtn->getControl())
                                           : static_cast<CCNode*>(mStoreBtn);
    CCNode* hint = target->getChildByTag(kHintTag);
    if (!on) {
        if (hint) target->removeChild(hint, true);
        return;
    }
    if (hint) return;
    hint = m_layouts.read(which == Hint::Battle ? "layout/interface/lee_bksg_01.ccbi"
                                                : "layout/interface/lee_bksg.ccbi",
                          loadCCBINode);
    if (!hint) return;
    addChildAlignedTagged(target, hint, 1, 1, CCPointZero, kHintTag);
    // Reached only when the hint has just been added, so repeated calls from updateHints do not
    // start it again.
    startGuideHint(which == Hint::Battle ? "battle-hint" : "store-hint");
}

// Keeps at most one of the two hints on, and neither outside the one lobby level. The battle hint
// has precedence; the store hint is considered only when resources are not short.
void ZeroLayer::updateHints() {
    if (PlayerState::instance()->lobbyLevel() != kBattleHintLobby) {
        setGuideHint(Hint::Battle, false);
        setGuideHint(Hint::Store, false);
        return;
    }
    const ResourceMgr* resources = ResourceMgr::instance();
    // Both resources must be short: gold at 400 of 1000 with wood at 600 of 1000 gives no battle
    // hint.
    if (belowHalf(resources->gold(), resources->goldCap()) &&
        belowHalf(resources->wood(), resources->woodCap())) {
        setGuideHint(Hint::Battle, true);
        setGuideHint(Hint::Store, false);
        return;
    }
    setGuideHint(Hint::Battle, false);
    // The store hint copies the visibility of the buildable badge, so refreshBuildableCount has to
    // run before this for the hint to match the current count.
    setGuideHint(Hint::Store, mcanbuynumshow->isVisible());
}

void ZeroLayer::updatePromotion() {
    const int32_t lobby = PlayerState::instance()->lobbyLevel();
    if (lobby < kPromotionFirstLobby || lobby > kPromotionLastLobby ||
        HeroManager::instance()->findHero(kPromotionHero)) {
        money_send->setVisible(false);
        return;
    }
    // The promotion gives way to the bind notice. The notice is only read here, so a later change
    // to it needs another call.
    money_send->setVisible(!mBindNotice->isVisible());
    if (!money_send->isVisible()) return;
    const char* picture = promotionPicture(PlayerState::instance()->promotedGoods);
    CCSpriteFrame* frame =
        picture ? CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(picture)
                : nullptr;
    // Goods without a picture, or a picture whose frame is not in the cache, hide the button
    // instead of leaving the previous picture on it.
    if (!frame) {
        money_send->setVisible(false);
        return;
    }
    show_pic->setDisplayFrame(frame);
}

// ---- defence badge ----

void ZeroLayer::refreshDefenceBadge() {
    const PlayerState* state = PlayerState::instance();
    const tagDWORDTime& login = state->dataTime;
    const tagDWORDTime& logout = state->lastLogout;
    const auto& records = BattleRecordDownload::instance()->defenceRecords();
    if (logout.value() == 0 || records.empty()) {
        mAssault->setVisible(false);
        return;
    }
    // Attacks between the last logout and this login, both ends included.
    const int32_t away = tagDWORDTime::compare(login, logout);
    // Both spans are measured back from the login. With away at 3600, a record 1800 before the
    // login counts and one 7200 before it does not. A -1 from either comparison leaves the record
    // out, so an away of -1 gives a count of 0.
    int32_t count = 0;
    for (const auto& record : records) {
        const int32_t since = tagDWORDTime::compare(login, record.time);
        if (since != -1 && away != -1 && since <= away) ++count;
    }
    if (count == 0) {
        mAssault->setVisible(false);
        return;
    }
    setDefenceCount(count);
}

// The player's defenceBadge flag has the last word: when it is off, the badge stays hidden
// whatever the count.
void ZeroLayer::setDefenceCount(int32_t count) {
    if (!PlayerState::instance()->defenceBadge) {
        mAssault->setVisible(false);
        return;
    }
    setText(mAssaultednum, count);
    mAssault->setVisible(true);
}

// ---- builders ----

void ZeroLayer::checkBuilderHint(int32_t freeBuilders, int32_t totalBuilders) {
    if (totalBuilders != kGlowBuilders) return;
    PendingWorkQueue* queue = PendingWorkQueue::instance();
    if (freeBuilders != 0) {
        queue->setHudFlag(kBuilderHintDismissed, false);
        return;
    }
    if (queue->hudFlag(kBuilderHintDismissed) ||
        PlayerState::instance()->lobbyLevel() != kBuilderGlowLobby)
        return;
    setAddWorkerGlow(true);
    workerGlowBusy = 1;
}

// ---- achievements ----

void ZeroLayer::showAchievementNotice(int32_t achievementId) {
    const AchievementRecord* record = AchievementManager::instance()->find(achievementId);
    const AchievementInfo* row =
        record ? AchievementData::instance()->find(achievementId) : nullptr;
    if (!row) {
        CCLog("ZeroLayer: achievement %d has no record or row; no notice", achievementId);
        return;
    }
    // Steps count from 0 and stars from 1: step 0 shows one star, step 2 shows three, and step 3
    // asks for four and is cut to three.
    setAchievementStars(record->step + 1);
    mTitle->setString(row->title.c_str());

    const CCPoint home = mAchieveNotice->getPosition();
    const float width = mAchieveNotice->getContentSize().width;
    const CCPoint out(home.x - width, home.y);
    mAchieveNotice->stopAllActions();
    mAchieveNotice->setVisible(false);
    // The notice goes one width to the left while hidden, appears, slides home, stays two seconds,
    // slides out and hides. The last move returns it home unseen, so it rests where the next
    // notice reads its home position. The whole run takes 3.5 seconds.
    mAchieveNotice->runAction(CCSequence::create(
        CCMoveTo::create(0.1f, out), CCShow::create(), CCMoveTo::create(0.6f, home),
        CCDelayTime::create(2.0f), CCMoveTo::create(0.6f, out), CCHide::create(),
        CCMoveTo::create(0.1f, home)));
    mAchieveNotice->setPositionX(home.x);
}

void ZeroLayer::setAchievementStars(int32_t count) {
    // Achievement levels run 0 to 3; nothing beyond shows more than the three stars.
    if (count > kMaxStars) count = kMaxStars;
    CCNode* stars[] = {mStar1, mStar2, mStar3};
    for (int32_t i = 0; i < kMaxStars; ++i) stars[i]->setVisible(i < count);
    // Exactly one of the two ribbons shows: this one at three stars, the other below that.
    mHongSiDai->setVisible(count == kMaxStars);
    mHuiSiDai->setVisible(count != kMaxStars);
}

void ZeroLayer::setAchievementCount(int32_t count) {
    if (count == 0) {
        mAchieve1->setVisible(false);
        return;
    }
    setText(mAchievenum, count);
    mAchieve1->setVisible(true);
}

// ---- store notice and free buildings ----

void ZeroLayer::refreshStoreNotice() {
    const PlayerState* state = PlayerState::instance();
    const int32_t lobby = state->lobbyLevel();
    // The month card counts from lobby 5, while days remain and today's flag monthCardTaken is
    // unset. At lobby 4 only the missing first purchase can bring up the notice.
    const bool monthCard =
        lobby >= kMonthCardLobby && state->monthCardDays() > 0 && !state->monthCardTaken;
    mDiamNotice->setVisible(lobby >= kStoreNoticeLobby &&
                            (!state->firstPurchaseDone() || monthCard));
    // Has to follow the line that sets mDiamNotice, because the count reads that node's
    // visibility.
    refreshBuildableCount();
}

// Adds up the free slots of every counted kind and hands the totals to the badge and to listeners.
// While the store notice shows, the badge appears without a number, nothing is counted and no
// event is posted.
void ZeroLayer::refreshBuildableCount() {
    if (mDiamNotice->isVisible()) {
        mcanbuynumshow->setVisible(true);
        mbuynum->setVisible(false);
        return;
    }
    const PlayerState* state = PlayerState::instance();
    const int32_t lobby = state->lobbyLevel();
    for (int32_t kind = 1; kind <= kLastBuildingKind; ++kind) {
        const Slots slots = slotsOfKind(kind);
        if (slots == Slots::None) continue;
        // Without a lobby every limit is 0.
        const int32_t free = BuildingData::instance()->numberLimit(lobby, kind) -
                             state->countOfKind(static_cast<int16_t>(kind));
        (slots == Slots::Resource ? resourceSlots : otherSlots) += free;
    }
    // Takes the one blocked slot out of the total before both the badge and the event use it.
    if (armorySlotBlocked()) --otherSlots;
    setBuildableBadge(resourceSlots + otherSlots);
    GameEventBus::instance()->post(BuildableStateEvent(resourceSlots, otherSlots, 0));
    // Cleared only after the event has been built from them; without this the next refresh would
    // count on top of these totals.
    resourceSlots = 0;
    otherSlots = 0;
}

// True only from lobby 2 on with neither a barracks nor an armory standing. Once either exists the
// slot is counted as usual.
bool ZeroLayer::armorySlotBlocked() const {
    const PlayerState* state = PlayerState::instance();
    if (state->lobbyLevel() < kArmoryLobby) return false;
    if (state->countOfKind(PlayerState::kBarracks) > 0) return false;
    return state->countOfKind(PlayerState::kArmory) == 0;
}

void ZeroLayer::setBuildableBadge(int32_t count) {
    if (count < 1) {
        mcanbuynumshow->setVisible(false);
        return;
    }
    mcanbuynumshow->setVisible(true);
    setText(mbuynum, count);
    // Shown again explicitly, since refreshBuildableCount hides the number while the store notice
    // is up.
    mbuynum->setVisible(true);
}

// ---- login award, contest prize, social ----

void ZeroLayer::refreshPrizeButtons() {
    PlayerState* state = PlayerState::instance();
    if (state->awardDay >= kLastAwardDay) {
        // The whole holder of the button is hidden, not just the button, when it has one.
        if (mCtrlPrize->getParent()) mCtrlPrize->getParent()->setVisible(false);
    } else if (!state->awardShown && state->awardPending) {
        // awardShown works as a latch: the glow is started once for a pending award, and later
        // refreshes leave it alone.
        setPrizeGlow(true);
        state->awardShown = 1;
    }

    // Rank 0 or an opened prize hides the contest button. The glow is taken off as well, so no
    // pulse keeps running on a hidden button.
    if (state->contestRank() == 0 || state->contestPrizeOpened) {
        mMatchPrizeNode->setVisible(false);
        setMatchPrizeGlow(false);
    } else {
        mMatchPrizeNode->setVisible(true);
        setMatchPrizeGlow(true);
    }
}

void ZeroLayer::refreshSocialButton() {
    // Hidden before the event goes out, so that a listener which shows the button is not overruled
    // here.
    mSocialButton->setVisible(false);
    GameEventBus::instance()->post(SocialBadgeEvent());
}

// ---- land preview ----

void ZeroLayer::setLandPreview(bool on) {
    // The flag in the player state and the selection node change together; set neither on its own.
    PlayerState::instance()->landPreview = on ? 1 : 0;
    mSelectGroundSkinNode->setVisible(on);
}

void ZeroLayer::onClickedCancel(CCObject* sender, CCControlEvent event) {
    // Carries the goods in use before the preview, which is what listeners need to bring the old
    // land back.
    GameEventBus::instance()->post(LandPreviewCancelEvent(previewPreviousGoods));
    setLandPreview(false);
}

void ZeroLayer::onClickedSure(CCObject* sender, CCControlEvent event) {
    // The land changes only when the server is told of the purchase; else the preview ends as
    // a cancelled one, the land in use coming back.
    if (!buyLand(previewGoods)) {
        onClickedCancel(sender, event);
        return;
    }
    // The preview ends before the event is posted, so listeners to the purchase find landPreview
    // already 0.
    setLandPreview(false);
    GameEventBus::instance()->post(LandBoughtEvent());
}
