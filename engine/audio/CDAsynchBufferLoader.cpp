/*
 * Loads sound buffers on a worker thread while the frame scheduler polls for the end. start
 * schedules the loader and launches main; main works through the requests and raises m_done as its
 * last act; update sees the flag, joins the thread and announces completion.
 */
#include "engine/audio/CDAsynchBufferLoader.h"

#include "engine/CCDirector.h"
#include "engine/CCNotificationCenter.h"
#include "engine/CCScheduler.h"
#include "engine/audio/CDSoundEngine.h"
#include "engine/core/CCArray.h"

void CDAsynchBufferLoader::start(CCArray* loadRequests, CDSoundEngine* soundEngine) {
    auto* loader = new CDAsynchBufferLoader(loadRequests, soundEngine);
    // The scheduler's reference keeps the loader until it unschedules itself.
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(loader, 0, false);
    loader->m_thread = std::thread(&CDAsynchBufferLoader::main, loader);
    loader->release();
}

CDAsynchBufferLoader::CDAsynchBufferLoader(CCArray* loadRequests, CDSoundEngine* soundEngine)
    : m_loadRequests(CCArray::create()), m_soundEngine(soundEngine) {
    // A list of its own, so that the caller may change theirs while the thread reads this one.
    if (loadRequests)
        for (CCObject* request : *loadRequests) m_loadRequests->addObject(request);
    m_loadRequests->retain();
    m_soundEngine->retain();
}

CDAsynchBufferLoader::~CDAsynchBufferLoader() {
    // Destroying a joinable std::thread ends the program, and the thread uses both members
    // released below until it has finished.
    if (m_thread.joinable()) m_thread.join();
    m_loadRequests->release();
    m_soundEngine->release();
}

void CDAsynchBufferLoader::main() {
    const unsigned int total = m_loadRequests->count();
    for (CCObject* object : *m_loadRequests) {
        auto* request = static_cast<CDBufferLoadRequest*>(object);
        m_soundEngine->loadBuffer(request->soundId(), request->filePath());
        // With 4 requests each adds 0.25; an empty list never reaches this division.
        m_soundEngine->setAsynchLoadProgress(m_soundEngine->asynchLoadProgress() + 1.0f / total);
    }
    // Covers an empty list and the rounding error of summed shares such as 1/3.
    m_soundEngine->setAsynchLoadProgress(1.0f);
    m_done.store(true);
}

void CDAsynchBufferLoader::update(float) {
    if (!m_done.load()) return;
    m_thread.join();
    CCNotificationCenter::sharedNotificationCenter()->postNotification(kCDN_AsynchLoadComplete);
    // Comes last, because it may drop the final reference to this loader.
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
}
