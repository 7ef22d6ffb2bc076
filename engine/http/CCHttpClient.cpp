#include "engine/http/CCHttpClient.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <curl/curl.h>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCCommon.h"
#include "engine/http/CCHttpRequest.h"
#include "engine/http/CCHttpResponse.h"

namespace {

// Schemes a transfer may use, for the first URL and for every redirect.
constexpr const char* kAllowedProtocols = "http,https";
// The only status a successful transfer may end with.
constexpr long kStatusOk = 200;
// The response code while no status has been received.
constexpr long kNoStatus = -1;

// What the worker needs of a request, copied on the main thread at send.
struct HttpJob {
    CCHttpRequest::HttpRequestType type;
    std::string url;
    std::vector<char> body;
    std::vector<std::string> headers;
    long timeoutForConnect;
    long timeoutForRead;
};

// What the worker found; turned into a CCHttpResponse on the main thread.
struct HttpResult {
    bool succeed = false;
    long responseCode = kNoStatus;
    std::vector<char> data;
    std::string error;
};

size_t appendBody(char* chunk, size_t size, size_t count, void* sink) {
    auto* body = static_cast<std::vector<char>*>(sink);
    const size_t length = size * count;
    // Taking less than the whole chunk makes libcurl fail the transfer.
    if (length > CCHttpClient::kMaxResponseBytes - body->size()) return 0;
    body->insert(body->end(), chunk, chunk + length);
    return length;
}

// libcurl calls this often during a transfer, and about once a second while nothing moves;
// a non-zero answer aborts the transfer, so a quitting worker does not wait out a time-out.
int abortWhenQuitting(void* quitFlag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(quitFlag)->load() ? 1 : 0;
}

// One transfer on a fresh easy handle.
HttpResult transfer(const HttpJob& job, const std::atomic<bool>& quit) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = curl_easy_strerror(CURLE_FAILED_INIT);
        return result;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    // POSTFIELDS of null would read the body from a callback: an empty body is "".
    const char* postFields = job.body.empty() ? "" : job.body.data();

    CURLcode code = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) code = curl_easy_setopt(curl, option, value);
    };
    set(CURLOPT_ERRORBUFFER, errorBuffer);
    set(CURLOPT_TIMEOUT, job.timeoutForRead);
    set(CURLOPT_CONNECTTIMEOUT, job.timeoutForConnect);
    // Time-outs by signal would hit whichever thread the signal lands on.
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    set(CURLOPT_MAXREDIRS, CCHttpClient::kMaxRedirects);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(CCHttpClient::kMaxResponseBytes));
    set(CURLOPT_XFERINFOFUNCTION, abortWhenQuitting);
    set(CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&quit));
    set(CURLOPT_NOPROGRESS, 0L);
    for (const std::string& line : job.headers) {
        curl_slist* longer = curl_slist_append(headers, line.c_str());
        if (!longer) {
            code = CURLE_OUT_OF_MEMORY;
            break;
        }
        headers = longer;
    }
    if (headers) set(CURLOPT_HTTPHEADER, headers);
    set(CURLOPT_URL, job.url.c_str());
    set(CURLOPT_WRITEFUNCTION, appendBody);
    set(CURLOPT_WRITEDATA, &result.data);
    if (job.type == CCHttpRequest::kHttpGet) {
        set(CURLOPT_FOLLOWLOCATION, 1L);
    } else {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
        set(CURLOPT_POSTFIELDS, postFields);
    }
    if (code == CURLE_OK) code = curl_easy_perform(curl);

    long status = 0;
    if (curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status != 0)
        result.responseCode = status;
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    result.succeed = code == CURLE_OK && result.responseCode == kStatusOk;
    if (code != CURLE_OK) result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    return result;
}

}  // namespace

// The state shared by the client and its worker thread: the two queues, one mutex over both
// (held only for a queue operation), the condition the worker sleeps on and the quit flag.
// Private to one client, so two games on one machine share nothing. The thread holds a
// reference, so the state outlives a destroyed client until the worker has finished.
class CCHttpWorker {
public:
    // False when the thread could not be started.
    static bool start(const std::shared_ptr<CCHttpWorker>& worker) {
        try {
            std::thread([worker] { worker->run(); }).detach();
            return true;
        } catch (const std::system_error& error) {
            CCLog("HttpRequest worker thread failed to start: %s", error.what());
            return false;
        }
    }

