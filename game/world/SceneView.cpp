/*
 * Shows a simulated world on a scrolling map: it builds the ground, border, water, mask and
 * weather, converts between simulation and layer coordinates, and keeps views of units and bullets
 * in step with the world's signals. The constructor builds the map without a world; attachGame
 * connects the signals and puts the scroll view under a parent; detach must remove the remaining
 * views before deletion. Units, bullets and effects are placed in the map layer through the same
 * coordinate conversion, with depths taken from their height on the screen or from fixed
 * constants.
 */
#include "game/world/SceneView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <boost/bind/bind.hpp>

#include "engine/CCDirector.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCPointExtension.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCSprite.h"
#include "engine/nodes/CCSpriteBatchNode.h"
#include "engine/nodes/WaterNode.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTexture2D.h"
#include "game/data/ClientConfig.h"
#include "game/data/CombatUnitData.h"
#include "game/data/SoundManager.h"
#include "game/sim/cc_bullet.h"
#include "game/sim/cc_bullet_signals.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_map_signals.h"
#include "game/sim/cc_unit.h"
#include "game/sim/cc_unit_info.h"
#include "game/sim/cc_unit_signals.h"
#include "game/ui/addChildAligned.h"
#include "game/world/EffectManager.h"
#include "game/world/LootRecordSource.h"
#include "game/world/MapDesc.h"
#include "game/world/MyScrollView.h"
#include "game/world/RegionDisplayNode.h"
#include "game/world/ShotRangeDisplayNode.h"
#include "game/world/UnitSprite.h"
#include "game/world/UnitSpriteEntryLoader.h"
#include "game/world/UnitView.h"
#include "game/world/VillageLayer.h"
#include "game/world/endsWith.h"
#include "game/world/intToString.h"
#include "game/world/mirrorEffectNode.h"
#include "game/world/setParticlePositionTypeRecursive.h"
#include "game/world/shakeSceneView.h"

using cc_engine::cc_point;

namespace {

constexpr float kDefaultTileWidth = 128.0f;
constexpr float kDefaultTileHeight = 96.0f;
constexpr int32_t kDefaultTileCount = 40;
// Simulation units along one side of a tile (a building cell).
constexpr float kUnitsPerTile = 50.0f;
// The simulation point at the ground diamond's bottom corner.
constexpr int kMapCornerUnits = 100;
// Depths over every map node: the placement buttons.
constexpr int kButtonZ = 100002;
constexpr int kShotRangeZ = 11;
constexpr float kZoomStep = 0.8f;
constexpr unsigned int kBatchCapacity = 29;
constexpr int kWallType = 3;
constexpr int kSceneViewSoldierType = 4;
constexpr int kSceneViewHeroType = 5;
constexpr int kDecorationType = 6;
// Depths of what dies and flies: ruins under the units, the explosion's smoke above the ground
// units, bullets marked on top and hit effects over every unit.
constexpr int kRuinZ = 9;
constexpr int kExplosionZ = 10;
constexpr int kBulletOnTopZ = 10006;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr const char* kSoldierGrave = "sprit/building/mb_01_b.ccbi";
constexpr const char* kHeroGrave = "sprit/building/mb_02_b.ccbi";
constexpr const char* kDecorationRuin = "sprit/building/rsfx_01_b.ccbi";

constexpr const char* kArrowFrames[4] = {"sprit/arrow/left.png", "sprit/arrow/right.png",
                                         "sprit/arrow/top.png", "sprit/arrow/bottom.png"};
constexpr const char* kConfirmFrame = "layout/layoutpic/btn_confirem_n.png";
constexpr const char* kConfirmDisabledFrame = "layout/layoutpic/btn_confirem_dis.png";
constexpr const char* kCancelFrame = "layout/layoutpic/btn_cancel_n.png";

// A configured size that must be positive; anything else is logged and the default used.
float positiveFloat(const char* key, float fallback) {
    const float value = clientConfig().getFloat(key, nullptr, fallback);
    // NaN fails the first test and infinity the second, so callers can divide by whatever is
    // returned.
    if (value > 0 && std::isfinite(value)) return value;
    CCLog("SceneView: %s %g is not positive; %g instead", key, value, fallback);
    return fallback;
}

int32_t positiveInt(const char* key, int32_t fallback) {
    const int32_t value = clientConfig().getInt(key, nullptr, fallback);
    if (value > 0) return value;
    CCLog("SceneView: %s %d is not positive; %d instead", key, value, fallback);
    return fallback;
}

// Truncation toward zero into the int32 range (a point far off the map stays representable).
int32_t truncateToInt(float value) {
    constexpr float kTwoToThe31 = 2147483648.0f;
    // The bound 2147483648 is exact as a float, while INT32_MAX is not, so both tests use it.
    // Being negated, the first test also catches NaN and sends it to INT32_MIN instead of into an
    // undefined cast.
    if (!(value >= -kTwoToThe31)) return INT32_MIN;
    if (!(value < kTwoToThe31)) return INT32_MAX;
    return static_cast<int32_t>(value);
}

// The rotation that turns a picture drawn along (-1, 0) along the heading: the signed angle
// from (-1, 0) to it, in degrees clockwise as node rotations go.
float headingOf(const CCPoint& heading) {
    // Left, (-1, 0), gives 0. Up, (0, 1), gives atan2(-1, 0), which is -90 degrees, negated to 90:
    // a quarter turn clockwise from left.
    return -std::atan2(-heading.y, -heading.x) * kRadiansToDegrees;
}

CCSprite* spriteNamed(const std::string& name) {
    // An empty name means that no picture is wanted, so it skips the frame lookup; callers treat
    // it like a picture that could not be made.
    return name.empty() ? nullptr : CCSprite::createWithSpriteFrameName(name.c_str());
}

// The button the placement aids show: the frame's nine-slice in every state, as large as the
// frame in points.
CCControlButton* placementButton(const char* frameName, CCObject* target,
                                 SEL_CCControlHandler handler) {
    CCSpriteFrame* frame =
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    if (!frame) return nullptr;
    CCControlButton* button = CCControlButton::create(CCScale9Sprite::createWithSpriteFrame(frame));
    if (!button) return nullptr;
    // Each state gets a sprite of its own, because a node can have only one parent.
    for (CCControlState state :
         {CCControlStateNormal, CCControlStateHighlighted, CCControlStateDisabled})
        button->setBackgroundSpriteForState(CCScale9Sprite::createWithSpriteFrame(frame), state);
    // The frame's size is in pixels and the button's in points: at a content scale of 2, a frame
    // of 120 by 80 pixels makes a button of 60 by 40.
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    const CCSize& size = frame->getOriginalSizeInPixels();
    button->setPreferredSize(CCSize(size.width / scale, size.height / scale));
    button->addTarget(target, handler, CCControlEventTouchUpInside);
    return button;
}

}  // namespace

