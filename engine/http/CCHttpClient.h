#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/core/CCObject.h"

class CCHttpRequest;
class CCHttpWorker;

// Runs HTTP requests one at a time, in sending order, on a worker thread of its own, and hands
// each response to its requester's callback on the main thread, at most one per frame. The
// worker sees only plain copies of the requests and never touches an engine object; the main
// thread builds each response when it delivers it.
//
// The client is a singleton, scheduled on the director's scheduler (which retains it) until
// destroyInstance. It retains every request from send until its response is delivered;
// requests still outstanding when the client is destroyed are released without a response.
class CCHttpClient : public CCObject {
public:
    // Seconds allowed to connect, and to complete the whole transfer.
    static constexpr int32_t kDefaultTimeoutForConnect = 30;
    static constexpr int32_t kDefaultTimeoutForRead = 60;
    // Redirects a GET follows before it fails; a loop of redirects ends here.
    static constexpr long kMaxRedirects = 10;
    // Largest body kept; a larger answer fails the transfer instead of filling memory.
    static constexpr size_t kMaxResponseBytes = 16u << 20;

    static CCHttpClient* getInstance();
    // Unschedules and releases the client; its worker stops after aborting the transfer in
    // progress. A later getInstance makes a fresh client with a worker of its own.
    static void destroyInstance();

    // Queues the request; a null request is ignored. The request's fields are read now:
    // changing it afterwards does not change what is sent.
    void send(CCHttpRequest* request);

    // The time-outs apply to requests sent afterwards.
    void setTimeoutForConnect(int32_t seconds) { m_timeoutForConnect = seconds; }
    int32_t getTimeoutForConnect() const { return m_timeoutForConnect; }
    void setTimeoutForRead(int32_t seconds) { m_timeoutForRead = seconds; }
    int32_t getTimeoutForRead() const { return m_timeoutForRead; }

    // Responses finished by the worker and not yet delivered; lets a caller wait for
    // transfers without running frames.
    unsigned int getWaitingResponseCount() const;
    // Requests sent whose responses were not yet delivered, finished or not: with the count
    // above, tells whether a transfer is still running.
    unsigned int getOutstandingRequestCount() const {
        return static_cast<unsigned int>(m_outstanding.size());
    }

    // Scheduled every frame while requests are outstanding: delivers the oldest finished
    // response, if any, to its callback.
    void dispatchResponseCallbacks(float dt);

private:
    CCHttpClient();
    ~CCHttpClient() override;
    // Stops the worker and releases every outstanding request; safe to call twice.
    void shutdown();
    bool startWorker();

    static CCHttpClient* s_pHttpClient;

    int32_t m_timeoutForConnect = kDefaultTimeoutForConnect;
    int32_t m_timeoutForRead = kDefaultTimeoutForRead;
    std::shared_ptr<CCHttpWorker> m_worker;    // shared with the worker thread
    std::deque<CCHttpRequest*> m_outstanding;  // retained, in sending order
};
