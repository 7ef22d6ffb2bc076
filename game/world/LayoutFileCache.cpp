/*
 * Reads layouts through a reader from bytes kept by name, going to the disk just when an entry
 * holds none; the entries own references to the bytes, given back by clear.
 */
#include "game/world/LayoutFileCache.h"

#include "engine/extension/CCBReader.h"
#include "engine/extension/CCData.h"

LayoutFileCache::~LayoutFileCache() {
    clear();
}

CCNode* LayoutFileCache::read(CCBReader* reader, const std::string& name,
                              CCBAnimationManager** manager) {
    const auto [at, added] = m_files.try_emplace(name);
    File& file = at->second;
    // Size 0 marks a read that yielded nothing, so its holder is released before another takes its
    // place.
    if (added || file.data->getSize() == 0) {
        if (file.data) file.data->release();
        file.data = CCBReader::readFileData(name.c_str(), file.path);
    }
    return reader->readNodeGraphFromFileData(name.c_str(), file.path, file.data, nullptr, manager);
}

void LayoutFileCache::clear() {
    for (auto& [name, file] : m_files) file.data->release();
    m_files.clear();
}
