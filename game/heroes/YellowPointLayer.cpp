/*
 * Runs the purchase of a single yellow point, from showing its price and chances to sending the
 * request. fill must succeed first: it stores the hero and kind that check and the button handlers
 * use later. The normal option goes through check straight to HeroManager, while the diamond
 * option goes through check to a confirmation, whose button sends the request. The item notice and
 * the confirmation are separate layers under the UI root, but their buttons call this object, so
 * close and the destructor take both down. The answer arrives as an event and closes the popup.
 */
#include "game/heroes/YellowPointLayer.h"

#include <algorithm>
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroData.h"
#include "game/data/HeroEvents.h"
#include "game/data/HeroManager.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StringTable.h"
#include "game/data/fillPlaceholder.h"
#include "game/foundation/GameEventBus.h"
#include "game/ui/ConfirmLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ItemNoticeLayer.h"
#include "game/ui/SoulTip.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"

namespace {

constexpr int32_t kYellowPointLayerDamage = 0;
// The option sent with addYellowPoint: 1 pays with the resource, 0 with diamonds.
constexpr int32_t kNormalOption = 1;
constexpr int32_t kDiamondOption = 0;
constexpr int32_t kYellowPointLayerNoItem = -1;
constexpr int kYellowPointLayerPopupZ = 2;
constexpr uint8_t kNoticeDim = 0;
// The resource icon's size on the option.
constexpr int kResourceIconSize = 2;
// Item types of the missing item: a spirit, whose notice stays open, and a soul, whose
// compose opens.
constexpr int32_t kSpiritItem = 1;
constexpr int32_t kYellowPointLayerSoulItem = 2;
// Chances are in hundredths of a percent; above kCertain the popup reads 100.
constexpr int64_t kCertain = 10000;
// The diamond option's fixed rise per bonus count.
constexpr int64_t kDiamondBonusStep = 500;

std::string yellowPointLayerKeyed(const char* prefix, int32_t kind) {
    return prefix + std::to_string(kind);
}

std::string yellowPointLayerText(const std::string& key) {
    return StringTable::shared().get(key.c_str());
}

// The chance in percent shown for a base chance and its bonus, in 64 bits: the bonus count
// comes from the server unbounded.
int32_t percentShown(int64_t chance) {
    // The division drops the fraction: 2599 reads 25, and 10000 gives 100 by the division itself.
    // Testing the 64-bit value before the cast keeps a huge chance such as 5000000000000 from
    // being cut to a wrong 32-bit number.
    return chance > kCertain ? 100 : static_cast<int32_t>(chance / 100);
}

void yellowPointLayerSetNumber(CCLabelBMFont* label, int32_t value) {
    label->setString(std::to_string(value).c_str());
}

}  // namespace

YellowPointLayer* YellowPointLayer::create() {
    return UIFactory::createInitialised<YellowPointLayer>();
}

// Subscribed for its whole life, not just while shown, and matched by the destructor.
YellowPointLayer::YellowPointLayer() {
    GameEventBus::instance()->subscribe(YellowPointAddedEvent::kId, this,
                                        &YellowPointLayer::onYellowPointAdded);
}

YellowPointLayer::~YellowPointLayer() {
    GameEventBus::instance()->unsubscribe(YellowPointAddedEvent::kId, this,
                                          &YellowPointLayer::onYellowPointAdded);
    // The two layers are retained here and call back into this popup, so they are closed and
    // released before it goes.
    closeItemNotice();
    closeConfirmation();
}

