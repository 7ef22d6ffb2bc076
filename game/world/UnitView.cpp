/*
 * Shows one simulated unit on the map: builds its sprites, ground base and health bar, then turns
 * the unit's signals into movement, animation states, tints, sounds and effects. The body and
 * markers hang under m_root, while the base and the health bar are separate nodes that have to be
 * moved and removed on their own. Handlers for position, facing, animation and visibility read the
 * unit's present values, so they can be called at any time after init. The last state and
 * direction asked for are kept in m_animState and m_animDirection; they filter repeats and give
 * effects their direction. Effects are filed under a unit id and a key, and removal later depends
 * on passing the same pair.
 */
#include "game/world/UnitView.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

#include <boost/signals2/signal.hpp>

#include "engine/CCActionInstant.h"
#include "engine/CCActionInterval.h"
#include "engine/CCNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "engine/nodes/CCSpriteBatchNode.h"
#include "game/data/ClientConfig.h"
#include "game/data/CombatUnitData.h"
#include "game/data/SoundManager.h"
#include "game/data/tagHero.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_signals.h"
#include "game/ui/addChildAligned.h"
#include "game/world/BarrelIdleBehavior.h"
#include "game/world/CCColorShiftTo.h"
#include "game/world/EffectManager.h"
#include "game/world/GuideLookups.h"
#include "game/world/IdleBehavior.h"
#include "game/world/SceneView.h"
#include "game/world/UnitSprite.h"
#include "game/world/VillageLayer.h"
#include "game/world/WorkUnitBehavior.h"
#include "game/world/hasPrefix.h"
#include "game/world/intToString.h"

using cc_engine::cc_point;
using cc_engine::cc_unit;

namespace {

// Values of the unit info's type that get special treatment here; other types take the default
// paths.
constexpr int32_t kUnitViewWallType = 3;
constexpr int32_t kUnitViewSoldierType = 4;
constexpr int32_t kUnitViewHeroType = 5;
constexpr int32_t kAttackerTeam = 1;
// Compared with the unit's anim(), not with a sprite state: stateOfAnimType turns this 4 into
// state 3.
constexpr int32_t kCastAnimType = 4;
// These two are sprite states and must equal kUnitStateAttack and kUnitStateSkill, because
// setAnimState passes them to the body unchanged.
constexpr int kAttackState = 2;
constexpr int kSkillState = 3;
constexpr int kGroundZ = 10;
constexpr int kOverlayZ = 10000;
constexpr float kUnitViewRadiansToDegrees = 57.29578f;
// Capacity of a wall's batch node.
constexpr unsigned int kWallBatchCapacity = 29;
// Seconds a non-hero's health bar shows after a change in battle.
constexpr float kHpShowSeconds = 5.0f;
// Seconds a bullet-less attack's link lasts.
constexpr float kAttackLinkSeconds = 0.4f;
constexpr float kTintSeconds = 0.3f;
constexpr char kSoldierBasePrefix[] = "sprit/soldier/base_";
constexpr char kHeroViewPrefix[] = "sprit/soldier/";
constexpr const char* kHitEffect = "eff/eff_building_sj.ccbi";
// The unit signals a view follows.
constexpr size_t kSignalCount = 12;

// The view keys start above every number the game uses as a key (skill types are below 1000)
// and stay positive.
constexpr int32_t kFirstViewKey = 1 << 20;

// Hands out 1048576, 1048577 and so on. The limit is tested before adding, since signed overflow
// is undefined, and the count then restarts at the first view key instead of going negative. The
// counter has no lock, so views must be made on one thread.
int32_t nextViewKey() {
    static int32_t next = kFirstViewKey;
    const int32_t key = next;
    next = next == std::numeric_limits<int32_t>::max() ? kFirstViewKey : next + 1;
    return key;
}

// Gives null both for an empty name and for a layout that cannot be read, so callers need a single
// null check for an optional part. File cache and loader library belong to the scene and are
// shared between reads.
UnitSprite* readSprite(const std::string& file, const std::map<std::string, float>* speeds,
                       SceneView* sceneView) {
    return file.empty()
               ? nullptr
               : UnitSprite::createFromLayout(file.c_str(), speeds, &sceneView->layoutFiles(),
                                              sceneView->spriteLoaders());
}

// The name with the infix before its last ".", or empty without one.
std::string withInfix(const std::string& name, const char* infix) {
    // With "_l", "a/wall.ccbi" becomes "a/wall_l.ccbi". A name without a dot gives an empty
    // string, which readSprite answers with null.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return "";
    return name.substr(0, dot) + infix + name.substr(dot);
}

CCFiniteTimeAction* tint(float r, float g, float b) {
    return CCColorShiftTo::create(kTintSeconds, r, g, b, 0);
}

// A forever pulse between the colour and none.
CCAction* pulse(float r, float g, float b) {
    // One round takes 0.6 seconds, 0.3 each way. The action does not end by itself, so it needs a
    // tag by which it can be stopped.
    return CCRepeatForever::create(CCSequence::createWithTwoActions(tint(r, g, b), tint(0, 0, 0)));
}

// The old action with this tag must stop first, or both would run on and work against each other
// on the same property.
void replaceAction(CCNode* node, int tag, CCAction* action) {
    node->stopActionByTag(tag);
    action->setTag(tag);
    node->runAction(action);
}

// A configured colour channel as a fraction of 255.
float channel(const char* key, int32_t fallback) {
    // The default 125 becomes about 0.49. The cast comes before the division, which would
    // otherwise cut the fraction off.
    return static_cast<float>(clientConfig().getInt(key, nullptr, fallback)) / 255.0f;
}

}  // namespace

