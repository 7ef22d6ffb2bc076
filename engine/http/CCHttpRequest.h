#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/CCObject.h"

class CCHttpClient;
class CCHttpResponse;

// The member function that receives a finished request: called on the main thread with the
// client and the response, which is released after the call.
typedef void (CCObject::*SEL_HttpResponse)(CCHttpClient* client, CCHttpResponse* response);
#define httpresponse_selector(_SELECTOR) static_cast<SEL_HttpResponse>(&_SELECTOR)

// One HTTP request as the requester describes it. The request retains its callback target
// until it dies; the client retains the request from send until the response is delivered.
class CCHttpRequest : public CCObject {
public:
    enum HttpRequestType : int32_t {
        kHttpGet = 0,
        kHttpPost = 1,
        kHttpUnknown = 2,
    };

    CCHttpRequest() = default;
    ~CCHttpRequest() override;

    void setRequestType(HttpRequestType type) { m_eRequestType = type; }
    HttpRequestType getRequestType() const { return m_eRequestType; }

    void setUrl(const char* url) { m_url = url ? url : ""; }
    const char* getUrl() const { return m_url.c_str(); }

    // The POST body: the bytes are copied.
    void setRequestData(const char* buffer, unsigned int length);
    const std::vector<char>& getRequestData() const { return m_requestData; }
    unsigned int getRequestDataSize() const {
        return static_cast<unsigned int>(m_requestData.size());
    }

    void setTag(const char* tag) { m_tag = tag ? tag : ""; }
    const char* getTag() const { return m_tag.c_str(); }

    // Retains the new target and releases the previous one.
    void setResponseCallback(CCObject* target, SEL_HttpResponse selector);
    CCObject* getTarget() const { return m_pTarget; }
    SEL_HttpResponse getSelector() const { return m_pSelector; }

    void setUserData(void* userData) { m_pUserData = userData; }
    void* getUserData() const { return m_pUserData; }

    // Each entry is a complete header line, "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { m_headers = headers; }
    const std::vector<std::string>& getHeaders() const { return m_headers; }

private:
    HttpRequestType m_eRequestType = kHttpUnknown;
    std::string m_url;
    std::vector<char> m_requestData;
    std::string m_tag;
    CCObject* m_pTarget = nullptr;  // retained
    SEL_HttpResponse m_pSelector = nullptr;
    void* m_pUserData = nullptr;  // the requester's, never touched here
    std::vector<std::string> m_headers;
};