// The checks for members, hero and level row come before the first label is written, and show
// comes last, so a false return leaves the texts as they were. The hero and kind are stored even
// then.
bool YellowPointLayer::fill(int32_t heroType, int32_t kind) {
    m_heroType = heroType;
    m_kind = kind;
    if (!mTitle || !mDesc || !mEffectDesc || !mSoulTip || !mItemNum || !mResIcon || !mResCost ||
        !mNormalPro || !mDiamCost || !mDiamPro) {
        CCLog("YellowPointLayer: the layout lacks a member");
        return false;
    }
    HeroManager* heroes = HeroManager::instance();
    const tagHero* hero = heroes->findHero(heroType);
    if (hero == nullptr) {
        CCLog("YellowPointLayer: hero %d is not held", heroType);
        return false;
    }
    // The level row looked up is that of the point about to be bought: a hero with yellowDamage 4
    // is priced by level 5. A kind other than 0 reads the hit points.
    const int32_t next =
        (kind == kYellowPointLayerDamage ? hero->yellowDamage : hero->yellowHitPoints) + 1;
    const HeroYellowLevel* level =
        HeroData::instance()->findLevelCost(next, kind == kYellowPointLayerDamage);
    if (level == nullptr) {
        CCLog("YellowPointLayer: no yellow level %d of kind %d for hero %d", next, kind, heroType);
        return false;
    }
    const std::string count = std::to_string(next);
    mTitle->setString(
        fillPlaceholder(yellowPointLayerText(yellowPointLayerKeyed("add_yp_title_", kind)), 'd',
                        count)
            .c_str());
    mDesc->setString(yellowPointLayerText(yellowPointLayerKeyed("add_yp_desc_", kind)).c_str());
    mEffectDesc->setString(
        fillPlaceholder(yellowPointLayerText(yellowPointLayerKeyed("add_yp_up_", kind)), 'd', count)
            .c_str());

    const HeroItemCount item = heroes->yellowPointItemCost(heroType, kind);
    const int32_t held = ItemManager::instance()->itemCount(item.item_id);
    if (ItemData::instance()->find(item.item_id) != nullptr) {
        mSoulTip->setItem(item.item_id);
        mSoulTip->setVisible(true);
    } else {
        CCLog("YellowPointLayer: the yellow item %d has no row", item.item_id);
    }
    // Reads as held over needed. With 3 held and 5 needed it is "3/5" in red; from "5/5" on it is
    // black.
    mItemNum->setString((std::to_string(held) + "/" + std::to_string(item.num)).c_str());
    mItemNum->setColor(held >= item.num ? ccc3(0, 0, 0) : ccc3(255, 0, 0));

    UIHelpers::showFrame(
        mResIcon,
        UIHelpers::resourceIconPath(static_cast<unsigned>(level->cost_type1), kResourceIconSize));
    yellowPointLayerSetNumber(mResCost, level->cost1);
    yellowPointLayerSetNumber(mDiamCost, level->cost2);
    // Kept for openConfirmation, because the label that shows it belongs to a layout that is read
    // only then.
    m_diamondCost = level->cost2;

    const PlayerRecord& record = PlayerState::instance()->record();
    const int64_t normalBonus = record.u32At(PlayerRecord::kYellowNormalBonus);
    const int64_t diamondBonus = record.u32At(PlayerRecord::kYellowDiamondBonus);
    // Each bonus count adds a fifth of the base chance, rounded down before it is multiplied. With
    // pro1 2000 and a bonus of 3 this is 2000 + 400 * 3 = 3200, shown as 32.
    const int64_t normal = level->pro1 + int64_t{level->pro1 / 5} * normalBonus;
    // The diamond option adds the fixed step on top of the fifth. With pro2 3000 and a bonus of 2
    // this is 3000 + (600 + 500) * 2 = 5200, shown as 52. The step is 64 bits wide, which makes
    // the whole product 64 bits.
    const int64_t diamond = level->pro2 + (level->pro2 / 5 + kDiamondBonusStep) * diamondBonus;
    const std::string chance = yellowPointLayerText("add_yp_pro_0");
    mNormalPro->setString(
        fillPlaceholder(chance, 'd', std::to_string(percentShown(normal))).c_str());
    mDiamPro->setString(
        fillPlaceholder(chance, 'd', std::to_string(percentShown(diamond))).c_str());
    show(kDefaultDim);
    return true;
}

