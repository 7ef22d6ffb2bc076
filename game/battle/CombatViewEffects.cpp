// The attack's effects and the village's life before the fight: deployments, auras, looted
// souls, the treasure of a generated opponent, platform plates, the loot that mines and
// storages show, the farmers.
#include "game/battle/CombatView.h"

#include <algorithm>
#include <cstdio>

#include "engine/CCActionInstant.h"
#include "engine/CCActionInterval.h"
#include "engine/CCDirector.h"
#include "engine/core/CCCommon.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/battle/BattleZeroLayer.h"
#include "game/data/BuffData.h"
#include "game/data/ClientConfig.h"
#include "game/data/CombatUnitData.h"
#include "game/data/HeroManager.h"
#include "game/data/ItemData.h"
#include "game/data/PlayerState.h"
#include "game/foundation/AccountPlatform.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"
#include "game/ui/HeroSkillOneLayer.h"
#include "game/ui/HeroSkillTwoLayer.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/openPopup.h"
#include "game/ui/readCCBIFitted.h"
#include "game/world/SceneView.h"
#include "game/world/UnitSprite.h"
#include "game/world/UnitView.h"

namespace {

constexpr float kSendScale = 1.5f;
constexpr float kSendSeconds = 0.15f;
constexpr int kSkillIconZOrder = 2;
// An aura that reaches the whole army: its target kind is 300 or above.
constexpr int32_t kArmyWideAura = 299;
constexpr float kHeartRaise = 50.0f;
constexpr int kSoulZOrder = 1000;
constexpr int kSoulIconTag = 1;
constexpr float kSoulMoveDefault = 0.8f;
constexpr float kSoulTotalDefault = 2.0f;
constexpr int kMammonZOrder = 10;
constexpr float kMammonTimeDefault = 4.0f;
constexpr int32_t kPlateDepth = 10000;
constexpr int32_t kBlueSoul = 1, kPurpleSoul = 2;
constexpr int32_t kBlueColour = 2, kPurpleColour = 3;

CCPoint visibleCentre() {
    // The visible area need not begin at the origin, so its offset is added: an origin of (0, 40)
    // and a size of 960 by 560 give (480, 320).
    CCDirector* director = CCDirector::sharedDirector();
    const CCSize size = director->getVisibleSize();
    return director->getVisibleOrigin() + CCPoint(size.width / 2, size.height / 2);
}

}  // namespace

// The unit lands at one and a half times its size and shrinks to normal within 0.15 seconds. A
// unit without a view or body is passed over, since the effect is mere decoration.
void CombatView::playSendEffect(cc_engine::cc_unit* unit) {
    UnitView* view = m_sceneView->findUnitView(unit);
    if (!view || !view->body()) return;
    UnitSprite* sprite = view->body();
    sprite->setScale(kSendScale);
    sprite->runAction(CCScaleTo::create(kSendSeconds, 1.0f));
    view->playEffect("eff/eff_send.ccbi", 0, 0, 0);
}

// Shows the icon for a hero whose skill is an aura over the whole army; a hero without such an
// aura gets none, and that is no error.
void CombatView::showHeroSkillIcon(int32_t heroType) {
    const tagHero* hero = HeroManager::instance()->findHero(heroType);
    if (!hero || !BuffData::instance()->find(hero->skill)) return;
    const cc_engine::cc_global_buff_info* aura =
        CombatUnitData::instance()->globalBuffInfo(hero->skill);
    if (!aura || aura->target_indicate <= kArmyWideAura) return;
    // The aura's modifier type picks between the two layers: 0 opens HeroSkillOneLayer, anything
    // else HeroSkillTwoLayer.
    const bool damage = aura->mod_type != 0;
    const char* className = damage ? "HeroSkillTwoLayer" : "HeroSkillOneLayer";
    // A second hero with the same kind of aura replaces the icon on show. An icon of the other
    // kind stays open, as the search goes by class name.
    if (CCNode* open = findPopup(className, this)) open->removeFromParentAndCleanup(true);
    HeroSkillIconLayer* icon = nullptr;
    if (damage)
        icon = dynamic_cast<HeroSkillIconLayer*>(openPopup(HeroSkillTwoLayer::kLayout, className,
                                                           HeroSkillTwoLayerLoader::loader(), this,
                                                           this, 0, 1, 1, kSkillIconZOrder, 0));
    else
        icon = dynamic_cast<HeroSkillIconLayer*>(openPopup(HeroSkillOneLayer::kLayout, className,
                                                           HeroSkillOneLayerLoader::loader(), this,
                                                           this, 0, 1, 1, kSkillIconZOrder, 0));
    if (!icon) {
        CCLog("CombatView: the skill icon %s cannot be opened", className);
        return;
    }
    icon->setHero(heroType);
    icon->setVisible(true);
    const CCSize size = getContentSize();
    // Added to the position openPopup gave. In a view of 960 by 640 the shift is 480 across and
    // about 427 up, or about 477 for HeroSkillOneLayer, whose extra 50 keeps the two kinds apart
    // when both are open.
    icon->setPosition(icon->getPosition() +
                      CCPoint(size.width / 2, size.height * 2 / 3 + (damage ? 0 : kHeartRaise)));
}

