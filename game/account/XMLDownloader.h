#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/CCObject.h"

class CCHttpClient;
class CCHttpResponse;
class XMLDownloaderReceiver;

// Fetches the server list over HTTP into the writable directory's "login_list.xml". Owned by
// its login screen. The request's answer target is a small receiver that points back here; the
// destructor detaches it, so an answer still pending is dropped and the shared HTTP client
// goes on serving its other requests.
class XMLDownloader : public CCObject {
public:
    enum Status : int32_t {
        kNothingRequested = -1,
        kWritten = 0,
        kRequested = 1,
        kNoAnswer = 2,     // no answer, a failed transfer or a body beyond kMaxListBytes
        kWriteFailed = 3,  // the file could not be written
    };

    // Largest list kept: a list of a few hundred servers is some tens of kilobytes, so a larger
    // body is broken or hostile and fails the download.
    static constexpr size_t kMaxListBytes = 1u << 20;
    static constexpr char kFileName[] = "login_list.xml";

    XMLDownloader();
    ~XMLDownloader() override;

    // Starts one GET of the address; nothing while a request is out.
    void download(const char* url);
    // The answer, on the main thread: written to a temporary file that replaces
    // "login_list.xml" only once complete, so a failure leaves the earlier file.
    void onResponse(CCHttpClient* client, CCHttpResponse* response);

    bool busy() const { return m_busy; }
    int32_t status() const { return m_status; }

private:
    // Writes the bytes to the list file through a temporary file; kWritten or kWriteFailed.
    static int32_t writeList(const char* data, size_t size);

    bool m_busy = false;
    int32_t m_status = kNothingRequested;
    XMLDownloaderReceiver* m_receiver = nullptr;  // retained; the pending request's target
};
