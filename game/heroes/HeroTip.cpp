/*
 * Draws one hero card in two forms, chosen by whether the hero manager holds the type: an owned
 * card shows the hero's state, an unowned one shows a grey box and the reason it cannot be had.
 * The purchase checks share one notice label, so their order decides which message remains.
 * Filling or selecting an unowned card also writes the manager's canBuy flag, which the cards have
 * in common. Selecting a card works on the type stored by the last fill.
 */
#include "game/heroes/HeroTip.h"

#include <string>

#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

namespace {

constexpr char kPlainBox[] = "layout/layoutpic/c_xs2.png";
constexpr char kGreyBox[] = "layout/layoutpic/c_zd_hui.png";
constexpr const char* kEnergyNames[HeroTip::kEnergyMarks] = {"mEnergy1", "mEnergy2", "mEnergy3",
                                                             "mEnergy4"};

}  // namespace

HeroTip* HeroTip::create() {
    return UIFactory::createInitialised<HeroTip>();
}

ccColor3B HeroTip::energyColor(int32_t energy) {
    switch (energy) {
        case 3:
        case 4: return ccc3(77, 213, 13);
        case 2: return ccc3(255, 230, 27);
        case 1: return ccc3(255, 0, 0);
        default: return ccc3(255, 255, 255);
    }
}

const HeroInfo& HeroTip::row(int32_t type) const {
    const HeroInfo* info = HeroData::instance()->find(type);
    if (info == nullptr) CC_TRAP("a hero card of a hero without a row");
    return *info;
}

void HeroTip::showPicture(const HeroInfo& info) {
    UIHelpers::showFrame(mIcon, info.pic_name + "2.png");
}

void HeroTip::fillOwned(int32_t type) {
    mHeroGetNotice->setVisible(false);
    const tagHero* hero = HeroManager::instance()->findHero(type);
    if (hero == nullptr) CC_TRAP("an owned hero card of a hero that is not held");
    const HeroInfo& info = row(type);
    m_type = type;
    showPicture(info);
    mStar->setString(std::to_string(hero->starLevel).c_str());
    UIHelpers::showFrame(mQtBG, UIHelpers::itemFramePath2(hero->quality));
    mElite->setVisible(hero->elite != 0);
    if (m_selected) setQualityBackground(hero->quality);
    setEnergy(hero->energy);
}

void HeroTip::fill(int32_t type) {
    if (HeroManager::instance()->findHero(type) != nullptr) {
        // An earlier fill for an unowned hero may have hidden these two nodes, and fillOwned does
        // not show them again itself.
        mChargeShow->setVisible(true);
        mStar->setVisible(true);
        fillOwned(type);
        return;
    }
    // Shown before the checks run, because a requirement that passes may hide the notice again.
    mHeroGetNotice->setVisible(true);
    const HeroInfo& info = row(type);
    m_type = type;
    showPicture(info);
    mStar->setVisible(false);
    mQtBG->setVisible(false);
    const bool passed = checkPurchase(info);
    // A failed check clears the shared flag even on an unselected card, while a passed one sets it
    // only when this card is selected.
    if (!passed)
        HeroManager::instance()->canBuy = false;
    else if (m_selected)
        HeroManager::instance()->canBuy = true;
    mElite->setVisible(false);
    mChargeShow->setVisible(false);
}

bool HeroTip::checkPurchase(const HeroInfo& info) {
    bool ok = checkRequirement(HeroRequirement::kInstance, info.param1);
    // A param2 of -1 means there is no second requirement. When the first one has failed, the
    // second is not tried, so the first reason stays in the notice.
    if (ok && info.param2 != -1) ok = checkRequirement(HeroRequirement::kLobby, info.param2);
    // Evaluated into its own variable so that it runs even after a failed requirement; its message
    // then replaces the earlier one. Written directly behind the && it would be skipped.
    const bool sale = checkSaleRestriction(info.param3);
    setGreyBackground();
    return ok && sale;
}

void HeroTip::setSelected(bool selected) {
    m_selected = selected;
    const tagHero* hero = HeroManager::instance()->findHero(m_type);
    if (hero != nullptr) {
        setQualityBackground(selected ? hero->quality : -1);
        return;
    }
    // Reached for selecting and deselecting alike, so the last unowned card handled decides the
    // flag. The card must have been filled before, since row traps on a type without a table row.
    HeroManager::instance()->canBuy = checkPurchase(row(m_type));
}

void HeroTip::setQualityBackground(int32_t quality) {
    setBackground(quality == -1 ? std::string(kPlainBox) : UIHelpers::qualityBoxPath(quality));
}

void HeroTip::setGreyBackground() {
    setBackground(kGreyBox);
}

void HeroTip::setBackground(const std::string& frame) {
    CCControlButton* control = getControl();
    if (control == nullptr) return;
    // A fresh sprite is made for each state because a node can have only one parent. If the frame
    // yields no sprite, that state keeps its former background.
    for (CCControlState state : {CCControlStateNormal, CCControlStateHighlighted}) {
        if (CCScale9Sprite* sprite = CCScale9Sprite::createWithSpriteFrameName(frame.c_str()))
            control->setBackgroundSpriteForState(sprite, state);
    }
    control->updateLayout();
}

void HeroTip::setEnergy(int32_t energy) {
    const ccColor3B colour = energyColor(energy);
    // Marks light from the first one up: energy 3 shows marks 1 to 3 in green and hides the
    // fourth, and energy 0 hides them all. Hidden marks are coloured too, which has no visible
    // effect.
    for (int i = 0; i < kEnergyMarks; ++i) {
        mEnergy[i]->setVisible(i + 1 <= energy);
        mEnergy[i]->setColor(colour);
    }
}

void HeroTip::showNotice(const std::string& text) {
    mHeroGetNotice->setString(text.c_str());
    mHeroGetNotice->setVisible(true);
    mHeroGetNotice->setColor(ccc3(0, 0, 0));
}

bool HeroTip::checkRequirement(HeroRequirement kind, int32_t value) {
    const std::optional<std::string> failure = heroRequirementFailure(kind, value);
    if (failure) {
        showNotice(*failure);
        return false;
    }
    // A value of -1 passes without touching the notice; a real requirement that is met hides
    // whatever was written there before.
    if (value != -1) mHeroGetNotice->setVisible(false);
    return true;
}

// Unlike checkRequirement, a pass leaves the notice alone, so the reason of an earlier failed
// requirement stays readable.
bool HeroTip::checkSaleRestriction(int32_t value) {
    const std::optional<std::string> failure = heroSaleRestriction(value);
    if (failure) showNotice(*failure);
    return !failure;
}

// Both bases have this hook and the override replaces both, so each is called by name. The
// bindings must run before mSel is used, as they are what sets it.
void HeroTip::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    CoverButton::onNodeLoaded(node, nodeLoader);
    LayoutBindings<HeroTip>::onNodeLoaded(node, nodeLoader);
    mSel->setVisible(false);
    setQualityBackground(-1);
}

template <class F>
void HeroTip::forEachMember(HeroTip& o, F&& f) {
    f("mIcon", o.mIcon);
    f("mQtBG", o.mQtBG);
    f("mElite", o.mElite);
    f("mStar", o.mStar);
    f("mSel", o.mSel);
    f("mChargeShow", o.mChargeShow);
    f("mHeroGetNotice", o.mHeroGetNotice);
    // The name at index i belongs to the mark at index i; setEnergy relies on this order to light
    // mEnergy1 first.
    for (int i = 0; i < kEnergyMarks; ++i) f(kEnergyNames[i], o.mEnergy[i]);
}
