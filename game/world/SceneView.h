#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include <boost/signals2/connection.hpp>
#include <boost/signals2/trackable.hpp>

#include "game/world/BulletView.h"
#include "game/world/ISceneView.h"
#include "game/world/LayoutFileCache.h"

class CCBAnimationManager;
class CCControlButton;
class CCNode;
class CCNodeLoaderLibrary;
class CCSprite;
class CCSpriteBatchNode;
class MyScrollView;
class RegionDisplayNode;
class ShotRangeDisplayNode;
class UnitView;
class VillageLayer;
class WaterNode;
namespace cc_engine {
class cc_bullet;
}  // namespace cc_engine

// Draws one simulation world as an isometric map: a repeating ground inside a framing border,
// with optional water, mask and weather, one view per unit, and the placement and range aids.
// It is no node: the layer that shows the world owns it, attaches it, updates it once per
// frame, detaches it and deletes it. It owns its unit views and bullet records; the map's nodes
// belong to the node tree (the map layer to the scroll view's container; the scroll view, the
// screen mask and the weather to the parent). It retains the scroll view and the map layer as
// well, so that a view not yet attached keeps its map and a detached one may be detached again. The
// world and the parent are the owner's.
//
// Simulation points (0..2199 on both axes) lie on the map layer along the axes of one tile:
// 50 units span one tile, (100, 100) is the ground diamond's bottom corner and (2100, 2100) its
// top corner. A node's drawing depth is ground height + 1000 - its layer y.
class SceneView : public boost::signals2::trackable, public ISceneView {
public:
    explicit SceneView(const std::string& mapName);
    // Traps when unit or bullet views remain: every owner detaches first.
    ~SceneView() override;
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;

    void attachGame(cc_engine::cc_game* world, CCNode* parent, int mode) override;
    void detach() override;
    void update() override;
    CCPoint mapToWorld(const cc_engine::cc_point<int>& point) override;
    cc_engine::cc_point<int> worldToMap(const CCPoint& point) override;
    void zoomOut() override;
    void zoomIn() override;
    void setZoom(float zoom) override;
    float getZoom() override;
    void scrollBy(float dx, float dy) override;
    void selectUnit(cc_engine::cc_unit* unit) override;
    void selectGroup(const std::vector<cc_engine::cc_unit*>& units) override;
    void clearGroup() override;
    void setLiftState(int state) override;
    void showConfirmButtons(bool show) override;
    void setConfirmEnabled(bool enabled) override;
    void setScrollEnabled(bool enabled) override;
    void flashRegion() override;
    void setDeathEffectsEnabled(bool enabled) override;
    void showShotRange(const cc_engine::cc_point<int>& centre, float radius,
                       float minRadius) override;
    void hideShotRange() override;
    void setRegionCells(const std::vector<RegionCell>* cells) override;

    // The point in the map layer's space.
    virtual CCPoint mapToLayer(const cc_engine::cc_point<int>& point);
    // The z-order of a map node standing on the point.
    virtual int depthAt(const cc_engine::cc_point<int>& point);
    // The z-order of a map node whose point lies at the layer height y (mapToLayer's y).
    int depthOfLayerY(float y) const;

    // The place of a point that lies height simulation units above the ground.
    CCPoint layerPointAt(const cc_engine::cc_point<int>& point, int height);
    // Adds a unit view's node to the map: batched, into the batch of its texture (made on first
    // use at z, capacity 29), else to the map layer at z. Nothing for a null node.
    void addMapNode(CCNode* node, bool batched, int z);
    UnitView* findUnitView(cc_engine::cc_unit* unit) const;
    // Reads a map's description and builds or rebuilds its ground, border, water, mask and
    // weather.
    void loadMap(const std::string& mapName);
    // The name of the map last loaded.
    const std::string& mapName() const { return m_mapName; }
    // The smallest zoom at which the border still fills the visible screen; 0 without a
    // border of some size.
    static float fitScale(CCSprite* border);

    // The world's signals: a view per unit and a flying picture per bullet, with the graves,
    // ruins and explosions of units that die in battle. A unit added twice or removed without
    // view, and a bullet without bullet record, fired twice or moved without record, trap: the
    // world fires each once. A bullet whose layout failed has no record; its removal is ignored.
    void onUnitAdded(int32_t tick, cc_engine::cc_unit* unit);
    void onUnitRemoved(int32_t tick, cc_engine::cc_unit* unit);
    // A unit moved: called by its view once the view followed, so that a move costs one slot.
    void onUnitChanged(cc_engine::cc_unit* unit, int32_t tick);
    // A view was given a fill provider: update() refreshes its fill from then on.
    void onFillProviderSet(UnitView* view);

    // The selection aids: the arrows around the unit (and its group), at the ground height's
    // z-order when on top, else at their depths; the placement buttons over the unit itself.
    void layoutPlacementAids(cc_engine::cc_unit* unit, bool onTop);
    // Highlights the view's body; selecting also re-places it and pulses it (buildings hop).
    void markViewSelected(UnitView* view, bool on);
    // 0 grounded, 1 lifted and placeable, 2 lifted and blocked.
    void applyLiftState(UnitView* view, int state);
    UnitView* selectedView() const { return m_selectedView; }
    const std::vector<UnitView*>& group() const { return m_group; }
    // Left, right, top, bottom.
    CCSprite* arrow(size_t index) const { return m_arrows[index]; }
    CCControlButton* confirmButton() const { return m_confirmButton; }
    CCControlButton* cancelButton() const { return m_cancelButton; }
    void onBulletFired(int32_t tick, cc_engine::cc_bullet* bullet);
    void onBulletMoved(cc_engine::cc_bullet* bullet, int32_t tick,
                       const cc_engine::cc_point<int>& point);
    void onBulletRemoved(int32_t tick, cc_engine::cc_bullet* bullet);
    void playDeathEffects(UnitView* view);
    // Reads a bullet's layout; false when nothing was read. The manager is the layout's, not
    // retained.
    static bool loadBulletLayout(const std::string& file, CCNode*& node,
                                 CCBAnimationManager*& manager);