    void push(HttpJob&& job) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(std::move(job));
        }
        m_wake.notify_one();
    }

    bool popResponse(HttpResult& result) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_responses.empty()) return false;
        result = std::move(m_responses.front());
        m_responses.pop_front();
        return true;
    }

    unsigned int waitingResponses() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<unsigned int>(m_responses.size());
    }

    // The worker drops what is queued, aborts the transfer in progress and ends.
    void quit() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_one();
    }

private:
    void run() {
        for (;;) {
            HttpJob job;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_quit || !m_requests.empty(); });
                if (m_quit) break;
                job = std::move(m_requests.front());
                m_requests.pop_front();
            }
            HttpResult result;
            if (job.type == CCHttpRequest::kHttpGet || job.type == CCHttpRequest::kHttpPost)
                result = transfer(job, m_quit);
            else
                result.error = "unknown request type";
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_quit) break;
            m_responses.push_back(std::move(result));
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.clear();
        m_responses.clear();
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::atomic<bool> m_quit{false};  // also read, without the mutex, by a running transfer
    std::deque<HttpJob> m_requests;
    std::deque<HttpResult> m_responses;
};

CCHttpClient* CCHttpClient::s_pHttpClient = nullptr;

CCHttpClient* CCHttpClient::getInstance() {
    if (!s_pHttpClient) s_pHttpClient = new CCHttpClient();
    return s_pHttpClient;
}

void CCHttpClient::destroyInstance() {
    CCHttpClient* client = s_pHttpClient;
    if (!client) return;
    // Forgotten first: a callback that destroys the client and asks for a new one within the
    // same dispatch gets a fresh client, while the scheduler still holds the old one.
    s_pHttpClient = nullptr;
    // A director already gone has released the client with its scheduler.
    if (CCDirector::directorExists())
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(CCHttpClient::dispatchResponseCallbacks), client);
    client->shutdown();
    client->release();
}

CCHttpClient::CCHttpClient() {
    // libcurl's global set-up is not safe against a running transfer: it is done here, on
    // the main thread, before any worker exists. It is never undone, since a worker of an
    // earlier client may still be finishing.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    scheduler->scheduleSelector(schedule_selector(CCHttpClient::dispatchResponseCallbacks), this, 0,
                                false);
    scheduler->pauseTarget(this);
}

CCHttpClient::~CCHttpClient() {
    shutdown();
}

void CCHttpClient::shutdown() {
    if (m_worker) {
        m_worker->quit();
        m_worker.reset();
    }
    for (CCHttpRequest* request : m_outstanding) request->release();
    m_outstanding.clear();
}

bool CCHttpClient::startWorker() {
    if (m_worker) return true;
    auto worker = std::make_shared<CCHttpWorker>();
    if (!CCHttpWorker::start(worker)) return false;
    m_worker = std::move(worker);
    return true;
}

void CCHttpClient::send(CCHttpRequest* request) {
    if (!startWorker() || !request) return;
    request->retain();
    m_outstanding.push_back(request);
    m_worker->push(HttpJob{request->getRequestType(), request->getUrl(), request->getRequestData(),
                           request->getHeaders(), m_timeoutForConnect, m_timeoutForRead});
    // The dispatch looks for a finished response every frame until none is outstanding.
    CCDirector::sharedDirector()->getScheduler()->resumeTarget(this);
}

unsigned int CCHttpClient::getWaitingResponseCount() const {
    return m_worker ? m_worker->waitingResponses() : 0;
}

void CCHttpClient::dispatchResponseCallbacks(float) {
    HttpResult result;
    if (!m_worker || !m_worker->popResponse(result)) return;

    // Responses come back in sending order, so the oldest outstanding request is this one's.
    CCHttpRequest* request = m_outstanding.front();
    m_outstanding.pop_front();
    auto* response = new CCHttpResponse(request);
    request->release();
    response->setSucceed(result.succeed);
    response->setResponseCode(static_cast<int32_t>(result.responseCode));
    response->setResponseData(std::move(result.data));
    response->setErrorBuffer(result.error);

    // Paused before the callback, which may send again (and resume) or destroy the client.
    if (m_outstanding.empty()) CCDirector::sharedDirector()->getScheduler()->pauseTarget(this);
    CCObject* target = request->getTarget();
    SEL_HttpResponse selector = request->getSelector();
    if (target && selector) (target->*selector)(this, response);
    response->release();
}
