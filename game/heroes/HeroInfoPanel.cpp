/*
 * Fills the hero page with skill, buff, damage and hit points, and opens the popups behind its
 * buttons. setHero is the entry: it stores the hero type that the button handlers use later, then
 * runs four fill steps that also cope with a hero the player does not hold. The two add buttons
 * pass refuseAdd, drop the arrows and open the yellow-point popup; the skill, buff and reset
 * buttons go through openPopup. The arrows live on the UI root, outside the page, so the page
 * keeps a list of them and must remove them itself.
 */
#include "game/heroes/HeroInfoPanel.h"

#include <string>

#include "engine/CCLayer.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/BuffData.h"
#include "game/data/CombatUnitData.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/data/TruncatedFloat.h"
#include "game/data/fillPlaceholder.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/heroes/ResetSkillInfoLayer.h"
#include "game/heroes/SkillInfoLayer.h"
#include "game/heroes/YellowPointLayer.h"
#include "game/heroes/heroPanelText.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SoulTip.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/openPopup.h"
#include "game/ui/percentOf.h"
#include "game/ui/readCCBIFitted.h"

namespace {

const char* const kBarFrame = "layout/layoutpic/yxt_lv1.png";
// This pair tells YellowPointLayer::fill which figure the popup is for.
constexpr int32_t kDamage = 0;
constexpr int32_t kHitPoints = 1;
// This pair goes to setHero of the skill and reset popups. It shares the numbers 0 and 1 with the
// pair above but has another meaning, so the two must not be mixed.
constexpr int32_t kBuff = 0;
constexpr int32_t kSkill = 1;
// The lobby level from which the skill reset is offered.
constexpr int32_t kResetFromLobby = 5;
// The best a hero can reach, against which its figures are drawn.
constexpr int32_t kHeroInfoPanelBestQuality = 4;
constexpr int32_t kHeroInfoPanelBestStars = 10;
constexpr int kPopupZ = 2;
constexpr int32_t kHeroInfoPanelNoticeWarning = 0;
// The arrow turned to point left, at the button on its left.
constexpr float kArrowRotation = 180.0f;

// Gives null, with a log line, when the picture is missing; the figure is then written without a
// bar. Otherwise the holder owns the bar as its child.
CCProgressTimer* heroInfoPanelAddBar(CCNode* holder) {
    CCProgressTimer* bar = UIHelpers::makeProgressBar(kBarFrame, 0);
    if (bar == nullptr) {
        CCLog("HeroInfoPanel: no bar from %s", kBarFrame);
        return nullptr;
    }
    addChildAligned(holder, bar, 1, 1, CCPoint());
    return bar;
}

// The value, and "+" with the addition unless it is 0; the bar at the value's share of the best.
void heroInfoPanelShowFigure(CCLabelBMFont* label, CCProgressTimer* bar, int32_t value,
                             int32_t best, int32_t added) {
    // The addition enters the text but not the bar: 240 with 60 added reads 240+60, while the bar
    // stands at 240 against the best.
    std::string text = std::to_string(value);
    if (added != 0) text += "+" + std::to_string(added);
    label->setString(text.c_str());
    if (bar) bar->setPercentage(percentOf(static_cast<float>(value), static_cast<float>(best)));
}

// What a yellow-point value (a percentage, the server's) adds to a figure, in floats as the
// game computes it; a sum past the integer range saturates.
int32_t yellowAddition(int32_t value, int32_t points) {
    // 240 with 25 points gives 240 * 0.25 = 60, and 250 gives 62.5, cut to 62. A small figure can
    // lose its addition altogether: 3 * 0.25 is 0.75, which becomes 0, and then no plus sign is
    // shown.
    return truncatedToInt32(static_cast<float>(value) * (static_cast<float>(points) / 100.0f));
}

void setTapGuard(CCControlButton* control) {
    if (control) control->setTapOnly(true);
}

// The control's normal and highlighted backgrounds become the frame, when there is one.
void showButtonFrame(CoverButton* button, const std::string& frameName) {
    CCControlButton* control = button->getControl();
    CCSpriteFrame* frame =
        frameName.empty()
            ? nullptr
            : CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName.c_str());
    // An empty or unknown name leaves the old backgrounds in place, so a missing picture does not
    // blank the button.
    if (frame == nullptr) {
        CCLog("HeroInfoPanel: no icon \"%s\"", frameName.c_str());
        return;
    }
    // A new sprite is made for either state, because a node can have just one parent and so one
    // sprite could not serve both.
    for (CCControlState state : {CCControlStateNormal, CCControlStateHighlighted})
        control->setBackgroundSpriteForState(CCScale9Sprite::createWithSpriteFrame(frame), state);
    control->updateLayout();
}