// Two keys per view keep its link effects and its sleep mark apart, so that removing the one
// leaves the other alone.
UnitView::UnitView(cc_unit* unit, SceneView* sceneView)
    : m_unit(unit), m_sceneView(sceneView), m_linkKey(nextViewKey()), m_sleepKey(nextViewKey()) {
    init();
}

// The connections go before the nodes, because the handlers behind them use these nodes. Base,
// root and health bar are removed one by one since none is a child of another. Cleanup has to be
// true: it stops the behaviours that hold this view, and a UnitSprite releases its timeline
// manager in cleanup().
UnitView::~UnitView() {
    m_connections.clear();
    if (m_base) m_base->removeFromParentAndCleanup(true);
    if (m_root) m_root->removeFromParentAndCleanup(true);
    if (m_hpFrame) m_hpFrame->removeFromParentAndCleanup(true);
}

int UnitView::stateOfAnimType(int32_t animType) {
    static constexpr int kStates[16] = {0, 1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 12, 17};
    return animType >= 0 && animType < 16 ? kStates[animType] : 0;
}

// Adding 22.5 centres the 45-degree sectors on their directions. Angle 0 falls in sector 0,
// direction 6; 90 becomes 112.5, sector 2, direction 4; -90 becomes -67.5, then 292.5, sector 6,
// direction 0. The second step is needed because fmod keeps the sign of its input.
int UnitView::directionOfAngle(float angle) {
    static constexpr int kDirections[8] = {6, 7, 4, 3, 2, 1, 0, 5};
    float turned = std::fmod(angle + 22.5f, 360.0f);
    if (turned < 0) turned += 360.0f;
    // NaN and the rounding at 360 land in a valid sector.
    const int sector = turned >= 0 ? std::min(7, static_cast<int>(turned / 45.0f)) : 0;
    return kDirections[sector];
}