// Looks up the item, hero and level afresh, since they may have changed while the popup was open.
// Items are tested first, so a player short of both items and diamonds gets the item notice.
int32_t YellowPointLayer::check(bool normal) {
    HeroManager* heroes = HeroManager::instance();
    const HeroItemCount item = heroes->yellowPointItemCost(m_heroType, m_kind);
    if (ItemManager::instance()->itemCount(item.item_id) < item.num) {
        openItemNotice();
        // Remembered for onGotoItem, which needs to know what kind of item is short.
        m_missingItem = item.item_id;
        return 0;
    }
    const tagHero* hero = heroes->findHero(m_heroType);
    const int32_t next =
        hero ? (m_kind == kYellowPointLayerDamage ? hero->yellowDamage : hero->yellowHitPoints) + 1
             : 0;
    const HeroYellowLevel* level =
        hero ? HeroData::instance()->findLevelCost(next, m_kind == kYellowPointLayerDamage)
             : nullptr;
    if (level == nullptr) {
        CCLog("YellowPointLayer: hero %d or its yellow level %d went", m_heroType, next);
        return 0;
    }
    if (normal) return 1;
    // The result is 1 whether or not the confirmation opens; onDiamAdd ignores it, and only the
    // normal option acts on it.
    if (ResourceMgr::instance()->isEnough(level->cost_type2, level->cost2, false))
        openConfirmation();
    return 1;
}

void YellowPointLayer::openItemNotice() {
    // A second tap while the notice is open leaves the first one in place, so there is one
    // retained pointer to release.
    if (m_notice != nullptr) return;
    CCLayer* root = getUIRoot();
    // This popup is passed as the owner, which is how the notice's buttons reach the handlers
    // here. The cast gives null both when reading fails and when the root node is of another
    // class.
    auto* notice = dynamic_cast<ItemNoticeLayer*>(
        readWithLoaders({{"ItemNoticeLayer", ItemNoticeLayerLoader::loader()},
                         {"CoverButton", CoverButtonLoader::loader()}},
                        kNoticeLayout, this, 0));
    if (notice == nullptr || root == nullptr) {
        CCLog("YellowPointLayer: no item notice from %s", kNoticeLayout);
        return;
    }
    root->addChild(notice, kYellowPointLayerPopupZ);
    // The extra reference keeps m_notice valid even after the layer leaves its parent;
    // closeItemNotice gives it back.
    notice->retain();
    m_notice = notice;
    notice->show(kNoticeDim);
}

void YellowPointLayer::openConfirmation() {
    if (m_confirm != nullptr) return;
    CCLayer* root = getUIRoot();
    auto* confirm =
        dynamic_cast<ConfirmLayer*>(readWithLoaders({{"ConfirmLayer", ConfirmLayerLoader::loader()},
                                                     {"CoverButton", CoverButtonLoader::loader()}},
                                                    kConfirmLayout, this, 0));
    if (confirm == nullptr || root == nullptr) {
        CCLog("YellowPointLayer: no confirmation from %s", kConfirmLayout);
        return;
    }
    root->addChild(confirm, kYellowPointLayerPopupZ);
    confirm->retain();
    m_confirm = confirm;
    // Reading the layout above is what binds nDiamNum, so the number can be set only now. The
    // label is optional, and the confirmation opens without it.
    if (nDiamNum) yellowPointLayerSetNumber(nDiamNum, m_diamondCost);
    confirm->show(kDefaultDim);
}

void YellowPointLayer::closeItemNotice() {
    if (m_notice == nullptr) return;
    // close comes before release because the reference held here may be the last one. Clearing the
    // pointer lets the notice open again and makes a repeated call harmless.
    m_notice->close();
    m_notice->release();
    m_notice = nullptr;
}

// Same order as closeItemNotice. The label pointer must be cleared as well, since it points into
// the layer just released.
void YellowPointLayer::closeConfirmation() {
    if (m_confirm == nullptr) return;
    m_confirm->close();
    m_confirm->release();
    m_confirm = nullptr;
    nDiamNum = nullptr;  // went with the confirmation
}

// The two layers are not children of this popup, so closing it alone would leave them on the
// screen with buttons that still call it.
void YellowPointLayer::close() {
    closeItemNotice();
    closeConfirmation();
    PopLayer::close();
}

void YellowPointLayer::onNormalAdd(CCObject*, CCControlEvent) {
    // One request at a time: until the pending one is answered, a tap sends nothing.
    if (HeroManager::instance()->yellowPointPending()) return;
    // The popup stays open after sending and is closed by onYellowPointAdded.
    if (check(true) == 1)
        HeroManager::instance()->addYellowPoint(m_heroType, m_kind, kNormalOption);
}

