/*
 * Turns a finished opponent load into a battle scene. It first checks the request, then picks a
 * map name from the opponent's data, creates the scene from that name, and last hands the
 * opponent, the revenge flag and, for a meat hill, the opening zoom to the scene's view. Every
 * null answer is given before the view is touched, so a caller never gets a scene without its
 * opponent.
 */
#include "game/battle/makeBattleScene.h"

#include "engine/core/CCCommon.h"
#include "game/battle/CombatScene.h"
#include "game/battle/CombatView.h"
#include "game/data/ClientConfig.h"
#include "game/data/InstanceData.h"
#include "game/data/OpponentDataRequest.h"
#include "game/data/StoreData.h"
#include "game/world/SceneView.h"

namespace {

constexpr float kMeatHillZoomDefault = 0.5f;

}  // namespace

CombatScene* makeBattleScene(const std::shared_ptr<OpponentDataRequest>& request,
                             const std::string& mapName, bool revenge) {
    if (!request || request->isBusy()) {
        CCLog("makeBattleScene: the opponent is still loading; no battle");
        return nullptr;
    }
    if (!request->lastResult()) return nullptr;
    const OpponentData& data = request->data();
    // The row stays null for an opponent that is no instance, so the later tests of it also keep
    // the zoom step away from ordinary opponents.
    const InstanceRow* row =
        data.isInstance ? InstanceData::instance()->findInstance(data.instanceId) : nullptr;
    if (data.isInstance && !row)
        CCLog("makeBattleScene: instance %d has no row; the battle takes the given map",
              data.instanceId);
    std::string map;
    // The generated range is tested first: id 250 takes its title even if the data also marks an
    // instance, while 199 and 300 fall through to the tests below.
    if (data.randPlayerId >= 200 && data.randPlayerId <= 299)
        map = InstanceData::instance()->randPlayerTitle(data.randPlayerId);
    else if (data.isInstance)
        map = row && row->isYinglingdian ? row->mapName : mapName;
    else
        map = StoreData::instance()->skinName(data.mapGoodsId);
    CombatScene* scene = CombatScene::create(map);
    if (!scene) return nullptr;
    CombatView* view = scene->getView();
    view->setOpponent(data);
    view->isRevenge = revenge ? 1 : 0;
    if (row && row->isMeatHill)
        view->sceneView()->setZoom(
            clientConfig().getFloat("roushan_scene_scale_init", nullptr, kMeatHillZoomDefault));
    return scene;
}
