#pragma once
#include "engine/CCNode.h"
#include "game/village/TipsManager.h"

// The reference keeping of the tips manager's maps: each map holds one reference per node; a
// node leaves its map through these, which take it off the map layer when it is shown.
namespace tipNodes {

inline CCNode* nodeOf(CCNode* node) {
    return node;
}
inline CCNode* nodeOf(const TipsManager::Tip& tip) {
    return tip.node;
}

// Off its parent when it has one, and the map's reference dropped.
inline void drop(CCNode* node) {
    if (node->getParent()) node->removeFromParentAndCleanup(true);
    node->release();
}

// Whether the id's node is on the map.
template <class Map>
bool shown(const Map& map, int id) {
    const auto found = map.find(id);
    return found != map.end() && nodeOf(found->second)->getParent();
}

// Takes the id's node off the map; the entry stays for the next show.
template <class Map>
void hide(Map& map, int id) {
    const auto found = map.find(id);
    if (found != map.end() && nodeOf(found->second)->getParent())
        nodeOf(found->second)->removeFromParentAndCleanup(true);
}

// Removes the entry of the id, when there is one.
template <class Map>
void erase(Map& map, int id) {
    const auto found = map.find(id);
    if (found == map.end()) return;
    CCNode* node = nodeOf(found->second);
    map.erase(found);
    drop(node);
}

template <class Map>
void dropAll(Map& map) {
    Map entries;
    entries.swap(map);
    for (auto& entry : entries) drop(nodeOf(entry.second));
}

// The map's references alone, the nodes left where they are.
template <class Map>
void releaseAll(Map& map) {
    for (auto& entry : map) nodeOf(entry.second)->release();
    map.clear();
}

}  // namespace tipNodes