std::string levelText(int32_t points) {
    return fillPlaceholder(StringTable::shared().get("add_yp_level"), 'd', std::to_string(points));
}

}  // namespace

HeroInfoPanel* HeroInfoPanel::create() {
    return UIFactory::createInitialised<HeroInfoPanel>();
}

HeroInfoPanel::~HeroInfoPanel() {
    // The arrows are children of the UI root, so without this they would outlive the page, and the
    // references taken in pointAt would leak.
    clearArrows();
}

template <class F>
void HeroInfoPanel::forEachMember(HeroInfoPanel& o, F&& f) {
    f("mDmg", o.mDmg);
    f("mDmgRoot", o.mDmgRoot);
    f("mHP", o.mHP);
    f("mHPRoot", o.mHPRoot);
    f("mAddDmg", o.mAddDmg);
    f("mAddHP", o.mAddHP);
    f("mResetBuffBtn", o.mResetBuffBtn);
    f("mAtkLevel", o.mAtkLevel);
    f("mHPLevel", o.mHPLevel);
    f("mSkillName", o.mSkillName);
    f("mSkillOne", o.mSkillOne);
    f("mSkillBtn", o.mSkillBtn);
    f("mBuffName", o.mBuffName);
    f("mBuffDesc", o.mBuffDesc);
    f("mBuffBtn", o.mBuffBtn);
    f("mBuffPad", o.mBuffPad);
    f("mAtkTitle", o.mAtkTitle);
    f("mHPTitle", o.mHPTitle);
}

// The strings are the handler names that the layout asks for, so they must change together with
// it.
const LayoutButton<HeroInfoPanel> HeroInfoPanel::kButtons[] = {
    {"onSkillInfo", &HeroInfoPanel::onSkillInfo},
    {"onBuffInfo", &HeroInfoPanel::onBuffInfo},
    {"onResetBuffInfo", &HeroInfoPanel::onResetBuffInfo},
    {"onAddHP", &HeroInfoPanel::onAddHP},
    {"onAddDmg", &HeroInfoPanel::onAddDmg},
};

// Needs the nodes already bound, since it adds to the two holders and reaches through mSkillBtn
// and mBuffBtn for their inner controls.
void HeroInfoPanel::onLayoutBound() {
    m_damageBar = heroInfoPanelAddBar(mDmgRoot);
    m_hpBar = heroInfoPanelAddBar(mHPRoot);
    setTapGuard(mAddDmg);
    setTapGuard(mAddHP);
    setTapGuard(mSkillBtn->getControl());
    setTapGuard(mBuffBtn->getControl());
}

void HeroInfoPanel::setHero(int32_t type) {
    // -1 stands for no hero: the page keeps what it showed, and the stored type stays as it was.
    if (type == -1) return;
    m_heroType = type;
    // A type without a table row is an error in the data and not a state to draw, so it is trapped
    // before the fill steps run.
    if (HeroData::instance()->find(type) == nullptr)
        CC_TRAP("the hero information page for a hero without a row");
    showAddButtons(type);
    showSkill(type);
    showBuff(type);
    showStats(type);
}

// Visible and grey are decided apart. canAddYellowPoint shows or hides the buttons together with
// their titles and levels, while kNoYellowHero turns the buttons grey; refuseAdd answers a tap for
// that hero.
void HeroInfoPanel::showAddButtons(int32_t type) {
    const bool open = HeroManager::instance()->canAddYellowPoint(type);
    for (CCControlButton* add : {mAddDmg, mAddHP}) {
        add->setVisible(open);
        add->setGrayScale(type == kNoYellowHero);
    }
    for (CCNode* node :
         {static_cast<CCNode*>(mAtkLevel), static_cast<CCNode*>(mHPLevel), mAtkTitle, mHPTitle})
        node->setVisible(open);
}