// Reads name and factor in turn from a comma list: "run,1.5,kat" gives run 1.5 and kat 1. Spaces
// are not trimmed from names, and a repeated name keeps its last factor.
std::map<std::string, float> UnitView::parseSpeedMap(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The bound includes the text's end, so a trailing comma yields one more, empty part.
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const size_t end = comma == std::string::npos ? text.size() : comma;
        parts.push_back(text.substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    std::map<std::string, float> speeds;
    // Splitting an empty text still yields one empty part, which would end up as an entry with an
    // empty name.
    if (text.empty()) return speeds;
    for (size_t i = 0; i < parts.size(); i += 2) {
        const float factor = i + 1 < parts.size() ? std::strtof(parts[i + 1].c_str(), nullptr) : 0;
        // A missing, unreadable, zero or infinite factor falls back to normal speed; strtof
        // returns 0 for text that is no number.
        speeds[parts[i]] = factor != 0 && std::isfinite(factor) ? factor : 1.0f;
    }
    return speeds;
}

// The steps build on one another: the info record names the layouts, the root must exist before
// the base is built, position and health bar need the record's offsets, and the behaviours need
// the body.
void UnitView::init() {
    connectSignals();
    m_info = CombatUnitData::instance()->unitInfo(m_unit->info().id);
    if (!m_info) CC_TRAP("UnitView: a unit without client view data");
    m_isGround = m_info->isGround;
    m_speedMap = parseSpeedMap(m_info->animSpeed);
    if (m_info->view.empty()) CCLog("UnitView: unit record %d has no view", m_info->id);

    // The root comes first, so that an elite hero without base has a place for its effect.
    m_root = CCNode::create();
    // The new root is autoreleased and has no parent yet, so this reference holds it until the map
    // layer takes it in.
    m_root->retain();
    // Without a hero, a base with the soldier prefix takes its elite look from the generated
    // heroes; other bases get the scene's suffix.
    refreshAppearance(nullptr, m_sceneView->baseExt(), false);
    // The markers start hidden and lie behind the body at z -1. A record that names no layout for
    // one leaves its pointer null.
    if ((m_redMarker = readSprite(m_info->redView, nullptr, m_sceneView))) {
        m_redMarker->setVisible(false);
        m_root->addChild(m_redMarker, -1);
    }
    if ((m_greenMarker = readSprite(m_info->greenView, nullptr, m_sceneView))) {
        m_greenMarker->setVisible(false);
        m_root->addChild(m_greenMarker, -1);
    }
    m_body = readSprite(m_info->view, &m_speedMap, m_sceneView);
    if (!m_body && !m_info->view.empty())
        CCLog("UnitView: the body \"%s\" cannot be read", m_info->view.c_str());
    if (m_body && m_unit->info().type == kUnitViewWallType) {
        // The side pieces are children of the body, so they move and hide with it. A batch node
        // can only draw sprites of one texture, here the body's, so the pieces must come from that
        // same texture. With neither piece there is no batch and the body hangs directly under the
        // root.
        m_wallLeft = readSprite(withInfix(m_info->view, "_l"), nullptr, m_sceneView);
        m_wallRight = readSprite(withInfix(m_info->view, "_r"), nullptr, m_sceneView);
        if (m_wallLeft) m_body->addChild(m_wallLeft, -1);
        if (m_wallRight) m_body->addChild(m_wallRight, -1);
        if (m_wallLeft || m_wallRight)
            m_wallBatch =
                CCSpriteBatchNode::createWithTexture(m_body->getTexture(), kWallBatchCapacity);
    }
    if (m_wallBatch) {
        m_wallBatch->addChild(m_body);
        m_root->addChild(m_wallBatch);
    } else if (m_body) {
        m_root->addChild(m_body);
    }
    m_sceneView->mapLayer()->addChild(m_root);
    // From here the map layer's reference keeps the root alive.
    m_root->release();

    createHpBar();
    // This also gives the base its first real place, as the functions that build the base do not
    // know the unit's map point.
    updatePosition();
    // An attacker's soldier stays unseen until its first animation change, when
    // onAppearanceChanged clears the flag. The flag must be set before updateVisibility reads it.
    m_hiddenUntilChanged =
        m_unit->team() == kAttackerTeam && m_unit->info().type == kUnitViewSoldierType;
    updateVisibility();
    attachBehaviours();
}

// The handlers capture this view, so the connections are gathered in m_connections, which the
// destructor clears.
void UnitView::connectSignals() {
    cc_engine::cc_unit_signals& signals = m_unit->signals();
    m_connections.reserve(kSignalCount);
    const auto keep = [this](boost::signals2::connection connection) {
        m_connections.emplace_back(std::move(connection));
    };
    // The view moves first, so the scene is told when the root already stands at its new place.
    keep(signals.position_changed.connect([this](int32_t tick) {
        onPositionChanged();
        m_sceneView->onUnitChanged(m_unit, tick);
    }));
    keep(signals.facing_changed.connect([this](int32_t) { onFacingChanged(); }));
    keep(signals.anim_changed.connect([this](int32_t) { onAppearanceChanged(); }));
    keep(signals.visible_changed.connect([this](int32_t) { onVisibilityChanged(); }));
    keep(signals.self_destructed.connect([this](int32_t) { onExploded(); }));
    keep(signals.hp_changed.connect([this](int32_t from, int32_t to) { onHpChanged(from, to); }));
    keep(signals.mp_changed.connect([this](int32_t from, int32_t to) { onMpChanged(from, to); }));
    keep(signals.skill_hit.connect([this](int32_t, int32_t type) { onHitBySkill(type); }));
    keep(signals.effect_event.connect(
        [this](int32_t, int32_t kind, int32_t phase) { onStateEffect(kind, phase); }));
    keep(signals.skill_targets.connect(
        [this](int32_t, int32_t type, const std::vector<cc_unit*>& targets) {
            onSkillCast(type, targets);
        }));
    keep(signals.unit_hit.connect([this](int32_t, cc_unit* target) { onAttackHit(target); }));
    keep(signals.target_chosen.connect(
        [this](int32_t, cc_unit* target) { onTargetChosen(target); }));
}

// Shows a state and direction on the body and records the pair. A repeated pair is dropped unless
// forced, which keeps a running sequence from being set again. The pair is recorded even without a
// body, so that shownDirection has an answer.
void UnitView::setAnimState(int state, int direction, bool force) {
    if (!force && state == m_animState && direction == m_animDirection) return;
    if (m_body) {
        m_body->setState(state, direction);
        CCNode* anchor = m_body->getChildByTag(UnitSprite::kSleepAnchorTag);
        // Only the sleep mark and the attack's test effect need the manager.
        EffectManager* effects =
            m_root && (anchor || state == kAttackState) ? EffectManager::forNode(m_root) : nullptr;
        // On a body with a sleep anchor, entering sleep adds the mark under m_sleepKey, and
        // another state removes it by the same unit id and key. The sleep branch returns early and
        // therefore records the pair itself.
        if (anchor && effects) {
            if (state == kSleepState) {
                EffectParams params;
                params.key = m_sleepKey;
                EffectManager::addEffect(effects, "eff/eff_sleep.ccbi", anchor->getPosition(), -1,
                                         0, m_unit->id(), &params);
                m_animState = state;
                m_animDirection = direction;
                return;
            }
            EffectManager::removeEffectsByKey(effects, m_unit->id(), m_sleepKey);
        }
        if (state == kAttackState) {
            const std::string testEffect = clientConfig().getString("test_effect", nullptr, "");
            if (!testEffect.empty() && effects)
                EffectManager::addEffect(effects, testEffect, CCPoint(0, 0), direction, 0,
                                         m_unit->id(), nullptr);
        }
    }
    m_animState = state;
    m_animDirection = direction;
}

// Projects the facing vector and the map's origin and takes the difference, which cancels any
// offset in the projection and leaves a pure screen direction. The angle is in degrees, 0 right
// and counter-clockwise, as the barrel expects. A zero vector gives angle 0 and so direction 6.
void UnitView::directionOfFacing(int& direction, float& angle) const {
    const cc_point<int32_t> vector = m_unit->facing_vector();
    const CCPoint to = m_sceneView->mapToLayer(vector);
    const CCPoint from = m_sceneView->mapToLayer(cc_point<int32_t>{0, 0});
    angle = std::atan2(to.y - from.y, to.x - from.x) * kUnitViewRadiansToDegrees;
    direction = directionOfAngle(angle);
}

// The body may lack a sequence for the direction asked for and show another, so effects ask here
// to match the picture. The result is -1 when the body has no fitting sequence.
int UnitView::shownDirection() const {
    return m_body ? m_body->resolvedDirection(m_animState, m_animDirection) : m_animDirection;
}

void UnitView::onPositionChanged() {
    updatePosition();
}

// The barrel follows the exact angle while the body knows eight directions. Since the call is not
// forced, a turn within one 45-degree sector leaves the body's sequence alone.
void UnitView::onFacingChanged() {
    const int state = stateOfAnimType(m_unit->anim());
    int direction = 0;
    float angle = 0;
    directionOfFacing(direction, angle);
    if (m_body) m_body->setBarrelAngle(angle);
    setAnimState(state, direction, false);
}

void UnitView::onAppearanceChanged() {
    const int state = stateOfAnimType(m_unit->anim());
    int direction = 0;
    float angle = 0;
    directionOfFacing(direction, angle);
    // Two blows in a row have the same state and direction, so without force the second would be
    // dropped as a repeat.
    setAnimState(state, direction, state == kAttackState || state == kSkillState);
    // The cast effect is filed under the skill type and waits for the record's delay. A skill
    // without a record plays nothing, whereas onSkillCast traps on it.
    if (m_unit->anim() == kCastAnimType) {
        const cc_engine::cc_unit_info& info = m_unit->info();
        if (const SkillInfoEntry* skill =
                CombatUnitData::instance()->skillInfo(info.skill_type, info.skill_level))
            playEffect(skill->effect, info.skill_type, skill->delayTime, 0);
    }
    setUnderWorkMark(m_unit->under_work());
    // Ends the initial hiding of an attacker's soldier, and must come before updateVisibility,
    // which reads the flag.
    m_hiddenUntilChanged = false;
    updateVisibility();
    if (state == kAttackState || state == kSkillState) playSounds(state);
}

void UnitView::playSounds(int state) {
    const std::string& key = soundKey();
    SoundManager::instance()->play(state == kAttackState ? "hit" : "skill", key);
    SoundManager::instance()->play("attack_howl", key);
}

// Worked out at the first call and then kept; the separate flag is needed because an empty key is
// a possible result. A hero uses its folder, so "sprit/soldier/abc/x.ccbi" gives "abc". Other
// units use their id without its last two digits, so 4012 gives "40".
const std::string& UnitView::soundKey() {
    if (m_soundKeyKnown) return m_soundKey;
    m_soundKeyKnown = true;
    std::string& key = m_soundKey;
    if (m_unit->info().type == kUnitViewHeroType) {
        const size_t at = m_info->view.find(kHeroViewPrefix);
        if (at != std::string::npos) {
            // The hero's own folder just past the prefix at the start of its view.
            const size_t from = sizeof(kHeroViewPrefix) - 1;
            const size_t slash =
                from <= m_info->view.size() ? m_info->view.find('/', from) : std::string::npos;
            if (from <= m_info->view.size())
                key = m_info->view.substr(
                    from, slash == std::string::npos ? std::string::npos : slash - from);
        }
    } else {
        key = intToString(m_unit->info().id / 100);
    }
    return key;
}

// Runs at each animation change, so it finds an existing mark by its tag and does not add a second
// one. Sizes 2 and 3 have their own pictures, 4 and above share "mz_04_b", and smaller units get
// no mark.
void UnitView::setUnderWorkMark(bool on) {
    CCNode* mark = m_root->getChildByTag(kUnderWorkTag);
    if (!on) {
        if (mark) mark->removeFromParentAndCleanup(true);
        return;
    }
    const int32_t size = m_unit->info().size;
    if (mark || size < 2) return;
    char file[64];
    std::snprintf(file, sizeof file, "sprit/building/mz_%02d_b.ccbi", std::min(size, 4));
    if (UnitSprite* sprite = UnitSprite::createFromLayout(file, nullptr)) {
        sprite->setTag(kUnderWorkTag);
        m_root->addChild(sprite);
    }
}

void UnitView::onVisibilityChanged() {
    updateVisibility();
}

// Hides base and body but not the root, whose other children keep their own visibility. For a wall
// the joins decide too: joined along y shows the left piece, along x the right one.
void UnitView::updateVisibility() {
    const bool visible = m_unit->visible() && !m_hiddenUntilChanged;
    if (m_base) m_base->setVisible(visible);
    if (m_body) m_body->setVisible(visible);
    if (m_unit->info().type != kUnitViewWallType) return;
    if (m_wallLeft) m_wallLeft->setVisible(visible && m_unit->wall_join_y());
    if (m_wallRight) m_wallRight->setVisible(visible && m_unit->wall_join_x());
}

// The base is no child of the root and has to be placed separately at the same point. Ground units
// get one fixed z instead of sorting by depth, but their health bar still uses the depth.
void UnitView::updatePosition() {
    const cc_point<int32_t> position = m_unit->position();
    const CCPoint place = m_sceneView->mapToLayer(position);
    // The depth of the unit's point, for its body and its health bar alike.
    const int depth = m_sceneView->depthOfLayerY(place.y);
    if (m_base) m_base->setPosition(place);
    m_root->setPosition(place);
    setZOrderSafe(m_root, m_isGround ? kGroundZ : depth);
    updateHpBarPosition(depth);
}

// Makes one fill bar for each quarter of the hit points, of which updateHpBar shows one at a time.
// Outside the hero's own-team case the four use the same picture, so no change of colour is seen.
// A second call traps, as it would lose the first frame.
void UnitView::createHpBar() {
    if (m_hpFrame) CC_TRAP("UnitView: a second health bar");
    const int32_t type = m_unit->info().type;
    const char* frame = "layout/layoutpic/blood_frame.png";
    const char* bars[4] = {"layout/layoutpic/blood_bar_zi.png", "layout/layoutpic/blood_bar_zi.png",
                           "layout/layoutpic/blood_bar_zi.png",
                           "layout/layoutpic/blood_bar_zi.png"};
    if (type == kUnitViewHeroType) {
        frame = "layout/layoutpic/blood_frame1.png";
        // The scene's barFlag decides which team counts as the viewer's: team 2 when set,
        // otherwise team 1. Heroes of that team get a different picture per quarter.
        const int32_t viewerTeam = m_sceneView->barFlag ? 2 : 1;
        if (m_unit->team() == viewerTeam) {
            bars[0] = "layout/layoutpic/blood_bar_hong.png";
            bars[1] = "layout/layoutpic/blood_bar_jh.png";
            bars[2] = "layout/layoutpic/blood_bar_huang.png";
            bars[3] = "layout/layoutpic/blood_bar1.png";
        } else {
            std::fill(std::begin(bars), std::end(bars), "layout/layoutpic/blood_bar_zi1.png");
        }
    } else if (type == kUnitViewSoldierType) {
        std::fill(std::begin(bars), std::end(bars), "layout/layoutpic/blood_bar.png");
    }
    m_hpFrame = CCSprite::createWithSpriteFrameName(frame);
    // The view goes on without a health bar; later bar methods return or skip their work when the
    // frame is null.
    if (!m_hpFrame) {
        CCLog("UnitView: the health bar frame \"%s\" is missing", frame);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        CCSprite* sprite = CCSprite::createWithSpriteFrameName(bars[i]);
        // A missing picture leaves its slot unfilled, which is why updateHpBar tests each slot.
        if (!sprite) continue;
        CCProgressTimer* bar = CCProgressTimer::create(sprite);
        bar->setType(kCCProgressTimerTypeBar);
        // Midpoint 0 and change rate (1, 0) make the bar grow from its left edge in width alone.
        bar->setMidpoint(CCPoint(0, 0));
        bar->setBarChangeRate(CCPoint(1, 0));
        addChildAligned(m_hpFrame, bar, 0, 0, CCPoint(0, 0));
        m_hpBars[i] = bar;
    }
    m_hpFrame->setVisible(false);
    m_sceneView->mapLayer()->addChild(m_hpFrame);
    updateHpBar(true);
    updateHpBarPosition(m_sceneView->depthAt(m_unit->position()));
}

// Sets the fill and picks the bar of the present quarter. With 130 of 200 hit points the
// percentage is 65, and 65 / 25 picks bar 2; at 100 the quotient 4 is held down to bar 3. A
// maximum of 0 counts as empty. The first call, from createHpBar, stops after this and leaves the
// bar hidden.
void UnitView::updateHpBar(bool initial) {
    if (!m_hpFrame) return;
    // In 64 bits: a hero's hit points may reach INT32_MAX.
    const int64_t max = m_unit->hp_max();
    const int64_t percent =
        max > 0 ? std::clamp<int64_t>(int64_t{m_unit->hp()} * 100 / max, 0, 100) : 0;
    const int shown = std::min(3, static_cast<int>(percent / 25));
    for (int i = 0; i < 4; ++i) {
        if (!m_hpBars[i]) continue;
        m_hpBars[i]->setPercentage(static_cast<float>(percent));
        m_hpBars[i]->setVisible(i == shown);
    }
    if (initial) return;
    const cc_engine::cc_map* map = m_unit->map();
    // Outside a battle, for heroes and with battleBarFlag set, the timed showing is skipped and
    // the bar's visibility stays as it was.
    if (!map || !map->battle_active() || m_unit->info().type == kUnitViewHeroType ||
        m_sceneView->battleBarFlag)
        return;
    // A further change within the five seconds replaces the sequence, so the time starts anew.
    replaceAction(m_hpFrame, kHpShowActionTag,
                  CCSequence::create(CCShow::create(), CCDelayTime::create(kHpShowSeconds),
                                     CCHide::create()));
}

// The offset is added to both map coordinates before projecting, so the bar shifts along the map's
// diagonal. The depth comes from the caller and belongs to the unit's own point, not to the
// shifted one.
void UnitView::updateHpBarPosition(int depth) {
    if (!m_hpFrame) return;
    const int32_t offset = static_cast<int32_t>(m_info->hpBarOffset);
    const cc_point<int32_t> position = m_unit->position();
    m_hpFrame->setPosition(
        m_sceneView->mapToLayer(cc_point<int32_t>{position.x + offset, position.y + offset}));
    setZOrderSafe(m_hpFrame, depth);
}

// Starts no timer, but a timed showing already under way still hides the bar at its end.
void UnitView::showHealthBar() {
    if (m_hpFrame) m_hpFrame->setVisible(true);
}

void UnitView::onHpChanged(int32_t oldValue, int32_t newValue) {
    updateHpBar(false);
    static const std::string hitEffect = kHitEffect;
    // Healing moves the bar without playing the hit effect.
    if (newValue < oldValue)
        EffectManager::addEffect(EffectManager::forNode(m_root), hitEffect, CCPoint(0, 0), -1,
                                 kOverlayZ, m_unit->id(), nullptr);
}

// Tints the body by its mana: up to half fades to no tint, above half the tint grows, and full
// mana pulses. With 75 of 100, f is 0.25 and the default red 0.49 becomes about 0.12. When mana
// and maximum are both 0 the pulse is chosen, so the division is not reached.
void UnitView::onMpChanged(int32_t, int32_t) {
    if (!m_body) return;
    m_body->stopActionByTag(kTintActionTag);
    const float r = channel("mp_change_color_r", 125);
    const float g = channel("mp_change_color_g", 0);
    const float b = channel("mp_change_color_b", 0);
    const int32_t mana = m_unit->mp();
    const int32_t max = m_unit->mp_max();
    CCAction* action = nullptr;
    if (mana < max) {
        const float f = static_cast<float>(mana) / static_cast<float>(max) - 0.5f;
        action = mana <= max / 2 ? tint(0, 0, 0) : tint(r * f, g * f, b * f);
    } else {
        action = pulse(r, g, b);
    }
    action->setTag(kTintActionTag);
    m_body->runAction(action);
}

// The handler gets a skill type but no level, so it reads the level 1 record. The effect goes
// under key 0, the key that onStateEffect removes when kind 0 enters phase 0.
void UnitView::onHitBySkill(int32_t skillType) {
    if (const SkillInfoEntry* skill = CombatUnitData::instance()->skillInfo(skillType, 1))
        playEffect(skill->beattackEffect, 0, 0, kEffectFollow);
}

// Kind 0 plays one effect per phase, kinds 1 and 6 tint and enlarge the body until phase 1, and
// kind 17 keeps an effect until phase 1. Other kinds and phases change nothing.
void UnitView::onStateEffect(int32_t kind, int32_t phase) {
    CombatUnitData* data = CombatUnitData::instance();
    if (kind == 0) {
        const SkillInfoEntry* skill = data->skillInfo(0, 1);
        if (!skill) return;
        const std::string* effect = nullptr;
        if (phase == 0) {
            // Clears what this unit has under key 0. The three effects of this branch play under
            // key -1, so the removal is not aimed at them.
            EffectManager::removeEffectsByKey(EffectManager::forNode(m_root), m_unit->id(), 0);
            effect = &skill->stateEffect1;
        } else if (phase == 1) {
            effect = &skill->stateEffect2;
        } else if (phase == 2) {
            effect = &skill->stateEffect3;
        }
        if (effect) playEffect(*effect, -1, 0, 0);
    } else if (kind == 1 || kind == 6) {
        if (!m_body) return;
        if (phase == 0) {
            // Tint and scale have separate tags and run side by side. The tint shares its tag with
            // the mana tint of onMpChanged, so the later of the two replaces the earlier.
            replaceAction(m_body, kTintActionTag,
                          pulse(channel("skill_color_r", 125), channel("skill_color_g", 0),
                                channel("skill_color_b", 0)));
            replaceAction(m_body, kScaleActionTag, CCScaleTo::create(0.1f, 1.3f));
        } else if (phase == 1) {
            // Replacing the pulse is what ends it, as it repeats forever; the fade then takes the
            // colour back to none.
            replaceAction(m_body, kTintActionTag, tint(0, 0, 0));
            replaceAction(m_body, kScaleActionTag, CCScaleTo::create(0.1f, 1.0f));
        }
    } else if (kind == 17) {
        const SkillInfoEntry* skill = data->skillInfo(17, 1);
        if (!skill) return;
        // The effect is filed under key 17 so that phase 1 can find and remove it.
        if (phase == 0)
            playEffect(skill->stateEffect1, 17, 0, 0);
        else if (phase == 1)
            EffectManager::removeEffectsByKey(EffectManager::forNode(m_root), m_unit->id(), 17);
    }
}

// Unlike the effects played at (0, 0) with the unit's id, this one gets id -1 and the root's own
// position in the map layer.
void UnitView::onExploded() {
    if (m_info->explodeEffect.empty()) return;
    EffectManager::addEffect(EffectManager::forNode(m_root), m_info->explodeEffect,
                             m_root->getPosition(), shownDirection(), kOverlayZ, -1, nullptr);
}

// Adds the link effect at the unit's altitude, then chains it through the targets. Both steps name
// it by id -1 and m_linkKey, so the two must agree. A skill without a link effect does nothing.
void UnitView::onSkillCast(int32_t skillType, const std::vector<cc_unit*>& targets) {
    const SkillInfoEntry* skill =
        CombatUnitData::instance()->skillInfo(skillType, m_unit->info().skill_level);
    if (!skill) CC_TRAP("UnitView: a skill cast without skill record");
    if (skill->linkEffect.empty()) return;
    EffectParams params;
    params.key = m_linkKey;
    params.lifetime = skill->linkEffectTime;
    EffectManager::addEffect(EffectManager::forNode(m_root), skill->linkEffect,
                             CCPoint(0, static_cast<float>(m_unit->info().altitude)), 0, kOverlayZ,
                             -1, &params);
    // The caster goes first because linkChain starts from the first node.
    std::vector<CCNode*> nodes{m_root};
    for (cc_unit* target : targets) nodes.push_back(rootOfUnit(target));
    linkChain(-1, m_linkKey, nodes);
}

// Traps on a unit without view, so the nodes given to linkChain are not null.
CCNode* UnitView::rootOfUnit(cc_unit* unit) const {
    UnitView* view = m_sceneView->findUnitView(unit);
    if (!view) CC_TRAP("UnitView: a target without view");
    return view->root();
}

// Links the nodes into one path by going on to the nearest node not yet linked. For x positions 0,
// 50, 10 and 30 the links run 0 to 10, 10 to 30 and 30 to 50. The positions are compared directly,
// so the nodes must share a parent, as unit roots do in the map layer. Fewer than two nodes give
// no link.
void UnitView::linkChain(int32_t targetId, int32_t key, const std::vector<CCNode*>& nodes) {
    const size_t count = nodes.size();
    if (count < 2) return;
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i) order[i] = i;
    EffectManager* effects = EffectManager::forNode(nodes[0]);
    for (size_t k = 0; k + 1 < count; ++k) {
        CCNode* from = nodes[order[k]];
        // Starts with the next node in order, so there is a valid index even if no distance
        // compares as smaller.
        size_t nearest = k + 1;
        float best = FLT_MAX;
        for (size_t i = k + 1; i < count; ++i) {
            const CCPoint& a = from->getPosition();
            const CCPoint& b = nodes[order[i]]->getPosition();
            // The squared distance is enough for comparing and saves the root.
            const float distance = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
            if (distance < best) {
                best = distance;
                nearest = i;
            }
        }
        EffectManager::linkChainEffect(effects, targetId, key, from, nodes[order[nearest]]);
        // Moves the chosen node to the next place: it becomes the start of the next link and is
        // not chosen again.
        std::swap(order[k + 1], order[nearest]);
    }
}

