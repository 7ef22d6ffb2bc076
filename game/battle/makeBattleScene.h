#pragma once
#include <memory>
#include <string>

class CombatScene;
class OpponentDataRequest;

// The battle scene of a finished opponent load, as the cloud transition asks for it: null while
// the load is pending or when it failed. Its map: a generated opponent's title, a yinglingdian
// stage's own map, the bound map for another instance (also for an instance id the campaign
// table lacks), else the map of the opponent's store goods. A meat hill opens zoomed out to the
// setting "roushan_scene_scale_init".
CombatScene* makeBattleScene(const std::shared_ptr<OpponentDataRequest>& request,
                             const std::string& mapName, bool revenge);
