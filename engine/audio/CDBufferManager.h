#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/CCObject.h"

class CDSoundEngine;

// Maps sound files to the engine's buffer slots: each file is decoded once, on its first
// request, and its slot kept until the file is released; released and failed slots are reused
// before new ones are taken. The engine is not retained and must outlive the manager.
class CDBufferManager : public CCObject {
public:
    explicit CDBufferManager(CDSoundEngine* soundEngine);

    // The file's slot, loading it when create is set and it is not loaded yet; -1 when it is
    // not known (without create) or gives no sound (it is tried again next time).
    int bufferForFile(const std::string& filePath, bool create);
    // Unloads the file's slot and puts it up for reuse; nothing for an unknown file.
    void releaseBufferForFile(const std::string& filePath);

private:
    std::map<std::string, int> m_loadedBuffers;
    std::vector<int> m_freedBuffers;
    CDSoundEngine* m_soundEngine;  // not retained
    int m_nextBufferId = 0;
};