// A negative bullet type means there is no bullet, so the effect is a short link from this unit to
// its target. Otherwise the effect plays under the target's id.
void UnitView::onAttackHit(cc_unit* target) {
    if (m_info->attackHitEffect.empty()) return;
    EffectManager* effects = EffectManager::forNode(m_root);
    if (m_unit->info().bullet_type < 0) {
        EffectParams params;
        params.key = m_linkKey;
        params.lifetime = kAttackLinkSeconds;
        EffectManager::addEffect(effects, m_info->attackHitEffect,
                                 CCPoint(0, static_cast<float>(m_unit->info().altitude)), 0,
                                 kOverlayZ, -1, &params);
        linkChain(-1, m_linkKey, {m_root, rootOfUnit(target)});
        return;
    }
    EffectManager::addEffect(effects, m_info->attackHitEffect, CCPoint(0, 0), -1, kOverlayZ,
                             target->id(), nullptr);
}

// Marks just the first target chosen: the flag is cleared at the first call, even when the team
// does not match or the target has no view. The target's own view plays the mark.
void UnitView::onTargetChosen(cc_unit* target) {
    if (m_unit->team() == kAttackerTeam && m_targetMarkPending) {
        if (UnitView* view = m_sceneView->findUnitView(target))
            view->playEffect("eff/eff_targert.ccbi", -1, 0, 0);
    }
    m_targetMarkPending = false;
}

