/*
 * Collects the packs of the index under normalised paths first and registers them afterwards, so
 * that order and duplicates are settled before the cache is touched.
 */
#include "game/data/TexturePackIndex.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/Config.h"

void registerTexturePacks() {
    Config index;
    std::vector<std::string> names;
    if (!index.loadXml("texture_pack/index.xml", "name", &names)) return;

    std::map<std::string, float> packs;  // ordered by name, byte-wise
    for (const std::string& name : names) {
        // Looked up under the name as the file writes it, since the store knows no key with turned
        // slashes.
        const float scale = index.getFloat("scale", name.c_str(), 1.0f);
        std::string path = name;
        std::replace(path.begin(), path.end(), '\\', '/');
        packs.emplace(path, scale);  // a name listed before keeps its scale
    }
    for (const auto& [path, scale] : packs)
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(path.c_str(), false,
                                                                              scale);
}
