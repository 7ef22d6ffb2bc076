#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/CCObject.h"

class CCHttpClient;
class CCHttpResponse;
class XMLDownloaderReceiver;

// Fetches the server list over HTTP into the writable directory's "login_list.xml", and keeps
// the answer in memory as well: when the file cannot be written the list is read from there,
// so a writable directory that takes no files costs the list's file, not the login. Owned by
// its login screen. The request's answer target is a small receiver that points back here; the
// destructor detaches it, so an answer still pending is dropped and the shared HTTP client
// goes on serving its other requests.
class XMLDownloader : public CCObject {
public:
    enum Status : int32_t {
        kNothingRequested = -1,
        kWritten = 0,
        kRequested = 1,
        kNoAnswer = 2,      // no answer, a failed transfer or a body beyond kMaxListBytes
        kKeptInMemory = 3,  // the file could not be written; list() holds the answer
    };

    // Largest list kept: a list of a few hundred servers is some tens of kilobytes, so a larger
    // body is broken or hostile and fails the download.
    static constexpr size_t kMaxListBytes = 1u << 20;
    static constexpr char kFileName[] = "login_list.xml";

    XMLDownloader();
    ~XMLDownloader() override;

    // Starts one GET of the address; nothing while a request is out.
    void download(const char* url);
    // The answer, on the main thread: kept as list(), and written to a temporary file that
    // replaces "login_list.xml" only once complete, so a failure leaves the earlier file (and
    // is logged with its reason).
    void onResponse(CCHttpClient* client, CCHttpResponse* response);

    bool busy() const { return m_busy; }
    int32_t status() const { return m_status; }
    // Whether a list of this download can be read: from the file or from list().
    bool hasList() const { return m_status == kWritten || m_status == kKeptInMemory; }
    // The last answer's body; empty before the first.
    const std::string& list() const { return m_list; }

private:
    // Writes m_list to the list file through a temporary file; kWritten or kKeptInMemory.
    int32_t writeList() const;

    bool m_busy = false;
    int32_t m_status = kNothingRequested;
    std::string m_list;
    XMLDownloaderReceiver* m_receiver = nullptr;  // retained; the pending request's target
};