// Empty names are ignored, so callers can pass a record's field untested. The direction is the one
// the body shows at the time of the call.
void UnitView::playEffect(const std::string& name, int32_t key, float delay, uint32_t flags) {
    if (name.empty()) return;
    EffectParams params;
    params.key = key;
    params.flags = flags;
    params.delay = delay;
    EffectManager::addEffect(EffectManager::forNode(m_root), name, CCPoint(0, 0), shownDirection(),
                             0, m_unit->id(), &params);
}

// Passing an empty function removes the provider without telling the scene; fillRatio then answers
// 0.
void UnitView::setFillProvider(std::function<float()> provider) {
    m_fillProvider = std::move(provider);
    if (m_fillProvider) m_sceneView->onFillProviderSet(this);
}

float UnitView::fillRatio() const {
    return m_fillProvider ? m_fillProvider() : 0.0f;
}

// Skips the body when the ratio has not changed; force sets it again regardless, for instance when
// the picture must be brought up to date.
void UnitView::updateFill(bool force) {
    const float value = fillRatio();
    if (!force && value == m_lastFill) return;
    m_lastFill = value;
    if (m_body) m_body->setStorageFill(value);
}

// Bases come in two kinds: those for a hero or with the soldier prefix are rebuilt with their
// elite effect, the others are swapped for the variant with the suffix. keepBase spares the
// rebuild only and has no bearing on the suffix.
void UnitView::refreshAppearance(const tagHero* hero, const std::string& baseSuffix,
                                 bool keepBase) {
    if (!hero && !hasPrefix(m_info->baseView.c_str(), kSoldierBasePrefix, 1)) {
        setBaseSuffix(baseSuffix);
        return;
    }
    if (!keepBase) rebuildBase(hero);
}

