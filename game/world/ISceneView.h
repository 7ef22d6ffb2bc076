#pragma once
#include <vector>

#include <boost/signals2/signal.hpp>

#include "engine/core/CCGeometry.h"
#include "game/sim/cc_point.h"

class CCNode;
struct RegionCell;
namespace cc_engine {
class cc_game;
class cc_unit;
}  // namespace cc_engine

// The isometric view of one simulation world as the layers that show a world (the village,
// the attack, the replay and the visit) hold it.
class ISceneView {
public:
    virtual ~ISceneView() = default;

    // Fired when the confirm, or the cancel, placement button is released inside.
    boost::signals2::signal<void()> confirmPressed;
    boost::signals2::signal<void()> cancelPressed;

    // Binds a world (not owned) and shows the map in the parent (not retained); mode 0 is the
    // village, any other a battle. A view detached before may be attached again.
    virtual void attachGame(cc_engine::cc_game* world, CCNode* parent, int mode) = 0;
    // Drops every unit and bullet view and takes the map off its parent.
    virtual void detach() = 0;
    // The per-frame refresh, once per frame while attached.
    virtual void update() = 0;
    virtual CCPoint mapToWorld(const cc_engine::cc_point<int>& point) = 0;
    virtual cc_engine::cc_point<int> worldToMap(const CCPoint& point) = 0;
    virtual void zoomOut() = 0;
    virtual void zoomIn() = 0;
    virtual void setZoom(float zoom) = 0;
    virtual float getZoom() = 0;
    virtual void scrollBy(float dx, float dy) = 0;
    // Null clears the selection.
    virtual void selectUnit(cc_engine::cc_unit* unit) = 0;
    virtual void selectGroup(const std::vector<cc_engine::cc_unit*>& units) = 0;
    virtual void clearGroup() = 0;
    // 0 grounded, 1 lifted and placeable, 2 lifted and blocked.
    virtual void setLiftState(int state) = 0;
    virtual void showConfirmButtons(bool show) = 0;
    virtual void setConfirmEnabled(bool enabled) = 0;
    virtual void setScrollEnabled(bool enabled) = 0;
    virtual void flashRegion() = 0;
    virtual void setDeathEffectsEnabled(bool enabled) = 0;
    virtual void showShotRange(const cc_engine::cc_point<int>& centre, float radius,
                               float minRadius) = 0;
    virtual void hideShotRange() = 0;
    // The list belongs to the owner, which keeps it alive while the view is attached.
    virtual void setRegionCells(const std::vector<RegionCell>* cells) = 0;
};