    cc_engine::cc_game* world() const { return m_world; }
    // The layer the map is shown in; null before it is attached.
    CCNode* parent() const { return m_parent; }
    // The parent as the village's layer; null before it is attached and under any other owner.
    // Found once when attached: unit behaviours ask it every frame.
    VillageLayer* villageLayer() const { return m_villageLayer; }
    CCNode* mapLayer() const { return m_mapLayer; }
    MyScrollView* scrollView() const { return m_scrollView; }
    CCSprite* groundNode() const { return m_groundNode; }
    CCSprite* borderNode() const { return m_borderNode; }
    WaterNode* waterNode() const { return m_waterNode; }
    CCSprite* maskNode() const { return m_maskNode; }
    CCNode* weatherNode() const { return m_weatherNode; }
    CCSprite* screenMask() const { return m_screenMask; }
    RegionDisplayNode* regionNode() const { return m_regionNode; }
    ShotRangeDisplayNode* shotRangeNode() const { return m_shotRangeNode; }
    const std::vector<RegionCell>* regionCells() const { return m_regionCells; }
    const std::vector<CCSpriteBatchNode*>& batchNodes() const { return m_batchNodes; }
    const std::string& fxFormat() const { return m_fxFormat; }
    const std::string& baseExt() const { return m_baseExt; }
    float groundWidth() const { return m_groundWidth; }
    float groundHeight() const { return m_groundHeight; }
    bool deathEffectsEnabled() const { return m_deathEffects; }
    size_t unitViewCount() const { return m_unitViews.size(); }
    size_t bulletViewCount() const { return m_bulletViews.size(); }
    const BulletView* findBulletView(cc_engine::cc_bullet* bullet) const;
    // The unit views' layouts, read once for the view's life: every landing of a soldier type
    // reads the same body.
    LayoutFileCache& layoutFiles() { return m_layoutFiles; }
    // The loaders the unit views read their sprites with, made on first use and kept for the
    // view's life.
    CCNodeLoaderLibrary* spriteLoaders();

    // Written by the owning layers directly.
    bool barFlag = false;        // team 2 is the viewer's side for hero health bars
    bool battleBarFlag = false;  // while the owner builds its units
    bool selectionDirty = false;
    bool mammonEffects = false;

private:
    void readTileSize();
    void createGround();
    void createBorder();
    void createWater();
    void createMask();
    void createPlacementAids();
    void createWeather();

    cc_engine::cc_game* m_world = nullptr;
    std::vector<boost::signals2::scoped_connection> m_worldConnections;  // while attached
    CCNode* m_mapLayer = nullptr;  // retained; in the scroll view's container until detached
    CCSprite* m_groundNode = nullptr;
    WaterNode* m_waterNode = nullptr;  // a child of the border
    CCSprite* m_maskNode = nullptr;
    CCNode* m_weatherNode = nullptr;  // retained while it exists: it may wait for a parent
    float m_groundWidth = 0;
    float m_groundHeight = 0;
    CCSprite* m_borderNode = nullptr;
    CCNode* m_parent = nullptr;
    VillageLayer* m_villageLayer = nullptr;        // m_parent when it is the village's layer
    CCSprite* m_screenMask = nullptr;              // in the parent
    std::vector<CCSpriteBatchNode*> m_batchNodes;  // in the map layer
    std::string m_ground;
    std::string m_deco;
    std::string m_mapName;
    std::string m_fxFormat;
    std::string m_water;
    std::string m_mask;
    std::string m_baseExt;
    std::string m_weather;
    int32_t m_blankWidth = 0;
    MyScrollView* m_scrollView = nullptr;                  // retained
    std::map<cc_engine::cc_unit*, UnitView*> m_unitViews;  // owned
    // The views update() visits every frame, in the order of m_unitViews: heroes (their
    // health bars show in battle) and views that were given a fill provider. The others have
    // nothing to refresh, and a battle shows hundreds of them.
    std::map<cc_engine::cc_unit*, UnitView*> m_frameViews;
    std::map<cc_engine::cc_bullet*, BulletView> m_bulletViews;
    float m_unitScale = 0;  // points per simulation unit along an axis
    // One tile; the axes of one unit are (w, h) and (-w, h) over twice the units per tile.
    float m_tileWidth = 0;
    float m_tileHeight = 0;
    CCPoint m_origin;
    UnitView* m_selectedView = nullptr;
    std::vector<UnitView*> m_group;
    std::array<CCSprite*, 4> m_arrows = {};  // left, right, top, bottom
    CCControlButton* m_confirmButton = nullptr;
    CCControlButton* m_cancelButton = nullptr;
    RegionDisplayNode* m_regionNode = nullptr;
    ShotRangeDisplayNode* m_shotRangeNode = nullptr;
    bool m_deathEffects = false;
    const std::vector<RegionCell>* m_regionCells = nullptr;
    LayoutFileCache m_layoutFiles;
    CCNodeLoaderLibrary* m_spriteLoaders = nullptr;  // retained
};