// The target of the two placement buttons: it fires its scene view's signals.
class SceneViewUIEventNode : public CCNode {
public:
    explicit SceneViewUIEventNode(ISceneView* view) : m_view(view) {}
    void onConfirm(CCObject*, CCControlEvent) { m_view->confirmPressed(); }
    void onCancel(CCObject*, CCControlEvent) { m_view->cancelPressed(); }

private:
    // Not owned. This node hangs in the map layer of the very view it points to.
    ISceneView* m_view;
};

// The order of the steps matters: the origin needs the ground width that loadMap sets, the arrows
// need the map layer and ground height, and the scroll view takes its size and minimum zoom from
// the border that loadMap made.
SceneView::SceneView(const std::string& mapName) {
    loadMap(mapName);
    readTileSize();
    createPlacementAids();

    m_scrollView = MyScrollView::create();
    if (!m_scrollView) CC_TRAP("the map scroll view cannot be made");
    // create returns an autoreleased view; this reference keeps it alive while attachGame moves it
    // from one parent to another.
    m_scrollView->retain();
    // Without a border of some size the configured minimum zoom stays.
    if (const float fit = fitScale(m_borderNode); fit > 0) m_scrollView->setMinScale(fit);
    // The scrollable area is the border's scaled size, in which createBorder has centred the
    // ground. Without a border it is empty.
    m_scrollView->setContentSize(
        m_borderNode ? CCSize(m_borderNode->getContentSize().width * m_borderNode->getScaleX(),
                              m_borderNode->getContentSize().height * m_borderNode->getScaleY())
                     : CCSize(0, 0));
    m_scrollView->getContainer()->addChild(m_mapLayer);
}

SceneView::~SceneView() {
    // Each unit view was built with a pointer to this scene view and lives until onUnitRemoved
    // deletes it, which detach does for those that are left.
    if (!m_unitViews.empty() || !m_bulletViews.empty())
        CC_TRAP("a scene view is deleted while it still shows units: detach it first");
    if (m_weatherNode) m_weatherNode->release();
    if (m_spriteLoaders) m_spriteLoaders->release();
    m_scrollView->release();
    m_mapLayer->release();
}

void SceneView::readTileSize() {
    m_tileWidth = positiveFloat("ground_tile_width", kDefaultTileWidth);
    m_tileHeight = positiveFloat("ground_tile_height", kDefaultTileHeight);
    // Half the diagonal of a tile's bounding box is the length of one tile edge in points, and 50
    // units lie along that edge. For 128 by 96 the diagonal is 160, half of it 80, and 80 / 50
    // gives 1.6 points a unit.
    m_unitScale =
        std::sqrt(m_tileWidth * m_tileWidth + m_tileHeight * m_tileHeight) * 0.5f / kUnitsPerTile;
    // The layer point of simulation point (100, 100), the bottom corner of the diamond: the middle
    // of the ground's lower edge.
    m_origin = CCPoint(m_groundWidth * 0.5f, 0);
}

// Can run again on a live view: the ground, border and weather are taken down and rebuilt, while
// the map layer stays and with it the nodes of units already shown.
void SceneView::loadMap(const std::string& mapName) {
    m_mapName = mapName;
    const int32_t tiles = positiveInt("ground_tile_num", kDefaultTileCount);
    // With the defaults, 40 tiles of 128 by 96 make a ground of 5120 by 3840 points.
    m_groundWidth = tiles * positiveFloat("ground_tile_width", kDefaultTileWidth);
    m_groundHeight = tiles * positiveFloat("ground_tile_height", kDefaultTileHeight);

    MapDesc desc;
    readMapDesc(desc, mapName);
    m_ground = desc.ground;
    m_deco = desc.deco;
    m_fxFormat = desc.fx_format;
    m_water = desc.water;
    m_mask = desc.mask;
    m_baseExt = desc.base_ext;
    m_weather = desc.weather;
    m_blankWidth = desc.blank_width;

    // Made once and retained by this view, so it outlives its removal from the scroll view in
    // detach.
    if (!m_mapLayer) {
        m_mapLayer = CCNode::create();
        m_mapLayer->retain();
        m_mapLayer->setAnchorPoint(CCPoint(0, 0));
        m_mapLayer->setContentSize(CCSize(m_groundWidth, m_groundHeight));
    }
    if (m_groundNode) m_groundNode->removeFromParentAndCleanup(true);
    m_groundNode = nullptr;
    if (!m_ground.empty()) createGround();

    if (m_borderNode) m_borderNode->removeFromParentAndCleanup(true);
    m_borderNode = nullptr;
    // The water is a child of the border and left with it, so just the pointer is reset.
    // createBorder makes a new one when the map has water.
    m_waterNode = nullptr;
    createBorder();

    if (m_maskNode && m_mask.empty()) {
        m_maskNode->removeFromParentAndCleanup(true);
        m_maskNode = nullptr;
    } else if (!m_maskNode && !m_mask.empty()) {
        createMask();
    }

    // Units already on the map take over the new map's base suffix. During construction there are
    // none, and the loop does nothing.
    for (auto& [unit, view] : m_unitViews) view->refreshAppearance(nullptr, m_baseExt, true);
    createWeather();
}

