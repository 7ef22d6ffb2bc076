/*
 * Runs one HTTP GET at a time and keeps the body first in memory, then on disk. download() marks
 * the downloader busy, the receiver passes the answer to onResponse(), and that clears the mark
 * and takes the final status from writeList().
 */
#include "game/account/XMLDownloader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/CCCommon.h"
#include "engine/core/CCFileUtils.h"
#include "engine/http/CCHttpClient.h"
#include "engine/http/CCHttpRequest.h"
#include "engine/http/CCHttpResponse.h"

// The answer target of the downloader's requests: forwards the answer while its downloader
// lives, drops it once the downloader is gone.
class XMLDownloaderReceiver : public CCObject {
public:
    explicit XMLDownloaderReceiver(XMLDownloader* owner) : m_owner(owner) {}
    void detach() { m_owner = nullptr; }
    void onResponse(CCHttpClient* client, CCHttpResponse* response) {
        if (m_owner) m_owner->onResponse(client, response);
    }

private:
    XMLDownloader* m_owner;  // not owned; cleared when the downloader goes
};

XMLDownloader::XMLDownloader() : m_receiver(new XMLDownloaderReceiver(this)) {}

XMLDownloader::~XMLDownloader() {
    // The pending request can keep the receiver alive after this release, so its back pointer must
    // be cleared first.
    m_receiver->detach();
    m_receiver->release();
}

void XMLDownloader::download(const char* url) {
    if (m_busy) return;
    CCHttpRequest* request = new CCHttpRequest();
    request->setRequestType(CCHttpRequest::kHttpGet);
    request->setUrl(url);
    request->setResponseCallback(m_receiver,
                                 httpresponse_selector(XMLDownloaderReceiver::onResponse));
    CCHttpClient::getInstance()->send(request);
    // Gives back the reference from new; the client holds its own while the request is out.
    request->release();
    m_busy = true;
    m_status = kRequested;
}

void XMLDownloader::onResponse(CCHttpClient*, CCHttpResponse* response) {
    m_busy = false;
    // A failed answer leaves m_list untouched, though hasList() turns false. A body of exactly
    // kMaxListBytes still passes.
    if (!response || !response->isSucceed() ||
        response->getResponseData()->size() > kMaxListBytes) {
        m_status = kNoAnswer;
        return;
    }
    const std::vector<char>& body = *response->getResponseData();
    m_list.assign(body.begin(), body.end());
    m_status = writeList();
}

int32_t XMLDownloader::writeList() const {
    const std::string path = CCFileUtils::sharedFileUtils()->getWriteablePath() + kFileName;
    const std::string partial = path + ".part";
    FILE* file = std::fopen(partial.c_str(), "wb");
    bool stored = file != nullptr;
    if (file) {
        stored =
            m_list.empty() || std::fwrite(m_list.data(), 1, m_list.size(), file) == m_list.size();
        // fclose stands first so that the file is closed even after a short write; it also
        // flushes, so a full disk may show only here.
        stored = std::fclose(file) == 0 && stored;
        // The rename comes after the close, when the data has been handed over completely.
        stored = stored && std::rename(partial.c_str(), path.c_str()) == 0;
    }
    if (stored) return kWritten;
    CCLog("account: cannot store the server list in %s (%s): it is kept in memory for this run",
          path.c_str(), std::strerror(errno));
    std::remove(partial.c_str());
    return kKeptInMemory;
}