// Flies the looted item's icon from the hero to the middle of the screen. A missing item row or
// effect layout ends it with a log line; the loot itself is not touched here.
void CombatView::playHeroSoulEffect(cc_engine::cc_unit* hero, int32_t itemId) {
    const ItemInfo* row = ItemData::instance()->find(itemId);
    if (!row) {
        CCLog("CombatView: looted item %d has no row; no soul flies", itemId);
        return;
    }
    CCNode* soul = loadCCBINode("eff/eff_herosoul_ui.ccbi");
    if (!soul) {
        CCLog("CombatView: the soul effect cannot be read");
        return;
    }
    // The layout marks its icon sprite with tag 1. If the sprite or the item's frame is missing,
    // the effect still flies with whatever picture the layout has.
    if (auto* icon = dynamic_cast<CCSprite*>(soul->getChildByTag(kSoulIconTag)))
        if (CCSpriteFrame* frame =
                CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(row->icon.c_str()))
            icon->setDisplayFrame(frame);
    soul->setPosition(m_sceneView->mapToWorld(hero->position()));
    addChild(soul, kSoulZOrder);
    char trail[48];
    std::snprintf(trail, sizeof trail, "eff/eff_herosoul_%d.ccbi", row->color);
    if (CCNode* glow = loadCCBINode(trail))
        soul->addChild(glow, -1);
    else
        CCLog("CombatView: the soul trail %s cannot be read", trail);
    const Config& config = clientConfig();
    // Two actions run side by side, the flight and the removal. By default the soul arrives after
    // 0.8 seconds and is dropped after 2, so it rests in the centre for 1.2 seconds. A configured
    // total shorter than the flight would remove it on the way.
    soul->runAction(CCMoveTo::create(
        config.getFloat("hero_soul_move_duration", nullptr, kSoulMoveDefault), visibleCentre()));
    soul->runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(
            config.getFloat("hero_soul_total_duration", nullptr, kSoulTotalDefault)),
        CCCallFuncN::create(this, callfuncN_selector(CombatView::dropNode))));
}

// The callback receives the node that ran the action, so several souls can be in the air at once
// without being kept in a member.
void CombatView::dropNode(CCNode* node) {
    node->removeFromParentAndCleanup(true);
}

// Celebrates a looted soul of the kind the player is waiting for. The wish and the item rows
// number their colours differently: wish 1 matches item colour 2, and wish 2 matches colour 3.
void CombatView::checkWantedSoul(int32_t itemId) {
    PlayerState* state = PlayerState::instance();
    const uint8_t wanted = state->soulDropKind;
    const int32_t colour = wanted == kBlueSoul     ? kBlueColour
                           : wanted == kPurpleSoul ? kPurpleColour
                                                   : 0;
    const ItemInfo* row = ItemData::instance()->find(itemId);
    // A wish of any other value gives colour 0 and stops here. Without the HUD the wish is left
    // standing, because nothing could be shown for it.
    if (colour == 0 || !row || row->color != colour || !m_hud) return;
    m_hud->showSoulBoom(wanted);
    // Clearing the wish makes the celebration happen once; later souls of the same colour no
    // longer match.
    state->soulDropKind = 0;
}