void SceneView::createGround() {
    m_groundNode = spriteNamed(m_ground);
    if (!m_groundNode) return;
    // The texture rectangle set below may be larger than the picture. GL_REPEAT fills the excess
    // with copies, where clamping would smear the edge pixels across the ground.
    if (CCTexture2D* texture = m_groundNode->getTexture())
        texture->setTexParameters(ccTexParams{GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT});
    m_groundNode->setAnchorPoint(CCPoint(0, 0));
    // One sprite repeats the picture across a square as wide as the ground, squashed into the
    // diamond's bounding box.
    m_groundNode->setTextureRect(CCRect(0, 0, m_groundWidth, m_groundWidth));
    // With the default sizes this is 3840 / 5120 = 0.75.
    m_groundNode->setScaleY(m_groundHeight / m_groundWidth);
    // Writes the ground's pixels without blending, so any alpha in the picture has no effect on
    // what shows.
    m_groundNode->setBlendFunc(ccBlendFunc{GL_ONE, GL_ZERO});
    m_mapLayer->addChild(m_groundNode, 0);
}

void SceneView::createBorder() {
    m_borderNode = spriteNamed(m_deco);
    if (!m_borderNode) return;
    // Makes m_blankWidth units of the border picture span the ground: by default 5120 / 850, about
    // 6.02. readMapDesc keeps the divisor positive.
    m_borderNode->setScale(m_groundWidth / static_cast<float>(m_blankWidth));
    m_borderNode->setPosition(CCPoint(m_groundWidth * 0.5f, m_groundHeight * 0.5f));
    m_mapLayer->addChild(m_borderNode, 1);
    const CCSize& size = m_borderNode->getContentSize();
    const float scale = m_borderNode->getScale();
    // Moves the layer until the lower left corner of the scaled border lies at the container's
    // origin. A border 6000 wide around a ground of 5120 reaches 440 beyond it on each side, so
    // the layer moves right by 440.
    m_mapLayer->setPosition(CCPoint((size.width * scale - m_groundWidth) * 0.5f,
                                    (size.height * scale - m_groundHeight) * 0.5f));
    if (!m_water.empty()) createWater();
}

void SceneView::createWater() {
    const Config& config = clientConfig();
    m_waterNode = WaterNode::create(m_water.c_str(), config.getString("noise_texture", nullptr, ""),
                                    config.getFloat("noise_factor", nullptr, 0.1f),
                                    config.getFloat("wave_length_factor", nullptr, 0.1f),
                                    config.getFloat("wave_speed", nullptr, 0.1f));
    if (!m_waterNode) return;
    // The size is the border's own, before scaling: as its child, the water inherits the border's
    // scale and would otherwise be scaled twice.
    const CCSize& size = m_borderNode->getContentSize();
    m_waterNode->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_waterNode->setContentSize(size);
    m_waterNode->setPosition(CCPoint(size.width * 0.5f, size.height * 0.5f));
    m_borderNode->addChild(m_waterNode);
}

void SceneView::createMask() {
    m_maskNode = spriteNamed(m_mask);
    if (!m_maskNode) return;
    const float width = m_maskNode->getContentSize().width;
    // Only the width is fitted; the height follows the picture's proportions. A mask without width
    // keeps its scale, which avoids a division by zero.
    if (width > 0) m_maskNode->setScale(m_groundWidth / width);
    m_maskNode->setPosition(CCPoint(m_groundWidth * 0.5f, m_groundHeight * 0.5f));
    m_mapLayer->addChild(m_maskNode, 2);
}

void SceneView::createWeather() {
    if (m_weatherNode) {
        // The reference taken below when the node was made keeps it alive through its removal from
        // the parent, so the release after it is the last use.
        m_weatherNode->removeFromParentAndCleanup(true);
        m_weatherNode->release();
        m_weatherNode = nullptr;
    }
    if (m_weather.empty()) return;
    auto* reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
    reader->autorelease();
    m_weatherNode = reader->readNodeGraphFromFile(m_weather.c_str());
    if (!m_weatherNode) return;
    m_weatherNode->retain();
    // Before attachGame there is no parent to show the weather on; attachGame then adds the node
    // itself.
    if (m_parent) m_parent->addChild(m_weatherNode, -1);
}