void UnitView::rebuildBase(const tagHero* hero) {
    if (m_base) m_base->removeFromParentAndCleanup(true);
    m_base = readSprite(m_info->baseView, nullptr, m_sceneView);

    bool elite = false;
    int32_t quality = 0;
    if (hero) {
        elite = hero->elite != 0;
        quality = hero->quality;
    } else {
        const CombatUnitData* data = CombatUnitData::instance();
        // Taken in 64 bits so that the subtraction cannot overflow; an id below the first
        // generated one gives a negative index and fails the range test, leaving the unit not
        // elite.
        const int64_t index = int64_t{m_unit->info().id} - CombatUnitData::firstGeneratedUnitId;
        if (index >= 0 && index < static_cast<int64_t>(data->generatedHeroes().size())) {
            const GeneratedHeroUnit& generated = data->generatedHeroes()[index];
            elite = generated.elite;
            quality = generated.quality;
        }
    }
    bool eliteOnBase = false;
    if (elite) {
        char file[64];
        std::snprintf(file, sizeof file, "eff/eff_elitehero_%d.ccbi", quality);
        auto* reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
        reader->autorelease();
        if (CCNode* effect = reader->readNodeGraphFromFile(file)) {
            // On a base the effect lies behind it, and batching is turned off because the effect's
            // nodes need not share the base's texture. Without a base it goes under the root at z
            // -2, behind the markers at -1.
            if (m_base) {
                m_base->addChild(effect, -1);
                m_base->setBatchable(false);
                eliteOnBase = true;
            } else {
                m_root->addChild(effect, -2);
            }
        }
    }
    // The elite case must be tested first: its base is no longer batchable and would otherwise get
    // 10 instead of 12.
    if (m_base)
        m_sceneView->addMapNode(m_base, m_base->isBatchable(),
                                eliteOnBase             ? 12
                                : m_base->isBatchable() ? 11
                                                        : 10);
}

