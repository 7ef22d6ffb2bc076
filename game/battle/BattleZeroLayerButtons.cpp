// The battle HUD's buttons: building the hero, soldier and dispatch buttons, showing the army
// on them every frame, the deployed heroes' portraits, and the choice a press makes.
#include "game/battle/BattleZeroLayer.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCSprite.h"
#include "game/battle/CombatView.h"
#include "game/battle/DispatchBtn.h"
#include "game/battle/HeroBtn.h"
#include "game/battle/HeroShortcut.h"
#include "game/battle/openHeroRevivePopup.h"
#include "game/data/CombatUnitData.h"
#include "game/data/InstanceData.h"
#include "game/data/PlayerState.h"
#include "game/data/SoldierSlotState.h"
#include "game/data/SoldierUpManager.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/sim/cc_unit_info.h"
#include "game/ui/SoldierBtn.h"
#include "game/ui/readWithLoaders.h"

namespace {

constexpr float kHeroSpacing = 9.0f;
constexpr int32_t kMeatHillEnergy = 2;
constexpr int32_t kYinglingdianEnergy = 3;
// Global buffs aimed at soldiers: target above 299, the soldier type in its last two digits.
constexpr int32_t kSoldierBuffTargets = 299;
// A target of 302 lies above 299 and 302 % 100 gives 2, so that buff strengthens soldier type 2; a
// target of exactly 299 is not a soldier buff.
constexpr int32_t kBuffTypeDigits = 100;
constexpr int32_t kAttackModifier = 1;
constexpr int32_t kHpModifier = 0;

}  // namespace

// The contest test comes first, so a contest is free whatever its instance flag says. A battle
// against a player makes heroes pay; an instance does so only when its row has one of the two
// flags, and an instance without a row is free. buildButtons() uses the answer once to show or
// hide the energy frames, so these cases must stay in step with cannotPayEnergy().
bool BattleZeroLayer::heroesPayEnergy() const {
    const OpponentData& opponent = m_view->opponent();
    if (opponent.isContest) return false;
    if (!opponent.isInstance) return true;
    const InstanceRow* row = InstanceData::instance()->findInstance(opponent.instanceId);
    return row && (row->isMeatHill || row->isYinglingdian);
}

// Goes through the cases in the same order as heroesPayEnergy() but compares the hero's energy
// with the price; nothing is deducted here. A hero with energy 2 can enter a player battle (needs
// 1) and a meat hill (needs 2), but not a yinglingdian (needs 3). A row with both flags is priced
// as a meat hill, since that is tested first.
bool BattleZeroLayer::cannotPayEnergy(int16_t energy) const {
    const OpponentData& opponent = m_view->opponent();
    if (opponent.isContest) return false;
    if (!opponent.isInstance) return energy < 1;
    const InstanceRow* row = InstanceData::instance()->findInstance(opponent.instanceId);
    if (!row) return false;
    if (row->isMeatHill) return energy < kMeatHillEnergy;
    if (row->isYinglingdian) return energy < kYinglingdianEnergy;
    return false;
}