void SceneView::createPlacementAids() {
    const int arrowZ = static_cast<int>(m_groundHeight);
    for (size_t i = 0; i < m_arrows.size(); ++i) {
        m_arrows[i] = CCSprite::createWithSpriteFrameName(kArrowFrames[i]);
        // A missing picture leaves null in the array, so whoever uses an arrow has to check it
        // first.
        if (!m_arrows[i]) continue;
        m_mapLayer->addChild(m_arrows[i], arrowZ);
        m_arrows[i]->setVisible(false);
    }
    auto* events = new SceneViewUIEventNode(this);
    events->autorelease();
    // Being a child keeps the event node alive beyond its autorelease, for as long as the map
    // layer that also holds the buttons calling it.
    m_mapLayer->addChild(events);
    m_confirmButton =
        placementButton(kConfirmFrame, events, cccontrol_selector(SceneViewUIEventNode::onConfirm));
    if (m_confirmButton) {
        if (CCScale9Sprite* disabled =
                CCScale9Sprite::createWithSpriteFrameName(kConfirmDisabledFrame))
            m_confirmButton->setBackgroundSpriteForState(disabled, CCControlStateDisabled);
    }
    m_cancelButton =
        placementButton(kCancelFrame, events, cccontrol_selector(SceneViewUIEventNode::onCancel));
    for (CCControlButton* button : {m_confirmButton, m_cancelButton}) {
        // Either button may be null when its frame is missing, and the other one still works.
        if (!button) continue;
        button->setVisible(false);
        m_mapLayer->addChild(button, kButtonZ);
    }
}

float SceneView::fitScale(CCSprite* border) {
    if (!border) return 0;
    const CCSize& size = border->getContentSize();
    const float width = size.width * border->getScaleX();
    const float height = size.height * border->getScaleY();
    if (!(width > 0) || !(height > 0)) return 0;
    const CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    // The larger ratio makes the border cover the screen in both directions. A visible area of
    // 1000 by 600 over a border of 4000 by 3000 gives 0.25 and 0.2; at 0.2 the border would be
    // just 800 wide and leave a gap.
    return std::max(visible.width / width, visible.height / height);
}

