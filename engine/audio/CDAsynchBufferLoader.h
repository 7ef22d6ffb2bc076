#pragma once
#include <atomic>
#include <string>
#include <thread>

#include "engine/core/CCObject.h"

class CCArray;
class CDSoundEngine;

// One file to load into one buffer slot; the path is the request's own copy.
class CDBufferLoadRequest : public CCObject {
public:
    CDBufferLoadRequest(int soundId, const std::string& filePath)
        : m_soundId(soundId), m_filePath(filePath) {}
    int soundId() const { return m_soundId; }
    const std::string& filePath() const { return m_filePath; }

private:
    const int m_soundId;
    const std::string m_filePath;
};

// Loads a batch of requests into the engine on a thread of its own, in order, adding an equal
// share to the engine's progress after each, then setting it to 1. Once the thread is done the
// loader, scheduled on the main thread's scheduler meanwhile, posts kCDN_AsynchLoadComplete
// there and goes. Retains the requests and the engine until then.
class CDAsynchBufferLoader : public CCObject {
public:
    static void start(CCArray* loadRequests, CDSoundEngine* soundEngine);

    // Per frame on the main thread: finishes up once the thread is done.
    void update(float dt) override;

private:
    CDAsynchBufferLoader(CCArray* loadRequests, CDSoundEngine* soundEngine);
    ~CDAsynchBufferLoader() override;
    void main();

    CCArray* m_loadRequests;
    CDSoundEngine* m_soundEngine;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};