// Needs the view and the layout's members in place, since it reads both without a check. It
// appends to the button lists without clearing them, so a second call would double them and break
// the match between m_armyButtons and the army.
void BattleZeroLayer::buildButtons() {
    auto* heroView = static_cast<CCScrollView*>(member("msv_ex"));
    auto* soldierView = static_cast<CCScrollView*>(member("msv"));
    CCNode* heroRow = heroView->getContainer();
    CCNode* soldierRow = soldierView->getContainer();
    const bool payEnergy = heroesPayEnergy();
    float x = 0;
    // Captures x by reference, so each button read moves the next one along by its width plus the
    // gap. A layout that cannot be read changes neither x nor m_heroRow.
    auto addHeroButton = [&](int32_t type) -> HeroBtn* {
        auto* button = dynamic_cast<HeroBtn*>(
            readWithLoaders({{"HeroBtn", HeroBtnLoader::loader()}}, HeroBtn::kLayout, this, 0));
        if (!button) {
            CCLog("BattleZeroLayer: the hero button %s cannot be read", HeroBtn::kLayout);
            return nullptr;
        }
        button->setEnergyBarEnabled(false);
        button->energyFrame()->setVisible(payEnergy);
        button->setHero(type);
        button->setPosition(CCPoint(x, 0));
        x += button->getContentSize().width + kHeroSpacing;
        heroRow->addChild(button);
        m_heroRow.push_back(button);
        return button;
    };
    // Takes null, so a button that could not be read needs no separate check by the caller.
    auto choose = [this](CoverButton* button) {
        if (button && button->getControl())
            button->getControl()->addTarget(
                this, static_cast<SEL_CCControlHandler>(&BattleZeroLayer::onChoose),
                CCControlEventTouchUpInside);
    };
    // Places are tagged from 1 and only soldiers use them up: in an army of hero, soldier, hero,
    // soldier the two soldiers get tags 1 and 2. The counter has already advanced when a place is
    // missing, hence the - 1 in the log.
    int soldierPlace = 1;
    for (const ArmyEntry& entry : m_view->army()) {
        CoverButton* button = nullptr;
        if (entry.isHero()) {
            button = addHeroButton(entry.hero().type);
        } else if (CCNode* place = soldierRow->getChildByTag(soldierPlace++)) {
            auto* soldier = dynamic_cast<SoldierBtn*>(readWithLoaders(
                {{"SoldierBtn", SoldierBtnLoader::loader()}}, SoldierBtn::kLayout, this, 0));
            if (soldier)
                place->addChild(soldier);
            else
                CCLog("BattleZeroLayer: the soldier button %s cannot be read", SoldierBtn::kLayout);
            button = soldier;
        } else {
            CCLog("BattleZeroLayer: no place %d for a soldier button", soldierPlace - 1);
        }
        choose(button);
        // Pushed even when null, because position i here must mean army entry i: refreshArmy(),
        // findButton() and onChoose() all pair the two by index.
        m_armyButtons.push_back(button);
    }
    // Type -1 makes an empty button; it gets no onChoose handler and is not in m_armyButtons. The
    // break is needed because a failed read does not lengthen the row, and the loop would never
    // end.
    while (static_cast<int32_t>(m_heroRow.size()) < kHeroButtonsShown)
        if (!addHeroButton(-1)) break;
    // x still includes the gap after the last button. Seven buttons 80 wide leave x at 7 * 89 =
    // 623, so the content is 614 wide, or as wide as the view if that is more.
    heroView->setContentSize(CCSize(std::max(x - kHeroSpacing, heroView->getViewSize().width),
                                    heroView->getViewSize().height));

    // An instance gets no dispatch buttons; the list stays empty and refreshDispatch() has nothing
    // to do.
    if (m_view->opponent().isInstance) return;
    const int32_t types = SoldierSlotState::instance()->unlockedCount();
    // Soldier types count from 0 and place tags from 1. Failed places are skipped, so an index in
    // m_dispatchButtons need not equal the type; ask the button for its soldierType().
    for (int32_t t = 0; t < types; ++t) {
        CCNode* place = soldierRow->getChildByTag(t + 1);
        if (!place) {
            CCLog("BattleZeroLayer: no place %d for a dispatch button", t + 1);
            continue;
        }
        auto* button = dynamic_cast<DispatchBtn*>(readWithLoaders(
            {{"DispatchBtn", DispatchBtnLoader::loader()}}, DispatchBtn::kLayout, this, 0));
        if (!button) {
            CCLog("BattleZeroLayer: the dispatch button %s cannot be read", DispatchBtn::kLayout);
            continue;
        }
        button->set(t, SoldierUpManager::instance()->soldierLevel(t));
        if (m_view->opponent().isContest) button->costBackground()->setVisible(false);
        place->addChild(button);
        choose(button);
        m_dispatchButtons.push_back(button);
    }
}

// Both marks are cleared first, then gathered over all deployed heroes, so one hero may set attack
// and another hp. A dead hero's entry is passed over, which makes its mark disappear on the next
// refresh.
void BattleZeroLayer::strengthening(int32_t soldierType, bool& attack, bool& hp) const {
    attack = hp = false;
    for (int32_t type : m_view->deployedHeroTypes())
        for (const ArmyEntry& entry : m_view->army()) {
            if (!entry.isHero() || entry.hero().type != type || entry.dead) continue;
            const cc_engine::cc_global_buff_info* buff =
                CombatUnitData::instance()->globalBuffInfo(entry.hero().skill);
            if (!buff || buff->target_indicate <= kSoldierBuffTargets ||
                buff->target_indicate % kBuffTypeDigits != soldierType)
                continue;
            if (buff->mod_type == kAttackModifier) attack = true;
            if (buff->mod_type == kHpModifier) hp = true;
        }
}

// Relies on the army keeping the order and kinds it had in buildButtons(): the button's class
// decides whether the entry is read as a hero or a soldier. A null button fails both casts and is
// skipped.
void BattleZeroLayer::refreshArmy() {
    const std::vector<ArmyEntry>& army = m_view->army();
    // Once the limit is reached every hero button turns grey, including heroes that are still
    // available.
    const bool atLimit = m_view->heroesDeployed() >= m_view->heroLimit();
    for (size_t i = 0; i < m_armyButtons.size() && i < army.size(); ++i) {
        const ArmyEntry& entry = army[i];
        const bool chosen = static_cast<int32_t>(i) == m_view->selectedEntry;
        if (auto* hero = dynamic_cast<HeroBtn*>(m_armyButtons[i])) {
            hero->setHero(entry.hero().type);
            hero->selected = chosen;
            hero->setGray(entry.count == 0 || atLimit);
            hero->setLowEnergy(cannotPayEnergy(entry.hero().energy));
        } else if (auto* soldier = dynamic_cast<SoldierBtn*>(m_armyButtons[i])) {
            soldier->setSoldier(entry.soldier().type, entry.count, entry.soldier().level);
            soldier->selected = chosen;
            soldier->selectionMark()->setVisible(chosen);
            soldier->setGray(entry.count == 0);
            bool attack = false, hp = false;
            strengthening(entry.soldier().type, attack, hp);
            if (soldier->attackMark()) soldier->attackMark()->setVisible(attack);
            if (soldier->hpMark()) soldier->hpMark()->setVisible(hp);
        }
    }
}