// Views arise from the added signals that come after this call; nothing here looks up units or
// bullets already in the world.
void SceneView::attachGame(cc_engine::cc_game* world, CCNode* parent, int mode) {
    m_world = world;
    cc_engine::cc_map_signals& signals = world->map().signals();
    using boost::placeholders::_1;
    using boost::placeholders::_2;
    // Bound through boost::bind, the trackable base cuts the connections when the view goes.
    // Detaching cuts them too: a world cleared after its view went hears no removal.
    m_worldConnections.clear();
    m_worldConnections.emplace_back(
        signals.unit_added.connect(boost::bind(&SceneView::onUnitAdded, this, _1, _2)));
    m_worldConnections.emplace_back(
        signals.unit_removed.connect(boost::bind(&SceneView::onUnitRemoved, this, _1, _2)));
    m_worldConnections.emplace_back(
        signals.bullet_added.connect(boost::bind(&SceneView::onBulletFired, this, _1, _2)));
    m_worldConnections.emplace_back(
        signals.bullet_removed.connect(boost::bind(&SceneView::onBulletRemoved, this, _1, _2)));

    m_parent = parent;
    // Null under a parent of another kind, so the village layer is optional to this view.
    m_villageLayer = dynamic_cast<VillageLayer*>(parent);
    // A view detached before takes its map back and moves to the new parent.
    if (!m_mapLayer->getParent()) m_scrollView->getContainer()->addChild(m_mapLayer);
    // The false keeps the scroll view's actions and scheduled selectors through the move; cleanup
    // would stop them.
    if (m_scrollView->getParent()) m_scrollView->removeFromParentAndCleanup(false);
    parent->addChild(m_scrollView, -1);
    CCDirector* director = CCDirector::sharedDirector();
    const CCSize visible = director->getVisibleSize();
    const CCSize& content = m_scrollView->getContentSize();
    const float zoom = m_scrollView->getZoomScale();
    // Centres the map without animation. Content 8000 wide at zoom 0.5 covers 4000 points, so on a
    // screen 1000 wide the offset is -(4000 - 1000) / 2 = -1500.
    m_scrollView->setContentOffset(CCPoint(-(content.width * zoom - visible.width) * 0.5f,
                                           -(content.height * zoom - visible.height) * 0.5f),
                                   false);

    m_regionNode = RegionDisplayNode::create();
    // Depth 0 puts the region under the border at 1 and the mask at 2.
    m_mapLayer->addChild(m_regionNode, 0);
    m_regionNode->setSceneView(this);
    m_shotRangeNode = ShotRangeDisplayNode::create();
    m_mapLayer->addChild(m_shotRangeNode, kShotRangeZ);
    m_shotRangeNode->setSceneView(this);
    m_shotRangeNode->setVisible(false);
    const bool village = mode == 0;
    m_regionNode->setFillColor(village ? ccColor4F{0.75f, 0.81f, 0.55f, 0.3f}
                                       : ccColor4F{0.73f, 0.67f, 0.29f, 0.3f});
    // A battle's outline is drawn solid: it is what a refused deployment flashes, and at the
    // fill's faint alpha it was lost in the map's ground.
    m_regionNode->setLineColor(village ? ccColor4F{1.0f, 1.0f, 1.0f, 0.3f}
                                       : ccColor4F{0.84f, 0.18f, 0.01f, 1.0f});
    m_regionNode->stopAllActions();
    // In mode 0 the region starts unseen, because its draw returns at once for opacity 0, and a
    // flash brings it up for a moment. In other modes it shows from the start.
    m_regionNode->setOpacity(village ? 0 : 255);

    m_screenMask = CCSprite::create(
        clientConfig().getString("mask_sprite_filename", nullptr, "map/yinying_all.png"));
    if (m_screenMask) {
        m_screenMask->setAnchorPoint(CCPoint(0, 0));
        m_screenMask->setPosition(director->getVisibleOrigin());
        const CCSize& size = m_screenMask->getContentSize();
        // Width and height are stretched separately, so the picture covers the visible area
        // whatever its proportions. A picture without size is left unscaled.
        if (size.width > 0 && size.height > 0) {
            m_screenMask->setScaleX(visible.width / size.width);
            m_screenMask->setScaleY(visible.height / size.height);
        }
        m_screenMask->setBlendFunc(ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
        parent->addChild(m_screenMask);
    }
    if (m_weatherNode && !m_weatherNode->getParent()) parent->addChild(m_weatherNode, -1);
}

void SceneView::detach() {
    // Cut first, so that a later removal by the world cannot ask for a view that is already
    // deleted, which onUnitRemoved answers with a trap.
    m_worldConnections.clear();
    // The keys are copied because onUnitRemoved erases from m_unitViews, which would break a loop
    // running over it. The bullets below are copied for the same reason.
    std::vector<cc_engine::cc_unit*> units;
    for (const auto& [unit, view] : m_unitViews) units.push_back(unit);
    for (cc_engine::cc_unit* unit : units) onUnitRemoved(0, unit);
    std::vector<cc_engine::cc_bullet*> bullets;
    for (const auto& [bullet, view] : m_bulletViews) bullets.push_back(bullet);
    for (cc_engine::cc_bullet* bullet : bullets) onBulletRemoved(0, bullet);
    // Takes the map out of the scroll view and stops its actions. This view's own reference keeps
    // the layer, and a later attachGame puts it back.
    if (m_mapLayer->getParent()) m_mapLayer->removeFromParentAndCleanup(true);
}

void SceneView::update() {
    const bool battle = m_world && m_world->map().battle_active();
    // m_frameViews holds just the views with work on every frame, heroes and those reported by
    // onFillProviderSet, so the loop does not pass over the other units.
    for (const auto& [unit, view] : m_frameViews) {
        view->updateFill(false);
        // Asked for anew on each frame of an active battle, so a hero's bar has no chance to stay
        // hidden.
        if (battle && unit->info().type == kSceneViewHeroType) view->showHealthBar();
    }
    if (!selectionDirty) return;
    // Cleared before the layout, so a change that sets the flag during it is kept for the next
    // frame.
    selectionDirty = false;
    if (m_selectedView) layoutPlacementAids(m_selectedView->unit(), false);
}

CCPoint SceneView::mapToLayer(const cc_point<int>& point) {
    // The axes are (w, h) and (-w, h) over two tiles' units: sums and differences of whole
    // units times the tile size stay exact, so the corners land on whole points.
    const float dx = static_cast<float>(point.x - kMapCornerUnits);
    const float dy = static_cast<float>(point.y - kMapCornerUnits);
    // With tiles of 128 by 96 and an origin x of 2560, the point (150, 100) has dx 50 and dy 0 and
    // lands at (2560 + 64, 48). The point (100, 150) lands at (2560 - 64, 48): the map's x runs up
    // to the right and its y up to the left.
    return CCPoint((dx - dy) * m_tileWidth / (2 * kUnitsPerTile) + m_origin.x,
                   (dx + dy) * m_tileHeight / (2 * kUnitsPerTile) + m_origin.y);
}

CCPoint SceneView::layerPointAt(const cc_point<int>& point, int height) {
    const CCPoint place = mapToLayer(point);
    // Altitude lifts the point straight up the screen by half its length in points: 100 units at a
    // scale of 1.6 add 80.
    return CCPoint(place.x, place.y + height * m_unitScale * 0.5f);
}

int SceneView::depthAt(const cc_point<int>& point) {
    return depthOfLayerY(mapToLayer(point).y);
}

int SceneView::depthOfLayerY(float y) const {
    // Lower on the screen is nearer to the viewer and so drawn later. On a ground 3840 high, y 0
    // gives depth 4840 and y 3840 gives 1000. The added 1000 keeps what stands on the ground above
    // the fixed low depths, such as the ruins' 9.
    return truncateToInt(m_groundHeight + 1000 - y);
}

CCPoint SceneView::mapToWorld(const cc_point<int>& point) {
    return m_mapLayer->convertToWorldSpace(mapToLayer(point));
}

cc_point<int> SceneView::worldToMap(const CCPoint& point) {
    const CCPoint local = m_mapLayer->convertToNodeSpace(point);
    // The inverse of mapToLayer: u and v are the difference and the sum of the two units.
    const float difference = (local.x - m_origin.x) * (2 * kUnitsPerTile) / m_tileWidth;
    const float sum = (local.y - m_origin.y) * (2 * kUnitsPerTile) / m_tileHeight;
    // For tiles of 128 by 96 and an origin x of 2560, the layer point (2624, 48) gives a
    // difference of 50 and a sum of 50, hence a = 50 and b = 0, and the map point (150, 100).
    const float a = (sum + difference) * 0.5f;
    const float b = (sum - difference) * 0.5f;
    // The corner is added before truncating, so points just outside the diamond round down as
    // well: a = -0.5 gives 99.5 and so 99, where truncating first would give 100.
    return cc_point<int>{truncateToInt(a + kMapCornerUnits), truncateToInt(b + kMapCornerUnits)};
}

float SceneView::getZoom() {
    return m_scrollView->getZoomScale();
}

void SceneView::setZoom(float zoom) {
    m_scrollView->zoomWithRecovery(zoom);
}

void SceneView::zoomOut() {
    // The steps multiply, so zoomIn undoes zoomOut: 0.6 becomes 0.48, and 0.48 / 0.8 is 0.6 again,
    // as long as the scroll view's limits do not step in.
    setZoom(getZoom() * kZoomStep);
}

void SceneView::zoomIn() {
    setZoom(getZoom() / kZoomStep);
}

void SceneView::scrollBy(float dx, float dy) {
    const CCPoint offset = m_scrollView->getContentOffset();
    // The offset is set at once, without animation, so repeated small steps add up exactly where a
    // running animation would lag behind.
    m_scrollView->setContentOffset(CCPoint(offset.x + dx, offset.y + dy), false);
}

void SceneView::setScrollEnabled(bool enabled) {
    m_scrollView->setTouchEnabled(enabled);
}

// Sprites with the same texture are gathered under one batch node, which draws them in a single
// call. A node that is no sprite, or whose batch cannot be made, goes straight into the map layer
// at its own depth.
void SceneView::addMapNode(CCNode* node, bool batched, int z) {
    if (!node) return;
    auto* sprite = batched ? dynamic_cast<CCSprite*>(node) : nullptr;
    if (!sprite) {
        m_mapLayer->addChild(node, z);
        return;
    }
    CCTexture2D* texture = sprite->getTexture();
    auto found =
        std::find_if(m_batchNodes.begin(), m_batchNodes.end(),
                     [&](CCSpriteBatchNode* batch) { return batch->getTexture() == texture; });
    CCSpriteBatchNode* batch = found != m_batchNodes.end() ? *found : nullptr;
    if (!batch) {
        batch = CCSpriteBatchNode::createWithTexture(texture, kBatchCapacity);
        if (!batch) {
            m_mapLayer->addChild(node, z);
            return;
        }
        m_mapLayer->addChild(batch, z);
        // The map layer owns the batch; this list holds bare pointers for finding it again by
        // texture.
        m_batchNodes.push_back(batch);
    }
    // The z given counts only for the sprite that creates the batch. Later ones with the same
    // texture are drawn at that batch's depth, so callers should batch only what may share a
    // depth.
    batch->addChild(sprite);
}

CCNodeLoaderLibrary* SceneView::spriteLoaders() {
    // Made on first use and shared by later callers; the reference is given back in the
    // destructor.
    if (!m_spriteLoaders) {
        m_spriteLoaders = UnitSprite::newLoaderLibrary();
        m_spriteLoaders->retain();
    }
    return m_spriteLoaders;
}

UnitView* SceneView::findUnitView(cc_engine::cc_unit* unit) const {
    auto found = m_unitViews.find(unit);
    return found != m_unitViews.end() ? found->second : nullptr;
}

void SceneView::onUnitAdded(int32_t, cc_engine::cc_unit* unit) {
    if (m_unitViews.count(unit)) CC_TRAP("SceneView: a unit added twice");
    // Owned through m_unitViews until onUnitRemoved deletes it. The pointer in m_frameViews is a
    // second one that does not own.
    auto* view = new UnitView(unit, this);
    m_unitViews[unit] = view;
    if (unit->info().type == kSceneViewHeroType) m_frameViews[unit] = view;
    if (!mammonEffects) return;
    const UnitInfoEntry* info = CombatUnitData::instance()->unitInfo(unit->info().id);
    // The effect hangs on the body, so a view without one gets none even when its record names an
    // effect.
    if (info && !info->mammonEffect.empty() && view->body())
        EffectManager::addEffect(EffectManager::forNode(view->body()), info->mammonEffect,
                                 CCPoint(0, 0), -1, 0, unit->id(), nullptr);
}

void SceneView::onFillProviderSet(UnitView* view) {
    const auto found = m_unitViews.find(view->unit());
    // Only the view registered for its unit gets per-frame work. One not yet entered in
    // m_unitViews is passed over, so m_frameViews never holds a view that onUnitRemoved would not
    // find.
    if (found != m_unitViews.end() && found->second == view) m_frameViews[view->unit()] = view;
}

void SceneView::onUnitChanged(cc_engine::cc_unit* unit, int32_t) {
    if (!m_selectedView || m_selectedView->unit() != unit) return;
    // Alone, the aids follow at once over every unit; a group's wait for the next update,
    // which orders them by depth.
    if (m_group.empty())
        layoutPlacementAids(unit, true);
    else
        selectionDirty = true;
}

void SceneView::onUnitRemoved(int32_t, cc_engine::cc_unit* unit) {
    auto found = m_unitViews.find(unit);
    if (found == m_unitViews.end()) CC_TRAP("SceneView: a unit removed without view");
    UnitView* view = found->second;
    // The selection and the group hold bare pointers to the view, so both must let go of it before
    // it is deleted.
    if (m_selectedView == view) m_selectedView = nullptr;
    m_group.erase(std::remove(m_group.begin(), m_group.end(), view), m_group.end());
    // Played while the view still exists, because the effects take their place and depth from its
    // root. A unit removed with 1 hp or more leaves without them.
    if (m_deathEffects && unit->hp() < 1) playDeathEffects(view);
    m_unitViews.erase(found);
    m_frameViews.erase(unit);
    delete view;
}

void SceneView::playDeathEffects(UnitView* view) {
    // The unit's place and depth on the map: its root's.
    CCNode* root = view->root();
    const CCPoint place = root->getPosition();
    const int z = root->getZOrder();
    const cc_engine::cc_unit_info& info = view->unit()->info();
    EffectParams persistent;
    persistent.key = 0;
    persistent.flags = kEffectPersistent;
    // Integer division drops the last two digits: the id 12345 gives the filter "123".
    const std::string filter = intToString(info.id / 100);
    if (info.type == kSceneViewSoldierType || info.type == kSceneViewHeroType) {
        EffectManager* effects = EffectManager::forNode(view->body() ? view->body() : root);
        EffectManager::addEffect(effects,
                                 info.type == kSceneViewSoldierType ? kSoldierGrave : kHeroGrave,
                                 place, -1, z, -1, &persistent);
        EffectManager::addEffect(effects, "eff/eff_death_soldier.ccbi", place, -1, z, -1, nullptr);
        SoundManager::instance()->play("die_howl", filter);
        // Soldiers and heroes end here; the loot test and the ruins below are for the other types.
        return;
    }
    // Needs a parent that knows loot records. Under any other parent, or for a building without a
    // record, the view disappears with no effect or sound.
    auto* loot = dynamic_cast<LootRecordSource*>(m_parent);
    if (!loot || !loot->findBuildingLoot(view->unit()->id())) return;
    EffectManager* effects = EffectManager::forNode(m_mapLayer);
    // Walls explode like the rest but leave no ruin.
    if (info.type != kWallType) {
        std::string ruin = kDecorationRuin;
        if (!(info.type == kDecorationType && info.type_ex == 1)) {
            // The format is checked for exactly one integer conversion when the map is read.
            char name[256];
            // With "fx_%02d_b.ccbi" a width of 4 gives "fx_04_b.ccbi"; the clamp turns 1 into 02
            // and 9 into 06. snprintf cuts a name that is too long for the buffer instead of
            // writing past it.
            std::snprintf(name, sizeof name, m_fxFormat.c_str(),
                          std::clamp(info.building_width, 2, 6));
            ruin = name;
        }
        EffectManager::addEffect(effects, ruin, place, -1, kRuinZ, -1, &persistent);
    }
    EffectManager::addEffect(effects, "eff/eff_bom.ccbi", place, -1, z, -1, nullptr);
    EffectManager::addEffect(effects, "eff/eff_explosion.xml", place, -1, kExplosionZ, -1, nullptr);
    SoundManager::instance()->play("building_destroy", filter);
}

bool SceneView::loadBulletLayout(const std::string& file, CCNode*& node,
                                 CCBAnimationManager*& manager) {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    // Lets a layout name UnitSprite as the class of a node, which the default library is not asked
    // to know by itself; the cast below relies on it.
    library->registerCCNodeLoader("UnitSprite", UnitSpriteEntryLoader::loader());
    auto* reader = new CCBReader(library);
    reader->autorelease();
    manager = nullptr;
    node = reader->readNodeGraphFromFile(file.c_str(), nullptr, &manager);
    if (!node) return false;
    if (auto* sprite = dynamic_cast<UnitSprite*>(node)) sprite->setup(manager, false);
    // With free positions, particles stay where they were emitted, so a flying bullet leaves a
    // trail instead of carrying its particles along.
    setParticlePositionTypeRecursive(node, kCCPositionTypeFree);
    return true;
}

// Solves dz = v * t + a * t * t / 2 for the launch speed v, so that the height has changed by dz
// when the ticks are over. For 10 ticks, dz 0 and g -2 this gives v = 10, and the arc tops out at
// tick 5, 25 above the launch. ticks must not be 0.
void bulletArc(float ticks, float dz, float g, float maxHeight, float& v, float& a) {
    a = g;
    v = dz / ticks - 0.5f * a * ticks;
    // Only a falling arc has a top to cap.
    if (a >= 0 || maxHeight <= 0) return;
    const float peak = v * (-0.5f * v) / a;
    // A top above maxHeight is lowered while the end point and flight time stay. For the arc of 10
    // ticks and dz 0, a maxHeight of 9 gives v = 3.6 and a = -0.72, which is back at 36 - 36 = 0
    // after 10 ticks. Requiring maxHeight above dz keeps the square root real.
    if (peak > maxHeight && maxHeight > dz) {
        v = 2 * maxHeight / ticks * (1 + std::sqrt(1 - dz / maxHeight));
        a = v * (-0.5f * v) / maxHeight;
    }
}

void SceneView::onBulletFired(int32_t tick, cc_engine::cc_bullet* bullet) {
    const BulletInfoEntry* info = CombatUnitData::instance()->bulletInfo(bullet->bullet_type());
    if (!info) CC_TRAP("SceneView: a bullet without bullet record");
    if (m_bulletViews.count(bullet)) CC_TRAP("SceneView: a bullet fired twice");
    BulletView record;
    if (endsWith(info->view, ".ccbi", true)) {
        // Without a picture the function returns before it connects the moved signal, since
        // onBulletMoved traps on a bullet that has no record.
        if (!loadBulletLayout(info->view, record.node, record.animationManager)) return;
        // The record holds a bare pointer, so it takes a reference of its own, given back in
        // onBulletRemoved.
        if (record.animationManager) record.animationManager->retain();
    } else {
        record.node = CCSprite::createWithSpriteFrameName(info->view.c_str());
        if (!record.node) {
            CCLog("SceneView: the bullet picture \"%s\" is missing", info->view.c_str());
            return;
        }
    }
    CCNode* node = record.node;
    node->setScale(info->scale);
    const cc_point<int> from = bullet->position();
    const CCPoint start = layerPointAt(from, bullet->altitude());
    node->setPosition(start);
    m_mapLayer->addChild(node, info->onTop ? kBulletOnTopZ : depthAt(from));
    record.startPoint = record.previousPoint = start;

    const cc_point<int> to = bullet->target_point();
    // 64 bits keep the squares from overflowing: a distance of 50000 squared is 2500000000, more
    // than an int32_t holds.
    const int64_t dx = int64_t{to.x} - from.x;
    const int64_t dy = int64_t{to.y} - from.y;
    const float distance =
        static_cast<float>(static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
    // The simulation's step count for this flight, at least one.
    const float ticks = std::max(1.0f, distance * 1000 / std::max(1, bullet->speed()));
    // A flight of 600 units at speed 20000 takes 600 * 1000 / 20000 = 30 ticks, and the arc has to
    // cover the difference in altitude within them.
    bulletArc(ticks, static_cast<float>(bullet->end_altitude() - bullet->launch_altitude()),
              info->g, info->maxHeight, record.v, record.a);

    using boost::placeholders::_1;
    using boost::placeholders::_2;
    bullet->signals().moved.connect(boost::bind(&SceneView::onBulletMoved, this, bullet, _1, _2));

    cc_point<int> next;
    int32_t nextHeight = bullet->altitude();
    bool arrives = false;
    bullet->preview(next, nextHeight, arrives);
    const CCPoint target = layerPointAt(to, bullet->end_altitude());
    // Such a picture is hidden until the bullet has flown the picture's width, when onBulletMoved
    // shows it. If the whole way is no longer than the picture, it shows at once, since that
    // moment might not come.
    if (info->simLength) {
        node->setAnchorPoint(CCPoint(0, 0.5f));
        if (ccpDistance(start, target) > node->getContentSize().width) node->setVisible(false);
    }
    if (auto* sprite = dynamic_cast<UnitSprite*>(node))
        sprite->setBarrelAngle(std::atan2(target.y - start.y, target.x - start.x) *
                               kRadiansToDegrees);
    // No earlier place exists to compare with yet, so the first heading is taken toward the step
    // that preview foretells. onBulletMoved later uses the last two places.
    if (info->adjustDir || info->flip) {
        const CCPoint ahead =
            layerPointAt(next, truncateToInt(nextHeight + record.v + 0.5f * record.a));
        if (info->adjustDir)
            node->setRotation(headingOf(CCPoint(ahead.x - start.x, ahead.y - start.y)));
        // Pictures face left as drawn, so only a bullet that starts toward the right is mirrored.
        if (info->flip && ahead.x > start.x) mirrorEffectNode(true, node);
    }
    record.fireTick = tick;
    m_bulletViews.emplace(bullet, record);
    SoundManager::instance()->play("bullet_fire", intToString(bullet->bullet_type()));
}

void SceneView::onBulletMoved(cc_engine::cc_bullet* bullet, int32_t tick, const cc_point<int>&) {
    const BulletInfoEntry* info = CombatUnitData::instance()->bulletInfo(bullet->bullet_type());
    auto found = m_bulletViews.find(bullet);
    if (!info || found == m_bulletViews.end()) CC_TRAP("SceneView: a bullet moved without record");
    BulletView& record = found->second;
    // Height is worked out from the firing tick each time instead of being added up, so errors do
    // not gather over a flight. With v 10 and a -2, t 5 gives 50 - 25 = 25 above the launch
    // altitude.
    const float t = static_cast<float>(tick - record.fireTick);
    const int32_t height =
        truncateToInt(bullet->launch_altitude() + record.v * t + t * t * record.a * 0.5f);
    const cc_point<int> at = bullet->position();
    const CCPoint place = layerPointAt(at, height);
    record.node->setPosition(place);
    // Depth follows the point on the ground beneath the bullet, not its height, so a high arc
    // still passes behind units that stand nearer.
    setZOrderSafe(record.node, info->onTop ? kBulletOnTopZ : depthAt(at));
    if (info->simLength &&
        record.node->getContentSize().width <= ccpDistance(record.startPoint, place))
        record.node->setVisible(true);
    if (info->adjustDir)
        record.node->setRotation(
            headingOf(CCPoint(place.x - record.previousPoint.x, place.y - record.previousPoint.y)));
    // Stored only after the rotation has used the old value; otherwise the heading would be taken
    // from a step of zero length.
    record.previousPoint = place;
}

void SceneView::onBulletRemoved(int32_t, cc_engine::cc_bullet* bullet) {
    auto found = m_bulletViews.find(bullet);
    // A bullet whose layout failed was never recorded.
    if (found == m_bulletViews.end()) return;
    // Copied because erasing destroys the stored record, while its node and animation manager are
    // still needed below.
    BulletView record = found->second;
    m_bulletViews.erase(found);
    const BulletInfoEntry* info = CombatUnitData::instance()->bulletInfo(bullet->bullet_type());
    // A bullet taken away before it arrives, as detach may do, goes without sound, hit effect or
    // shake.
    if (info && bullet->arrived()) {
        SoundManager::instance()->play("bullet_hit", intToString(bullet->bullet_type()));
        EffectManager* effects = EffectManager::forNode(m_mapLayer);
        if (!info->hitEffect.empty())
            EffectManager::addEffect(effects, info->hitEffect, layerPointAt(bullet->position(), 0),
                                     -1, kBulletOnTopZ, -1, nullptr);
        if (info->shake) shakeSceneView(m_scrollView);
    }
    if (record.animationManager) record.animationManager->release();
    record.node->removeFromParentAndCleanup(true);
}

const BulletView* SceneView::findBulletView(cc_engine::cc_bullet* bullet) const {
    auto found = m_bulletViews.find(bullet);
    return found != m_bulletViews.end() ? &found->second : nullptr;
}

void SceneView::flashRegion() {
    // The region node is made in attachGame; before that there is nothing to flash.
    if (m_regionNode) m_regionNode->flash();
}

void SceneView::setDeathEffectsEnabled(bool enabled) {
    m_deathEffects = enabled;
}

void SceneView::showShotRange(const cc_point<int>& centre, float radius, float minRadius) {
    if (!m_shotRangeNode) return;
    m_shotRangeNode->setRange(centre, radius, minRadius);
    m_shotRangeNode->setVisible(true);
}

void SceneView::hideShotRange() {
    if (m_shotRangeNode) m_shotRangeNode->setVisible(false);
}

void SceneView::setRegionCells(const std::vector<RegionCell>* cells) {
    // Keeps the pointer and makes no copy, so the caller must hold the list while it is set. With
    // null the region node draws nothing.
    m_regionCells = cells;
}