// Swaps the base for its variant: "a/b.ccbi" with "_x" reads "a/b_x.ccbi". The old base's position
// is carried over, since the unit may not move again soon to set it.
void UnitView::setBaseSuffix(const std::string& suffix) {
    CCPoint position(0, 0);
    if (m_base) {
        position = m_base->getPosition();
        m_base->removeFromParentAndCleanup(true);
        // Needed because the return for an empty name would otherwise leave a pointer to the
        // removed node.
        m_base = nullptr;
    }
    const std::string& baseView = m_info->baseView;
    if (baseView.empty()) return;
    std::string name = baseView;
    const size_t dot = baseView.rfind('.');
    if (!suffix.empty() && dot != std::string::npos)
        name = baseView.substr(0, dot) + suffix + ".ccbi";
    m_base = readSprite(name, nullptr, m_sceneView);
    if (!m_base) return;
    m_base->setPosition(position);
    m_sceneView->addMapNode(m_base, m_base->isBatchable(), 10);
}

// The behaviours run as actions on the body and hold this view, so they end when the destructor
// removes the root with cleanup. The barrel and idle ones start only if the layout has a barrel or
// a "lei" sequence.
void UnitView::attachBehaviours() {
    if (!m_body) return;
    m_body->runAction(WorkUnitBehavior::create(this));
    if (m_body->barrel()) m_body->runAction(BarrelIdleBehavior::create(this));
    std::string fidget;
    bool mirrored = false;
    int shown = -1;
    // Any "lei" column answers for column 0: the search reaches all five.
    if (m_body->findSequence(kUnitStateIdle, 0, fidget, mirrored, shown))
        m_body->runAction(IdleBehavior::create(this));
}

// Null when the scene has no village layer, so callers must test it.
GameView* UnitView::villageView() const {
    VillageLayer* village = m_sceneView->villageLayer();
    return village ? village->villageView() : nullptr;
}

// Looked up by unit id at each call; the view keeps no pointer to the record.
const s_building_info* UnitView::buildingRecord() const {
    return buildingRecordOfUnitIn(m_sceneView, m_unit->id());
}