void YellowPointLayer::onDiamAdd(CCObject*, CCControlEvent) {
    if (HeroManager::instance()->yellowPointPending()) return;
    // Nothing is sent from here; the request waits for onConfirm.
    check(false);
}

void YellowPointLayer::onConfirm(CCObject*, CCControlEvent) {
    // Copied before closing, so the request does not depend on what close does to the members. The
    // release at the end may destroy this object, so no member may be used after it.
    const int32_t hero = m_heroType;
    const int32_t kind = m_kind;
    retain();  // closing takes the popup off its parent; the request follows
    close();
    HeroManager::instance()->addYellowPoint(hero, kind, kDiamondOption);
    release();
}

void YellowPointLayer::onCloseConfirm(CCObject*, CCControlEvent) {
    closeConfirmation();
}

void YellowPointLayer::onCloseNotice(CCObject*, CCControlEvent) {
    closeItemNotice();
    // Back to no item, so a later onGotoItem returns at once.
    m_missingItem = kYellowPointLayerNoItem;
}

void YellowPointLayer::onGotoItem(CCObject*, CCControlEvent) {
    if (m_missingItem == kYellowPointLayerNoItem) return;
    const ItemInfo* row = ItemData::instance()->find(m_missingItem);
    // An item without a row counts as type 0, which matches neither case below and just closes the
    // notice.
    const int32_t type = row ? row->item_type : 0;
    if (type == kSpiritItem) return;
    if (type == kYellowPointLayerSoulItem) {
        const int32_t source = ItemData::instance()->composeSource(m_missingItem);
        // A source of 0 means there is nothing to compose from; the notice still closes.
        if (source != 0) ItemManager::instance()->openCompose(source);
    }
    closeItemNotice();
}

void YellowPointLayer::onClose(CCObject*, CCControlEvent) {
    close();
}

void YellowPointLayer::onYellowPointAdded(const GameEvent&) {
    close();
}

template <class F>
void YellowPointLayer::forEachMember(YellowPointLayer& o, F&& f) {
    // Members are bound as optional because fill tests the ones it writes and reports failure
    // itself. nDiamNum comes from the confirmation's layout, so it is still null when this popup's
    // own layout has been read.
    f("mTitle", o.mTitle, LayoutMember::kOptional);
    f("mDesc", o.mDesc, LayoutMember::kOptional);
    f("mIcon", o.mIcon, LayoutMember::kOptional);
    f("mEffectDesc", o.mEffectDesc, LayoutMember::kOptional);
    f("mSoulTip", o.mSoulTip, LayoutMember::kOptional);
    f("mItemNum", o.mItemNum, LayoutMember::kOptional);
    f("mResIcon", o.mResIcon, LayoutMember::kOptional);
    f("mResCost", o.mResCost, LayoutMember::kOptional);
    f("mNormalPro", o.mNormalPro, LayoutMember::kOptional);
    f("mDiamCost", o.mDiamCost, LayoutMember::kOptional);
    f("mDiamPro", o.mDiamPro, LayoutMember::kOptional);
    f("nDiamNum", o.nDiamNum, LayoutMember::kOptional);
}

// Holds the buttons of three layouts: this popup's own, the item notice's and the confirmation's,
// as all three are read with this object as owner.
const LayoutButton<YellowPointLayer> YellowPointLayer::kButtons[] = {
    {"onClose", &YellowPointLayer::onClose},
    {"onNormalAdd", &YellowPointLayer::onNormalAdd},
    {"onDiamAdd", &YellowPointLayer::onDiamAdd},
    {"onCloseNotice", &YellowPointLayer::onCloseNotice},
    {"onGotoItem", &YellowPointLayer::onGotoItem},
    {"onCloseConfirm", &YellowPointLayer::onCloseConfirm},
    {"onConfirm", &YellowPointLayer::onConfirm},
};

void YellowPointLayer::onLayoutBound() {
    // The tip is optional in the layout, so it is tested before its info button is hidden.
    if (mSoulTip && mSoulTip->infoControl()) mSoulTip->infoControl()->setVisible(false);
    // Stays hidden until fill has written the texts and calls show.
    setVisible(false);
}
