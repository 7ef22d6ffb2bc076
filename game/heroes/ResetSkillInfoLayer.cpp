/*
 * Shows a hero's skill or buff and lets the player choose between two resets of it. setHero fills
 * the labels and, for the buff of a held hero, has showResets write prices and ranges. onRefresh
 * and onRefreshH look the reset row up again and test the player's means at the press, then
 * confirm passes hero and mode to ResetSkillLayer and closes this popup. m_heroId ties these steps
 * together, so setHero has to come first.
 */
#include "game/heroes/ResetSkillInfoLayer.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/BuffData.h"
#include "game/data/HeroManager.h"
#include "game/data/HeroSkillResetData.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/data/skillPills.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/heroes/ResetSkillLayer.h"
#include "game/heroes/heroPanelText.h"
#include "game/heroes/resetSkillRow.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopupAs.h"

namespace {

constexpr int32_t kResetSkillInfoLayerSkill = 1;
// Where the confirmation stands among the UI root's children.
constexpr int kConfirmZ = 2;
// Refusals are warnings.
constexpr int32_t kResetSkillInfoLayerWarning = 0;

void resetSkillInfoLayerNotice(const char* key) {
    GameEventBus::instance()->post(
        NoticeTextEvent(StringTable::shared().get(key), kResetSkillInfoLayerWarning));
}

// Both ends are printed as given, so 3 and 7 become "3~7".
std::string range(int32_t low, int32_t high) {
    return std::to_string(low) + "~" + std::to_string(high);
}

}  // namespace

ResetSkillInfoLayer* ResetSkillInfoLayer::create() {
    return UIFactory::createInitialised<ResetSkillInfoLayer>();
}

// The nodes are bound without the optional flag, and the code below uses them without null tests.
// Each string has to match the node's name in the layout.
template <class F>
void ResetSkillInfoLayer::forEachMember(ResetSkillInfoLayer& o, F&& f) {
    f("mSkillName", o.mSkillName);
    f("mIcon", o.mIcon);
    f("mDesc", o.mDesc);
    f("mEffectDesc", o.mEffectDesc);
    f("mCostTypeIcon", o.mCostTypeIcon);
    f("mTypeCostNum", o.mTypeCostNum);
    f("mDiamondCost", o.mDiamondCost);
    f("mFreeNum1", o.mFreeNum1);
    f("mFreeNum2", o.mFreeNum2);
    f("mHResetSkillBtn", o.mHResetSkillBtn);
    f("mResetSkillBtn", o.mResetSkillBtn);
}

const LayoutButton<ResetSkillInfoLayer> ResetSkillInfoLayer::kButtons[] = {
    {"onClickedClose", &ResetSkillInfoLayer::onClickedClose},
    {"onRefresh", &ResetSkillInfoLayer::onRefresh},
    {"onRefreshH", &ResetSkillInfoLayer::onRefreshH},
};

void ResetSkillInfoLayer::onClickedClose(CCObject*, CCControlEvent) {
    close();
}

void ResetSkillInfoLayer::onRefresh(CCObject*, CCControlEvent) {
    const HeroSkillResetRow* reset = resetSkillRow(m_heroId);
    // Without a row there is no price to test, so the press does nothing and the popup stays open.
    if (reset == nullptr) return;
    // Holding exactly the price is enough: at a price of 10, 9 pills are refused and 10 go on. The
    // cast to a signed 64-bit value keeps a count above 2147483647 positive in the comparison.
    if (static_cast<int64_t>(skillPills::held()) < reset->xisui) {
        resetSkillInfoLayerNotice("xisuidan_not_enough");
        return;
    }
    confirm(ResetSkillLayer::kPlain);
}

void ResetSkillInfoLayer::onRefreshH(CCObject*, CCControlEvent) {
    const HeroSkillResetRow* reset = resetSkillRow(m_heroId);
    if (reset == nullptr) return;
    // The diamonds are told first, even when the pills are short too.
    if (PlayerState::instance()->record().diamonds() < reset->diamond) {
        resetSkillInfoLayerNotice("diamond_not_enough");
        return;
    }
    if (static_cast<int64_t>(skillPills::held()) < reset->xisui) {
        resetSkillInfoLayerNotice("xisuidan_not_enough");
        return;
    }
    confirm(ResetSkillLayer::kDear);
}

void ResetSkillInfoLayer::confirm(int32_t mode) {
    auto* confirmation = openPopupAs<ResetSkillLayer, ResetSkillLayerLoader>(
        ResetSkillLayer::kLayout, "ResetSkillLayer", getUIRoot(), kConfirmZ);
    // The hero id is handed over before close, while this popup is still in use. The popup closes
    // even when no confirmation could be opened.
    if (confirmation) confirmation->setHero(m_heroId, mode);
    close();
}

void ResetSkillInfoLayer::setHero(int32_t type, int32_t kind) {
    m_heroId = type;
    // -1 stands for no hero, as in the initial m_heroId.
    if (type == -1) {
        close();
        return;
    }
    const heroPanelText::AbilityLabels labels{mSkillName, mIcon, mDesc, mEffectDesc};
    if (const tagHero* hero = HeroManager::instance()->findHero(type)) {
        if (kind == kResetSkillInfoLayerSkill) {
            heroPanelText::describeSkill(labels, type, hero->quality);
        } else {
            const BuffInfo* buff = heroPanelText::heroBuff(*hero);
            // The order matters: showResets runs only once a buff is found, and it writes the
            // prices as a side effect of the test. The buff's own labels are filled after both
            // tests have passed.
            if (buff == nullptr || !showResets(hero->quality)) {
                CCLog("ResetSkillInfoLayer: nothing to reset for hero %d", type);
                close();
                return;
            }
            heroPanelText::describeBuff(labels, *buff);
        }
    } else if (kind == kResetSkillInfoLayerSkill) {
        // A hero not held has no quality of its own, so its skill is described at quality 1.
        heroPanelText::describeSkill(labels, type, 1);
    }
    show(kDefaultDim);
}

bool ResetSkillInfoLayer::showResets(int32_t quality) {
    const HeroSkillResetRow* reset = HeroSkillResetData::instance()->find(quality);
    // Returns before any label is touched, so setHero can still close the popup.
    if (reset == nullptr) return false;
    const PlayerState* player = PlayerState::instance();
    // The pill count is the server's unsigned value: compared and shown without narrowing.
    const int64_t pills = skillPills::held();
    const int64_t diamonds = player->record().diamonds();
    mTypeCostNum->setString((std::to_string(pills) + "/" + std::to_string(reset->xisui)).c_str());
    mDiamondCost->setString(std::to_string(reset->diamond).c_str());
    // The plain reset needs pills, the dear one pills and diamonds. With 12 pills against 10 and
    // 40 diamonds against 50, the label reads "12/10", the plain button stays lit and the dear one
    // turns grey.
    const bool pillsShort = pills < reset->xisui;
    mResetSkillBtn->setGrayScale(pillsShort);
    mHResetSkillBtn->setGrayScale(pillsShort || diamonds < reset->diamond);
    // The first range belongs to the plain reset and the second to the dear one, the same split
    // ResetSkillLayer makes by mode.
    mFreeNum1->setString(range(reset->freeMin, reset->freeMax).c_str());
    mFreeNum2->setString(range(reset->min, reset->max).c_str());
    return true;
}