void CombatView::playMammonEffect() {
    // Takes away an effect still on show, so that m_mammonEffect refers to the single one on
    // screen.
    removeMammonEffect();
    CCNode* effect = loadCCBINode("eff/eff_bz_open.ccbi");
    if (!effect) {
        CCLog("CombatView: the treasure effect cannot be read");
        return;
    }
    effect->setPosition(visibleCentre());
    addChild(effect, kMammonZOrder);
    m_mammonEffect = effect;
    runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(
            clientConfig().getFloat("mammon_effect_time", nullptr, kMammonTimeDefault)),
        CCCallFunc::create(this, callfunc_selector(CombatView::removeMammonEffect))));
}

// Does nothing when no effect is shown, so it can serve both as the timer's callback and as the
// first step of a new effect.
void CombatView::removeMammonEffect() {
    if (!m_mammonEffect) return;
    m_mammonEffect->removeFromParentAndCleanup(true);
    // The pointer is not an owning one, so it must be cleared as soon as the node is removed.
    m_mammonEffect = nullptr;
}

// Builds a plate with the platform's picture; number 3 looks for "layout/layoutpic/pingtai3.png".
// Returns null if the layout cannot be read or its root is not a sprite. A missing picture is
// tolerated and leaves the layout's own.
CCSprite* CombatView::createBrandPlate(int32_t number) {
    auto* plate = dynamic_cast<CCSprite*>(loadCCBINode("layout/common/brand.ccbi"));
    if (!plate) return nullptr;
    char frameName[48];
    std::snprintf(frameName, sizeof frameName, "layout/layoutpic/pingtai%d.png", number);
    if (CCSpriteFrame* frame =
            CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName))
        plate->setDisplayFrame(frame);
    return plate;
}

void CombatView::showPlatformPlate(int32_t key, int32_t number, cc_engine::cc_unit* unit) {
    // The list holds platform numbers, not map keys: a number already listed gets no further
    // plate, whichever unit asks for it.
    if (std::find(m_platformKeys.begin(), m_platformKeys.end(), number) != m_platformKeys.end())
        return;
    const auto found = m_attachedNodes.find(key);
    if (found != m_attachedNodes.end()) {
        char frameName[48];
        std::snprintf(frameName, sizeof frameName, "layout/layoutpic/pingtai%d.png", number);
        if (CCSpriteFrame* frame =
                CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName))
            found->second.plate->setDisplayFrame(frame);
        return;
    }
    CCSprite* plate = createBrandPlate(number);
    if (!plate) {
        CCLog("CombatView: the brand plate cannot be read; platform %d shows none", number);
        return;
    }
    // m_attachedNodes holds a raw pointer, so the plate gets a reference of its own beside the one
    // its parent takes. Dropping an entry therefore calls for a matching release.
    plate->retain();
    m_attachedNodes[key] = AttachedNode{plate, unit};
    m_sceneView->mapLayer()->addChild(plate, 0);
    m_platformKeys.push_back(number);
}

// Moves each plate to its unit, once per frame. The unit is read through a plain pointer, so an
// entry must leave the map before its unit is destroyed.
void CombatView::placeAttachedNodes() {
    const int offset = static_cast<int>(m_mediaOffset);
    for (const auto& [key, attached] : m_attachedNodes) {
        // The offset is added in world units on both axes, before the conversion to the layer, so
        // it shifts the plate along the map's axes and not the screen's.
        const cc_engine::cc_point<int> point{attached.unit->position().x + offset,
                                             attached.unit->position().y + offset};
        attached.plate->setPosition(m_sceneView->mapToLayer(point));
        // The fixed 10000 lifts plates above the depths of the map, while depthAt keeps them in
        // the right order among themselves.
        setZOrderSafe(attached.plate, m_sceneView->depthAt(point) + kPlateDepth);
    }
}

// The records are keyed by unit, so a building id has to be searched for. An unknown building
// gives 0, the same as an empty one.
float CombatView::buildingFillValue(uint32_t buildingId) const {
    for (const auto& [unitId, record] : m_buildingRecords)
        if (record.id == buildingId) return m_loot.fillOf(record.id, record.kind);
    return 0;
}

// An instance gets no farmers. Elsewhere the simulation asks this view, through the function
// passed in, where they work.
void CombatView::startFarmers() {
    if (!m_opponent.isInstance) m_game.create_farmers(farmerWorkPositionFunction(*this));
}
