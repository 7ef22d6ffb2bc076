/*
 * Hands out engine buffer slots by file path, reusing freed numbers before counting up. Paths are
 * compared exactly as given, so two spellings of one file take two slots.
 */
#include "engine/audio/CDBufferManager.h"

#include "engine/audio/CDSoundEngine.h"

CDBufferManager::CDBufferManager(CDSoundEngine* soundEngine) : m_soundEngine(soundEngine) {}

int CDBufferManager::bufferForFile(const std::string& filePath, bool create) {
    const auto found = m_loadedBuffers.find(filePath);
    if (found != m_loadedBuffers.end()) return found->second;
    if (!create) return -1;

    int soundId;
    if (!m_freedBuffers.empty()) {
        // With slots 0, 1 and 2 taken and 1 released, the next new file gets 1 and the counter
        // stays at 3.
        soundId = m_freedBuffers.back();
        m_freedBuffers.pop_back();
    } else {
        soundId = m_nextBufferId++;
    }
    if (m_soundEngine->loadBuffer(soundId, filePath)) {
        m_loadedBuffers[filePath] = soundId;
        return soundId;
    }
    m_freedBuffers.push_back(soundId);
    return -1;
}

void CDBufferManager::releaseBufferForFile(const std::string& filePath) {
    const auto found = m_loadedBuffers.find(filePath);
    if (found == m_loadedBuffers.end()) return;
    // Uses are not counted: one release unloads the slot for everyone sharing the file.
    m_soundEngine->unloadBuffer(found->second);
    m_freedBuffers.push_back(found->second);
    m_loadedBuffers.erase(found);
}