void BattleZeroLayer::refreshDispatch() {
    for (DispatchBtn* button : m_dispatchButtons) {
        const int32_t type = button->soldierType();
        // onChoose() stores -1 when an army entry is picked, which equals no type here, so every
        // dispatch mark goes out.
        button->selected = type == m_view->selectedDispatch;
        button->selectionMark()->setVisible(button->selected);
        const int32_t count = m_view->dispatchableCount(type, false);
        button->setCount(count);
        // A contest's soldiers cost nothing; elsewhere the gold left to the attack pays.
        button->showPayable(m_view->opponent().isContest
                                ? INT64_MAX
                                : int64_t{m_view->availableResource(BattleLoot::kGold)});
        button->setGray(count == 0);
        bool attack = false, hp = false;
        strengthening(type, attack, hp);
        button->attackMark()->setVisible(attack);
        button->hpMark()->setVisible(hp);
    }
}

// Shows the first kMaxHeroPortraits deployed heroes in the order of deployedHeroTypes(). Slot i
// uses the member numbered i + 1, so slot 0 is mHeroSC1.
void BattleZeroLayer::refreshPortraits() {
    const std::vector<int32_t>& deployed = m_view->deployedHeroTypes();
    for (int32_t i = 0; i < kMaxHeroPortraits; ++i) {
        auto* portrait =
            static_cast<HeroShortcut*>(member(("mHeroSC" + std::to_string(i + 1)).c_str()));
        portrait->setVisible(true);
        if (i >= static_cast<int32_t>(deployed.size())) {
            // An unused slot keeps its node visible and hides only the parts, which are shown
            // again when a hero fills it.
            portrait->setPartsVisible(false);
            continue;
        }
        const ArmyEntry* found = nullptr;
        for (const ArmyEntry& entry : m_view->army())
            if (entry.isHero() && entry.hero().type == deployed[i]) found = &entry;
        // Each deployed type must have a hero entry in the army; the lines below dereference the
        // result.
        if (!found) CC_TRAP("a deployed hero without its army entry");
        portrait->setHero(found->hero().type, found->hero().quality);
        portrait->setDead(found->dead != 0);
        portrait->setPartsVisible(true);
    }
}

// The first entry with this type wins, hero or soldier. Null means no such entry, no view bound
// yet, or an entry whose button could not be read.
CoverButton* BattleZeroLayer::findButton(int32_t type) const {
    const std::vector<ArmyEntry>& army = m_view ? m_view->army() : std::vector<ArmyEntry>();
    for (size_t i = 0; i < m_armyButtons.size() && i < army.size(); ++i) {
        const int32_t entryType = army[i].isHero() ? army[i].hero().type : army[i].soldier().type;
        if (entryType == type) return m_armyButtons[i];
    }
    return nullptr;
}

// The sender is the control inside a button, so its parent identifies the button pressed. The
// choice is left in the view as selectedEntry or selectedDispatch; setting one resets the other to
// -1, so at most one is active, and the refresh methods draw the marks from them.
void BattleZeroLayer::onChoose(CCObject* sender, CCControlEvent) {
    auto* control = dynamic_cast<CCNode*>(sender);
    CCNode* pressed = control ? control->getParent() : nullptr;
    if (!m_view || !pressed) return;
    if (auto* dispatch = dynamic_cast<DispatchBtn*>(pressed)) {
        m_view->selectedDispatch = dispatch->soldierType();
        m_view->selectedEntry = -1;
        return;
    }
    // The position in m_armyButtons is the army index, as buildButtons() keeps the two aligned.
    const auto found = std::find(m_armyButtons.begin(), m_armyButtons.end(), pressed);
    if (found == m_armyButtons.end()) return;
    const int32_t index = static_cast<int32_t>(found - m_armyButtons.begin());
    const ArmyEntry& entry = m_view->army()[index];
    if (entry.isHero()) {
        if (m_view->heroesDeployed() >= m_view->heroLimit()) {
            const int32_t lobby = PlayerState::instance()->lobbyLevel();
            // Lobby levels 1 to 3 give the first text, 4 and 5 the second, and any other level the
            // third.
            const char* notice = lobby >= 1 && lobby <= 3   ? "hero_max_in_battle1"
                                 : lobby >= 4 && lobby <= 5 ? "hero_max_in_battle2"
                                                            : "hero_max_in_battle3";
            GameEventBus::instance()->post(NoticeTextEvent(notice, 0));
        }
        // A hero short of energy opens the popup instead, and the previous selection stays as it
        // was.
        if (cannotPayEnergy(entry.hero().energy)) {
            constexpr int32_t kEnergyPopup = 3;
            openHeroRevivePopup(entry.hero().type, kEnergyPopup);
            return;
        }
    }
    m_view->selectedEntry = index;
    m_view->selectedDispatch = -1;
}