void HeroInfoPanel::showSkill(int32_t type) {
    showButtonFrame(mSkillBtn, heroPanelText::skillIcon(type));
    const tagHero* hero = HeroManager::instance()->findHero(type);
    // A hero that is not held has its skill described at level 1, in line with the quality 1 that
    // showStats uses for it.
    const int32_t level = hero ? hero->quality : 1;
    mSkillName->setString(
        heroPanelText::withLevel(heroPanelText::keyed("skill_", type, "_name"), level).c_str());
    mSkillOne->setString(heroPanelText::keyed("skill_", type, "_desc").c_str());
}

void HeroInfoPanel::showBuff(int32_t type) {
    const tagHero* hero = HeroManager::instance()->findHero(type);
    const BuffInfo* buff = hero ? heroPanelText::heroBuff(*hero) : nullptr;
    // A hero that is not held counts as one without a buff. The whole pad is hidden, so the old
    // texts inside it need no clearing.
    if (buff == nullptr) {
        mBuffPad->setVisible(false);
        return;
    }
    mBuffName->setString(heroPanelText::withLevel(buff->name, buff->level).c_str());
    mBuffName->setVisible(true);
    showButtonFrame(mBuffBtn, buff->icon);
    mBuffDesc->setString(buff->common_desc1.c_str());
    mBuffPad->setVisible(true);
    // At lobby level 4 the reset button is hidden, at 5 it is shown. The level is read when the
    // page is filled, so a page already on screen does not change until setHero runs again.
    mResetBuffBtn->setVisible(PlayerState::instance()->lobbyLevel() >= kResetFromLobby);
}

void HeroInfoPanel::showStats(int32_t type) {
    // Both ceilings depend on the type alone, so they serve held and unheld heroes alike, and the
    // bars measure a hero against its own best.
    const int32_t bestDps =
        heroDamagePerSecond(type, kHeroInfoPanelBestQuality, kHeroInfoPanelBestStars, true);
    const int32_t bestHp =
        heroMaxHp(type, kHeroInfoPanelBestQuality, kHeroInfoPanelBestStars, true);
    if (const tagHero* hero = HeroManager::instance()->findHero(type)) {
        const bool elite = hero->elite != 0;
        const int32_t dps = heroDamagePerSecond(type, hero->quality, hero->starLevel, elite);
        const int32_t hp = heroMaxHp(type, hero->quality, hero->starLevel, elite);
        heroInfoPanelShowFigure(mDmg, m_damageBar, dps, bestDps,
                                yellowAddition(dps, hero->yellowDamage));
        heroInfoPanelShowFigure(mHP, m_hpBar, hp, bestHp,
                                yellowAddition(hp, hero->yellowHitPoints));
        // The same number is a percentage above and a level here: yellowDamage of 25 adds a
        // quarter of the damage and is written as 25 in the label.
        mAtkLevel->setString(levelText(hero->yellowDamage).c_str());
        mHPLevel->setString(levelText(hero->yellowHitPoints).c_str());
        return;
    }
    // A hero that is not held is drawn at quality 1, one star and not elite. With 0 passed as the
    // addition, the text is the plain figure.
    heroInfoPanelShowFigure(mDmg, m_damageBar, heroDamagePerSecond(type, 1, 1, false), bestDps, 0);
    heroInfoPanelShowFigure(mHP, m_hpBar, heroMaxHp(type, 1, 1, false), bestHp, 0);
    mAtkLevel->setString(levelText(0).c_str());
    mHPLevel->setString(levelText(0).c_str());
}

// --- Arrows -----------------------------------------------------------------------------------

void HeroInfoPanel::pointAtAddButtons() {
    // Clearing first keeps a repeated call from stacking a second pair of arrows on the first.
    clearArrows();
    pointAt(mAddDmg);
    pointAt(mAddHP);
}

void HeroInfoPanel::clearArrows() {
    for (CCNode* arrow : m_arrows) {
        // The arrow leaves its parent first and loses this page's reference last, because that
        // release may destroy it. The list is emptied after the loop, so a second call finds
        // nothing to release.
        arrow->removeFromParentAndCleanup(true);
        arrow->release();
    }
    m_arrows.clear();
}

void HeroInfoPanel::pointAt(CCNode* node) {
    CCLayer* root = getUIRoot();
    // Without a UI root there is nowhere to put an arrow, and the list stays as it is.
    if (root == nullptr) return;
    auto* reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
    reader->autorelease();
    CCNode* arrow = readCCBIFitted(reader, kArrowLayout, root, 1, 0, 0);
    if (arrow == nullptr) {
        CCLog("HeroInfoPanel: no arrow from %s", kArrowLayout);
        return;
    }
    // The arrow goes to the middle of the button's right edge: a rectangle at (100, 200), 60 wide
    // and 40 high, puts it at (160, 220). World coordinates are used as the root's own, which
    // holds while the root is neither moved nor scaled. The place is read once, so the arrow does
    // not follow a button that moves later.
    const CCRect box = nodeWorldRect(node);
    arrow->setPosition(
        CCPoint(box.origin.x + box.size.width, box.origin.y + box.size.height * 0.5f));
    arrow->setRotation(kArrowRotation);
    root->addChild(arrow, kArrowZ);
    // Beside the root's own reference, this one keeps the pointer in m_arrows valid even if the
    // root drops its children first; clearArrows gives it back.
    arrow->retain();
    m_arrows.push_back(arrow);
}

// --- Buttons ----------------------------------------------------------------------------------

bool HeroInfoPanel::refuseAdd() {
    // True means refused, with the notice already posted, so a handler that gets it has nothing
    // left to do but return.
    if (m_heroType != kNoYellowHero) return false;
    GameEventBus::instance()->post(
        NoticeTextEvent("can_not_add_hp_dmg", kHeroInfoPanelNoticeWarning));
    return true;
}

void HeroInfoPanel::openYellowPoint(int32_t kind) {
    CCLayer* root = getUIRoot();
    if (root == nullptr) return;
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("YellowPointLayer", YellowPointLayerLoader::loader());
    library->registerCCNodeLoader("CoverButton", CoverButtonLoader::loader());
    library->registerCCNodeLoader("SoulTip", SoulTipLoader::loader());
    auto* reader = new CCBReader(library);
    reader->autorelease();
    // Null covers both an unreadable layout and a root node of another class; nothing has been
    // added to the root by then.
    auto* popup = dynamic_cast<YellowPointLayer*>(
        readCCBIFitted(reader, YellowPointLayer::kLayout, this, 1, 0, 0));
    if (popup == nullptr) {
        CCLog("HeroInfoPanel: no yellow-point popup from %s", YellowPointLayer::kLayout);
        return;
    }
    root->addChild(popup, kPopupZ);
    // When fill returns false the popup is closed at once, so it does not stay on the root
    // unfilled.
    if (!popup->fill(m_heroType, kind)) popup->close();
}

void HeroInfoPanel::onAddHP(CCObject*, CCControlEvent) {
    // The refusal is tested before the arrows are cleared, so a refused tap leaves them pointing
    // at the buttons. onAddDmg keeps the same order.
    if (refuseAdd()) return;
    clearArrows();
    openYellowPoint(kHitPoints);
}

void HeroInfoPanel::onAddDmg(CCObject*, CCControlEvent) {
    if (refuseAdd()) return;
    clearArrows();
    openYellowPoint(kDamage);
}

// The popup is opened first and told its hero and kind afterwards. If opening fails, the cast
// gives null and the tap has no further effect. The hero is the one setHero last stored, not one
// read from the screen.
void HeroInfoPanel::openSkillPopup(int32_t kind) {
    auto* popup = dynamic_cast<SkillInfoLayer*>(openPopup(kSkillLayout, "SkillInfoLayer",
                                                          SkillInfoLayerLoader::loader(), this,
                                                          getUIRoot(), 1, 1, 1, kPopupZ, 0));
    if (popup) popup->setHero(m_heroType, kind);
}

void HeroInfoPanel::onSkillInfo(CCObject*, CCControlEvent) {
    openSkillPopup(kSkill);
}

void HeroInfoPanel::onBuffInfo(CCObject*, CCControlEvent) {
    openSkillPopup(kBuff);
}

void HeroInfoPanel::onResetBuffInfo(CCObject*, CCControlEvent) {
    auto* popup = dynamic_cast<ResetSkillInfoLayer*>(
        openPopup(kResetLayout, "ResetSkillInfoLayer", ResetSkillInfoLayerLoader::loader(), this,
                  getUIRoot(), 1, 1, 1, kPopupZ, 0));
    // The kind is fixed to the buff, in line with showBuff, which decides whether the reset button
    // is seen.
    if (popup) popup->setHero(m_heroType, kBuff);
}
